/*
 * Keeps the panes in a vector of slots and a map from pane to slot, which must change together:
 * each mapped pane stands at its slot, and the other slots are null. Remove empties a slot and
 * returns it as a place; InsertAt fills a hole there without moving anything, while an occupied
 * slot goes through Place, which shifts and renumbers the panes behind it. A place is meant for
 * use before the order changes again, since later calls can renumber the slots.
 */
#include "windows/panes/TabOrder.h"

#include <algorithm>

void TabOrder::Append(SubPane* pane)
{
    if (!pane || Contains(pane)) return;
    mSlotOf.emplace(pane, mSlots.size());
    mSlots.push_back(pane);
}

int TabOrder::Remove(SubPane* pane)
{
    auto found = mSlotOf.find(pane);
    if (found == mSlotOf.end()) return -1;
    size_t slot = found->second;
    mSlotOf.erase(found);
    mSlots[slot] = nullptr;
    // The trailing holes go at once, so that appending after removals from
    // the end reuses the room.
    while (!mSlots.empty() && !mSlots.back()) mSlots.pop_back();
    const size_t holes = mSlots.size() - mSlotOf.size();
    // Both conditions matter: 17 holes in 32 slots are squeezed out, but 17 in 40 stay. Compact
    // translates the place, so it still counts the live panes before the gap.
    if (holes > 16 && holes * 2 > mSlots.size()) slot = Compact(slot);
    return int(std::min(slot, mSlots.size()));
}

void TabOrder::InsertAt(SubPane* pane, int place)
{
    if (!pane || Contains(pane)) return;
    const size_t slot = std::min(size_t(std::max(place, 0)), mSlots.size());
    if (slot < mSlots.size() && !mSlots[slot]) {
        mSlots[slot] = pane;
        mSlotOf.emplace(pane, slot);
        return;
    }
    Place(pane, slot);
}

void TabOrder::InsertAfter(SubPane* pane, SubPane* after)
{
    if (!pane || Contains(pane)) return;
    if (!after) return InsertAt(pane, 0);
    auto found = mSlotOf.find(after);
    if (found == mSlotOf.end()) return Append(pane);
    // Filling a hole right after `after` keeps the order as well.
    InsertAt(pane, int(found->second + 1));
}

void TabOrder::Clear()
{
    mSlots.clear();
    mSlotOf.clear();
}

std::vector<SubPane*> TabOrder::Panes() const
{
    std::vector<SubPane*> panes;
    panes.reserve(mSlotOf.size());
    for (SubPane* pane : mSlots)
        if (pane) panes.push_back(pane);
    return panes;
}

void TabOrder::Place(SubPane* pane, size_t slot)
{
    mSlots.insert(mSlots.begin() + std::ptrdiff_t(slot), pane);
    for (size_t i = slot; i < mSlots.size(); ++i)
        if (mSlots[i]) mSlotOf[mSlots[i]] = i;
}

size_t TabOrder::Compact(size_t keep)
{
    size_t kept = 0;
    size_t to = 0;
    for (size_t from = 0; from < mSlots.size(); ++from) {
        if (from == keep) kept = to;
        if (SubPane* pane = mSlots[from]) {
            mSlots[to] = pane;
            mSlotOf[pane] = to++;
        }
    }
    if (keep >= mSlots.size()) kept = to;
    mSlots.resize(to);
    return kept;
}
