// The text view of the stand-in, headless: typing, moving and deleting by
// grapheme cluster and word as tables of keys to text and selection, the
// delegate's questions and reports in order, the clipboard, the field
// editor's ending keys, clicks that place, extend and select words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlGolden.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TextBoundaries.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/carbon/SysBeep.h"
#include "platform/text/Font.h"
#include "platform/objc/Registration.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;
namespace text = platform::text;

// Logs what the text view tells its delegate; refuses changes when asked.
class TextDelegate final : public objc::Object {
    OX_OBJC_CLASS(TextDelegate, objc::Object)
public:
    objc::BOOL textView_shouldChangeTextInRange_replacementString(objc::Object*, TextRange range, objc::String* s)
    {
        // Writes range and replacement as one entry: typing "c" at 2 gives "should 2,0 c". A
        // deletion has an empty replacement, so its entry ends in a space, and a null one reads
        // "nil".
        log.push_back("should " + std::to_string(range.location) + "," + std::to_string(range.length) + " " +
                      (s ? std::string(s->Text()) : "nil"));
        // The question is logged before it is answered, so refused changes show in the log too.
        return refuse ? objc::NO : objc::YES;
    }
    void textDidChange(objc::Object*) { log.push_back("didChange"); }
    void textViewDidChangeSelection(objc::Object*) { log.push_back("selection"); }
    void textDidEndEditing(objc::Object*) { log.push_back("didEnd"); }
    objc::BOOL textView_doCommandBySelector(objc::Object*, objc::SEL selector)
    {
        // takeCommand starts as null, which matches no real command, so the view carries out every
        // command until a test names one to take.
        return selector == takeCommand ? objc::YES : objc::NO;
    }
    std::vector<std::string> log;
    bool refuse = false;
    objc::SEL takeCommand = nullptr;
};

OX_OBJC_DEFINE_CLASS(TextDelegate, "TextViewTestDelegate");
// The view reaches its delegate by selector, so these registered names, not the C++ ones, decide
// which method a message finds.
OX_OBJC_METHOD(TextDelegate, "textView:shouldChangeTextInRange:replacementString:",
               &TextDelegate::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(TextDelegate, "textDidChange:", &TextDelegate::textDidChange);
OX_OBJC_METHOD(TextDelegate, "textViewDidChangeSelection:", &TextDelegate::textViewDidChangeSelection);
OX_OBJC_METHOD(TextDelegate, "textDidEndEditing:", &TextDelegate::textDidEndEditing);
OX_OBJC_METHOD(TextDelegate, "textView:doCommandBySelector:", &TextDelegate::textView_doCommandBySelector);

// Key names of the tables.
const char* const kLeft = "\xEF\x9C\x82";   // U+F702
const char* const kRight = "\xEF\x9C\x83";  // U+F703
// U+F700, the first of the private-use characters with which AppKit reports function keys. These
// constants hold their UTF-8 bytes, since Press takes UTF-8.
const char* const kUp = "\xEF\x9C\x80";
const char* const kDown = "\xEF\x9C\x81";
const char* const kHome = "\xEF\x9C\xA9";
const char* const kEnd = "\xEF\x9C\xAB";
const char* const kForwardDelete = "\xEF\x9C\xA8";
// The key that deletes backward sends the DEL character; forward delete has a function-key
// character of its own.
const char* const kBackspace = "\x7f";

class TextViews : public testing::Test {
protected:
    void SetUp() override
    {
        // The fonts come first, because the views made next lay out text with them.
        control_test::UseTestFonts();
        window_ = control_test::MakeWindow(300, 120);
        // The mouse tests add this origin of 10, 10 to places in the view to get places in the
        // window.
        view_ = TextView::Make(MakeRect(10, 10, 280, 100));
        window_->contentView()->addSubview(view_.get());
        window_->makeFirstResponder(view_.get());
    }
    void TearDown() override
    {
        // The delegates are locals of the tests and are gone by now, so the view's pointer to one
        // is cleared before closing can send it anything.
        view_->setDelegate(nullptr);
        window_->close();
    }
    void Press(const char* characters, unsigned long modifiers = 0)
    {
        window_->sendEvent(control_test::Key(window_.get(), characters, modifiers).get());
    }
    std::string Text() const { return view_->TextUTF8(); }
    // A change by the program: the delegate is not asked, and the caret goes to the end of the new
    // text.
    void Set(const char* utf8) { view_->SetText(Utf16FromUtf8(utf8)); }

    control_test::HeadlessScope headless_;
    objc::Ref<Window> window_;
    objc::Ref<TextView> view_;
};

// One row of the key table. Ranges are location and length in UTF-16 units, while the strings are
// UTF-8: "a", an emoji and "b" make six bytes but four units, the emoji taking units 1 and 2.
struct KeyCase {
    const char* start;  // the text; the caret at its end unless 'select' says otherwise
    TextRange select;
    // Pressed in order, each with its own modifier flags.
    std::vector<std::pair<const char*, unsigned long>> keys;
    const char* text;
    TextRange selection;
};

TEST_F(TextViews, KeysEditAndMoveAsATable)
{
    // In the row with the combining mark, the caret goes from 3 over "x" to 2, and one backspace
    // removes the letter and its mark together, leaving "x" at 0. Up and down count columns from
    // the line's start: 7 in "abcd\nefgh" is column 2 of the second line, so up gives 2; up from
    // the first line goes to 0 and down from the last to 9. Literals are split before "b" because
    // a hex escape would otherwise take it as another digit.
    const KeyCase cases[] = {
        {"", {0, 0}, {{"a", 0}, {"b", 0}, {"c", 0}}, "abc", {3, 0}},
        {"abc", {3, 0}, {{kLeft, 0}, {kLeft, 0}, {"X", 0}}, "aXbc", {2, 0}},
        {"abc", {3, 0}, {{kBackspace, 0}}, "ab", {2, 0}},
        {"abc", {0, 0}, {{kForwardDelete, 0}}, "bc", {0, 0}},
        {"abc", {0, 0}, {{kBackspace, 0}}, "abc", {0, 0}},
        {"abc", {3, 0}, {{kForwardDelete, 0}}, "abc", {3, 0}},
        // A combining mark goes with its letter, a surrogate pair as one.
        {"e\xCC\x81x", {3, 0}, {{kLeft, 0}, {kBackspace, 0}}, "x", {0, 0}},
        {"a\xF0\x9F\x98\x80" "b", {3, 0}, {{kBackspace, 0}}, "ab", {1, 0}},
        {"a\xF0\x9F\x98\x80" "b", {1, 0}, {{kRight, kShiftKeyMask}}, "a\xF0\x9F\x98\x80" "b", {1, 2}},
        // Shift extends; a plain arrow collapses to the selection's side.
        {"hello", {5, 0}, {{kLeft, kShiftKeyMask}, {kLeft, kShiftKeyMask}}, "hello", {3, 2}},
        {"hello", {1, 3}, {{kLeft, 0}}, "hello", {1, 0}},
        {"hello", {1, 3}, {{kRight, 0}}, "hello", {4, 0}},
        {"hello", {1, 3}, {{"Z", 0}}, "hZo", {2, 0}},
        // Home and End by line; command-up and -down by document.
        {"hello world", {5, 0}, {{kHome, 0}, {"<", 0}, {kEnd, 0}, {">", 0}}, "<hello world>", {13, 0}},
        {"one\ntwo", {5, 0}, {{kHome, kShiftKeyMask}}, "one\ntwo", {4, 1}},
        {"one\ntwo", {5, 0}, {{kUp, kCommandKeyMask}}, "one\ntwo", {0, 0}},
        {"one\ntwo", {1, 0}, {{kDown, kCommandKeyMask}}, "one\ntwo", {7, 0}},
        // Option moves and deletes by word.
        {"one two three", {13, 0}, {{kLeft, kAlternateKeyMask}}, "one two three", {8, 0}},
        {"one two three", {0, 0}, {{kRight, kAlternateKeyMask}, {kRight, kAlternateKeyMask}}, "one two three", {7, 0}},
        {"one two three", {13, 0}, {{kBackspace, kAlternateKeyMask}}, "one two ", {8, 0}},
        {"one two three", {4, 0}, {{kForwardDelete, kAlternateKeyMask}}, "one  three", {4, 0}},
        // Up and down between lines keep the column.
        {"abcd\nefgh", {7, 0}, {{kUp, 0}}, "abcd\nefgh", {2, 0}},
        {"abcd\nefgh", {2, 0}, {{kDown, 0}}, "abcd\nefgh", {7, 0}},
        {"abcd\nefgh", {2, 0}, {{kUp, 0}}, "abcd\nefgh", {0, 0}},
        {"abcd\nefgh", {7, 0}, {{kDown, 0}}, "abcd\nefgh", {9, 0}},
        // Return types a new line in a text view; command-A selects all.
        {"ab", {1, 0}, {{"\r", 0}}, "a\nb", {2, 0}},
        {"abc", {1, 0}, {{"a", kCommandKeyMask}}, "abc", {0, 3}},
        // Non-ASCII typing arrives as UTF-8 characters.
        {"", {0, 0}, {{"\xC3\xA9", 0}, {"\xE2\x82\xAC", 0}, {"\xF0\x9F\x98\x80", 0}}, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {4, 0}},
    };
    for (const KeyCase& c : cases) {
        // The text goes in before the selection, as setting it moves the caret to the end.
        Set(c.start);
        view_->setSelectedRange(c.select);
        for (const auto& [key, modifiers] : c.keys) Press(key, modifiers);
        // Many rows share this check, so the message names the starting text of the row that
        // failed.
        EXPECT_EQ(Text(), c.text) << "from \"" << c.start << "\"";
        EXPECT_EQ(view_->selectedRange(), c.selection) << "from \"" << c.start << "\" to \"" << c.text << "\"";
    }
}

TEST_F(TextViews, TheDelegateIsAskedAndToldInOrder)
{
    objc::Ref<TextDelegate> delegate = objc::MakeRef<TextDelegate>();
    // Done before the delegate is set, so the caret's move to the end is not logged.
    Set("ab");
    view_->setDelegate(delegate.get());
    Press("c");
    // The question comes before the change, with the range to be replaced: an empty one at 2. The
    // selection is reported before the change of text.
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"should 2,0 c", "selection", "didChange"}));
    delegate->log.clear();
    delegate->refuse = true;
    Press("d");
    // A backspace asks as well: the caret at 3 gives the range 2,1 with nothing to put in its
    // place. After a refusal neither the selection nor the text is reported, as nothing changed.
    Press(kBackspace);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"should 3,0 d", "should 2,1 "}));
    // Changes made by the program ask nobody; the caret moved to the end is reported.
    delegate->log.clear();
    Set("vwxyz");
    EXPECT_EQ(Text(), "vwxyz");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"selection"}));
}

TEST_F(TextViews, TheDelegateMayTakeACommand)
{
    objc::Ref<TextDelegate> delegate = objc::MakeRef<TextDelegate>();
    view_->setDelegate(delegate.get());
    Set("abc");
    // The command that backspace stands for. By answering YES the delegate says that it dealt with
    // it, so the view deletes nothing.
    delegate->takeCommand = objc::SelectorFromString("deleteBackward:");
    Press(kBackspace);
    EXPECT_EQ(Text(), "abc");
    // Left stands for another command, which the delegate declines, so the view moves the caret
    // from 3 to 2.
    Press(kLeft);
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
}

TEST_F(TextViews, ANonEditableViewSelectsAndCopiesButBeepsOnTyping)
{
    Set("fixed");
    view_->setEditable(false);
    // The count goes on across tests, so only its growth from here can be checked.
    const uint32_t beeps = platform::carbon::BeepCount();
    Press("x");
    EXPECT_EQ(Text(), "fixed");
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
    // The caret still stands at 5, behind "fixed", so extending left by one selects the "d" at 4.
    Press(kLeft, kShiftKeyMask);
    EXPECT_EQ(view_->selectedRange(), (TextRange{4, 1}));
}

TEST_F(TextViews, AHighSurrogateTypedBeforeALowOneLeavesTheCaretAfterThePair)
{
    // Lone halves typed one by one at the start: the high one joins the low
    // one after it, and the caret must not stand between them.
    view_->InsertText(u"a");
    view_->setSelectedRange({0, 0});
    // A lone low half is one unit, with nothing before it to join, so the caret goes to 1.
    view_->InsertText(std::u16string(1, char16_t(0xDFDF)));
    EXPECT_EQ(view_->selectedRange(), (TextRange{1, 0}));
    view_->setSelectedRange({0, 0});
    // The high half lands at 0 in front of the low one. Plain counting would put the caret at 1,
    // inside the new pair; it must go on to 2.
    view_->InsertText(std::u16string(1, char16_t(0xD881)));
    EXPECT_EQ(view_->Text(), (std::u16string{char16_t(0xD881), char16_t(0xDFDF), u'a'}));
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
    // A high half typed at the end, with nothing after it, keeps the caret after it.
    view_->setSelectedRange({3, 0});
    // The text is three units long here, so this half becomes the fourth and the caret ends at 4.
    view_->InsertText(std::u16string(1, char16_t(0xD800)));
    EXPECT_EQ(view_->selectedRange(), (TextRange{4, 0}));
}

TEST_F(TextViews, CutCopyAndPasteGoThroughTheClipboard)
{
    // In units: "café" takes 0 to 3, the space 4, the emoji 5 and 6 and the "!" 7. So {0, 4}
    // selects the word and {5, 2} the whole emoji.
    Set("caf\xC3\xA9 \xF0\x9F\x98\x80!");
    view_->setSelectedRange({0, 4});
    Press("c", kCommandKeyMask);
    // The clipboard keeps Unicode text as big-endian UTF-16 bytes, so the expected text is
    // converted before comparing.
    EXPECT_EQ(GetScrapFlavor(kScrapFlavorUnicode), Utf16BigEndianBytes(u"caf\u00e9"));
    view_->setSelectedRange({5, 2});
    Press("x", kCommandKeyMask);
    EXPECT_EQ(Text(), "caf\xC3\xA9 !");
    EXPECT_EQ(Utf8FromUtf16(Utf16FromBigEndianBytes(*GetScrapFlavor(kScrapFlavorUnicode))), "\xF0\x9F\x98\x80");
    view_->setSelectedRange({0, 0});
    Press("v", kCommandKeyMask);
    EXPECT_EQ(Text(), "\xF0\x9F\x98\x80" "caf\xC3\xA9 !");
    // The pasted emoji is two units long, so the caret stands at 2, after it, with nothing
    // selected. The copy and cut that follow rely on that.
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
    // Nothing selected: copy and cut leave the clipboard alone.
    Press("c", kCommandKeyMask);
    Press("x", kCommandKeyMask);
    EXPECT_EQ(Utf8FromUtf16(Utf16FromBigEndianBytes(*GetScrapFlavor(kScrapFlavorUnicode))), "\xF0\x9F\x98\x80");
}

TEST_F(TextViews, AFieldEditorEndsEditingOnReturnTabAndEscape)
{
    objc::Ref<TextDelegate> delegate = objc::MakeRef<TextDelegate>();
    view_->setFieldEditor(true);
    view_->setDelegate(delegate.get());
    // Reports the caret's move to the delegate, which is already set; the loop clears the log
    // before each key.
    Set("one");
    const struct {
        const char* key;
        unsigned long modifiers;
        TextMovement movement;
    } cases[] = {{"\r", 0, kTextMovementReturn},
                 {"\t", 0, kTextMovementTab},
                 {"\x19", kShiftKeyMask, kTextMovementBacktab},
                 {"\x1b", 0, kTextMovementCancel}};
    for (const auto& c : cases) {
        delegate->log.clear();
        Press(c.key, c.modifiers);
        EXPECT_EQ(Text(), "one");
        EXPECT_EQ(view_->LastTextMovement(), c.movement);
        // A single entry: the key asked for no change and altered no text. It ends the editing,
        // and LastTextMovement tells which key it was.
        EXPECT_EQ(delegate->log, (std::vector<std::string>{"didEnd"}));
    }
    // Pasted line ends become spaces.
    ClearCurrentScrap();
    // Put on the clipboard by hand, to get a line end that a field editor may not take over as it
    // is. The caret stands after "one", so the paste gives "onea b".
    PutScrapFlavor(kScrapFlavorUnicode, Utf16BigEndianBytes(u"a\nb"));
    view_->setDelegate(nullptr);
    Press("v", kCommandKeyMask);
    EXPECT_EQ(Text(), "onea b");
}

TEST_F(TextViews, ClicksPlaceExtendAndSelectWords)
{
    Set("alpha beta gamma");
    // The content is flipped: points read top-down; the view starts at (10, 10).
    const Rect caretAtSix = [&] {
        view_->setSelectedRange({6, 0});
        return view_->CaretRect();
    }();
    // From the view to the window: its origin of 10 plus the caret's place. One point to the right
    // of the caret is still in the left half of the letter, so the click rounds to 6 and not to 7,
    // and half the height keeps it on the line.
    const double x = 10 + caretAtSix.origin.x + 1, y = 10 + caretAtSix.origin.y + caretAtSix.size.height / 2;
    window_->sendEvent(control_test::Mouse(window_.get(), kLeftMouseDown, x, y).get());
    window_->sendEvent(control_test::Mouse(window_.get(), kLeftMouseUp, x, y).get());
    EXPECT_EQ(view_->selectedRange(), (TextRange{6, 0}));
    EXPECT_EQ(window_->FirstResponderView(), view_.get());
}

TEST(TextBoundariesTest, CharactersWordsAndParagraphs)
{
    // Units: a 0, b 1, combining mark 2, c 3, space 4, emoji 5 and 6, d 7, "\r" 8, "\n" 9, "next"
    // 10 to 13, so the text is 14 long. The expected numbers below follow from this.
    const std::u16string text = u"ab\u0301c \U0001F600d\r\nnext";
    EXPECT_EQ(NextCharacterBoundary(text, 1), 3);
    EXPECT_EQ(PreviousCharacterBoundary(text, 3), 1);
    EXPECT_EQ(NextCharacterBoundary(text, 5), 7);
    EXPECT_EQ(NextCharacterBoundary(text, 6), 7);  // inside the pair: from its start
    EXPECT_EQ(NextCharacterBoundary(text, 8), 10);  // "\r\n" is one step
    EXPECT_EQ(PreviousCharacterBoundary(text, 10), 8);
    // 2 lies between "b" and its mark, 9 between "\r" and "\n"; a caret may stand at neither.
    EXPECT_FALSE(IsCharacterBoundary(text, 2));
    EXPECT_FALSE(IsCharacterBoundary(text, 9));
    // A paragraph takes in its separator, so the first runs up to 10. The last has none and is
    // just the four letters.
    EXPECT_EQ(ParagraphRangeAt(text, 9), (TextRange{0, 10}));
    EXPECT_EQ(ParagraphRangeAt(text, 10), (TextRange{10, 4}));
    EXPECT_EQ(WordRangeAt(text, 12), (TextRange{10, 4}));
    // 14 is the end of the text, past the last letter, and still finds the word before it.
    EXPECT_EQ(WordRangeAt(text, 14), (TextRange{10, 4}));
    // From the space at 4 the search passes the emoji, which is no part of a word, and stops after
    // the "d". Backward from 10 it skips the line end and stops at the start of the same "d".
    EXPECT_EQ(NextWordEnd(text, 4), 8);
    EXPECT_EQ(PreviousWordStart(text, 10), 7);
}

TEST_F(TextViews, TypingCoalescesIntoOneUndoStepUntilTheCaretMoves)
{
    Press("a");
    Press("b");
    // A space does not end the step: the four keys up to "c" are undone together.
    Press(" ");
    Press("c");
    // Moves the caret from 4 to 3, in front of the "c", and closes the step.
    Press(kLeft);
    Press("X");  // a new step after the move
    EXPECT_EQ(Text(), "ab Xc");
    Press("z", kCommandKeyMask);
    EXPECT_EQ(Text(), "ab c");
    // Undo puts back the caret as well as the text: 3 is where "X" was typed.
    EXPECT_EQ(view_->selectedRange(), (TextRange{3, 0}));
    Press("z", kCommandKeyMask);
    EXPECT_EQ(Text(), "");
    const uint32_t beeps = platform::carbon::BeepCount();
    Press("z", kCommandKeyMask);  // nothing left: a beep
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
    // Redo takes the steps in the order they were made, first the typing of "ab c", then the "X".
    Press("z", kCommandKeyMask | kShiftKeyMask);
    EXPECT_EQ(Text(), "ab c");
    Press("z", kCommandKeyMask | kShiftKeyMask);
    EXPECT_EQ(Text(), "ab Xc");
    // Backspaces in a row are one step too; a paste is a step of its own.
    Press(kEnd);
    Press(kBackspace);
    Press(kBackspace);
    EXPECT_EQ(Text(), "ab ");
    // One undo brings back both deleted letters, "c" and "X".
    Press("z", kCommandKeyMask);
    EXPECT_EQ(Text(), "ab Xc");
    // A new change forgets what could be redone.
    Press("!");
    // The undo above left the two deletions to be redone; typing "!" starts from the restored
    // text, so they no longer apply and are dropped.
    EXPECT_FALSE(view_->CanRedo());
}

TEST_F(TextViews, BulletsHideTheTextAndRefuseCopyAndUndo)
{
    Set("secret");
    view_->SetShowsBullets(true);
    view_->selectAll(nullptr);
    // Emptied first, so that a missing Unicode flavor shows that neither copy nor cut put anything
    // there.
    ClearCurrentScrap();
    Press("c", kCommandKeyMask);
    Press("x", kCommandKeyMask);
    EXPECT_FALSE(GetScrapFlavor(kScrapFlavorUnicode).has_value());
    EXPECT_EQ(Text(), "secret");
    // Typing still works and replaces the selection. It leaves no undo step, since undoing it
    // would bring the hidden text back.
    Press("q");
    EXPECT_EQ(Text(), "q");
    EXPECT_FALSE(view_->CanUndo());
    // Each character shows as one bullet, a surrogate pair too.
    Set("a\xF0\x9F\x98\x80");
    // "a" is one unit and the pair two, so {0, 3} covers both characters; they stand side by side
    // on one line and make one rectangle.
    EXPECT_EQ(view_->Layouts().RangeRects({0, 3}).size(), 1u);
}

// Edits as a table: the paragraphs kept up edit by edit equal a fresh layout's.
TEST(ParagraphLayoutsTest, IncrementalEditsMatchAFreshLayout)
{
    control_test::UseTestFonts();
    struct Edit {
        // Counted in the text as the edits before it left it. From "abc", {0, 3} empties the text,
        // "\n" goes in at 0 and "q" at 1, giving "\nq".
        TextRange range;
        const char16_t* text;
    };
    // The row with four lines replaces units 1 to 7 of "l1\nl2\nl3\nl4", two separators among
    // them, by "X\nY". That leaves "lX\nY\nl4", three paragraphs where there were four.
    const struct {
        const char16_t* start;
        std::vector<Edit> edits;
    } cases[] = {
        {u"one\ntwo\nthree", {{{3, 1}, u""}}},            // a separator removed joins two
        {u"one\ntwo", {{{2, 0}, u"\n\n"}}},               // separators added split one
        {u"a\rb", {{{2, 0}, u"\n"}}},                     // "\r" then "\n": one separator
        {u"a\r\nb", {{{2, 1}, u""}}},                     // the "\n" of "\r\n" removed
        {u"x\u2029y\u2028z", {{{1, 1}, u"-"}}},
        {u"abc", {{{0, 3}, u""}, {{0, 0}, u"\n"}, {{1, 0}, u"q"}}},
        {u"l1\nl2\nl3\nl4", {{{1, 7}, u"X\nY"}}},
        {u"", {{{0, 0}, u"\n"}, {{0, 1}, u""}}},
        {u"", {{{0, 0}, u"\n"}, {{0, 0}, u"q"}}},  // typed before a separator that ends the text
        {u"a\n", {{{1, 0}, u"b"}}},
        {u"a\nb\n", {{{0, 1}, u"x\ny"}}},
    };
    for (const auto& c : cases) {
        objc::Ref<MutableAttributedString> s = MutableAttributedString::Make(c.start, EmptyAttributes());
        ParagraphLayouts kept(*s);
        kept.SetContainerWidth(300);
        // The result is not needed: asking for the height has the starting text laid out, so that
        // the edits meet layouts already made.
        kept.TotalHeight();
        // Each replaceCharacters below reaches kept through this handler. It refers to kept, so
        // the string must not be edited once kept is gone.
        s->setEditedHandler([&](TextRange edited, long delta) { kept.TextEdited(edited, delta); });
        for (const Edit& e : c.edits) s->replaceCharacters(e.range, e.text);
        // Made from the finished text, so it has seen none of the edits and serves as the measure.
        ParagraphLayouts fresh(*s);
        // The same width as for kept, as the width decides where lines wrap and so how high they
        // are.
        fresh.SetContainerWidth(300);
        // Must hold before the loop, which uses the fresh layout's indices on both.
        ASSERT_EQ(kept.ParagraphCount(), fresh.ParagraphCount()) << Utf8FromUtf16(c.start);
        for (long i = 0; i < fresh.ParagraphCount(); ++i) {
            EXPECT_EQ(kept.ParagraphRange(i), fresh.ParagraphRange(i)) << Utf8FromUtf16(c.start) << " #" << i;
            EXPECT_EQ(kept.TopOf(i), fresh.TopOf(i)) << Utf8FromUtf16(c.start) << " #" << i;
        }
        EXPECT_EQ(kept.TotalHeight(), fresh.TotalHeight());
    }
}

// A text view as the document of a scroll view only 60 points high, so that a few lines are enough
// to make it scroll.
class ScrollingTextViews : public testing::Test {
protected:
    void SetUp() override
    {
        control_test::UseTestFonts();
        window_ = control_test::MakeWindow(220, 120);
        scroll_ = ScrollView::Make(MakeRect(10, 10, 200, 60));
        view_ = TextView::Make(MakeRect(0, 0, 200, 60));
        scroll_->setDocumentView(view_.get());
        window_->contentView()->addSubview(scroll_.get());
        window_->makeFirstResponder(view_.get());
    }
    void TearDown() override { window_->close(); }
    void Press(const char* characters, unsigned long modifiers = 0)
    {
        window_->sendEvent(control_test::Key(window_.get(), characters, modifiers).get());
    }
    control_test::HeadlessScope headless_;
    objc::Ref<Window> window_;
    objc::Ref<ScrollView> scroll_;
    objc::Ref<TextView> view_;
};

TEST_F(ScrollingTextViews, TheViewGrowsWithItsTextAndTheCaretStaysInSight)
{
    scroll_->setHasVerticalScroller(true);
    // Twelve lines, each ended by Return, leave the caret on an empty thirteenth. The text is then
    // higher than the scroll view, and the view must have grown by at least the twelve.
    for (int i = 0; i < 12; ++i) {
        Press("l");
        Press("\r");
    }
    const double lineHeight = view_->CaretRect().size.height;
    EXPECT_GE(view_->frame().size.height, 12 * lineHeight);
    // The caret's line is inside the visible part.
    const Rect visible = scroll_->contentView()->documentVisibleRect();
    const Rect caret = view_->CaretRect();
    EXPECT_GE(caret.origin.y, visible.origin.y);
    // Half a point is allowed for rounding.
    EXPECT_LE(caret.origin.y + caret.size.height, visible.origin.y + visible.size.height + 0.5);
    // The scroller's value runs from 0 at the top to 1 at the bottom, so the view must be scrolled
    // close to the end.
    EXPECT_GT(scroll_->verticalScroller()->doubleValue(), 0.9);
    // Going to the top scrolls back.
    Press(kUp, kCommandKeyMask);
    EXPECT_EQ(scroll_->contentView()->documentVisibleRect().origin.y, 0);
}

TEST_F(ScrollingTextViews, WrappingFollowsTheWidthAndAHorizontalScrollerStopsIt)
{
    const std::u16string line = u"a long line of words that is wider than the two hundred points of the view";
    view_->SetText(line);
    // The less one is a tolerance: the single paragraph must be about two lines high or more,
    // which it reaches only by wrapping.
    EXPECT_GT(view_->Layouts().HeightOf(0), 2 * view_->CaretRect().size.height - 1);  // wrapped
    EXPECT_EQ(view_->frame().size.width, scroll_->contentSize().width);
    // Unwrapped, with the view growing sideways: one line, a wider view.
    scroll_->setHasHorizontalScroller(true);
    // With wrapping off the line stays whole, and horizontal resizing lets sizeToFit widen the
    // frame to hold it.
    view_->SetWrapsLines(false);
    view_->setHorizontallyResizable(true);
    view_->sizeToFit();
    // Half a line of slack still tells one line from two.
    EXPECT_LT(view_->Layouts().HeightOf(0), 1.5 * view_->CaretRect().size.height);
    EXPECT_GT(view_->frame().size.width, scroll_->contentSize().width);
    // The caret at the end is scrolled into sight.
    view_->setSelectedRange({0, 0});
    // The caret was just put at 0, so this is a move across the whole line, and bringing it into
    // sight must scroll sideways.
    view_->setSelectedRange({long(line.size()), 0});
    EXPECT_GT(scroll_->contentView()->documentVisibleRect().origin.x, 0);
}

TEST_F(TextViews, DragsExtendByWordAndParagraphAfterMultipleClicks)
{
    Set("one two three\nfour five");
    // Finds the window point of a character by putting the caret there, which changes the
    // selection. All three points are therefore taken before the first click.
    auto point = [&](long index) {
        view_->setSelectedRange({index, 0});
        const Rect r = view_->CaretRect();
        return std::pair<double, double>{10 + r.origin.x + 1, 10 + r.origin.y + r.size.height / 2};
    };
    const auto [x1, y1] = point(5);   // inside "two"
    const auto [x2, y2] = point(9);   // inside "three"
    const auto [x3, y3] = point(16);  // inside "four"
    auto send = [&](unsigned type, double x, double y, long clicks) {
        objc::Ref<Event> e = control_test::Mouse(window_.get(), type, x, y);
        // The helper's event is given no click count, so its record is copied, changed and made
        // into a new event.
        EventRecord r = e->Record();
        r.clickCount = clicks;
        window_->sendEvent(Event::Make(r).get());
    };
    send(kLeftMouseDown, x1, y1, 2);
    send(kLeftMouseDragged, x2, y2, 2);
    send(kLeftMouseUp, x2, y2, 2);
    // The double click takes "two", 4 to 6, and the drag adds words whole: "three" ends at 13, so
    // the length is 9, though the pointer stopped at 9.
    EXPECT_EQ(view_->selectedRange(), (TextRange{4, 9}));  // "two three"
    send(kLeftMouseDown, x1, y1, 3);
    send(kLeftMouseDragged, x3, y3, 3);
    send(kLeftMouseUp, x3, y3, 3);
    // After a triple click the drag goes by paragraph, so reaching "four" takes in both lines, 23
    // units.
    EXPECT_EQ(view_->selectedRange(), (TextRange{0, 23}));
    // Shift-click extends from the anchor.
    send(kLeftMouseDown, x1, y1, 1);
    send(kLeftMouseUp, x1, y1, 1);
    objc::Ref<Event> e = control_test::Mouse(window_.get(), kLeftMouseDown, x2, y2);
    EventRecord r = e->Record();
    r.modifierFlags = kShiftKeyMask;
    r.clickCount = 1;
    window_->sendEvent(Event::Make(r).get());
    send(kLeftMouseUp, x2, y2, 1);
    // The plain click set the anchor at 5 and the shift-click ends at 9. With a click count of 1
    // the selection is not widened to words.
    EXPECT_EQ(view_->selectedRange(), (TextRange{5, 4}));
}

TEST_F(TextViews, RichTextCopiedInTheApplicationPastesWithItsStyles)
{
    Set("plain bold");
    // The checks below compare font addresses, so the pointer that is set here is the one to look
    // for.
    const text::Font* bold = &text::Font::Get({.family = "DejaVu Sans", .size = 13, .bold = true});
    view_->setFont_range(bold, {6, 4});
    view_->setSelectedRange({4, 4});  // "n bo"
    Press("c", kCommandKeyMask);
    view_->setSelectedRange({0, 0});
    Press("v", kCommandKeyMask);
    EXPECT_EQ(Text(), "n boplain bold");
    TextRange run;
    // The pasted "n bo" stands at 0 to 3: its "o" at 3 came from the bold word, while the "n" at 0
    // came from "plain" and must not be bold.
    EXPECT_EQ(view_->textStorage()->attributesAtIndex(3, &run)->GetAs<const text::Font*>(NSFontAttributeName)[0], bold);
    EXPECT_NE(view_->textStorage()->attributesAtIndex(0, &run)->GetAs<const text::Font*>(NSFontAttributeName)[0], bold);
    // Text another program put there pastes plain.
    ClearCurrentScrap();
    // The clipboard was cleared first, which drops what the view's own copy left there; now it
    // holds text without styles.
    PutScrapFlavor(kScrapFlavorUnicode, Utf16BigEndianBytes(u"xy"));
    view_->setSelectedRange({0, 0});
    Press("v", kCommandKeyMask);
    EXPECT_NE(view_->textStorage()->attributesAtIndex(0, &run)->GetAs<const text::Font*>(NSFontAttributeName)[0], bold);
    // A plain view takes the text alone.
    view_->setRichText(false);
    Set("z");
    view_->setSelectedRange({0, 1});
    view_->setFont_range(bold, {0, 1});
    Press("c", kCommandKeyMask);
    // Takes the bold off again after copying, so a bold letter at 1 could only come from the
    // clipboard.
    view_->setFont(&text::Font::Get({.family = "DejaVu Sans", .size = 13}));
    view_->setSelectedRange({1, 0});
    Press("v", kCommandKeyMask);
    EXPECT_NE(view_->textStorage()->attributesAtIndex(1, &run)->GetAs<const text::Font*>(NSFontAttributeName)[0], bold);
}

} // namespace
