/*
 * Holds either a 64-bit integer or a double, with isInteger_ telling which one conversion,
 * comparison and text must use.
 */
#include "platform/objc/Number.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::objc {

Number* Number::numberWithLongLong(long long value)
{
    // The reference from new passes to the autorelease pool, so a caller that keeps the number
    // must retain it.
    return static_cast<Number*>((new Number(value, 0, true))->autorelease());
}

Number* Number::numberWithDouble(double value)
{
    return static_cast<Number*>((new Number(0, value, false))->autorelease());
}

long long Number::longLongValue() const
{
    if (isInteger_) return integer_;
    // Truncation toward zero, saturating; NaN gives the most negative value.
    if (std::isnan(real_) || real_ < -9223372036854775808.0) return std::numeric_limits<long long>::min();
    // The limit is 2^63, which a double holds exactly, unlike the largest long long. Values at or
    // beyond it would make the cast undefined; -2.7 reaches the cast and gives -2.
    if (real_ >= 9223372036854775808.0) return std::numeric_limits<long long>::max();
    return static_cast<long long>(real_);
}

bool Number::isEqual(Object* other)
{
    if (other == this) return true;
    if (!other || !other->isKindOfClass(StaticClass())) return false;
    auto* number = static_cast<Number*>(other);
    // Integers are compared exactly, since 9007199254740993 and 9007199254740992 become the same
    // double. Mixed kinds compare as doubles, so 1 equals 1.0.
    if (isInteger_ && number->isInteger_) return integer_ == number->integer_;
    return doubleValue() == number->doubleValue();
}

std::string Number::DescriptionText() const
{
    char text[40];
    if (isInteger_)
        std::snprintf(text, sizeof text, "%lld", integer_);
    else
        std::snprintf(text, sizeof text, "%.17g", real_);
    return text;
}

OX_OBJC_DEFINE_CLASS(Number, "NSNumber");
OX_OBJC_CLASS_METHOD(Number, "numberWithLongLong:", &Number::numberWithLongLong);
OX_OBJC_CLASS_METHOD(Number, "numberWithDouble:", &Number::numberWithDouble);
OX_OBJC_METHOD(Number, "longLongValue", &Number::longLongValue);
OX_OBJC_METHOD(Number, "intValue", &Number::intValue);
OX_OBJC_METHOD(Number, "doubleValue", &Number::doubleValue);

} // namespace platform::objc
