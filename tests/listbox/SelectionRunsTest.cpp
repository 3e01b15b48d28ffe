// The selection's runs: the order rows join runs in, splits on removal and
// on row insertion and removal, and the queries against a plain set.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "listbox/SelectionRuns.h"

namespace {

// The runs in list order, as "first+count" words.
std::string Runs(const SelectionRuns& runs)
{
    std::string out;
    for (const SelectionRange* r = runs.Head(); r; r = r->next)
        out += (out.empty() ? "" : " ") + std::to_string(r->first) + "+" + std::to_string(r->count);
    return out;
}

void Select(SelectionRuns& runs, std::initializer_list<int32_t> rows)
{
    for (int32_t row : rows) runs.Add(row);
}

TEST(SelectionRuns, RowsJoinTheFirstRunTheyTouchInListOrder)
{
    SelectionRuns runs;
    Select(runs, {5, 7, 6});
    // 7 starts a run at the head; 6 is tested against {7, 1} first and grows it.
    EXPECT_EQ(Runs(runs), "6+2 5+1");
    EXPECT_EQ(runs.Lowest(), 5);
    EXPECT_EQ(runs.Highest(), 7);
    EXPECT_EQ(runs.Count(), 3);

    // A row between two runs goes to the earlier in the list, whichever side.
    SelectionRuns gap;
    Select(gap, {3, 1, 2});
    EXPECT_EQ(Runs(gap), "1+2 3+1");
    SelectionRuns other;
    Select(other, {1, 3, 2});
    EXPECT_EQ(Runs(other), "2+2 1+1");
}

TEST(SelectionRuns, RemovingARowShrinksOrSplitsItsRun)
{
    struct Case {
        std::initializer_list<int32_t> selected;
        int32_t removed;
        const char* runs;
    } cases[] = {
        {{3, 4, 5, 6, 7}, 5, "3+2 6+2"},
        {{3, 4, 5, 6, 7}, 3, "4+4"},
        {{3, 4, 5, 6, 7}, 7, "3+4"},
        {{3}, 3, ""},
        {{3, 9}, 4, "9+1 3+1"},  // not selected: nothing changes
    };
    for (const Case& c : cases) {
        SelectionRuns runs;
        Select(runs, c.selected);
        runs.Remove(c.removed);
        EXPECT_EQ(Runs(runs), c.runs) << c.removed;
    }
}

TEST(SelectionRuns, InsertingAndRemovingRowsMovesAndSplitsRuns)
{
    SelectionRuns runs;
    runs.SetOnly(2, 5);
    runs.InsertRows(4, 2);
    EXPECT_EQ(Runs(runs), "2+2 6+3");
    EXPECT_TRUE(runs.Contains(8));
    EXPECT_FALSE(runs.Contains(4));

    SelectionRuns removed;
    removed.SetOnly(1, 6);
    int told = 0;
    EXPECT_TRUE(removed.RemoveRows(3, 2, [&] { ++told; }));
    EXPECT_EQ(Runs(removed), "1+2 3+2");  // old rows 1, 2, 5 and 6
    EXPECT_EQ(told, 1);

    // A block without selected rows only moves the runs after it.
    SelectionRuns apart;
    Select(apart, {1, 9});
    EXPECT_FALSE(apart.RemoveRows(3, 4, [&] { ++told; }));
    EXPECT_EQ(Runs(apart), "5+1 1+1");
    EXPECT_EQ(told, 1);
    // A block holding a whole run drops it; one starting inside keeps its tail.
    SelectionRuns inside;
    Select(inside, {4, 5, 10, 11, 12});
    EXPECT_TRUE(inside.RemoveRows(3, 8));
    EXPECT_EQ(Runs(inside), "3+2");
}

TEST(SelectionRuns, AnEmptyRunSelectsNothingButStillTakesItsNeighbour)
{
    SelectionRuns runs;
    runs.SetOnly(0, 0);  // every row of an empty list
    EXPECT_EQ(runs.Count(), 0);
    EXPECT_EQ(runs.Lowest(), -1);
    EXPECT_FALSE(runs.Contains(0));
    runs.Add(0);
    EXPECT_EQ(Runs(runs), "0+1");
    EXPECT_EQ(runs.Lowest(), 0);
}

TEST(SelectionRuns, QueriesAgreeWithASetUnderRandomChanges)
{
    std::mt19937 random(7);
    SelectionRuns runs;
    std::set<int32_t> rows;
    int32_t count = 200;
    for (int step = 0; step < 20000; ++step) {
        const int32_t row = int32_t(random() % uint32_t(count));
        switch (random() % 8) {
        case 0: {
            const int32_t n = int32_t(random() % 5);
            runs.InsertRows(row, n);
            std::set<int32_t> moved;
            for (int32_t r : rows) moved.insert(r >= row ? r + n : r);
            rows.swap(moved);
            count += n;
            break;
        }
        case 1: {
            const int32_t n = std::min<int32_t>(int32_t(random() % 5), count - row);
            runs.RemoveRows(row, n);
            std::set<int32_t> moved;
            for (int32_t r : rows)
                if (r < row) moved.insert(r);
                else if (r >= row + n) moved.insert(r - n);
            rows.swap(moved);
            count -= n;
            if (count < 20) count = 20;
            break;
        }
        case 2:
        case 3:
            if (rows.count(row)) {
                runs.Remove(row);
                rows.erase(row);
            }
            break;
        default:
            if (!rows.count(row)) {
                runs.Add(row);
                rows.insert(row);
            }
        }
        ASSERT_EQ(runs.Count(), int64_t(rows.size())) << step;
        ASSERT_EQ(runs.Lowest(), rows.empty() ? -1 : *rows.begin()) << step;
        ASSERT_EQ(runs.Highest(), rows.empty() ? -1 : *rows.rbegin()) << step;
        const int32_t probe = int32_t(random() % uint32_t(count));
        ASSERT_EQ(runs.Contains(probe), rows.count(probe) == 1) << step;
        int32_t next = probe;
        auto above = rows.upper_bound(probe);
        ASSERT_EQ(runs.Next(&next), above != rows.end()) << step;
        if (above != rows.end()) {
            ASSERT_EQ(next, *above) << step;
        }
    }
    // The runs walked in list order cover exactly the set, without overlap.
    std::set<int32_t> walked;
    for (const SelectionRange* r = runs.Head(); r; r = r->next)
        for (int32_t i = 0; i < r->count; ++i) ASSERT_TRUE(walked.insert(r->first + i).second);
    EXPECT_EQ(walked, rows);
}

} // namespace
