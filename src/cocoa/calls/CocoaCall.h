// One message sent by name from compiled code: the target, the selector as
// text and the arguments as an array of variants. Each argument is checked
// against the type its position has in the method's signature and laid
// out at that type's width; when any cannot be, or the target, selector or
// argument count does not fit the method, nothing is sent and the report
// says why.
#pragma once

#include <ombrix/cocoa.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/objc/Class.h"
#include "platform/objc/Object.h"
#include "text/String.h"

// A class method's class, or an instance method's receiver.
struct CocoaTarget {
    platform::objc::Class* cls = nullptr;
    platform::objc::Object* object = nullptr;
};

// A result's bytes, zeroed when sized; those of ordinary results are held inline.
class AnswerBytes {
public:
    void assign(size_t size)
    {
        size_ = size;
        if (size > sizeof inline_) heap_.assign(size, 0);
        else std::memset(inline_, 0, size);
    }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    unsigned char* data() { return size_ > sizeof inline_ ? heap_.data() : inline_; }
    const unsigned char* data() const { return size_ > sizeof inline_ ? heap_.data() : inline_; }
    unsigned char operator[](size_t i) const { return data()[i]; }

private:
    size_t size_ = 0;
    alignas(16) unsigned char inline_[32];
    std::vector<unsigned char> heap_;
};

// What the method answered.
struct CocoaAnswer {
    bool sent = false;
    std::string returnType;  // the result's type encoding
    AnswerBytes bytes;       // the result, as long as its type ("v": none)
};

// Sends the message. A nil argument array raises NilObjectException, an
// array that is not a one-dimensional array of variants
// TypeMismatchException; either way nothing is sent.
CocoaAnswer SendCocoaMessage(const CocoaTarget& target, const string& selector, RuntimeArray* arguments);

// The answer as a variant (one reference), by the result's type encoding:
// nil for none, "@" a Ptr of the object (not retained), ":" nil, "i" and
// "l" an Integer, "f" and "d" the value truncated to an Integer, "C" a
// Boolean, "^v" a Ptr, anything else a MemoryBlock of the result's bytes.
VariantObject* ReturnVariant(const CocoaAnswer& answer);
