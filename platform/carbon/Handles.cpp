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

// A request the heap cannot meet asks the grow-zone procedure once; when it
// gave memory back, the request is tried again.
OSErr CheckSizeWithGrowZone(Size size)
{
    OSErr err = CheckSize(size);
    if (err == memFullErr && sGrowZone && sGrowZone(size) != 0) err = CheckSize(size);
    return err;
}

} // namespace

Handle NewHandle(Size byteCount)
{
    sMemError = CheckSizeWithGrowZone(byteCount);
    if (sMemError != noErr) return nullptr;
    Block* block = static_cast<Block*>(std::malloc(sizeof(Block)));
    // One byte at least, so that an empty block still has an address.
    Ptr data = static_cast<Ptr>(std::malloc(byteCount ? byteCount : 1));
    if (!block || !data) {
        std::free(block);
        std::free(data);
        sMemError = memFullErr;
        return nullptr;
    }
    *block = Block{data, byteCount, false};
    return &block->data;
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
    sMemError = CheckSizeWithGrowZone(newSize);
    if (sMemError != noErr) return;
    Block* block = BlockOf(h);
    if (newSize <= block->size) {
        // Shrinking never moves the block, locked or not.
        block->size = newSize;
        return;
    }
    if (block->locked) {
        sMemError = memFullErr;
        return;
    }
    Ptr data = static_cast<Ptr>(std::realloc(block->data, newSize));
    if (!data) {
        sMemError = memFullErr;
        return;
    }
    block->data = data;
    block->size = newSize;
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

Ptr NewPtr(Size byteCount)
{
    sMemError = CheckSizeWithGrowZone(byteCount);
    if (sMemError != noErr) return nullptr;
    Ptr p = static_cast<Ptr>(std::malloc(byteCount ? byteCount : 1));
    if (!p) sMemError = memFullErr;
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
