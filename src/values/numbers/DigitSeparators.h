// The current locale's thousands, decimal, date and time separators, read
// once and kept for the rest of the run.
#pragma once

#include <string>
#include <string_view>

struct DigitSeparatorSet {
    std::string thousands; // UTF-8
    std::string decimal;
    std::string date;
    std::string time;
};

// Fills each out-parameter that is not null with its separator (UTF-8).
void GetDigitSeparators(std::string* thousands, std::string* decimal, std::string* date, std::string* time);
const DigitSeparatorSet& CurrentDigitSeparators();

// Replaces the cached separators with those of the named locale (null: the
// current locale). For tests and for callers that change the locale.
void ReloadDigitSeparators(const char* localeName);

// The separators a locale's date and time patterns put between their first
// two date fields and between hour and minute; "/" and ":" when a pattern
// has no such pair.
std::string DateSeparatorOfPattern(std::string_view pattern);
std::string TimeSeparatorOfPattern(std::string_view pattern);
