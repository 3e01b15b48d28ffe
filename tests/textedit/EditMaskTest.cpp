// The input mask as a table: mask × text × edit → what the field shows, where
// the selection goes, and whether (and where) the mask was broken. Positions
// count characters; ill-formed UTF-8 reads as one U+FFFD per bad byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textedit/masks/EditMask.h"
#include "textedit/masks/MaskText.h"

namespace {

using textedit::CheckMask;
using textedit::MaskEdit;
using textedit::MaskOutcome;
using textedit::MaskSeparators;
using Result = MaskOutcome::Result;

// By the cases below, the first entry is the thousands separator, the third the date separator and
// the fourth the time separator.
const MaskSeparators kPlain{",", ".", "/", ":"};
// Separators of several characters, beyond ASCII: the walk compares the
// first character, the suffix appends the whole separator.
const MaskSeparators kWide{"\u202F", ",", ". ", "h"};

// One row of the assignment table. The failing position counts from one, so "12a" against "###"
// fails at 3, and 0 stands for no failure. The changed flag ignores case: "ab" shown as "AB" is
// not a change, while a bad byte shown as U+FFFD is.
struct Case {
    const char* name;
    std::string mask;
    std::string text;
    size_t caret;  // the check as a mask assignment makes it: "" inserted at the caret
    const MaskSeparators* separators;
    std::string shown;
    bool changed;
    size_t selStart;
    Result result;
    size_t failPosition;
};

// On failure the characters accepted so far remain: "AB512" against "AB-##" keeps "AB" and fails
// at 3, where the mask wants "-". On success the literals that follow are appended up to the next
// place for input: "12" in "##/##" becomes "12/" with the caret at 3. A place marked 9 or a may be
// skipped, so "x" passes "9?". After ">" a letter that fails its place may be taken beyond the
// mask, but a # place still refuses it. Order does not matter, since each row stands alone.
const std::vector<Case> kAssignments = {
    {"digits then a letter", "###", "12a", 3, &kPlain, "12", true, 2, Result::Failed, 3},
    {"telephone prefix on empty text", "(###) ###-####", "", 0, &kPlain, "(", true, 1, Result::Passed, 0},
    {"date separator filled in", "##/##", "12", 2, &kPlain, "12/", true, 3, Result::Passed, 0},
    {"upper case equal ignoring case", ">??", "ab", 2, &kPlain, "AB", false, 2, Result::Passed, 0},
    {"lower case equal ignoring case", "<??", "AB", 2, &kPlain, "ab", false, 2, Result::Passed, 0},
    {"conversion takes a failed A", ">AA", "A!", 2, &kPlain, "A!", false, 2, Result::Passed, 0},
    {"conversion keeps # strict", ">##", "1a", 2, &kPlain, "1", true, 1, Result::Failed, 2},
    {"conversion takes beyond the mask", ">#", "1ab", 3, &kPlain, "1AB", false, 3, Result::Passed, 0},
    {"beyond the mask fails", "#", "12", 2, &kPlain, "1", true, 1, Result::Failed, 2},
    {"final backslash fails its character", "#\\", "12", 2, &kPlain, "1", true, 1, Result::Failed, 2},
    {"final backslash appends nothing", "#\\", "1", 1, &kPlain, "1", false, 1, Result::Passed, 0},
    {"escaped place is a literal", "\\##", "#5", 2, &kPlain, "#5", false, 2, Result::Passed, 0},
    {"escaped place refuses input", "\\##", "5", 1, &kPlain, "", true, 0, Result::Failed, 1},
    {"escaped literal in the suffix", "#\\#\\-#", "1", 1, &kPlain, "1#-", true, 3, Result::Passed, 0},
    {"optional digit skipped", "9?", "x", 1, &kPlain, "x", false, 1, Result::Passed, 0},
    {"optional digit taken", "9?", "5x", 2, &kPlain, "5x", false, 2, Result::Passed, 0},
    {"optional letter skipped to a literal", "a-", "-", 1, &kPlain, "-", false, 1, Result::Passed, 0},
    {"control character skips &", "&#", "\t5", 2, &kPlain, "", true, 0, Result::Failed, 1},
    {"reserved after the input ends the suffix", "#~", "1", 1, &kPlain, "1", false, 1, Result::Passed, 0},
    {"reserved reached by the walk", "#~", "12", 2, &kPlain, "", false, 0, Result::Reserved, 0},
    {"literal mismatch", "AB-##", "AB512", 5, &kPlain, "AB", true, 2, Result::Failed, 3},
    // Characters, not bytes: positions beyond ASCII.
    {"accented letters as any character", "&&&", "\u00E4\u00F6\u00FC", 3, &kPlain, "\u00E4\u00F6\u00FC", false, 3,
     Result::Passed, 0},
    {"failure position in characters", "&&#", "\u00E9\u00FCa", 3, &kPlain, "\u00E9\u00FC", true, 2, Result::Failed, 3},
    {"non-ASCII is not a ? letter", "?#", "\u00E91", 2, &kPlain, "", true, 0, Result::Failed, 1},
    {"upper case beyond ASCII", ">&&", "\u00E9\u00E0", 2, &kPlain, "\u00C9\u00C0", false, 2, Result::Passed, 0},
    {"non-ASCII literal", "\u20AC###", "\u20AC12", 3, &kPlain, "\u20AC12", false, 3, Result::Passed, 0},
    {"suffix counts characters", "#\u2014\u2014#", "1", 1, &kPlain, "1\u2014\u2014", true, 3, Result::Passed, 0},
    // One replacement character per bad byte, in the text and in the mask.
    {"stray byte in the text", "&&&", "1\xFF" "2", 3, &kPlain, "1\uFFFD2", true, 3, Result::Passed, 0},
    {"truncated sequence is two characters", "&&&", "1\xE2\x82", 3, &kPlain, "1\uFFFD\uFFFD", true, 3,
     Result::Passed, 0},
    {"bad byte in the mask is a literal", "#\xFF#", "1\xFE" "2", 3, &kPlain, "1\uFFFD2", true, 3, Result::Passed, 0},
    {"bad byte fails a digit place", "##", "1\xC0", 2, &kPlain, "1", true, 1, Result::Failed, 2},
    // Separators of another locale.
    {"wide date separator appended whole", "##/##", "12", 2, &kWide, "12. ", true, 4, Result::Passed, 0},
    {"first character of the separator taken", "##/", "12.", 3, &kWide, "12.", false, 3, Result::Passed, 0},
    {"thousands separator beyond ASCII", "#,###", "1\u202F234", 5, &kWide, "1\u202F234", false, 5,
     Result::Passed, 0},
    {"time separator is a letter", "##:##", "12:30", 5, &kWide, "12", true, 2, Result::Failed, 3},
};

TEST(EditMask, AssignmentTable)
{
    for (const Case& c : kAssignments) {
        SCOPED_TRACE(c.name);
        MaskEdit edit;
        // Only the text and the caret are set. Nothing is inserted or deleted, so the text is
        // checked as it stands.
        edit.text = c.text;
        edit.insertPosition = c.caret;
        const MaskOutcome out = CheckMask(c.mask, edit, *c.separators);
        EXPECT_EQ(out.result, c.result);
        // A reserved mask character ends the check without a usable outcome, so the remaining
        // columns of such a row are fillers and are not compared.
        if (c.result == Result::Reserved) continue;
        EXPECT_EQ(out.shown, c.shown);
        EXPECT_EQ(out.changed, c.changed);
        EXPECT_EQ(out.selStart, c.selStart);
        // Nothing was inserted, so there is nothing to select and the outcome is a bare caret.
        EXPECT_EQ(out.selLength, 0u);
        EXPECT_EQ(out.failPosition, c.failPosition);
        if (c.result == Result::Failed) {
            // The proposed text is the whole input, including the refused part, but decoded and
            // encoded again. For "1\xC0" it is "1" followed by U+FFFD, not the raw byte.
            EXPECT_EQ(out.proposed, textedit::EncodeMaskText(textedit::DecodeMaskText(c.text)));
        }
    }
}

struct EditCase {
    const char* name;
    std::string mask;
    std::string text;
    size_t start, deleteLength, insertPosition, selectionLength;
    std::string inserted;
    bool selectInserted;
    std::string proposed;
    std::string shown;
    size_t selStart, selLength;
    Result result;
};

// The edit is applied first and the result is checked as a whole. Typing "3" at the end of "12"
// proposes "123", which fails at the "/" of the mask, so "12" stays. With selectInserted the
// selection covers the new text and its suffix: "2" typed after "1" selects "2/", which is 1+2. A
// deletion adds no suffix, as otherwise backspace could never get past a separator. A start of 9
// in "12" is limited to 2, so "3" lands at the end.
const std::vector<EditCase> kEdits = {
    {"typing before the separator", "##/##", "1", 1, 0, 1, 0, "2", false, "12", "12/", 3, 0, Result::Passed},
    {"typing after the separator", "##/##", "12/", 3, 0, 3, 0, "3", false, "12/3", "12/3", 4, 0, Result::Passed},
    {"typing over the separator", "##/##", "12", 2, 0, 2, 0, "3", false, "123", "12", 2, 0, Result::Failed},
    {"inserted text selected with its suffix", "##/##", "1", 1, 0, 1, 0, "2", true, "12", "12/", 1, 2,
     Result::Passed},
    {"backspace appends no suffix", "##/##", "12/3", 3, 1, 4, 0, "", false, "12/", "12/", 3, 0, Result::Passed},
    {"deletion moves the caret to its start", "####", "1234", 1, 2, 4, 0, "", false, "14", "14", 1, 0,
     Result::Passed},
    {"replacing a selection keeps the insertion point", "####", "1234", 1, 2, 1, 2, "9", false, "194", "194", 2,
     0, Result::Passed},
    {"insert in the middle, multibyte", "&&&&", "\u00E9\u00E8", 1, 0, 1, 0, "\u4E2D", false,
     "\u00E9\u4E2D\u00E8", "\u00E9\u4E2D\u00E8", 2, 0, Result::Passed},
    {"positions past the end are limited", "####", "12", 9, 5, 9, 0, "3", false, "123", "123", 3, 0,
     Result::Passed},
};

TEST(EditMask, EditTable)
{
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        // The fields of MaskEdit come in a different order from those of the row: the inserted
        // text stands before the selection length. Several neighbours are of type size_t, so a
        // swap would compile without complaint.
        MaskEdit edit{c.text, c.start, c.deleteLength, c.insertPosition, c.inserted, c.selectionLength,
                      c.selectInserted};
        const MaskOutcome out = CheckMask(c.mask, edit, kPlain);
        EXPECT_EQ(out.result, c.result);
        // The proposed text is compared on failure only. In the passing rows that column merely
        // documents the text before the suffix.
        if (c.result == Result::Failed) {
            EXPECT_EQ(out.proposed, c.proposed);
        }
        EXPECT_EQ(out.shown, c.shown);
        EXPECT_EQ(out.selStart, c.selStart);
        EXPECT_EQ(out.selLength, c.selLength);
    }
}

TEST(EditMask, DecodingGivesOneReplacementPerBadByte)
{
    // Each byte of an ill-formed sequence counts by itself: the three bytes of an encoded
    // surrogate give three characters. Decoding resumes right after a bad byte, so the "z"
    // following "\x80" survives.
    const struct {
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {"", U""},
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80z", U"\uFFFDz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textedit::DecodeMaskText(c.bytes), c.chars);
        // U+FFFD is itself encodable, so text that was decoded once no longer changes on a further
        // round trip.
        EXPECT_EQ(textedit::DecodeMaskText(textedit::EncodeMaskText(c.chars)), c.chars);
    }
}

} // namespace
