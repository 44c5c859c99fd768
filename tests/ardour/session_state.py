#!/usr/bin/env python3
"""Reads and edits Orvik's state where an Ardour 7 session keeps it, for the session round trip.

session_state.py extract SESSION_FILE FORMAT
    prints the plug-in's state XML (the "ORVIK" tree) of the track named FORMAT (VST3 or LV2)
session_state.py change-step SESSION_FILE FORMAT OUT_XML
    changes one score step's degree in that state, in the session, and writes the changed XML to
    OUT_XML; prints which step changed
session_state.py same-state XML_A XML_B
    exits 0 when both hold the same score and parameters (prints the differences otherwise)

Ardour keeps a VST3 plug-in's state in the session file: a <chunk> of Base64 holding the VST3 preset
layout, whose component part is JUCE's binary wrapper ("VC2!", length, XML). It keeps an LV2 plug-in's
state in plugins/<processor id>/<state-dir>/state.ttl beside the session file, as the property
"<URI>:StateString": the same wrapper in JUCE's own Base64 text ("<size>." and 6 bits a character,
least significant first). The edit keeps every length, so neither container needs rewriting.
"""
import base64
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
WRAPPER_MAGIC = b"VC2!"


class StateError(Exception):
    pass


def juce_base64_decode(text):
    size, dot, chars = text.partition(".")
    if not dot or not size.isdigit():
        raise StateError("not JUCE Base64 text")
    value = 0
    for i, c in enumerate(chars):
        value |= JUCE_BASE64.index(c) << (6 * i)
    size = int(size)
    return (value & ((1 << (8 * size)) - 1)).to_bytes(size, "little")


def juce_base64_encode(data):
    value = int.from_bytes(data, "little")
    count = (len(data) * 8 + 5) // 6
    return f"{len(data)}." + "".join(JUCE_BASE64[(value >> (6 * i)) & 63] for i in range(count))


def unwrap(data, at=0):
    """The XML text of JUCE's binary wrapper at an offset, and where the text lies."""
    if data[at:at + 4] != WRAPPER_MAGIC:
        raise StateError("no JUCE state wrapper where the plug-in's state should be")
    (length,) = struct.unpack_from("<I", data, at + 4)
    start = at + 8
    return data[start:start + length].decode("utf-8"), start, length


def processor_node(session_text, format_name):
    """The <Processor> element text of Orvik on the track named after the format."""
    route = re.search(r'<Route [^>]*name="%s".*?</Route>' % re.escape(format_name), session_text, re.S)
    if not route:
        raise StateError(f"no track '{format_name}' in the session")
    kind = {"VST3": "vst3", "LV2": "lv2"}[format_name]
    node = re.search(r'<Processor [^>]*name="Orvik"[^>]*type="%s".*?</Processor>' % kind, route.group(0), re.S)
    if not node:
        raise StateError(f"no {format_name} Orvik on track '{format_name}'")
    return node.group(0), route.start() + node.start()


class SessionState:
    """Orvik's state in one format in a session: read, and written back in place."""

    def __init__(self, session_file, format_name):
        self.session_file, self.format = session_file, format_name
        with open(session_file, encoding="utf-8") as f:
            self.session_text = f.read()
        node, self.node_at = processor_node(self.session_text, format_name)
        if format_name == "VST3":
            chunk = re.search(r"<chunk>([^<]*)</chunk>", node)
            if not chunk:
                raise StateError("the VST3 processor holds no state chunk")
            self.container_span = (self.node_at + chunk.start(1), self.node_at + chunk.end(1))
            self.data = base64.b64decode(chunk.group(1))
            self.wrapper_at = self.data.index(WRAPPER_MAGIC)  # the component state follows the header
        else:
            processor_id = re.search(r'<Processor [^>]*\bid="(\d+)"', node).group(1)
            state_dir = re.search(r'<lv2 [^>]*state-dir="([^"]+)"', node).group(1)
            self.ttl_file = os.path.join(os.path.dirname(session_file), "plugins", processor_id, state_dir,
                                         "state.ttl")
            with open(self.ttl_file, encoding="utf-8") as f:
                self.ttl = f.read()
            string = re.search(r':StateString>\s*"([^"]*)"', self.ttl)
            if not string:
                raise StateError(f"no StateString in {self.ttl_file}")
            self.container_span = string.span(1)
            self.data = juce_base64_decode(string.group(1))
            self.wrapper_at = 0
        self.xml, self.xml_start, self.xml_length = unwrap(self.data, self.wrapper_at)

    def replace_xml(self, xml):
        encoded = xml.encode("utf-8")
        if len(encoded) != self.xml_length:
            raise StateError("the changed state must keep its length")
        self.data = self.data[:self.xml_start] + encoded + self.data[self.xml_start + self.xml_length:]
        self.xml = xml
        a, b = self.container_span
        if self.format == "VST3":
            self.session_text = self.session_text[:a] + base64.b64encode(self.data).decode() + self.session_text[b:]
            with open(self.session_file, "w", encoding="utf-8") as f:
                f.write(self.session_text)
        else:
            self.ttl = self.ttl[:a] + juce_base64_encode(self.data) + self.ttl[b:]
            with open(self.ttl_file, "w", encoding="utf-8") as f:
                f.write(self.ttl)


def change_one_step(xml):
    """The state with the first step whose degree is 0..8 raised by one (same length); and what changed."""
    match = re.search(r'(<Score [^>]*\bdeg=")([^"]*)(")', xml)
    if not match:
        raise StateError("the state holds no score degrees")
    degrees = match.group(2).split(" ")
    step = next((i for i, d in enumerate(degrees) if d.isdigit() and int(d) <= 8), None)
    if step is None:
        raise StateError("no step with a one-digit degree to change")
    before = degrees[step]
    degrees[step] = str(int(before) + 1)
    changed = xml[:match.start(2)] + " ".join(degrees) + xml[match.end(2):]
    return changed, f"step {step + 1}: degree {before} -> {degrees[step]}"


def essentials(xml):
    """The score's attributes and each parameter's value of a state."""
    root = ET.fromstring(xml.split("?>", 1)[-1].strip())
    score = root.find("Score")
    params = {p.get("id"): float(p.get("value")) for p in root.iter("PARAM")}
    return (dict(score.attrib) if score is not None else {}), params


def same_state(xml_a, xml_b):
    (score_a, params_a), (score_b, params_b) = essentials(xml_a), essentials(xml_b)
    differences = [f"score {k}: '{score_a.get(k)}' and '{score_b.get(k)}'"
                   for k in sorted(set(score_a) | set(score_b)) if score_a.get(k) != score_b.get(k)]
    differences += [f"parameter {k}: {params_a.get(k)} and {params_b.get(k)}"
                    for k in sorted(set(params_a) | set(params_b))
                    if params_a.get(k) is None or params_b.get(k) is None
                    or abs(params_a[k] - params_b[k]) > 1e-6]
    return differences


def main(argv):
    usage = "usage: session_state.py extract|change-step|same-state ..."
    try:
        if len(argv) == 3 and argv[0] == "extract":
            print(SessionState(argv[1], argv[2]).xml)
        elif len(argv) == 4 and argv[0] == "change-step":
            state = SessionState(argv[1], argv[2])
            changed, what = change_one_step(state.xml)
            state.replace_xml(changed)
            with open(argv[3], "w", encoding="utf-8") as f:
                f.write(changed)
            print(what)
        elif len(argv) == 3 and argv[0] == "same-state":
            texts = []
            for path in argv[1:]:
                with open(path, encoding="utf-8") as f:
                    texts.append(f.read())
            differences = same_state(*texts)
            for d in differences:
                print(d)
            return 1 if differences else 0
        else:
            print(usage, file=sys.stderr)
            return 2
    except (OSError, StateError, ValueError, KeyError, AttributeError, ET.ParseError) as error:
        print(f"session_state.py: {error}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
