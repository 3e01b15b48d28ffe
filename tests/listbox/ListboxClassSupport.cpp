/*
 * Supplies the Listbox tests with a subclass whose handlers add a line to a shared log and, except
 * for CellAction, then run whatever function the test has installed. The log, the handler set and
 * the classes are function-local statics that live on from test to test, so the fixture resets the
 * first two in SetUp. MakeList passes a test's settings to Configure through a file-level pointer
 * that is set only while the form is being made.
 */
#include "tests/listbox/ListboxClassSupport.h"

#include <cstring>

#include "listbox/ListboxControl.h"
#include "tests/controls/LanguageClassBuilder.h"

namespace listbox_test {

stringStorage* Text::StringFromBytesUTF8(const std::string& s)
{
    return string::FromBytes(s.data(), s.size(), kEncodingUTF8).ExtractStringStorage();
}

std::string Take(stringStorage* s)
{
    // The length is taken from the converted string, so a zero byte inside the text doesn't cut it
    // short.
    const string utf8 = string::Adopt(s).GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

Handlers& On()
{
    static Handlers handlers;
    return handlers;
}

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

namespace {

void LogRow(const char* event, int32_t row) { Events().push_back(std::string(event) + " " + std::to_string(row)); }

void ExpandRow(RuntimeObject* o, int32_t row)
{
    LogRow("ExpandRow", row);
    if (On().expandRow) On().expandRow(o, row);
}

void CollapseRow(RuntimeObject* o, int32_t row)
{
    LogRow("CollapseRow", row);
    if (On().collapseRow) On().collapseRow(o, row);
}

void Change(RuntimeObject* o)
{
    Events().push_back("Change");
    if (On().change) On().change(o);
}

bool SortColumn(RuntimeObject* o, int32_t column)
{
    LogRow("SortColumn", column);
    // Without a handler the answer is false; the test before the call matters, as calling an empty
    // std::function throws.
    return On().sortColumn && On().sortColumn(o, column);
}

bool HeaderPressed(RuntimeObject* o, int32_t column)
{
    LogRow("HeaderPressed", column);
    return On().headerPressed && On().headerPressed(o, column);
}

void CellAction(RuntimeObject*, int32_t row, int32_t column)
{
    Events().push_back("CellAction " + std::to_string(row) + " " + std::to_string(column));
}

} // namespace

RuntimeClass* ListboxBase()
{
    static RuntimeClass* base = control_test::Base(ListboxClass());
    return base;
}

RuntimeClass* LoggingListbox()
{
    static RuntimeClass* cls = control_test::Subclass(
        "LoggingListbox", ListboxBase(),
        {{"ExpandRow", RuntimeCode(&ExpandRow)},
         {"CollapseRow", RuntimeCode(&CollapseRow)},
         {"Change", RuntimeCode(&Change)},
         {"SortColumn", RuntimeCode(&SortColumn)},
         {"HeaderPressed", RuntimeCode(&HeaderPressed)},
         {"CellAction", RuntimeCode(&CellAction)}});
    return cls;
}

void ListboxTest::SetUp()
{
    ControlTest::SetUp();
    LoggingListbox();
    // The results are dropped: the calls are made for their effect, before a test builds its form.
    for (ObjectDefinition* defn : {ListColumnClass(), ListboxActionClass(), ListSelectionProviderClass(),
                                   ListColumnValueProviderClass()})
        binding_test::ClassOf(defn);
    On() = Handlers{};
    Events().clear();
}

void ListboxTest::TearDown()
{
    ControlTest::TearDown();
    // Handlers stay in place until the base teardown is done, then go with whatever they captured.
    // The log is left for the next SetUp to clear.
    On() = Handlers{};
}

namespace {

void (*gConfigure)(RuntimeObject*) = nullptr;

// As the designer leaves a new list: no sorted column; then the test's settings.
void Configure(RuntimeObject* o)
{
    // Comes before the test's settings so that a heading index chosen there isn't overwritten.
    listHeadingIndexSetter(o, 0, -1);
    if (gConfigure) gConfigure(o);
}

} // namespace

RuntimeObject* ListboxTest::MakeList(void (*configure)(RuntimeObject*), bool logging, Rect bounds)
{
    gConfigure = configure;
    RuntimeView* form = MakeForm({{.name = "List", .bounds = bounds, .cls = logging ? LoggingListbox() : ListboxBase(),
                                   .configure = &Configure}});
    // Cleared so that a later form using Configure doesn't pick up this test's settings.
    gConfigure = nullptr;
    return &Get(form, "List")->header;
}

std::string ListboxTest::Outline(RuntimeObject* list)
{
    RuntimeListbox* pane = Pane(list);
    std::string out;
    // A list without a pane gives an empty text, the same as one without rows.
    for (long r = 0; pane && r < pane->GetCount(); ++r) {
        if (!out.empty()) out += ' ';
        out += Cell(list, int32_t(r), 0);
        // An indent of 0 is left out, so a top-level row shows its text alone.
        if (long indent = pane->GetItemIndent(r)) out += ":" + std::to_string(indent);
    }
    return out;
}

} // namespace listbox_test
