"""Reads benchmark names (one a line, as --benchmark_list_tests prints them)
and prints one filter for --benchmark_filter ("." when it is all of them) that runs both sides of every
row the regular expression (the first argument) matches: it is searched in
the row's name in the table (BM_<Case>_Ours/<args> is the row <Case>/<args>)
and in each benchmark's own name. Prints nothing when no row matches."""
import re
import sys

pattern = re.compile(sys.argv[1] if len(sys.argv) > 1 else ".")
names = [line.strip() for line in sys.stdin if line.strip()]


def row(name):
    m = re.match(r"BM_(.+)_(Ours|Ref)(/.*)?$", name)
    return m.group(1) + (m.group(3) or "") if m else name


rows = {row(n) for n in names if pattern.search(row(n)) or pattern.search(n)}
chosen = [n for n in names if row(n) in rows]
if len(chosen) == len(names) and chosen:
    print(".")
elif chosen:
    print("^(" + "|".join(re.escape(n) for n in chosen) + ")$")
