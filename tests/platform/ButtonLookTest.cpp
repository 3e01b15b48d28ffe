// The look of buttons, headless, against golden pictures: push buttons in
// each state (normal, pressed, disabled, focused, default), every bezel
// style, check boxes (off, on, mixed; pressed, disabled, focused) and radio
// buttons, each window compared per channel within a tolerance. Also the
// palette's promises the other controls draw on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlGolden.h"
#include "platform/appkit/Button.h"
#include "platform/appkit/ControlLook.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

// The largest difference allowed in a colour channel, out of 255. A golden value of 200 accepts
// 176 but not 175, and a single pixel beyond the limit fails the picture.
constexpr int kTolerance = 24;

// How one button of a picture is set up.
struct Look {
    // The tables below name these members with designated initializers, which C++ accepts only in
    // declaration order. Moving a member here means reordering the entries that use it.
    const char* title;
    long type = kMomentaryPushInButton;
    long state = kOffState;
    bool pressed = false;
    bool disabled = false;
    bool focused = false;
    bool isDefault = false;
    long bezel = kRoundedBezelStyle;
};

// Draws a table of button looks into one window per picture and compares it with a golden image. A
// new entry changes the layout, and with it the golden that has to be written again.
class ButtonLook : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no picture is compared with
    // text drawn in other fonts.
    void SetUp() override { ASSERT_TRUE(control_test::UseTestFonts()); }

    // Lays the buttons out in columns of the cell size, left to right, top to bottom.
    objc::Ref<Window> Picture(const std::vector<Look>& looks, int columns, Size cell)
    {
        // Rounds up so that a part-filled last row still gets its height: 9 looks in 3 columns
        // give 11 / 3 = 3 rows, and 10 would give 4. The column count must be at least 1.
        const int rows = int((looks.size() + columns - 1) / columns);
        objc::Ref<Window> window = control_test::MakeWindow(columns * cell.width, rows * cell.height);
        for (size_t i = 0; i < looks.size(); ++i) {
            const Look& l = looks[i];
            // The integer remainder and quotient give column and row before the conversion to
            // double: with 3 columns, look 5 lands in column 2, row 1.
            const double x = double(i % columns) * cell.width, y = double(i / columns) * cell.height;
            // The button is inset 6 points left and right and centred at a fixed height of 32. A
            // 120 by 44 cell gives a button 108 wide with 6 points above and below; a 36 point
            // cell leaves 2.
            objc::Ref<Button> b = Button::Make(MakeRect(x + 6, y + (cell.height - 32) / 2, cell.width - 12, 32));
            b->setButtonType(l.type);
            b->setBezelStyle(l.bezel);
            b->setTitle(l.title);
            // Mixed has to be allowed before the state is set, because a button that does not
            // allow it turns a mixed state into on.
            b->setAllowsMixedState(true);
            b->setState(l.state);
            // Having Return as its key equivalent is what makes a button the default one; there is
            // no separate flag to set.
            if (l.isDefault) b->setKeyEquivalent("\r");
            if (l.disabled) b->setEnabled(false);
            // Sets the pressed look directly, so no mouse event is needed and no action can be
            // sent while the picture is set up.
            if (l.pressed) b->highlight(true);
            window->contentView()->addSubview(b.get());
            // The button must already be in the window's view tree to take the focus. A window has
            // one first responder, so a table should mark at most one look as focused; a later one
            // would take the ring from the earlier.
            if (l.focused) window->makeFirstResponder(b.get());
        }
        return window;
    }

    // Built before SetUp and destroyed after the test body, so the headless server is in place for
    // the whole life of the test's window.
    control_test::HeadlessScope headless_;
};

TEST_F(ButtonLook, PushButtons)
{
    // Nine looks in three columns of 120 by 44 make a picture of 360 by 132. The default button
    // appears normal, pressed and disabled because those states combine, and the long title has to
    // fit a button 108 wide.
    objc::Ref<Window> w = Picture({{.title = "Normal"},
                                   {.title = "Pressed", .pressed = true},
                                   {.title = "Disabled", .disabled = true},
                                   {.title = "Focused", .focused = true},
                                   {.title = "Default", .isDefault = true},
                                   {.title = "Default", .pressed = true, .isDefault = true},
                                   {.title = "Default", .disabled = true, .isDefault = true},
                                   {.title = "Toggle on", .type = kPushOnPushOffButton, .state = kOnState},
                                   {.title = "A title far too long to fit"}},
                                  3, {120, 44});
    control_test::ExpectWindowMatchesGolden(w.get(), "buttons-push", kTolerance);
    w->close();
}

TEST_F(ButtonLook, BezelStyles)
{
    std::vector<Look> looks;
    // Counts through the style constants, so it relies on them being consecutive between these two
    // ends. A style added inside the range joins the picture by itself and shifts the looks after
    // it.
    for (long bezel = kRoundedBezelStyle; bezel <= kRoundedDisclosureBezelStyle; ++bezel)
        looks.push_back({.title = "Bezel", .bezel = bezel});
    // The recessed style shows its face only while pressed (or hovered).
    looks.push_back({.title = "Recessed", .pressed = true, .bezel = kRecessedBezelStyle});
    // The focus ring is drawn here around a round bezel, while the other pictures show it on push
    // buttons, check boxes and radio buttons.
    looks.push_back({.title = "Circle", .focused = true, .bezel = kCircularBezelStyle});
    objc::Ref<Window> w = Picture(looks, 4, {96, 44});
    control_test::ExpectWindowMatchesGolden(w.get(), "buttons-bezels", kTolerance);
    w->close();
}

TEST_F(ButtonLook, CheckBoxes)
{
    // Off, on and mixed are each drawn enabled and disabled, so a mark that vanishes when dimmed
    // would show. Nine looks at 130 by 36 make 390 by 108.
    objc::Ref<Window> w = Picture({{.title = "Off", .type = kSwitchButton},
                                   {.title = "On", .type = kSwitchButton, .state = kOnState},
                                   {.title = "Mixed", .type = kSwitchButton, .state = kMixedState},
                                   {.title = "Pressed", .type = kSwitchButton, .pressed = true},
                                   {.title = "Pressed on", .type = kSwitchButton, .state = kOnState, .pressed = true},
                                   {.title = "Focused", .type = kSwitchButton, .focused = true},
                                   {.title = "Disabled", .type = kSwitchButton, .disabled = true},
                                   {.title = "Disabled on", .type = kSwitchButton, .state = kOnState, .disabled = true},
                                   {.title = "Disabled mixed", .type = kSwitchButton, .state = kMixedState,
                                    .disabled = true}},
                                  3, {130, 36});
    control_test::ExpectWindowMatchesGolden(w.get(), "buttons-checkbox", kTolerance);
    w->close();
}

TEST_F(ButtonLook, RadioButtons)
{
    // Six looks fill two rows, 390 by 72. There is no mixed entry among them.
    objc::Ref<Window> w = Picture({{.title = "Off", .type = kRadioButton},
                                   {.title = "On", .type = kRadioButton, .state = kOnState},
                                   {.title = "Pressed", .type = kRadioButton, .pressed = true},
                                   {.title = "Focused on", .type = kRadioButton, .state = kOnState, .focused = true},
                                   {.title = "Disabled", .type = kRadioButton, .disabled = true},
                                   {.title = "Disabled on", .type = kRadioButton, .state = kOnState, .disabled = true}},
                                  3, {130, 36});
    control_test::ExpectWindowMatchesGolden(w.get(), "buttons-radio", kTolerance);
    w->close();
}

// What the other controls rely on: the states pick distinct colours, and
// the accent reads as the default.
TEST(ControlPalette, StatesPickDistinctColours)
{
    using namespace look;
    // This test has no fixture, so neither the test fonts nor a headless server is set up here.
    // The text checks further down are therefore loose bounds and not exact widths.
    EXPECT_NE(FaceColor(kNormal), FaceColor(kPressed));
    EXPECT_NE(FaceColor(kNormal), FaceColor(kDisabled));
    // Disabled outranks pressed: a disabled button that is also held must look no different from
    // one left alone.
    EXPECT_EQ(FaceColor(kDisabled | kPressed), FaceColor(kDisabled));
    EXPECT_EQ(FaceColor(kDefault), GetPalette().accent);
    EXPECT_EQ(TextColor(kDefault), GetPalette().onAccent);
    EXPECT_NE(TextColor(kNormal), TextColor(kDisabled));
    EXPECT_NE(BorderColor(kNormal), BorderColor(kDisabled));
    EXPECT_GT(GetMetrics().borderWidth, 0);
    EXPECT_GT(GetMetrics().focusRingWidth, 0);
    // Titles measure in whole points, an empty one as nothing wide.
    EXPECT_EQ(MeasureTitle("", nullptr).width, 0);
    const Size s = MeasureTitle("Button", nullptr);
    EXPECT_GT(s.width, 20);
    // The conversion to int drops any fraction, so the two sides are equal only when the width is
    // a whole number.
    EXPECT_EQ(s.width, double(int(s.width)));
}

} // namespace
