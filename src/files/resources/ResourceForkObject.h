// ResourceFork objects as the library holds them, and how FolderItem and the
// App object make one.
#pragma once

#include <ombrix/resourceforks.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

// The class "ResourceFork".
ObjectDefinition* ResourceForkClass();

inline ResourceForkObject* ResourceForkFields(RuntimeObject* object)
{
    return reinterpret_cast<ResourceForkObject*>(object);
}

// A new ResourceFork (one reference) over the open resource file; nil when
// no object can be made.
RuntimeObject* NewResourceFork(int16_t resourceFile);

// The four-character code of a type name: its first four bytes in Mac Roman,
// padded with zero bytes; "" gives '????'.
uint32_t ResourceTypeCode(stringStorage* type);
