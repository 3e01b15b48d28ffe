"""Pairs BM_<Case>_Ours with BM_<Case>_Ref and prints ours/reference medians,
then, for every case measured at two sizes a factor 100 apart, how its time
grew: the time at the larger size over 100 times the time at the smaller one
(1.00 is linear growth, about 1.4 is n log n for these sizes)."""
import json
import re
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

rows = {}
for path in sys.argv[1:]:
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        # A binary with no row matching the filter writes an empty file.
        continue
    for b in data.get("benchmarks", []):
        # The median of the repetitions; a run without repetitions has only
        # its single iteration row, which then stands for itself.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        m = re.match(r"BM_(.+)_(Ours|Ref)(/.*)?$", name)
        if not m:
            continue
        key = m.group(1) + (m.group(3) or "")
        slot = rows.setdefault(key, {})
        if b.get("run_type") == "aggregate" or m.group(2) not in slot:
            slot[m.group(2)] = b["real_time"] * TO_NS[b["time_unit"]]

if not rows:
    print("no benchmark matched")
    sys.exit(0)

width = max([len(k) for k in rows] + [10])
print(f"{'case'.ljust(width)}  {'ours':>12}  {'reference':>12}  {'ours/ref':>8}")
for key in sorted(rows):
    r = rows[key]
    if "Ours" not in r or "Ref" not in r:
        continue
    o, ref = r["Ours"], r["Ref"]
    ratio = o / ref if ref else float("inf")
    print(f"{key.ljust(width)}  {o:>10.1f}ns  {ref:>10.1f}ns  {ratio:>8.2f}")

# Growth: a case "Name/n" beside "Name/100n" (a single numeric argument).
sizes = {}
for key in rows:
    m = re.match(r"(.+)/(\d+)$", key)
    if m:
        sizes.setdefault(m.group(1), {})[int(m.group(2))] = rows[key]
pairs = []
for case, by_size in sorted(sizes.items()):
    for n in sorted(by_size):
        if n * 100 in by_size:
            pairs.append((case, n, by_size[n], by_size[n * 100]))
if pairs:
    label = "growth over 100x size"
    width = max([len(f"{c}/{n}..{n * 100}") for c, n, _, _ in pairs] + [len(label)])
    print()
    print(f"{label.ljust(width)}  {'ours':>8}  {'reference':>9}")
    for case, n, small, large in pairs:
        cells = []
        for side in ("Ours", "Ref"):
            if side in small and side in large and small[side] > 0:
                cells.append(f"{large[side] / small[side] / 100:.2f}")
            else:
                cells.append("-")
        print(f"{(f'{case}/{n}..{n * 100}').ljust(width)}  {cells[0]:>8}  {cells[1]:>9}")
