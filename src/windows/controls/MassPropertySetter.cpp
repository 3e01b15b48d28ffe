// Properties assigned from one packed string that compiled code builds:
// records of a name, one separator byte and the value in the form given by
// the first letter of the property's type code. Every read is bounded by
// the data; a record whose value would run past the end stops the work.
#include <ombrix/controls.h>

#include <bit>
#include <cstring>
#include <string>

#include "core/util/Assert.h"
#include "text/String.h"

namespace {

void Report(long line, const char* condition, const std::string& message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, line, condition, message.c_str());
}

uint32_t BigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether the entry's name is the record's: ASCII names (all the compiler
// writes) compare byte by byte ignoring case, others through string.
bool SameName(stringStorage* entryName, const unsigned char* bytes, size_t n)
{
    if (!entryName || !entryName->buffer || entryName->length != n) {
        if (!entryName || !entryName->buffer) return n == 0;
        bool ascii = true;
        for (size_t i = 0; i < n && ascii; ++i) ascii = bytes[i] < 0x80;
        if (ascii) return false;  // ASCII names of different lengths differ
    }
    const unsigned char* e = entryName->buffer + 1;
    bool ascii = true;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char a = e[i], b = bytes[i];
        if ((a | b) >= 0x80) {
            ascii = false;
            break;
        }
        if (a != b && (a | 0x20) != (b | 0x20)) return false;
        if (a != b && !((a | 0x20) >= 'a' && (a | 0x20) <= 'z')) return false;
    }
    if (ascii) return true;
    return string(entryName).Compare(string::FromBytes(bytes, n, kEncodingUTF8)) == 0;
}

// The writable property of that name, most derived first; nil when none.
const RuntimeProperty* FindWritable(RuntimeClass* cls, const unsigned char* name, size_t n)
{
    for (int32_t i = cls->properties.count - 1; i >= 0; --i) {
        const RuntimeProperty& entry = cls->properties.entries[i];
        if (entry.setter && SameName(entry.name, name, n)) return &entry;
    }
    return nullptr;
}

// The bytes the value of a type letter takes; -1 for an unknown letter.
long FixedSize(char letter)
{
    switch (letter) {
    case 'b': return 1;
    case 'c': return 3;
    case 'd': return 8;
    case 'f':
    case 'i':
    case 's': return 4;
    default: return -1;
    }
}

void SetProperties(RuntimeObject* object, const unsigned char* bytes, size_t size)
{
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && bytes[end] != ' ' && bytes[end] != 0) ++end;
        const unsigned char* nameBytes = bytes + at;
        const size_t nameLength = end - at;
        at = end < size ? end + 1 : end;
        auto nameText = [&] { return std::string(reinterpret_cast<const char*>(nameBytes), nameLength); };

        const RuntimeProperty* property = FindWritable(object->classPtr, nameBytes, nameLength);
        if (!property) {
            Report(__LINE__, "destProperty", "Could not find property " + nameText());
            return;
        }
        const stringStorage* code = property->typeCode;
        const char letter = code && code->buffer && code->length ? char(code->buffer[1]) : 0;
        const long fixed = FixedSize(letter);
        if (fixed < 0) {
            Report(__LINE__, "", "Illegal type in mass property input.");
            continue;
        }
        long needed = fixed;
        if (letter == 's' && size - at >= 4) needed = 4 + long(BigEndian32(bytes + at));
        if (size - at < size_t(fixed) || (letter == 's' && size - at - 4 < size_t(needed - 4))) {
            Report(__LINE__, "", "Mass property input ends inside the value of " + nameText());
            return;
        }
        const unsigned char* value = bytes + at;
        at += size_t(needed);
        RuntimeObject* self = object;
        const intptr_t param = property->accessorParameter;
        switch (letter) {
        case 'b':
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(property->setter)(self, param,
                                                                                           value[0] != 0);
            break;
        case 'c':
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(property->setter)(
                self, param, int32_t(uint32_t(value[0]) << 16 | uint32_t(value[1]) << 8 | value[2]));
            break;
        case 'd': {
            const uint64_t bits = uint64_t(BigEndian32(value)) << 32 | BigEndian32(value + 4);
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, double)>(property->setter)(
                self, param, std::bit_cast<double>(bits));
            break;
        }
        case 'f':
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, float)>(property->setter)(
                self, param, std::bit_cast<float>(BigEndian32(value)));
            break;
        case 'i':
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(property->setter)(
                self, param, int32_t(BigEndian32(value)));
            break;
        case 's': {
            string text = string::FromBytes(value + 4, size_t(needed - 4), kEncodingUTF8);
            reinterpret_cast<void (*)(RuntimeObject*, intptr_t, stringStorage*)>(property->setter)(
                self, param, text.Storage());
            break;
        }
        default: break;
        }
    }
}

} // namespace

extern "C" OMBRIX_API void RuntimeMassPropertySetter(RuntimeObject* object, stringStorage* data)
{
    if (!object || !data || !object->classPtr || !data->buffer) return;
    // A setter may run code that lets go of the object or the data.
    RuntimeLockObject(object);
    RuntimeLockString(data);
    SetProperties(object, data->buffer + 1, data->length);
    RuntimeUnlockString(data);
    RuntimeUnlockObject(object);
}
