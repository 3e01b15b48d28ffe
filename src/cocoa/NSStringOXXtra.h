// Text between runtime strings and the platform's NSString: the UTF-8 form
// of a runtime string as an NSString, and an NSString's text as a runtime
// string labelled UTF-8.
#pragma once

#include <string>

#include "platform/objc/String.h"
#include "text/String.h"

// "stringWithOXString:": an autoreleased NSString of the string's UTF-8
// form, all its bytes; nil when the text has no UTF-8 form.
platform::objc::String* StringWithOXString(const string& text);

// "oxString": the NSString's text labelled UTF-8; "" for nil.
string OXString(const platform::objc::String* text);

// The UTF-8 form of a runtime string as bytes (names of classes, selectors
// and symbols).
std::string UTF8Bytes(const string& text);
