/*
 * Turns one type code of an Objective-C method signature into a kind, a size and, for whole
 * numbers, a signedness. Only the first character after the qualifiers decides the kind; a
 * structure's size comes from platform::objc::EncodedTypeSize, and a pointer keeps the text of
 * what it points at for a later call to classify.
 */
#include "cocoa/calls/EncodedType.h"

#include <optional>

#include "platform/objc/MethodSignature.h"

EncodedType ClassifyEncoding(std::string_view encoding)
{
    // Qualifiers (const, in, out, ...) say nothing about the layout.
    auto qualifier = [](char c) {
        switch (c) {
        case 'r': case 'n': case 'N': case 'o': case 'O': case 'R': case 'V': case 'A': return true;
        default: return false;
        }
    };
    while (!encoding.empty() && qualifier(encoding.front())) encoding.remove_prefix(1);
    EncodedType type;
    // Empty text, or text of qualifiers alone, gives the default-constructed type.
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
    // The encoding treats l and L as 32-bit even in 64-bit programs; a 64-bit long is written q or
    // Q.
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
        // For "r^i" the qualifier is already gone, so the pointee is "i".
        type.pointee = std::string(encoding.substr(1));
        break;
    case '{': {
        type.kind = Kind::Structure;
        const std::optional<size_t> size = platform::objc::EncodedTypeSize(encoding);
        // Size 0 marks a structure whose layout the encoding does not give.
        type.size = size.value_or(0);
        break;
    }
    default: break;
    }
    return type;
}
