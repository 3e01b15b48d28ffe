// The memory purger: when an allocation cannot be met, objects that can
// give memory back are asked to, least recently used first, and as a last
// resort a reserve block set aside at start-up is released.
#pragma once

#include <cstdint>

class purgableObject {
public:
    purgableObject() = default;
    purgableObject(const purgableObject&) = delete;
    purgableObject& operator=(const purgableObject&) = delete;
    // Unlinks the object when it is linked.
    virtual ~purgableObject();

    // Gives memory back; nonzero when some was released.
    virtual long purge() = 0;

    // Puts the object at the head of the list (most recently used) unless it is linked.
    void LinkObject();
    // Takes the object out of the list when it is linked.
    void UnlinkObject();
    // Makes the object the most recently used.
    void MarkUsed();

    bool IsLinked() const { return mLinked; }
    purgableObject* Previous() const { return mPrevious; }
    purgableObject* Next() const { return mNext; }

private:
    bool mLinked = false;
    purgableObject* mPrevious = nullptr;
    purgableObject* mNext = nullptr;
};

// The most and the least recently used objects of the purge list.
purgableObject* PurgeListHead();
purgableObject* PurgeListTail();

// Sets the reserve block aside and installs the grow-zone procedure (start-up).
void InitPurger();
// The grow-zone procedure: 1 when an object gave memory back, else 0 (after
// releasing the reserve, the first time nothing else could be had).
long GrowStickGrow(long bytesNeeded);
// Whether the reserve block has been released.
bool LostLastStand();
