/*
 * Keeps style runs in step with edits made to a text that is itself never touched here. A run
 * stores just its start and reaches to the next run's start or the text's end, so callers pass the
 * text's length in. The edits read the styles they need through StyleAt while the list is still
 * sorted, then shift, split or append runs, which can leave it out of order or with two runs at
 * one offset. Normalize restores the order, and the edits that skip it leave a valid list by
 * themselves.
 */
#include "platform/carbon/TextEditRuns.h"

#include <algorithm>

namespace platform::carbon::te {

TextStyle StyleAt(const std::vector<TEStyleRun>& runs, int32_t offset)
{
    // With no runs the style is a default one. With runs at 0 and 5, offset 4 has the first style
    // and 5 the second.
    if (runs.empty()) return {};
    auto it = std::upper_bound(runs.begin(), runs.end(), offset,
                               [](int32_t o, const TEStyleRun& r) { return o < r.start; });
    return it == runs.begin() ? runs.front().style : std::prev(it)->style;
}

void Normalize(std::vector<TEStyleRun>& runs, int32_t length)
{
    if (runs.empty()) {
        runs.push_back({});
        return;
    }
    auto byStart = [](const TEStyleRun& a, const TEStyleRun& b) { return a.start < b.start; };
    // The sort must be stable: of runs at one offset the one appended last wins, and InsertRun
    // relies on this to restyle an empty text.
    if (!std::is_sorted(runs.begin(), runs.end(), byStart)) std::stable_sort(runs.begin(), runs.end(), byStart);
    // In place: of runs at one offset the last holds the bytes there; runs
    // at or past the end go (one stays); an empty text keeps its first style.
    size_t kept = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TEStyleRun r = runs[i];
        if (kept > 0 && r.start >= length && length > 0) break;
        if (kept > 0 && runs[kept - 1].start == r.start)
            runs[kept - 1] = r;
        else if (kept > 0 && length == 0)
            continue;
        else
            runs[kept++] = r;
    }
    runs.resize(kept);
    runs.front().start = 0;
    // A second pass, as dropping runs can bring like ones together: A at 0, B at 3 and A at 3
    // become A at 0 and 3, then a single A.
    kept = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (kept > 0 && runs[kept - 1].style == runs[i].style) continue;
        runs[kept++] = runs[i];
    }
    runs.resize(kept);
}

void InsertRun(std::vector<TEStyleRun>& runs, int32_t at, int32_t length, const TextStyle& style, int32_t oldLength)
{
    if (length <= 0) return;
    if (!runs.empty() && style == StyleAt(runs, at > 0 ? at - 1 : 0)) {
        // The bytes join the run before them (the first run at 0): typing's usual case, no split.
        for (TEStyleRun& r : runs)
            if (r.start >= at && r.start > 0) r.start += length;
        return;
    }
    // Read before the starts move, to resume the old style behind the insert: 3 bytes of B put at
    // 4 into ten bytes of A give A at 0, B at 4 and A at 7.
    const TextStyle after = StyleAt(runs, at);
    for (TEStyleRun& r : runs)
        if (r.start >= at && !(r.start == 0 && at == 0 && oldLength == 0)) r.start += length;
    runs.push_back({at, style});
    if (at < oldLength) runs.push_back({at + length, after});
    Normalize(runs, oldLength + length);
}

void DeleteRange(std::vector<TEStyleRun>& runs, int32_t from, int32_t to, int32_t oldLength)
{
    if (to <= from) return;
    const int32_t removed = to - from;
    const TextStyle first = StyleAt(runs, from);
    // Starts inside the range collapse onto from, where the last wins: with A at 0, B at 4 and C
    // at 6, removing 3..8 moves B and C to 3, and C stays for the bytes that follow.
    for (TEStyleRun& r : runs) {
        if (r.start >= to)
            r.start -= removed;
        else if (r.start > from)
            r.start = from;
    }
    const int32_t length = oldLength - removed;
    if (length == 0) {
        runs.assign(1, {0, first});  // the deleted text's style stays for the next insert
        return;
    }
    Normalize(runs, length);
}

void ApplyToRange(std::vector<TEStyleRun>& runs, int32_t from, int32_t to, int32_t length,
                  const std::function<void(TextStyle&)>& change)
{
    if (to <= from) return;
    // Both styles are read before anything is appended, since StyleAt searches a sorted list. Runs
    // split at from and to keep the change off the bytes outside: for 2..5 of one run, the pieces
    // start at 0, 2 and 5.
    const TextStyle atFrom = StyleAt(runs, from);
    const TextStyle atTo = StyleAt(runs, to);
    auto has = [&](int32_t offset) {
        return std::any_of(runs.begin(), runs.end(), [&](const TEStyleRun& r) { return r.start == offset; });
    };
    if (!has(from)) runs.push_back({from, atFrom});
    if (to < length && !has(to)) runs.push_back({to, atTo});
    std::stable_sort(runs.begin(), runs.end(), [](const TEStyleRun& a, const TEStyleRun& b) { return a.start < b.start; });
    for (TEStyleRun& r : runs)
        if (r.start >= from && r.start < to) change(r.style);
    Normalize(runs, length);
}

} // namespace platform::carbon::te
