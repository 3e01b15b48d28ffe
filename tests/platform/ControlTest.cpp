// The control base and buttons of the stand-in, headless: tracking (highlight
// while inside, the action on a release inside, once), disabled controls,
// sendActionOn: and continuous controls, nil-targeted actions along the
// responder chain, values as numbers and text, button states with and
// without mixed, key equivalents matched by the window (Return, Enter,
// Escape, command keys), Space on the focused button, and a target that
// drops the button while it acts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ControlGolden.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Button.h"
#include "platform/appkit/Control.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Registration.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using control_test::Click;
using control_test::Key;
using control_test::Mouse;
using platform::quartz::MakeRect;

// Receives the controls' actions and records how many came, from whom, and in what state the
// button was at that moment.
class ActionTarget final : public objc::Object {
    OX_OBJC_CLASS(ActionTarget, objc::Object)
public:
    void fired(objc::Object* sender)
    {
        ++count;
        last = sender;
        // The state is read during the action, so it shows whether a button changes state before
        // or after telling its target. Senders that are not buttons add nothing to the list.
        if (auto* button = dynamic_cast<Button*>(sender)) states.push_back(button->state());
        // Removes the view while its own action is still under way. The pointer is borrowed and is
        // not cleared afterwards, so a test that sets it sends a single action.
        if (dropOnFire) dropOnFire->removeFromSuperview();
    }
    int count = 0;
    // Kept for comparing addresses; it holds no reference to the sender.
    objc::Object* last = nullptr;
    std::vector<long> states;  // the button's state as each action arrived
    View* dropOnFire = nullptr;
};

OX_OBJC_DEFINE_CLASS(ActionTarget, "ControlTestTarget");
// Actions arrive by selector, so the method has to be registered under this name to be found; the
// C++ name alone is not enough.
OX_OBJC_METHOD(ActionTarget, "fired:", &ActionTarget::fired);

// A flipped view that answers the action itself: the responder chain's stop.
class ActionView final : public View {
    OX_OBJC_CLASS(ActionView, View)
public:
    explicit ActionView(Rect frame) : View(frame) { setFlipped(true); }
    void fired(objc::Object*) { ++count; }
    int count = 0;
};

OX_OBJC_DEFINE_CLASS(ActionView, "ControlTestActionView");
OX_OBJC_METHOD(ActionView, "fired:", &ActionView::fired);

// Both test classes answer this one selector, so the same action can end at an explicit target, at
// a view on the responder chain or at the window's delegate.
const objc::SEL kFired = objc::SelectorFromString("fired:");

// Gives the tests a key window of 200 by 120 and one shared target. Positions are in the content's
// top-left coordinates.
class Controls : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = control_test::MakeWindow(200, 120);
        target_ = objc::MakeRef<ActionTarget>();
    }
    void TearDown() override { window_->close(); }

    // A button at (20, 20) 100 by 32 in the content, target and action set.
    objc::Ref<Button> AddButton(long type = kMomentaryPushInButton, Rect frame = MakeRect(20, 20, 100, 32))
    {
        objc::Ref<Button> button = Button::Make(frame);
        button->setButtonType(type);
        button->setTarget(target_.get());
        button->setAction(kFired);
        // The view tree takes its own reference, so a test may drop the returned one and the
        // button lives on until it is removed.
        window_->contentView()->addSubview(button.get());
        return button;
    }
    void Send(unsigned type, double x, double y) { window_->sendEvent(Mouse(window_.get(), type, x, y).get()); }

    // Declared first so that it is destroyed last: the window and target references go while the
    // headless server is still installed.
    control_test::HeadlessScope headless_;
    objc::Ref<Window> window_;
    objc::Ref<ActionTarget> target_;
};

// ---- Tracking

TEST_F(Controls, TrackingHighlightsWhileInsideAndActsOnAReleaseInside)
{
    // Each case: where the mouse goes after pressing at (70, 36), whether it is
    // highlighted after every move, and whether the release sends the action.
    struct Case {
        const char* name;
        std::vector<Point> drags;
        std::vector<bool> highlighted;
        Point release;
        int actions;
    };
    // The frame spans 20 to 52 downwards, yet a release at 50 counts as outside, because hits are
    // tested against the bezel and not the whole frame. In each case the highlight list has one
    // entry for every drag.
    const Case cases[] = {
        {"still", {}, {}, {70, 36}, 1},
        {"out and back", {{150, 36}, {70, 36}}, {false, true}, {70, 36}, 1},
        {"released outside", {{150, 36}}, {false}, {150, 36}, 0},
        {"released below the bezel", {{70, 50}}, {false}, {70, 50}, 0},
        {"moved about inside", {{30, 30}, {110, 40}}, {true, true}, {110, 40}, 1},
    };
    objc::Ref<Button> button = AddButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all the cases, so a case that left it tracking or highlighted would
        // disturb the next.
        target_->count = 0;
        Send(kLeftMouseDown, 70, 36);
        EXPECT_TRUE(button->isHighlighted());
        EXPECT_TRUE(button->IsTracking());
        // The press alone must not act; the action waits for the release.
        EXPECT_EQ(target_->count, 0);
        for (size_t i = 0; i < c.drags.size(); ++i) {
            Send(kLeftMouseDragged, c.drags[i].x, c.drags[i].y);
            EXPECT_EQ(button->isHighlighted(), c.highlighted[i]) << "after move " << i;
        }
        Send(kLeftMouseUp, c.release.x, c.release.y);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_FALSE(button->IsTracking());
        EXPECT_EQ(target_->count, c.actions);
        // The last sender is checked only when an action was due, because the field keeps its
        // value from earlier cases.
        if (c.actions) {
            EXPECT_EQ(target_->last, button.get());
        }
    }
}

TEST_F(Controls, ADisabledControlTakesTheClickAndDoesNothing)
{
    objc::Ref<Button> button = AddButton();
    button->setEnabled(false);
    EXPECT_FALSE(button->acceptsFirstResponder());
    Click(window_.get(), 70, 36);
    EXPECT_EQ(target_->count, 0);
    EXPECT_FALSE(button->isHighlighted());
    // A disabled button must not take the focus from a click either.
    EXPECT_NE(window_->FirstResponderView(), button.get());
    // A click made by code has to respect the disabled state just as the mouse does.
    button->performClick(nullptr);
    EXPECT_EQ(target_->count, 0);
    // Disabled while held: the tracking ends without an action.
    button->setEnabled(true);
    Send(kLeftMouseDown, 70, 36);
    // The press was accepted while enabled, so tracking is under way when the control is switched
    // off. The release would have hit the button, and still must not act.
    button->setEnabled(false);
    Send(kLeftMouseUp, 70, 36);
    EXPECT_EQ(target_->count, 0);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(Controls, SendActionOnAndContinuousControls)
{
    objc::Ref<Button> button = AddButton();
    // Setting the mask returns the earlier one, which shows the default: acting on the release.
    const EventMask old = button->sendActionOn(EventMaskFromType(kLeftMouseDown));
    EXPECT_EQ(old, EventMaskFromType(kLeftMouseUp));
    Send(kLeftMouseDown, 70, 36);
    EXPECT_EQ(target_->count, 1);
    // With the mask moved to the press, the release inside must not send a second action.
    Send(kLeftMouseUp, 70, 36);
    EXPECT_EQ(target_->count, 1);

    button->sendActionOn(EventMaskFromType(kLeftMouseUp));
    // The mask still names the release; being continuous adds an action for each drag. The press
    // itself sends none, so the total is 3.
    button->setContinuous(true);
    target_->count = 0;
    Send(kLeftMouseDown, 70, 36);
    Send(kLeftMouseDragged, 71, 36);
    Send(kLeftMouseDragged, 72, 36);
    Send(kLeftMouseUp, 72, 36);
    EXPECT_EQ(target_->count, 3);  // two drags and the release
}

TEST_F(Controls, ANilTargetSendsAlongTheResponderChain)
{
    objc::Ref<ActionView> content = objc::Ref<ActionView>::Adopt(new ActionView(MakeRect(0, 0, 200, 120)));
    window_->setContentView(content.get());
    objc::Ref<Button> button = Button::Make(MakeRect(20, 20, 100, 32));
    button->setAction(kFired);
    content->addSubview(button.get());
    Click(window_.get(), 70, 36);  // the button becomes first responder; its superview answers
    EXPECT_EQ(window_->FirstResponderView(), button.get());
    EXPECT_EQ(content->count, 1);
    // The search starts at the button, which has no such method, and goes on to its superview,
    // which does.
    EXPECT_EQ(TargetForAction(kFired, button.get()), content.get());
    // Nobody along the chain answers: the window's delegate is asked.
    objc::Ref<View> plain = control_test::MakeFlippedView(MakeRect(0, 0, 200, 120));
    window_->setContentView(plain.get());
    // Moves the button under a view that does not answer the action, so the search runs past the
    // views to the delegate.
    plain->addSubview(button.get());
    window_->setDelegate(target_.get());
    // The result says whether anybody took the action: true with the delegate set, false once it
    // is cleared.
    EXPECT_TRUE(button->sendAction_to(kFired, nullptr));
    EXPECT_EQ(target_->count, 1);
    window_->setDelegate(nullptr);
    EXPECT_FALSE(button->sendAction_to(kFired, nullptr));
    // Without a selector there is nothing to send, even though this target is a valid one.
    EXPECT_FALSE(button->sendAction_to(nullptr, target_.get()));
    EXPECT_EQ(target_->count, 1);
}

TEST_F(Controls, ATargetThatDropsTheButtonWhileActing)
{
    objc::Ref<Button> button = AddButton();
    target_->dropOnFire = button.get();
    // From here on, the removal inside the action gives up the last reference held by the view
    // tree. The button's own mouse handling is still running at that point and has to survive
    // until it returns.
    button = nullptr;  // the window's view tree holds the only reference
    Click(window_.get(), 70, 36);
    EXPECT_EQ(target_->count, 1);
    EXPECT_TRUE(window_->contentView()->subviews().empty());
}

TEST_F(Controls, FlippedViewsInsideFlippedViewsKeepYDown)
{
    // Two buttons stacked in a flipped box inside the flipped content view.
    objc::Ref<View> box = control_test::MakeFlippedView(MakeRect(10, 10, 120, 80));
    window_->contentView()->addSubview(box.get());
    objc::Ref<Button> top = Button::Make(MakeRect(0, 0, 120, 40));
    objc::Ref<Button> bottom = Button::Make(MakeRect(0, 40, 120, 40));
    for (Button* b : {top.get(), bottom.get()}) {
        b->setBezelStyle(kShadowlessSquareBezelStyle);
        b->setTarget(target_.get());
        b->setAction(kFired);
        box->addSubview(b);
    }
    // In content coordinates the box starts at (10, 10), so the top button covers 10 to 50
    // downwards and the bottom one 50 to 90. An extra or absent flip at either level would send
    // the click at 25 to the wrong button or to none.
    Click(window_.get(), 60, 25);  // inside the top one
    EXPECT_EQ(target_->last, top.get());
    Click(window_.get(), 60, 75);
    EXPECT_EQ(target_->last, bottom.get());
    // The content's (60, 25) is (50, 15) in the top button, y down.
    const Point base{60, window_->contentSize().height - 25};
    const Point local = top->convertPointFromView(base, nullptr);
    EXPECT_EQ(local.x, 50);
    EXPECT_EQ(local.y, 15);
    EXPECT_EQ(top->convertPointToView(local, nullptr).y, base.y);
}

// ---- Values

TEST(ControlValues, NumberAndTextStayInStep)
{
    control_test::HeadlessScope headless;
    objc::Ref<Control> control = Control::Make(MakeRect(0, 0, 10, 10));
    // A fresh control holds the number 0 and not an empty text.
    EXPECT_EQ(control->StringValue(), "0");
    struct Case {
        const char* text;
        double number;
        int asInt;
        const char* back;  // the text after setting the number
    } cases[] = {
        {"42", 42, 42, "42"},
        {"  -7.5 apples", -7.5, -7, "-7.5"},
        {"none", 0, 0, "0"},
        {"1e300", 1e300, std::numeric_limits<int>::max(), "1e+300"},
        {"-1e300", -1e300, std::numeric_limits<int>::min(), "-1e+300"},
    };
    // Text is kept exactly as given and read as a number from its front: "  -7.5 apples" gives
    // -7.5, cut towards zero to -7 as an int, and text with no number gives 0. Values too large
    // for an int stop at its limits. Setting the number replaces the text with its own spelling,
    // so the spaces and the word are gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        control->setStringValue(c.text);
        EXPECT_EQ(control->StringValue(), c.text);
        EXPECT_EQ(control->doubleValue(), c.number);
        EXPECT_EQ(control->intValue(), c.asInt);
        control->setDoubleValue(c.number);
        EXPECT_EQ(control->doubleValue(), c.number);
        EXPECT_EQ(control->StringValue(), c.back);
    }
    // Not a number has no int counterpart and reads as 0, while its text says "nan".
    control->setDoubleValue(std::nan(""));
    EXPECT_EQ(control->intValue(), 0);
    EXPECT_STREQ(control->stringValue(), "nan");
    control->setIntValue(12);
    EXPECT_STREQ(control->stringValue(), "12");
    EXPECT_EQ(control->integerValue(), 12);
    // A null text becomes an empty one, unlike the "0" that a number would leave.
    control->setStringValue(nullptr);
    EXPECT_EQ(control->StringValue(), "");
    // Null does not leave the control without a font; one is still returned.
    control->setFont(nullptr);
    EXPECT_NE(control->font(), nullptr);
}

TEST(ButtonStates, SetStateNextStateAndValueAsATable)
{
    control_test::HeadlessScope headless;
    objc::Ref<Button> button = Button::Make(MakeRect(0, 0, 80, 20));
    button->setButtonType(kSwitchButton);
    struct Case {
        bool mixed;
        long set;
        long shown;
        long next;
        double value;
    } cases[] = {
        {false, kOffState, kOffState, kOnState, 0},   {false, kOnState, kOnState, kOffState, 1},
        {false, kMixedState, kOnState, kOffState, 1}, {false, 7, kOnState, kOffState, 1},
        {true, kOffState, kOffState, kMixedState, 0}, {true, kMixedState, kMixedState, kOnState, -1},
        {true, kOnState, kOnState, kOffState, 1},     {true, -3, kOnState, kOffState, 1},
    };
    // Without mixed, every value but 0 becomes on, so both -1 and 7 show as 1. With mixed, -1
    // stays, but another negative such as -3 still becomes on. The next state goes off, on, off
    // without mixed, and off, mixed, on, off with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mixed " << c.mixed << " set " << c.set);
        // Comes before the state is set, because the flag decides how that value is taken.
        button->setAllowsMixedState(c.mixed);
        button->setState(c.set);
        EXPECT_EQ(button->state(), c.shown);
        EXPECT_EQ(button->nextState(), c.next);
        EXPECT_EQ(button->doubleValue(), c.value);
        EXPECT_EQ(button->intValue(), int(c.value));
    }
    // A mixed state no longer allowed shows as on.
    button->setAllowsMixedState(true);
    button->setState(kMixedState);
    // Forbidding mixed changes a state that is already set, not only those set later.
    button->setAllowsMixedState(false);
    EXPECT_EQ(button->state(), kOnState);
    // Values set as numbers and text.
    button->setAllowsMixedState(true);
    // Numbers and text given to a button are taken as states: -1 is mixed, 0 is off, the text "1"
    // is on, and text that holds no number reads as 0 and so as off.
    button->setDoubleValue(-1);
    EXPECT_EQ(button->state(), kMixedState);
    button->setIntValue(0);
    EXPECT_EQ(button->state(), kOffState);
    button->setStringValue("1");
    EXPECT_EQ(button->state(), kOnState);
    EXPECT_STREQ(button->stringValue(), "1");
    button->setStringValue("junk");
    EXPECT_EQ(button->state(), kOffState);
}

TEST_F(Controls, ClicksMoveTogglingButtonsToTheirNextState)
{
    struct Case {
        long type;
        bool mixed;
        std::vector<long> states;  // the state each of four clicks leaves, as the action sees it
    } cases[] = {
        {kMomentaryPushInButton, false, {0, 0, 0, 0}},
        {kSwitchButton, false, {1, 0, 1, 0}},
        {kSwitchButton, true, {-1, 1, 0, -1}},
        {kRadioButton, false, {1, 1, 1, 1}},
        {kPushOnPushOffButton, false, {1, 0, 1, 0}},
        {kToggleButton, false, {1, 0, 1, 0}},
    };
    // A mixed check box goes 0, -1, 1, 0, -1, so its four clicks leave {-1, 1, 0, -1}. A radio
    // button turns on and stays on, since clicking it again does not turn it off, and a momentary
    // button never leaves 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mixed " << c.mixed);
        objc::Ref<Button> button = AddButton(c.type);
        button->setAllowsMixedState(c.mixed);
        target_->states.clear();
        // Two clicks by mouse and two by performClick share one expected row, so both ways must
        // advance the state alike and do it before the action is sent.
        for (int i = 0; i < 2; ++i) Click(window_.get(), 70, 36);
        for (int i = 0; i < 2; ++i) button->performClick(nullptr);
        EXPECT_EQ(target_->states, c.states);
        // A release outside changes nothing.
        const long before = button->state();
        Send(kLeftMouseDown, 70, 36);
        Send(kLeftMouseUp, 190, 110);
        EXPECT_EQ(button->state(), before);
        // The next case puts its button in the same place, so this one has to go or both would lie
        // under the mouse.
        button->removeFromSuperview();
    }
}

// ---- Keys

TEST_F(Controls, TheWindowMatchesKeyEquivalents)
{
    objc::Ref<Button> ok = AddButton(kMomentaryPushInButton, MakeRect(20, 20, 80, 32));
    objc::Ref<Button> cancel = AddButton(kMomentaryPushInButton, MakeRect(100, 20, 80, 32));
    objc::Ref<Button> save = AddButton(kMomentaryPushInButton, MakeRect(20, 60, 80, 32));
    ok->setKeyEquivalent("\r");
    cancel->setKeyEquivalent("\x1b");
    save->setKeyEquivalent("s");
    // The mask is part of the match: without it the plain letter would trigger the button, and
    // with it "s" alone does nothing.
    save->setKeyEquivalentModifierMask(kCommandKeyMask);
    EXPECT_TRUE(ok->IsDefaultButton());
    EXPECT_FALSE(cancel->IsDefaultButton());
    struct Case {
        const char* name;
        const char* characters;
        unsigned long modifiers;
        objc::Object* clicked;  // nil: no button
    };
    const Case cases[] = {
        {"Return", "\r", 0, ok.get()},
        {"Enter", "\x03", 0, ok.get()},
        {"Escape", "\x1b", 0, cancel.get()},
        {"command-S", "s", kCommandKeyMask, save.get()},
        {"S alone", "s", 0, nullptr},
        {"control-Return", "\r", kControlKeyMask, nullptr},
        {"shift-Return", "\r", kShiftKeyMask, ok.get()},
        {"x", "x", 0, nullptr},
    };
    // The Enter character also triggers the button set to Return. Shift is overlooked in the
    // match, but Control is not, so control-Return reaches no button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target_->count = 0;
        // Reset so that a key that matches nothing compares against null and not against the
        // button from the case before.
        target_->last = nullptr;
        window_->sendEvent(Key(window_.get(), c.characters, c.modifiers).get());
        EXPECT_EQ(target_->count, c.clicked ? 1 : 0);
        EXPECT_EQ(target_->last, c.clicked);
    }
    // Disabled or hidden buttons do not answer; setting the key empty clears it.
    target_->count = 0;
    ok->setEnabled(false);
    window_->sendEvent(Key(window_.get(), "\r").get());
    ok->setEnabled(true);
    cancel->setHidden(true);
    window_->sendEvent(Key(window_.get(), "\x1b").get());
    cancel->setHidden(false);
    ok->setKeyEquivalent("");
    EXPECT_FALSE(ok->IsDefaultButton());
    window_->sendEvent(Key(window_.get(), "\r").get());
    // The count was cleared once before the three keys above, so a single answer from the
    // disabled, the hidden or the cleared button would show here.
    EXPECT_EQ(target_->count, 0);
}

TEST_F(Controls, SpaceClicksTheFocusedButton)
{
    objc::Ref<Button> check = AddButton(kSwitchButton);
    EXPECT_TRUE(window_->makeFirstResponder(check.get()));
    EXPECT_TRUE(check->ShowsFocus());
    EXPECT_TRUE(check->LookState() & 4);  // the focus ring
    // Space acts like a click on the focused button: it moves the check box from off to on and
    // sends the action.
    window_->sendEvent(Key(window_.get(), " ").get());
    EXPECT_EQ(target_->count, 1);
    EXPECT_EQ(check->state(), kOnState);
    // Command-space is not a click; other keys go on up the chain.
    window_->sendEvent(Key(window_.get(), " ", kCommandKeyMask).get());
    window_->sendEvent(Key(window_.get(), "a").get());
    EXPECT_EQ(target_->count, 1);
    // A window that is not key shows no ring.
    window_->orderOut(nullptr);
    EXPECT_FALSE(check->ShowsFocus());
}

TEST_F(Controls, ClickingAButtonMakesItFirstResponder)
{
    objc::Ref<Button> a = AddButton(kMomentaryPushInButton, MakeRect(20, 20, 80, 32));
    objc::Ref<Button> b = AddButton(kMomentaryPushInButton, MakeRect(100, 20, 80, 32));
    Click(window_.get(), 60, 36);
    EXPECT_EQ(window_->FirstResponderView(), a.get());
    Click(window_.get(), 140, 36);
    EXPECT_EQ(window_->FirstResponderView(), b.get());
    // Refusing the focus does not refuse the click. The click on the first button moves the focus
    // there, the one on the second leaves it, and all four clicks send their action, hence the
    // count of 4.
    b->setRefusesFirstResponder(true);
    Click(window_.get(), 60, 36);
    Click(window_.get(), 140, 36);
    EXPECT_EQ(window_->FirstResponderView(), a.get());
    EXPECT_EQ(target_->count, 4);
}

TEST_F(Controls, TheRecessedLookFollowsTheMouse)
{
    objc::Ref<Button> button = AddButton();
    button->setBezelStyle(kRecessedBezelStyle);
    button->setShowsBorderOnlyWhileMouseInside(true);
    EXPECT_FALSE(button->IsMouseInside());
    // No button is held, so these moves reach the control as plain mouse movement and not as
    // drags. The second point lies outside the frame, which must end the inside state.
    Send(kMouseMoved, 70, 36);
    EXPECT_TRUE(button->IsMouseInside());
    Send(kMouseMoved, 190, 110);
    EXPECT_FALSE(button->IsMouseInside());
}

// The object runtime reaches the control by selector, as compiled code does.
TEST_F(Controls, SelectorsReachTheControl)
{
    objc::Ref<Button> button = AddButton(kSwitchButton);
    EXPECT_TRUE(button->respondsToSelector(objc::SelectorFromString("setState:")));
    EXPECT_TRUE(button->respondsToSelector(objc::SelectorFromString("performClick:")));
    EXPECT_TRUE(button->respondsToSelector(objc::SelectorFromString("setTarget:")));
    EXPECT_TRUE(button->respondsToSelector(objc::SelectorFromString("performKeyEquivalent:")));
    // The selector call has to do all that a direct performClick does: toggle the check box to on
    // and send one action to its target.
    EXPECT_TRUE(objc::SendAction(button.get(), objc::SelectorFromString("performClick:"), nullptr));
    EXPECT_EQ(button->state(), kOnState);
    EXPECT_EQ(target_->count, 1);
    // The class is known to the object runtime by this name, which differs from its C++ name.
    EXPECT_STREQ(button->className(), "NSButton");
}

} // namespace
