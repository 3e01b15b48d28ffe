// MemoryBlock internals shared with the class description and the stream
// mechanism over a block.
#pragma once

#include <ombrix/memoryblock.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

// The class "MemoryBlock".
ObjectDefinition* MemoryBlockClass();

// A new owned block of n zero bytes made through the class (so it has the
// host's byte order); nil without exception for a negative n or when memory
// runs out.
MemoryBlockObject* NewRawMemoryBlock(int32_t n);

// The Size setter: false (after the exception) when n is negative or the
// bytes cannot be allocated; the block is then as it was.
bool SetMemoryBlockSize(MemoryBlockObject* block, int32_t n);

// 1 on a little-endian host.
uint8_t HostIsLittleEndian();
