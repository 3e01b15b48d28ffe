// The data control over real SQLite files, with a cursor that counts its
// rows and moves back (scrolling) and one that only steps forward: opening,
// every move, row counts, the fill of labels and check boxes, write-back
// with Validate answering True and False, Commit, insert and new record,
// deletes of the last, a middle and the only row, ReadOnly and
// RecordLocked; each write read back with the sqlite3 tool.
#include <ombrix/buttons.h>
#include <ombrix/datacontrol.h>
#include <ombrix/exceptions.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/popups.h>

#include "controls/labels/StaticText.h"
#include "controls/popups/PopupControls.h"
#include "tests/controls/DataControlTestSupport.h"

namespace datacontrol_test {
namespace {

const std::vector<std::string> kFive = {"Ada|1", "Bob|0", "Cy|T", "Di|", "Ed|true"};

class DataControlRecords : public DataControlTest, public testing::WithParamInterface<unsigned> {
protected:
    void Open(const std::vector<std::string>& rows = kFive)
    {
        MakeDatabase(rows, GetParam());
        Form();
    }
    std::string State()
    {
        DataControl* p = Pane();
        return std::to_string(DataControlRow(Nav())) + " " + Caption("Name") + " " + (Checked() ? "x" : "-") +
               " " + (p->mBackEnabled ? "<" : ".") + (p->mForwardEnabled ? ">" : ".");
    }
};

TEST_P(DataControlRecords, EveryMoveShowsItsRowInTheBoundControls)
{
    Open();
    EXPECT_EQ(State(), "1 Ada x .>");
    EXPECT_EQ(DataControlRowCount(Nav()), 5);
    struct Step {
        const char* what;
        void (*move)(RuntimeObject*);
        const char* state;
    } steps[] = {
        {"next", DataControlMoveNext, "2 Bob - <>"},
        {"next", DataControlMoveNext, "3 Cy x <>"},
        {"last", DataControlMoveLast, "5 Ed x <."},
        {"next on the last", DataControlMoveNext, "5 Ed x <."},
        {"previous", DataControlMovePrev, "4 Di - <>"},
        {"first", DataControlMoveFirst, "1 Ada x .>"},
        {"previous on the first", DataControlMovePrev, "1 Ada x .>"},
        {"to 4", [](RuntimeObject* o) { DataControlMoveTo(o, 4); }, "4 Di - <>"},
        {"to 1", [](RuntimeObject* o) { DataControlMoveTo(o, 1); }, "1 Ada x .>"},
        {"to 0", [](RuntimeObject* o) { DataControlMoveTo(o, 0); }, "1 Ada x .>"},
        {"to -3", [](RuntimeObject* o) { DataControlMoveTo(o, -3); }, "1 Ada x .>"},
        {"to 99 lands on the last", [](RuntimeObject* o) { DataControlMoveTo(o, 99); }, "5 Ed x <."},
    };
    for (const Step& s : steps) {
        s.move(Nav());
        EXPECT_EQ(State(), s.state) << s.what;
    }
    // The label bound to a column the query lacks kept its caption.
    EXPECT_EQ(Caption("Missing"), "as designed");
    EXPECT_EQ(DataControlRowCount(Nav()), 5);
}

TEST_P(DataControlRecords, ButtonsFollowTheRowCount)
{
    struct Case {
        std::vector<std::string> rows;
        int32_t count, row;
        bool forward;
    } cases[] = {{{}, 0, 0, false}, {{"Ada|1"}, 1, 1, false}, {{"Ada|1", "Bob|0"}, 2, 1, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Open(c.rows);
        EXPECT_EQ(DataControlRowCount(Nav()), c.count);
        EXPECT_EQ(DataControlRow(Nav()), c.row);
        EXPECT_FALSE(Pane()->mBackEnabled);
        EXPECT_EQ(bool(Pane()->mForwardEnabled), c.forward) << c.count;
    }
}

TEST_P(DataControlRecords, TheCheckBoxReadsItsColumn)
{
    Open({"a|1", "b|T", "c|true", "d|-2", "e|0", "f|", "g|no", "h|false"});
    const char* expected = "xxxx----";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Checked(), expected[i] == 'x') << Caption("Name");
        DataControlMoveNext(Nav());
    }
}

TEST_P(DataControlRecords, AModifiedRecordIsWrittenBackWhenTheRowIsLeft)
{
    Open();
    Answers()["Validate 1"] = false;
    SetCaption("Name", "Ada Lovelace");
    DataControlMoveNext(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Validate 1", "Update", "Reposition 2"}));
    EXPECT_EQ(Names(), "Ada Lovelace,Bob,Cy,Di,Ed");
    EXPECT_EQ(State(), "2 Bob - <>");
    // A check box written back: "0" is no "false", so an unchecked box over a
    // checked column writes only where the column reads "true".
    DataControlMoveLast(Nav());
    SetChecked(false);
    DataControlMoveFirst(Nav());
    EXPECT_EQ(Read("SELECT member FROM people WHERE name = 'Ed'"), "false");
    EXPECT_EQ(State(), "1 Ada Lovelace x .>");
    // Moving back to the written rows shows what the file holds.
    DataControlMoveLast(Nav());
    EXPECT_EQ(State(), "5 Ed - <.");
    // MoveNext on the last row writes back but does not move.
    SetCaption("Name", "Edward");
    Events().clear();
    DataControlMoveNext(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Validate 1", "Update"}));
    EXPECT_EQ(Names(), "Ada Lovelace,Bob,Cy,Di,Edward");
    EXPECT_EQ(DataControlRow(Nav()), 5);
}

TEST_P(DataControlRecords, AValidateHandlerAnsweringTrueKeepsTheRecordAndTheMoveHappens)
{
    Open();
    Answers()["Validate 1"] = true;
    SetCaption("Name", "Nobody");
    DataControlMoveNext(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Validate 1", "Reposition 2"}));
    EXPECT_EQ(Names(), "Ada,Bob,Cy,Di,Ed");
    EXPECT_EQ(State(), "2 Bob - <>");
    // An unmodified record asks nothing; Update writes without a move.
    Events().clear();
    DataControlMoveNext(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Reposition 3"}));
    Answers()["Validate 1"] = false;
    SetCaption("Name", "Cyrus");
    DataControlUpdateRecord(Nav());
    EXPECT_EQ(Names(), "Ada,Bob,Cyrus,Di,Ed");
    EXPECT_EQ(DataControlRow(Nav()), 3);
}

TEST_P(DataControlRecords, CommitCommitsTheDatabaseAfterTheWrite)
{
    Open();
    databaseSQLExecute(db_, Str("BEGIN").Storage());
    boolSetter(Nav(), offsetof(RuntimeDataControl, commit), true);
    SetCaption("Name", "Ada K");
    DataControlMoveNext(Nav());
    // Another connection sees the write: the transaction was committed.
    EXPECT_EQ(Names(), "Ada K,Bob,Cy,Di,Ed");
}

TEST_P(DataControlRecords, InsertAddsARowAndClosesTheQueryUntilRunQuery)
{
    Open();
    SetCaption("Name", "Flo");
    SetChecked(true);
    DataControlAddNewRecord(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Validate 0", "Insert"}));
    EXPECT_EQ(Read("SELECT name, member FROM people WHERE id = 6"), "Flo|true");
    EXPECT_EQ(DataControlRow(Nav()), 0);
    EXPECT_EQ(DataControlRowCount(Nav()), 0);
    EXPECT_EQ(Caption("Name"), "");  // cleared: the Insert handler answered False
    EXPECT_FALSE(Checked());
    DataControlRunQuery(Nav());
    EXPECT_EQ(DataControlRowCount(Nav()), 6);
    EXPECT_EQ(State(), "1 Ada x .>");
    // Validate answering True cancels; Insert answering True keeps the controls.
    Answers()["Validate 0"] = true;
    DataControlAddNewRecord(Nav());
    EXPECT_EQ(Read("SELECT count(*) FROM people"), "6");
    Answers()["Validate 0"] = false;
    Answers()["Insert"] = true;
    SetCaption("Name", "Gus");
    DataControlAddNewRecord(Nav());
    EXPECT_EQ(Read("SELECT name FROM people WHERE id = 7"), "Gus");
    EXPECT_EQ(Caption("Name"), "Gus");
}

TEST_P(DataControlRecords, NewRecordClearsTheControlsAndClosesTheQuery)
{
    Open();
    DataControlMoveNext(Nav());
    DataControlNewRecord(Nav());
    EXPECT_EQ(Caption("Name"), "");
    EXPECT_FALSE(Checked());
    EXPECT_EQ(DataControlRow(Nav()), 0);
    EXPECT_FALSE(Pane()->mBackEnabled || Pane()->mForwardEnabled);
    DataControlMoveNext(Nav());  // no record set: nothing happens
    EXPECT_EQ(DataControlRow(Nav()), 0);
}

TEST_P(DataControlRecords, DeletesOfTheLastAMiddleAndTheOnlyRow)
{
    Open();
    DataControlMoveLast(Nav());
    DataControlDeleteRecord(Nav());
    EXPECT_EQ(Names(), "Ada,Bob,Cy,Di");
    EXPECT_EQ(DataControlRowCount(Nav()), 4);
    EXPECT_EQ(State(), "4 Di - <.");
    EXPECT_EQ(Events().back(), "Delete");
    // A middle row: the next row moves up into its place, and the cursor
    // stands on it (a move from there shows the row after).
    DataControlMoveTo(Nav(), 2);
    DataControlDeleteRecord(Nav());
    EXPECT_EQ(Names(), "Ada,Cy,Di");
    EXPECT_EQ(State(), "2 Cy x <>");
    DataControlMoveNext(Nav());
    EXPECT_EQ(State(), "3 Di - <.");
    // Validate answering True keeps the row.
    Answers()["Validate 2"] = true;
    DataControlDeleteRecord(Nav());
    EXPECT_EQ(Names(), "Ada,Cy,Di");
    Answers()["Validate 2"] = false;
    DataControlDeleteRecord(Nav());
    DataControlDeleteRecord(Nav());
    EXPECT_EQ(State(), "1 Ada x .."); 
    // The only row: no current row, both groups off.
    DataControlDeleteRecord(Nav());
    EXPECT_EQ(Names(), "");
    EXPECT_EQ(DataControlRowCount(Nav()), 0);
    EXPECT_EQ(DataControlRow(Nav()), 0);
    EXPECT_FALSE(Pane()->mBackEnabled || Pane()->mForwardEnabled);
    Events().clear();
    DataControlDeleteRecord(Nav());  // nothing left to delete
    EXPECT_TRUE(Events().empty());
}

TEST_P(DataControlRecords, ReadOnlyIgnoresEditsAndDisablesTheCheckBox)
{
    Open();
    EXPECT_TRUE(CheckEnabled());
    DataControlReadOnlySetter(Nav(), 0, true);
    EXPECT_FALSE(CheckEnabled());
    SetCaption("Name", "Changed");
    DataControlMoveNext(Nav());  // no write-back
    DataControlDeleteRecord(Nav());
    DataControlAddNewRecord(Nav());
    DataControlNewRecord(Nav());
    DataControlUpdateRecord(Nav());
    EXPECT_EQ(Names(), "Ada,Bob,Cy,Di,Ed");
    EXPECT_EQ(State(), "2 Bob - <>");
    DataControlReadOnlySetter(Nav(), 0, false);
    EXPECT_TRUE(CheckEnabled());
}

TEST_P(DataControlRecords, ARecordThatCannotBeEditedShowsLocked)
{
    Open();
    EXPECT_FALSE(DataControlRecordLockedGetter(Nav(), 0));
    OMBRDatabaseSetError(db_, 5, "database is locked");
    EXPECT_TRUE(DataControlRecordLockedGetter(Nav(), 0));
    DataControlRepopulateData(Nav());
    EXPECT_FALSE(CheckEnabled());
    OMBRDatabaseSetError(db_, 0, nullptr);
    DataControlRepopulateData(Nav());
    EXPECT_TRUE(CheckEnabled());
}

std::string SwitchName(const testing::TestParamInfo<unsigned>& info)
{
    return info.param == kSqliteScrollingCursor ? "Scrolling" : "ForwardOnly";
}

INSTANTIATE_TEST_SUITE_P(Cursors, DataControlRecords, testing::Values(kSqliteScrollingCursor, kSqliteForwardCursor),
                         SwitchName);

// ---- Members that need no second cursor kind

class DataControlMembers : public DataControlTest {};

TEST_F(DataControlMembers, FieldsConstantsPropertiesAndRepositionNumbers)
{
    MakeDatabase(kFive, kSqliteForwardCursor);
    Form();
    EXPECT_EQ(DataControlFieldCount(Nav()), 3);
    EXPECT_EQ(Take(DataControlGetField(Nav(), 0)), "id");
    EXPECT_EQ(Take(DataControlGetField(Nav(), 2)), "member");
    EXPECT_EQ(DataControlGetField(Nav(), 3), nullptr);
    EXPECT_EQ(DataControlGetField(Nav(), -1), nullptr);
    for (int32_t c : {0, 1, 2}) EXPECT_EQ(DataControlGetConstant(Nav(), c), c);
    DataControlSizeSetter(Nav(), 0, 13);
    EXPECT_EQ(singleGetter(Nav(), offsetof(RuntimeDataControl, font) + offsetof(ObjFontStructure, size)), 13.0);
    EXPECT_EQ(Pane()->mFont.size, 13.0f);
    // The Reposition handler receives 1 when the first row becomes current.
    DataControlMoveNext(Nav());
    DataControlMoveFirst(Nav());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Reposition 2", "Reposition 1"}));
    // Cursor and RecordSet are the open record set, one reference each.
    RuntimeObject* rs = DataControlGetCursor(Nav());
    EXPECT_EQ(rs, Pane()->mRecordSet);
    RuntimeUnlockObject(rs);
    // A SQLQuery change waits for RunQuery.
    DataControlQuerySetter(Nav(), 0, Str("SELECT id, name, member FROM people WHERE id > 3 ORDER BY id").Storage());
    EXPECT_EQ(Caption("Name"), "Ada");
    EXPECT_EQ(DataControlRowCount(Nav()), 5);
    DataControlRunQuery(Nav());
    EXPECT_EQ(DataControlRowCount(Nav()), 2);
    EXPECT_EQ(Caption("Name"), "Di");
}

TEST_F(DataControlMembers, BoundPartsActOnTheirDataControl)
{
    MakeDatabase(kFive, kSqliteScrollingCursor);
    Form();
    EXPECT_EQ(DataControlGetBoundPart(Nav(), Str("getSomethingElse").Storage()), nullptr);
    RuntimeObject* insert = DataControlGetBoundPart(Nav(), Str("GETADDNEWACTION").Storage());
    ASSERT_NE(insert, nullptr);
    SetCaption("Name", "Hal");
    DataControlActionPerformAction(insert);
    EXPECT_EQ(Read("SELECT name FROM people WHERE id = 6"), "Hal");
    RuntimeUnlockObject(insert);
    DataControlRunQuery(Nav());
    RuntimeObject* remove = DataControlGetBoundPart(Nav(), Str("getDeleteAction").Storage());
    DataControlActionPerformAction(remove);
    RuntimeUnlockObject(remove);
    EXPECT_EQ(Names(), "Bob,Cy,Di,Ed,Hal");
    RuntimeObject* fresh = DataControlGetBoundPart(Nav(), Str("getNewRecordAction").Storage());
    DataControlActionPerformAction(fresh);
    RuntimeUnlockObject(fresh);
    EXPECT_EQ(DataControlRow(Nav()), 0);
}

TEST_F(DataControlMembers, ControlBindReleasesEveryBoundControl)
{
    MakeDatabase(kFive, kSqliteForwardCursor);
    Form();
    RuntimeObject* label = &Get(form_, "Name")->header;
    const int32_t held = label->refCount;
    DataControlControlBindSetter(Nav(), 0, 0);
    EXPECT_EQ(nav_->bound, nullptr);
    EXPECT_EQ(label->refCount, held - 1);
    DataControlMoveNext(Nav());
    EXPECT_EQ(Caption("Name"), "Ada");  // no longer filled
}

TEST_F(DataControlMembers, TextThatIsNoTextOfTheEncodingShowsEmpty)
{
    MakeDatabase({"Ada|1"}, kSqliteForwardCursor);
    Sqlite3(path_, "INSERT INTO people (name, member) VALUES (CAST(x'41FF42' AS TEXT), '1');"
                   "INSERT INTO people (name, member) VALUES ('Zoë', '1')");
    Form();
    DataControlMoveNext(Nav());
    EXPECT_EQ(Caption("Name"), "");
    DataControlMoveNext(Nav());
    EXPECT_EQ(Caption("Name"), "Zoë");
}

TEST_F(DataControlMembers, NilControlsRaiseAndWithoutAPaneMembersAnswerNothing)
{
    EXPECT_EQ(control_test::RaisedBy([] { DataControlMoveNext(nullptr); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([] { DataControlRow(nullptr); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([] { DataControlActionPerformAction(nullptr); }), "NilObjectException");
    RuntimeObject* loose = RuntimeNewObject(Classes().data);
    EXPECT_EQ(DataControlRow(loose), 0);
    EXPECT_EQ(DataControlRowCount(loose), 0);
    EXPECT_EQ(DataControlFieldCount(loose), 0);
    EXPECT_EQ(DataControlGetCursor(loose), nullptr);
    DataControlMoveNext(loose);
    DataControlRunQuery(loose);
    RuntimeUnlockObject(loose);
}

} // namespace
} // namespace datacontrol_test

namespace datacontrol_test {
namespace {

void SetPopupBinding(RuntimeObject* o)
{
    PopupDataSourceSetter(o, 0, Str("Nav").Storage());
    PopupDataFieldSetter(o, 0, Str("name").Storage());
}

void ConfigureNavOnly(RuntimeObject* o)
{
    DataControlDBSetter(o, 0, NextDatabase());
    DataControlTableNameSetter(o, 0, Str("people").Storage());
    DataControlQuerySetter(o, 0, Str("SELECT id, name, member FROM people ORDER BY id").Storage());
}

class DataControlPopups : public DataControlTest {
protected:
    RuntimeView* PopupForm(RuntimeClass* cls)
    {
        NextDatabase() = db_;
        form_ = MakeForm({{.name = "Nav", .bounds = {10, 10, 30, 210}, .cls = Classes().data, .configure = ConfigureNavOnly},
                          {.name = "Who", .bounds = {40, 10, 60, 200}, .cls = cls, .configure = SetPopupBinding}});
        nav_ = AsDataControl(Get(form_, "Nav"));
        return form_;
    }
    RuntimeObject* Who() { return &Get(form_, "Who")->header; }
    int32_t Selected() { return RuntimeComboBoxSelectionGetter(Who(), 0); }
    void Check(RuntimeClass* cls)
    {
        MakeDatabase({"Ada|1", "Bob|0", "Zed|1", "Cy|0"}, kSqliteForwardCursor);
        PopupForm(cls);
        ASSERT_NE(AsComboBoxControl(Who())->mPane, nullptr);
        for (const char* row : {"ada", "Bob", "Cy"}) RuntimeComboBoxAddRow(Who(), Str(row).Storage());
        RuntimeComboBoxSelectionSetter(Who(), 0, -1);
        DataControlRepopulateData(Nav());
        EXPECT_EQ(Selected(), 0);  // "Ada" matches "ada" without regard to case
        DataControlMoveNext(Nav());
        EXPECT_EQ(Selected(), 1);
        DataControlMoveNext(Nav());
        EXPECT_EQ(Selected(), -1);  // "Zed" is no row
        // A combo box shows it as its text; a popup shows nothing.
        EXPECT_EQ(Take(RuntimeComboBoxTextGetter(Who(), 0)), IsComboBoxControl(AsComboBoxControl(Who())) ? "Zed" : "");
        // Written back: a popup with no text counts as unchanged, and so does
        // one whose row matched its column without regard to case ("ada"
        // stays "Ada"); one whose text differs writes it.
        DataControlMoveNext(Nav());
        EXPECT_EQ(Read("SELECT name FROM people WHERE id = 3"), "Zed");
        RuntimeComboBoxSelectionSetter(Who(), 0, 1);
        DataControlMoveFirst(Nav());
        EXPECT_EQ(Names(), "Ada,Bob,Zed,Bob");
        // Disabled while ReadOnly; cleared to no row.
        DataControlReadOnlySetter(Nav(), 0, true);
        EXPECT_FALSE(controlEnabledGetter(Who(), 0));
        DataControlReadOnlySetter(Nav(), 0, false);
        EXPECT_TRUE(controlEnabledGetter(Who(), 0));
        DataControlClearBoundControls(Nav());
        EXPECT_EQ(Selected(), -1);
        // Insert takes the popup's text.
        RuntimeComboBoxSelectionSetter(Who(), 0, 2);
        DataControlAddNewRecord(Nav());
        EXPECT_EQ(Read("SELECT name FROM people WHERE id = 5"), "Cy");
    }
};

TEST_F(DataControlPopups, APopupSelectsTheRowOfItsColumnAndWritesItsText)
{
    Check(control_test::Base(PopupMenuClass()));
}

TEST_F(DataControlPopups, AComboBoxSelectsTheRowOfItsColumnAndWritesItsText)
{
    if (!GetPopupPaneServices().newComboBox) GTEST_SKIP() << "the combo box has no platform pane yet";
    // Its superclass first, as a run of this test alone has not made it.
    control_test::Base(PopupMenuClass());
    Check(control_test::Base(ComboBoxClass()));
}

} // namespace
} // namespace datacontrol_test

namespace datacontrol_test {
namespace {

// Edit fields and listboxes reach the data control through the binding
// services of their subsystems; stand-ins that keep a text and a selection
// show what the data control asks of them.
struct StandIn {
    std::string editText, listText;
    bool readOnly = false;
    int32_t listIndex = -2;
};
StandIn gStandIn;

class DataControlServiceKinds : public DataControlTest {
protected:
    void SetUp() override
    {
        DataControlTest::SetUp();
        saved_ = GetDataBindingServices();
        gStandIn = {};
        DataBindingServices& s = GetDataBindingServices();
        s.editFieldDataField = [](RuntimeControl*) { return string("name"); };
        s.editFieldText = [](RuntimeControl*) { return Str(gStandIn.editText); };
        s.editFieldSetText = [](RuntimeControl*, const string& t) { gStandIn.editText.assign(t.CString(), size_t(t.Length())); };
        s.editFieldReadOnly = [](RuntimeControl*) { return gStandIn.readOnly; };
        s.editFieldSetReadOnly = [](RuntimeControl*, bool value) { gStandIn.readOnly = value; };
        s.listboxDataField = [](RuntimeControl*) { return string("member"); };
        s.listboxText = [](RuntimeControl*) { return Str(gStandIn.listText); };
        s.listboxRowCount = [](RuntimeControl*) { return int32_t(3); };
        s.listboxCell = [](RuntimeControl*, int32_t row, int32_t) { return string(row == 0 ? "yes" : row == 1 ? "NO" : "1"); };
        s.listboxSetListIndex = [](RuntimeControl*, int32_t row) {
            gStandIn.listIndex = row;
            gStandIn.listText = row == 0 ? "yes" : row == 1 ? "NO" : row == 2 ? "1" : "";
        };
    }
    void TearDown() override
    {
        GetDataBindingServices() = saved_;
        DataControlTest::TearDown();
    }
    DataBindingServices saved_;
};

TEST_F(DataControlServiceKinds, EditFieldsAndListboxesAreFilledReadAndWrittenThroughTheirServices)
{
    MakeDatabase({"Ada|1", "Bob|no", "Cy|maybe"}, kSqliteScrollingCursor);
    Form();
    RuntimeControl* field = Get(form_, "Name");  // any control stands for the edit field
    RuntimeControl* list = Get(form_, "Missing");  // and for the listbox
    AddBindControl(nav_, field, DataAwareKind::kEditField);
    AddBindControl(nav_, list, DataAwareKind::kListbox);
    DataControlRepopulateData(Nav());
    EXPECT_EQ(gStandIn.editText, "Ada");
    EXPECT_EQ(gStandIn.listIndex, 2);  // "1"
    EXPECT_FALSE(gStandIn.readOnly);
    DataControlMoveNext(Nav());
    EXPECT_EQ(gStandIn.editText, "Bob");
    EXPECT_EQ(gStandIn.listIndex, 1);  // "no" matches "NO" without regard to case
    DataControlMoveNext(Nav());
    EXPECT_EQ(gStandIn.listIndex, -1);  // "maybe" is no row
    // Edited text is written back; a listbox without a selection is no edit.
    gStandIn.editText = "Cyrus";
    DataControlMoveFirst(Nav());
    EXPECT_EQ(Read("SELECT name, member FROM people WHERE id = 3"), "Cyrus|maybe");
    gStandIn.listText = "yes";
    DataControlMoveLast(Nav());
    EXPECT_EQ(Read("SELECT member FROM people WHERE id = 1"), "yes");
    // ReadOnly makes the edit field read-only; ClearBoundControls empties both.
    DataControlReadOnlySetter(Nav(), 0, true);
    EXPECT_TRUE(gStandIn.readOnly);
    EXPECT_FALSE(controlEnabledGetter(&list->header, 0));
    DataControlClearBoundControls(Nav());
    EXPECT_EQ(gStandIn.editText, "");
    EXPECT_EQ(gStandIn.listIndex, -1);
    DelBindControl(nav_, field, DataAwareKind::kEditField);
    DelBindControl(nav_, list, DataAwareKind::kListbox);
}

} // namespace
} // namespace datacontrol_test
