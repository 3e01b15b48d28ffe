/*
 * Backs the data control tests with a real SQLite file and a form bound to it. MakeDatabase writes
 * the file with the command-line tool and opens it through the engine, Layout hands the open
 * database to the form through a file-level pointer, and the form's data control picks it up when
 * it is configured. The control's handlers write to one shared log and take their Boolean results
 * from a shared map. That state outlives a test, so SetUp resets it, and MakeDatabase has to run
 * before Layout.
 */
#include "tests/controls/DataControlTestSupport.h"

#include <ombrix/buttons.h>
#include <ombrix/controls.h>
#include <ombrix/datacontrol.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/windows.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/EventFocus.h"
#include "controls/buttons/ButtonControls.h"
#include "controls/labels/StaticText.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "text/StringStorage.h"
#include "text/TextClasses.h"

namespace datacontrol_test {

// Strips the newlines at the end only, so a one-value result compares equal to a plain string,
// while the output "1\n2\n" becomes "1\n2" and still separates its rows.
std::string Sqlite3(const std::string& path, const std::string& sql)
{
    std::string text = test_support::Sqlite3Output(path, sql);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

std::map<std::string, bool>& Answers()
{
    static std::map<std::string, bool> answers;
    return answers;
}

std::function<void(RuntimeObject*)>& InReposition()
{
    static std::function<void(RuntimeObject*)> work;
    return work;
}

namespace {

// Logs the event before looking up its answer, so an event without a scripted answer is still
// recorded. The lookup uses find, which leaves the map as the test filled it.
bool Answer(const char* event)
{
    Events().push_back(event);
    auto it = Answers().find(event);
    return it != Answers().end() && it->second;
}

bool OnMoveNext(RuntimeObject*) { return Answer("MoveNext"); }
bool OnMovePrevious(RuntimeObject*) { return Answer("MovePrevious"); }
bool OnMoveFirst(RuntimeObject*) { return Answer("MoveFirst"); }
bool OnMoveLast(RuntimeObject*) { return Answer("MoveLast"); }
bool OnInsert(RuntimeObject*) { return Answer("Insert"); }
void OnUpdate(RuntimeObject*) { Events().push_back("Update"); }
void OnDelete(RuntimeObject*) { Events().push_back("Delete"); }
// The action number is part of the key, so a test scripts each action on its own: "Validate 3" is
// answered apart from "Validate 4". The temporary string lives until Answer returns.
bool OnValidate(RuntimeObject*, int32_t action) { return Answer(("Validate " + std::to_string(action)).c_str()); }
void OnReposition(RuntimeObject* o, int32_t index)
{
    Events().push_back("Reposition " + std::to_string(index));
    // The hook is emptied before it runs, so work that moves the row and re-enters this handler is
    // not run a second time. A test has to set it again for each use.
    if (auto work = std::exchange(InReposition(), nullptr)) work(o);
}

// ConfigureNav is given nothing but the new object, so the database reaches it through this
// pointer. It is a plain copy of the fixture's db_ and holds no reference of its own.
RuntimeObject* gNextDatabase = nullptr;

using control_test::SetString;

void ConfigureNav(RuntimeObject* o)
{
    DataControlDBSetter(o, 0, gNextDatabase);
    SetString(DataControlTableNameSetter, o, "people");
    SetString(DataControlQuerySetter, o, "SELECT id, name, member FROM people ORDER BY id");
    SetString(DataControlCaptionSetter, o, "People");
}

// The source is the name of the data control, so it has to match the "Nav" entry in Layout.
void ConfigureLabel(RuntimeObject* o, const char* field)
{
    SetString(StaticTextDataSourceSetter, o, "Nav");
    SetString(StaticTextDataFieldSetter, o, field);
}

} // namespace

RuntimeObject*& NextDatabase() { return gNextDatabase; }

const DataClasses& Classes()
{
    // The classes are built once per process, on the first call. Later calls from SetUp return the
    // same set.
    static const DataClasses classes = [] {
        control_test::TestClasses();
        // The buttons' classes with the binding interfaces they implement,
        // made before any button class is.
        button_test::Classes();
        dbtest::MakeDatabaseClasses();
        control_test::Base(TextEncodingClass());
        control_test::Base(DataControlActionClass());
        RuntimeClass* data = control_test::Subclass("Navigator", control_test::Base(DataControlClass()),
                                                    {{"MoveNext", RuntimeCode(&OnMoveNext)},
                                                     {"MovePrevious", RuntimeCode(&OnMovePrevious)},
                                                     {"MoveFirst", RuntimeCode(&OnMoveFirst)},
                                                     {"MoveLast", RuntimeCode(&OnMoveLast)},
                                                     {"Reposition", RuntimeCode(&OnReposition)},
                                                     {"Validate", RuntimeCode(&OnValidate)},
                                                     {"Insert", RuntimeCode(&OnInsert)},
                                                     {"Update", RuntimeCode(&OnUpdate)},
                                                     {"Delete", RuntimeCode(&OnDelete)}});
        return DataClasses{data, control_test::Base(StaticTextClass()), control_test::Base(CheckBoxClass())};
    }();
    return classes;
}

string Str(const std::string& text) { return string::Adopt(NewStringStorage(text.data(), text.size(), kEncodingUTF8)); }

void DataControlTest::SetUp()
{
    ControlTest::SetUp();
    Classes();
    control_test::UsePassiveTestFonts();
    Events().clear();
    Answers().clear();
    InReposition() = nullptr;
    // A path for tests that make no database; MakeDatabase replaces it with a numbered one.
    path_ = folder_ / "people.sqlite";
}

void DataControlTest::TearDown()
{
    ReleaseMouse();
    ControlTest::TearDown();
    RuntimeUnlockObject(db_);
    db_ = nullptr;
    // Cleared along with db_, since the copy must not carry over into the next test's form.
    gNextDatabase = nullptr;
}

void DataControlTest::MakeDatabase(const std::vector<std::string>& rows, unsigned switches)
{
    // Counts across the whole process, so two calls in one test get separate files. Read and Names
    // follow path_ and so query the latest one.
    static int made = 0;
    path_ = folder_ / ("people" + std::to_string(++made) + ".sqlite");
    std::string sql = "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, member TEXT);";
    for (const std::string& row : rows) {
        // Splits at the first bar: "Ada|1" gives Ada and 1, and "Di|" gives an empty member.
        // Without a bar the whole row is the name and the member is empty too.
        const size_t bar = row.find('|');
        const std::string name = row.substr(0, bar);
        const std::string member = bar == std::string::npos ? "" : row.substr(bar + 1);
        // No id is given, so SQLite numbers the rows 1, 2, 3 in the order listed, which is the
        // order the form's query returns them in.
        sql += "INSERT INTO people (name, member) VALUES ('" + name + "', '" + member + "');";
    }
    Sqlite3(path_, sql);
    db_ = SqliteEngineOpen(path_.c_str(), switches);
    // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
    // the failure.
    ASSERT_NE(db_, nullptr);
}

std::vector<control_test::Layout> DataControlTest::Layout()
{
    // Set here because the configure callbacks read it later, when the form is made from this
    // list.
    gNextDatabase = db_;
    const DataClasses& c = Classes();
    return {
        {.name = "Nav", .bounds = {10, 10, 30, 210}, .cls = c.data, .configure = ConfigureNav},
        {.name = "Name", .bounds = {40, 10, 60, 200}, .cls = c.label,
         .configure = [](RuntimeObject* o) { ConfigureLabel(o, "name"); }},
        {.name = "Member", .bounds = {70, 10, 90, 200}, .cls = c.check,
         .configure = [](RuntimeObject* o) {
             SetString(CheckBoxDataSourceSetter, o, "Nav");
             SetString(CheckBoxDataFieldSetter, o, "member");
         }},
        {.name = "Missing", .bounds = {100, 10, 120, 200}, .cls = c.label,
         .configure = [](RuntimeObject* o) {
             // Gives the label a known caption first, so a test can tell whether binding to an
             // absent column changes it.
             SetString(staticCaptionSetter, o, "as designed");
             ConfigureLabel(o, "nickname");
         }},
    };
}

RuntimeView* DataControlTest::Form() { return Adopt(MakeForm(Layout())); }

RuntimeView* DataControlTest::Adopt(RuntimeView* form)
{
    form_ = form;
    nav_ = AsDataControl(Get(form_, "Nav"));
    // Drops what was logged while the form was being made. Events from showing the window after
    // this call stay in the log.
    Events().clear();
    return form_;
}

std::string DataControlTest::Caption(const char* label)
{
    // The cast is unchecked, so the name has to be that of a label, not of the check box.
    auto* l = reinterpret_cast<StaticTextControl*>(Get(form_, label));
    const string text(l->text);
    return std::string(text.CString(), size_t(text.Length()));
}

void DataControlTest::SetCaption(const char* label, const std::string& text)
{
    // The temporary string lives to the end of this statement, which keeps its storage valid
    // during the setter call.
    staticCaptionSetter(&Get(form_, label)->header, 0, Str(text).Storage());
}

bool DataControlTest::Checked() { return checkBoxValueGetter(&Get(form_, "Member")->header, 0); }
void DataControlTest::SetChecked(bool value) { checkBoxValueSetter(&Get(form_, "Member")->header, 0, value); }
bool DataControlTest::CheckEnabled() { return controlEnabledGetter(&Get(form_, "Member")->header, 0); }

} // namespace datacontrol_test
