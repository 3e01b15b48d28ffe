// PopupMenu on a designed window of the Cocoa back end: rows before and
// after the pane, InitialValue splitting, the ListIndex and Change rules,
// index checks, row tags and their references, BindList, the row-tag
// provider, choices through the menu, mouse coordinates, fonts, and what
// the window and the open menu show.
#include <gtest/gtest.h>

#include <ombrix/popups.h>

#include <string>
#include <vector>

#include "cocoa/controls/CocoaPopupMenu.h"
#include "controls/DataBindingServices.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/WindowServer.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/controls/PopupTestSupport.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::RaisedBy;
using popup_test::Script;
using popup_test::Take;
using Strings = std::vector<std::string>;

// Each test fills Script() first and then opens a form, because the popup's initializer reads the
// rows and ListIndex from there while the control is being created. Handlers append to Log(), and
// the tests compare that log as a whole, so an event too many fails as surely as a missing one.
class PopupMenuTest : public popup_test::PopupTest {
protected:
    // Bounds run top, left, bottom, right, so the default popup is 160 wide and 20 high.
    RuntimeView* One(Rect bounds = {20, 20, 40, 180}) { return Form({{.name = "P", .bounds = bounds, .cls = Classes().popup}}); }
    static const popup_test::PopupClasses& Classes() { return popup_test::Classes(); }
    CocoaPopupMenu* Pane(RuntimeView* form) { return dynamic_cast<CocoaPopupMenu*>(Control(form, "P")->mPane); }
    appkit::PopUpButton* Button(RuntimeView* form) { return controller(Pane(form))->button(); }
    // A new language object to use as a tag, one reference.
    RuntimeObject* NewTag() { return RuntimeNewObject(control_test::Base(ObjectClass())); }
};

// AddRow before the pane collects the rows in InitialValue; the pane takes
// them and InitialValue goes.
TEST_F(PopupMenuTest, RowsAddedBeforeThePaneBecomeItsRows)
{
    // Created on its own, not on a form, so the control never gets a pane and the calls below take
    // the path without one.
    RuntimeObject* p = RuntimeNewObject(Classes().popup);
    ComboBoxControl* c = reinterpret_cast<ComboBoxControl*>(p);
    // Rows are joined by carriage returns with none in front of the first, the same form PopupInit
    // writes.
    for (const char* row : {"a", "b", "c"}) RuntimeComboBoxAddRow(p, S(row));
    EXPECT_EQ(std::string(StringToCString(c->mInitialValue)), "a\rb\rc");
    // Before the pane the list members answer nothing and raise nothing.
    EXPECT_EQ(RuntimeComboBoxCountGetter(p, 0), 0);
    // RaisedBy gives the name of the exception, or an empty string when nothing was raised. Index
    // 5 and index -1 would both be out of bounds once there is a pane.
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(RuntimeComboBoxGetRow(p, 5), nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(getPopupRowTag(p, -1), nullptr); }), "");
    RuntimeUnlockObject(p);

    // This has to be set before One(), which creates the control and runs its initializer.
    Script().initialRows = {"a", "b", "c"};
    RuntimeView* form = One();
    EXPECT_EQ(Rows(Object(form, "P")), (Strings{"a", "b", "c"}));
    // Once handed over, the text must be gone, or there would be two accounts of the rows: this
    // one and the pane's.
    EXPECT_EQ(Control(form, "P")->mInitialValue, nullptr);
    // With the pane AddRow and AddRows reach it.
    RuntimeComboBoxAddRow(Object(form, "P"), S("d"));
    EXPECT_EQ(Rows(Object(form, "P")).back(), "d");
}

// CR, LF and CR LF each count as one line end, and a line end closes a row instead of opening
// another. So "a\r\rb\r" is a, an empty row and b, with nothing after the last return, and a lone
// "\r" is one empty row. In "a\n\r\nb" the LF ends a, and the CR LF after it ends an empty row.
TEST_F(PopupMenuTest, InitialValueIsCutAtEveryLineEnd)
{
    struct Case {
        std::string text;
        Strings rows;
    } cases[] = {
        {"a\r\rb\r", {"a", "", "b"}}, {"a\r\nb", {"a", "b"}}, {"a\nb\n", {"a", "b"}},
        {"\r", {""}},                 {"one", {"one"}},       {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& k : cases) {
        SimpleVector<string> rows;
        SplitRows(string::FromBytes(k.text.data(), k.text.size(), kEncodingUTF8), rows);
        Strings got;
        for (const string& r : rows) got.emplace_back(r.CString(), size_t(r.Length()));
        EXPECT_EQ(got, k.rows) << k.text;
    }
}

TEST_F(PopupMenuTest, AddRowsBeforeAndAfterThePane)
{
    // The 1 is the upper bound, not the size: the array has the elements 0 and 1.
    auto* items = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayString, 1));
    // The setter comes back as an untyped procedure and depends on the element type, so the cast
    // must match a string array: array, value, index.
    auto set = reinterpret_cast<void (*)(RuntimeArray*, stringStorage*, int32_t)>(RuntimeArrayDirectGetSetProc(items));
    set(items, S("x"), 0);
    set(items, S("y"), 1);
    RuntimeObject* loose = RuntimeNewObject(Classes().popup);
    RuntimeComboBoxAddRows(loose, items);
    EXPECT_EQ(std::string(StringToCString(reinterpret_cast<ComboBoxControl*>(loose)->mInitialValue)), "x\ry");
    RuntimeUnlockObject(loose);
    RuntimeView* form = One();
    // The same array serves a second time, which shows that the first AddRows left its elements in
    // place. The test still owns it and unlocks it at the end.
    RuntimeComboBoxAddRows(Object(form, "P"), items);
    EXPECT_EQ(Rows(Object(form, "P")), (Strings{"x", "y"}));
    RuntimeUnlockArray(items);
}

TEST_F(PopupMenuTest, ListIndexBeforeThePaneSelectsWithoutChange)
{
    // Without InitialValue the pane starts with no selection, whatever was wished.
    Script().listIndex = 1;
    // The initializer did write 1 into mListIndex. With no rows to select, opening the pane has to
    // turn it into -1.
    RuntimeView* plain = One();
    EXPECT_EQ(Control(plain, "P")->mListIndex, -1);
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Object(plain, "P"), 0), -1);

    // The script is not reset between the two forms, so listIndex is still 1 and now picks the
    // second row, "b".
    Script().initialRows = {"a", "b", "c"};
    RuntimeView* form = One();
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Object(form, "P"), 0), 1);
    EXPECT_EQ(Take(RuntimeComboBoxTextGetter(Object(form, "P"), 0)), "b");
    // The selection made while opening is a starting state, not a change, so the handler must not
    // have run.
    EXPECT_TRUE(Log().empty()) << Log()[0];
}

TEST_F(PopupMenuTest, ListIndexWithThePaneRaisesChangeOnceEvenForTheSameRow)
{
    Script().initialRows = {"a", "b", "c"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    // Setting from code raises Change without comparing with the current row, so the same index
    // twice gives two events. A choice in the menu follows another rule, tested further down.
    RuntimeComboBoxSelectionSetter(p, 0, 2);
    RuntimeComboBoxSelectionSetter(p, 0, 2);
    // A handler setting ListIndex again raises no Change while the first runs.
    Script().inChange = [](RuntimeObject* o) { RuntimeComboBoxSelectionSetter(o, 0, 0); };
    // Traced: the index becomes 1, OnChange logs "Change 1" and then runs inChange, which sets the
    // index to 0. That inner set takes effect, as the getter shows, but adds no fourth line.
    RuntimeComboBoxSelectionSetter(p, 0, 1);
    EXPECT_EQ(Log(), (Strings{"P:Change 2", "P:Change 2", "P:Change 1"}));
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(p, 0), 0);
}

TEST_F(PopupMenuTest, IndexesOutsideTheRowsRaiseOutOfBounds)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    RuntimeObject* tag = NewTag();
    // With two rows the valid indexes are 0 and 1, so 2 is the first one refused for reading,
    // tagging, removing and renaming. InsertRow alone accepts 2, the end, and so is tried with 3.
    // Each call is wrapped in a function so that RaisedBy can run it and catch what it raises.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"List(-1)", [&] { RuntimeComboBoxGetRow(p, -1); }},
        {"List(ListCount)", [&] { RuntimeComboBoxGetRow(p, 2); }},
        {"RowTag(ListCount)", [&] { getPopupRowTag(p, 2); }},
        {"RowTag(-1) =", [&] { setPopupRowTag(p, -1, tag); }},
        {"RemoveRow(2)", [&] { RuntimeComboBoxRemoveRow(p, 2); }},
        {"InsertRow(3)", [&] { RuntimeComboBoxInsertRow(p, 3, S("z")); }},
        {"InsertRow(-1)", [&] { RuntimeComboBoxInsertRow(p, -1, S("z")); }},
        {"SetRow(7)", [&] { RuntimeComboBoxSetRow(S("z"), p, 7); }},
    };
    for (const auto& [what, call] : calls) EXPECT_EQ(RaisedBy(call), "OutOfBoundsException") << what;
    // A refused call must leave the list as it was. The check comes after all eight, so a partial
    // change by one of them would show here.
    EXPECT_EQ(Rows(p), (Strings{"a", "b"}));
    // The end itself is a place to insert.
    RuntimeComboBoxInsertRow(p, 2, S("c"));
    // Traced: a, b becomes a, b, c with the insert at 2, then 0, a, b, c with the insert at 0.
    // Index 2 is now b, and that is the row renamed to B. SetRow takes the text before the
    // control, unlike InsertRow.
    RuntimeComboBoxInsertRow(p, 0, S("0"));
    RuntimeComboBoxSetRow(S("B"), p, 2);
    EXPECT_EQ(Rows(p), (Strings{"0", "a", "B", "c"}));
    RuntimeUnlockObject(tag);
}

TEST_F(PopupMenuTest, RowTagsHoldOneReferenceEach)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    RuntimeObject* first = NewTag();
    RuntimeObject* second = NewTag();
    // The count with only the test's own reference. The checks on first measure from here, which
    // keeps them independent of the number a new object starts with.
    const int32_t base = first->refCount;
    setPopupRowTag(p, 0, first);
    EXPECT_EQ(first->refCount, base + 1);
    // The raw read adds nothing; the RowTag getter adds the caller's.
    EXPECT_EQ(RuntimeComboBoxGetRowTag(p, 0), first);
    EXPECT_EQ(first->refCount, base + 1);
    // Three references now: the test's, the row's and the one this getter added for its caller,
    // who has to unlock it. Mixing up the two ways of reading leaks a tag or frees it while the
    // row still uses it.
    RuntimeObject* got = getPopupRowTag(p, 0);
    EXPECT_EQ(got, first);
    EXPECT_EQ(first->refCount, base + 2);
    RuntimeUnlockObject(got);
    // A new tag lets go of the old one; removing the row lets go of its tag.
    setPopupRowTag(p, 0, second);
    // The row's reference moved from first to second, so first is back to what the test holds.
    EXPECT_EQ(first->refCount, base);
    EXPECT_EQ(second->refCount, base + 1);
    RuntimeComboBoxSetRow(S("A"), p, 0);
    EXPECT_EQ(RuntimeComboBoxGetRowTag(p, 0), second) << "renaming keeps the tag";
    RuntimeComboBoxRemoveRow(p, 0);
    EXPECT_EQ(second->refCount, base);
    setPopupRowTag(p, 0, first);
    // Emptying the popup must release the tags of the rows it drops, just as RemoveRow does for
    // one row.
    RuntimeComboBoxEmpty(p);
    EXPECT_EQ(first->refCount, base);
    EXPECT_EQ(RuntimeComboBoxCountGetter(p, 0), 0);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
}

TEST_F(PopupMenuTest, BindListTakesTextAndTagFromTheProvidersRows)
{
    // Field 1 is the row's text and field 2 its tag; further fields, like "extra", are not used.
    // The empty list makes the provider answer nil for that row, which is skipped, so four
    // provider rows become three popup rows.
    Script().rows = {{"one", "1"}, {"two"}, {}, {"three", "3", "extra"}};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    // This row is there to be replaced: binding starts from an empty list and does not append.
    RuntimeComboBoxAddRow(p, S("old"));
    RuntimeObject* provider = popup_test::NewProvider();
    popupBindList(p, provider);
    EXPECT_EQ(Rows(p), (Strings{"one", "two", "three"}));
    // The tag arrives as a Variant holding a string. The raw read adds no reference, so only the
    // converted string is released, by Take.
    EXPECT_EQ(Take(VariantToString(RuntimeComboBoxGetRowTag(p, 0))), "1");
    EXPECT_EQ(RuntimeComboBoxGetRowTag(p, 1), nullptr) << "a one-field row has no tag";
    EXPECT_EQ(Take(VariantToString(RuntimeComboBoxGetRowTag(p, 2))), "3");
    EXPECT_EQ(Control(form, "P")->mBoundList, provider);
    // A provider without GetCount leaves the popup empty, and the old provider goes.
    const int32_t held = provider->refCount;
    // This class claims the list interface but has only GetRow, so there is no count to loop over.
    RuntimeObject* bare = RuntimeNewObject(popup_test::Classes().bare);
    popupBindList(p, bare);
    EXPECT_EQ(RuntimeComboBoxCountGetter(p, 0), 0);
    // The popup held one reference to the first provider while it was bound. Binding another
    // provider has to give it back, even though the new one delivers no rows.
    EXPECT_EQ(provider->refCount, held - 1);
    RuntimeUnlockObject(bare);
    RuntimeUnlockObject(provider);
}

TEST_F(PopupMenuTest, TheRowTagProviderFollowsTheSelectionAndOutlivesNothing)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    // Part names are matched without regard to case. Each part found comes with a reference for
    // the caller, so the loop unlocks it.
    for (const char* name : {"RowTagProvider", "rowtagprovider", "ROWTAGPROVIDER"}) {
        RuntimeObject* part = popupGetBoundPart(p, S(name));
        ASSERT_NE(part, nullptr) << name;
        RuntimeUnlockObject(part);
    }
    // The name must match in full; its beginning is not enough.
    EXPECT_EQ(popupGetBoundPart(p, S("RowTag")), nullptr);
    RuntimeObject* provider = popupGetBoundPart(p, S("RowTagProvider"));
    RuntimeObject* tag = StringToVariant(S("second"));
    setPopupRowTag(p, 1, tag);
    // The row has taken its own reference to the tag, so the test can let go of its one at once.
    RuntimeUnlockObject(tag);
    // The pop-up shows its first row from the start; that row has no tag.
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(p, 0), 0);
    // Two different answers on purpose: a row is selected, so data is available, yet that row has
    // no tag and the string is nil. Only a selection of -1, further down, makes both answers
    // negative.
    EXPECT_EQ(popupRowTagGetString(provider), nullptr);
    EXPECT_TRUE(popupRowTagDataAvailable(provider));
    RuntimeComboBoxSelectionSetter(p, 0, 1);
    EXPECT_EQ(Take(popupRowTagGetString(provider)), "second");
    EXPECT_TRUE(popupRowTagDataAvailable(provider));
    RuntimeComboBoxSelectionSetter(p, 0, -1);
    EXPECT_EQ(popupRowTagGetString(provider), nullptr) << "no selection";
    EXPECT_FALSE(popupRowTagDataAvailable(provider));
    // The provider holds the popup weakly: once the popup is gone it answers nothing.
    RuntimeObject* loose = RuntimeNewObject(Classes().popup);
    // The part is an object of its own with its own reference, so it stays usable after the
    // popup's only reference is unlocked. It must then notice that its popup is gone and not reach
    // into freed memory.
    RuntimeObject* orphan = popupGetBoundPart(loose, S("RowTagProvider"));
    RuntimeUnlockObject(loose);
    EXPECT_EQ(popupRowTagGetString(orphan), nullptr);
    EXPECT_FALSE(popupRowTagDataAvailable(orphan));
    RuntimeUnlockObject(orphan);
    RuntimeUnlockObject(provider);
}

TEST_F(PopupMenuTest, ChangeTellsTheDataNotificationReceivers)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    RuntimeObject* receiver = button_test::NewReceiver("R");
    popupAddDNR(p, receiver);
    // The popup's own Change handler runs before the receiver is told, and the log fixes that
    // order. After popupRemoveDNR the second selection logs Change alone.
    RuntimeComboBoxSelectionSetter(p, 0, 1);
    popupRemoveDNR(p, receiver);
    RuntimeComboBoxSelectionSetter(p, 0, 0);
    EXPECT_EQ(Log(), (Strings{"P:Change 1", "R:DataChanged", "P:Change 0"}));
    EXPECT_TRUE(popupDataAvailable(p));
    RuntimeUnlockObject(receiver);
}

// A person picks rows in the menu; the row reported last raises no Change,
// and SetSelection counts as reported.
TEST_F(PopupMenuTest, ChoosingARowRaisesChangeUnlessItWasTheLastReported)
{
    Script().initialRows = {"a", "b", "c"};
    Script().listIndex = 0;
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    // One scripted answer for each click below: choose b, choose b again, close without choosing.
    // They are queued first because the menu is tracked during the click itself.
    driver_.Script({"b"});
    driver_.Script({"b"});
    driver_.Script({});
    for (int i = 0; i < 3; ++i) Click(form, Get(form, "P"));
    // Only the first click brings focus and a Change. The second picks the row already reported
    // and the third picks nothing, so both log a MouseDown and no more. No MouseUp appears in
    // these clicks, in contrast to the test where MouseDown answers true.
    EXPECT_EQ(Log(), (Strings{"P:GotFocus", "P:MouseDown 80,11", "P:Change 1", "P:MouseDown 80,11", "P:MouseDown 80,11"}));
    // The menu did open each time, so the missing Changes come from the rule and not from a menu
    // that stayed shut.
    EXPECT_EQ(driver_.trackings, 3);
    Log().clear();
    // The setter logs "Change 2" and makes row 2 the last one reported. Choosing "c", which is row
    // 2, is therefore silent, and "a" then gives "Change 0".
    RuntimeComboBoxSelectionSetter(p, 0, 2);
    driver_.Script({"c"});
    driver_.Script({"a"});
    Click(form, Get(form, "P"));
    Click(form, Get(form, "P"));
    EXPECT_EQ(Log(), (Strings{"P:Change 2", "P:MouseDown 80,11", "P:MouseDown 80,11", "P:Change 0"}));
}

TEST_F(PopupMenuTest, MouseDownIsRelativeToThePaneAndTrueKeepsTheMenuShut)
{
    Script().initialRows = {"a"};
    RuntimeView* form = Form({{.name = "P", .bounds = {50, 60, 70, 200}, .cls = Classes().popup}});
    // Read by the handler when the click arrives, so it may be set after the form was opened.
    Script().mouseDownTakes = true;
    // A point in the native view's coordinates. Taking off the 4 and the 5 gives 10,5, which is
    // what the handlers have to report.
    const appkit::Point at = At(form, "P", 14, 10);  // the view is 4 wider on the left and 5 higher
    Mouse(form, appkit::kLeftMouseDown, at);
    Mouse(form, appkit::kLeftMouseUp, at);
    EXPECT_EQ(Log(), (Strings{"P:GotFocus", "P:MouseDown 10,5", "P:MouseUp 10,5"}));
    // A MouseDown that answers true keeps the click for the program: the menu is not tracked, and
    // the release comes through as MouseUp.
    EXPECT_EQ(driver_.trackings, 0);
}

TEST_F(PopupMenuTest, CaptionsLoseTheirMarkersAndSeparatorsCount)
{
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    // A single & marks a letter and is dropped from the caption; a double one stands for a real &.
    // Reading the row gives the cleaned text, not the text that was added.
    RuntimeComboBoxAddRow(p, S("&Save"));
    RuntimeComboBoxAddSeparator(p);
    RuntimeComboBoxAddRow(p, S("Fish && Chips"));
    // The separator takes an index like any row and reads as an empty string, so code that walks
    // the rows has to expect it at index 1 here.
    EXPECT_EQ(RuntimeComboBoxCountGetter(p, 0), 3);
    EXPECT_EQ(Rows(p), (Strings{"Save", "", "Fish & Chips"}));
    EXPECT_TRUE(Button(form)->itemAtIndex(1)->isSeparatorItem());
}

TEST_F(PopupMenuTest, KeyDownIsNeverRaisedForAPopupMenu)
{
    Script().initialRows = {"a"};
    RuntimeView* form = One();
    // The popup's test class does have a KeyDown handler that would log, so an empty log means the
    // pane did not call it. The false result says the key was not used.
    EXPECT_FALSE(Pane(form)->KeyDown('x'));
    EXPECT_TRUE(Log().empty());
}

TEST_F(PopupMenuTest, TheFontGoesToTheRowsAndTextSizeIsAWholeNumber)
{
    Script().initialRows = {"a", "b"};
    RuntimeView* form = One();
    RuntimeObject* p = Object(form, "P");
    RuntimeComboBoxBoldSetter(p, 0, true);
    EXPECT_TRUE(RuntimeComboBoxBoldGetter(p, 0));
    // Bold is applied to the titles of the rows present at that moment, which is why row 1 carries
    // the trait and row 2, added next, does not.
    EXPECT_EQ(Button(form)->itemAtIndex(1)->attributedTitleTraits(), unsigned(appkit::kMenuBoldTrait));
    // A row added after the font change keeps the plain title until the next one.
    RuntimeComboBoxAddRow(p, S("c"));
    EXPECT_FALSE(Button(form)->itemAtIndex(2)->hasAttributedTitle());
    // The fraction is cut off toward zero, so 13.9 gives 13 and -2.5 gives -2. The size is then
    // kept in 16 bits: 70000 - 65536 = 4464. 1.0 / 0.0 is infinity and ends up as 0.
    for (auto [given, kept] : {std::pair{13.9, 13.0}, {-2.5, -2.0}, {70000.0, 4464.0}, {1.0 / 0.0, 0.0}}) {
        RuntimeComboBoxTextSizeSetter(p, 0, given);
        EXPECT_EQ(RuntimeComboBoxTextSizeGetter(p, 0), kept) << given;
    }
    RuntimeComboBoxTextUnitSetter(p, 3);
    EXPECT_EQ(RuntimeComboBoxTextUnitGetter(p), 3);
}

TEST_F(PopupMenuTest, NilControlsRaiseNilObjectException)
{
    // Each call gets nil in place of the control and has to raise an exception the program can
    // catch, not follow the pointer.
    EXPECT_EQ(RaisedBy([] { RuntimeComboBoxAddRow(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { RuntimeComboBoxSelectionSetter(nullptr, 0, 1); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { popupBindList(nullptr, nullptr); }), "NilObjectException");
}

// A stand-in data control that logs what the popup's binding asks of it.
std::vector<std::string> gBindCalls;
// The class is made on the first call and the same pointer comes back afterwards. asDataControl
// below compares class pointers, so a second copy of the class would not be recognised.
RuntimeClass* DataStandIn()
{
    static RuntimeClass* cls = control_test::Subclass("PopupDataStandIn", control_test::TestClasses().rect,
                                                      {{"CreatePane", RuntimeCode(&control_test::PlainCreatePane)}});
    return cls;
}
// Names identify the controls in the log, so the controls on a test form need distinct ones.
std::string KeyOf(RuntimeControl* c) { return StringToCString(c->mName); }

// The stand-in stays installed until the form has closed (its pane unbinds then).
class PopupBindingTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        // A copy, taken before the test overwrites entries: GetDataBindingServices() returns a
        // reference to the set shared by the whole program.
        saved_ = GetDataBindingServices();
    }
    void TearDown() override
    {
        PopupMenuTest::TearDown();
        GetDataBindingServices() = saved_;
    }
    DataBindingServices saved_;
};

TEST_F(PopupBindingTest, DataSourceBindsOnlyToADataControlLeavingTheOldBindingFirst)
{
    DataBindingServices& services = GetDataBindingServices();
    services.asDataControl = [](RuntimeControl* c) {
        return c->header.classPtr == DataStandIn() ? reinterpret_cast<RuntimeDataControl*>(c) : nullptr;
    };
    services.addBindControl = [](RuntimeDataControl* d, RuntimeControl* c, DataAwareKind kind) {
        gBindCalls.push_back("add " + KeyOf(reinterpret_cast<RuntimeControl*>(d)) + " " + KeyOf(c) + " " +
                             std::to_string(int(kind)));
    };
    services.delBindControl = [](RuntimeDataControl* d, RuntimeControl* c, DataAwareKind kind) {
        gBindCalls.push_back("del " + KeyOf(reinterpret_cast<RuntimeControl*>(d)) + " " + KeyOf(c) + " " +
                             std::to_string(int(kind)));
    };
    services.repopulateData = [](RuntimeDataControl* d) {
        gBindCalls.push_back("fill " + KeyOf(reinterpret_cast<RuntimeControl*>(d)));
    };
    gBindCalls.clear();
    RuntimeView* form = Form({{.name = "P", .bounds = {20, 20, 40, 180}, .cls = Classes().popup},
                              {.name = "Data", .cls = DataStandIn()},
                              {.name = "Other", .cls = DataStandIn()},
                              {.name = "Plain"}});
    RuntimeObject* p = Object(form, "P");
    // "data" finds the control named "Data", so the lookup ignores case. Binding comes first and
    // filling second, since the data control needs to know the popup before it fills it.
    PopupDataSourceSetter(p, 0, S("data"));
    EXPECT_EQ(gBindCalls, (Strings{"add Data P 3", "fill Data"}));
    gBindCalls.clear();
    // A control that is no data control binds nothing; the old binding goes first.
    PopupDataSourceSetter(p, 0, S("Plain"));
    // Only the leave is logged: "Plain" exists, but asDataControl answers nil for it, so neither
    // add nor fill follows.
    EXPECT_EQ(gBindCalls, (Strings{"del Data P 3"}));
    PopupDataSourceSetter(p, 0, S("Other"));
    gBindCalls.clear();
    // DataField binds again, leaving the binding first.
    PopupDataFieldSetter(p, 0, S("Name"));
    // Changing the field means leaving with the old binding, joining again and refilling. The
    // source stays "Other", as the getter confirms.
    EXPECT_EQ(gBindCalls, (Strings{"del Other P 3", "add Other P 3", "fill Other"}));
    EXPECT_EQ(Take(PopupDataSourceGetter(p, 0)), "Other");
}

TEST_F(PopupMenuTest, WhatTheWindowAndTheOpenMenuShow)
{
    Script().initialRows = {"Apple", "Banana", "Cherry"};
    // Both popups run the same initializer, so each starts with "Banana" selected. Only Q is made
    // bold, which puts the two looks into one picture.
    Script().listIndex = 1;
    RuntimeView* form = Form({{.name = "P", .bounds = {20, 20, 40, 180}, .cls = Classes().popup},
                              {.name = "Q", .bounds = {60, 20, 80, 180}, .cls = Classes().popup}});
    RuntimeComboBoxBoldSetter(Object(form, "Q"), 0, true);
    appkit::Window* window = NativeWindow(form);
    window->display();
    control_test::ExpectWindowMatchesGolden(window, "popup-closed", 2);
    std::string menuPath = control_test::ArtifactPath("popup-open-menu.png");
    // The open menu is a server window of its own, so the picture of the form cannot show it. It
    // is written out from inside the tracking, while it is still on screen. The function refers to
    // menuPath by reference, so the click has to happen while that variable lives.
    driver_.seen = [&](appkit::Menu*, appkit::ServerWindowId id) {
        ASSERT_TRUE(appkit::TheWindowServer().WritePNG(id, menuPath));
    };
    // An empty answer closes the menu without a choice, so the picture shows the menu as it
    // opened.
    driver_.Script({});
    Click(form, Get(form, "P"));
    popup_test::ExpectPNGMatchesGolden(menuPath, "popup-open-menu", 2);
}

} // namespace
