// TextInputStream and TextOutputStream objects as the library holds them,
// and how FolderItem wraps a store in a new one.
#pragma once

#include <ombrix/streams.h>

#include "core/classes/ObjectDefinition.h"
#include "files/RandomAccessMechanism.h"

// The classes "TextInputStream" and "TextOutputStream".
ObjectDefinition* TextInputStreamClass();
ObjectDefinition* TextOutputStreamClass();

inline TextInputStreamObject* TextInputFields(RuntimeObject* object)
{
    return reinterpret_cast<TextInputStreamObject*>(object);
}
inline TextOutputStreamObject* TextOutputFields(RuntimeObject* object)
{
    return reinterpret_cast<TextOutputStreamObject*>(object);
}

// A new stream (one reference) owning the store; nil for a nil store, which
// is then destroyed, or when no object can be made.
RuntimeObject* NewTextInputStream(RandomAccessMechanism* store);
RuntimeObject* NewTextOutputStream(RandomAccessMechanism* store);
