// The insertion-order list through the entries of the hash maps: every entry
// links to its older (orderPrev) and newer (orderNext) neighbour, so entries
// are appended and taken out without a walk, and iteration sees them oldest
// first.
#pragma once

// Links the entry in as the newest.
template <typename Entry>
void AppendInOrder(Entry* entry, Entry*& head, Entry*& tail)
{
    entry->orderPrev = tail;
    entry->orderNext = nullptr;
    if (tail)
        tail->orderNext = entry;
    else
        head = entry;
    tail = entry;
}

// Takes the entry out of the list. False, and nothing changed, when the
// entry's neighbour (or the head) does not link to it: the list and the
// entry disagree.
template <typename Entry>
bool UnlinkFromOrder(Entry* entry, Entry*& head, Entry*& tail)
{
    const bool linked = entry->orderPrev ? entry->orderPrev->orderNext == entry : head == entry;
    if (!linked) return false;
    if (entry->orderPrev)
        entry->orderPrev->orderNext = entry->orderNext;
    else
        head = entry->orderNext;
    if (entry->orderNext)
        entry->orderNext->orderPrev = entry->orderPrev;
    else
        tail = entry->orderPrev;
    return true;
}

// Deletes every entry of the list, oldest first.
template <typename Entry>
void DeleteInOrder(Entry* head)
{
    while (head) {
        Entry* next = head->orderNext;
        delete head;
        head = next;
    }
}
