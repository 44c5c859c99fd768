#!/usr/bin/env python3
"""What one audio block touches: distinct cache lines and 4 KiB pages of code and of data, per block,
with data split by where it lives (the binary's sections, the heap, the stack). Runs
orvik_cold_block_profile (without its cache sweep) under valgrind's lackey, which logs every memory
access; the blocks are framed by stores to a marker whose address the program prints.

    benchmarks/block-footprint.py build/benchmarks/orvik_cold_block_profile orvik_heaviest 64 [BLOCKS]
"""
import collections
import re
import subprocess
import sys
import tempfile


def sections_of(binary, load_base):
    """(name, start, end) of the binary's allocated sections at the address valgrind loads it."""
    out = subprocess.run(["readelf", "-SW", binary], capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        m = re.match(r"\s*\[\s*\d+\]\s+(\.\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if m and int(m.group(2), 16) > 0:
            start = int(m.group(2), 16) + load_base
            found.append((m.group(1), start, start + int(m.group(3), 16)))
    return found


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    binary, case, block_size = sys.argv[1:4]
    blocks = sys.argv[4] if len(sys.argv) == 5 else "16"

    with tempfile.NamedTemporaryFile(suffix=".log") as log:
        run = subprocess.run(["valgrind", "--tool=lackey", "--trace-mem=yes", f"--log-file={log.name}",
                              binary, case, block_size, blocks, "--no-sweep"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        m = re.search(r"block marker at (0x[0-9a-f]+)", run.stderr)
        if run.returncode != 0 or not m:
            sys.exit("block-footprint.py: the profile run failed:\n" + run.stderr)
        marker = int(m.group(1), 16)

        # The binary's own symbol gives its load base.
        nm = subprocess.run(["nm", "-C", binary], capture_output=True, text=True, check=True).stdout
        symbol = [int(l.split()[0], 16) for l in nm.splitlines() if l.endswith("::blockMarker")]
        sections = sections_of(binary, marker - symbol[0]) if symbol else []

        per_block, current = [], None
        with open(log.name) as trace:
            for line in trace:
                fields = line.split()
                if len(fields) != 2 or fields[0] not in ("I", "L", "S", "M"):
                    continue
                address = int(fields[1].split(",")[0], 16)
                if fields[0] == "S" and address == marker:
                    if current is None:
                        current = {"code": set(), "data": set()}
                    else:
                        per_block.append(current)
                        current = None
                    continue
                if current is not None:
                    current["code" if fields[0] == "I" else "data"].add(address >> 6)

    def region(address):
        for name, start, end in sections:
            if start <= address < end:
                return name
        return "stack" if address >= 0x1000000000 else "heap"

    totals = collections.Counter()
    for b in per_block:
        for kind in ("code", "data"):
            totals[(kind, "all", "lines")] += len(b[kind])
            totals[(kind, "all", "pages")] += len({line >> 6 for line in b[kind]})
        for line in b["data"]:
            totals[("data", region(line << 6), "lines")] += 1
        for page in {line >> 6 for line in b["data"]}:
            totals[("data", region(page << 12), "pages")] += 1

    n = max(1, len(per_block))
    print(f"{case} at {block_size} samples, mean of {len(per_block)} blocks:")
    for kind in ("code", "data"):
        regions = sorted({r for k, r, _ in totals if k == kind}, key=lambda r: (r != "all", r))
        for r in regions:
            label = f"{kind}" if r == "all" else f"  {r}"
            print(f"  {label:18s} {totals[(kind, r, 'lines')] / n:6.1f} lines {totals[(kind, r, 'pages')] / n:5.1f} pages")


if __name__ == "__main__":
    main()
