// Data controls over real SQLite files: a scratch database with a table of
// people, read back with the sqlite3 tool; a form of the Cocoa back end (a
// headless window server) with a DataControl whose handlers log and answer
// as scripted, labels and check boxes bound to it by name.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/database.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/datacontrol/DataControl.h"
#include "examples/sqlite_engine/SqliteEngine.h"
#include "support/ScratchFolder.h"
#include "tests/controls/ControlTestSupport.h"

namespace datacontrol_test {

// A folder under /tmp for one test, deleted with everything in it.
struct ScratchFolder : test_support::ScratchFolder {
    ScratchFolder() : test_support::ScratchFolder("ombrix-datacontrol") {}
};

// What the sqlite3 tool prints for the statement on the file (-batch, list mode).
std::string Sqlite3(const std::string& path, const std::string& sql);

// The handlers' log and answers: each event logs "Event" (with its
// argument), and the Boolean ones answer what the map says (false unset).
std::vector<std::string>& Events();
std::map<std::string, bool>& Answers();
// Run inside the Reposition handler, when set.
std::function<void(RuntimeObject*)>& InReposition();

struct DataClasses {
    RuntimeClass *data, *label, *check;
};
// "Nav" subclasses of DataControl (logging handlers), StaticText and CheckBox.
const DataClasses& Classes();

// A string for one call.
string Str(const std::string& text);
using control_test::Take;

class DataControlTest : public control_test::ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override;
    void TearDown() override;

    // A database file with the people table (id, name, member) and the
    // rows given as "name|member", opened with the engine switches.
    void MakeDatabase(const std::vector<std::string>& rows, unsigned switches);
    // A form with the data control "Nav" over "SELECT id, name, member FROM
    // people ORDER BY id", the label "Name" bound to name, the check box
    // "Member" bound to member, and the label "Missing" bound to a column
    // the query lacks.
    RuntimeView* Form();
    // That form's controls, and a form of them made elsewhere taken as the test's.
    std::vector<control_test::Layout> Layout();
    RuntimeView* Adopt(RuntimeView* form);
    RuntimeObject* Nav() const { return &nav_->control.header; }
    DataControl* Pane() const { return PaneOf(nav_); }
    std::string Caption(const char* label);
    void SetCaption(const char* label, const std::string& text);
    bool Checked();
    void SetChecked(bool value);
    bool CheckEnabled();
    std::string Read(const std::string& sql) const { return Sqlite3(path_, sql); }
    std::string Names() const { return Read("SELECT group_concat(name, ',') FROM (SELECT name FROM people ORDER BY id)"); }

    ScratchFolder folder_;
    std::string path_;
    RuntimeObject* db_ = nullptr;
    RuntimeView* form_ = nullptr;
    RuntimeDataControl* nav_ = nullptr;
};

// The Database the next form's data control gets.
RuntimeObject*& NextDatabase();

} // namespace datacontrol_test
