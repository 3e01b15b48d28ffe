// One message sent by name from compiled code: the target, the selector as
// text and the arguments as an array of variants. Each argument is checked
// against the type its position has in the method's signature and laid
// out at that type's width; when any cannot be, or the target, selector or
// argument count does not fit the method, nothing is sent and the report
// says why.
#pragma once

#include <ombrix/cocoa.h>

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

// What the method answered.
struct CocoaAnswer {
    bool sent = false;
    std::string returnType;            // the result's type encoding
    std::vector<unsigned char> bytes;  // the result, as long as its type ("v": none)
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
