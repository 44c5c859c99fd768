"""What the face carries around the panel's windows: the raised bezel and sunken screen of the score
display, the help window and the LED windows of the choice windows. (The readouts and the label tape
draw their own windows.)
Positions come from panel_layout.json (panel units, written from the layout tables by
`orvik-snapshot --layout-json`); the face is drawn at twice that scale."""

import json
import os

import numpy as np
import artlib as al

SCALE = 2  # face pixels per panel unit
LAYOUT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel_layout.json")

FACE_PAINT = al.hex_rgb(0x2a2926)
SCREEN_FLOOR = al.hex_rgb(0x040b07)
HELP_FLOOR = al.hex_rgb(0x060e0a)
LED_FLOOR = al.hex_rgb(0x0d0605)
BEZEL_PLASTIC = al.hex_rgb(0x121211)


def load_layout(path=LAYOUT_FILE):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _px(box, grow=0.0):
    x, y, w, h = box
    return ((x - grow) * SCALE, (y - grow) * SCALE, (w + 2 * grow) * SCALE, (h + 2 * grow) * SCALE)


def _patch(cv, rect, margin, draw):
    """Runs draw(sub, x, y, w, h) on a supersampled window of the face around rect (face pixels), with
    rect given in the window's coordinates, and composites the result over the face."""
    x, y, w, h = rect
    x0, y0 = max(0, int(np.floor(x - margin))), max(0, int(np.floor(y - margin)))
    x1, y1 = min(cv.width, int(np.ceil(x + w + margin))), min(cv.height, int(np.ceil(y + h + margin)))
    sub = al.Canvas(x1 - x0, y1 - y0, ss=2)
    draw(sub, x - x0, y - y0, w, h)
    patch = sub.image()
    a = patch[..., 3:4]
    cv.rgba[y0:y1, x0:x1] = patch + cv.rgba[y0:y1, x0:x1] * (1 - a)


def _inner_shadow(sub, inside, depth, reach):
    """Darkens the floor of a well near the edges that face away from the light (top and left)."""
    outside = 1 - inside
    cast = al.blur(al.shift(outside, depth * 0.6 * sub.ss, depth * sub.ss), reach * sub.ss)
    return np.clip(cast, 0, 1) * inside


def well(cv, rect, radius, floor, bevel, depth, floor_light=0.0):
    """A window cut into the face: sloped walls lit from the upper left, a dark floor in shadow."""

    def draw(sub, x, y, w, h):
        d = al.rounded_rect(sub, x, y, w, h, radius)
        cut = sub.coverage(d)
        wall_height = -depth * np.clip(-d / bevel, 0, 1)
        walls = al.shade(sub, wall_height, FACE_PAINT * 0.7, ambient=0.45, diffuse=0.6, spec=0.08, shininess=12)
        on_floor = np.clip(-d / bevel - 1, 0, 1)
        glow = floor_light * np.exp(-(((sub.x - x - w / 2) / (w * 0.6)) ** 2 + ((sub.y - y - h / 2) / (h * 0.7)) ** 2))
        floor_rgb = floor[None, None, :] * (1 + glow[..., None])
        rgb = walls * (1 - on_floor[..., None]) + floor_rgb * on_floor[..., None]
        sub.paint(rgb, cut)
        sub.paint(np.zeros(3), _inner_shadow(sub, cut, depth, bevel) * 0.75)
        # The lower lip catches the light.
        lip = np.exp(-((d - 0.6) / 0.9) ** 2) * al.smoothstep(y + h * 0.4, y + h, sub.y)
        sub.paint(np.full(3, 0.8), lip * 0.10)

    _patch(cv, rect, bevel + depth * 2 + 4, draw)


def bezel(cv, outer, inner, outer_radius, inner_radius):
    """The raised black plastic frame of the score display, with the screen sunk into it."""

    def draw(sub, x, y, w, h):
        d = al.rounded_rect(sub, x, y, w, h, outer_radius)
        body = sub.coverage(d)
        sub.shadow(body, 2.0, 5.0, 5.0, 0.6)
        rise = 6.0 * np.clip(-d / 7.0, 0, 1) ** 0.7
        ix, iy, iw, ih = inner[0] - (outer[0] - x), inner[1] - (outer[1] - y), inner[2], inner[3]
        di = al.rounded_rect(sub, ix, iy, iw, ih, inner_radius)
        funnel = 5.0 * np.clip(-di / 9.0 + 1, 0, 1) * (di > -9.0)
        rgb = al.shade(sub, rise - funnel, BEZEL_PLASTIC, ambient=0.45, diffuse=0.65, spec=0.22, shininess=30)
        sub.paint(rgb, body)
        screen = sub.coverage(di)
        glow = np.exp(-(((sub.x - ix - iw / 2) / (iw * 0.55)) ** 2 + ((sub.y - iy - ih / 2) / (ih * 0.6)) ** 2))
        sub.paint(SCREEN_FLOOR[None, None, :] * (1 + 0.8 * glow[..., None]), screen)
        sub.paint(np.zeros(3), _inner_shadow(sub, screen, 4.0, 6.0) * 0.8)

    _patch(cv, outer, 16, draw)


def draw_wells(cv, layout):
    frame, screen = layout["screenFrame"], layout["screen"]
    # The display's glass is black outside its own rounded outline, so the opening can be square.
    bezel(cv, _px(frame), _px(screen), 14 * SCALE, 2 * SCALE)
    well(cv, _px(layout["helpWindow"]), 6 * SCALE, HELP_FLOOR, 3.0 * SCALE, 3.0 * SCALE, floor_light=0.6)
    for box in layout["choiceWindows"]:
        well(cv, _px(box, 3), 3 * SCALE, LED_FLOOR, 2.0 * SCALE, 2.5 * SCALE, floor_light=0.3)
