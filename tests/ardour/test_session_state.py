#!/usr/bin/env python3
"""Orvik's state in an Ardour session, on made-up sessions: found in both formats' containers, one
step changed in place, and states compared."""
import base64
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session_state  # noqa: E402

STATE = ('<?xml version="1.0" encoding="UTF-8"?> <ORVIK version="1"><PARAMS><PARAM id="root" value="5.0"/>'
         '<PARAM id="swing" value="0.25"/></PARAMS><Score deg="-1 12 7 3" on="xxxx" seed="1"/></ORVIK>')


def wrapped(xml):
    text = xml.encode()
    return b"VC2!" + struct.pack("<I", len(text)) + text + b"\0"


def vst3_session(xml):
    # The VST3 preset layout around the component state: header, class ID, list offset; a list after.
    chunk = b"VST3" + struct.pack("<I", 1) + b"0" * 32 + struct.pack("<q", 0) + wrapped(xml) + b"List"
    return (f'<Session><Routes><Route id="1" name="VST3"><Processor id="7" name="Orvik" type="vst3">'
            f'<vst3><chunk>{base64.b64encode(chunk).decode()}</chunk></vst3></Processor></Route>'
            f'<Route id="2" name="LV2"><Processor id="9" name="Orvik" active="1" type="lv2">'
            f'<lv2 state-dir="state2"/></Processor></Route></Routes></Session>')


class SessionStateTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.session = os.path.join(self.folder.name, "s.ardour")
        with open(self.session, "w") as f:
            f.write(vst3_session(STATE))
        ttl_dir = os.path.join(self.folder.name, "plugins", "9", "state2")
        os.makedirs(ttl_dir)
        with open(os.path.join(ttl_dir, "state.ttl"), "w") as f:
            f.write('<>\n\tstate:state [\n\t\t<urn:orvik:StateString> "%s"\n\t] .\n'
                    % session_state.juce_base64_encode(wrapped(STATE)))

    def tearDown(self):
        self.folder.cleanup()

    def test_juce_base64_round_trips_any_length(self):
        for n in (0, 1, 2, 3, 4, 5, 6, 100, 2071):
            data = os.urandom(n)
            text = session_state.juce_base64_encode(data)
            self.assertTrue(text.startswith(f"{n}."))
            self.assertEqual(len(text), len(f"{n}.") + (8 * n + 5) // 6)
            self.assertEqual(session_state.juce_base64_decode(text), data)

    def test_both_formats_are_found_and_one_step_changes_in_place(self):
        for format_name in ("VST3", "LV2"):
            state = session_state.SessionState(self.session, format_name)
            self.assertEqual(state.xml, STATE, format_name)
            changed, what = session_state.change_one_step(state.xml)
            self.assertEqual(what, "step 3: degree 7 -> 8")  # a rest and a two-digit degree are skipped
            state.replace_xml(changed)
            again = session_state.SessionState(self.session, format_name)
            self.assertIn('deg="-1 12 8 3"', again.xml, format_name)
            self.assertEqual(session_state.same_state(again.xml, STATE), ["score deg: '-1 12 8 3' and '-1 12 7 3'"])

    def test_a_missing_track_or_state_is_an_error(self):
        with self.assertRaises(session_state.StateError):
            session_state.SessionState(self.session, "MIDI")
        with self.assertRaises(session_state.StateError):
            session_state.change_one_step(STATE.replace('deg="-1 12 7 3"', 'deg="-1 12 9 13"'))

    def test_states_differ_in_a_parameter(self):
        other = STATE.replace('"swing" value="0.25"', '"swing" value="0.5"')
        self.assertEqual(session_state.same_state(STATE, other), ["parameter swing: 0.25 and 0.5"])
        self.assertEqual(session_state.same_state(STATE, STATE), [])


if __name__ == "__main__":
    unittest.main()
