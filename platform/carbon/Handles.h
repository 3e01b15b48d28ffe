// Memory Manager handles: relocatable blocks reached through a master pointer.
// The block may move when it is resized, so holders keep the handle and
// dereference it afresh after every call that can resize. MemError() answers
// the result of the most recent call.
#pragma once

#include <cstdint>

#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

using Ptr = char*;
using Handle = Ptr*;
using Size = long;

constexpr OSErr memFullErr = -108;    // not enough memory
constexpr OSErr nilHandleErr = -109;  // the handle was nil
constexpr OSErr memSCErr = -116;      // a negative size

// A new block of the given size, or nil (MemError tells why).
Handle NewHandle(Size byteCount);
// A new block from temporary memory, the fallback when the application heap
// is full; here both come from the one heap. resultCode receives the result.
Handle TempNewHandle(Size byteCount, OSErr& resultCode);
// Resizes the block, moving it when it must; the contents up to the smaller
// size are kept. A locked block cannot move and so cannot grow.
void SetHandleSize(Handle h, Size newSize);
Size GetHandleSize(Handle h);
void DisposeHandle(Handle h);
void HLock(Handle h);
void HUnlock(Handle h);
OSErr MemError();
// The block's flags (kHandleLockedState when locked) and setting them back.
constexpr int8_t kHandleLockedState = int8_t(0x80);
int8_t HGetState(Handle h);
void HSetState(Handle h, int8_t state);

// Nonrelocatable blocks.
Ptr NewPtr(Size byteCount);
void DisposePtr(Ptr p);

// The grow-zone procedure: called with the bytes needed when a request
// cannot be met (over the limit below, or the system's allocation failed);
// a nonzero answer (memory was given back) makes the request try once more.
// Nil removes it.
using GrowZoneProcPtr = long (*)(Size bytesNeeded);
void SetGrowZone(GrowZoneProcPtr proc);
GrowZoneProcPtr GetGrowZone();

// Test hook: requests that would make one block larger than this many bytes
// fail with memFullErr, as an exhausted heap would. Returns the previous limit.
Size SetHandleSizeLimit(Size maxBytes);

} // namespace platform::carbon
