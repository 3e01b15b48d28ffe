// Labels: properties before and after the pane, the MouseDown rule, the
// accelerator event, and StaticTextGeneric's drawing in pixels: lines cut
// at line ends, wrapping, alignment and dimming.
#include <ombrix/classes.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "app/EventFocus.h"
#include "controls/DataBindingServices.h"
#include "controls/labels/StaticText.h"
#include "graphics/context/QuickDrawTypes.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

// Writes no object name, so it serves tests with one logging label; LogAcceleratorOf adds the name
// where several labels share a class.
void LogAccelerator(RuntimeObject*) { Log().push_back("AcceleratorKey"); }

// The two classes the tests give their labels: logged overrides the mouse and accelerator events
// with logging handlers, while plain is the base label class itself, with no handler of its own.
struct LabelClasses {
    RuntimeClass *logged, *plain;
};

const LabelClasses& Labels()
{
    // Built on the first call and kept for the whole run, so later tests share the same class
    // pointers. TestClasses() comes first, ahead of the label's base class and the subclass made
    // from it.
    static const LabelClasses classes = [] {
        TestClasses();
        RuntimeClass* base = Base(StaticTextClass());
        return LabelClasses{Subclass("LoggedLabel", base,
                                     {{"MouseDown", RuntimeCode(&LogMouseDown)},
                                      {"MouseDrag", RuntimeCode(&LogMouseDrag)},
                                      {"MouseUp", RuntimeCode(&LogMouseUp)},
                                      {"AcceleratorKey", RuntimeCode(&LogAccelerator)}}),
                            base};
    }();
    return classes;
}

// The caller holds a reference to the result and drops it with RuntimeUnlockString once a setter
// has taken the text.
stringStorage* S(const char* text) { return StringFromCString(text); }
// Takes over the caller's reference: the text is copied out before the unlock, because the
// characters may go with the string. Pass it a getter's result, not a string still needed
// afterwards. Nil reads as an empty string.
std::string Str(stringStorage* s)
{
    std::string out = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return out;
}

class LabelTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        Labels();
        UsePassiveTestFonts();
        // The answer is shared between tests, and one of them turns it to false, so it is set
        // again before each test.
        MouseDownAnswer() = true;
    }
    void TearDown() override
    {
        // A MouseDown answered with true makes the pane capture the mouse. Letting go here keeps a
        // test that stops halfway from handing its capture to the next one.
        ReleaseMouse();
        ControlTest::TearDown();
    }
};

// Goes through the caption property's setter, not the field, so it works both before the pane
// exists and afterwards, when the setter must also pass the text on.
void SetText(RuntimeObject* o, const char* text)
{
    stringStorage* s = S(text);
    staticCaptionSetter(o, offsetof(StaticTextControl, text), s);
    RuntimeUnlockString(s);
}

// Every property as the object keeps it without a pane, then as the new
// pane receives it, then changed through the pane.
TEST_F(LabelTest, PropertiesBeforeAndAfterThePane)
{
    RuntimeView* form = MakeForm({{.name = "Label", .bounds = {10, 10, 40, 200}, .cls = Labels().plain,
                                   .configure = [](RuntimeObject* o) {
                                       SetText(o, "&Name:");
                                       staticTextAlignSetter(o, 0, 0x10002);  // the low 16 bits: 2
                                       staticTextColorSetter(o, 0, 0x336699);
                                       stringStorage* font = S("Helvetica");
                                       staticTextFontSetter(o, 0, font);
                                       RuntimeUnlockString(font);
                                       staticTextSizeSetter(o, 0, 14.5f);
                                       staticAttributeSetter(o, offsetof(StaticTextControl, font.bold), true);
                                       StaticTextMultilineSetter(o, 0, 2);
                                       staticSelectableSetter(o, 0, true);
                                       StaticTextTransparentSetter(o, false);
                                       // The fields are read straight from the object here, since
                                       // there is no pane yet that could hold or answer the
                                       // values.
                                       auto* l = reinterpret_cast<StaticTextControl*>(o);
                                       EXPECT_EQ(l->textAlign, 2);
                                       EXPECT_EQ(l->multiLine, 2);  // stored as given
                                       EXPECT_TRUE(staticSelectableGetter(o, 0));
                                       EXPECT_EQ(staticTextSizeGetter(o, 0), 14.5f);
                                   }}});
    RuntimeControl* c = Get(form, "Label");
    RuntimeObject* o = &c->header;
    auto* pane = static_cast<StaticText*>(c->mImp);
    // Stops the test here if no pane was made, as the checks below read through the pointer.
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->mControl, reinterpret_cast<StaticTextControl*>(c));
    EXPECT_STREQ(pane->mCaption.CString(), "&Name:");  // the pane strips the marker when it shows it
    EXPECT_EQ(pane->mAlignment, 2);
    EXPECT_EQ(pane->mTextColor, 0x336699u);
    EXPECT_STREQ(pane->mFont.name.CString(), "Helvetica");
    EXPECT_EQ(pane->mFont.size, 14.5f);
    EXPECT_TRUE(pane->mFont.bold);
    EXPECT_EQ(pane->mMultiline, 0);  // MultiLine 2 is not wrapping
    EXPECT_TRUE(pane->GetSelectable());
    EXPECT_FALSE(pane->GetTransparent());
    EXPECT_EQ(pane->BoundDataControl(), nullptr);  // an empty DataSource binds nothing

    // From here on the pane exists, so each setter has to reach it as well as the object. Reading
    // the pane's own fields shows that the value was passed on.
    SetText(o, "Other");
    EXPECT_STREQ(pane->mCaption.CString(), "Other");
    EXPECT_EQ(Str(stringGetter(o, offsetof(StaticTextControl, text))), "Other");
    staticSelectableSetter(o, 0, false);
    EXPECT_FALSE(staticSelectableGetter(o, 0));
    // The object held 2 until now, which the pane took as 0; 1 is the value that turns wrapping
    // on.
    StaticTextMultilineSetter(o, 0, 1);
    EXPECT_EQ(pane->mMultiline, 1);
    StaticTextUnitSetter(o, 3);
    EXPECT_EQ(StaticTextUnitGetter(o), 3);
    EXPECT_EQ(pane->mFont.textUnit, 3);
    staticAttributeSetter(o, offsetof(StaticTextControl, font.italic), true);
    EXPECT_TRUE(pane->mFont.italic && pane->mFont.bold);  // the whole font each time
}

std::vector<std::string> gBindings;

// One class for the whole run: asDataControl recognises a data control by comparing class
// pointers, so repeated calls have to return the same one.
RuntimeClass* DataControlStandIn()
{
    static RuntimeClass* cls = Subclass("LabelDataSource", TestClasses().rect, {{"CreatePane", RuntimeCode(&PlainCreatePane)}});
    return cls;
}

std::string NameOf(RuntimeControl* c) { return StringToCString(c->mName); }

// A data control that writes down what it is asked, as the binding tests' does.
void InstallDataControlStandIn(DataBindingServices& services)
{
    // An exact match of the class pointer decides; a label or other control gives null. The cast
    // pointer is merely a handle here, turned back into a RuntimeControl to read its name.
    services.asDataControl = [](RuntimeControl* control) {
        return control->header.classPtr == DataControlStandIn() ? reinterpret_cast<RuntimeDataControl*>(control)
                                                                : nullptr;
    };
    services.addBindControl = [](RuntimeDataControl* data, RuntimeControl* control, DataAwareKind kind) {
        // The binding holds a reference to the label, which delBindControl gives back. An add
        // without its del would keep the label alive after the test.
        RuntimeLockObject(&control->header);
        // An entry reads data control, bound control, kind: "add Data Label 1" is the label Label
        // bound to Data with kind 1.
        gBindings.push_back("add " + NameOf(reinterpret_cast<RuntimeControl*>(data)) + " " + NameOf(control) + " " +
                            std::to_string(int(kind)));
    };
    services.delBindControl = [](RuntimeDataControl* data, RuntimeControl* control, DataAwareKind kind) {
        gBindings.push_back("del " + NameOf(reinterpret_cast<RuntimeControl*>(data)) + " " + NameOf(control) + " " +
                            std::to_string(int(kind)));
        // Comes after the entry is written, because the name is read from the control and this
        // unlock may drop its last reference.
        RuntimeUnlockObject(&control->header);
    };
    services.repopulateData = [](RuntimeDataControl* data) {
        gBindings.push_back("fill " + NameOf(reinterpret_cast<RuntimeControl*>(data)));
    };
}

// DataSource and DataField changes leave the old binding before binding
// again, so the label is never bound twice; an unknown or empty name unbinds.
TEST_F(LabelTest, DataSourceBindsByNameAndRebindsAfresh)
{
    // The services are shared by the whole program, so a copy is kept and put back at the end. The
    // checks in between are EXPECTs, which don't return early and so don't skip that step.
    const DataBindingServices saved = GetDataBindingServices();
    InstallDataControlStandIn(GetDataBindingServices());
    gBindings.clear();
    RuntimeView* form = MakeForm({{.name = "Label", .bounds = {10, 10, 40, 200}, .cls = Labels().plain,
                                   .configure = [](RuntimeObject* o) {
                                       stringStorage* name = StringFromCString("data");
                                       StaticTextDataSourceSetter(o, 0, name);  // only stored: no pane yet
                                       RuntimeUnlockString(name);
                                   }},
                                  {.name = "Data", .bounds = {50, 10, 70, 200}, .cls = DataControlStandIn()},
                                  {.name = "Other", .bounds = {50, 10, 70, 200}, .cls = DataControlStandIn()}});
    RuntimeControl* c = Get(form, "Label");
    auto* pane = static_cast<StaticText*>(c->mImp);
    // Bound at CreatePane when the data control was made before the label
    // (the map's order decides); bind explicitly so the test does not depend on it.
    gBindings.clear();
    stringStorage* field = S("Name");
    // Setting the field is enough to bind again: the stored source "data" is looked up afresh and
    // finds the control named Data.
    StaticTextDataFieldSetter(&c->header, 0, field);
    RuntimeUnlockString(field);
    EXPECT_EQ(pane->BoundDataControl(), reinterpret_cast<RuntimeDataControl*>(Get(form, "Data")));
    stringStorage* other = S("OTHER");  // names compare without case
    StaticTextDataSourceSetter(&c->header, 0, other);
    RuntimeUnlockString(other);
    EXPECT_EQ(Str(StaticTextDataSourceGetter(&c->header, 0)), "OTHER");
    StaticTextDataSourceSetter(&c->header, 0, nullptr);
    EXPECT_EQ(pane->BoundDataControl(), nullptr);
    // The field change gives del, add and fill for Data. "OTHER" gives del for Data, then add and
    // fill for Other. The nil source gives a lone del. A del missing before an add would mean a
    // label bound twice.
    EXPECT_EQ(gBindings, (std::vector<std::string>{"del Data Label 1", "add Data Label 1", "fill Data",
                                                   "del Data Label 1", "add Other Label 1", "fill Other",
                                                   "del Other Label 1"}));
    GetDataBindingServices() = saved;
}

// The handlers get positions relative to the label. Its bounds start at left 20 and top 10, so the
// click at 25, 15 is logged as 5 5, the drag to 30, 16 as 10 6 and the release at 31, 17 as 11 7.
TEST_F(LabelTest, MouseDragAndUpFollowOnlyAMouseDownThatAnsweredTrue)
{
    RuntimeView* form = MakeForm({{.name = "Label", .bounds = {10, 20, 30, 120}, .cls = Labels().logged},
                                  {.name = "Plain", .bounds = {40, 20, 60, 120}, .cls = Labels().plain}});
    RuntimeControl* c = Get(form, "Label");
    SubPane* pane = c->mImp;
    MouseDownAnswer() = false;
    EXPECT_FALSE(pane->HandleClick(25, 15, 0));
    // Drag and release are sent straight to the pane although it refused the click, so the pane
    // itself has to drop them.
    pane->HandleMouseDrag(30, 16);
    pane->HandleMouseUp(30, 16);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Label:MouseDown 5 5"}));
    EXPECT_EQ(GetCaptureMouse(), nullptr);

    Log().clear();
    MouseDownAnswer() = true;
    EXPECT_TRUE(pane->HandleClick(25, 15, 0));
    EXPECT_EQ(GetCaptureMouse(), pane);
    pane->HandleMouseDrag(30, 16);
    pane->HandleMouseUp(31, 17);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Label:MouseDown 5 5", "Label:MouseDrag 10 6", "Label:MouseUp 11 7"}));

    // No handler: the flag is cleared and the click falls through.
    auto* plain = reinterpret_cast<StaticTextControl*>(Get(form, "Plain"));
    // Set by hand to stand for a flag left from an earlier click; starting from 0, the check below
    // would pass even if nothing cleared it.
    plain->mouseDown = 1;
    EXPECT_FALSE(plain->control.mImp->HandleClick(30, 45, 0));
    EXPECT_EQ(plain->mouseDown, 0);
    // Disabled: nothing.
    Log().clear();
    controlEnabledSetter(&c->header, 0, false);
    EXPECT_FALSE(pane->HandleClick(25, 15, 0));
    static_cast<StaticText*>(pane)->HandleAcceleratorKeyEvent();
    // One check covers both the click and the accelerator event sent while the label is disabled.
    EXPECT_TRUE(Log().empty());
    // Enabling the label again and getting exactly one entry shows that the disabled state was
    // what held the event back.
    controlEnabledSetter(&c->header, 0, true);
    static_cast<StaticText*>(pane)->HandleAcceleratorKeyEvent();
    EXPECT_EQ(Log(), (std::vector<std::string>{"AcceleratorKey"}));
}

void LogAcceleratorOf(RuntimeObject* o)
{
    Log().push_back(std::string(StringToCString(reinterpret_cast<RuntimeControl*>(o)->mName)) + ":AcceleratorKey");
}

// Option with a label's mnemonic, when no pane takes the key, reaches the
// first enabled, visible label that has it.
TEST_F(LabelTest, OptionWithAMnemonicRaisesAcceleratorKeyOnTheFirstEnabledVisibleLabel)
{
    static RuntimeClass* accel = Subclass("AcceleratorLabel", Base(StaticTextClass()),
                                          {{"AcceleratorKey", RuntimeCode(&LogAcceleratorOf)}});
    // Four labels have the mnemonic N, the letter after the ampersand. Off and Hidden come first,
    // to catch a search that overlooks the enabled or visible state, and Later comes last, to
    // catch one that goes on after its first match.
    RuntimeView* form = MakeForm({
        {.name = "Off", .bounds = {10, 10, 30, 100}, .enabled = false, .cls = accel,
         .configure = [](RuntimeObject* o) { SetText(o, "&Name"); }},
        {.name = "Hidden", .bounds = {40, 10, 60, 100}, .visible = false, .cls = accel,
         .configure = [](RuntimeObject* o) { SetText(o, "&Nickname"); }},
        {.name = "Name", .bounds = {70, 10, 90, 100}, .cls = accel,
         .configure = [](RuntimeObject* o) { SetText(o, "Your &name"); }},
        {.name = "Later", .bounds = {100, 10, 120, 100}, .cls = accel,
         .configure = [](RuntimeObject* o) { SetText(o, "&New"); }},
    });
    Window* window = GetRuntimeViewWindow(form);
    constexpr short kOption = 0x800;
    struct Case {
        unsigned char key;
        short modifiers;
        bool taken;
        // The whole log is compared, so a second label raising the event fails the case as surely
        // as the wrong label does.
        std::vector<std::string> log;
    } cases[] = {
        {'n', kOption, true, {"Name:AcceleratorKey"}},
        {'N', kOption, true, {"Name:AcceleratorKey"}},  // without case
        {'n', 0, false, {}},                             // needs option
        {'q', kOption, false, {}},                       // nobody's mnemonic
    };
    for (const Case& c : cases) {
        Log().clear();
        EXPECT_EQ(window->HandleKeyPress(c.key, 0, c.modifiers), c.taken) << c.key;
        EXPECT_EQ(Log(), c.log) << c.key;
    }
}

// ---- Drawing

struct DrawnLabel {
    // The pane gets neither a window nor a control, and its fields are filled in directly, so the
    // drawing is tested apart from forms and property setters. Bounds are top, left, bottom,
    // right: the default is 60 high and 120 wide.
    explicit DrawnLabel(const char* caption, Rect bounds = {0, 0, 60, 120}) : pane(nullptr, 0, bounds)
    {
        UsePassiveTestFonts();
        pane.mCaption = string(caption);
        pane.mFont.name = string("System");
        pane.mFont.size = 12;
    }
    void Draw(Canvas& canvas) { pane.Redraw(canvas.g()); }
    StaticTextGeneric pane;
};

// The rows holding ink, as runs of consecutive rows.
std::vector<std::pair<int, int>> InkRows(const Canvas& canvas)
{
    // A run is the first row and the row after the last: ink in rows 3, 4, 5 and 9 gives {3, 6}
    // and {9, 10}.
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < canvas.Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < canvas.Width() && !ink; ++x) ink = canvas.At(x, y) != 0xFFFFFF;
        if (!ink) continue;
        // The last run ends at y exactly when the row above had ink, so it grows by one row; after
        // a blank row a new run starts.
        if (!runs.empty() && runs.back().second == y) runs.back().second = y + 1;
        else runs.push_back({y, y + 1});
    }
    return runs;
}

TEST(StaticTextDrawing, LinesAreCutAtLineEndsOneFontHeightPlusLeadingApart)
{
    // Measures the line advance with the label's own font and size, so the expected distance
    // follows the test font instead of a fixed number.
    Canvas probe(10, 10);
    probe.g()->TextFont(string("System"));
    probe.g()->TextSize(12);
    const int advance = probe.g()->FontHeight() + probe.g()->FontLeading();
    for (const char* text : {"a\r\nb", "a\rb", "a\nb", "a\r\n\r\nb"}) {
        Canvas canvas(120, 60);
        DrawnLabel label(text);
        label.Draw(canvas);
        std::vector<std::pair<int, int>> rows = InkRows(canvas);
        ASSERT_EQ(rows.size(), 2u) << text;
        // A carriage return with a line feed counts as one line end. Two such pairs put an empty
        // line between the letters, which leaves no ink: still two runs, but two advances apart.
        const int lines = std::string(text) == "a\r\n\r\nb" ? 2 : 1;
        // The bottoms of "a" and "b" sit on baselines the advance apart.
        EXPECT_NEAR(rows[1].second - rows[0].second, lines * advance, 1) << text;  // within the anti-aliasing
    }
    // With MultiLine the text wraps within the rectangle instead.
    Canvas wrapped(120, 60);
    // The label is 70 wide on a canvas of 120, so a line that failed to wrap would leave ink to
    // the right of 70.
    DrawnLabel label("wrapping words go on to the next line", Rect{0, 0, 60, 70});
    label.pane.mMultiline = 1;
    label.Draw(wrapped);
    EXPECT_GE(InkRows(wrapped).size(), 2u);
    EXPECT_LE(wrapped.InkBounds().right, 70);
    ExpectMatchesGolden(wrapped, "label-wrapped", 24);
}

TEST(StaticTextDrawing, AlignmentPlacesTheLineInTheRectangle)
{
    int widths[3] = {};
    Rect ink[3] = {};
    for (short align : {short(0), short(1), short(2)}) {
        Canvas canvas(200, 30);
        // Left is 10 and right is 190, so the centre expected below is (10 + 190) / 2 = 100.
        DrawnLabel label("&Right here", Rect{5, 10, 25, 190});
        label.pane.mAlignment = align;
        label.Draw(canvas);
        ink[align] = canvas.InkBounds();
        widths[align] = ink[align].right - ink[align].left;
        ExpectMatchesGolden(canvas, "label-align-" + std::to_string(align), 24);
    }
    // Equal widths show that the same whole line is drawn at each alignment, merely moved and not
    // cut.
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_EQ(widths[1], widths[2]);
    EXPECT_LE(ink[0].left, 12);                                     // against the left edge
    EXPECT_NEAR((ink[1].left + ink[1].right) / 2.0, 100, 2.5);      // centred
    EXPECT_GE(ink[2].right, 187);                                   // against the right edge
    EXPECT_LE(ink[2].right, 190);
    // An unknown alignment draws at the left.
    Canvas canvas(200, 30);
    DrawnLabel label("&Right here", Rect{5, 10, 25, 190});
    label.pane.mAlignment = 7;
    label.Draw(canvas);
    EXPECT_EQ(canvas.InkBounds().left, ink[0].left);
}

TEST(StaticTextDrawing, DimmedWhenInactiveOrDisabled)
{
    // Dimming draws both ends towards the middle by the same amount: black rises to 0x6000 and
    // white falls to 0xFFFF - 0x6000 = 0x9FFF. Undimmed, each byte is doubled to 16 bits, so 0x12
    // becomes 0x1212.
    EXPECT_EQ(StaticTextColor(0x000000, true), (RGBColor{0x6000, 0x6000, 0x6000}));
    EXPECT_EQ(StaticTextColor(0xFFFFFF, true), (RGBColor{0x9FFF, 0x9FFF, 0x9FFF}));
    EXPECT_EQ(StaticTextColor(0x123456, false), (RGBColor{0x1212, 0x3434, 0x5656}));
    struct Case {
        bool active, enabled;
        // Being inactive or disabled is enough on its own to dim. Black dimmed to 0x6000 shows on
        // the canvas as its high byte, 0x60.
        uint32_t darkest;
    } cases[] = {{true, true, 0x000000}, {true, false, 0x606060}, {false, true, 0x606060}};
    for (const Case& c : cases) {
        Canvas canvas(120, 30);
        DrawnLabel label("Dim", Rect{0, 0, 30, 120});
        label.pane.mActive = c.active;
        label.pane.mEnabled = c.enabled;
        // A colour the label doesn't use itself, so a foreground colour left behind by the drawing
        // would be noticed.
        RGBColor red{0xFFFF, 0, 0};
        canvas.g()->RGBForeColor(&red);
        label.Draw(canvas);
        EXPECT_EQ(canvas.g()->mForeColor, red);  // put back
        uint32_t darkest = 0xFFFFFF;
        // Anti-aliased edges are lighter than the text colour, so the darkest pixel is the one
        // that shows it. The expected colours are greys, so one byte is enough.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) darkest = std::min(darkest, canvas.At(x, y) & 0xFF);
        EXPECT_NEAR(int(darkest), int(c.darkest & 0xFF), 2);
        if (!c.enabled) ExpectMatchesGolden(canvas, "label-disabled", 24);
    }
}

TEST(StaticTextDrawing, NothingForAnEmptyOrHiddenLabelAndTheTextIsClipped)
{
    Canvas canvas(120, 30);
    // The caption is nothing but the mnemonic marker, so no text remains once it is stripped.
    DrawnLabel empty("&");
    empty.Draw(canvas);
    DrawnLabel hidden("Hidden");
    hidden.pane.mVisible = 0;
    hidden.Draw(canvas);
    // One check for both labels, made before the clipped one puts ink on the same canvas.
    EXPECT_EQ(canvas.InkBounds(), (Rect{0, 0, 0, 0}));
    DrawnLabel clipped("A long caption that does not fit", Rect{0, 0, 30, 40});
    clipped.Draw(canvas);
    EXPECT_LE(canvas.InkBounds().right, 40);
    // Only a different caption (with case) redraws; the colour likewise.
    StaticTextGeneric pane(nullptr, 0, Rect{0, 0, 10, 10});
    pane.SetCaption(string("abc"));
    // Differs from the caption before it in case alone; a comparison without case would keep the
    // old text.
    pane.SetCaption(string("ABC"));
    EXPECT_STREQ(pane.mCaption.CString(), "ABC");
}

} // namespace
} // namespace control_test
