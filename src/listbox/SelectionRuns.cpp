#include "listbox/SelectionRuns.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int64_t kOrderGap = int64_t(1) << 32;
}

SelectionRuns::~SelectionRuns() { Clear(); }

size_t SelectionRuns::LowerRun(int32_t row) const
{
    // The first run whose end (first + count) lies past the row. Rows are
    // mostly asked in order (a screenful, a walk), so the run found last
    // and the one after it are tried before the search.
    auto endOf = [this](size_t i) { return int64_t(mByFirst[i]->first) + mByFirst[i]->count; };
    const size_t n = mByFirst.size();
    for (size_t i = mHint; i < n && i <= mHint + 1; ++i)
        if (endOf(i) > row && (i == 0 || endOf(i - 1) <= row)) return mHint = i;
    auto it = std::partition_point(mByFirst.begin(), mByFirst.end(),
                                   [row](const Run* r) { return int64_t(r->first) + r->count <= row; });
    mHint = size_t(it - mByFirst.begin());
    if (mHint >= n) mHint = 0;
    return size_t(it - mByFirst.begin());
}

bool SelectionRuns::Contains(int32_t row) const
{
    const size_t i = LowerRun(row);
    return i < mByFirst.size() && mByFirst[i]->first <= row;
}

int32_t SelectionRuns::Lowest() const { return mByFirst.empty() ? -1 : mByFirst.front()->first; }

int32_t SelectionRuns::Highest() const
{
    if (mByFirst.empty()) return -1;
    const Run* last = mByFirst.back();
    return int32_t(int64_t(last->first) + last->count - 1);
}

bool SelectionRuns::Next(int32_t* row) const
{
    if (*row == INT32_MAX) return false;
    const int32_t from = *row + 1;
    const size_t i = LowerRun(from);
    if (i >= mByFirst.size()) return false;
    *row = std::max(from, mByFirst[i]->first);
    return true;
}

void SelectionRuns::IndexInsert(Run* run)
{
    if (run->count <= 0) return;
    auto it = std::lower_bound(mByFirst.begin(), mByFirst.end(), run,
                               [](const Run* a, const Run* b) { return a->first < b->first; });
    mByFirst.insert(it, run);
}

void SelectionRuns::IndexErase(Run* run)
{
    auto it = std::lower_bound(mByFirst.begin(), mByFirst.end(), run,
                               [](const Run* a, const Run* b) { return a->first < b->first; });
    if (it != mByFirst.end() && *it == run) mByFirst.erase(it);
}

void SelectionRuns::Renumber()
{
    int64_t order = 0;
    for (Run* r = mHead; r; r = Of(r->next), order += kOrderGap) r->order = order;
}

void SelectionRuns::LinkAtHead(Run* run)
{
    if (mHead && mHead->order < LLONG_MIN / 2) Renumber();
    run->order = mHead ? mHead->order - kOrderGap : 0;
    run->next = mHead;
    run->prev = nullptr;
    if (mHead) mHead->prev = run;
    else mTail = run;
    mHead = run;
}

void SelectionRuns::LinkAfter(Run* at, Run* run)
{
    Run* after = Of(at->next);
    run->prev = at;
    run->next = after;
    at->next = run;
    if (after) after->prev = run;
    else mTail = run;
    if (after && after->order - at->order < 2) {
        Renumber();
    } else {
        if (!after && at->order > LLONG_MAX / 2) Renumber();
        run->order = after ? at->order + (after->order - at->order) / 2 : at->order + kOrderGap;
    }
}

void SelectionRuns::Unlink(Run* run)
{
    if (run->prev) run->prev->next = run->next;
    else mHead = Of(run->next);
    if (run->next) Of(run->next)->prev = run->prev;
    else mTail = run->prev;
}

void SelectionRuns::Add(int32_t row)
{
    // The runs that touch the row: one starting just after it (grows at its
    // front), one ending just before it (grows at its end). The earlier in
    // list order takes the row.
    Run* front = nullptr;
    Run* end = nullptr;
    const size_t i = LowerRun(row);
    if (i < mByFirst.size() && int64_t(mByFirst[i]->first) == int64_t(row) + 1) front = mByFirst[i];
    if (i > 0 && int64_t(mByFirst[i - 1]->first) + mByFirst[i - 1]->count == row) end = mByFirst[i - 1];
    if (mEmptyRuns > 0) {
        // A run of no rows (all rows selected in an empty list) is not in
        // the index; then the list is walked as it stands.
        front = end = nullptr;
        for (Run* r = mHead; r; r = Of(r->next)) {
            if (int64_t(r->first) == int64_t(row) + 1) {
                front = r;
                break;
            }
            if (int64_t(r->first) + r->count == row) {
                end = r;
                break;
            }
        }
    }
    Run* taker = front && end ? (front->order < end->order ? front : end) : (front ? front : end);
    if (taker) {
        const bool atFront = int64_t(taker->first) == int64_t(row) + 1;
        if (atFront) {
            IndexErase(taker);
            taker->first = row;
            ++taker->count;
            IndexInsert(taker);
        } else {
            const bool wasEmpty = taker->count <= 0;
            ++taker->count;
            if (wasEmpty) {
                --mEmptyRuns;
                IndexInsert(taker);
            }
        }
    } else {
        Run* run = new Run;
        run->first = row;
        run->count = 1;
        LinkAtHead(run);
        IndexInsert(run);
    }
    ++mCount;
}

void SelectionRuns::Remove(int32_t row)
{
    const size_t i = LowerRun(row);
    if (i >= mByFirst.size() || mByFirst[i]->first > row) return;
    Run* run = mByFirst[i];
    const int32_t last = int32_t(int64_t(run->first) + run->count - 1);
    --mCount;
    if (row == run->first) {
        IndexErase(run);
        run->first = row + 1;
        --run->count;
        if (run->count > 0) IndexInsert(run);
    } else if (row == last) {
        --run->count;
    } else {
        Run* rest = new Run;
        rest->first = row + 1;
        rest->count = last - row;
        run->count = row - run->first;
        LinkAfter(run, rest);
        IndexInsert(rest);
    }
    if (run->count <= 0) {
        Unlink(run);
        delete run;
    }
}

void SelectionRuns::Clear(const std::function<void(int32_t, int32_t)>& visit)
{
    Run* r = mHead;
    mHead = mTail = nullptr;
    mByFirst.clear();
    mCount = 0;
    mEmptyRuns = 0;
    while (r) {
        Run* next = Of(r->next);
        if (visit && r->count > 0) visit(r->first, r->count);
        delete r;
        r = next;
    }
}

void SelectionRuns::SetOnly(int32_t first, int32_t count)
{
    Clear();
    Run* run = new Run;
    run->first = first;
    run->count = std::max(0, count);
    LinkAtHead(run);
    IndexInsert(run);
    mCount = run->count;
    if (run->count == 0) mEmptyRuns = 1;
}

void SelectionRuns::DropEmptyRuns()
{
    for (Run* r = mHead; r && mEmptyRuns > 0;) {
        Run* next = Of(r->next);
        if (r->count <= 0) {
            Unlink(r);
            delete r;
            --mEmptyRuns;
        }
        r = next;
    }
    mEmptyRuns = 0;
}

// Both walk the index, which holds every run with rows in first-row order:
// a uniform shift keeps that order, so only the runs at and after the
// change are visited and nothing is sorted again.
void SelectionRuns::InsertRows(int32_t at, int32_t n)
{
    if (n <= 0) return;
    auto moved = [n](int64_t first) { return int32_t(std::min<int64_t>(first + n, INT32_MAX)); };
    if (mEmptyRuns > 0)
        for (Run* r = mHead; r; r = Of(r->next))
            if (r->count <= 0 && r->first >= at) r->first = moved(r->first);
    size_t i = LowerRun(at);
    if (i < mByFirst.size() && mByFirst[i]->first < at) {
        Run* across = mByFirst[i];
        Run* rest = new Run;
        rest->first = at;  // moved with the others below
        rest->count = across->count - (at - across->first);
        across->count = at - across->first;
        LinkAfter(across, rest);
        mByFirst.insert(mByFirst.begin() + std::ptrdiff_t(i) + 1, rest);
        ++i;
    }
    for (; i < mByFirst.size(); ++i) mByFirst[i]->first = moved(mByFirst[i]->first);
}

bool SelectionRuns::RemoveRows(int32_t at, int32_t n, const std::function<void()>& overlapping)
{
    if (n <= 0) return false;
    const int64_t blockEnd = int64_t(at) + n;
    const size_t from = LowerRun(at);
    size_t to = from;
    while (to < mByFirst.size() && mByFirst[to]->first < blockEnd) ++to;
    const bool overlapped = to > from;
    // Told before any run changes, so the caller sees the selection as it was.
    if (overlapped && overlapping) overlapping();
    std::vector<Run*> kept;
    for (size_t i = from; i < to; ++i) {
        Run* r = mByFirst[i];
        const int64_t end = int64_t(r->first) + r->count;
        mCount -= r->count;
        if (r->first < at) {
            r->count = at - r->first;
            kept.push_back(r);
            if (end > blockEnd) {
                Run* rest = new Run;
                rest->first = at;
                rest->count = int32_t(end - blockEnd);
                LinkAfter(r, rest);
                kept.push_back(rest);
            }
        } else if (end > blockEnd) {
            r->first = at;
            r->count = int32_t(end - blockEnd);
            kept.push_back(r);
        } else {
            Unlink(r);
            delete r;
            continue;
        }
    }
    for (const Run* r : kept) mCount += r->count;
    for (size_t i = to; i < mByFirst.size(); ++i) mByFirst[i]->first -= n;
    mByFirst.erase(mByFirst.begin() + std::ptrdiff_t(from), mByFirst.begin() + std::ptrdiff_t(to));
    mByFirst.insert(mByFirst.begin() + std::ptrdiff_t(from), kept.begin(), kept.end());
    if (mEmptyRuns > 0) DropEmptyRuns();
    return overlapped;
}
