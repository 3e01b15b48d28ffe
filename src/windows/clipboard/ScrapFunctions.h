// The legacy scrap calls that the clipboard and other layers use: put a
// flavour on the current scrap, and ask a flavour's size with its data
// copied into a Memory Manager handle.
#pragma once

#include <cstdint>

#include "platform/carbon/Handles.h"

// Writes the bytes as a flavour of the current scrap.
void PutScrap(long size, uint32_t type, const char* data);
// The flavour's size (0 when absent). With a handle and a positive size the
// handle is grown to the size and filled; when it cannot grow the system
// beeps and no byte is copied past the handle's size. The offset is not used.
long GetScrap(platform::carbon::Handle handle, uint32_t type, long* offset);
