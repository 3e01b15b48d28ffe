// The tab order of a window's top-level panes: the order Tab moves the
// focus in and (last first) the order clicks and the wheel are offered in.
//
// Panes leave it one by one when a window or a container closes, often
// from the front; a plain vector made that quadratic. Here a pane's slot
// is found through a map and a removal only leaves a hole, so removing is
// constant time; holes are squeezed out once they are the majority, which
// keeps the walks linear in the live panes. A pane is in the order once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SubPane;

class TabOrder {
public:
    // Puts the pane last; nothing when it is there already.
    void Append(SubPane* pane);
    // Takes the pane out; answers the place that InsertAt takes to put it
    // back where it was, -1 when it was not there.
    int Remove(SubPane* pane);
    // Puts the pane at a place Remove answered (0 is the front; a place
    // past the end is the end); nothing when it is there already.
    void InsertAt(SubPane* pane, int place);
    // Puts the pane right after `after`; first for nil, last when `after`
    // is not in the order.
    void InsertAfter(SubPane* pane, SubPane* after);
    bool Contains(SubPane* pane) const { return mSlotOf.count(pane) != 0; }
    void Clear();

    // The panes in order (a copy, so the caller may change the order while
    // it walks them).
    std::vector<SubPane*> Panes() const;
    size_t size() const { return mSlotOf.size(); }
    bool empty() const { return mSlotOf.empty(); }

private:
    void Place(SubPane* pane, size_t slot);
    // Squeezes out the holes; answers where the slot `keep` went.
    size_t Compact(size_t keep);

    std::vector<SubPane*> mSlots;  // nil where a pane left
    std::unordered_map<SubPane*, size_t> mSlotOf;
};
