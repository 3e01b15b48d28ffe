#include "tests/listbox/ListboxClassSupport.h"

#include <cstring>

#include "listbox/ListboxControl.h"

namespace listbox_test {

stringStorage* Text::StringFromBytesUTF8(const std::string& s)
{
    return string::FromBytes(s.data(), s.size(), kEncodingUTF8).ExtractStringStorage();
}

std::string Take(stringStorage* s)
{
    std::string out = s ? std::string(reinterpret_cast<const char*>(s->buffer + 1), s->length) : "";
    RuntimeUnlockString(s);
    return out;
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
    On() = Handlers{};
    Events().clear();
}

void ListboxTest::TearDown()
{
    ControlTest::TearDown();
    On() = Handlers{};
}

RuntimeObject* ListboxTest::MakeList(void (*configure)(RuntimeObject*), bool logging, Rect bounds)
{
    RuntimeView* form = MakeForm({{.name = "List", .bounds = bounds, .cls = logging ? LoggingListbox() : ListboxBase(),
                                   .configure = configure}});
    return &Get(form, "List")->header;
}

std::string ListboxTest::Outline(RuntimeObject* list)
{
    RuntimeListbox* pane = Pane(list);
    std::string out;
    for (long r = 0; pane && r < pane->GetCount(); ++r) {
        if (!out.empty()) out += ' ';
        out += Cell(list, int32_t(r), 0);
        if (long indent = pane->GetItemIndent(r)) out += ":" + std::to_string(indent);
    }
    return out;
}

} // namespace listbox_test
