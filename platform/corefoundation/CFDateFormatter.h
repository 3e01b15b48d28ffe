// Stand-in for CoreFoundation's locales and date formatters: a formatter
// writes and reads times in a locale's date and time styles, or in a
// pattern of its own. Backed by ICU.
#pragma once

#include "platform/corefoundation/CFCalendar.h"
#include "platform/corefoundation/CFString.h"

namespace platform::corefoundation {

struct OXCFLocale;
using CFLocaleRef = const OXCFLocale*;

// The user's current locale (the process's default locale).
CFLocaleRef CFLocaleCopyCurrent();
// The locale of an identifier such as "en_US" or "de_DE".
CFLocaleRef CFLocaleCreate(const char* identifier);
void CFLocaleRelease(CFLocaleRef locale);

enum CFDateFormatterStyle {
    kCFDateFormatterNoStyle = 0,
    kCFDateFormatterShortStyle = 1,
    kCFDateFormatterMediumStyle = 2,
    kCFDateFormatterLongStyle = 3,
    kCFDateFormatterFullStyle = 4,
};

struct OXCFDateFormatter;
using CFDateFormatterRef = OXCFDateFormatter*;

// A formatter of the locale's styles; nil when the locale has none such.
CFDateFormatterRef CFDateFormatterCreate(CFLocaleRef locale, CFDateFormatterStyle dateStyle,
                                         CFDateFormatterStyle timeStyle);
void CFDateFormatterRelease(CFDateFormatterRef formatter);

// The formatter's pattern (a new string the caller releases), and a new one.
CFStringRef CFDateFormatterCopyFormat(CFDateFormatterRef formatter);
void CFDateFormatterSetFormat(CFDateFormatterRef formatter, CFStringRef pattern);

// Properties: lenient parsing, the time zone, and the Gregorian calendar.
void CFDateFormatterSetLenient(CFDateFormatterRef formatter, bool lenient);
void CFDateFormatterSetTimeZone(CFDateFormatterRef formatter, CFTimeZoneRef zone);
void CFDateFormatterSetGregorianCalendar(CFDateFormatterRef formatter);

// The text of a time (a new string the caller releases).
CFStringRef CFDateFormatterCreateStringWithAbsoluteTime(CFDateFormatterRef formatter, CFAbsoluteTime at);
// Reads a time from the start of the text; false when the text does not
// begin with one.
bool CFDateFormatterGetAbsoluteTimeFromString(CFDateFormatterRef formatter, CFStringRef text, CFAbsoluteTime* at);

} // namespace platform::corefoundation
