// ObjectCursor: turns a compiled NextObject event into a lazily filled,
// indexable list of objects.
#pragma once

#include <ombrix/application.h>
#include <ombrix/objects.h>

#include <cstddef>

#include "core/util/Array.h"

// The fields of an ObjectCursor object, after the object header.
struct ObjectCursorObject {
    RuntimeObject header;
    Array* items;       // owned; the objects delivered so far, each holding one reference
    uint8_t exhausted;  // set once NextObject delivered nil or is not implemented
};

static_assert(offsetof(ObjectCursorObject, items) == sizeof(RuntimeObject) &&
                  offsetof(ObjectCursorObject, exhausted) > offsetof(ObjectCursorObject, items),
              "the cursor's fields keep their order after the object header");
