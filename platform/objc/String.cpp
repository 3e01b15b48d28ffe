#include "platform/objc/String.h"

#include <string.h>  // explicit_bzero

#include <cstdint>

namespace platform::objc {

bool IsWellFormedUTF8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* end = p + bytes.size();
    while (p < end) {
        const uint8_t lead = *p++;
        if (lead < 0x80) continue;
        int trail;
        uint32_t value;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < trail) return false;
        for (int i = 0; i < trail; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            value = (value << 6) | (p[i] & 0x3F);
        }
        p += trail;
        if ((trail == 2 && value < 0x800) || (trail == 3 && value < 0x10000) || value > 0x10FFFF ||
            (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

String* String::FromUTF8(std::string_view utf8)
{
    if (!IsWellFormedUTF8(utf8)) return nullptr;
    return new String(utf8);
}

String* String::SecretFromUTF8(std::string_view utf8)
{
    String* s = FromUTF8(utf8);
    if (s) s->secret_ = true;
    return s;
}

String::~String()
{
    if (secret_ && !utf8_.empty()) explicit_bzero(utf8_.data(), utf8_.size());
}

String* String::stringWithUTF8String(const char* utf8)
{
    if (!utf8) return nullptr;
    String* string = FromUTF8(utf8);
    if (string) string->autorelease();
    return string;
}

unsigned long String::length() const
{
    unsigned long units = 0;
    for (unsigned char c : utf8_) {
        if ((c & 0xC0) != 0x80) ++units;     // a lead byte starts a character
        if ((c & 0xF8) == 0xF0) ++units;     // four bytes: a surrogate pair
    }
    return units;
}

bool String::isEqualToString(String* other) const { return other && other->utf8_ == utf8_; }

bool String::isEqual(Object* other)
{
    return other == this || (other && other->isKindOfClass(StaticClass()) && isEqualToString(static_cast<String*>(other)));
}

OX_OBJC_DEFINE_CLASS(String, "NSString");
OX_OBJC_CLASS_METHOD(String, "stringWithUTF8String:", &String::stringWithUTF8String);
OX_OBJC_METHOD(String, "UTF8String", &String::UTF8String);
OX_OBJC_METHOD(String, "length", &String::length);
OX_OBJC_METHOD(String, "isEqualToString:", &String::isEqualToString);

} // namespace platform::objc
