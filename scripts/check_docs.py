#!/usr/bin/env python3
"""Checks the README and the documents under docs/:

- every relative link and picture (``[text](path)``, ``![alt](path)``, ``[name]: path``) points at a
  file or folder of the repository, and a ``#part`` of it at a heading of that Markdown file;
- every command in a fenced block under the README's "The two commands" is one that CI runs: .ci/run's
  own command, or a command of the scripts .ci/run runs with bash. The test command .ci/run runs is one
  of them.

Prints one line per fault (FILE:LINE: what) and exits 1 when there is any, else 0.
Usage: scripts/check_docs.py [REPOSITORY_ROOT]
"""

import os
import re
import sys

COMMANDS_HEADING = "The two commands"
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
INLINE_LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_LINK = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$")
CODE_SPAN = re.compile(r"(`+).*?\1")
EXTERNAL = re.compile(r"^([a-zA-Z][a-zA-Z0-9+.-]*:|//)")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def markdown_files(root):
    files = [os.path.join(root, "README.md")]
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        files += [os.path.join(folder, n) for n in sorted(names) if n.endswith(".md")]
    return [f for f in files if os.path.isfile(f)]


def prose_lines(text, blank_code_spans=True):
    """(line number, line) outside fenced code blocks, with code spans blanked out unless asked not to."""
    in_fence = None
    for number, line in enumerate(text.splitlines(), start=1):
        fence = FENCE.match(line)
        if fence:
            if in_fence is None:
                in_fence = fence.group(1)
            elif fence.group(1) == in_fence:
                in_fence = None
            continue
        if in_fence is None:
            yield number, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line) if blank_code_spans else line


def heading_anchors(text):
    """The anchors a Markdown renderer gives the headings: lower case, spaces to hyphens, punctuation
    left out, repeats numbered."""
    anchors, seen = set(), {}
    for _, line in prose_lines(text, blank_code_spans=False):
        match = HEADING.match(line)
        if not match:
            continue
        title = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", lambda m: m.group(1) or "", match.group(2))
        slug = re.sub(r"[^\w\- ]", "", title.strip().lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        anchors.add(slug if count == 0 else f"{slug}-{count}")
    return anchors


def link_targets(text):
    for number, line in prose_lines(text):
        for match in INLINE_LINK.finditer(line):
            yield number, match.group(1)
        reference = REFERENCE_LINK.match(line)
        if reference:
            yield number, reference.group(1)


def check_links(root, path):
    faults = []
    text = read(path)
    shown = os.path.relpath(path, root)
    for number, target in link_targets(text):
        if EXTERNAL.match(target):
            continue
        file_part, _, anchor = target.partition("#")
        target_path = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) if file_part else path
        if not os.path.exists(target_path):
            faults.append(f"{shown}:{number}: the link '{target}' points at no file")
            continue
        if not os.path.realpath(target_path).startswith(os.path.realpath(root) + os.sep):
            faults.append(f"{shown}:{number}: the link '{target}' leaves the repository")
            continue
        if anchor and target_path.endswith(".md"):
            if anchor not in heading_anchors(read(target_path)):
                faults.append(f"{shown}:{number}: the link '{target}' names no heading of {os.path.relpath(target_path, root)}")
    return faults


def section_code_blocks(text, heading):
    """(line number, command) of every fenced block's lines under the heading, up to the next heading of
    the same or a higher level; blank lines and comments left out."""
    commands, level, in_fence = [], None, False
    for number, line in enumerate(text.splitlines(), start=1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        match = None if in_fence else HEADING.match(line)
        if match:
            if level is not None and len(match.group(1)) <= level:
                break
            if match.group(2) == heading:
                level = len(match.group(1))
            continue
        if level is not None and in_fence:
            command = line.split(" #", 1)[0].strip()
            if command and not command.startswith("#"):
                commands.append((number, normalise(command)))
    return commands, level is not None


def normalise(command):
    return " ".join(command.split())


def script_commands(path):
    """The commands a shell script runs at the start of a line (its own words, not its functions')."""
    commands = []
    for line in read(path).splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("exec "):
            line = line[len("exec "):]
        commands.append(normalise(line))
    return commands


def ci_commands(root):
    """.ci/run's commands, the last of them the one it ends with, and those of the scripts it runs."""
    own = script_commands(os.path.join(root, ".ci", "run"))
    every = list(own)
    for command in own:
        words = command.split()
        if len(words) >= 2 and words[0] == "bash" and os.path.isfile(os.path.join(root, words[1])):
            every += script_commands(os.path.join(root, words[1]))
    return own[-1] if own else "", every


def check_commands(root):
    readme = os.path.join(root, "README.md")
    commands, found = section_code_blocks(read(readme), COMMANDS_HEADING)
    if not found:
        return [f"README.md: no heading '{COMMANDS_HEADING}'"]
    test_command, every = ci_commands(root)
    faults = [f"README.md:{n}: '{c}' is no command CI runs (.ci/run and the scripts it runs)"
              for n, c in commands if c not in every]
    if test_command not in [c for _, c in commands]:
        faults.append(f"README.md: '{COMMANDS_HEADING}' does not show '{test_command}', the command .ci/run runs")
    return faults


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    for path in markdown_files(root):
        faults += check_links(root, path)
    faults += check_commands(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
