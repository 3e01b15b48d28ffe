// The input mask of an EditField: what may be typed, character by character,
// with case conversion, literal characters and the locale's separators filled
// in. CheckMask works on a proposed edit of a field's text and says what the
// field should then show, where its selection goes and whether the edit broke
// the mask; it touches no pane, so the router applies the outcome.
//
// Every position and length here counts characters (code points), the
// inserted text, the filled-in suffix and the reported failure position
// alike. Text and mask that are not well-formed UTF-8 are read with one
// U+FFFD per byte that does not start a well-formed sequence.
//
// Mask characters: # digit required, 9 digit optional, ? ASCII letter
// required, A letter or digit required, a letter or digit optional, & and C
// any printable character (a control character skips the place), < and >
// lower and upper case from here on, \ the next mask character is a literal,
// , . / : the thousands, decimal, date and time separator, ~ reserved, and
// every other character a literal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textedit {

// The four separators of the user's locale, UTF-8.
struct MaskSeparators {
    std::string thousands;
    std::string decimal;
    std::string date;
    std::string time;
};

// A change a pane proposes: delete `deleteLength` characters at `start`,
// then insert `inserted` at `insertPosition` (where the caret stays when the
// pane has a selection; otherwise at `start` after a deletion).
struct MaskEdit {
    std::string_view text;        // the pane's text now, UTF-8
    size_t start = 0;
    size_t deleteLength = 0;
    size_t insertPosition = 0;
    std::string_view inserted;    // UTF-8
    size_t selectionLength = 0;   // the pane's selection length now
    bool selectInserted = false;  // select what was inserted, or put the caret after it
};

struct MaskOutcome {
    enum class Result {
        Passed,    // the whole input fits
        Failed,    // a character broke the mask: report it
        Reserved,  // the walk met the reserved "~": raise, change nothing
    };
    Result result = Result::Passed;
    std::string proposed;   // after a failure: the text the change would have given
    std::string shown;      // what the field shows afterwards
    bool changed = false;   // false when `shown` equals the text now, ignoring case
    size_t selStart = 0;    // the field's selection afterwards
    size_t selLength = 0;
    size_t failPosition = 0;  // after a failure: characters taken + 1
};

// The message of the exception the reserved character raises.
inline constexpr const char* kReservedMaskMessage =
    "Invalid Mask.  The tilde character (~) is reserved for future use.";

// Runs the mask over the edit; an empty mask is the router's concern (it
// never calls this then) and passes everything unchanged.
MaskOutcome CheckMask(std::string_view mask, const MaskEdit& edit, const MaskSeparators& separators);

} // namespace textedit
