/*
 * Keeps a doubly linked list of purgeable objects, latest use at the head, and serves the
 * grow-zone procedure from its tail. Linking, unlinking and marking as used keep the head, the
 * tail and the neighbours' pointers in step. GrowStickGrow walks from the tail towards the head
 * and stops at the first object that gives memory back; the reserve from InitPurger goes only when
 * none does.
 */
#include "core/Purger.h"

#include <ombrix/globals.h>

#include <cstdlib>

#include "platform/carbon/Handles.h"

namespace {

constexpr long kReserveBytes = 150000;

purgableObject* sPurgeHead = nullptr; // most recently used
purgableObject* sPurgeTail = nullptr; // least recently used
platform::carbon::Ptr gLastStandBlock = nullptr;
bool gLostLastStand = false;
// Set while an allocator that must not be interrupted runs; nothing sets it.
bool gInKnownMemoryAllocator = false;

} // namespace

// Without this the neighbours, or the head or tail, would still point at the destroyed object.
purgableObject::~purgableObject() { UnlinkObject(); }

void purgableObject::LinkObject()
{
    if (mLinked) return;
    mPrevious = nullptr;
    mNext = sPurgeHead;
    if (sPurgeHead) sPurgeHead->mPrevious = this;
    sPurgeHead = this;
    if (!sPurgeTail) sPurgeTail = this;
    mLinked = true;
}

void purgableObject::UnlinkObject()
{
    if (!mLinked) return;
    if (mPrevious)
        mPrevious->mNext = mNext;
    else
        sPurgeHead = mNext;
    if (mNext)
        mNext->mPrevious = mPrevious;
    else
        sPurgeTail = mPrevious;
    mPrevious = nullptr;
    mNext = nullptr;
    mLinked = false;
}

void purgableObject::MarkUsed()
{
    // Unlinking comes first because LinkObject ignores a linked object: with A, B, C from the
    // head, marking C gives C, A, B.
    UnlinkObject();
    LinkObject();
}

purgableObject* PurgeListHead() { return sPurgeHead; }

purgableObject* PurgeListTail() { return sPurgeTail; }

void InitPurger()
{
    // Once released, the reserve is not set aside again, even by another call.
    if (!gLastStandBlock && !gLostLastStand) gLastStandBlock = platform::carbon::NewPtr(kReserveBytes);
    platform::carbon::SetGrowZone(&GrowStickGrow);
}

long GrowStickGrow(long)
{
    // A purge may unlink the object it is asked of, so the next one is read first.
    for (purgableObject* object = sPurgeTail; object;) {
        purgableObject* newer = object->Previous();
        if (object->purge() != 0) return 1;
        object = newer;
    }
    if (!gLostLastStand && !gInKnownMemoryAllocator) {
        platform::carbon::DisposePtr(gLastStandBlock);
        gLastStandBlock = nullptr;
        gLostLastStand = true;
    }
    return 0;
}

bool LostLastStand() { return gLostLastStand; }

extern "C" OMBRIX_API void* HostAllocate(size_t size) { return std::malloc(size); }

extern "C" OMBRIX_API void HostFree(void* pointer) { std::free(pointer); }
