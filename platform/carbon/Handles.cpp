#include "platform/carbon/Handles.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::carbon {

namespace {

// The master pointer comes first, so a Handle is the address of the record.
struct Block {
    Ptr data;
    Size size;
    bool locked;
    Size capacity;  // bytes allocated at data, size or more
};

OSErr sMemError = noErr;
Size sSizeLimit = std::numeric_limits<Size>::max();
GrowZoneProcPtr sGrowZone = nullptr;

Block* BlockOf(Handle h) { return reinterpret_cast<Block*>(h); }

OSErr CheckSize(Size size)
{
    if (size < 0) return memSCErr;
    if (size > sSizeLimit) return memFullErr;
    return noErr;
}

// One try of a request: the size check, then the allocation, which answers
// whether it got its memory.
template <typename Allocate>
OSErr TryRequest(Size size, Allocate& allocate)
{
    const OSErr err = CheckSize(size);
    if (err != noErr) return err;
    return allocate() ? noErr : memFullErr;
}

// A request the heap cannot meet, over the limit or because the allocation
// itself failed, asks the grow-zone procedure once; when it gave memory
// back, the request is tried again.
template <typename Allocate>
OSErr Request(Size size, Allocate&& allocate)
{
    OSErr err = TryRequest(size, allocate);
    if (err == memFullErr && sGrowZone && sGrowZone(size) != 0) err = TryRequest(size, allocate);
    return err;
}

} // namespace

Handle NewHandle(Size byteCount)
{
    Block* block = nullptr;
    sMemError = Request(byteCount, [&] {
        block = static_cast<Block*>(std::malloc(sizeof(Block)));
        // One byte at least, so that an empty block still has an address.
        Ptr data = static_cast<Ptr>(std::malloc(byteCount ? size_t(byteCount) : 1));
        if (!block || !data) {
            std::free(block);
            std::free(data);
            block = nullptr;
            return false;
        }
        *block = Block{data, byteCount, false, byteCount};
        return true;
    });
    return block ? &block->data : nullptr;
}

Handle TempNewHandle(Size byteCount, OSErr& resultCode)
{
    Handle h = NewHandle(byteCount);
    resultCode = sMemError;
    return h;
}

void SetHandleSize(Handle h, Size newSize)
{
    if (!h) {
        sMemError = nilHandleErr;
        return;
    }
    Block* block = BlockOf(h);
    if (newSize > block->size && block->locked && CheckSize(newSize) == noErr) {
        // A locked block cannot move, so it cannot grow; no memory given back helps.
        sMemError = memFullErr;
        return;
    }
    sMemError = Request(newSize, [&] {
        // Shrinking never moves the block, locked or not, and neither does
        // growing within what the block already holds.
        if (newSize <= block->capacity) {
            block->size = newSize;
            return true;
        }
        if (block->locked) return false;
        // A block that keeps growing holds half as much again as asked, so
        // that growing it step by step copies it a bounded number of times;
        // when that much cannot be had, exactly what was asked.
        const int64_t wanted = int64_t(newSize) + int64_t(newSize) / 2;
        Size reserve = wanted > int64_t(sSizeLimit) ? newSize : Size(wanted);
        Ptr data = static_cast<Ptr>(std::realloc(block->data, size_t(reserve)));
        if (!data && reserve != newSize) data = static_cast<Ptr>(std::realloc(block->data, size_t(newSize))), reserve = newSize;
        if (!data) return false;
        block->data = data;
        block->size = newSize;
        block->capacity = reserve;
        return true;
    });
}

Size GetHandleSize(Handle h)
{
    if (!h) {
        sMemError = nilHandleErr;
        return 0;
    }
    sMemError = noErr;
    return BlockOf(h)->size;
}

void DisposeHandle(Handle h)
{
    sMemError = noErr;
    if (!h) return;
    Block* block = BlockOf(h);
    std::free(block->data);
    std::free(block);
}

void HLock(Handle h)
{
    sMemError = h ? noErr : nilHandleErr;
    if (h) BlockOf(h)->locked = true;
}

void HUnlock(Handle h)
{
    sMemError = h ? noErr : nilHandleErr;
    if (h) BlockOf(h)->locked = false;
}

int8_t HGetState(Handle h)
{
    sMemError = h ? noErr : nilHandleErr;
    return h && BlockOf(h)->locked ? kHandleLockedState : 0;
}

void HSetState(Handle h, int8_t state)
{
    sMemError = h ? noErr : nilHandleErr;
    if (h) BlockOf(h)->locked = (state & kHandleLockedState) != 0;
}

Ptr NewPtr(Size byteCount)
{
    Ptr p = nullptr;
    sMemError = Request(byteCount, [&] {
        p = static_cast<Ptr>(std::malloc(byteCount ? size_t(byteCount) : 1));
        return p != nullptr;
    });
    return p;
}

void DisposePtr(Ptr p)
{
    sMemError = noErr;
    std::free(p);
}

void SetGrowZone(GrowZoneProcPtr proc) { sGrowZone = proc; }

GrowZoneProcPtr GetGrowZone() { return sGrowZone; }

OSErr MemError() { return sMemError; }

Size SetHandleSizeLimit(Size maxBytes)
{
    Size previous = sSizeLimit;
    sSizeLimit = maxBytes;
    return previous;
}

} // namespace platform::carbon
