// A window with a hierarchical Listbox, written the way compiled code
// writes one, through the public entry points only: three columns under
// headers (Name, Done as check boxes, Size aligned right), a million rows
// in which every thousandth is a folder whose ExpandRow adds three rows
// under it, and a CellBackgroundPaint that shades every other row.
//
// On an X desktop (DISPLAY set) it is a real window: click rows (with shift
// or control), open folders with their triangles or command-arrows, tick
// the boxes, sort by a header, drag a header's edge, turn the wheel, drag
// rows to another place (a folder's row stays where it is: its rows come
// and go with ExpandRow, so only plain rows move); close it to quit. Headless (no DISPLAY, or OMBRIX_DISPLAY=headless), or with
// the argument "script", it plays a few steps (a selection, a folder opened,
// a box ticked, a scroll to the middle of the million rows), writes what the
// window shows after each as listtree-1.png ... listtree-4.png beside the
// program, and quits.
#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/exceptions.h>
#include <ombrix/graphics.h>
#include <ombrix/listbox.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include "ExampleStrings.h"
#include "ExampleWindows.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { kLayout = 0, kCreateControls = 1, kOpen = 4, kClose = 5 };

// The Listbox's own events, after RectControl's fifteen.
constexpr const char* kListboxEvents[] = {
    "Change",         "DoubleClick",   "EnableMenuItems", "ExpandRow",     "CollapseRow",  "DragRow",
    "SortColumn",     "CellAction",    "GotFocus",        "LostFocus",     "CellBackgroundPaint",
    "CellTextPaint",  "CellClick",     "CellKeyDown",     "CellTextChange", "CellGotFocus", "CellLostFocus",
    "MouseDown",      "MouseDrag",     "MouseUp",         "CompareRows",   "DragReorderRows", "HeaderPressed"};
constexpr int32_t kListEventBase = 15;
constexpr int32_t kListEventCount = int32_t(sizeof kListboxEvents / sizeof kListboxEvents[0]);
enum { kExpandRow = 3, kCellAction = 7, kCellBackgroundPaint = 10, kDragReorderRows = 21 };

constexpr int32_t kWidth = 520, kHeight = 360;
constexpr long kRows = 1000000;

RuntimeObject* gWindow = nullptr;
RuntimeObject* gList = nullptr;
bool gScripted = false;
RuntimeClass* gAppClass = nullptr;
RuntimeClass* gListWindow = nullptr;
RuntimeClass* gListClass = nullptr;

using example::MakeClass;

using example::Code;

struct Str {
    explicit Str(const std::string& s) : s(StringFromCString(s.c_str())) {}
    ~Str() { RuntimeUnlockString(s); }
    stringStorage* s;
};

// ---- The list's handlers

void ListExpandRow(RuntimeObject* list, int32_t row)
{
    for (int i = 1; i <= 3; ++i) {
        RuntimeListAddRow(list, Str("Item " + std::to_string(i) + " of folder " + std::to_string(row)).s);
        const int32_t added = listLastIndexGetter(list, 0);
        listSetCell(list, added, 2, Str(std::to_string(i * 1024)).s);
    }
}

void ListCellAction(RuntimeObject*, int32_t row, int32_t column)
{
    std::printf("the box of row %d, column %d was ticked or cleared\n", row, column);
}

using example::Take;

// The rows dragged, to their new place: the selected rows are taken out and
// put back at the position the list gives (counted without them), inside
// the folder above when there is one. A hierarchical list leaves the move to
// its application; a drag that holds a folder moves nothing.
bool ListDragReorderRows(RuntimeObject* list, int32_t position, int32_t parentRow)
{
    struct Row {
        std::string name, size;
        int32_t done;
    };
    std::vector<int32_t> dragged;
    for (int32_t r = 0, n = listCountGetter(list, 0); r < n; ++r)
        if (listGetSelected(list, r)) dragged.push_back(r);
    std::vector<Row> rows;
    for (int32_t r : dragged) {
        Row row{Take(listGetCell(list, r, 0)), Take(listGetCell(list, r, 2)), ListCellStateGetter(list, r, 1)};
        if (row.name.rfind("Folder ", 0) == 0) {
            std::printf("folders stay where they are\n");
            return true;
        }
        rows.push_back(row);
    }
    for (auto it = dragged.rbegin(); it != dragged.rend(); ++it) RuntimeRemoveRow(list, *it);
    const int32_t indent = parentRow >= 0 ? 1 : 0;
    listSelectionSetter(list, 0, -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t at = position + int32_t(i);
        RuntimeListInsertRow(list, at, Str(rows[i].name).s, indent);
        listSetCell(list, at, 2, Str(rows[i].size).s);
        ListCellStateSetter(list, at, 1, rows[i].done);
        listSetSelected(list, at, true);
    }
    std::printf("%zu rows moved to row %d\n", rows.size(), position);
    return true;
}

bool ListCellBackgroundPaint(RuntimeObject*, RuntimeObject* g, int32_t row, int32_t)
{
    if (row % 2 == 0) return false;
    graphicsForeColorSetter(g, 0, 0xF2F5FA);
    RuntimeGraphicsFillRect(g, 0, 0, 2000, 200);
    return false;
}

// ---- The window's handlers

void WindowLayout(RuntimeObject* self)
{
    windowTitleSetter(self, 0, Str("A million rows").s);
    windowPosSetter(self, 0, 140);
    windowPosSetter(self, 1, 140);
    windowPosSetter(self, 2, kWidth);
    windowPosSetter(self, 3, kHeight);
    WindowVisibleSetter(self, 0, 1);
}

void WindowCreateControls(RuntimeObject* self)
{
    RuntimeObject* list = RuntimeNewObject(gListClass);
    for (auto [which, value] : {std::pair{0, 12}, {1, 12}, {2, kWidth - 24}, {3, kHeight - 24}})
        ctlPosSetter(list, which, value);
    ControlVisibleSetter(list, 0, true);
    controlEnabledSetter(list, 0, true);
    listDefaultRowHeightSetter(list, 0, -1);
    listHierarchicalSetter(list, 0, 1);
    listColumnCountSetter(list, 0, 3);
    listColumnWidthsSetter(list, 0, Str("*, 60, 90").s);
    listHasHeadingSetter(list, 0, 1);
    listSelectionTypeSetter(list, 0, 1);
    ListEnableDragReorderSetter(list, 0, 1);
    WindowAddControl(self, Str("Rows").s, list);
    gList = list;
    RuntimeUnlockObject(list);  // the window holds it
}

// The list's pane exists from the window's Open on: its rows go in then.
void WindowOpen(RuntimeObject*)
{
    RuntimeObject* list = gList;
    listSetHeading(list, 0, Str("Name").s);
    listSetHeading(list, 1, Str("Done").s);
    listSetHeading(list, 2, Str("Size").s);
    listColumnTypeSetter(list, 1, 2);       // check boxes
    listColumnAlignmentSetter(list, 2, 3);  // right
    for (long r = 0; r < kRows; ++r) {
        if (r % 1000 == 0) {
            RuntimeListAddParent(list, Str("Folder " + std::to_string(r / 1000)).s);
        } else {
            RuntimeListAddRow(list, Str("Row " + std::to_string(r)).s);
            listSetCell(list, int32_t(r), 2, Str(std::to_string(r % 977 * 13)).s);
        }
    }
}

void WindowClose(RuntimeObject*)
{
    std::printf("the window closed with %d rows\n", gList ? listCountGetter(gList, 0) : 0);
    OX_ApplicationQuit(0);
}

// ---- Headless: a few steps, each drawn

void WriteWindow(int step)
{
    example::WriteWindowPNG(gWindow, kWidth, kHeight, "listtree-" + std::to_string(step) + ".png");
}

void PlayScript()
{
    std::printf("a list of %d rows:\n", listCountGetter(gList, 0));
    listSelectionSetter(gList, 0, 2);
    listSetSelected(gList, 4, true);
    WriteWindow(1);
    listSetExpanded(gList, 0, true);
    WriteWindow(2);
    ListCellStateSetter(gList, 2, 1, 1);
    ListCellStateSetter(gList, 3, 1, 2);
    WriteWindow(3);
    listScrollPositionSetter(gList, 0, int32_t(kRows / 2));
    WriteWindow(4);
    RuntimeCloseWindow(gWindow);
}

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);
    gWindow = RuntimeNewObject(gListWindow);
    WindowDefaultConstructor(gWindow);
    if (gScripted) PlayScript();
}

void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();
    int32_t i = 0;

    example::MakeGraphicsClass();

    RuntimeClass* window = example::MakeWindowClass();
    gListWindow = MakeClass("ListWindow", window, kWindowInstanceSize, 0, example::kWindowEventCount);
    gListWindow->events.entries[kLayout].vector = Code(&WindowLayout);
    gListWindow->events.entries[kCreateControls].vector = Code(&WindowCreateControls);
    gListWindow->events.entries[kOpen].vector = Code(&WindowOpen);
    gListWindow->events.entries[kClose].vector = Code(&WindowClose);

    RuntimeClass* rect = example::MakeRectControlClass(kListboxInstanceSize);
    RuntimeClass* listbox = MakeClass("Listbox", rect, kListboxInstanceSize, 0, kListEventBase + kListEventCount);
    for (i = 0; i < kListEventCount; ++i)
        listbox->events.entries[kListEventBase + i].name = StringFromCString(kListboxEvents[i]);
    listbox->events.entries[0].vector = Code(&ListboxCreatePane);
    listbox->initializer = listboxConstructor;
    listbox->finalizer = listboxDestructor;
    gListClass = MakeClass("Rows", listbox, kListboxInstanceSize, 0, kListEventBase + kListEventCount);
    RuntimeEvent* events = gListClass->events.entries + kListEventBase;
    events[kExpandRow].vector = Code(&ListExpandRow);
    events[kCellAction].vector = Code(&ListCellAction);
    events[kCellBackgroundPaint].vector = Code(&ListCellBackgroundPaint);
    events[kDragReorderRows].vector = Code(&ListDragReorderRows);
}

} // namespace

int main(int argc, char** argv)
{
    gScripted = example::PlaysScript(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    return example::RunApplication(&StartApplication);
}
