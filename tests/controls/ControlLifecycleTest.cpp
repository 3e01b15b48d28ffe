// The control record's life on a window: defaults, close order, control
// arrays, Visible and Enabled through nested controls, Parent, lookup.
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/windows.h>

#include "tests/controls/ControlTestSupport.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

using Controls = ControlTest;

// Group > Inner > Deep, a control array Arr$0..2 and a lone Other.
std::vector<Layout> Nested()
{
    // Bounds run top, left, bottom, right, so Group at {10, 10, 110, 210} is 100 high and 200
    // wide. Each parent stands ahead of the controls that name it, and Inner and Deep lie within
    // their parents' rectangles.
    return {
        {.name = "Group", .bounds = {10, 10, 110, 210}},
        {.name = "Inner", .bounds = {20, 20, 60, 100}, .parent = "Group"},
        {.name = "Deep", .bounds = {25, 25, 35, 45}, .parent = "Inner"},
        {.name = "Arr", .index = 0, .bounds = {120, 10, 140, 50}},
        {.name = "Arr", .index = 1, .bounds = {120, 60, 140, 100}},
        {.name = "Arr", .index = 2, .bounds = {120, 110, 140, 150}},
        {.name = "Other", .bounds = {150, 10, 170, 50}},
    };
}

TEST_F(Controls, ANewControlHasNoIndexNoTabIndexAndEveryFlagOff)
{
    // A control made this way belongs to no window and has no pane, so what the getters return
    // here comes from the record alone or from their answer for a missing pane.
    RuntimeObject* o = RuntimeNewObject(TestClasses().button);
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    EXPECT_EQ(c->mIndex, kNoControlIndex);
    EXPECT_EQ(c->mTabIndex, -1);
    EXPECT_FALSE(ControlVisibleGetter(o, 0));
    EXPECT_FALSE(controlEnabledGetter(o, 0));
    EXPECT_FALSE(controlAutoDeactivateGetter(o, 0));
    // The five flags are joined with |, so one set flag fails the line without telling which one
    // it was.
    EXPECT_FALSE(c->mLockLeft | c->mLockTop | c->mLockRight | c->mLockBottom | c->mTabStop);
    // Without a pane the pane's values read as nothing.
    EXPECT_FALSE(controlActiveGetter(o, 0));
    EXPECT_EQ(controlMouseXGetter(o, 0), 0);
    EXPECT_EQ(controlMouseYGetter(o, 0), 0);
    EXPECT_EQ(controlMacControlHandleGetter(o, 0), 0);
    EXPECT_EQ(ControlParentGetter(o, 0), nullptr);
    // Positions are chosen by number: 0 left, 1 top, 2 width, 3 height. 4 is past the last one and
    // reads as 0.
    EXPECT_EQ(ctlPosGetter(o, 4), 0);
    // Setters only store before there is a pane.
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    ControlTabIndexSetter(o, 0, 3);
    EXPECT_TRUE(ControlVisibleGetter(o, 0));
    EXPECT_TRUE(controlEnabledGetter(o, 0));
    EXPECT_EQ(ControlTabIndexGetter(o, 0), 3);
    RuntimeUnlockObject(o);
}

TEST_F(Controls, ClosingAGroupClosesWhatIsInsideFirstAndASecondCloseDoesNothing)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeControl* group = Get(form, "Group");
    RuntimeObject* held = &group->header;
    // Closing makes the window and the pane drop their references. Without this extra one the
    // record could be gone before the checks below read its fields and close it again.
    RuntimeLockObject(held);
    Log().clear();
    ControlClose(held);
    // The innermost control logs first, so a Close handler of an outer control runs when those
    // inside it have already closed.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Deep:Close", "Inner:Close", "Group:Close"}));
    EXPECT_EQ(group->mImp, nullptr);
    EXPECT_EQ(group->mWindow, nullptr);
    EXPECT_EQ(held->refCount, 1);  // only ours: the map and the pane let go
    EXPECT_EQ(Get(form, "Inner"), nullptr);
    EXPECT_NE(Get(form, "Other"), nullptr);
    Log().clear();
    ControlClose(held);
    EXPECT_TRUE(Log().empty());
    RuntimeUnlockObject(held);
}

TEST_F(Controls, ClosingAMemberOfAControlArrayRenumbersTheLaterOnes)
{
    RuntimeView* form = MakeForm(Nested());
    // The pointer is taken while the control is still Arr$2. After the close the same record has
    // to turn up under another key.
    RuntimeControl* last = Get(form, "Arr$2");
    ControlClose(&Get(form, "Arr$1")->header);
    // Both the key in the window's map and mIndex drop from 2 to 1. If only one changed, lookup by
    // key and the index the control reports would disagree.
    EXPECT_EQ(Get(form, "Arr$1"), last);
    EXPECT_EQ(last->mIndex, 1);
    EXPECT_EQ(Get(form, "Arr$2"), nullptr);
    stringStorage* name = StringFromCString("Arr");
    EXPECT_EQ(RuntimeControlArrayItemReference(&form->header, name, 2), nullptr);
    RuntimeObject* one = RuntimeControlArrayItemReference(&form->header, name, 1);
    EXPECT_EQ(one, &last->header);
    // The array lookup hands out a reference of its own, which is released here. The lookup of
    // item 2 above gave null, so nothing is owed for it.
    RuntimeUnlockObject(one);
    // The bare name of a control array finds no control, since its members are registered as
    // name$index.
    EXPECT_EQ(RuntimeControlFetch(&form->header, name), nullptr);
    RuntimeUnlockString(name);
}

TEST_F(Controls, LookupByNameFindsWithAndWithoutAReference)
{
    RuntimeView* form = MakeForm(Nested());
    // The layout spells it "Other"; the lower-case spelling shows that names match without regard
    // to case.
    stringStorage* name = StringFromCString("other");
    RuntimeObject* fetched = RuntimeControlFetch(&form->header, name);
    ASSERT_EQ(fetched, &Get(form, "Other")->header);
    // The count is read between the two lookups, so the rise by one below is due to
    // RuntimeControlReference alone. RuntimeControlFetch lends the pointer, which is why only
    // `referenced` is released.
    const int32_t count = fetched->refCount;
    RuntimeObject* referenced = RuntimeControlReference(&form->header, name);
    EXPECT_EQ(referenced, fetched);
    EXPECT_EQ(fetched->refCount, count + 1);
    RuntimeUnlockObject(referenced);
    EXPECT_EQ(RuntimeControlFetch(nullptr, name), nullptr);
    RuntimeUnlockString(name);
}

// Visible and Enabled reach the panes inside at any depth; each control
// inside decides by its own flag.
TEST_F(Controls, VisibleAndEnabledPassThroughNestedControlsByEachOnesOwnFlag)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeControl* group = Get(form, "Group");
    RuntimeControl* inner = Get(form, "Inner");
    RuntimeControl* deep = Get(form, "Deep");
    // Inner is hidden and Deep disabled by their own flags before Group is touched, so that
    // showing and enabling Group later has differing flags to bring back.
    ControlVisibleSetter(&inner->header, 0, false);
    controlEnabledSetter(&deep->header, 0, false);
    ControlVisibleSetter(&group->header, 0, false);
    controlEnabledSetter(&group->header, 0, false);
    // With Group off, the panes of all three are off in both respects, including Inner's enabled
    // state and Deep's visible state, whose own flags are still on.
    for (RuntimeControl* c : {group, inner, deep}) {
        EXPECT_FALSE(c->mImp->mVisible) << StringToCString(c->mName);
        EXPECT_FALSE(c->mImp->mEnabled) << StringToCString(c->mName);
    }
    EXPECT_TRUE(Get(form, "Other")->mImp->mVisible);

    ControlVisibleSetter(&group->header, 0, true);
    controlEnabledSetter(&group->header, 0, true);
    struct Expect {
        RuntimeControl* control;
        // Inner comes back enabled but stays hidden; Deep comes back visible but stays disabled.
        // Deep's pane is marked visible although Inner around it is hidden, so mVisible on a pane
        // does not tell whether it can be seen.
        bool visible, enabled;
    } const table[] = {{group, true, true}, {inner, false, true}, {deep, true, false}};
    for (const Expect& e : table) {
        EXPECT_EQ(bool(e.control->mImp->mVisible), e.visible) << StringToCString(e.control->mName);
        EXPECT_EQ(bool(e.control->mImp->mEnabled), e.enabled) << StringToCString(e.control->mName);
        EXPECT_EQ(ControlVisibleGetter(&e.control->header, 0), e.visible);
    }
}

TEST_F(Controls, AnUnknownActionIsReportedOncePerControlInside)
{
    RuntimeView* form = MakeForm(Nested());
    AlertRecorder alerts;
    // Group holds Inner and, within that, Deep, so two messages are expected: one for each control
    // inside and none for Group itself.
    HandleActionRecursive(Get(form, "Group"), 3);
    EXPECT_EQ(alerts.messages, (std::vector<std::string>(2, "Not prepared to deal with this action 3")));
}

TEST_F(Controls, PanelIndexIsTabPanelIndexLessOneAndReachesTheControlsInside)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeObject* group = &Get(form, "Group")->header;
    ControlPanelIndexSetter(group, 0, 2);
    // The field holds the property's value plus one: setting 2 stores 3, and the getter takes the
    // one off again. The raw field is read by its offset here to see the stored number.
    EXPECT_EQ(intGetter(group, offsetof(RuntimeControl, mPanelIndex)), 3);
    EXPECT_EQ(ControlPanelIndexGetter(group, 0), 2);
    // Deep is two levels down and gets the same stored value, while Other, outside the group,
    // keeps 0.
    EXPECT_EQ(Get(form, "Deep")->mPanelIndex, 3);
    EXPECT_EQ(Get(form, "Other")->mPanelIndex, 0);
}

TEST_F(Controls, ParentIsTheInnermostControlHoldingThePaneAndMovesWithinTheWindowOnly)
{
    RuntimeView* form = MakeForm(Nested());
    RuntimeObject* deep = &Get(form, "Deep")->header;
    RuntimeObject* inner = &Get(form, "Inner")->header;
    RuntimeObject* group = &Get(form, "Group")->header;
    struct Case {
        RuntimeObject* control;
        RuntimeObject* parent;
    } const table[] = {{deep, inner}, {inner, group}, {group, nullptr}};
    for (const Case& c : table) {
        // The getter returns a reference to be released. Group sits directly on the window, so its
        // row yields null and passes that to RuntimeUnlockObject.
        RuntimeObject* parent = ControlParentGetter(c.control, 0);
        EXPECT_EQ(parent, c.parent);
        RuntimeUnlockObject(parent);
    }

    // Into a hidden group: the pane keeps its state, those inside take the group's.
    ControlVisibleSetter(group, 0, false);
    ControlParentSetter(&Get(form, "Other")->header, 0, group);
    RuntimeObject* parent = ControlParentGetter(&Get(form, "Other")->header, 0);
    EXPECT_EQ(parent, group);
    RuntimeUnlockObject(parent);

    // A null parent puts the control directly on the window. Deep leaves the hidden Group this
    // way, and its pane is visible afterwards.
    ControlParentSetter(deep, 0, nullptr);
    EXPECT_EQ(ControlParentGetter(deep, 0), nullptr);
    EXPECT_TRUE(Get(form, "Deep")->mImp->mVisible);

    RuntimeView* other = MakeForm({{.name = "Far", .bounds = {0, 0, 10, 10}}});
    // The pane's embedder is noted first, so the check after the exception can tell that a refused
    // move left the pane where it was.
    SubPane* before = Get(form, "Inner")->mImp->Embedder();
    // Far lives on a second window. Making that window replaced the shared layout, but the first
    // form had already built its controls from the old one.
    EXPECT_EQ(RaisedBy([&] { ControlParentSetter(inner, 0, &Get(other, "Far")->header); }),
              "InvalidParentException");
    EXPECT_EQ(Get(form, "Inner")->mImp->Embedder(), before);
}

} // namespace
} // namespace control_test
