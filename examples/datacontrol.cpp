// A record navigator written the way compiled code writes one, through the
// public entry points only: a window with a DataControl over a table of
// planets in an SQLite file beside the program (made on first run, with the
// engine of examples/sqlite_engine), and the controls bound to it by name:
// labels for the name and the distance, a popup menu of the planet kinds and
// a check box for whether it has rings. The navigator's buttons move through
// the rows; the Reposition event prints each row as it shows.
//
// On an X desktop (DISPLAY set) it is a real window: click the arrows, pick
// another kind (the row is written back when you move on), then close it.
// Headless (no DISPLAY, or OMBRIX_DISPLAY=headless), or with the argument
// "script" on a desktop, it plays the moves and an edit, writes what the
// window shows after each as datacontrol-1.png ... datacontrol-5.png beside
// the program, prints the file as sqlite3 reads it, and quits.
#include <ombrix/application.h>
#include <ombrix/buttons.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/database.h>
#include <ombrix/datacontrol.h>
#include <ombrix/exceptions.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/popups.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include "ExampleDatabase.h"
#include "ExampleStrings.h"
#include "ExampleWindows.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "sqlite_engine/SqliteEngine.h"

namespace {

// The Window events in the order the class declares them.
enum { kLayout = 0, kCreateControls = 1, kClose = 5, kPaint = 12 };

// The controls' events: Control's three, RectControl's twelve, then their own.
constexpr const char* kButtonEvents[] = {"Action", "MouseDown", "MouseUp", "GotFocus", "LostFocus"};
constexpr const char* kPopupEvents[] = {"Change", "MouseDown", "MouseUp", "GotFocus", "LostFocus"};
constexpr const char* kDataControlEvents[] = {"MoveNext", "MovePrevious", "MoveFirst", "MoveLast", "Reposition",
                                              "Validate", "Insert", "Update", "Delete"};
constexpr int32_t kOwnEvents = 15;  // where a control class's own events start
enum { kReposition = kOwnEvents + 4 };

constexpr int32_t kWidth = 360, kHeight = 190;
const char* const kKinds[] = {"rocky", "gas giant", "ice giant", "dwarf"};

RuntimeObject* gWindow = nullptr;
RuntimeObject* gNavigator = nullptr;
RuntimeObject* gKind = nullptr;
RuntimeObject* gDatabase = nullptr;
std::string gPath;
bool gScripted = false;
RuntimeClass *gAppClass = nullptr, *gPlanetWindow = nullptr, *gNavigatorClass = nullptr, *gLabelClass = nullptr,
             *gPopupClass = nullptr, *gCheckClass = nullptr;

using example::MakeClass;

using example::Code;

using example::Take;
using example::Text;

// The planets' file, made with InsertRecord when it is not there yet.
void OpenDatabase()
{
    gPath = example::BesideTheProgram("planets.sqlite");
    const bool fresh = access(gPath.c_str(), F_OK) != 0;
    gDatabase = SqliteEngineOpen(gPath.c_str(), kSqliteScrollingCursor);
    if (!gDatabase || !fresh) return;
    databaseSQLExecute(gDatabase, Text("CREATE TABLE planets (id INTEGER PRIMARY KEY, name TEXT, distance TEXT, "
                                       "kind TEXT, rings TEXT)"));
    struct Planet {
        const char *name, *distance, *kind, *rings;
    } planets[] = {{"Mercury", "0.39 AU", "rocky", "false"}, {"Venus", "0.72 AU", "rocky", "false"},
                   {"Earth", "1.00 AU", "rocky", "false"},   {"Mars", "1.52 AU", "rocky", "false"},
                   {"Jupiter", "5.20 AU", "gas giant", "true"}, {"Saturn", "9.54 AU", "gas giant", "true"},
                   {"Uranus", "19.2 AU", "ice giant", "true"}, {"Neptune", "30.1 AU", "ice giant", "true"}};
    for (const Planet& p : planets) {
        RuntimeObject* record = RuntimeNewObject(RuntimeLookupClass(Text("DatabaseRecord")));
        for (auto [column, value] : {std::pair{"name", p.name}, {"distance", p.distance}, {"kind", p.kind},
                                     {"rings", p.rings}})
            setDatabaseRecordColumn(record, Text(column), Text(value));
        databaseInsertRecord(gDatabase, Text("planets"), record);
        RuntimeUnlockObject(record);
    }
}

// ---- The window and its controls ----

void WindowLayout(RuntimeObject* self)
{
    windowTitleSetter(self, 0, Text("Planets"));
    windowPosSetter(self, 0, 140);
    windowPosSetter(self, 1, 140);
    windowPosSetter(self, 2, kWidth);
    windowPosSetter(self, 3, kHeight);
    WindowVisibleSetter(self, 0, 1);
}

void WindowClose(RuntimeObject*) { OX_ApplicationQuit(0); }

void WindowPaint(RuntimeObject*, RuntimeObject* g)
{
    graphicsForeColorSetter(g, 0, 0xF4F1E8);
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, kHeight);
    graphicsForeColorSetter(g, 0, 0x505050);
    graphicsTextSizeSetter(g, 0, 12);
    const char* captions[] = {"Planet", "Distance", "Kind"};
    for (int i = 0; i < 3; ++i) RuntimeGraphicsDrawString(g, Text(captions[i]), 16, 70 + 30 * i, 0);
}

// Prints the row the navigator shows, as its record set holds it.
void Reposition(RuntimeObject* self, int32_t index)
{
    RuntimeObject* rs = DataControlGetCursor(self);
    RuntimeObject* name = rs ? cursorGetFieldByName(rs, Text("name")) : nullptr;
    RuntimeObject* kind = rs ? cursorGetFieldByName(rs, Text("kind")) : nullptr;
    std::printf("  row %d: %s, %s\n", index, name ? Take(cursorFieldStringValueGetter(name, 0)).c_str() : "",
                kind ? Take(cursorFieldStringValueGetter(kind, 0)).c_str() : "");
    for (RuntimeObject* o : {name, kind, rs}) RuntimeUnlockObject(o);
}

RuntimeObject* AddControl(RuntimeObject* view, RuntimeClass* cls, const char* name, int32_t left, int32_t top,
                          int32_t width, int32_t height)
{
    RuntimeObject* o = RuntimeNewObject(cls);
    for (auto [which, value] : {std::pair{0, left}, {1, top}, {2, width}, {3, height}}) ctlPosSetter(o, which, value);
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    WindowAddControl(view, Text(name), o);
    RuntimeUnlockObject(o);  // the window holds it
    return o;
}

void WindowCreateControls(RuntimeObject* self)
{
    gNavigator = AddControl(self, gNavigatorClass, "Navigator", 16, 16, kWidth - 32, 24);
    DataControlDBSetter(gNavigator, 0, gDatabase);
    DataControlTableNameSetter(gNavigator, 0, Text("planets"));
    DataControlQuerySetter(gNavigator, 0, Text("SELECT id, name, distance, kind, rings FROM planets ORDER BY id"));
    DataControlCaptionSetter(gNavigator, 0, Text("The planets"));
    DataControlAlignSetter(gNavigator, 0, 1);
    auto bind = [](void (*source)(RuntimeObject*, intptr_t, stringStorage*),
                   void (*field)(RuntimeObject*, intptr_t, stringStorage*), RuntimeObject* o, const char* column) {
        source(o, 0, Text("Navigator"));
        field(o, 0, Text(column));
    };
    RuntimeObject* name = AddControl(self, gLabelClass, "PlanetName", 90, 56, 240, 20);
    bind(StaticTextDataSourceSetter, StaticTextDataFieldSetter, name, "name");
    RuntimeObject* distance = AddControl(self, gLabelClass, "Distance", 90, 86, 240, 20);
    bind(StaticTextDataSourceSetter, StaticTextDataFieldSetter, distance, "distance");
    gKind = AddControl(self, gPopupClass, "Kind", 88, 112, 160, 24);
    for (const char* kind : kKinds) RuntimeComboBoxAddRow(gKind, Text(kind));
    bind(PopupDataSourceSetter, PopupDataFieldSetter, gKind, "kind");
    RuntimeObject* rings = AddControl(self, gCheckClass, "Rings", 88, 146, 160, 20);
    checkBoxTitleSetter(rings, 0, Text("Has rings"));
    bind(CheckBoxDataSourceSetter, CheckBoxDataFieldSetter, rings, "rings");
}

// ---- Headless: the moves played, each step drawn ----

void WriteWindow(int step)
{
    example::WriteWindowPNG(gWindow, kWidth, kHeight, "datacontrol-" + std::to_string(step) + ".png");
}

void PlayScript()
{
    std::printf("playing the navigator's buttons:\n");
    WriteWindow(1);
    DataControlMoveNext(gNavigator);
    DataControlMoveNext(gNavigator);
    WriteWindow(2);
    DataControlMoveLast(gNavigator);
    WriteWindow(3);
    // Neptune picked as a dwarf, then written back on the way to row 5.
    RuntimeComboBoxSelectionSetter(gKind, 0, 3);
    DataControlMoveTo(gNavigator, 5);
    WriteWindow(4);
    DataControlMoveFirst(gNavigator);
    WriteWindow(5);
    std::printf("  %d rows; the file now says Neptune is: ", DataControlRowCount(gNavigator));
    RuntimeObject* rs = databaseSQLSelect(gDatabase, Text("SELECT kind FROM planets WHERE name = 'Neptune'"));
    RuntimeObject* field = rs ? cursorGetFieldByIndex(rs, 1) : nullptr;
    std::printf("%s\n", field ? Take(cursorFieldStringValueGetter(field, 0)).c_str() : "?");
    RuntimeUnlockObject(field);
    if (rs) cursorClose(rs);
    RuntimeUnlockObject(rs);
    // Put it back, so that the next run starts from the same file.
    databaseSQLExecute(gDatabase, Text("UPDATE planets SET kind = 'ice giant' WHERE name = 'Neptune'"));
    RuntimeCloseWindow(gWindow);
}

// ---- The application ----

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);
    OpenDatabase();
    if (!gDatabase) {
        std::printf("could not open %s\n", gPath.c_str());
        OX_ApplicationQuit(1);
        return;
    }
    gWindow = RuntimeNewObject(gPlanetWindow);
    WindowDefaultConstructor(gWindow);
    if (gScripted) PlayScript();
}

void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();

    example::MakeGraphicsClass();

    // The database classes the navigator and the set-up use.
    example::MakeDatabaseClasses();

    RuntimeClass* window = example::MakeWindowClass();
    gPlanetWindow = MakeClass("PlanetWindow", window, kWindowInstanceSize, 0, example::kWindowEventCount);
    RuntimeEvent* events = gPlanetWindow->events.entries;
    events[kLayout].vector = Code(&WindowLayout);
    events[kCreateControls].vector = Code(&WindowCreateControls);
    events[kClose].vector = Code(&WindowClose);
    events[kPaint].vector = Code(&WindowPaint);

    // The control classes as the application declares them, and its subclasses.
    RuntimeClass* rect = example::MakeRectControlClass(kDataControlInstanceSize, kOwnEvents);
    auto controlClass = [&](const char* name, int32_t size, const char* const* own, int32_t count,
                            void (*initializer)(RuntimeObject*), void (*finalizer)(RuntimeObject*),
                            void (*createPane)(RuntimeObject*)) {
        RuntimeClass* cls = MakeClass(name, rect, size, 0, kOwnEvents + count);
        for (int32_t e = 0; e < count; ++e) cls->events.entries[kOwnEvents + e].name = StringFromCString(own[e]);
        cls->events.entries[0].vector = Code(createPane);
        cls->initializer = initializer;
        cls->finalizer = finalizer;
        return cls;
    };
    RuntimeClass* data = controlClass("DataControl", kDataControlInstanceSize, kDataControlEvents, 9,
                                      DataControlConstructor, DataControlDestructor, DataControlCreatePane);
    gNavigatorClass = MakeClass("PlanetNavigator", data, kDataControlInstanceSize, 0, kOwnEvents + 9);
    gNavigatorClass->events.entries[kReposition].vector = Code(&Reposition);
    const char* label[] = {"AcceleratorKey", "MouseDown", "MouseDrag", "MouseUp"};
    gLabelClass = controlClass("StaticText", kStaticTextInstanceSize, label, 4, nullptr, StaticTextDestructor,
                               StaticTextCreatePane);
    gPopupClass = controlClass("PopupMenu", kPopupMenuInstanceSize, kPopupEvents, 5, popupMenuInitializer,
                               popupMenuDestructor, PopupMenuCreatePane);
    gCheckClass = controlClass("CheckBox", kCheckBoxInstanceSize, kButtonEvents, 5, checkBoxInitializer,
                               checkBoxDestructor, CheckBoxCreatePane);
}

} // namespace

int main(int argc, char** argv)
{
    gScripted = example::PlaysScript(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    return example::RunApplication(&StartApplication, [] { RuntimeUnlockObject(gDatabase); });
}
