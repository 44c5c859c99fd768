#!/usr/bin/env python3
"""The note comparison of the Ardour check, on small made-up captures: a faithful one passes, and each
kind of fault the check exists for is found and counted."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_notes  # noqa: E402

PERIOD, LATENCY = 128, 48  # at 120 bpm and 48 kHz a tick is 12.5 samples, a quarter 24000

# Two notes: C3 from the downbeat for 3000 samples, E3 from 6000 for 1500.
PREDICTED = [(0, 0x90, 60, 100), (3000, 0x80, 60, 0), (6000, 0x90, 64, 90), (7500, 0x80, 64, 0)]


def capture_text(events, calls=80):
    """A capture as roll.lua writes it: one stopped call, the latency pre-roll split in two parts
    (from -80 and 0 on the plug-in's timeline) and rolling calls at transport k * PERIOD, which the
    plug-in plays from k * PERIOD + LATENCY. Events are (plug-in sample, status, data1, data2)."""
    parts = [(0, PERIOD, 0, -PERIOD - 80), (0, PERIOD - LATENCY, 0, -(PERIOD - LATENCY)), (0, LATENCY, 0, 0)]
    parts += [(k * PERIOD, PERIOD, 1, k * PERIOD + LATENCY) for k in range(calls)]
    lines = ["rate 48000", f"period {PERIOD}", "bpm 120", f"latency {LATENCY}", f"preroll {LATENCY}",
             "peak 0.5"]
    for transport, samples, rolling, position in parts:
        lines.append(f"call {transport} {samples} 0 {rolling}")
        lines += [f"event {s - position} {st} {d1} {d2}" for s, st, d1, d2 in events
                  if position <= s < position + samples]
    return "\n".join(lines) + "\n"


def write_events(path, events):
    with open(path, "w") as f:
        f.write("".join(f"{s} {st} {d1} {d2}\n" for s, st, d1, d2 in events))


class CompareNotesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.capture = os.path.join(self.folder.name, "capture")
        self.expected = os.path.join(self.folder.name, "expected")
        write_events(self.expected, PREDICTED)

    def tearDown(self):
        self.folder.cleanup()

    def analyse(self, events):
        with open(self.capture, "w") as f:
            f.write(capture_text(events))
        return compare_notes.analyse(self.capture, self.expected)

    def test_the_timeline_starts_with_the_preroll_and_runs_a_latency_ahead(self):
        a = self.analyse(PREDICTED)
        self.assertEqual([c.position for c in a.calls[:4]], [-80, 0, LATENCY, LATENCY + PERIOD])
        self.assertEqual(a.problems, [])

    def test_notes_off_by_less_than_a_tick_pass(self):
        a = self.analyse([(-5, 0x90, 60, 100), (3007, 0x80, 60, 0), (6006, 0x90, 64, 90), (7494, 0x80, 64, 0)])
        self.assertEqual(compare_notes.failures_of(a), [])
        self.assertEqual(max(abs(e) for e in a.result.onset_errors), 6)

    def test_a_step_played_twice_at_a_block_start_is_doubled_and_looks_like_a_jump(self):
        replayed = [(-5, 0x90, 60, 100), (0, 0x80, 60, 0), (0, 0x90, 60, 100), (3000, 0x80, 60, 0)]
        a = self.analyse(replayed + PREDICTED[2:])
        self.assertEqual([n.on for n in a.result.doubled], [-5])
        self.assertEqual(a.jumps, 1)
        self.assertTrue(compare_notes.failures_of(a))

    def test_a_note_released_early_at_a_block_start_is_cut_short(self):
        cut_at = 5 * PERIOD + LATENCY
        a = self.analyse([(0, 0x90, 60, 100), (cut_at, 0x80, 60, 0)] + PREDICTED[2:])
        self.assertEqual(a.result.cut_short, 1)
        self.assertEqual(a.result.length_errors[0][0], cut_at - 3000)
        self.assertEqual(a.jumps, 1)

    def test_a_note_too_late_or_absent_is_missing(self):
        late = [(6000 + 14, 0x90, 64, 90), (7514, 0x80, 64, 0)]
        for events, extra in ((PREDICTED[:2], []), (PREDICTED[:2] + late, [64])):
            a = self.analyse(events)
            self.assertEqual([n.pitch for n in a.result.missing], [64])
            self.assertEqual([n.pitch for n in a.result.extra], extra)
            self.assertEqual(a.result.doubled, [])

    def test_a_note_nobody_asked_for_is_extra(self):
        a = self.analyse(PREDICTED + [(9000, 0x90, 67, 80), (9100, 0x80, 67, 0)])
        self.assertEqual([n.pitch for n in a.result.extra], [67])

    def test_no_audio_fails(self):
        a = self.analyse(PREDICTED)
        a.peak = 0.0
        self.assertIn("no audio", " ".join(compare_notes.failures_of(a)))

    def test_host_position_is_the_sample_position_rounded_to_ticks(self):
        # At 120 bpm a 128-sample block is 10.24 ticks: rounding steps back 3 samples most blocks.
        a = self.analyse(PREDICTED)
        self.assertEqual([r.ticks for r in a.reports[:4]], [-6, 0, 4, 14])
        self.assertEqual(a.reports[3].step, -3.0)

    def test_the_preroll_length_is_read_from_the_capture(self):
        self.analyse(PREDICTED)
        self.assertEqual(compare_notes.preroll_of(self.capture), 80)

    def test_the_simulated_host_must_match_to_the_sample(self):
        played = [(-5, 0x90, 60, 100), (3000, 0x80, 60, 0)] + PREDICTED[2:]
        calls = self.analyse(played).calls
        simulated = os.path.join(self.folder.name, "simulated")
        write_events(simulated, played + [(99999, 0x90, 70, 1)])  # past the roll: not compared
        self.assertIsNone(compare_notes.host_render_difference(calls, simulated))
        write_events(simulated, PREDICTED)
        self.assertIn("event 1", compare_notes.host_render_difference(calls, simulated))
        write_events(simulated, played[:-1])
        self.assertIn("4 events, the simulation 3", compare_notes.host_render_difference(calls, simulated))

    def test_two_formats_with_the_same_notes_within_a_tick_pass_and_others_fail(self):
        other = os.path.join(self.folder.name, "other")
        with open(self.capture, "w") as f:
            f.write(capture_text(PREDICTED))
        cases = [
            ("within a tick", [(6, 0x90, 60, 100), (3004, 0x80, 60, 0)] + PREDICTED[2:], []),
            ("a note late by more than a tick", PREDICTED[:2] + [(6014, 0x90, 64, 90), (7514, 0x80, 64, 0)],
             ["only in the first"]),
            ("a note missing", PREDICTED[:2], ["only in the first"]),
            ("a note cut short", PREDICTED[:3] + [(7000, 0x80, 64, 0)], ["of different length"]),
            ("another pitch", [(0, 0x90, 62, 100), (3000, 0x80, 62, 0)] + PREDICTED[2:], ["only in the first"]),
        ]
        for what, events, failures in cases:
            with open(other, "w") as f:
                f.write(capture_text(events))
            got = compare_notes.same_notes(self.capture, other, what)
            self.assertEqual(len(got), len(failures), what)
            for failure, expected in zip(got, failures):
                self.assertIn(expected, failure, what)


    def test_one_pitch_on_two_channels_is_two_notes_and_a_channel_must_match(self):
        # Two heads on channels 1 and 3 start C3 together; each ends on its own channel.
        both = [(0, 0x90, 60, 100), (0, 0x92, 60, 100), (1500, 0x82, 60, 0), (3000, 0x80, 60, 0)]
        write_events(self.expected, both)
        a = self.analyse(both)
        self.assertEqual(compare_notes.failures_of(a), [])
        self.assertEqual(sorted((n.channel, n.off) for n in a.result.captured), [(1, 3000), (3, 1500)])

        # The same notes on the wrong channel are missing, and the ones heard are extra.
        a = self.analyse([(0, 0x90, 60, 100), (0, 0x93, 60, 100), (1500, 0x83, 60, 0), (3000, 0x80, 60, 0)])
        self.assertEqual([n.channel for n in a.result.missing], [3])
        self.assertEqual([n.channel for n in a.result.extra], [4])

    def test_the_heads_channels_must_be_those_of_the_notes(self):
        on_two = [(0, 0x90, 60, 100), (3000, 0x80, 60, 0), (6000, 0x91, 64, 90), (7500, 0x81, 64, 0)]
        write_events(self.expected, on_two)
        a = self.analyse(on_two)
        self.assertEqual(compare_notes.channel_failures(a, {1, 2}), [])
        self.assertIn("the notes were on channels [1, 2], the heads on [1, 2, 3]",
                      " ".join(compare_notes.channel_failures(a, {1, 2, 3})))
        a = self.analyse(PREDICTED)  # all on channel 1, as the heads were before they had channels
        self.assertTrue(compare_notes.channel_failures(a, {1, 2}))


    def test_a_channels_bus_must_hear_exactly_that_channel_of_the_track(self):
        track = os.path.join(self.folder.name, "track")
        sent = [(0, 0x90, 60, 100), (0, 0x91, 62, 90), (1500, 0x81, 62, 0), (3000, 0x80, 60, 0)]
        with open(track, "w") as f:
            f.write(capture_text(sent))
        cases = [
            ("channel 2 as sent", [(0, 0x91, 62, 90), (1500, 0x81, 62, 0)], []),
            ("a note of channel 1 let through", [(0, 0x90, 60, 100), (0, 0x91, 62, 90), (1500, 0x81, 62, 0)],
             ["channels [1] reached", "other messages"]),
            ("the note-off lost", [(0, 0x91, 62, 90)], ["other messages"]),
            ("Ardour's own messages at the stop left out",
             [(0, 0x91, 62, 90), (1400, 0x81, 62, 64), (1400, 0xB1, 123, 0), (1500, 0x81, 62, 0)], []),
        ]
        for what, heard, failures in cases:
            with open(self.capture, "w") as f:
                f.write(capture_text(heard))
            got = compare_notes.channel_bus_failures(self.capture, track, 2, what)
            self.assertEqual(len(got), len(failures), what)
            for failure, expected in zip(got, failures):
                self.assertIn(expected, failure, what)
        self.assertIn("sent nothing on channel 5", " ".join(compare_notes.channel_bus_failures(self.capture, track, 5, "")))


if __name__ == "__main__":
    unittest.main()
