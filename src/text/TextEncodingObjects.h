// The objects of the TextEncoding and TextConverter classes, and the cache
// that gives every encoding value one shared TextEncoding object.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "platform/encoding/TextEncodingConverter.h"
#include "text/TextClasses.h"

struct TextEncodingObject {
    RuntimeObject header;
    int32_t mBase;            // used only when mCodeValid is 0
    int32_t mVariant;
    int32_t mFormat;
    uint32_t mCodeValid;      // 1 when mCode holds the encoding
    uint32_t mCode;           // the encoding value
    int32_t mEncodingsIndex;  // the catalogue index it was last fetched through, 0 when none
};

struct TextConverterObject {
    RuntimeObject header;
    uint32_t mSourceCode;
    uint32_t mDestCode;
    platform::encoding::TECObjectRef mConverter;  // nil when the two encodings are equal
};

// The shared object of an encoding value with one added reference; nil for
// the unknown encoding (or when the class has no run-time class).
TextEncodingObject* GetEncodingObjectFromCode(uint32_t code);

// A new object of its own for an encoding value (one reference), not cached.
TextEncodingObject* NewEncodingObject(uint32_t code);

inline RuntimeObject* AsObject(TextEncodingObject* o) { return reinterpret_cast<RuntimeObject*>(o); }
inline TextEncodingObject* AsEncoding(RuntimeObject* o) { return reinterpret_cast<TextEncodingObject*>(o); }
