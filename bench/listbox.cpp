// The listbox selection's runs against a std::map of intervals and a
// std::set of rows doing the same jobs: a row inserted and removed in the
// middle of 10^4 and 10^6 rows with 1 and 10^3 runs, and the selected test
// of every row of a screenful with 10^3 runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "listbox/SelectionRuns.h"

namespace {

// Runs of 3 rows spread evenly over the rows.
std::vector<std::pair<int32_t, int32_t>> Spread(int32_t rows, int32_t runs)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    // With 10000 rows and 1000 runs the step is 10, giving runs at 0, 10 and on to 9990. The step
    // must stay above 3, or neighbouring runs would touch or overlap.
    const int32_t step = rows / runs;
    for (int32_t i = 0; i < runs; ++i) out.push_back({i * step, 3});
    return out;
}

void Fill(SelectionRuns& ours, int32_t rows, int32_t runs)
{
    for (auto [first, count] : Spread(rows, runs))
        for (int32_t r = first; r < first + count; ++r) ours.Add(r);
}

// The reference: intervals keyed by first row; inserting shifts the keys
// after the row by moving their nodes, removing likewise.
struct IntervalMap {
    std::map<int32_t, int32_t> runs;

    void Shift(int32_t from, int32_t by)
    {
        std::vector<std::map<int32_t, int32_t>::node_type> nodes;
        // The successor is taken before the extract, which takes the current node out of the map.
        // All nodes leave before one goes back, since with a positive shift the walk could meet a
        // reinserted key again.
        for (auto it = runs.lower_bound(from); it != runs.end();) {
            auto next = std::next(it);
            nodes.push_back(runs.extract(it));
            it = next;
        }
        // The keys rise in the order taken, and Remove has cleared the range they move down into,
        // so the end is the right hint and no keys collide.
        for (auto& node : nodes) {
            node.key() += by;
            runs.insert(runs.end(), std::move(node));
        }
    }
    // A run that starts before the row and reaches past it is split. With 3 rows at 5000,
    // inserting 1 at 5001 leaves one row at 5000 and puts the other 2 at 5002. The rest goes in
    // after Shift, which would otherwise move it a second time.
    void Insert(int32_t at, int32_t n)
    {
        auto it = runs.upper_bound(at);
        if (it != runs.begin()) {
            auto prev = std::prev(it);
            if (prev->first < at && prev->first + prev->second > at) {
                const int32_t rest = prev->second - (at - prev->first);
                prev->second = at - prev->first;
                Shift(at, n);
                runs.emplace(at + n, rest);
                return;
            }
        }
        Shift(at, n);
    }
    void Remove(int32_t at, int32_t n)
    {
        const int32_t end = at + n;
        // The last run starting at or before the row may reach into the removed rows, so the walk
        // starts one back.
        auto it = runs.upper_bound(at);
        if (it != runs.begin()) --it;
        while (it != runs.end() && it->first < end) {
            const int32_t runEnd = it->first + it->second;
            if (runEnd <= at) {
                ++it;
                continue;
            }
            if (it->first < at) {
                it->second = at - it->first;
                if (runEnd > end) runs.emplace(at + n, runEnd - end);  // shifted back below
                ++it;
            } else {
                // A run that begins inside the removed rows keeps what lies past their end.
                // Removing 3 rows at 4 from a run of 4 at 5 gives end 7 and tail 2; the tail goes
                // in at 7 and Shift brings it to 4.
                const int32_t tail = runEnd - end;
                it = runs.erase(it);
                if (tail > 0) runs.emplace(end, tail);
            }
        }
        Shift(end, -n);
    }
};

void InsertRemoveArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t rows : {10000, 1000000})
        for (int64_t runs : {1, 1000}) b->Args({rows, runs});
}

void BM_ListboxInsertRemoveRows_Ours(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0)), runs = int32_t(state.range(1));
    SelectionRuns ours;
    Fill(ours, rows, runs);
    // For 10000 rows this is 5001: with 1000 runs it falls inside the run at 5000, with 1 run it
    // lies far past rows 0 to 2.
    const int32_t middle = rows / 2 + 1;
    for (auto _ : state) {
        ours.InsertRows(middle, 1);
        ours.RemoveRows(middle, 1);
        benchmark::DoNotOptimize(ours.Count());
    }
}
BENCHMARK(BM_ListboxInsertRemoveRows_Ours)->Apply(InsertRemoveArgs);

void BM_ListboxInsertRemoveRows_Ref(benchmark::State& state)
{
    const int32_t rows = int32_t(state.range(0)), runs = int32_t(state.range(1));
    IntervalMap ref;
    for (auto [first, count] : Spread(rows, runs)) ref.runs.emplace(first, count);
    const int32_t middle = rows / 2 + 1;
    for (auto _ : state) {
        ref.Insert(middle, 1);
        ref.Remove(middle, 1);
        benchmark::DoNotOptimize(ref.runs.size());
    }
}
BENCHMARK(BM_ListboxInsertRemoveRows_Ref)->Apply(InsertRemoveArgs);

constexpr int32_t kScreenRows = 50;

void BM_ListboxVisibleSelected_Ours(benchmark::State& state)
{
    SelectionRuns ours;
    Fill(ours, 1000000, 1000);
    int32_t top = 0;
    for (auto _ : state) {
        int selected = 0;
        for (int32_t r = top; r < top + kScreenRows; ++r) selected += ours.Contains(r);
        benchmark::DoNotOptimize(selected);
        // The start stays below 999000, so the 50 rows end by 999048, inside the million. 7919 and
        // 999000 share no factor, so each start comes up once before one repeats.
        top = (top + 7919) % 999000;
    }
}
BENCHMARK(BM_ListboxVisibleSelected_Ours);

void BM_ListboxVisibleSelected_Ref(benchmark::State& state)
{
    std::set<int32_t> ref;
    for (auto [first, count] : Spread(1000000, 1000))
        for (int32_t r = first; r < first + count; ++r) ref.insert(r);
    int32_t top = 0;
    for (auto _ : state) {
        int selected = 0;
        for (int32_t r = top; r < top + kScreenRows; ++r) selected += int(ref.count(r));
        benchmark::DoNotOptimize(selected);
        top = (top + 7919) % 999000;
    }
}
BENCHMARK(BM_ListboxVisibleSelected_Ref);

} // namespace
BENCHMARK_MAIN();
