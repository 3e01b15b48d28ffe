// Listboxes laid out on a form as compiled code lays them out: a Listbox
// subclass whose event handlers log and run what the test gives them, the
// text helpers, and a fixture that opens the form.
#pragma once

#include <ombrix/listbox.h>

#include <functional>
#include <string>
#include <vector>

#include "listbox/RuntimeListbox.h"
#include "tests/controls/ControlTestSupport.h"

namespace listbox_test {

// A string for the duration of a call.
class Text {
public:
    explicit Text(const std::string& s) : storage_(StringFromBytesUTF8(s)) {}
    ~Text() { RuntimeUnlockString(storage_); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator stringStorage*() const { return storage_; }

private:
    static stringStorage* StringFromBytesUTF8(const std::string& s);
    stringStorage* storage_;
};

// The text of a returned string (which it lets go of).
std::string Take(stringStorage* s);

// What the handlers of the logging subclass do besides logging
// "Event row" or "Event row column" into Events().
struct Handlers {
    std::function<void(RuntimeObject*, int32_t)> expandRow, collapseRow;
    std::function<void(RuntimeObject*)> change;
    std::function<bool(RuntimeObject*, int32_t)> sortColumn, headerPressed;
};
Handlers& On();
std::vector<std::string>& Events();

// The Listbox class as compiled code sees it, and its logging subclass.
RuntimeClass* ListboxBase();
RuntimeClass* LoggingListbox();

class ListboxTest : public control_test::ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A listbox of the logging subclass (or the base) on a new form; configure
    // sets properties before the pane exists.
    RuntimeObject* MakeList(void (*configure)(RuntimeObject*) = nullptr, bool logging = true,
                            Rect bounds = {10, 10, 210, 310});

public:
    static RuntimeListbox* Pane(RuntimeObject* list) { return ListboxPaneOf(list); }
    // Cell(row, column) as text.
    static std::string Cell(RuntimeObject* list, int32_t row, int32_t column)
    {
        return Take(listGetCell(list, row, column));
    }
    static void SetCell(RuntimeObject* list, int32_t row, int32_t column, const std::string& text)
    {
        listSetCell(list, row, column, Text(text));
    }
    static void AddRow(RuntimeObject* list, const std::string& text) { RuntimeListAddRow(list, Text(text)); }
    static void AddFolder(RuntimeObject* list, const std::string& text) { RuntimeListAddParent(list, Text(text)); }
    // The column-0 texts of every row with their indents, as "a b:1 c:2".
    static std::string Outline(RuntimeObject* list);
};

} // namespace listbox_test
