// Stand-in for the locale properties of the number and date formatters: the
// symbols a locale writes numbers with and the patterns of its short date
// and time. Backed by ICU.
#pragma once

#include <string>

namespace platform::corefoundation {

struct LocaleSymbols {
    std::string decimalSeparator;  // UTF-8
    std::string groupingSeparator; // UTF-8
    std::string shortDatePattern;  // UTF-8, in the pattern language of date formatters
    std::string shortTimePattern;  // UTF-8
};

// The symbols of the named locale ("de_DE", "fr"), or of the current locale
// when name is null or empty. Fields the locale lacks are left empty.
LocaleSymbols CopyLocaleSymbols(const char* localeName);

} // namespace platform::corefoundation
