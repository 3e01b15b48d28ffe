// Inline input in the text engine: updates of the active input area with
// partial and full confirmation, text typed outside composition, the
// offset-to-position request, refusals (read-only, unknown engines and
// requests), the document following the focus, and the underlines drawn
// for each highlight style.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/TextServices.h"
#include "textedit/atsuedit/AtsuEdit.h"

using atsutest::Insert;
using atsutest::TextOf;
namespace carbon = platform::carbon;
namespace ae = platform::appleevents;

namespace {

// Answers the hooks the input code calls on its engine with fixed values, so that the tests can
// work out their results. The bounds run top, left, bottom, right: the text area starts 10 down
// and 20 across.
struct Engine : AtsuEdit {
    explicit Engine(const std::u16string& text = u"")
    {
        atsutest::UseEngineFonts();
        SetBounds({10, 20, 60, 320});
        Insert(*this, text);
    }
    int commits = 0;
    bool IsChangeAllowed(uint32_t s, uint32_t l, uint32_t p, const string& t, bool f) override
    {
        // An empty change at 0 is counted as a commit. It still goes on to the base class, so
        // counting does not alter the answer.
        if (s == 0 && l == 0 && t.Length() == 0) ++commits;
        return AtsuEdit::IsChangeAllowed(s, l, p, t, f);
    }
    void* GetOwningWindow() override { return window; }
    // Different amounts on the two axes, so that a swapped v and h would show in the
    // offset-to-position test.
    AtsuPoint PortToGlobal(AtsuPoint p) override { return {p.v + 100, p.h + 200}; }
    void* window = nullptr;
};

// Range offsets count bytes, two to a UTF-16 unit, so 6 is the place after the third unit whatever
// the length of the text sent with it.
const std::vector<carbon::TextRange> kCaretAtEnd = {{6, 6, 1}};

} // namespace

TEST(AtsuInlineInput, UpdatesReplaceTheActiveAreaUntilConfirmed)
{
    Engine e(u"ab");
    e.SetSelection(1, 2);
    e.SetFocus(true);
    ASSERT_EQ(carbon::ActiveTSMDocument(), e.mTSMDocument);
    // The selected "b" is replaced. A fixed length of 0 confirms nothing, so all three units (6
    // bytes) stay in the active area, which starts at 1.
    EXPECT_EQ(carbon::InputMethodUpdate(u"xyz", 0, {{0, 6, 2}, {6, 6, 1}}), 0);
    EXPECT_EQ(TextOf(e), u"axyz");
    EXPECT_EQ(e.mInlineHoleStart, 1);
    EXPECT_EQ(e.mInlineHoleLength, 3);
    EXPECT_TRUE(e.mInlineActive);
    EXPECT_EQ(e.InlineRanges().size(), 2u);
    EXPECT_EQ(e.commits, 0);

    // The fixed length is in bytes too: 4 covers both units, so the whole text is confirmed. The
    // hole goes back to -1, one commit is counted, and the selection starts after "a" and the two
    // new units, at 3.
    EXPECT_EQ(carbon::InputMethodUpdate(u"\u6771\u4EAC", 4, {}), 0);
    EXPECT_EQ(TextOf(e), u"a\u6771\u4EAC");
    EXPECT_EQ(e.mInlineHoleStart, -1);
    EXPECT_EQ(e.mInlineCaret, -1);
    EXPECT_FALSE(e.mInlineActive);
    EXPECT_EQ(e.commits, 1);
    EXPECT_EQ(e.mSelStart, 3u);
    e.SetFocus(false);
    EXPECT_EQ(carbon::ActiveTSMDocument(), nullptr);
}

TEST(AtsuInlineInput, PartialAndFullConfirmation)
{
    struct Case {
        // Bytes confirmed out of the 8 of "kana". 2 confirms "k" and moves the hole from 2 to 3
        // with "ana" left in it; 0 leaves all four units active. -1, the exact length 8 and the
        // excessive 99 each confirm everything.
        int32_t fixed;
        int32_t holeStart, holeLength;
        bool active;
    } cases[] = {{2, 3, 3, true}, {-1, -1, -1, false}, {8, -1, -1, false}, {0, 2, 4, true}, {99, -1, -1, false}};
    for (const Case& c : cases) {
        Engine e(u"[]");
        e.SetSelection(2, 2);
        e.SetFocus(true);
        // Leaves "ka" as the active area, so the next update has to replace it: text that was
        // merely added would read "[]kaka" and so on.
        ASSERT_EQ(carbon::InputMethodUpdate(u"ka", 0, kCaretAtEnd), 0);
        EXPECT_EQ(carbon::InputMethodUpdate(u"kana", c.fixed, kCaretAtEnd), 0);
        EXPECT_EQ(TextOf(e), u"[]kana") << c.fixed;
        EXPECT_EQ(e.mInlineHoleStart, c.holeStart) << c.fixed;
        EXPECT_EQ(e.mInlineHoleLength, c.holeLength) << c.fixed;
        EXPECT_EQ(e.mInlineActive, c.active) << c.fixed;
        e.SetFocus(false);
    }
}

TEST(AtsuInlineInput, ReadOnlyEnginesAndUnknownRequestsAreRefused)
{
    Engine e(u"keep");
    e.SetFocus(true);
    e.mReadOnly = true;
    // -1 would confirm the text at once, but a read-only engine refuses it with an error of its
    // own, not the -1708 of an unhandled event, and keeps its text.
    EXPECT_EQ(carbon::InputMethodUpdate(u"x", -1, {}), -9476);
    EXPECT_EQ(TextOf(e), u"keep");
    EXPECT_EQ(carbon::InputMethodRequest(carbon::kPos2Offset), -1708);
    EXPECT_EQ(carbon::InputMethodRequest(carbon::kGetSelectedText), -1708);
    // No window: no position.
    EXPECT_EQ(carbon::InputMethodOffsetToPos(0, nullptr, nullptr), -1708);

    // A document whose engine is gone names no engine.
    carbon::OSType types[] = {carbon::kUnicodeDocumentInterfaceType};
    carbon::TSMDocumentID stray = nullptr;
    // 12345 stands where a document names its engine, and no live engine answers to it.
    ASSERT_EQ(carbon::NewTSMDocument(1, types, &stray, 12345), 0);
    carbon::ActivateTSMDocument(stray);
    // The stray document is now the active one, so the update no longer reaches the engine that
    // has the focus. Once it is deleted no document is active, which gives a different error.
    EXPECT_EQ(carbon::InputMethodUpdate(u"x", -1, {}), -1708);
    carbon::DeleteTSMDocument(stray);
    EXPECT_EQ(carbon::InputMethodUpdate(u"x", -1, {}), carbon::kTSMNoSuchDocumentErr);
    e.SetFocus(false);
}

TEST(AtsuInlineInput, AnEventOfAnotherClassIsNotHandled)
{
    ae::AppleEvent event{};
    ae::AEInitializeDesc(&event);
    ae::AEDesc address{};
    ae::AEInitializeDesc(&address);
    // The event ID is a known one, so the refusal can come only from the class.
    ASSERT_EQ(ae::AECreateAppleEvent(0x61657674 /* 'aevt' */, carbon::kUpdateActiveInputArea, &address,
                                     ae::kAutoGenerateReturnID, ae::kAnyTransactionID, &event),
              0);
    EXPECT_EQ(HandleTSMEvent(&event, nullptr, 0), -1708);
    ae::AEDisposeDesc(&event);
}

TEST(AtsuInlineInput, TextFromOutsideCompositionIsTypedUnitByUnit)
{
    Engine e;
    e.SetFocus(true);
    // No handler is installed for 'unim': sent, it is not handled.
    EXPECT_EQ(carbon::InputMethodUnicodeNotFromIM(u"ab", 0, 0x0061), -1708);
    EXPECT_EQ(TextOf(e), u"");
    // Given to the dispatcher it is.
    auto dispatch = [](const std::u16string& text, uint16_t modifiers, uint32_t message) {
        // Builds the event and hands it straight to the handler, then disposes of it before the
        // result is returned, so each call leaves nothing behind.
        ae::AppleEvent event{};
        EXPECT_EQ(carbon::BuildUnicodeNotFromIMEvent(text, modifiers, message, &event), 0);
        ae::OSErr err = HandleTSMEvent(&event, nullptr, 0);
        ae::AEDisposeDesc(&event);
        return err;
    };
    // A return and a key with the command modifier are left unhandled and add no text, as the
    // final "ab" shows. Empty text, by contrast, counts as handled.
    EXPECT_EQ(dispatch(u"\r", 0, 0x240D), -1708);
    EXPECT_EQ(dispatch(u"q", 0x100, 0x0C71), -1708);  // the command key
    EXPECT_EQ(dispatch(u"ab", 0, 0x0061), 0);
    EXPECT_EQ(dispatch(u"", 0, 0), 0);
    EXPECT_EQ(TextOf(e), u"ab");
    e.SetFocus(false);
}

TEST(AtsuInlineInput, OffsetToPositionAnswersTheGlobalCaretPoint)
{
    Engine e;
    int window = 0;
    // Only the address matters here: without a window the request is refused, as the read-only
    // test shows.
    e.window = &window;
    e.SetFocus(true);
    int x = 0, y = 0;
    e.GetCharXY(0, &x, &y);
    int16_t v = 0, h = 0;
    EXPECT_EQ(carbon::InputMethodOffsetToPos(0, &v, &h), 0);
    // GetCharXY is relative to the text area, so the answer adds the area's top, 10, and then the
    // 100 of PortToGlobal. Across, the two are 20 and 200.
    EXPECT_EQ(v, y + 10 + 100);
    EXPECT_EQ(h, x + 20 + 200);
    e.SetFocus(false);
}

TEST(AtsuInlineInput, TheDocumentFollowsFocusAndActivation)
{
    Engine a, b;
    a.SetFocus(true);
    EXPECT_EQ(carbon::ActiveTSMDocument(), a.mTSMDocument);
    // Deactivation drops the document although the focus was not taken away, and Activate brings
    // it back without another SetFocus.
    a.Deactivate();
    EXPECT_EQ(carbon::ActiveTSMDocument(), nullptr);
    a.Activate();
    EXPECT_EQ(carbon::ActiveTSMDocument(), a.mTSMDocument);
    a.SetFocus(false);
    b.SetFocus(true);
    EXPECT_EQ(carbon::InputMethodUpdate(u"b", -1, {}), 0);
    EXPECT_EQ(TextOf(b), u"b");
    EXPECT_EQ(TextOf(a), u"");
    {
        // Goes out of scope with the focus still on it, so its destructor has to remove the active
        // document. The document of b, which had the focus before, does not become active again.
        Engine c;
        c.SetFocus(true);
        EXPECT_EQ(carbon::ActiveTSMDocument(), c.mTSMDocument);
    }
    // The destroyed engine's document went with it.
    EXPECT_EQ(carbon::ActiveTSMDocument(), nullptr);
}

TEST(AtsuInlineInput, UnderlinesOfEachHighlightStyle)
{
    atsutest::Canvas canvas(340, 70);
    Engine e(u"Text ");
    e.SetPort(canvas.cr, 340, 70);
    e.SetSelection(5, 5);
    e.SetFocus(true);
    // raw | selected raw | converted | selected converted, and the caret.
    std::vector<carbon::TextRange> ranges = {
        {0, 8, 2}, {8, 16, 3}, {16, 24, 4}, {24, 32, 5}, {32, 32, 1}};
    // Each range of 8 bytes covers four units, so the sixteen letters fall into the stretches
    // abcd, efgh, ijkl and mnop after the five units of "Text ".
    ASSERT_EQ(carbon::InputMethodUpdate(u"abcdefghijklmnop", 0, ranges), 0);
    // The caret range at byte 32 is unit 16 of the composed text, which itself starts at 5.
    EXPECT_EQ(e.mInlineCaret, 5 + 16);
    canvas.WritePNG("atsui-inline-underlines.png");
    // Under each range a line: grey for raw text, black for converted.
    int baseline = 0, x0 = 0, x1 = 0;
    e.GetCharXY(5, &x0, &baseline);
    e.GetCharXY(9, &x1, nullptr);
    // The line origin is relative to the text area, so its top, 10, is added to get a row of the
    // canvas.
    int under = e.GetLineOrigin(0).v + 10;
    (void)baseline;
    // Looks below the baseline, from two pixels into the second stretch, which starts at unit 9.
    // The 20 is the left edge of the text area.
    EXPECT_GT(canvas.DarkPixels(20 + x1 + 2, under + 1, 20 + x1 + 20, under + 8), 0);
    e.SetFocus(false);
}

TEST(AtsuInlineInput, TheActiveAreaCoversOnlyWhatTheTextKept)
{
    // A byte-order mark is not kept, and a unit over the limit is refused.
    Engine e(u"ab");
    e.SetSelection(2, 2);
    e.SetFocus(true);
    // Three units are sent but two are stored. The hole must be measured by the stored text, or it
    // would reach past the end.
    ASSERT_EQ(carbon::InputMethodUpdate(u"\uFEFFxy", 0, kCaretAtEnd), 0);
    EXPECT_EQ(TextOf(e), u"abxy");
    EXPECT_EQ(e.mInlineHoleStart, 2);
    EXPECT_EQ(e.mInlineHoleLength, 2);
    e.SetMaxLength(5);
    // Beside "ab" a limit of 5 leaves room for "pqr", and "s" is refused. 2 bytes confirm "p", so
    // the hole starts at 3 and holds "qr", ending at 5, the text's length.
    ASSERT_EQ(carbon::InputMethodUpdate(u"pqrs", 2, kCaretAtEnd), 0);
    EXPECT_EQ(TextOf(e), u"abpqr");
    EXPECT_EQ(e.mInlineHoleStart, 3);
    EXPECT_EQ(e.mInlineHoleLength, 2);
    EXPECT_LE(uint32_t(e.mInlineHoleStart + e.mInlineHoleLength), e.GetTextLength());
    e.SetFocus(false);
}
