// The text engine's scrap and drag data: the flavours pasted and dropped
// in their order of preference, the text limit and the change check on
// paste, 'styl' and 'ustl' made and applied (byte-exact fixtures and round
// trips), and drags of the selection moved, copied and refused.
#include <gtest/gtest.h>

#include <map>

#include "AtsuTestSupport.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/InputState.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/StyleStream.h"
#include "platform/carbon/SysBeep.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "platform/carbon/StyleScrap.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;
namespace appkit = platform::appkit;
using atsutest::Insert;
using atsutest::TextOf;

namespace {

// Each flavour type is four ASCII characters packed into a number with the first in the high byte:
// 0x75747874 is 'utxt' and 0x54455854 is 'TEXT'.
constexpr uint32_t kUtxt = 0x75747874, kText = 0x54455854, kUstl = 0x7573746C, kStyl = 0x7374796C,
                   kOwn = 0x4F587632;

struct Engine : AtsuEdit {
    explicit Engine(const std::u16string& text = u"")
    {
        atsutest::UseEngineFonts();
        SetBounds({0, 0, 100, 300});
        Insert(*this, text);
        SetSelection(0, 0);
    }
    bool refuse = false;
    // Refusing comes before the engine's own check, which still decides when refuse is off.
    bool IsChangeAllowed(uint32_t s, uint32_t l, uint32_t p, const string& t, bool f) override
    {
        return !refuse && AtsuEdit::IsChangeAllowed(s, l, p, t, f);
    }
};

// Writes the high byte of each unit first whatever the byte order of the machine, so U+00FC
// becomes 00 FC. Surrogates are written as they stand, one unit at a time.
std::string BE16(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) out += char(c >> 8), out += char(c & 0xFF);
    return out;
}

struct Scrap {
    std::map<uint32_t, std::string> flavors;
    // The function returned points back at this Scrap and hands out pointers into its map. The
    // Scrap has to outlive it, and a flavour must not be removed while its bytes are in use.
    AtsuEdit::ScrapSource Source() const
    {
        // A null pointer means that the scrap lacks the flavour, which is different from a flavour
        // that holds no bytes.
        return [this](uint32_t type) -> const std::string* {
            auto it = flavors.find(type);
            return it == flavors.end() ? nullptr : &it->second;
        };
    }
};

// Takes over the handle: the bytes are copied out and the handle is disposed of, so the caller
// must not use it again. A null handle gives an empty string.
std::string Bytes(carbon::Handle h)
{
    std::string out = h ? std::string(*h, size_t(carbon::GetHandleSize(h))) : std::string();
    if (h) carbon::DisposeHandle(h);
    return out;
}

// "plain BOLD plain" with the middle word bold and red.
void StyleMiddleWord(AtsuEdit& e)
{
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 6, 10);
    e.SetTextColor({0xFFFF, 0, 0}, 6, 10);
}

} // namespace

TEST(AtsuEditScrap, PasteTakesUnicodeFirstThenTextInTheSelectionEncoding)
{
    // Text comes from 'utxt' when both flavours are there, and from 'TEXT' otherwise. Style data
    // with no text is nothing to paste, so DoPaste returns false, as it does for an empty scrap.
    struct Case {
        std::map<uint32_t, std::string> flavors;
        bool result;
        const char16_t* after;
    } cases[] = {
        {{{kUtxt, BE16(u"\u00FCber")}, {kText, "text"}}, true, u"[\u00FCber]"},
        {{{kText, "caf\x8E"}}, true, u"[caf\u00E9]"},
        {{{kUtxt, BE16(u"ab") + "\x01"}}, true, u"[ab]"},  // an odd last byte is dropped
        {{{kStyl, std::string(2, '\0')}}, false, u"[]"},
        {{}, false, u"[]"},
    };
    for (const Case& c : cases) {
        Engine e(u"[]");
        // Encoding 0 is MacRoman, in which the byte 0x8E of the 'TEXT' case is é.
        e.mSelTextEncoding = 0;
        e.SetSelection(1, 1);
        Scrap scrap{c.flavors};
        EXPECT_EQ(e.DoPaste(false, scrap.Source()), c.result);
        EXPECT_EQ(TextOf(e), c.after);
    }
}

TEST(AtsuEditScrap, PasteRespectsReadOnlyTheLimitAndTheChangeCheck)
{
    Scrap scrap{{{kUtxt, BE16(u"xyz")}}};
    Engine readOnly(u"ab");
    readOnly.mReadOnly = true;
    EXPECT_FALSE(readOnly.DoPaste(false, scrap.Source()));

    Engine limited(u"abcd");
    limited.SetMaxLength(6);
    limited.SetSelection(4, 4);
    uint32_t beeps = carbon::BeepCount();
    // 4 + 3 = 7 units would pass the limit of 6. The paste is dropped whole, not cut to fit, and
    // the beep comes with a true result because the command was dealt with.
    EXPECT_TRUE(limited.DoPaste(false, scrap.Source()));
    EXPECT_EQ(TextOf(limited), u"abcd");
    EXPECT_EQ(carbon::BeepCount(), beeps + 1);
    limited.SetSelection(2, 4);  // replacing two leaves room
    EXPECT_TRUE(limited.DoPaste(false, scrap.Source()));
    EXPECT_EQ(TextOf(limited), u"abxyz");

    Engine refusing(u"ab");
    refusing.refuse = true;
    // A change that the check refuses also counts as handled but makes no beep, so the count below
    // is still the one from the limit.
    EXPECT_TRUE(refusing.DoPaste(true, scrap.Source()));
    EXPECT_EQ(TextOf(refusing), u"ab");
    EXPECT_EQ(carbon::BeepCount(), beeps + 1);
}

TEST(AtsuEditScrap, StyleScrapIsByteExact)
{
    ScrpSTElement e{};
    e.scrpStartChar = 0x01020304;
    e.scrpHeight = 15;
    e.scrpAscent = -2;
    e.scrpFont = 0x0203;
    e.scrpFace = 0x25;
    e.filler = 0;
    e.scrpSize = 12;
    e.scrpColor = {0xFFFF, 0x8080, 0x0001};
    std::string bytes = EncodeStyleScrap({e});
    // A two-byte count, then 20 bytes for each element, high bytes first: start (4), height (2),
    // ascent (2, with -2 as FF FE), font (2), face (1), filler (1), size (2) and three colour
    // parts of 2 each. One element makes 22 bytes.
    const char expected[] = "\x00\x01"
                            "\x01\x02\x03\x04\x00\x0F\xFF\xFE\x02\x03\x25\x00\x00\x0C\xFF\xFF\x80\x80\x00\x01";
    // The length has to be given because the data has zero bytes in it; the 1 taken off is the
    // literal's own terminator.
    EXPECT_EQ(bytes, std::string(expected, sizeof expected - 1));
    auto back = DecodeStyleScrap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].scrpStartChar, e.scrpStartChar);
    EXPECT_EQ(back[0].scrpAscent, -2);
    EXPECT_EQ(back[0].scrpColor.green, 0x8080);
    // Only whole elements count, and a count below 1 gives none.
    EXPECT_TRUE(DecodeStyleScrap(reinterpret_cast<const uint8_t*>(bytes.data()), 21).empty());
    std::string negative = bytes;
    // The count is signed: FF 01 reads as -255.
    negative[0] = '\xFF';
    EXPECT_TRUE(DecodeStyleScrap(reinterpret_cast<const uint8_t*>(negative.data()), negative.size()).empty());
    // The count is only an upper bound. The 22 bytes have room for one element after the count, so
    // one is returned.
    std::string many = bytes;
    many[1] = 9;  // claims nine, holds one
    EXPECT_EQ(DecodeStyleScrap(reinterpret_cast<const uint8_t*>(many.data()), many.size()).size(), 1u);
}

TEST(AtsuEditScrap, StyleStreamLayoutIsByteExact)
{
    StyleStream stream;
    stream.textLength = 5;
    stream.runs.push_back({5, {{kATSUQDBoldfaceTag, std::string(1, '\1')}}});
    std::string bytes = EncodeStyleStream(stream);
    // The header is 24 bytes: the text length 5 is at offset 2, the run count at 14 and the offset
    // of the runs, 0x18 = 24, at 18. The run gives its length, 5, and its style size, 0x17 = 23.
    // Those 23 bytes are 14 that include the attribute count, then the tag (4), the value size (4)
    // and the value (1). The whole is 24 + 8 + 23 = 55 bytes.
    const char expected[] = "\x00\x00" "\x00\x00\x00\x05" "\x00\x00\x00\x00" "\x00\x00\x00\x00"
                            "\x00\x00\x00\x01" "\x00\x00\x00\x18" "\x00\x00"
                            "\x00\x00\x00\x05" "\x00\x00\x00\x17"
                            "\x00\x00" "\x00\x00\x00\x01" "\x00\x00\x00\x00" "\x00\x00\x00\x00"
                            "\x00\x00\x01\x00" "\x00\x00\x00\x01" "\x01";
    EXPECT_EQ(bytes, std::string(expected, sizeof expected - 1));
    auto back = DecodeStyleStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->runs, stream.runs);
    // A run cut short is dropped; a header cut short or a run offset past the end is no stream.
    auto cut = DecodeStyleStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - 1);
    // Losing the last byte leaves 22 of the run's 23 style bytes. The header is still whole, so
    // there is a stream, but one without runs.
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->runs.empty());
    EXPECT_FALSE(DecodeStyleStream(reinterpret_cast<const uint8_t*>(bytes.data()), 23));
    std::string far = bytes;
    // This makes the offset of the runs 0x7F000018, far beyond the 55 bytes.
    far[18] = '\x7F';
    EXPECT_FALSE(DecodeStyleStream(reinterpret_cast<const uint8_t*>(far.data()), far.size()));
}

TEST(AtsuEditScrap, CopyAtARunBoundaryListsTheTouchingRunAndBothFormatsRestoreTheStyles)
{
    Engine source(u"plain BOLD plain");
    StyleMiddleWord(source);
    // [6, 10) starts exactly where the bold run starts.
    std::string styl = Bytes(source.GetTEStyl(6, 4));
    auto elements = DecodeStyleScrap(reinterpret_cast<const uint8_t*>(styl.data()), styl.size());
    ASSERT_GE(elements.size(), 2u);
    // The plain run that ends at 6 is listed although none of its text is copied. Both elements
    // therefore start at 0, and the second is the one that styles the text.
    EXPECT_EQ(elements[0].scrpStartChar, 0);
    EXPECT_EQ(elements[0].scrpFace, 0);
    EXPECT_EQ(elements[1].scrpStartChar, 0);
    EXPECT_EQ(elements[1].scrpFace, 1);
    EXPECT_EQ(elements[1].scrpColor.red, 0xFFFF);
    EXPECT_EQ(elements[1].scrpSize, 12);
    EXPECT_EQ(elements[1].scrpHeight, elements[1].scrpAscent + 3);
    std::string ustl = Bytes(source.GetUStyl(6, 4));
    auto stream = DecodeStyleStream(reinterpret_cast<const uint8_t*>(ustl.data()), ustl.size());
    ASSERT_TRUE(stream);
    ASSERT_GE(stream->runs.size(), 2u);
    // In this format the touching run shows as a run of length 0, so the lengths still add up to
    // the four units copied.
    EXPECT_EQ(stream->runs[0].length, 0u);
    EXPECT_EQ(stream->runs[1].length, 4u);

    // Only one of the two style flavours is on the scrap in each round, so each has to restore the
    // styles without help from the other.
    for (bool unicodeStyles : {true, false}) {
        Engine target(u"xx");
        target.SetSelection(1, 1);
        Scrap scrap;
        scrap.flavors[kUtxt] = BE16(u"BOLD");
        if (unicodeStyles)
            scrap.flavors[kUstl] = ustl;
        else
            scrap.flavors[kStyl] = styl;
        ASSERT_TRUE(target.DoPaste(true, scrap.Source()));
        EXPECT_EQ(TextOf(target), u"xBOLDx");
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 1, 5), AtsuEdit::kOn) << unicodeStyles;
        // The characters on either side of the paste must stay plain: the styles cover 1 to 5 of
        // "xBOLDx" and nothing more.
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 0, 1), AtsuEdit::kOff);
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 5, 6), AtsuEdit::kOff);
        RGBColor c{};
        target.GetTextColor(&c, 1, 5);
        EXPECT_EQ(c.red, 0xFFFF);
        EXPECT_EQ(c.green, 0);
    }
}

TEST(AtsuEditScrap, UnicodeStylesWinAndShortStyleDataIsIgnored)
{
    Engine source(u"plain BOLD plain");
    StyleMiddleWord(source);
    std::string ustl = Bytes(source.GetUStyl(6, 4));
    Engine italic(u"abcd");
    italic.SetBoolAttribute(AtsuEdit::kItalic, AtsuEdit::kOn, 0, 4);
    std::string styl = Bytes(italic.GetTEStyl(0, 4));
    // The first row has both flavours and 'ustl' wins. Cut to 23 bytes, 'ustl' is one short of its
    // header and gives no styles, yet 'styl' is not used in its place. Cut to 20 bytes, 'styl' is
    // too short for its count and one element, which take 22.
    struct Case {
        std::string ustl, styl;
        int bold, italic;
    } cases[] = {
        {ustl, styl, AtsuEdit::kOn, AtsuEdit::kOff},
        {"", styl, AtsuEdit::kOff, AtsuEdit::kOn},
        {ustl.substr(0, 23), styl, AtsuEdit::kOff, AtsuEdit::kOff},  // short 'ustl' is still preferred
        {"", styl.substr(0, 20), AtsuEdit::kOff, AtsuEdit::kOff},
    };
    for (const Case& c : cases) {
        Engine target;
        Scrap scrap;
        scrap.flavors[kUtxt] = BE16(u"BOLD");
        // An empty string in the table stands for a flavour that is absent, so it must not be put
        // on the scrap as an empty one.
        if (!c.ustl.empty()) scrap.flavors[kUstl] = c.ustl;
        scrap.flavors[kStyl] = c.styl;
        target.DoPaste(true, scrap.Source());
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 0, 4), c.bold);
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kItalic, 0, 4), c.italic);
    }
}

TEST(AtsuEditScrap, PastedStylesStayInsideThePastedText)
{
    // Starts count from the paste point; a negative one, one past the
    // pasted text or one going back styles nothing outside it.
    struct Case {
        // The pasted text covers 2 to 6, and face 2 is italic. A start of -2 is held at the paste
        // point, so all of 2 to 6 is italic. Starts 0, 2 and 9 give italic from 2 + 2 = 4 up to
        // the end of the paste at 6. With starts 0, 3 and 1 the italic element ends before it
        // begins and styles nothing.
        const char* what;
        std::string styl;
        uint32_t italicFrom, italicTo;  // inside the whole text "ab" + "CDEF" + "gh"
    } cases[] = {
        {"negative", atsutest::StylScrap({{-2, 2}}), 2, 6},
        {"past the pasted text", atsutest::StylScrap({{0, 0}, {2, 2}, {9, 0}}), 4, 6},
        {"going back", atsutest::StylScrap({{0, 0}, {3, 2}, {1, 0}}), 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine target(u"abgh");
        target.SetSelection(2, 2);
        Scrap scrap;
        scrap.flavors[kUtxt] = BE16(u"CDEF");
        scrap.flavors[kStyl] = c.styl;
        ASSERT_TRUE(target.DoPaste(true, scrap.Source()));
        EXPECT_EQ(TextOf(target), u"abCDEFgh");
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kItalic, 0, 2), AtsuEdit::kOff);
        EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kItalic, 6, 8), AtsuEdit::kOff);
        // An empty expected range means that the whole of the pasted text has to be plain.
        if (c.italicTo > c.italicFrom) {
            EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kItalic, c.italicFrom, c.italicTo), AtsuEdit::kOn);
        } else {
            EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kItalic, 2, 6), AtsuEdit::kOff);
        }
    }
}

TEST(AtsuEditScrap, WithoutTheFlatteningFunctionsThereIsNoUnicodeStyleData)
{
    Engine e(u"plain BOLD plain");
    StyleMiddleWord(e);
    // Made while the functions are still there, so that the paste below has real style data to
    // ignore.
    std::string ustl = Bytes(e.GetUStyl(0, 16));
    // Hiding one function is enough: loading fails as a whole, no 'ustl' is made, and one found on
    // the scrap is not applied.
    HideFunction("ATSUUnflattenStyleRunsFromStream", true);
    EXPECT_FALSE(AtsuEdit::LoadFlattenStyleRunFuncs());
    EXPECT_EQ(e.GetUStyl(0, 16), nullptr);
    Engine target;
    Scrap scrap{{{kUtxt, BE16(u"abcdefghijklmnop")}, {kUstl, ustl}}};
    target.DoPaste(true, scrap.Source());
    EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 6, 10), AtsuEdit::kOff);
    // The hiding outlasts this test's objects, so it has to be undone here or tests that run later
    // would find no Unicode styles.
    HideFunction("ATSUUnflattenStyleRunsFromStream", false);
    EXPECT_TRUE(AtsuEdit::LoadFlattenStyleRunFuncs());
}

namespace {

// Drags the engine's own selection to a text offset and drops it there.
struct DropAt : carbon::DragDriver {
    // Held by reference: the engine must outlive the driver.
    Engine& engine;
    int32_t offset;
    int16_t modifiers;
    bool tracked = false;
    DropAt(Engine& e, int32_t at, int16_t mods) : engine(e), offset(at), modifiers(mods) {}
    carbon::OSErr Track(carbon::DragRef drag) override
    {
        // Set before tracking and dropping, so that both see whether Option is held.
        carbon::SetDragModifiers(drag, modifiers);
        int x = 0, y = 0;
        engine.GetCharXY(static_cast<uint32_t>(offset), &x, &y);
        // Tracking has to come first, because it sets mDragCaret and a drop without that caret
        // inserts nothing.
        engine.HandleDragTrack(x + 1, y - 3, drag);
        // Noted before the drop, which sets the caret back to -1.
        tracked = engine.mDragCaret >= 0;
        engine.HandleDragDrop(x + 1, y - 3, drag, true);
        return 0;
    }
};

// Presses the mouse at the character and moves it away, as a drag begins.
void PressAndMove(Engine& e, uint32_t offset, std::pair<int, int>* point)
{
    int x = 0, y = 0;
    e.GetCharXY(offset, &x, &y);
    *point = {x + 2, y - 3};
    // The events go into the shared input state before HandleClick is called, so it finds the
    // button down and the pointer already 18 pixels away, from x + 2 to x + 20. That state stays
    // until ResetInputState, which the tests call when they are done.
    appkit::EventRecord down;
    down.type = appkit::kLeftMouseDown;
    down.location = {double(x + 2), double(y - 3)};
    appkit::RecordInputEvent(*appkit::Event::Make(down));
    appkit::EventRecord moved = down;
    moved.type = appkit::kLeftMouseDragged;
    moved.location = {double(x + 20), double(y - 3)};
    appkit::RecordInputEvent(*appkit::Event::Make(moved));
}

} // namespace

TEST(AtsuEditScrap, DraggingTheSelectionMovesItAndWithOptionCopiesIt)
{
    // "BOLD" is at 6 to 10 of 16 units. Moved to 16 it ends up at 16 - 4 = 12, because the text
    // taken out lay before the drop. Copied there it starts at 16, and moved to 0 it starts at 0.
    // The spaces around it stay.
    struct Case {
        int16_t modifiers;
        int32_t dropAt;
        const char16_t* after;
        uint32_t selStart;
    } cases[] = {
        {0, 16, u"plain  plainBOLD", 12},
        {0x800, 16, u"plain BOLD plainBOLD", 16},
        {0, 0, u"BOLDplain  plain", 0},
    };
    for (const Case& c : cases) {
        Engine e(u"plain BOLD plain");
        StyleMiddleWord(e);
        e.mActive = e.mFocused = true;
        e.SetSelection(6, 10);
        DropAt driver(e, c.dropAt, c.modifiers);
        // HandleClick runs the whole drag through this driver before it returns, so the drop has
        // already happened when the text is checked.
        carbon::DragDriver* previous = carbon::SetDragDriver(&driver);
        std::pair<int, int> point;
        // Offset 7 is inside the selection of 6 to 10; a press there can start a drag.
        PressAndMove(e, 7, &point);
        EXPECT_FALSE(e.HandleClick(point.first, point.second, 0));
        carbon::SetDragDriver(previous);
        appkit::ResetInputState();
        EXPECT_TRUE(driver.tracked);
        EXPECT_EQ(TextOf(e), c.after);
        EXPECT_EQ(e.mSelStart, c.selStart);
        EXPECT_EQ(e.mSelEnd, c.selStart + 4);
        // The moved or copied text is selected where it landed and has kept its style.
        EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, int32_t(e.mSelStart), int32_t(e.mSelEnd)), AtsuEdit::kOn);
        EXPECT_EQ(e.mDragCaret, -1);
    }
}

TEST(AtsuEditScrap, DropsInsideTheOwnSelectionDoNothingAndPasswordsNeverDrag)
{
    Engine e(u"plain BOLD plain");
    e.mActive = e.mFocused = true;
    e.SetSelection(6, 10);
    DropAt driver(e, 8, 0);
    carbon::DragDriver* previous = carbon::SetDragDriver(&driver);
    std::pair<int, int> point;
    PressAndMove(e, 7, &point);
    EXPECT_FALSE(e.HandleClick(point.first, point.second, 0));
    // Offset 8 is inside the text being dragged, so no caret appears and the drop changes nothing.
    EXPECT_FALSE(driver.tracked);
    EXPECT_EQ(TextOf(e), u"plain BOLD plain");

    // Another engine's drag may land inside our selection.
    Engine other(u"xyz");
    carbon::DragRef drag = carbon::NewDrag();
    carbon::AddDragItemFlavor(drag, 1, kUtxt, BE16(u"Q"));
    carbon::AddDragItemFlavor(drag, 1, kOwn, std::string(4, '\x01'));
    int x = 0, y = 0;
    e.GetCharXY(8, &x, &y);
    // This drag carries the kOwn flavour too and is still accepted at offset 8, so having the
    // flavour is not enough to make a drag the engine's own.
    EXPECT_TRUE(e.HandleDragTrack(x + 1, y - 3, drag));
    EXPECT_EQ(e.mDragCaret, 8);
    e.CancelDragDrop();
    EXPECT_EQ(e.mDragCaret, -1);
    EXPECT_TRUE(e.HandleDragDrop(x + 1, y - 3, drag, false));  // no caret: nothing dropped
    EXPECT_EQ(TextOf(e), u"plain BOLD plain");
    carbon::DisposeDrag(drag);

    e.SetPasswordMode(true);
    // Puts the last click far enough back that this press does not count as the second of a double
    // click, which would select a word.
    e.mLastClick -= 1000;
    PressAndMove(e, 7, &point);
    // The same press and move now works as a plain click: it returns true and leaves a caret,
    // where it returned false and started a drag before.
    EXPECT_TRUE(e.HandleClick(point.first, point.second, 0));
    EXPECT_EQ(e.mSelStart, e.mSelEnd);
    // The driver is a local variable, so the previous one has to be back in place before the test
    // returns.
    carbon::SetDragDriver(previous);
    appkit::ResetInputState();
}

TEST(AtsuEditScrap, ADropOfTextFromElsewhereInsertsAndSelectsIt)
{
    Engine e(u"ab");
    carbon::DragRef drag = carbon::NewDrag();
    carbon::AddDragItemFlavor(drag, 7, kText, "caf\x8E");
    e.mSelTextEncoding = 0;
    int x = 0, y = 0;
    e.GetCharXY(1, &x, &y);
    // The caret has to be set by tracking before the drop; at offset 1 it stands between "a" and
    // "b".
    e.HandleDragTrack(x + 1, y - 3, drag);
    ASSERT_EQ(e.mDragCaret, 1);
    EXPECT_TRUE(e.HandleDragDrop(x + 1, y - 3, drag, true));
    EXPECT_EQ(TextOf(e), u"acaf\u00E9b");
    EXPECT_EQ(e.mSelStart, 1u);
    // The four MacRoman bytes became four units, so the selection runs from 1 to 1 + 4 = 5.
    EXPECT_EQ(e.mSelEnd, 5u);
    carbon::DisposeDrag(drag);

    Engine refusing(u"ab");
    refusing.refuse = true;
    carbon::DragRef empty = carbon::NewDrag();
    carbon::AddDragItemFlavor(empty, 7, kStyl, std::string(2, '\0'));
    // Set by hand instead of by tracking, so that the drop has a place to go and gets as far as
    // looking at the data, which holds styles but no text.
    refusing.mDragCaret = 1;
    EXPECT_TRUE(refusing.HandleDragDrop(0, 0, empty, true));  // refused: nothing changes
    EXPECT_EQ(TextOf(refusing), u"ab");
    carbon::DisposeDrag(empty);
}
