/*
 * Wraps an ICU date format in a handle that callers create from a locale and two styles, adjust,
 * use to write or read times, and release. Text crosses in both directions as UTF-16 units, and
 * times are shifted between seconds from 2001 and ICU's milliseconds from 1970. The pattern can be
 * read or set only if the format is a SimpleDateFormat; otherwise reading gives an empty string
 * and setting does nothing.
 */
#include "platform/corefoundation/CFDateFormatter.h"

#include "platform/corefoundation/CFTimeZoneRecord.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform::corefoundation {

struct OXCFLocale {
    icu::Locale locale;
};

struct OXCFDateFormatter {
    // Not null in a handle from CFDateFormatterCreate, which returns nil instead.
    std::unique_ptr<icu::DateFormat> format;
};
namespace {

icu::DateFormat::EStyle IcuStyle(CFDateFormatterStyle style)
{
    switch (style) {
    case kCFDateFormatterShortStyle:
        return icu::DateFormat::kShort;
    case kCFDateFormatterMediumStyle:
        return icu::DateFormat::kMedium;
    case kCFDateFormatterLongStyle:
        return icu::DateFormat::kLong;
    case kCFDateFormatterFullStyle:
        return icu::DateFormat::kFull;
    // The "no style" value lands here, and ICU then leaves out that half, date or time.
    default:
        return icu::DateFormat::kNone;
    }
}

icu::UnicodeString UnicodeOf(CFStringRef text)
{
    const CFIndex n = CFStringGetLength(text);
    std::vector<uint16_t> units(size_t(n > 0 ? n : 0));
    if (n > 0) CFStringGetCharacters(text, CFRange{0, n}, units.data());
    // This constructor copies the units, so the vector may go away on return. The explicit length
    // lets a zero unit stand inside the text.
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(units.data()), int32_t(units.size()));
}

CFStringRef StringOf(const icu::UnicodeString& text)
{
    // ICU's buffer need not end in a zero, so the length is passed along.
    return CFStringCreateWithCharacters(reinterpret_cast<const uint16_t*>(text.getBuffer()), text.length());
}

} // namespace

// Copies the default locale as it is now; a later change of the default does not reach this
// handle.
CFLocaleRef CFLocaleCopyCurrent() { return new OXCFLocale{icu::Locale::getDefault()}; }

CFLocaleRef CFLocaleCreate(const char* identifier)
{
    return new OXCFLocale{identifier ? icu::Locale(identifier) : icu::Locale::getDefault()};
}

void CFLocaleRelease(CFLocaleRef locale) { delete locale; }

CFDateFormatterRef CFDateFormatterCreate(CFLocaleRef locale, CFDateFormatterStyle dateStyle,
                                         CFDateFormatterStyle timeStyle)
{
    const icu::Locale& where = locale ? locale->locale : icu::Locale::getDefault();
    std::unique_ptr<icu::DateFormat> format;
    // With neither half wanted the format starts from an empty pattern and writes empty text until
    // CFDateFormatterSetFormat supplies one.
    if (dateStyle == kCFDateFormatterNoStyle && timeStyle == kCFDateFormatterNoStyle) {
        UErrorCode status = U_ZERO_ERROR;
        format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), where, status);
        if (U_FAILURE(status)) return nullptr;
    } else {
        // Until a zone is set, the format works in ICU's default time zone.
        format.reset(icu::DateFormat::createDateTimeInstance(IcuStyle(dateStyle), IcuStyle(timeStyle), where));
    }
    if (!format) return nullptr;
    return new OXCFDateFormatter{std::move(format)};
}

void CFDateFormatterRelease(CFDateFormatterRef formatter) { delete formatter; }

CFStringRef CFDateFormatterCopyFormat(CFDateFormatterRef formatter)
{
    icu::UnicodeString pattern;
    if (auto* simple = formatter ? dynamic_cast<icu::SimpleDateFormat*>(formatter->format.get()) : nullptr)
        simple->toPattern(pattern);
    return StringOf(pattern);
}

void CFDateFormatterSetFormat(CFDateFormatterRef formatter, CFStringRef pattern)
{
    if (auto* simple = formatter ? dynamic_cast<icu::SimpleDateFormat*>(formatter->format.get()) : nullptr)
        simple->applyPattern(UnicodeOf(pattern));
}

void CFDateFormatterSetLenient(CFDateFormatterRef formatter, bool lenient)
{
    if (formatter) formatter->format->setLenient(lenient);
}

void CFDateFormatterSetTimeZone(CFDateFormatterRef formatter, CFTimeZoneRef zone)
{
    // ICU takes a copy, so the caller may release the zone afterwards.
    if (formatter && zone && zone->zone) formatter->format->setTimeZone(*zone->zone);
}

void CFDateFormatterSetGregorianCalendar(CFDateFormatterRef formatter)
{
    if (!formatter) return;
    UErrorCode status = U_ZERO_ERROR;
    // A formatter's zone and leniency live in its calendar, so both are carried over to the new
    // one; otherwise a strict formatter would turn lenient again.
    auto* calendar = new icu::GregorianCalendar(formatter->format->getTimeZone(), status);
    if (U_FAILURE(status)) {
        // The format has not adopted the calendar yet, so it must be freed here.
        delete calendar;
        return;
    }
    calendar->setLenient(formatter->format->isLenient());
    // From here the format owns the new calendar, and the old one is deleted.
    formatter->format->adoptCalendar(calendar);
}

CFStringRef CFDateFormatterCreateStringWithAbsoluteTime(CFDateFormatterRef formatter, CFAbsoluteTime at)
{
    icu::UnicodeString text;
    // Time 0 is handed over as 978307200000 ms; an infinite time or NaN leaves the text empty.
    if (formatter && std::isfinite(at)) formatter->format->format((at + kCFAbsoluteTimeIntervalSince1970) * 1000.0, text);
    return StringOf(text);
}

bool CFDateFormatterGetAbsoluteTimeFromString(CFDateFormatterRef formatter, CFStringRef text, CFAbsoluteTime* at)
{
    if (!formatter || !text || !at) return false;
    const icu::UnicodeString source = UnicodeOf(text);
    icu::ParsePosition position(0);
    const UDate ms = formatter->format->parse(source, position);
    // An index still at 0 means nothing was read. Parsing need not reach the end of the text, so
    // characters after a complete date are accepted.
    if (position.getIndex() == 0 || position.getErrorIndex() >= 0) return false;
    *at = ms / 1000.0 - kCFAbsoluteTimeIntervalSince1970;
    return true;
}

} // namespace platform::corefoundation
