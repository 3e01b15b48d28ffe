/*
 * Works out the four locale separators and keeps them in one cache shared by the whole program.
 * Load takes the grouping and decimal symbols as the platform gives them, but has to dig the date
 * and time separators out of format patterns: Tokenize cuts a pattern into runs, and Between picks
 * the literal that stands between two neighbouring fields. CurrentDigitSeparators fills the cache
 * on first use, and ReloadDigitSeparators overwrites it.
 */
#include "values/numbers/DigitSeparators.h"

#include <optional>
#include <vector>

#include "platform/corefoundation/LocaleSymbols.h"

namespace {

struct PatternToken {
    bool field;
    char letter;         // the field's pattern letter
    std::string literal; // text of a literal run
};

bool IsPatternLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Splits a date-format pattern into field runs and literal runs; quoted text
// ('at', '' for a quote) is literal.
std::vector<PatternToken> Tokenize(std::string_view pattern)
{
    std::vector<PatternToken> tokens;
    auto literal = [&](char c) {
        // Adjoining quoted and plain text joins one token, so two fields have at most one literal
        // token between them: "d 'de' M" gives d, " de ", M.
        if (tokens.empty() || tokens.back().field) tokens.push_back({false, 0, {}});
        tokens.back().literal += c;
    };
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                literal('\'');
                i += 2;
                continue;
            }
            // A quote left open makes the rest of the pattern literal; i then ends past the size,
            // which the outer loop test still stops.
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] == '\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        literal('\'');
                        ++i;
                        continue;
                    }
                    break;
                }
                literal(pattern[i]);
            }
            ++i;
        } else if (IsPatternLetter(c)) {
            size_t end = i;
            while (end < pattern.size() && pattern[end] == c) ++end;
            tokens.push_back({true, c, {}});
            i = end;
        } else {
            literal(c);
            ++i;
        }
    }
    return tokens;
}

// The literal text between the first field matching `first` and the next
// field after it matching `second`.
template <typename First, typename Second>
std::optional<std::string> Between(std::string_view pattern, First first, Second second)
{
    std::vector<PatternToken> tokens = Tokenize(pattern);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Fields before the first match are passed over, so the weekday and comma of "EEE, d/M/yy"
        // do not count.
        if (!tokens[i].field || !first(tokens[i].letter)) continue;
        std::string text;
        for (size_t j = i + 1; j < tokens.size(); ++j) {
            if (!tokens[j].field) {
                text += tokens[j].literal;
                continue;
            }
            // The next field decides at once: "d.M.yy" gives ".", while "ddMM" (no text between)
            // and "d EEE M" (another kind of field follows) give nothing, and the caller's default
            // applies.
            if (second(tokens[j].letter) && !text.empty()) return text;
            return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsDateField(char c) { return c == 'd' || c == 'M' || c == 'L' || c == 'y' || c == 'u'; }
bool IsHourField(char c) { return c == 'h' || c == 'H' || c == 'k' || c == 'K'; }
bool IsMinuteField(char c) { return c == 'm'; }

DigitSeparatorSet Load(const char* localeName)
{
    platform::corefoundation::LocaleSymbols symbols = platform::corefoundation::CopyLocaleSymbols(localeName);
    DigitSeparatorSet set;
    set.thousands = symbols.groupingSeparator.empty() ? "," : symbols.groupingSeparator;
    set.decimal = symbols.decimalSeparator.empty() ? "." : symbols.decimalSeparator;
    set.date = DateSeparatorOfPattern(symbols.shortDatePattern);
    set.time = TimeSeparatorOfPattern(symbols.shortTimePattern);
    return set;
}

std::optional<DigitSeparatorSet>& Cache()
{
    static std::optional<DigitSeparatorSet> cache;
    return cache;
}

} // namespace

std::string DateSeparatorOfPattern(std::string_view pattern)
{
    return Between(pattern, IsDateField, IsDateField).value_or("/");
}

std::string TimeSeparatorOfPattern(std::string_view pattern)
{
    return Between(pattern, IsHourField, IsMinuteField).value_or(":");
}

// A reload changes the strings behind this reference in place, so a string_view of them must not
// be kept across one.
const DigitSeparatorSet& CurrentDigitSeparators()
{
    std::optional<DigitSeparatorSet>& cache = Cache();
    if (!cache) cache = Load(nullptr);
    return *cache;
}

void ReloadDigitSeparators(const char* localeName) { Cache() = Load(localeName); }

void GetDigitSeparators(std::string* thousands, std::string* decimal, std::string* date, std::string* time)
{
    // Callers get copies, which a later reload leaves alone.
    const DigitSeparatorSet& set = CurrentDigitSeparators();
    if (thousands) *thousands = set.thousands;
    if (decimal) *decimal = set.decimal;
    if (date) *date = set.date;
    if (time) *time = set.time;
}
