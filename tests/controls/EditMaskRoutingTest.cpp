// The mask and the formatted display through the EditField's router, over a
// recording pane: a mask assigned checks the text at once (the Part's cases:
// ValidationError with the text and position, the beep without a handler,
// the reserved character raising), typed changes are checked and applied by
// the router with positions in the pane's UTF-16 units, and a Format shows
// the formatted value while the field lacks the focus and the raw text with
// its selection when the focus comes, by click or by Tab.
#include <ombrix/editfield.h>
#include <ombrix/numbertext.h>
#include <ombrix/strings.h>

#include <string>

#include "FakeEditPane.h"
#include "app/EventFocus.h"
#include "platform/carbon/SysBeep.h"
#include "tests/controls/ControlTestSupport.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/editfield/EditRouter.h"
#include "values/numbers/DigitSeparators.h"

namespace control_test {
namespace {

std::string gInvalid;
int32_t gPosition = -1;

void LogValidation(RuntimeObject*, stringStorage* text, int32_t position)
{
    gInvalid = text ? StringToCString(text) : "";
    gPosition = position;
}

RuntimeClass* ValidatedField()
{
    static RuntimeClass* cls = [] {
        TestClasses();
        return Subclass("ValidatedField", Base(EditFieldClass()), {{"ValidationError", RuntimeCode(&LogValidation)}});
    }();
    return cls;
}

class EditMaskRoutingTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ReloadDigitSeparators("en_US");
        gInvalid.clear();
        gPosition = -1;
    }
    void TearDown() override
    {
        if (object) {
            field()->control.mImp = nullptr;
            RuntimeUnlockObject(object);
        }
        delete pane;
        ReloadDigitSeparators(nullptr);
        ControlTest::TearDown();
    }
    // A field with a router over the recording pane, holding the text with the caret at its end.
    void Make(bool withHandler, const char* text)
    {
        object = RuntimeNewObject(withHandler ? ValidatedField() : Base(EditFieldClass()));
        pane = new FakeEditPane;
        field()->router = new RuntimeEditRouter(field());
        field()->control.mImp = pane;
        pane->mOwner = object;
        pane->setDelegate(field()->router);
        pane->text = platform::appkit::Utf16FromUtf8(text);
        pane->selStart = long(pane->text.size());
    }
    EditControlObject* field() const { return reinterpret_cast<EditControlObject*>(object); }
    void SetMask(const char* mask)
    {
        // Held by a C++ object: a raise from the setter unwinds through here.
        const string s(mask);
        EditMaskSetter(object, 0, s.Storage());
    }
    void SetFormat(const char* format)
    {
        RuntimeUnlockString(field()->format);
        field()->format = StringFromCString(format);
    }

    RuntimeObject* object = nullptr;
    FakeEditPane* pane = nullptr;
};

TEST_F(EditMaskRoutingTest, AssigningAMaskChecksTheTextAtOnce)
{
    struct Case {
        const char* mask;
        const char* text;
        std::string shown;
        long caret;
        std::string invalid;
        int32_t position;
    } cases[] = {
        {"###", "12a", "12", 2, "12a", 3},
        {"(###) ###-####", "", "(", 1, "", -1},
        {"##/##", "12", "12/", 3, "", -1},
        {">??", "ab", "ab", 2, "", -1},  // AB equals ab without case: the pane keeps ab
        {">AA", "A!", "A!", 2, "", -1},
        {"#\\", "12", "1", 1, "12", 2},
        {"#\\", "1", "1", 1, "", -1},
        {"&&#", "\u00E9\U0001F600a", "\u00E9\U0001F600", 3, "\u00E9\U0001F600a", 3},  // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask + std::string(" / ") + c.text);
        gInvalid.clear();
        gPosition = -1;
        Make(true, c.text);
        SetMask(c.mask);
        EXPECT_EQ(pane->Utf8(), c.shown);
        EXPECT_EQ(pane->selStart, c.caret) << "UTF-16 units of the pane";
        EXPECT_EQ(gInvalid, c.invalid);
        EXPECT_EQ(gPosition, c.position);
        field()->control.mImp = nullptr;
        RuntimeUnlockObject(object);
        object = nullptr;
        delete pane;
        pane = nullptr;
    }
}

TEST_F(EditMaskRoutingTest, AViolationWithoutAHandlerBeeps)
{
    Make(false, "1x");
    const uint32_t beeps = platform::carbon::BeepCount();
    SetMask("##");
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
    EXPECT_EQ(pane->Utf8(), "1");
}

TEST_F(EditMaskRoutingTest, TheReservedCharacterRaisesAndKeepsTheText)
{
    Make(true, "12");
    const std::string raised = RaisedBy([&] { SetMask("#~"); });
    EXPECT_EQ(raised, "UnsupportedFormatException");
    EXPECT_EQ(pane->Utf8(), "12");
    EXPECT_EQ(gPosition, -1);
}

TEST_F(EditMaskRoutingTest, TypedChangesAreCheckedAndAppliedByTheRouter)
{
    Make(true, "");
    EXPECT_FALSE(field()->router->EditControlTextChanging(pane, 0, 0, 0, string("x"), false))
        << "no mask: the pane applies the change";
    SetMask("##/##");
    EXPECT_EQ(pane->Utf8(), "");
    pane->calls.clear();
    EXPECT_TRUE(field()->router->EditControlTextChanging(pane, 0, 0, 0, string("1"), false));
    EXPECT_TRUE(field()->router->EditControlTextChanging(pane, 1, 0, 1, string("2"), false));
    EXPECT_EQ(pane->Utf8(), "12/");
    EXPECT_EQ(pane->selStart, 3);
    EXPECT_TRUE(field()->router->EditControlTextChanging(pane, 3, 0, 3, string("x"), false));
    EXPECT_EQ(pane->Utf8(), "12/") << "a letter is refused; the text stays";
    EXPECT_EQ(gInvalid, "12/x");
    EXPECT_EQ(gPosition, 4);
}

TEST_F(EditMaskRoutingTest, PositionsConvertBetweenUnitsAndCharacters)
{
    Make(true, "\U0001F600b");
    SetMask("&&&&");
    // "c" typed after the emoji (two UTF-16 units).
    EXPECT_TRUE(field()->router->EditControlTextChanging(pane, 2, 0, 2, string::FromBytes("c", 1, kEncodingUTF8), false));
    EXPECT_EQ(pane->Utf8(), "\U0001F600cb");
    EXPECT_EQ(pane->selStart, 3);
    // The emoji deleted with Backspace: two units, one character.
    pane->SetSelection(2, 2);
    EXPECT_TRUE(field()->router->EditControlTextChanging(pane, 0, 2, 2, string(), false));
    EXPECT_EQ(pane->Utf8(), "cb");
    EXPECT_EQ(pane->selStart, 0);
}

TEST_F(EditMaskRoutingTest, AFormatShowsWhileTheFieldLacksTheFocus)
{
    Make(true, "1234.5");
    SetFormat("#,##0.00");
    pane->SetSelection(1, 3);
    field()->router->EditControlLostFocus(pane);
    EXPECT_EQ(pane->Utf8(), "1,234.50");
    EXPECT_STREQ(StringToCString(field()->text), "1234.5");
    EXPECT_STREQ(StringToCString(field()->formattedText), "1,234.50");
    // By click: the raw text and the selection it had.
    field()->router->EditControlGainedFocus(pane);
    EXPECT_EQ(pane->Utf8(), "1234.5");
    EXPECT_EQ(pane->selStart, 1);
    EXPECT_EQ(pane->selLength, 2);
    // By Tab: the whole raw text selected.
    field()->router->EditControlLostFocus(pane);
    EXPECT_TRUE(field()->router->EditControlTabbedInto(pane));
    field()->router->EditControlGainedFocus(pane);
    EXPECT_EQ(pane->Utf8(), "1234.5");
    EXPECT_EQ(pane->selStart, 0);
    EXPECT_EQ(pane->selLength, 6);
}

TEST_F(EditMaskRoutingTest, AFormatAssignedLaterWaitsForTheNextLossOfFocus)
{
    Make(true, "7");
    SetFormat("0.0");
    field()->router->EditControlGainedFocus(pane);  // nothing formatted yet: the text stays
    EXPECT_EQ(pane->Utf8(), "7");
    EXPECT_TRUE(field()->router->EditControlTabbedInto(pane));
    field()->router->EditControlLostFocus(pane);
    EXPECT_EQ(pane->Utf8(), "7.0");
}

} // namespace
} // namespace control_test
