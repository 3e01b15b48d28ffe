// A list's selection as runs of consecutive rows, kept in the order the
// selection made them: a row joins the first run it touches (front tested
// before end), else starts a run at the head; runs are never merged, and
// removing a row from inside a run splits it. Callers walk the runs in that
// order through Head().
//
// Beside the list sits an index of the runs sorted by first row, so the
// queries (is a row selected, lowest, highest, next selected row) cost a
// binary search instead of a step per run, and an order key per run, so the
// list order of two runs is known without walking it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct SelectionRange {
    SelectionRange* next = nullptr;
    int32_t first = 0;
    int32_t count = 0;
};

class SelectionRuns {
public:
    SelectionRuns() = default;
    ~SelectionRuns();
    SelectionRuns(const SelectionRuns&) = delete;
    SelectionRuns& operator=(const SelectionRuns&) = delete;

    SelectionRange* Head() const { return mHead; }
    bool Contains(int32_t row) const;
    int64_t Count() const { return mCount; }
    int32_t Lowest() const;   // -1 when nothing is selected
    int32_t Highest() const;  // -1 when nothing is selected
    // The smallest selected row above *row; false (row untouched) when none.
    bool Next(int32_t* row) const;

    // The row must not be selected: it joins a run or starts one.
    void Add(int32_t row);
    // The row must be selected: it leaves its run.
    void Remove(int32_t row);
    // Drops every run, calling visit(first, count) for each non-empty one.
    void Clear(const std::function<void(int32_t, int32_t)>& visit = {});
    // The single run {first, count} (a count of 0 selects nothing).
    void SetOnly(int32_t first, int32_t count);

    // Rows inserted at `at`: runs from `at` on move down by n, a run
    // across `at` splits. Runs are never merged.
    void InsertRows(int32_t at, int32_t n);
    // The block [at, at + n) removed; when a run overlaps it, overlapping is
    // called once before any run changes. Answers whether one did. Runs of
    // no rows are dropped.
    bool RemoveRows(int32_t at, int32_t n, const std::function<void()>& overlapping = {});

private:
    struct Run : SelectionRange {
        Run* prev = nullptr;
        int64_t order = 0;  // increases along the list
    };
    static Run* Of(SelectionRange* r) { return static_cast<Run*>(r); }
    void LinkAtHead(Run* run);
    void LinkAfter(Run* at, Run* run);
    void Unlink(Run* run);
    void Renumber();
    void DropEmptyRuns();
    void IndexInsert(Run* run);
    void IndexErase(Run* run);
    // Index position of the run holding row, or of the first run after it.
    size_t LowerRun(int32_t row) const;

    Run* mHead = nullptr;
    Run* mTail = nullptr;
    std::vector<Run*> mByFirst;  // non-empty runs sorted by first row
    int64_t mCount = 0;
    int32_t mEmptyRuns = 0;  // runs of no rows, kept in the list only
    mutable size_t mHint = 0;  // where the last search ended
};
