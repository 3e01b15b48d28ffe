// Type encodings of C++ types, so that a method's signature string is
// derived from its declaration and cannot drift from it. Codes: v void,
// B bool, c/C char, s/S short, i/I int, q/Q long and long long, f float,
// d double, * C string, @ object, # class, : selector, ^v other pointer,
// {name=...} a structure (declared by specialising TypeEncoding).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/objc/Selector.h"

namespace platform::objc {

class Object;
class Class;

template <class T, class Enable = void>
struct TypeEncoding {
    static_assert(sizeof(T) == 0, "no type encoding for this type");
};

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

// Objects are "@", every other pointer "^v".
template <class T>
struct TypeEncoding<T*, std::enable_if_t<!std::is_void_v<T> && !std::is_same_v<std::remove_cv_t<T>, char> &&
                                         !std::is_same_v<std::remove_cv_t<T>, Class>>> {
    static constexpr std::string_view value = std::is_base_of_v<Object, std::remove_cv_t<T>> ? "@" : "^v";
};

template <class T>
constexpr std::string_view EncodingOf()
{
    return TypeEncoding<std::remove_cv_t<std::remove_reference_t<T>>>::value;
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
