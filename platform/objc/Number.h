// NSNumber: an integer or a floating-point value, immutable.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

class Number final : public Object {
    OX_OBJC_CLASS(Number, Object)
public:
    // Autoreleased numbers.
    static Number* numberWithLongLong(long long value);
    static Number* numberWithDouble(double value);

    long long longLongValue() const;
    int intValue() const { return int(longLongValue()); }
    double doubleValue() const { return isInteger_ ? double(integer_) : real_; }

    bool isEqual(Object* other) override;
    // The value in decimal ("-1753", "2.5").
    std::string DescriptionText() const override;

private:
    Number(long long integer, double real, bool isInteger) : integer_(integer), real_(real), isInteger_(isInteger) {}
    long long integer_;
    double real_;
    bool isInteger_;
};

} // namespace platform::objc
