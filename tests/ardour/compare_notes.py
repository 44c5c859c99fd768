#!/usr/bin/env python3
"""Compares the notes a plug-in played in Ardour with the notes orvik-render predicts.

compare_notes.py CAPTURE EXPECTED [--host-render FILE] [--channels A,B,...] [--label TEXT] [--measure]
compare_notes.py CAPTURE --same-notes OTHER_CAPTURE [--label TEXT]
compare_notes.py CAPTURE --preroll
compare_notes.py BUS_CAPTURE --channel-of TRACK_CAPTURE --channel N [--label TEXT]

CAPTURE is what roll.lua wrote: "name value" facts, then one "call TS SAMPLES OFFSET ROLLING" line
per run of the tap and one "event TIME STATUS DATA1 DATA2" line per MIDI event of that run.
EXPECTED is `orvik-render --events` output: "SAMPLE STATUS DATA1 DATA2" lines, with an exact host.
--host-render names the same render with the host's rounding and pre-roll simulated
(--ppq-resolution 1920 --preroll S, S as `--preroll` prints it): Ardour's output must equal it event
for event, to the sample.

Positions are samples on the plug-in's own timeline (sample 0 = quarter note 0). Ardour runs a track
ahead of its playhead by the track's output latency, so a rolling call at transport sample T covers the
plug-in's samples from T + latency on. The roll starts with a latency pre-roll: the cycle before the
first rolling one is split in parts that already play, and they lie just before that first rolling call.

--channels names the MIDI channels the heads were put on: the captured notes must use exactly those.

Notes are told apart by channel and pitch: one pitch on two channels is two notes of two synths.

--channel-of checks a MIDI bus fed by a track's MIDI output through a filter of one channel: the bus must
receive exactly the track's notes of channel N, in their order, and its synth must sound. The notes are the
plug-in's note-ons and note-offs (which it writes with velocity 0); Ardour adds messages of its own when the
transport stops (controllers 64 and 123 on every channel, note-offs of velocity 64 for the notes it saw
start), which a bus hears again from each route on its way, so they are left out.

--same-notes compares two captures of one roll (the plug-in in two formats on two tracks): the same
notes, onsets and lengths within one tick plus one sample.

Without --measure it prints a summary and exits 1 unless every expected note was played once, on
time and with its length, within one tick (1/1920 quarter note, the host's position resolution).
With --measure it prints one row of the measurement table and exits 0.
"""
import argparse
import math
import sys
from dataclasses import dataclass, field

NOTE_ON, NOTE_OFF = 0x90, 0x80
TICKS_PER_QUARTER = 1920
BACKWARD_STEP_COUNTED = 0.0001  # quarter notes: host position steps back beyond this are counted


@dataclass
class Call:
    transport: int
    samples: int
    offset: int
    rolling: bool
    events: list = field(default_factory=list)  # (time in call, status, data1, data2)
    position: int = None  # first sample on the plug-in's timeline


@dataclass
class Note:
    pitch: int
    velocity: int
    on: int
    off: float = math.inf  # inf: still sounding where the record ends
    matched: bool = False
    channel: int = 1


def read_capture(path):
    facts, calls = {}, []
    with open(path) as f:
        for line in f:
            word, *rest = line.split()
            if word == "call":
                ts, n, offset, rolling = map(int, rest)
                calls.append(Call(ts, n, offset, rolling == 1))
            elif word == "event":
                calls[-1].events.append(tuple(map(int, rest)))
            else:
                facts[word] = " ".join(rest)
    return facts, calls


def place_calls(calls, latency, period):
    """Puts the rolling calls and the pre-roll before them on the plug-in's timeline.

    Returns the calls the plug-in played and a list of problems with the host's block sequence."""
    first = next((i for i, c in enumerate(calls) if c.rolling), None)
    if first is None:
        return [], ["the transport never rolled"]
    last = max(i for i, c in enumerate(calls) if c.rolling)

    preroll = first
    while preroll > 0 and calls[preroll - 1].samples < period:
        preroll -= 1

    problems = []
    position = calls[first].transport + latency - sum(c.samples for c in calls[preroll:first])
    for call in calls[preroll:last + 1]:
        call.position = position
        if call.rolling and call.transport + latency != position:
            problems.append(f"call at transport {call.transport} does not follow the one before it")
        if call.offset != 0:
            problems.append(f"call at transport {call.transport} has offset {call.offset}")
        position += call.samples
    return calls[preroll:last + 1], problems


def notes_from(events):
    """Pairs note-ons and note-offs per channel and pitch; events are (sample, status, data1, data2) in
    order."""
    notes, sounding = [], {}
    for sample, status, pitch, velocity in events:
        kind, key = status & 0xF0, (status & 0x0F, pitch)
        if kind == NOTE_ON and velocity > 0:
            if key in sounding:  # a second note-on without a note-off ends the first
                sounding.pop(key).off = sample
            sounding[key] = Note(pitch, velocity, sample, channel=(status & 0x0F) + 1)
            notes.append(sounding[key])
        elif kind in (NOTE_OFF, NOTE_ON) and key in sounding:
            sounding.pop(key).off = sample
    return notes


def read_expected(path, end):
    with open(path) as f:
        events = [tuple(map(int, line.split())) for line in f if line.strip()]
    notes = [n for n in notes_from(events) if n.on < end]
    for n in notes:
        if n.off >= end:
            n.off = math.inf
    return notes


def captured_events(calls):
    return [(c.position + t, status, d1, d2) for c in calls for t, status, d1, d2 in c.events]


@dataclass
class Comparison:
    expected: list
    captured: list
    pairs: list  # (expected note, captured note)
    missing: list
    doubled: list
    extra: list
    onset_errors: list
    length_errors: list  # (error in samples, expected note) where a length could be judged
    cut_short: int
    too_long: int


def compare(expected, captured, tolerance, double_window, end):
    pairs, missing = [], []
    for e in expected:
        candidates = [c for c in captured if not c.matched and c.pitch == e.pitch and c.channel == e.channel
                      and c.velocity == e.velocity and abs(c.on - e.on) <= tolerance]
        if not candidates:
            missing.append(e)
            continue
        c = min(candidates, key=lambda c: abs(c.on - e.on))
        c.matched = e.matched = True
        pairs.append((e, c))

    unmatched = [c for c in captured if not c.matched]
    # A second copy of a note that was played: the step sounded twice.
    doubled = [c for c in unmatched
               if any(e.matched and e.pitch == c.pitch and e.channel == c.channel and abs(e.on - c.on) <= double_window
                      for e in expected)]
    extra = [c for c in unmatched if c not in doubled]

    length_errors = []
    for e, c in pairs:
        if e.off != math.inf:
            length_errors.append((min(c.off, end) - c.on - (e.off - e.on), e))
        elif c.off < end - tolerance:  # the note should sound to the end of the record
            length_errors.append((c.off - end, e))
    return Comparison(expected, captured, pairs, missing, doubled, extra,
                      [c.on - e.on for e, c in pairs], length_errors,
                      sum(1 for err, _ in length_errors if err < -tolerance),
                      sum(1 for err, _ in length_errors if err > tolerance))


def jump_like_calls(calls, result, tolerance):
    """Calls whose start looked like a transport jump to the plug-in: every sounding note released
    at the call's first sample although the expected notes go on, or a step replayed there."""
    expected_ends = [e.off for e in result.expected]
    replayed_onsets = {c.on for d in result.doubled for c in twins(d, result.captured, 2 * tolerance)}
    sounding, count = {}, 0
    for call in calls:
        offs_at_start = {(status & 0x0F, d1) for t, status, d1, d2 in call.events if t == 0 and is_off(status, d2)}
        unexpected = [p for p in offs_at_start
                      if not any(abs(end - call.position) <= tolerance for end in expected_ends)]
        if (sounding and set(sounding) <= offs_at_start and unexpected) or call.position in replayed_onsets:
            count += 1
        for t, status, d1, d2 in call.events:
            if is_off(status, d2):
                sounding.pop((status & 0x0F, d1), None)
            elif status & 0xF0 == NOTE_ON:
                sounding[(status & 0x0F, d1)] = True
    return count


@dataclass
class HostReport:
    ticks: int  # the position Ardour reports for the call, in ticks
    step: float  # samples between that and where the call before predicted it (0 for the first)


def twins(note, notes, window):
    """The notes of the same channel, pitch and velocity that start near a note, the note included."""
    return [n for n in notes if n.pitch == note.pitch and n.channel == note.channel and n.velocity == note.velocity
            and abs(n.on - note.on) <= window]


def host_reports(calls, samples_per_quarter):
    """The position Ardour reports to a plug-in for each call. Ardour passes a whole number of ticks,
    rounded to nearest from the sample position (every note-on of the rolls measured so far sits where
    this predicts), so from block to block it wanders around the exact position by up to half a tick."""
    samples_per_tick = samples_per_quarter / TICKS_PER_QUARTER
    reports, predicted = [], None
    for call in calls:
        ticks = round(call.position / samples_per_tick)
        step = 0.0 if predicted is None else ticks * samples_per_tick - predicted
        reports.append(HostReport(ticks, step))
        predicted = ticks * samples_per_tick + call.samples
    return reports


def host_context(calls, reports, sample):
    """What the host reported for the call holding a sample of the plug-in's timeline."""
    for call, report in zip(calls, reports):
        if call.position <= sample < call.position + call.samples:
            return (f"block at {call.position}: host reported tick {report.ticks}, "
                    f"{report.step:+.1f} samples from the previous block's prediction")
    return "outside the roll"


def is_off(status, velocity):
    return status & 0xF0 == NOTE_OFF or (status & 0xF0 == NOTE_ON and velocity == 0)


def describe_preroll(calls):
    parts = [c for c in calls if not c.rolling]
    if not parts:
        return "none"
    return "+".join(str(c.samples) for c in parts) + f" samples from {parts[0].position}"


@dataclass
class Analysis:
    facts: dict
    calls: list  # the calls the plug-in played, on its timeline
    problems: list  # faults in the host's block sequence
    result: Comparison
    reports: list  # HostReport per call
    jumps: int
    behind: int  # calls reported more than BACKWARD_STEP_COUNTED behind the prediction
    tick: float
    tolerance: float
    peak: float


def analyse(capture_path, expected_path):
    facts, all_calls = read_capture(capture_path)
    rate, bpm = float(facts["rate"]), float(facts["bpm"])
    period, latency, peak = int(facts["period"]), int(facts["latency"]), float(facts["peak"])
    samples_per_quarter = rate * 60.0 / bpm
    tick = samples_per_quarter / TICKS_PER_QUARTER
    tolerance = tick + 1  # one host tick, plus the sample grid

    calls, problems = place_calls(all_calls, latency, period)
    end = calls[-1].position + calls[-1].samples if calls else 0
    expected = read_expected(expected_path, end)
    captured = notes_from(captured_events(calls))
    result = compare(expected, captured, tolerance, 2 * tick, end)
    reports = host_reports(calls, samples_per_quarter)
    behind = sum(1 for r in reports if r.step < -BACKWARD_STEP_COUNTED * samples_per_quarter)
    return Analysis(facts, calls, problems, result, reports, jump_like_calls(calls, result, tolerance),
                    behind, tick, tolerance, peak)


def same_notes(path_a, path_b, label):
    """Prints how the notes of two captures of one roll compare; returns the failures."""
    sides = []
    for path in (path_a, path_b):
        facts, all_calls = read_capture(path)
        calls, problems = place_calls(all_calls, int(facts["latency"]), int(facts["period"]))
        end = calls[-1].position + calls[-1].samples if calls else 0
        sides.append((facts, notes_from(captured_events(calls)), end, problems))
    (facts, reference, end_a, problems_a), (_, other, end_b, problems_b) = sides
    end = min(end_a, end_b)
    tick = float(facts["rate"]) * 60.0 / float(facts["bpm"]) / TICKS_PER_QUARTER
    tolerance = tick + 1
    reference = [n for n in reference if n.on < end]
    for n in reference:
        if n.off >= end:
            n.off = math.inf
    result = compare(reference, [n for n in other if n.on < end], tolerance, 2 * tick, end)

    worst_onset = max((abs(x) for x in result.onset_errors), default=0)
    worst_length = max((abs(x) for x, _ in result.length_errors), default=0)
    print(f"{label}: notes {len(result.expected)} and {len(result.captured)}, matched {len(result.pairs)}, "
          f"max onset difference {worst_onset} samples, max length difference {worst_length:g} samples "
          f"(tolerance {tolerance:.1f})")
    failures = problems_a + problems_b
    if not result.expected:
        failures.append("no notes to compare")
    if result.missing or result.doubled or result.extra:
        failures.append(f"{len(result.missing)} notes only in the first, "
                        f"{len(result.doubled) + len(result.extra)} only in the second")
    if result.cut_short or result.too_long:
        failures.append(f"{result.cut_short + result.too_long} notes of different length")
    for failure in failures:
        print(f"  FAIL: {failure}")
    return failures


def plugin_notes_of(path):
    """The note messages as the plug-in writes them that a capture's tap saw, as (status, data1, data2) in
    order, and the capture's facts."""
    facts, calls = read_capture(path)
    notes = [(status, d1, d2) for c in calls for _, status, d1, d2 in c.events
             if (status & 0xF0 == NOTE_ON and d2 > 0) or (status & 0xF0 == NOTE_OFF and d2 == 0)]
    return facts, notes


def channel_bus_failures(bus_path, track_path, channel, label):
    """Prints how a channel's bus compares with the channel's part of the track; returns the failures."""
    facts, heard = plugin_notes_of(bus_path)
    _, sent = plugin_notes_of(track_path)
    wanted = [m for m in sent if (m[0] & 0x0F) + 1 == channel]
    others = sorted({(m[0] & 0x0F) + 1 for m in heard if (m[0] & 0x0F) + 1 != channel})
    print(f"{label}: {len(heard)} note messages; the track sent {len(sent)}, {len(wanted)} of them on channel "
          f"{channel}; peak {float(facts['peak']):.3f}")
    failures = []
    if not wanted:
        failures.append(f"the track sent nothing on channel {channel}")
    if others:
        failures.append(f"messages of channels {others} reached the bus of channel {channel}")
    if heard != wanted:
        first = next((i for i, (a, b) in enumerate(zip(heard, wanted)) if a != b), min(len(heard), len(wanted)))
        failures.append(f"the bus heard other messages than the track sent on its channel, from message {first + 1}")
    if float(facts["peak"]) <= 0.001:
        failures.append(f"no audio from the bus's synth (peak {facts['peak']})")
    for failure in failures:
        print(f"  FAIL: {failure}")
    return failures


def preroll_of(capture_path):
    """Samples of latency pre-roll before position 0 in a capture."""
    facts, all_calls = read_capture(capture_path)
    calls, _ = place_calls(all_calls, int(facts["latency"]), int(facts["period"]))
    return -calls[0].position if calls else 0


def host_render_difference(calls, path):
    """None when the captured events equal a render's, else where they first differ."""
    end = calls[-1].position + calls[-1].samples
    with open(path) as f:
        rendered = [tuple(map(int, line.split())) for line in f if line.strip()]
    rendered = [e for e in rendered if e[0] < end]
    captured = captured_events(calls)
    for i, (got, want) in enumerate(zip(captured, rendered)):
        if got != want:
            return f"event {i + 1}: Ardour gave {got}, the simulation {want}"
    if len(captured) != len(rendered):
        return f"Ardour gave {len(captured)} events, the simulation {len(rendered)}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("capture")
    parser.add_argument("expected", nargs="?")
    parser.add_argument("--host-render")
    parser.add_argument("--channels", help="the heads' MIDI channels, comma separated: the notes must use exactly these")
    parser.add_argument("--label", default="")
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--preroll", action="store_true", help="print the pre-roll length and exit")
    parser.add_argument("--same-notes", metavar="OTHER_CAPTURE")
    parser.add_argument("--channel-of", metavar="TRACK_CAPTURE")
    parser.add_argument("--channel", type=int)
    args = parser.parse_args()

    if args.channel_of:
        if args.channel is None:
            parser.error("--channel-of needs --channel")
        return 1 if channel_bus_failures(args.capture, args.channel_of, args.channel, args.label) else 0

    if args.preroll:
        print(preroll_of(args.capture))
        return 0
    if args.same_notes:
        return 1 if same_notes(args.capture, args.same_notes, args.label) else 0
    if args.expected is None:
        parser.error("the expected events are missing")

    a = analyse(args.capture, args.expected)
    if args.measure:
        format_name = a.facts.get("format", "VST3")
        behind = a.behind if format_name == "VST3" else "—"  # an LV2 plug-in gets no position per block
        print(f"| {args.label} | {format_name} | {len(a.calls)} | {behind} | {a.jumps} "
              f"| {a.result.cut_short} of {len(a.result.length_errors)} "
              f"| {len(a.result.doubled)} | {len(a.result.missing)} |")
        return 0

    print_summary(args.label, a)
    failures = failures_of(a)
    if args.channels:
        failures += channel_failures(a, {int(c) for c in args.channels.split(",")})
    if args.host_render and a.calls:
        difference = host_render_difference(a.calls, args.host_render)
        print(f"  same events as the simulated host, to the sample: {'no' if difference else 'yes'}")
        if difference:
            failures.append(f"Ardour's output differs from the simulated host's: {difference}")
    for failure in failures:
        print(f"  FAIL: {failure}")
    return 1 if failures else 0


def print_summary(label, a):
    r = a.result
    worst_onset = max((abs(x) for x in r.onset_errors), default=0)
    worst_length = max((abs(x) for x, _ in r.length_errors), default=0)
    print(f"{label}: {len(a.calls)} blocks of {a.facts['period']} samples, latency {a.facts['latency']}, "
          f"pre-roll {describe_preroll(a.calls)}, peak {a.peak:.3f}")
    if "dsp_us" in a.facts:
        low, high, average, deviation = a.facts["dsp_us"].split()
        print(f"  plug-in time per call: average {average} us (deviation {deviation}, min {low}, max {high})")
    print(f"  notes expected {len(r.expected)}, captured {len(r.captured)}, matched {len(r.pairs)}")
    print(f"  max onset error {worst_onset} samples, max length error {worst_length:g} samples "
          f"(tolerance {a.tolerance:.1f}: one tick of {a.tick:.2f} samples, plus one)")
    print(f"  doubled {len(r.doubled)}, missing {len(r.missing)}, extra {len(r.extra)}, "
          f"cut short {r.cut_short}, too long {r.too_long}, blocks that looked like a jump {a.jumps}")
    if a.facts.get("format", "VST3") == "VST3":  # the musical position Ardour gives a VST3 plug-in
        steps = [h.step for h in a.reports[1:]] or [0.0]
        print(f"  host position vs. the previous block's prediction: {min(steps):+.1f} to {max(steps):+.1f} "
              f"samples, {a.behind} blocks more than {BACKWARD_STEP_COUNTED} quarter behind")
    for problem in a.problems:
        print(f"  host: {problem}")
    print_details(a.calls, a.reports, r, a.tolerance)


def print_details(calls, reports, result, tolerance, shown=5):
    """The first few faults, each with what the host reported for the block it happened in."""
    for n in result.doubled[:shown]:
        onsets = sorted(t.on for t in twins(n, result.captured, 2 * tolerance))
        print(f"    doubled: note {n.pitch} channel {n.channel} velocity {n.velocity} at samples {onsets}; "
              f"{host_context(calls, reports, onsets[-1])}")
    for title, notes in (("missing", result.missing), ("extra", result.extra)):
        for n in notes[:shown]:
            print(f"    {title}: note {n.pitch} channel {n.channel} velocity {n.velocity} at sample {n.on}; "
                  f"{host_context(calls, reports, n.on)}")
    captured_of = {id(e): c for e, c in result.pairs}
    wrong = [(err, e) for err, e in result.length_errors if abs(err) > tolerance]
    for err, e in wrong[:shown]:
        end = captured_of[id(e)].off
        length = "past the end of the roll" if e.off == math.inf else f"{e.off - e.on} samples"
        print(f"    length off by {err:g} samples: note {e.pitch} at sample {e.on}, expected {length}, "
              f"ended at {end}; {host_context(calls, reports, end)}")


def channel_failures(a, channels):
    """The heads were put on `channels`: the prediction and the capture must both use exactly those."""
    heard = sorted({n.channel for n in a.result.captured})
    predicted = sorted({n.channel for n in a.result.expected})
    print(f"  channels of the notes: {' '.join(map(str, heard)) or 'none'}")
    failures = []
    if heard != sorted(channels):
        failures.append(f"the notes were on channels {heard}, the heads on {sorted(channels)}")
    if predicted != sorted(channels):
        failures.append(f"the prediction's notes are on channels {predicted}, the heads on {sorted(channels)}")
    return failures


def failures_of(a):
    r = a.result
    failures = list(a.problems)
    if a.peak <= 0.001:
        failures.append(f"no audio from the synth (peak {a.peak})")
    if not r.expected:
        failures.append("the prediction holds no notes for this roll")
    if r.missing:
        failures.append(f"{len(r.missing)} notes missing or off time")
    if r.doubled or r.extra:
        failures.append(f"{len(r.doubled)} notes doubled, {len(r.extra)} unexpected")
    if r.cut_short or r.too_long:
        failures.append(f"{r.cut_short} notes cut short, {r.too_long} too long")
    return failures


if __name__ == "__main__":
    sys.exit(main())
