/*
 * Gathers a locale's number separators and short date and time patterns from ICU into one UTF-8
 * record. The three lookups are independent, so a failed one leaves its own fields empty and the
 * others still get filled.
 */
#include "platform/corefoundation/LocaleSymbols.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace platform::corefoundation {

namespace {

std::string ToUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string PatternOf(icu::DateFormat* format)
{
    // Only a SimpleDateFormat can give its pattern; another kind of formatter yields an empty
    // string.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
    if (!simple) return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return ToUTF8(pattern);
}

} // namespace

LocaleSymbols CopyLocaleSymbols(const char* localeName)
{
    icu::Locale locale = localeName && *localeName ? icu::Locale(localeName) : icu::Locale::getDefault();
    LocaleSymbols symbols;

    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols numbers(locale, status);
    if (U_SUCCESS(status)) {
        symbols.decimalSeparator = ToUTF8(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        symbols.groupingSeparator =
            ToUTF8(numbers.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    }
    // ICU hands over ownership of the formatter and returns null when it cannot make one, hence
    // the test before PatternOf.
    std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    if (date) symbols.shortDatePattern = PatternOf(date.get());
    std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (time) symbols.shortTimePattern = PatternOf(time.get());
    return symbols;
}

} // namespace platform::corefoundation
