// NSString: immutable text, kept as UTF-8. A string is made only from
// well-formed UTF-8 (the factories answer nil otherwise), so every string
// has a UTF-8 form.
#pragma once

#include <string>
#include <string_view>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

class String final : public Object {
    OX_OBJC_CLASS(String, Object)
public:
    // A new string (one reference for the caller); nil when the bytes are
    // not well-formed UTF-8.
    static String* FromUTF8(std::string_view utf8);
    // A new string holding a secret (a password's text): its bytes are
    // overwritten when the string goes. One reference for the caller.
    static String* SecretFromUTF8(std::string_view utf8);
    // The same, autoreleased ("stringWithUTF8String:"); nil for nil.
    static String* stringWithUTF8String(const char* utf8);

    // The text, valid while the string lives.
    const char* UTF8String() const { return utf8_.c_str(); }
    std::string_view Text() const { return utf8_; }
    // The number of UTF-16 units.
    unsigned long length() const;
    bool isEqualToString(String* other) const;

    bool isEqual(Object* other) override;
    std::string DescriptionText() const override { return utf8_; }

protected:
    ~String() override;

private:
    explicit String(std::string_view utf8) : utf8_(utf8) {}
    std::string utf8_;
    bool secret_ = false;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool IsWellFormedUTF8(std::string_view bytes);

} // namespace platform::objc
