// The binder objects: a source and a destination that a binder keeps in
// step. The binder holds neither (the source's receiver list holds the
// binder, so holding the source back would keep both alive for ever); it
// names them through weak references, so one that goes away first is no
// longer reached instead of being reached after it is gone.
#pragma once

#include <ombrix/objects.h>

struct BinderObject {
    RuntimeObject header;
    WeakRefObject source;  // names the source; cleared when it goes away
    WeakRefObject dest;    // names the destination, likewise
};

// The binder's source and destination, each with a reference the caller
// owns, or nil when unset or gone.
RuntimeObject* BinderSource(RuntimeObject* binder);
RuntimeObject* BinderDestination(RuntimeObject* binder);
