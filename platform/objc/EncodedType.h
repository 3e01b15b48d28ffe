// What an argument position, a result or a by-reference slot takes, read
// from its type encoding: the kind of value and its width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::objc {

struct EncodedType {
    enum class Kind {
        Void,       // "v"
        Integer,    // c C B s S i I l L q Q
        Float,      // f
        Double,     // d
        Object,     // @
        Class,      // #
        Selector,   // :
        CString,    // *
        Pointer,    // ^ and its pointee
        Structure,  // {...}; size 0 for an opaque one ("{Name}")
        Other,      // anything that cannot be filled from a variant
    };
    Kind kind = Kind::Other;
    size_t size = 0;        // bytes of the value
    bool isSigned = false;  // of an Integer
    bool isBool = false;    // of an Integer: "B", whose only values are 0 and 1
    std::string pointee;    // of a Pointer: the pointee's encoding ("v" for "^v")
};

EncodedType ClassifyEncoding(std::string_view encoding);

// The same with a structure's size already known, as a method signature
// knows those of its own positions once they are laid out.
EncodedType ClassifyEncoding(std::string_view encoding, size_t structureSize);

} // namespace platform::objc
