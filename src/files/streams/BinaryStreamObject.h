// BinaryStream objects as the library holds them, and how FolderItem and
// other library code wrap a store in a new one.
#pragma once

#include <ombrix/streams.h>

#include "core/classes/ObjectDefinition.h"
#include "files/RandomAccessMechanism.h"

// The class "BinaryStream".
ObjectDefinition* BinaryStreamClass();

inline BinaryStreamObject* BinaryStreamFields(RuntimeObject* object)
{
    return reinterpret_cast<BinaryStreamObject*>(object);
}
inline RandomAccessMechanism* MechanismOf(BinaryStreamObject* stream)
{
    return static_cast<RandomAccessMechanism*>(stream->mechanism);
}

// A new BinaryStream (one reference) owning the store; nil for a nil store,
// which is then destroyed, or when no object can be made.
RuntimeObject* NewBinaryStream(RandomAccessMechanism* store);
