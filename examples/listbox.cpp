// A Listbox filled from a tab-separated file and printed back, written the
// way compiled code writes one, through the public entry points only: a
// window whose CreateControls lays out a Listbox with a heading; when the
// window opens, the file's first line becomes the headings and the rest
// the rows (Cell(-1, -1) = text), then the program prints the list row by
// row, one column, the rows sorted by the first column, and the whole text
// as the Listbox gives it, and quits.
//
//   listbox [file.tsv]   (without a file: a small table of its own)
#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/exceptions.h>
#include <ombrix/listbox.h>
#include <ombrix/objects.h>
#include <ombrix/stringfunctions.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include "ExampleStrings.h"
#include "ExampleWindows.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <utility>
#include <sstream>
#include <string>

namespace {

enum { kLayout = 0, kCreateControls = 1, kOpen = 4 };

constexpr const char* kListboxEvents[] = {
    "Change",        "DoubleClick",   "EnableMenuItems", "ExpandRow",     "CollapseRow",   "DragRow",
    "SortColumn",    "CellAction",    "GotFocus",        "LostFocus",     "CellBackgroundPaint",
    "CellTextPaint", "CellClick",     "CellKeyDown",     "CellTextChange", "CellGotFocus", "CellLostFocus",
    "MouseDown",     "MouseDrag",     "MouseUp",         "CompareRows",   "DragReorderRows", "HeaderPressed"};
constexpr int32_t kListboxEventCount = 15 + int32_t(sizeof kListboxEvents / sizeof kListboxEvents[0]);

const char* kSampleTable =
    "City\tCountry\tPeople\n"
    "Lisbon\tPortugal\t545000\n"
    "Oslo\tNorway\t709000\n"
    "Accra\tGhana\t2514000\n"
    "Quito\tEcuador\t2011000\n";

std::string gTable;
RuntimeClass *gAppClass = nullptr, *gWindowClass = nullptr, *gListboxClass = nullptr;
RuntimeObject* gList = nullptr;  // held by the window

using example::MakeClass;

using example::Code;

using example::Take;

// The text with its tabs and CRs shown as " | " and new lines.
std::string Shown(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t') out += " | ";
        else if (c == '\r') out += '\n';
        else out += c;
    }
    return out;
}

void WindowLayout(RuntimeObject* self)
{
    stringStorage* title = StringFromCString("Table");
    windowTitleSetter(self, 0, title);
    RuntimeUnlockString(title);
    for (auto [which, value] : {std::pair{0, 100}, {1, 100}, {2, 420}, {3, 240}}) windowPosSetter(self, which, value);
}

void WindowCreateControls(RuntimeObject* self)
{
    RuntimeObject* o = RuntimeNewObject(gListboxClass);
    for (auto [which, value] : {std::pair{0, 10}, {1, 10}, {2, 400}, {3, 220}}) ctlPosSetter(o, which, value);
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    // As a designer leaves a list: three columns with a heading, no sorted column.
    listColumnCountSetter(o, 0, 3);
    listHasHeadingSetter(o, 0, 1);
    listHeadingIndexSetter(o, 0, -1);
    stringStorage* name = StringFromCString("Table");
    WindowAddControl(self, name, o);
    RuntimeUnlockString(name);
    RuntimeUnlockObject(o);
    gList = o;
}

void WindowOpen(RuntimeObject*)
{
    // The file's line ends become the platform's; the first line names the columns.
    stringStorage* raw = StringFromCString(gTable.c_str());
    stringStorage* eol = RuntimeEndOfLine(nullptr);
    stringStorage* text = RuntimeReplaceLineEndings(raw, eol);
    const std::string all = Take(text);
    const size_t firstEnd = all.find('\r');
    const std::string heading = all.substr(0, firstEnd);
    const std::string rows = firstEnd == std::string::npos ? std::string() : all.substr(firstEnd + 1);
    stringStorage* headingText = StringFromCString(heading.c_str());
    listSetHeading(gList, -1, headingText);
    RuntimeUnlockString(headingText);
    stringStorage* rowsText = StringFromCString(rows.c_str());
    listSetCell(gList, -1, -1, rowsText);
    RuntimeUnlockString(rowsText);
    RuntimeUnlockString(raw);
    RuntimeUnlockString(eol);

    std::printf("%d rows of %d columns\n", listCountGetter(gList, 0), listColumnCountGetter(gList, 0));
    std::printf("headings: %s\n", Shown(Take(listGetHeading(gList, -1))).c_str());
    for (int32_t r = 0; r < listCountGetter(gList, 0); ++r)
        std::printf("row %d: %s\n", r, Shown(Take(listGetCell(gList, r, -1))).c_str());
    std::printf("column 1:\n%s\n", Shown(Take(listGetCell(gList, -1, 1))).c_str());
    listColumnSortDirectionSetter(gList, 0, 1);
    listColumnPressHeader(gList, 0);
    std::printf("sorted by %s:\n%s\n", Take(listGetHeading(gList, 0)).c_str(),
                Shown(Take(listGetCell(gList, -1, -1))).c_str());
    OX_ApplicationQuit(0);
}

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);
    RuntimeObject* window = RuntimeNewObject(gWindowClass);
    WindowDefaultConstructor(window);
}

void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();
    int32_t i = 0;

    RuntimeClass* window = example::MakeWindowClass();
    gWindowClass = MakeClass("TableWindow", window, kWindowInstanceSize, 0, example::kWindowEventCount);
    gWindowClass->events.entries[kLayout].vector = Code(&WindowLayout);
    gWindowClass->events.entries[kCreateControls].vector = Code(&WindowCreateControls);
    gWindowClass->events.entries[kOpen].vector = Code(&WindowOpen);

    // The Listbox as the application declares it: Control's events,
    // RectControl's, then its own; CreatePane is the library's.
    RuntimeClass* rect = example::MakeRectControlClass(kListboxInstanceSize);
    gListboxClass = MakeClass("Listbox", rect, kListboxInstanceSize, 0, kListboxEventCount);
    for (i = 15; i < kListboxEventCount; ++i)
        gListboxClass->events.entries[i].name = StringFromCString(kListboxEvents[i - 15]);
    gListboxClass->events.entries[0].vector = Code(&ListboxCreatePane);
    gListboxClass->initializer = listboxConstructor;
    gListboxClass->finalizer = listboxDestructor;
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        std::ostringstream content;
        content << in.rdbuf();
        gTable = content.str();
    } else {
        gTable = kSampleTable;
    }
    MakeClasses();
    return example::RunApplication(&StartApplication);
}
