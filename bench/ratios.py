"""Pairs BM_<Case>_Ours with BM_<Case>_Ref and prints ours/reference medians,
then, for every case measured at two sizes about a factor 100 apart, how its
cost per item grew from the smaller size to the larger: 1.00 is linear growth
of the whole (a constant cost per item), and for the lookup rows, whose items
are the lookups, a constant cost per lookup. An item is what the row counts
(SetItemsProcessed), or one unit of its size argument when it counts none."""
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
            if b.get("items_per_second"):
                slot[m.group(2) + "PerItem"] = 1e9 / b["items_per_second"]

if not rows:
    print("no benchmark matched")
    sys.exit(0)

width = max([len(k) for k in rows] + [10])
print(f"{'case'.ljust(width)}  {'ours':>12}  {'reference':>12}  {'ours/ref':>8}")
for key in sorted(rows):
    r = rows[key]
    if "Ours" not in r or "Ref" not in r:
        # A filter that matched one side of a pair only.
        side = "Ours" if "Ours" in r else "Ref"
        cells = [f"{r[side]:>10.1f}ns", f"{'-':>12}"]
        if side == "Ref":
            cells.reverse()
        print(f"{key.ljust(width)}  {cells[0]}  {cells[1]}  {'unpaired':>8}")
        continue
    o, ref = r["Ours"], r["Ref"]
    ratio = o / ref if ref else float("inf")
    print(f"{key.ljust(width)}  {o:>10.1f}ns  {ref:>10.1f}ns  {ratio:>8.2f}")

# Growth: a case "Name/n" beside "Name/m" with m about 100 n (a single
# numeric argument).
def per_item(row, side, n):
    if side + "PerItem" in row:
        return row[side + "PerItem"]
    return row[side] / n if side in row else None

sizes = {}
for key in rows:
    m = re.match(r"(.+)/(\d+)$", key)
    if m:
        sizes.setdefault(m.group(1), {})[int(m.group(2))] = rows[key]
pairs = []
for case, by_size in sorted(sizes.items()):
    for n in sorted(by_size):
        for m in sorted(by_size):
            if n > 0 and 90 <= m / n <= 110:
                pairs.append((case, n, m, by_size[n], by_size[m]))
if pairs:
    label = "growth per item over ~100x size"
    width = max([len(f"{c}/{n}..{m}") for c, n, m, _, _ in pairs] + [len(label)])
    print()
    print(f"{label.ljust(width)}  {'ours':>8}  {'reference':>9}")
    for case, n, m, small, large in pairs:
        cells = []
        for side in ("Ours", "Ref"):
            a, b = per_item(small, side, n), per_item(large, side, m)
            cells.append(f"{b / a:.2f}" if a and b else "-")
        print(f"{(f'{case}/{n}..{m}').ljust(width)}  {cells[0]:>8}  {cells[1]:>9}")
