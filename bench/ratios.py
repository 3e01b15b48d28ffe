"""Pairs BM_<Case>_Ours with BM_<Case>_Ref and prints ours/reference medians."""
import json
import re
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

rows = {}
for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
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

width = max([len(k) for k in rows] + [10])
print(f"{'case'.ljust(width)}  {'ours':>12}  {'reference':>12}  {'ours/ref':>8}")
for key in sorted(rows):
    r = rows[key]
    if "Ours" not in r or "Ref" not in r:
        continue
    o, ref = r["Ours"], r["Ref"]
    ratio = o / ref if ref else float("inf")
    print(f"{key.ljust(width)}  {o:>10.1f}ns  {ref:>10.1f}ns  {ratio:>8.2f}")
