// The short-lived platform twin of one by-reference argument: it fills a
// slot from a CocoaParameter's value before the call, hands the slot's
// address to the invocation, and stores what the callee left there back
// into the parameter afterwards.
//
// The slot takes the width and kind of the pointee the method names: a
// bare "^v" keeps the classic four-byte forms (an int, a float, a 32-bit
// Boolean word, or a pointer) in a zeroed eight-byte slot; "^i", "^q",
// "^f", "^d", "^@", "^{...}" take their own types.
#pragma once

#include <ombrix/cocoa.h>

#include <cstdint>
#include <string>

#include "platform/objc/EncodedType.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

class OXCocoaParameter final : public platform::objc::Object {
    OX_OBJC_CLASS(OXCocoaParameter, platform::objc::Object)
public:
    // "initWithCocoaParameter:": the parameter is not counted; pointee is
    // the encoding the slot's address points at ("v" for a bare pointer).
    OXCocoaParameter(CocoaParameter* param, std::string_view pointee);

    // Why the parameter's value cannot fill the slot; "" when it can. A
    // value of a kind no slot takes gives "unsupported".
    std::string Refusal() const;

    // Fills the slot from the parameter's value and answers the address to
    // pass; nil after the report when the value cannot fill it.
    void* getRef();
    // The value to store back after the call (one reference); nil after
    // the report when the value's kind is not supported.
    VariantObject* newValiant();
    // Stores newValiant in the parameter.
    void updateVariant();

protected:
    // Gives back only what it made itself: the NSString, or the buffer.
    ~OXCocoaParameter() override;

private:
    enum class Form { Refused, Unsupported, Bare, Integer, Float, Double, Word, Structure };
    Form FormFor(int32_t valueType) const;

    union Data {
        float f;
        int32_t i;
        int64_t q;
        double d;
        void* p;
        uint8_t bytes[8];
    };
    Data mData{};
    CocoaParameter* mParam;
    void* mRef = nullptr;
    int mDataType = 0;  // what the wrapper owns: 0 nothing, 1 an NSString, 2 a buffer
    void* mOwned = nullptr;  // the NSString or the buffer
    [[maybe_unused]] long mNum = 0;      // not read or written
    [[maybe_unused]] float mFloat = 0;   // not read or written
    platform::objc::EncodedType mPointee;
    Form mForm = Form::Refused;
    int32_t mValueType = 0;
    int32_t mLength = 0;  // of the structure in the buffer
};
