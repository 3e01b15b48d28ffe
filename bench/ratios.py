"""Pairs BM_<Case>_Ours with BM_<Case>_Ref and prints ours/reference medians."""
import json
import re
import sys

rows = {}
for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        m = re.match(r"BM_(.+)_(Ours|Ref)(/.*)?$", name)
        if not m:
            continue
        key = m.group(1) + (m.group(3) or "")
        rows.setdefault(key, {})[m.group(2)] = (b["real_time"], b["time_unit"])

width = max([len(k) for k in rows] + [10])
print(f"{'case'.ljust(width)}  {'ours':>12}  {'reference':>12}  {'ours/ref':>8}")
for key in sorted(rows):
    r = rows[key]
    if "Ours" not in r or "Ref" not in r:
        continue
    (o, unit), (ref, _) = r["Ours"], r["Ref"]
    ratio = o / ref if ref else float("inf")
    print(f"{key.ljust(width)}  {o:>10.1f}{unit:>2}  {ref:>10.1f}{unit:>2}  {ratio:>8.2f}")
