/*
 * Judges an edit without touching a pane: the old text and the edit come in, and the text to show,
 * the selection and the verdict go out. The edit is first applied to a copy, which is then walked
 * against the mask from the start, so a change in the middle rechecks what follows it. Literals
 * that come next in the mask are appended, and the selection is fitted to the result. Positions
 * count whole characters, not bytes, and nothing is kept between calls.
 */
#include "textedit/masks/EditMask.h"

#include <algorithm>

#include "text/CaseMapping.h"
#include "textedit/masks/MaskText.h"

namespace textedit {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters are A to Z and a to z only: "é" does not fit "?" but does fit "&", which takes anything
// printable.
bool IsLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsPrintable(char32_t c) { return c >= 32 && c != 127; }

enum class CaseConversion { None, Lower, Upper };

char32_t Convert(char32_t c, CaseConversion conversion)
{
    switch (conversion) {
    case CaseConversion::Lower: return char32_t(UnicodeCharToLower(uint32_t(c)));
    case CaseConversion::Upper: return char32_t(UnicodeCharToUpper(uint32_t(c)));
    case CaseConversion::None: break;
    }
    return c;
}

// The separators as characters: the walk compares the first character of
// one, the suffix appends the whole of it.
struct Separators {
    std::u32string thousands, decimal, date, time;

    explicit Separators(const MaskSeparators& s)
        : thousands(DecodeMaskText(s.thousands)), decimal(DecodeMaskText(s.decimal)),
          date(DecodeMaskText(s.date)), time(DecodeMaskText(s.time))
    {
    }
    // The separator a mask character stands for; nil for any other character.
    const std::u32string* For(char32_t m) const
    {
        switch (m) {
        case U',': return &thousands;
        case U'.': return &decimal;
        case U'/': return &date;
        case U':': return &time;
        default: return nullptr;
        }
    }
};

// The mask characters at which the automatic suffix stops: places for input, case switches and the
// reserved "~".
bool EndsSuffix(char32_t m) { return std::u32string_view(U"#&9<>?ACa~").find(m) != std::u32string_view::npos; }

// The characters of text up to n and from n on (n limited to the text).
std::u32string_view Head(std::u32string_view text, size_t n) { return text.substr(0, std::min(n, text.size())); }
// The length test is needed because substr throws for a start beyond the end.
std::u32string_view Tail(std::u32string_view text, size_t n) { return n >= text.size() ? std::u32string_view() : text.substr(n); }

} // namespace

// With mask "###-####" and text "12", typing "3" at 2 proposes "123". The three digits fit, the
// suffix adds "-", and "123-" is shown with the caret at 4.
MaskOutcome CheckMask(std::string_view maskUTF8, const MaskEdit& edit, const MaskSeparators& separatorsUTF8)
{
    MaskOutcome outcome;
    const std::u32string inserted = DecodeMaskText(edit.inserted);

    // The proposed text: the deletion, then the insertion.
    std::u32string proposed = DecodeMaskText(edit.text);
    size_t p = edit.insertPosition;
    if (edit.deleteLength != 0) {
        std::u32string rest(Head(proposed, edit.start));
        // Written as a subtraction so that a huge deleteLength cannot overflow the sum. A deletion
        // reaching past the end drops everything from start on.
        if (edit.start <= proposed.size() && edit.deleteLength <= proposed.size() - edit.start)
            rest += Tail(proposed, edit.start + edit.deleteLength);
        proposed = std::move(rest);
        // With no selection the insertion point follows the deletion, as the characters before the
        // old position may be gone.
        if (edit.selectionLength == 0) p = edit.start;
    }
    if (!inserted.empty()) {
        std::u32string joined(Head(proposed, p));
        joined += inserted;
        joined += Tail(proposed, p);
        proposed = std::move(joined);
    }

    const std::u32string mask = DecodeMaskText(maskUTF8);
    const Separators separators(separatorsUTF8);
    std::u32string shown;
    shown.reserve(proposed.size() + mask.size());
    CaseConversion conversion = CaseConversion::None;
    size_t i = 0, j = 0;
    bool failed = false;
    while (i < proposed.size()) {
        // Once "<" or ">" is in force, a character passes unless a rule below refuses it, even
        // past the mask's end. Without a conversion it needs a match, so extra characters fail.
        bool ok = conversion != CaseConversion::None;
        const char32_t raw = proposed[i];
        char32_t c = Convert(raw, conversion);
        bool take = false;
        if (j < mask.size()) {
            char32_t m = mask[j];
            if (m == U'\\') {
                // An escaped character is a literal; a final "\" breaks the mask.
                if (j + 1 >= mask.size()) {
                    failed = true;
                    break;
                }
                m = mask[++j];
                // Literals are compared with the unconverted character and stored as the mask has
                // them, so a case conversion does not alter them.
                if (raw == m) {
                    c = m;
                    take = true;
                }
            } else if (const std::u32string* separator = separators.For(m)) {
                if (!separator->empty() && raw == separator->front()) {
                    c = separator->front();
                    take = true;
                }
            } else {
                switch (m) {
                case U'#': ok = IsDigit(c); break;
                case U'?': ok = IsLetter(c); break;
                case U'A': take = IsLetter(c) || IsDigit(c); break;
                case U'9':
                case U'a':
                case U'&':
                case U'C': {
                    const bool fits = m == U'9' ? IsDigit(c)
                                      : m == U'a' ? IsLetter(c) || IsDigit(c)
                                                  : IsPrintable(c);
                    if (!fits) {  // an optional place: try the same character at the next one
                        // The input index stays put. With mask "99/99" and "/" as date separator,
                        // in "1/" the slash does not fit the second "9", so that place is skipped
                        // and the slash matches the separator.
                        ++j;
                        continue;
                    }
                    take = true;
                    break;
                }
                case U'<':
                case U'>':
                    // A case switch uses up no input: the same character is read again, now
                    // converted, and the conversion lasts until the next switch.
                    conversion = m == U'<' ? CaseConversion::Lower : CaseConversion::Upper;
                    ++j;
                    continue;
                // Reached only when input gets as far as the "~"; the other fields of the outcome
                // keep their defaults.
                case U'~': outcome.result = MaskOutcome::Result::Reserved; return outcome;
                default:
                    if (raw == m) {
                        c = m;
                        take = true;
                    }
                    break;
                }
            }
        }
        if (!take && !ok) {
            failed = true;
            break;
        }
        // For an escaped literal this is the second step, past the character after the backslash.
        if (j < mask.size()) ++j;
        shown.push_back(c);
        ++i;
    }

    // What the mask adds after the input: literals and separators up to its
    // next place for input.
    std::u32string suffix;
    if (!failed) {
        for (; j < mask.size(); ++j) {
            const char32_t m = mask[j];
            if (EndsSuffix(m)) break;
            if (const std::u32string* separator = separators.For(m)) {
                suffix += *separator;
            } else if (m == U'\\') {
                // A final backslash just ends the suffix here, while in the walk above it fails
                // the input that reaches it.
                if (j + 1 >= mask.size()) break;
                suffix.push_back(mask[++j]);
            } else {
                suffix.push_back(m);
            }
        }
    }

    const size_t taken = shown.size();
    size_t q = p;
    size_t n = inserted.size();
    // A plain deletion gets no suffix, or Backspace over the "-" of "123-" would bring it straight
    // back.
    if (!(edit.deleteLength > 0 && inserted.empty())) {
        shown += suffix;
        n += suffix.size();
    }
    if (!edit.selectInserted) {
        q += n;
        n = 0;
    }
    // After a failure the shown text can be shorter than the insertion point. The start is limited
    // first, so the subtraction for the length cannot wrap below zero.
    q = std::min(q, shown.size());
    n = std::min(n, shown.size() - q);

    outcome.shown = EncodeMaskText(shown);
    // The comparison is with the text before the edit: typing "x" after "12" under "####" shows
    // "12" again, so nothing has changed although the check failed.
    outcome.changed = outcome.shown.size() != edit.text.size() ||
                      (outcome.shown != edit.text &&
                       UTF8StringCompare(outcome.shown.data(), long(outcome.shown.size()), edit.text.data(),
                                         long(edit.text.size()), true) != 0);
    outcome.selStart = q;
    outcome.selLength = n;
    if (failed) {
        outcome.result = MaskOutcome::Result::Failed;
        // One-based: "12x4" under "####" shows "12" and fails at 3.
        outcome.failPosition = taken + 1;
        outcome.proposed = EncodeMaskText(proposed);
    }
    return outcome;
}

} // namespace textedit
