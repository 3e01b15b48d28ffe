/*
 * Turns a type encoding string into a kind, a size and signedness for code that must handle values
 * by their encoding. Both ClassifyEncoding overloads share Classify, which looks at the first
 * character after the qualifiers, and differ only in where a structure's size comes from.
 */
#include "platform/objc/EncodedType.h"

#include <optional>

#include "platform/objc/MethodSignature.h"

namespace platform::objc {

namespace {

// Qualifiers (const, in, out, ...) say nothing about the layout.
std::string_view WithoutQualifiers(std::string_view encoding)
{
    // Several qualifiers may stand in a row: "rn*" is cut to "*". A string of nothing else becomes
    // empty, and Classify then returns a default EncodedType.
    while (!encoding.empty() && std::string_view("rnNoORVA").find(encoding.front()) != std::string_view::npos)
        encoding.remove_prefix(1);
    return encoding;
}

// The kind and width; a structure's size is left to the caller.
EncodedType Classify(std::string_view encoding)
{
    encoding = WithoutQualifiers(encoding);
    EncodedType type;
    if (encoding.empty()) return type;
    using Kind = EncodedType::Kind;
    auto integer = [&](size_t size, bool isSigned) {
        type.kind = Kind::Integer;
        type.size = size;
        type.isSigned = isSigned;
    };
    switch (encoding.front()) {
    case 'v': type.kind = Kind::Void; break;
    case 'c': integer(1, true); break;
    case 'C': integer(1, false); break;
    case 'B': integer(1, false); type.isBool = true; break;
    case 's': integer(2, true); break;
    case 'S': integer(2, false); break;
    // 'l' and 'L' are 4 bytes wide whatever the size of long in C; 8-byte integers are encoded as
    // 'q' and 'Q'.
    case 'i': case 'l': integer(4, true); break;
    case 'I': case 'L': integer(4, false); break;
    case 'q': integer(8, true); break;
    case 'Q': integer(8, false); break;
    case 'f': type.kind = Kind::Float; type.size = sizeof(float); break;
    case 'd': type.kind = Kind::Double; type.size = sizeof(double); break;
    case '@': type.kind = Kind::Object; type.size = sizeof(void*); break;
    case '#': type.kind = Kind::Class; type.size = sizeof(void*); break;
    case ':': type.kind = Kind::Selector; type.size = sizeof(void*); break;
    case '*': type.kind = Kind::CString; type.size = sizeof(void*); break;
    case '^':
        type.kind = Kind::Pointer;
        type.size = sizeof(void*);
        // The pointee stays as text, its own qualifiers included, and can be classified in turn:
        // "^ri" leaves "ri", which is a 4-byte signed integer.
        type.pointee = std::string(encoding.substr(1));
        break;
    case '{': type.kind = Kind::Structure; break;
    default: break;
    }
    return type;
}

} // namespace

EncodedType ClassifyEncoding(std::string_view encoding)
{
    EncodedType type = Classify(encoding);
    // Qualifiers are stripped again because Classify shortened only its own copy of the view. A
    // structure whose size cannot be worked out gets 0.
    if (type.kind == EncodedType::Kind::Structure)
        type.size = EncodedTypeSize(WithoutQualifiers(encoding)).value_or(0);
    return type;
}

EncodedType ClassifyEncoding(std::string_view encoding, size_t structureSize)
{
    EncodedType type = Classify(encoding);
    // The given size counts for structures alone; for "i" it is ignored and the size stays 4.
    if (type.kind == EncodedType::Kind::Structure) type.size = structureSize;
    return type;
}

} // namespace platform::objc
