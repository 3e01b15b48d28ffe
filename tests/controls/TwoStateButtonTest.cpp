// Check boxes and radio buttons on the Cocoa back end: Value, State and the
// mixed state as a table (from code and by clicks); the state shown at
// creation and on State; the order of data receivers, Action and the
// checked/unchecked actions; values set from inside handlers; a click while
// the window closes and after a cancelled close; radio groups with and
// without an enclosing sibling; bound parts by name in any letter case;
// binders between a check box and a push button; nil controls.
#include <gtest/gtest.h>

#include <algorithm>

#include <ombrix/buttons.h>
#include <ombrix/controls.h>
#include <ombrix/databinding.h>
#include <ombrix/windows.h>

#include "cocoa/controls/CocoaCheckBox.h"
#include "controls/DataBindClasses.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/controls/LanguageClassBuilder.h"
#include "windows/panes/WindowPane.h"

namespace button_test {
namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using Strings = std::vector<std::string>;


// The caller owns the returned string: the tests below hand each one back with RuntimeUnlockString
// once they are done with it.
stringStorage* Text(const char* s) { return StringFromCString(s); }

// Fixture for the check box tests. The form returned by OneBox is needed for clicks, and the
// control it hands out is needed for calls made straight on the runtime functions.
class CheckBoxes : public ButtonTest {
protected:
    // Makes a form with a single check box and returns both. Bounds are given as top, left,
    // bottom, right, so {40, 20, 60, 160} is a box 140 wide and 20 high at x 20, y 40; the frame
    // test below counts on these numbers.
    RuntimeView* OneBox(RuntimeControl** box)
    {
        RuntimeView* form = Form({{.name = "Box", .bounds = {40, 20, 60, 160}, .cls = Classes().check}});
        *box = Get(form, "Box");
        return form;
    }
    // Reads the state from the native button and not from the control, so a test can tell a stored
    // State from one that has also reached the screen.
    long Shown(RuntimeControl* c) { return ViewOf(c)->state(); }
};

// The steps run in order on one box and each starts from what the one before left. "Value True
// keeps mixed" has a meaning only because the step before it set State to 2, so moving or dropping
// a row changes what the later rows prove.
TEST_F(CheckBoxes, ValueStateAndMixedAsATable)
{
    RuntimeControl* box;
    OneBox(&box);
    RuntimeObject* o = &box->header;
    // Each step, then Value, State, what the button shows, and whether Action fired.
    struct Step {
        const char* name;
        void (*apply)(RuntimeObject*);
        bool value;
        // 0 is off, 1 is on and 2 is mixed. Value is true for both 1 and 2, which is why setting
        // Value True on a mixed box changes nothing and stays silent.
        int32_t state;
        long shown;
        bool action;
    } steps[] = {
        {"Value True", [](RuntimeObject* o) { checkBoxValueSetter(o, 0, true); }, true, 1, appkit::kOnState, true},
        {"State mixed", [](RuntimeObject* o) { CheckBoxStateSetter(o, 0, 2); }, true, 2, appkit::kMixedState, false},
        {"Value True keeps mixed", [](RuntimeObject* o) { checkBoxValueSetter(o, 0, true); }, true, 2, appkit::kMixedState,
         false},
        {"Value False unchecks", [](RuntimeObject* o) { checkBoxValueSetter(o, 0, false); }, false, 0,
         appkit::kOffState, true},
        {"State 0", [](RuntimeObject* o) { CheckBoxStateSetter(o, 0, 0); }, false, 0, appkit::kOffState, false},
        {"State 1 shows", [](RuntimeObject* o) { CheckBoxStateSetter(o, 0, 1); }, true, 1, appkit::kOnState, false},
        {"setBoolean False", [](RuntimeObject* o) { checkBoxSetBoolean(o, false); }, false, 0, appkit::kOffState, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before each step because the log is compared whole at the end of the loop; an
        // Action left from an earlier row would fail this one.
        Log().clear();
        s.apply(o);
        EXPECT_EQ(checkBoxValueGetter(o, 0), s.value);
        EXPECT_EQ(checkBoxGetBoolean(o), s.value);
        EXPECT_EQ(CheckBoxStateGetter(o, 0), s.state);
        EXPECT_EQ(Shown(box), s.shown);
        // Setting State is silent even when it changes Value: "State 1 shows" takes Value from
        // false to true and still expects an empty log. A changed Value set through the Value
        // setter or checkBoxSetBoolean gives exactly one Action.
        EXPECT_EQ(Log(), s.action ? Strings{"Box:Action"} : Strings{});
    }
}

// Clicks go through the window here, unlike the table above, so the next state is chosen by the
// button's own cycle. That cycle has two states until State is set to mixed, and three from then
// on.
TEST_F(CheckBoxes, ClicksCycleTheBoxAndMixedWhenAllowed)
{
    RuntimeControl* box;
    RuntimeView* form = OneBox(&box);
    struct Expect {
        int32_t state;
        bool value;
    };
    // The box starts unchecked, so three clicks give on, off, on.
    const Expect plain[] = {{1, true}, {0, false}, {1, true}};
    for (const Expect& e : plain) {
        Click(form, box);
        EXPECT_EQ(CheckBoxStateGetter(&box->header, 0), e.state);
        EXPECT_EQ(checkBoxValueGetter(&box->header, 0), e.value);
    }
    // Once mixed is set, clicks go on, off, mixed.
    CheckBoxStateSetter(&box->header, 0, 2);
    // The cycle is entered from mixed, so the first click gives on. The third comes back to mixed,
    // where Value reads true although State is 2.
    const Expect mixed[] = {{1, true}, {0, false}, {2, true}};
    for (const Expect& e : mixed) {
        Click(form, box);
        EXPECT_EQ(CheckBoxStateGetter(&box->header, 0), e.state);
        EXPECT_EQ(checkBoxValueGetter(&box->header, 0), e.value);
    }
}

TEST_F(CheckBoxes, TheStoredStateShowsAtCreation)
{
    // The scripted state has to be set before OneBox, since the point is what the button shows as
    // soon as it is made. Each pass builds a new form.
    for (int32_t state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        Script().checkState = state;
        RuntimeControl* box;
        OneBox(&box);
        // Maps the runtime's 0, 1, 2 to the native constants by name, so the test does not depend
        // on the two sets of numbers being the same.
        EXPECT_EQ(Shown(box), state == 1 ? appkit::kOnState : state == 2 ? appkit::kMixedState : appkit::kOffState);
        EXPECT_EQ(CheckBoxStateGetter(&box->header, 0), state);
        EXPECT_TRUE(Log().empty());  // no Action at creation
    }
}

// Registers one receiver for data changes and one for each half of the box, then reads the order
// of a click from the log. The box starts off, so the first click runs the checked half and the
// second the unchecked half.
TEST_F(CheckBoxes, ReceiversThenActionThenTheCheckedOrUncheckedActions)
{
    RuntimeControl* box;
    RuntimeView* form = OneBox(&box);
    RuntimeObject* data = NewReceiver("data");
    RuntimeObject* on = NewReceiver("on");
    RuntimeObject* off = NewReceiver("off");
    checkBoxAddDataNotificationReceiver(&box->header, data);
    // The two names are written in different letter cases on purpose: both lookups below must
    // still find their part.
    stringStorage* checkedName = Text("GETCHECKEDACTION");
    stringStorage* uncheckedName = Text("getUncheckedAction");
    // The part stands for one half of the box and takes its own receivers. The test holds a
    // reference to it and gives that back at the end.
    RuntimeObject* checkedPart = checkBoxGetBoundPart(&box->header, checkedName);
    RuntimeObject* uncheckedPart = checkBoxGetBoundPart(&box->header, uncheckedName);
    ASSERT_NE(checkedPart, nullptr);
    ASSERT_NE(uncheckedPart, nullptr);
    cbaAddActionNotificationReceiver(checkedPart, on);
    cbaAddActionNotificationReceiver(uncheckedPart, off);
    Click(form, box);
    // An ASSERT and not an EXPECT, because the lines below index the log and would read past its
    // end if entries were missing.
    ASSERT_EQ(Log().size(), 5u);
    EXPECT_EQ(Log()[0], "Box:GotFocus");
    // rfind with position 0 is a prefix test: the entry must begin with this text, while the
    // coordinates after it are left open.
    EXPECT_EQ(Log()[1].rfind("Box:MouseDown", 0), 0u);
    EXPECT_EQ(Log()[2], "data:DataChanged");
    EXPECT_EQ(Log()[3], "Box:Action");
    EXPECT_EQ(Log()[4], "on:PerformAction");
    Log().clear();
    Click(form, box);
    // One entry fewer than the first time: the box already has the focus, so no GotFocus comes and
    // each later entry moves up by one place.
    ASSERT_EQ(Log().size(), 4u);
    EXPECT_EQ(Log()[1], "data:DataChanged");
    EXPECT_EQ(Log()[2], "Box:Action");
    EXPECT_EQ(Log()[3], "off:PerformAction");
    // Other names give nothing.
    stringStorage* other = Text("getAction");
    EXPECT_EQ(checkBoxGetBoundPart(&box->header, other), nullptr);
    RuntimeUnlockString(other);
    cbaRemoveActionNotificationReceiver(checkedPart, on);
    // With the data receiver and the checked receiver both gone, turning the box on must log the
    // control's own Action and nothing more. The "off" receiver is still registered, but it
    // belongs to the other half.
    checkBoxRemoveDataNotificationReceiver(&box->header, data);
    Log().clear();
    // Two clicks have left the box unchecked, so this is a real change; setting the value it
    // already had would log nothing and prove nothing about the removed receivers.
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));
    for (RuntimeObject* r : {data, on, off, checkedPart, uncheckedPart}) RuntimeUnlockObject(r);
    RuntimeUnlockString(checkedName);
    RuntimeUnlockString(uncheckedName);
}

// The nested set takes effect but is not reported: the handler turns the box off while the Action
// for turning it on is still running, so Value ends false with one Action in the log.
TEST_F(CheckBoxes, AValueSetInsideTheActionHandlerFiresNoSecondAction)
{
    RuntimeControl* box;
    OneBox(&box);
    Script().inAction = [](RuntimeObject* o) { checkBoxValueSetter(o, 0, false); };
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));
    EXPECT_FALSE(checkBoxValueGetter(&box->header, 0));
    EXPECT_EQ(CheckBoxStateGetter(&box->header, 0), 0);
    // The guard is down again afterwards.
    Log().clear();
    // The box ended unchecked, so True is a change again. A guard left raised by the nested set
    // would show here as an empty log.
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));
}

TEST_F(CheckBoxes, AClickWhileTheWindowClosesUpdatesButFiresNothingAndACancelledCloseLeavesItWorking)
{
    RuntimeControl* box;
    RuntimeView* form = OneBox(&box);
    // The test reaches the window behind the form and flips its closing flag by hand, which gives
    // the state of a close in progress without destroying the form.
    Window* pane = reinterpret_cast<Window*>(form->mImp);
    pane->mClosing = 1;
    // While the flag is up the new value is stored but no handler runs.
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(checkBoxValueGetter(&box->header, 0));
    pane->mClosing = 0;  // the close was cancelled
    // The window starts closing inside the handler, then the close is cancelled.
    Script().inAction = [pane](RuntimeObject*) { pane->mClosing = 1; };
    RuntimeObject* on = NewReceiver("on");
    stringStorage* name = Text("getCheckedAction");
    RuntimeObject* part = checkBoxGetBoundPart(&box->header, name);
    cbaAddActionNotificationReceiver(part, on);
    // The box is on from the step made while closing, so this set is a change: its Action runs and
    // the handler raises the closing flag. The True set that follows is then made in a closing
    // window, so it logs neither a second Action nor "on:PerformAction". That is how two sets give
    // one entry.
    checkBoxValueSetter(&box->header, 0, false);
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));  // the checked actions were skipped
    pane->mClosing = 0;
    Log().clear();
    // The True set made while closing was stored, so False is a change here. A guard still raised
    // from the interrupted report would leave the log empty.
    checkBoxValueSetter(&box->header, 0, false);
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));
    RuntimeUnlockObject(part);
    RuntimeUnlockObject(on);
    RuntimeUnlockString(name);
}

// The native button does not take the designed size as it is: 140 by 20 becomes 148 by 32. The
// same rule must hold after a move, or a box would change size the first time it was placed again.
TEST_F(CheckBoxes, TheFrameKeepsItsRuleWhenMoved)
{
    RuntimeControl* box;
    OneBox(&box);
    const appkit::Rect made = ViewOf(box)->frame();
    EXPECT_EQ(made.size.height, 32);
    EXPECT_EQ(made.size.width, 148);
    // The arguments are left, top, width and height. Left goes from 20 to 30 and the rest repeats
    // the designed bounds, so x grows by 10 while y, width and height must come out as before.
    RuntimeControlMove(&box->header, 30, 40, 140, 20);
    const appkit::Rect moved = ViewOf(box)->frame();
    EXPECT_EQ(moved.origin.x, made.origin.x + 10);
    EXPECT_EQ(moved.origin.y, made.origin.y);
    EXPECT_EQ(moved.size.height, 32);
    EXPECT_EQ(moved.size.width, 148);
}

// Covers two binders on the same box: one that ties Go's enabled state to the box, and one that
// passes the checked half on to a receiver.
TEST_F(CheckBoxes, AnEnablingBinderFollowsTheBoxAndAnActionBinderItsCheckedHalf)
{
    RuntimeView* form = Form({{.name = "Box", .bounds = {40, 20, 60, 160}, .cls = Classes().check},
                              {.name = "Go", .bounds = {100, 20, 120, 120}, .cls = Classes().push}});
    RuntimeControl* box = Get(form, "Box");
    RuntimeControl* go = Get(form, "Go");
    RuntimeObject* enabling = RuntimeNewObject(binding_test::ClassOf(EnablingBinderClass()));
    // Binding applies the current value at once: Go is disabled here before the box has changed at
    // all.
    enablingBinderBind(enabling, &box->header, &go->header);
    EXPECT_FALSE(ViewOf(go)->isEnabled());  // the box is unchecked
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_TRUE(ViewOf(go)->isEnabled());
    // The first change came from code and this one comes from a click, so the binder is shown to
    // follow both ways of changing the box.
    Click(form, box);
    EXPECT_FALSE(ViewOf(go)->isEnabled());

    RuntimeObject* action = RuntimeNewObject(binding_test::ClassOf(ActionBinderClass()));
    RuntimeObject* receiver = NewReceiver("bound");
    stringStorage* name = Text("getCheckedAction");
    RuntimeObject* part = checkBoxGetBoundPart(&box->header, name);
    // The source is the checked part and not the box itself, so this binder hears about the box
    // being turned on and not about it being turned off.
    actionBinderBind(action, part, receiver);
    Log().clear();
    // The click above left the box off, so this set turns it on. The control's own Action must
    // come before the bound receiver.
    checkBoxValueSetter(&box->header, 0, true);
    EXPECT_EQ(Log(), (Strings{"Box:Action", "bound:PerformAction"}));
    for (RuntimeObject* r : {enabling, action, receiver, part}) RuntimeUnlockObject(r);
    RuntimeUnlockString(name);
}

// Calls the pane straight, with no mouse event, so the log holds no GotFocus or MouseDown and
// shows just what the pane itself reports.
TEST_F(CheckBoxes, ThePanesOwnClickFlipsTheValueAndTellsTwice)
{
    RuntimeControl* box;
    OneBox(&box);
    // The cast doubles as a check that the box is backed by the Cocoa pane; the test stops here if
    // it is not.
    auto* pane = dynamic_cast<CocoaCheckBox*>(box->mImp);
    ASSERT_NE(pane, nullptr);
    pane->Clicked();
    EXPECT_TRUE(checkBoxValueGetter(&box->header, 0));
    // The value's own report, then the second one; the second fires Action again.
    EXPECT_EQ(Log(), (Strings{"Box:Action", "Box:Action"}));
    Log().clear();
    pane->setValue(5);  // out of range: the state stays, the delegate is told
    EXPECT_TRUE(checkBoxValueGetter(&box->header, 0));
    EXPECT_EQ(Log(), (Strings{"Box:Action"}));
}

// A name that matches no control on the form is still stored and read back; the box simply has no
// data control bound to it.
TEST_F(CheckBoxes, DataSourceAndFieldAreKeptAndAnUnknownNameLeavesTheBoxUnbound)
{
    RuntimeControl* box;
    OneBox(&box);
    auto* pane = dynamic_cast<CocoaCheckBox*>(box->mImp);
    for (const char* name : {"Orders", ""}) {
        SCOPED_TRACE(name);
        stringStorage* s = Text(name);
        CheckBoxDataSourceSetter(&box->header, 0, s);
        stringStorage* back = CheckBoxDataSourceGetter(&box->header, 0);
        // A null result is compared as empty text, so StringToCString is not called on it.
        EXPECT_EQ(std::string(back ? StringToCString(back) : ""), name);
        RuntimeUnlockString(back);
        CheckBoxDataFieldSetter(&box->header, 0, s);
        // Unlocked before the pane is asked for its name, so the comparison below also shows that
        // the pane does not depend on the test's own reference.
        RuntimeUnlockString(s);
        EXPECT_EQ(pane->BoundDataControl(), nullptr);
        EXPECT_EQ(std::string(pane->DataSourceName().CString()), name);
    }
}

// RaisedBy gives the name of the exception raised, or an empty text if there was none. The value,
// state and receiver calls raise on nil, whereas the title getters answer null.
TEST_F(CheckBoxes, NilControlsRaiseAndTolerantGettersStay)
{
    using control_test::RaisedBy;
    EXPECT_EQ(RaisedBy([] { checkBoxValueSetter(nullptr, 0, true); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { CheckBoxStateSetter(nullptr, 0, 1); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { checkBoxAddDataNotificationReceiver(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { cbaAddActionNotificationReceiver(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { radioValueSetter(nullptr, 0, true); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { rbaAddActionNotificationReceiver(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(checkBoxTitleGetter(nullptr, 0), nullptr);
    EXPECT_EQ(radioTitleGetter(nullptr, 0), nullptr);
    // The title setter differs from the Value setters: with a nil control it returns without
    // raising.
    EXPECT_EQ(RaisedBy([] { radioTitleSetter(nullptr, 0, nullptr); }), "");
}

// ---- Radio buttons

class RadioButtons : public ButtonTest {};

// Nothing encloses these three buttons, so they form one group. The log is searched for single
// entries in most places because a click also brings focus and mouse events that are not the
// subject here.
TEST_F(RadioButtons, AClickSelectsItAndDeselectsTheRestOfItsGroup)
{
    RuntimeView* form = Form({{.name = "A", .bounds = {20, 20, 40, 120}, .cls = Classes().radio},
                              {.name = "B", .bounds = {50, 20, 70, 120}, .cls = Classes().radio},
                              {.name = "C", .bounds = {80, 20, 100, 120}, .cls = Classes().radio}});
    RuntimeControl* a = Get(form, "A");
    RuntimeControl* b = Get(form, "B");
    RuntimeControl* c = Get(form, "C");
    RuntimeObject* on = NewReceiver("A-on");
    RuntimeObject* off = NewReceiver("A-off");
    stringStorage* checkedName = Text("getcheckedaction");
    stringStorage* uncheckedName = Text("GetUncheckedAction");
    RuntimeObject* onPart = radioGetBoundPart(&a->header, checkedName);
    RuntimeObject* offPart = radioGetBoundPart(&a->header, uncheckedName);
    rbaAddActionNotificationReceiver(onPart, on);
    rbaAddActionNotificationReceiver(offPart, off);

    Click(form, a);
    EXPECT_TRUE(radioValueGetter(&a->header, 0));
    // The checked actions come last in the click, after the button's own Action, so the final
    // entry is enough to show that they ran.
    EXPECT_EQ(Log().back(), "A-on:PerformAction");
    EXPECT_NE(std::find(Log().begin(), Log().end(), "A:Action"), Log().end());
    Log().clear();
    Click(form, b);
    EXPECT_FALSE(radioValueGetter(&a->header, 0));
    EXPECT_TRUE(radioValueGetter(&b->header, 0));
    EXPECT_FALSE(radioValueGetter(&c->header, 0));
    // A is switched off by B's group reset: only its unchecked actions run.
    EXPECT_NE(std::find(Log().begin(), Log().end(), "A-off:PerformAction"), Log().end());
    // This absence matters as much as the entry above: a button switched off by its neighbour must
    // not report an Action as if the user had chosen it.
    EXPECT_EQ(std::find(Log().begin(), Log().end(), "A:Action"), Log().end());
    EXPECT_NE(std::find(Log().begin(), Log().end(), "B:Action"), Log().end());
    // Clicking the selected one again keeps it on and reports it again.
    Log().clear();
    // Unlike a check box, a selected radio button does not go off when clicked, yet the click
    // still counts and gives an Action.
    Click(form, b);
    EXPECT_TRUE(radioValueGetter(&b->header, 0));
    EXPECT_NE(std::find(Log().begin(), Log().end(), "B:Action"), Log().end());
    EXPECT_EQ(ViewOf(b)->state(), appkit::kOnState);
    // From code: Value True on C switches B off and fires C's Action; inside its
    // own Action handler, a second Value set fires no second Action.
    Log().clear();
    Script().inAction = [](RuntimeObject* o) { radioValueSetter(o, 0, true); };
    radioValueSetter(&c->header, 0, true);
    // A count and not a search, because the handler sets Value again on the same button; a failed
    // guard would show as 2.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), std::string("C:Action")), 1);
    EXPECT_FALSE(radioValueGetter(&b->header, 0));
    // Value and the native state are checked apart, since B could be reset in one and still be
    // drawn as selected in the other.
    EXPECT_EQ(ViewOf(b)->state(), appkit::kOffState);
    for (RuntimeObject* r : {on, off, onPart, offPart}) RuntimeUnlockObject(r);
    RuntimeUnlockString(checkedName);
    RuntimeUnlockString(uncheckedName);
}

// All five controls are siblings on one form, so grouping comes from position. The frame spans 10
// to 100 from the top and holds A and B; C starts at 120, below it.
TEST_F(RadioButtons, AnEnclosingSiblingMakesAGroupOfItsOwn)
{
    // A and B inside the enclosing sibling reset each other alone; C and D,
    // enclosed by nothing, reset every sibling.
    RuntimeView* form = Form({{.name = "Frame", .bounds = {10, 10, 100, 150}, .cls = Classes().group},
                              {.name = "A", .bounds = {20, 20, 40, 120}, .cls = Classes().radio},
                              {.name = "B", .bounds = {50, 20, 70, 120}, .cls = Classes().radio},
                              {.name = "C", .bounds = {120, 20, 140, 120}, .cls = Classes().radio},
                              {.name = "D", .bounds = {150, 20, 170, 120}, .cls = Classes().radio}});
    RuntimeControl* a = Get(form, "A");
    RuntimeControl* b = Get(form, "B");
    RuntimeControl* c = Get(form, "C");
    RuntimeControl* d = Get(form, "D");
    // The steps build on each other. Clicking C resets every sibling, so A goes off. Clicking B
    // then resets A alone, so C stays on beside it. Clicking D resets every sibling again and
    // takes both B and C off.
    struct Step {
        RuntimeControl* click;
        bool a, b, c, d;
    } steps[] = {
        {a, true, false, false, false},
        {c, false, false, true, false},
        {b, false, true, true, false},
        {d, false, false, false, true},
    };
    for (const Step& s : steps) {
        Click(form, s.click);
        EXPECT_EQ(radioValueGetter(&a->header, 0), s.a);
        EXPECT_EQ(radioValueGetter(&b->header, 0), s.b);
        EXPECT_EQ(radioValueGetter(&c->header, 0), s.c);
        EXPECT_EQ(radioValueGetter(&d->header, 0), s.d);
    }
}

TEST_F(RadioButtons, ABuiltInValueSelectsItAndTheCaptionKeepsItsAmpersand)
{
    // Set before the form is made, as the value is taken at creation, and put back right after so
    // that no later radio button starts selected.
    Script().radioValue = true;
    RuntimeView* form = Form({{.name = "A", .bounds = {20, 20, 40, 120}, .cls = Classes().radio}});
    Script().radioValue = false;
    RuntimeControl* a = Get(form, "A");
    EXPECT_EQ(ViewOf(a)->state(), appkit::kOnState);
    EXPECT_TRUE(radioValueGetter(&a->header, 0));
    stringStorage* caption = Text("Fish & Chips");
    radioTitleSetter(&a->header, 0, caption);
    // The ampersand must reach the button as a plain character and not vanish as a shortcut
    // marker.
    EXPECT_STREQ(ViewOf(a)->title(), "Fish & Chips");
    RuntimeUnlockString(caption);
    // A MouseDown that takes the click keeps it from toggling and gets MouseUp.
    radioValueSetter(&a->header, 0, false);
    // The handler now reports the click as taken. The button was just set to off, so if it still
    // toggled, Value would read true below.
    Script().mouseDownTakes = true;
    Log().clear();
    Click(form, a);
    EXPECT_FALSE(radioValueGetter(&a->header, 0));
    EXPECT_EQ(Log().back().rfind("A:MouseUp", 0), 0u);
}

} // namespace
} // namespace button_test
