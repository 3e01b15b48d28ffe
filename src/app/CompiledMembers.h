// Reaching what compiled code supplies for a language object: the handler
// of one of its class's events, and its method table for an interface,
// both found by name in the object's own tables.
#pragma once

#include <ombrix/objects.h>

// The handler the object supplies for the event (stringStorage name, as the
// class tables hold it); nil for a nil object, a class without events or an
// event it does not implement.
RuntimeCode FindEventHandler(RuntimeObject* object, const stringStorage* eventName);

// The object's method table for the interface of that name, nil when its
// class does not implement it.
RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const stringStorage* interfaceName);

// A name for the lookups above, made once and kept for the process.
#define OX_MEMBER_NAME(text)                                                        \
    ([]() -> const stringStorage* {                                                 \
        static stringStorage* const name = StringFromCString(text);                 \
        return name;                                                                \
    }())
