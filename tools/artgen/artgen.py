#!/usr/bin/python3
"""Generates every panel image as an RGBA PNG at twice its shown size.

Usage: artgen.py <output folder> [image base name ...]
Without names every image is written. The output is deterministic: the same code gives the same bytes."""

import os
import sys

import artlib as al
import knobs
import parts

KEYS = {  # base name: (pixel width, pixel height, cap colour)
    "key_sq": (92, 92, "grey"),
    "key_save": (124, 92, "grey"),
    "key_dice": (156, 92, "grey"),
    "key_clear": (156, 92, "grey"),
    "key_shift": (140, 112, "grey"),
    "key_head": (124, 88, "grey"),
    "stepkey_red": (76, 112, "red"),
    "stepkey_orange": (76, 112, "orange"),
    "stepkey_yellow": (76, 112, "yellow"),
    "stepkey_cream": (76, 112, "cream"),
}


def image_table():
    """Every image by base name, each a function that renders it."""
    table = {
        "face": parts.face,
        "crt_glass": parts.crt_glass,
        "fader_cap": parts.fader_cap,
        "lamp_on": lambda: parts.lamp(83, parts.POWER_COLOUR, True),
    }
    for name in knobs.KNOBS:
        table[name] = lambda name=name: knobs.strip(name)
    for position in range(3):
        table["toggle_%d" % position] = lambda p=position: parts.lever_switch(p)
    for name, (w, h, colour) in KEYS.items():
        for state in ("up", "down"):
            table["%s_%s" % (name, state)] = \
                lambda w=w, h=h, c=colour, s=state: parts.key(w, h, parts.KEY_COLOURS[c], s == "down")
    for head, colour in parts.HEAD_COLOURS.items():
        for state in ("on", "off"):
            table["led_%s_%s" % (head, state)] = lambda c=colour, s=state: parts.led(c, s == "on")
            table["lamp_%s_%s" % (head, state)] = lambda c=colour, s=state: parts.lamp(57, c, s == "on")
    return table


def main(argv):
    if len(argv) < 2 or argv[1].startswith("-"):
        sys.stderr.write("usage: artgen.py <output folder> [image base name ...]\n")
        return 2
    table = image_table()
    names = argv[2:] or sorted(table)
    unknown = [n for n in names if n not in table]
    if unknown:
        sys.stderr.write("artgen.py: unknown image '%s'\n" % unknown[0])
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name in names:
        al.save_png(table[name](), os.path.join(argv[1], name + ".png"))
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
