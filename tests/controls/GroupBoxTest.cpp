// Group boxes: Caption and the text style before and after the pane, the
// mouse rule, the drawn group box (etched and flat, enabled and disabled)
// in pixels, the Appearance group box over the Control Manager stand-in,
// and newGroupBox's choice.
#include <ombrix/classes.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/windows.h>

#include "app/EventFocus.h"
#include "controls/groupbox/GroupBox.h"
#include "controls/native/AppearanceSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

struct BoxClasses {
    RuntimeClass *logged, *plain;
};

const BoxClasses& Boxes()
{
    static const BoxClasses classes = [] {
        TestClasses();
        RuntimeClass* base = Base(GroupBoxClass());
        return BoxClasses{Subclass("LoggedGroupBox", base,
                                   {{"MouseDown", RuntimeCode(&LogMouseDown)},
                                    {"MouseDrag", RuntimeCode(&LogMouseDrag)},
                                    {"MouseUp", RuntimeCode(&LogMouseUp)}}),
                          base};
    }();
    return classes;
}

std::string Str(stringStorage* s)
{
    std::string out = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return out;
}

void SetCaption(RuntimeObject* o, const char* text)
{
    stringStorage* s = StringFromCString(text);
    groupCaptionSetter(o, 0, s);
    RuntimeUnlockString(s);
}

class GroupBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        Boxes();
        UsePassiveTestFonts();
        MouseDownAnswer() = true;
    }
    void TearDown() override
    {
        ReleaseMouse();
        ControlTest::TearDown();
    }
};

TEST_F(GroupBoxTest, CaptionAndStyleBeforeAndAfterThePane)
{
    RuntimeView* form = MakeForm({{.name = "Box", .bounds = {10, 10, 110, 210}, .cls = Boxes().plain,
                                   .configure = [](RuntimeObject* o) {
                                       SetCaption(o, "&Options");
                                       groupBoldSetter(o, 0, true);
                                       groupTextSizeSetter(o, 0, 11);
                                       EXPECT_EQ(Str(groupCaptionGetter(o, 0)), "&Options");
                                       EXPECT_TRUE(groupBoldGetter(o, 0));
                                   }}});
    RuntimeControl* c = Get(form, "Box");
    auto* pane = static_cast<GroupBox*>(c->mImp);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->mControl, reinterpret_cast<GroupBoxControl*>(c));
    // The platform pane answers its box's title, shown without the marker.
    EXPECT_STREQ(pane->getCaption().CString(), "Options");
    SetCaption(&c->header, "&Other");
    EXPECT_STREQ(pane->getCaption().CString(), "Other");
    EXPECT_EQ(Str(groupCaptionGetter(&c->header, 0)), "&Other");
    groupItalicSetter(&c->header, 0, true);
    EXPECT_TRUE(groupItalicGetter(&c->header, 0));
    EXPECT_EQ(groupTextSizeGetter(&c->header, 0), 11.0f);

    // A nil control raises instead of ending the process.
    EXPECT_EQ(RaisedBy([] { groupCaptionGetter(nullptr, 0); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { groupCaptionSetter(nullptr, 0, nullptr); }), "NilObjectException");
}

TEST_F(GroupBoxTest, ATrueMouseDownKeepsTheMouseAndAFalseOneFallsThrough)
{
    RuntimeView* form = MakeForm({{.name = "Box", .bounds = {10, 10, 110, 210}, .cls = Boxes().logged},
                                  {.name = "Plain", .bounds = {120, 10, 180, 210}, .cls = Boxes().plain}});
    SubPane* pane = Get(form, "Box")->mImp;
    EXPECT_TRUE(pane->HandleClick(20, 30, 0));
    EXPECT_EQ(GetCaptureMouse(), pane);
    pane->HandleMouseDrag(400, 300);  // far outside, still to the box
    pane->HandleMouseUp(401, 301);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Box:MouseDown 10 20", "Box:MouseDrag 390 290", "Box:MouseUp 391 291"}));
    ReleaseMouse();
    Log().clear();
    MouseDownAnswer() = false;
    EXPECT_FALSE(pane->HandleClick(20, 30, 0));
    EXPECT_EQ(GetCaptureMouse(), nullptr);
    EXPECT_FALSE(Get(form, "Plain")->mImp->HandleClick(20, 130, 0));
    // A pane of newGroupBox has no control: its clicks find no handler.
    EditGroupBox loose(nullptr, 0, Rect{0, 0, 50, 50}, string("x"), FontStructure{});
    EXPECT_FALSE(loose.HandleClick(5, 5, 0));
}

// The darkest pixel of a region: the frame and the title's ink.
uint32_t Darkest(const Canvas& canvas, Rect r)
{
    uint32_t darkest = 0xFF;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) darkest = std::min(darkest, canvas.At(x, y) & 0xFF);
    return darkest;
}

TEST(EditGroupBoxDrawing, FrameWithAGapForTheTitleAndGreyWhenDisabled)
{
    UsePassiveTestFonts();
    FontStructure font;
    font.name = string("System");
    font.size = 12;
    struct Case {
        const char* name;
        bool etched, enabled;
    } cases[] = {{"groupbox-etched", true, true},
                 {"groupbox-etched-disabled", true, false},
                 {"groupbox-flat", false, true},
                 {"groupbox-flat-disabled", false, false}};
    for (const Case& c : cases) {
        Canvas canvas(200, 100);
        EditGroupBox box(nullptr, 0, Rect{5, 5, 95, 195}, string("&Options"), font);
        box.mEtched = c.etched;
        box.mEnabled = c.enabled;
        RGBColor red{0xFFFF, 0, 0};
        canvas.g()->RGBForeColor(&red);
        box.Redraw(canvas.g());
        EXPECT_EQ(canvas.g()->mForeColor, red) << c.name;  // put back
        EXPECT_STREQ(box.mDisplayCaption.CString(), "Options");
        EXPECT_STREQ(box.getCaption().CString(), "&Options");
        const int w = int(canvas.g()->StringWidth(string("Options"), false));
        const int ascent = canvas.g()->FontAscent();
        const int edge = c.etched ? 5 + ascent - 1 : 5 + (ascent + canvas.g()->FontDescent()) / 2;
        // The top edge runs up to left + 6 and again from left + w + 12; the
        // title stands between.
        EXPECT_NE(canvas.At(7, edge), 0xFFFFFFu) << c.name;
        EXPECT_NE(canvas.At(5 + w + 14, edge), 0xFFFFFFu) << c.name;
        EXPECT_EQ(Darkest(canvas, Rect{int16_t(edge), 13, int16_t(edge + 1), 14}), 0xFFu) << c.name;  // in the gap
        // The left edge, down the side.
        EXPECT_NE(canvas.At(5, 60), 0xFFFFFFu) << c.name;
        // The title: black text enabled (the colour of the context, here
        // red), grey (0xAA) disabled.
        const Rect title{5, 14, int16_t(5 + ascent + 3), int16_t(14 + w)};
        if (c.enabled) EXPECT_EQ(Darkest(canvas, title), 0u) << c.name;  // red's blue channel
        else EXPECT_NEAR(int(Darkest(canvas, title)), 0xAA, 4) << c.name;
        ExpectMatchesGolden(canvas, c.name, 24);
    }
}

TEST_F(GroupBoxTest, AppearanceGroupBoxKeepsItsWorkerInStep)
{
    AppearanceSetup();  // as start-up does: the flags the drawing reads
    RuntimeView* form = MakeForm({});
    SubPane* root = GetRuntimeViewWindow(form);
    ASSERT_TRUE(root);
    FontStructure font;
    font.name = string("System");
    font.size = 12;
    auto* box = new AppearanceGroupBox(root, 0, Rect{10, 10, 110, 210}, string("&Options"), font);
    ASSERT_TRUE(box->mWorker);
    EXPECT_EQ(box->GetWorkerPane(), box->mWorker);
    EXPECT_EQ(box->mWorker->GetOwnerPane(), box);
    EXPECT_FALSE(box->mWorker->CanContain(box, false, false));
    EXPECT_EQ(box->mWorker->ProcID(), 160);
    EXPECT_STREQ(box->mWorker->getTitle().CString(), "Options");
    EXPECT_STREQ(box->getCaption().CString(), "&Options");
    box->setCaption(string("&More"));
    EXPECT_STREQ(box->mWorker->getTitle().CString(), "More");
    EXPECT_STREQ(box->getCaption().CString(), "&More");
    box->MovePane(Rect{20, 30, 120, 230}, false);
    EXPECT_EQ(box->mWorker->mBounds, (Rect{20, 30, 120, 230}));
    EXPECT_EQ(box->mBounds, (Rect{20, 30, 120, 230}));
    box->EnablePane(false, false);
    EXPECT_FALSE(box->mEnabled);
    EXPECT_FALSE(box->mWorker->mEnabled);

    Canvas canvas(260, 140);
    // The form is never shown, so its controls stay hidden until shown here.
    platform::carbon::ShowControl(box->mWorker->MacControl());
    box->mWorker->DrawIntoOffscreen(canvas.g());
    EXPECT_NE(canvas.InkBounds(), (Rect{0, 0, 0, 0}));
    ExpectMatchesGolden(canvas, "groupbox-appearance-disabled", 24);
    box->Close();
    AppearanceShutdown();
    ResetAppearanceFlags();
}

TEST_F(GroupBoxTest, NewGroupBoxChoosesByTheAppearanceManager)
{
    RuntimeView* form = MakeForm({});
    SubPane* root = GetRuntimeViewWindow(form);
    GroupBox* box = newGroupBox(root, 0, Rect{0, 0, 50, 50}, string("A"), FontStructure{});
    EXPECT_EQ(dynamic_cast<AppearanceGroupBox*>(box) != nullptr, AppearanceManagerInstalled());
    EXPECT_EQ(box->mControl, nullptr);
    box->Close();
}

} // namespace
} // namespace control_test
