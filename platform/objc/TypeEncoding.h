// Type encodings of C++ types, so that a method's signature string is
// derived from its declaration and cannot drift from it. Codes: v void,
// B bool, c/C char (c also BOOL), s/S short, i/I int, q/Q long and long
// long, f float, d double, * C string, @ object, # class, : selector,
// {name=...} a structure (declared by specialising TypeEncoding), and ^
// followed by the pointee's code for other pointers ("^i", "^@", "^{...}"),
// so that whoever fills a by-reference slot knows its width; "^v" for
// void* and pointers to types without an encoding.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/objc/Selector.h"

namespace platform::objc {

class Object;
class Class;

// A type without an encoding has no value member; it cannot be passed.
template <class T, class Enable = void>
struct TypeEncoding {};

template <class T>
concept HasTypeEncoding = requires { TypeEncoding<T>::value; };

// The byte of Objective-C's BOOL: encoded "c", unlike bool ("B").
using BOOL = signed char;
constexpr BOOL YES = 1;
constexpr BOOL NO = 0;

#define OX_OBJC_ENCODING(type, code)                       \
    template <>                                            \
    struct TypeEncoding<type> {                            \
        static constexpr std::string_view value = code;    \
    }
OX_OBJC_ENCODING(void, "v");
OX_OBJC_ENCODING(bool, "B");
OX_OBJC_ENCODING(char, "c");
OX_OBJC_ENCODING(signed char, "c");
OX_OBJC_ENCODING(unsigned char, "C");
OX_OBJC_ENCODING(short, "s");
OX_OBJC_ENCODING(unsigned short, "S");
OX_OBJC_ENCODING(int, "i");
OX_OBJC_ENCODING(unsigned int, "I");
OX_OBJC_ENCODING(long, "q");
OX_OBJC_ENCODING(unsigned long, "Q");
OX_OBJC_ENCODING(long long, "q");
OX_OBJC_ENCODING(unsigned long long, "Q");
OX_OBJC_ENCODING(float, "f");
OX_OBJC_ENCODING(double, "d");
OX_OBJC_ENCODING(const char*, "*");
OX_OBJC_ENCODING(char*, "*");
OX_OBJC_ENCODING(SEL, ":");
OX_OBJC_ENCODING(Class*, "#");
OX_OBJC_ENCODING(const Class*, "#");
OX_OBJC_ENCODING(void*, "^v");
OX_OBJC_ENCODING(const void*, "^v");
#undef OX_OBJC_ENCODING

template <class T>
struct TypeEncoding<T, std::enable_if_t<std::is_enum_v<T>>> : TypeEncoding<std::underlying_type_t<T>> {};

namespace detail {

template <class Pointee>
constexpr std::string_view PointeeEncoding()
{
    if constexpr (HasTypeEncoding<Pointee>)
        return TypeEncoding<Pointee>::value;
    else
        return "v";
}

// "^" and the pointee's code, spelled once per pointee type.
template <class Pointee>
struct PointerCode {
    static constexpr std::string_view pointee = PointeeEncoding<Pointee>();
    static constexpr std::array<char, pointee.size() + 1> text = [] {
        std::array<char, pointee.size() + 1> code{};
        code[0] = '^';
        for (size_t i = 0; i < pointee.size(); ++i) code[i + 1] = pointee[i];
        return code;
    }();
};

} // namespace detail

// Objects are "@"; every other pointer names its pointee.
template <class T>
struct TypeEncoding<T*, std::enable_if_t<!std::is_void_v<T> && !std::is_same_v<std::remove_cv_t<T>, char> &&
                                         !std::is_same_v<std::remove_cv_t<T>, Class>>> {
    using Pointee = std::remove_cv_t<T>;
    static constexpr std::string_view value =
        std::is_base_of_v<Object, Pointee>
            ? std::string_view("@")
            : std::string_view(detail::PointerCode<Pointee>::text.data(), detail::PointerCode<Pointee>::text.size());
};

template <class T>
constexpr std::string_view EncodingOf()
{
    using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
    static_assert(HasTypeEncoding<Bare>, "no type encoding for this type");
    return TypeEncoding<Bare>::value;
}

// The signature string of a method fn(self, _cmd, args...) returning R.
template <class R, class... Args>
std::string MethodTypes(std::string_view selfCode)
{
    std::string types(EncodingOf<R>());
    types += selfCode;
    types += ':';
    ((types += EncodingOf<Args>()), ...);
    return types;
}

} // namespace platform::objc
