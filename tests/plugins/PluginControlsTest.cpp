// Controls of the test plug-in ControlsPlugin (tests/plugins/libs), loaded
// from the application's plug-in folder: their registration, the control
// object's life, their panes in windows of both back ends with every pane
// operation against its callback, drawing (looked at as a PNG), and the
// control, window and graphics calls of the plug-in interface.
#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ombrix/plugin.h>
#include <ombrix/windows.h>

#include "PluginTestSupport.h"
#include "app/BackgroundTask.h"
#include "controls/native/AppearanceSupport.h"
#include "common/ManualClock.h"
#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "plugins/PluginClasses.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/views/RuntimeViewWindow.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Event.h"
#include "platform/carbon/Controls.h"
#include "platform/text/FontConfiguration.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "plugins/CustomControlPane.h"
#include "plugins/PluginControls.h"
#include "tests/platform/X11Peer.h"
#include "tests/windows/WindowBackends.h"
#include "windows/controls/RectControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/WindowPane.h"
#include "controls/canvas/Canvas.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using window_test::Backend;

// ---- The plug-in's own calls, found in the loaded library

void* PluginSymbol(const char* name)
{
    const std::string path = plugin_test::LoadApplication().pluginDir + "/libControlsPlugin.so";
    // RTLD_NOLOAD finds the library only if it is loaded already, so the tests talk to the very
    // copy the runtime uses, with its log and its knobs, instead of loading one.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << path;
    void* symbol = handle ? dlsym(handle, name) : nullptr;
    // Gives back only the reference this dlopen took. The runtime's own load keeps the library in
    // place, so the symbol stays valid.
    if (handle) dlclose(handle);
    EXPECT_NE(symbol, nullptr) << name;
    return symbol;
}

// Returns the plug-in's log as lines, copied so that they outlast a later ClearLog.
std::vector<std::string> PlugLog()
{
    auto log = reinterpret_cast<const char* (*)()>(PluginSymbol("PlugLog"))();
    std::vector<std::string> lines;
    // "a\nb\n" and "a\nb" both give two lines: a last line without a newline runs to the
    // terminator, where the loop ends.
    for (const char* p = log; *p;) {
        const char* end = std::strchr(p, '\n');
        if (!end) end = p + std::strlen(p);
        lines.emplace_back(p, end);
        p = *end ? end + 1 : end;
    }
    return lines;
}

void ClearLog() { reinterpret_cast<void (*)()>(PluginSymbol("PlugClearLog"))(); }
// Knobs are numbers inside the plug-in that decide what its callbacks answer. They live as long as
// the library, so a value set by one test would carry over if SetUp did not set it again.
void PlugSet(const char* knob, int value) { reinterpret_cast<void (*)(const char*, int)>(PluginSymbol("PlugSet"))(knob, value); }

// Compares whole lines: "Dial close" does not match "Dial closed". Order and repeats play no part.
bool Logged(const std::string& line)
{
    for (const std::string& l : PlugLog())
        if (l == line) return true;
    return false;
}

// Counts the lines that begin with the prefix, for entries whose numbers may vary: "Dial wheel"
// also counts "Dial wheel 44,45 -3".
int CountLogged(const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : PlugLog()) n += l.rfind(prefix, 0) == 0;
    return n;
}

// ---- Classes as a compiled application has them

RuntimeClass* Base(ObjectDefinition* defn) { return PluginLookupObjectDefinition(defn); }

// Makes a runtime class as compiled code would, with the base's member counts and instance size,
// since it adds no fields or members. If an event is named, the entry of that name gets the given
// code and the others stay as inherited.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, const char* event = nullptr, RuntimeCode code = nullptr)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    // With no event given the condition is false at once and nothing is replaced.
    for (int32_t i = 0; event && i < cls->events.count; ++i)
        if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0) cls->events.entries[i].vector = code;
    return cls;
}

// One control to put into a test window. The bounds are in the order top, left, bottom, right:
// {20, 30, 80, 130} is 100 wide and 60 high with its left edge at 30.
struct Placed {
    const char* name;
    const char* className;
    Rect bounds;
};
// Hands the layout from Open to FormCreateControls, which as an event handler receives only the
// window. It has to be set before the window is constructed.
std::vector<Placed> gLayout;

// The form's CreateControls handler: makes each control of gLayout by class name and adds it to
// the window under its own name.
void FormCreateControls(RuntimeObject* view)
{
    for (const Placed& p : gLayout) {
        RuntimeObject* o = PluginNewInstance(p.className);
        ASSERT_NE(o, nullptr) << p.className;
        auto* c = reinterpret_cast<RuntimeControl*>(o);
        // Position and flags are set before the control is added, so the window takes it over
        // complete.
        c->mBounds = p.bounds;
        c->mVisible = 1;
        c->mEnabled = 1;
        c->mTabStop = 1;
        stringStorage* name = StringFromCString(p.name);
        WindowAddControl(view, name, o);
        RuntimeUnlockString(name);
        // Drops the reference from PluginNewInstance; the window holds its own, through which Get
        // finds the control later.
        RuntimeUnlockObject(o);
    }
}

// Builds the form class once per process and returns the same one afterwards. The plug-ins load
// first, and the object and control classes are made before the more special ones. Tests that need
// no window call this too, just to have everything registered.
RuntimeClass* FormClass()
{
    static RuntimeClass* const form = [] {
        plugin_test::LoadApplication();
        Base(ObjectClass());
        Base(GraphicsClass());
        Base(PictureClass());
        Base(MouseCursorClass());
        Base(DragItemClass());
        Base(MenuItemClass());
        Base(ControlClass());
        Base(RectControlClass());
        RuntimeClass* window = Base(WindowBaseClass());
        Base(ContainerControlClass());
        Base(CanvasClass());
        Base(EmbeddedWindowControlClass());
        return Subclass("PlugForm", window, "CreateControls", RuntimeCode(&FormCreateControls));
    }();
    return form;
}

// The fixture for tests with windows, run once per back end. Open builds a form from a layout, Get
// and PaneOf reach a control and its pane, and the plug-in's log tells which callbacks ran.
class PluginControls : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        FormClass();
        // The back end is chosen before a window is opened, and the knobs, focus and log are
        // reset, so each test starts from the same state.
        backend_.emplace(GetParam());
        InstallEventQueue();
        SetFocusPane(nullptr);
        PlugSet("mouseDown", 1);
        PlugSet("key", 1);
        PlugSet("wheel", 1);
        PlugSet("acceptFocus", 1);
        ClearLog();
    }
    void TearDown() override
    {
        // Windows go before the back end they were opened on. Some tests have closed their form
        // already, so the close here may be the second one; the unlock then drops the reference
        // Open kept.
        for (RuntimeView* view : forms_) {
            RuntimeCloseWindow(&view->header);
            RuntimeUnlockObject(&view->header);
        }
        forms_.clear();
        SetFocusPane(nullptr);
        backend_.reset();
    }
    // The layout has to be in place before the constructor runs, because the CreateControls
    // handler reads it. When this returns, the controls can be found by name.
    RuntimeView* Open(std::vector<Placed> layout)
    {
        gLayout = std::move(layout);
        RuntimeObject* o = RuntimeNewObject(FormClass());
        WindowDefaultConstructor(o);
        auto* view = reinterpret_cast<RuntimeView*>(o);
        forms_.push_back(view);
        return view;
    }
    // Returns nullptr for an unknown name or a window without controls. The pointer is borrowed: a
    // test that closes the window and still needs the control has to lock it first.
    static RuntimeControl* Get(RuntimeView* view, const char* name)
    {
        RuntimeObject* found = nullptr;
        if (!view->mControls || !view->mControls->GetEntry(string(name), found)) return nullptr;
        return AsControl(found);
    }
    // Returns nullptr for a nil control, one that has no pane, and one whose pane is of another
    // kind.
    static RuntimeCustomControlPane* PaneOf(RuntimeControl* control)
    {
        return control ? dynamic_cast<RuntimeCustomControlPane*>(control->mImp) : nullptr;
    }
    // Optional so that the back end's scope can begin in SetUp and end in TearDown, after the
    // windows are closed.
    std::optional<window_test::ScopedBackend> backend_;
    std::vector<RuntimeView*> forms_;
};

// ---- Registration

TEST(PluginControlRegistration, TheNewestRecordBecomesARectControlWithItsMembers)
{
    FormClass();
    LoadedControl* dial = FindLoadedControl(string("plugdial"));
    ASSERT_NE(dial, nullptr);
    auto* record = reinterpret_cast<OMBRcontrol* (*)()>(PluginSymbol("PlugDialRecord"))();
    // The runtime keeps the plug-in's own record, not a copy, which is why the data offset can be
    // read from it here.
    EXPECT_EQ(dial->record, record);
    EXPECT_EQ(record->dataOffset, kCustomControlDataOffset);
    // The control's data starts behind the library's own object; a smaller offset would let the
    // plug-in's fields overwrite the library's.
    EXPECT_GE(size_t(kCustomControlDataOffset), sizeof(CustomObject));
    EXPECT_EQ(dial->definition.super, RectControlClass());
    EXPECT_EQ(dial->definition.objectSize, kCustomControlDataOffset + record->dataSize);
    EXPECT_EQ(pluginObjectType("PLUGDIAL"), &dial->definition);

    // Value (flag 1) redraws through its library setter; Caption does not.
    int found = 0;
    for (InstanceVariable* p = dial->definition.properties; p; p = p->next) {
        const std::string name = p->name.CString();
        if (name == "Value") {
            // The wrapper is the same each time it is asked for with the same setter, so addresses
            // can be compared.
            EXPECT_EQ(p->setter, InvalidatingSetter(reinterpret_cast<RuntimeCode>(&intSetter)));
            // Value is the first field, at offset 0 of the control's data, so its parameter is the
            // data offset itself.
            EXPECT_EQ(p->param, kCustomControlDataOffset);
            ++found;
        } else if (name == "Caption") {
            EXPECT_EQ(p->setter, reinterpret_cast<RuntimeCode>(&stringSetter));
            ++found;
        } else if (name == "Ratio") {
            EXPECT_EQ(p->getter, reinterpret_cast<RuntimeCode>(&doubleGetter));
            ++found;
        }
    }
    // The loop passes silently over a property that is missing, so the count proves that all three
    // were seen.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(ListLength(dial->definition.methods), 2);
    for (ObjectMethod* m = dial->definition.methods; m; m = m->next) EXPECT_EQ(m->paramText.Length(), 0) << "no prototype";
    ASSERT_NE(dial->definition.hooks, nullptr);
    EXPECT_STREQ(dial->definition.hooks->name.CString(), "Turned");
    // A control's own events are numbered after the inherited ones. If the two superclasses had 3
    // and 2 hooks, Turned would get index 5.
    EXPECT_EQ(dial->definition.hooks->index, ListLength(RectControlClass()->hooks) + ListLength(ControlClass()->hooks));
    // Registration writes the hook back into the record's event row, where the plug-in can find
    // it.
    EXPECT_EQ(record->events[0].hook, dial->definition.hooks);

    // Version 2 is ignored; 7 is taken.
    EXPECT_EQ(FindLoadedControl(string("PlugIgnored")), nullptr);
    EXPECT_NE(FindLoadedControl(string("PlugFocusless")), nullptr);
}

TEST(PluginControlRegistration, CompiledCodeFindsAControlsClassByItsName)
{
    FormClass();
    LoadedControl* dial = FindLoadedControl(string("PlugDial"));
    ASSERT_NE(dial, nullptr);
    RuntimeClass* cls = RuntimeLookupClass(string("plugdial").Storage());
    ASSERT_NE(cls, nullptr);
    // Lookup by name and lookup by definition have to agree on one class, or objects made by the
    // two routes would differ in type.
    EXPECT_EQ(cls, LookupObjectDefinition(&dial->definition));
    EXPECT_EQ(RuntimeLookupClass(string("PlugDial").Storage()), cls) << "remembered";
    EXPECT_EQ(RuntimeLookupClass(string("PlugIgnored").Storage()), nullptr);
}

TEST(PluginControlRegistration, AVersionOneRecordIsConvertedWithItsExportTableMethods)
{
    const auto& app = plugin_test::LoadApplication();
    FormClass();
    LoadedControl* old = FindLoadedControl(string("PlugOldDial"));
    ASSERT_NE(old, nullptr);
    auto* v1 = reinterpret_cast<OMBRcontrolV1* (*)()>(PluginSymbol("PlugOldRecord"))();
    EXPECT_EQ(v1->dataOffset, kCustomControlDataOffset) << "written back into word 13";
    // The old record is converted into a new one of version 4, so old->record is not v1.
    EXPECT_EQ(old->record->version, 4);
    EXPECT_EQ(old->record->reserved1[0], 5);
    EXPECT_EQ(old->record->reserved2[0], 100);
    EXPECT_EQ(old->definition.super, ControlClass()) << "flag 4";
    // Three of the four rows name an export; the fourth is reported once and left out.
    EXPECT_EQ(ListLength(old->definition.methods), 3);
    EXPECT_NE(app.messages.find("Sub Missing() names export 7"), std::string::npos) << app.messages;

    RuntimeObject* o = PluginNewInstance("PlugOldDial");
    ASSERT_NE(o, nullptr);
    // Compiled code reaches the methods through the plug-in entry table.
    auto twice = reinterpret_cast<int32_t (*)(RuntimeObject*, int32_t)>(
        plugin_test::Entry("PlugOldDial.Function Twice(x As Integer) As Integer"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(o, 21), 42);
    // Library field accessors at the data offset plus the field offset.
    ASSERT_TRUE(OMBRSetPropValueInt(o, "Level", 7));
    // Level is the first field, so the setter must have stored 7 exactly at the data offset.
    // Reading the memory directly checks this without trusting the getter.
    EXPECT_EQ(*reinterpret_cast<int32_t*>(reinterpret_cast<char*>(o) + kCustomControlDataOffset), 7);
    auto level2 = reinterpret_cast<int32_t (*)(RuntimeObject*)>(plugin_test::Entry("PlugOldDial.Function Level2() As Integer"));
    ASSERT_NE(level2, nullptr);
    // The plug-in's own method reads the same field, so library and plug-in agree on where the
    // data lies.
    EXPECT_EQ(level2(o), 7);
    // Lit (flag 1) redraws through its library setter.
    for (InstanceVariable* p = old->definition.properties; p; p = p->next)
        if (std::string(p->name.CString()) == "Lit") {
            EXPECT_EQ(p->setter, InvalidatingSetter(reinterpret_cast<RuntimeCode>(&boolSetter)));
            // Lit lies 4 bytes into the data, right behind the 4-byte Level.
            EXPECT_EQ(p->param, kCustomControlDataOffset + 4);
        }
    RuntimeUnlockObject(o);
}

// Registers faulty records by hand, with the report sink redirected, and checks that each is
// either left out or filed with the unusable parts dropped.
TEST(PluginControlRegistration, BadRecordsAreLeftOutOrReadAsFarAsTheyHold)
{
    FormClass();
    std::vector<std::string> reports;
    static std::vector<std::string>* sReports;
    // The sink is a plain function and its lambda captures nothing, so it reaches the local vector
    // through this static pointer, which is set anew on each run.
    sReports = &reports;
    PluginReportSink previous = SetPluginReportSink([](const std::string& line) { sReports->push_back(line); });
    PluginRegisterControl(nullptr);
    static OMBRcontrol noName = {.version = 9};
    PluginRegisterControl(&noName);
    static OMBRcontrol negative = {.version = 0};
    PluginRegisterControl(&negative);  // below 1: ignored
    // Nil lists with counts and negative counts are read as none; a
    // negative data size is read as 0.
    // Every run files records of its own (filed records live for the process).
    static int sRun = 0;
    // If the test is repeated in one process, the second run registers "PlugNilLists2", since the
    // first name is already taken.
    const std::string suffix = std::to_string(++sRun);
    const char* nilsName = strdup(("PlugNilLists" + suffix).c_str());
    const char* nilsV1Name = strdup(("PlugNilListsV1" + suffix).c_str());
    // The counts are given without lists. Neither the record nor its strdup'ed name is freed,
    // because a filed record keeps being used.
    auto* nils = new OMBRcontrol{.version = 9, .name = nilsName, .dataSize = -5, .propertyCount = 3,
                                 .methodCount = -1, .eventCount = 2, .eventInstanceCount = 4};
    PluginRegisterControl(nils);
    // A version-1 record is needed only while it is converted.
    auto nilsV1 = std::make_unique<OMBRcontrolV1>(
        OMBRcontrolV1{.version = 1, .name = nilsV1Name, .propertyCount = 2, .methodCount = 5});
    PluginRegisterControl(nilsV1.get());
    // A name a class already has is not taken again.
    static OMBRcontrol again = {.version = 9, .name = "PlugDial"};
    PluginRegisterControl(&again);
    // The old sink has to be back before reports goes out of scope, or a later report would write
    // into a vector that is gone.
    SetPluginReportSink(previous);

    LoadedControl* loaded = FindLoadedControl(string(nilsName));
    ASSERT_NE(loaded, nullptr);
    // A data size of -5 counts as 0, so the object ends where its data would begin.
    EXPECT_EQ(loaded->definition.objectSize, kCustomControlDataOffset);
    EXPECT_EQ(loaded->definition.properties, nullptr);
    EXPECT_NE(FindLoadedControl(string(nilsV1Name)), nullptr);
    // The second record of that name was turned away and the plug-in's own stays filed.
    EXPECT_NE(FindLoadedControl(string("PlugDial"))->record, &again);
    EXPECT_EQ(nilsV1->dataOffset, kCustomControlDataOffset);
    EXPECT_GE(reports.size(), 5u);
    // With no callbacks an object is made and destroyed without calls.
    RuntimeObject* o = PluginNewInstance(nilsName);
    ASSERT_NE(o, nullptr);
    RuntimeUnlockObject(o);
}

// ---- The control object

TEST(PluginControlObjects, ConstructorAndDestructorCallBackAlsoForACompiledSubclass)
{
    FormClass();
    ClearLog();
    RuntimeObject* o = PluginNewInstance("PlugDial");
    ASSERT_NE(o, nullptr);
    // The control has not been put into a window and has no name yet, so its log lines begin with
    // "-" where a placed control's begin with its name.
    EXPECT_EQ(PlugLog(), (std::vector<std::string>{"- constructor"}));
    EXPECT_EQ(reinterpret_cast<CustomObject*>(o)->loaded, FindLoadedControl(string("PlugDial")));
    EXPECT_EQ(reinterpret_cast<RuntimeControl*>(o)->mEnabled, 1);
    RuntimeUnlockObject(o);
    EXPECT_EQ(PlugLog(), (std::vector<std::string>{"- constructor", "- destructor"}));

    // Static because the class stays for the life of the process. Its objects have to find the
    // plug-in's record through their superclass, which the loaded field confirms below.
    static RuntimeClass* const sub = Subclass("MyDial", PluginGetClassRef("PlugDial"));
    ClearLog();
    RuntimeObject* s = RuntimeNewObject(sub);
    EXPECT_EQ(reinterpret_cast<CustomObject*>(s)->loaded, FindLoadedControl(string("PlugDial")));
    EXPECT_TRUE(Logged("- constructor"));
    RuntimeUnlockObject(s);
    EXPECT_TRUE(Logged("- destructor"));
}

// ---- Panes

TEST_P(PluginControls, OpeningMakesThePaneAndClosingCallsItsCallbacksInOrder)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeControl* dial = Get(form, "Dial");
    RuntimeCustomControlPane* pane = PaneOf(dial);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->Control(), reinterpret_cast<CustomObject*>(dial));
    EXPECT_TRUE(Logged("Dial open"));
    EXPECT_TRUE(pane->HasIdleTask());
    ASSERT_NE(pane->GetCocoaDelegate(), nullptr);
    EXPECT_NE(pane->GetCocoaDelegate()->GetController(), nullptr);
    EXPECT_NE(OMBRGetControlHandle(&dial->header), nullptr) << "a generic plug-in view";

    // Closing the window drops its hold on the control. This lock keeps the object alive so that
    // it can be questioned afterwards; the last unlock then runs the destructor.
    RuntimeLockObject(&dial->header);
    ClearLog();
    RuntimeCloseWindow(&form->header);
    EXPECT_TRUE(Logged("Dial close"));
    EXPECT_EQ(dial->mImp, nullptr);
    // Without its pane the interface answers from the control object.
    EXPECT_EQ(OMBRGetControlHandle(&dial->header), nullptr);
    EXPECT_EQ(GetControlVisible(&dial->header), 1);
    // With the pane gone, the bounds come from the control's own mBounds, still as placed: left
    // 30, bottom 80.
    OMBRcontrolRect r{};
    PluginGetControlBounds(&dial->header, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.bottom, 80);
    RuntimeUnlockObject(&dial->header);
    EXPECT_TRUE(Logged("Dial destructor"));
}

TEST_P(PluginControls, EveryPaneOperationReachesItsCallback)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeControl* dial = Get(form, "Dial");
    RuntimeCustomControlPane* pane = PaneOf(dial);
    ASSERT_NE(pane, nullptr);

    struct Case {
        const char* what;
        std::function<void()> run;
        std::string expected;
    };
    // Each case makes one pane call and names the line the plug-in should log. Mouse move adds the
    // pane's origin: 5 + 30 and 6 + 20 give 35,26. A command key adds 256 to the modifiers, and
    // action 2000 arrives as 0. State changes come as 1 for active, 2 for enabled, 4 for visible
    // and 8 for bounds. The order counts: the pane is moved only after the mouse-move case has
    // used its original place.
    const std::vector<Case> cases = {
        {"drag", [&] { pane->HandleMouseDrag(40, 50); }, "Dial mouseDrag 40,50"},
        {"up", [&] { pane->HandleMouseUp(41, 51); }, "Dial mouseUp 41,51"},
        {"enter", [&] { pane->HandleMouseEnter(); }, "Dial mouseEnter"},
        {"exit", [&] { pane->HandleMouseExit(); }, "Dial mouseExit"},
        {"move is made window-relative", [&] { pane->HandleMouseMove(5, 6); }, "Dial mouseMove 35,26"},
        {"gained", [&] { pane->GainedFocus(); }, "Dial gainedFocus"},
        {"lost", [&] { pane->LostFocus(); }, "Dial lostFocus"},
        {"key", [&] { EXPECT_TRUE(pane->HandleKeyPress('a', 0, 0)); }, "Dial keyDown 97 0 0"},
        {"command key", [&] { EXPECT_TRUE(pane->HandleCmdKeyPress('q', 12, 0)); }, "Dial keyDown 113 12 256"},
        {"key up", [&] { EXPECT_TRUE(pane->HandleKeyUp('a', 0, 0)); }, "Dial keyUp 97 0 0"},
        {"wheel", [&] { EXPECT_TRUE(pane->HandleMouseWheel(44, 45, 0, -3)); }, "Dial wheel 44,45 -3"},
        {"action 2000", [&] { EXPECT_EQ(pane->HandleAction(2000), 1); }, "Dial action 0"},
        {"enable", [&] { pane->EnablePane(false, true); }, "Dial stateChanged 2"},
        {"show", [&] { pane->ShowPane(false); }, "Dial stateChanged 4"},
        {"activate", [&] { pane->Activate(); }, "Dial stateChanged 1"},
        {"move", [&] { pane->MovePane(Rect{22, 30, 82, 130}, false); }, "Dial stateChanged 8"},
        {"background", [&] { EXPECT_TRUE(pane->HasSpecialBackground()); }, "Dial specialBackground"},
        {"menus", [&] { pane->EnableMenuOptions(); }, "Dial enableMenus"},
        {"menu item", [&] { EXPECT_TRUE(pane->HandleRuntimeMenuCommand(nullptr)); }, "Dial menuAction nil"},
        {"handle", [&] { EXPECT_NE(pane->getControlHandle(), nullptr); }, "Dial handle"},
        {"idle", [&] { pane->PerformIdle(); }, "Dial idle"},
        {"offscreen", [&] {
             // The graphics may be nil, in which case nothing is drawn; otherwise the reference is
             // released here. An expected line is given only for the Cocoa back end.
             if (Graphics* g = pane->getGraphics()) {
                 pane->DrawIntoOffscreen(g);
                 g->Release();
             }
         }, GetParam() == Backend::kCocoa ? "Dial drawOffscreen" : ""},
    };
    // Starts enabled and visible, so the cases that disable and hide the pane are real changes and
    // are reported.
    pane->EnablePane(true, true);
    pane->ShowPane(true);
    for (const Case& c : cases) {
        // Cleared for each case, so a line left by an earlier one cannot satisfy the check.
        ClearLog();
        c.run();
        // An empty expectation means the call only has to return.
        if (c.expected.empty()) continue;
        EXPECT_TRUE(Logged(c.expected)) << c.what << ": " << testing::PrintToString(PlugLog());
    }

    // Answers of the plug-in.
    PlugSet("key", 0);
    // The same knob answers for key-down and key-up, so both now report the key as not handled.
    EXPECT_FALSE(pane->HandleKeyPress('b', 0, 0));
    EXPECT_FALSE(pane->HandleKeyUp('b', 0, 0));
    PlugSet("wheel", 0);
    EXPECT_FALSE(pane->HandleMouseWheel(1, 1, 0, 1));
    EXPECT_TRUE(pane->NeedsMouseEvents());
    EXPECT_TRUE(pane->NeedsMouseMoveEvent());
    Rect r{};
    EXPECT_TRUE(pane->UpdateBounds(&r));
    // The plug-in widens the redraw area by 4 on the left, and the pane passes the widened
    // rectangle on.
    EXPECT_EQ(r.left, pane->mBounds.left - 4);
    EXPECT_TRUE(pane->OpaqueBounds(&r)) << "flag 8";
    EXPECT_FALSE(pane->ChangeCursor(40, 40)) << "flag 32 not set, no cursor";
}

TEST_P(PluginControls, AClickTheControlTakesCapturesTheMouse)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeCustomControlPane* pane = PaneOf(Get(form, "Dial"));
    ASSERT_NE(pane, nullptr);
    // The modifiers reach the callback unchanged: 0x200 is the 512 in the log.
    EXPECT_TRUE(pane->HandleClick(40, 30, 0x200));
    EXPECT_TRUE(Logged("Dial mouseDown 40,30 512"));
    EXPECT_EQ(GetCaptureMouse(), pane);
    // Without this release the first click's capture would still stand, and the check after the
    // refused click could not tell the two apart.
    ReleaseMouse();
    PlugSet("mouseDown", 0);
    EXPECT_FALSE(pane->HandleClick(40, 30, 0));
    EXPECT_EQ(GetCaptureMouse(), nullptr);
}

TEST_P(PluginControls, ClosingTheWindowInsideMouseDownLeavesThePaneAlone)
{
    RuntimeView* form = Open({{"Closer", "PlugCloser", {20, 30, 80, 130}}});
    RuntimeControl* closer = Get(form, "Closer");
    RuntimeCustomControlPane* pane = PaneOf(closer);
    ASSERT_NE(pane, nullptr);
    // Keeps the control for the checks after the click. The pane has no such hold: its mouse-down
    // closes the window, so the pane pointer must not be used afterwards.
    RuntimeLockObject(&closer->header);
    EXPECT_TRUE(pane->HandleClick(40, 30, 0));
    EXPECT_TRUE(Logged("Closer closing yes")) << testing::PrintToString(PlugLog());
    EXPECT_TRUE(Logged("Closer close"));
    // The pane has taken itself out of the control, and the check below shows that the mouse is
    // not captured for a pane that no longer exists.
    EXPECT_EQ(closer->mImp, nullptr);
    EXPECT_EQ(GetCaptureMouse(), nullptr);
    RuntimeUnlockObject(&closer->header);
}

TEST_P(PluginControls, AWindowClosedDuringAGuardedCallLeavesPaneAndControlUntilItReturns)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeControl* dial = Get(form, "Dial");
    RuntimeCustomControlPane* pane = PaneOf(dial);
    ASSERT_NE(pane, nullptr);
    // The window closes while the pane's guarded call runs: the pane and
    // the control stay until the call returns, and the caller learns that
    // the pane died.
    RuntimeLockObject(&dial->header);
    // Stands for the start of a guarded call. Every Protect needs its UnprotectCausesDeath, which
    // returns true if the pane died with it.
    ASSERT_TRUE(pane->Protect());
    ClearLog();
    RuntimeCloseWindow(&form->header);
    EXPECT_EQ(PlugLog(), std::vector<std::string>{}) << "the locked window keeps its panes";
    EXPECT_TRUE(pane->UnprotectCausesDeath());
    // Only the close is logged, since the control itself is still locked here; its destructor
    // follows the unlock below. The pane pointer is dead from this point on.
    EXPECT_EQ(PlugLog(), (std::vector<std::string>{"Dial close"}));
    EXPECT_EQ(dial->mImp, nullptr);
    RuntimeUnlockObject(&dial->header);
    EXPECT_TRUE(Logged("Dial destructor"));
}

TEST_P(PluginControls, TheIdleCallbackRunsEveryTenTicksWhileThePaneExists)
{
    // Made before the window, so the idle task is timed by this clock from the start.
    test_support::ManualClock clock;
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}, {"Quiet", "PlugCloser", {20, 150, 80, 250}}});
    EXPECT_TRUE(PaneOf(Get(form, "Dial"))->HasIdleTask());
    EXPECT_FALSE(PaneOf(Get(form, "Quiet"))->HasIdleTask()) << "no idle callback, no task";
    // Lets a call that is already due run first. The log is cleared afterwards, and the ticks are
    // counted from here.
    TriggerBackgroundTasks(0);
    ClearLog();
    clock.AdvanceTicks(5);
    TriggerBackgroundTasks(0);
    EXPECT_EQ(CountLogged("Dial idle"), 0) << "not due yet";
    // 5 + 6 makes 11 ticks, past the interval of 10, and gives one call.
    clock.AdvanceTicks(6);
    TriggerBackgroundTasks(0);
    EXPECT_EQ(CountLogged("Dial idle"), 1);
    RuntimeCloseWindow(&form->header);
    ClearLog();
    // 20 ticks would be enough for another call if the task were still there.
    clock.AdvanceTicks(20);
    TriggerBackgroundTasks(0);
    EXPECT_EQ(CountLogged("Dial idle"), 0) << "the task went with the pane";
}

TEST_P(PluginControls, AFocusRingOnlyWhereAnotherPaneCanTakeTheFocus)
{
    RuntimeView* alone = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeCustomControlPane* single = PaneOf(Get(alone, "Dial"));
    ASSERT_NE(single, nullptr);
    // The dial in the second window gets the same action, so the different answers come from the
    // second dial there.
    single->HandleAction(1000);
    EXPECT_FALSE(single->FocusRing());

    RuntimeView* two = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}, {"Other", "PlugDial", {20, 150, 80, 250}}});
    RuntimeCustomControlPane* first = PaneOf(Get(two, "Dial"));
    ASSERT_NE(first, nullptr);
    first->HandleAction(1000);
    EXPECT_TRUE(first->FocusRing());
}

TEST_P(PluginControls, OnlyRecordsOfVersionEightAreAskedForTheFocusAndNineForKeyUps)
{
    RuntimeView* form = Open({{"Old", "PlugFocusless", {20, 30, 80, 130}}});
    RuntimeCustomControlPane* pane = PaneOf(Get(form, "Old"));
    ASSERT_NE(pane, nullptr);
    ClearLog();
    // The acceptFocus knob is 1, so a plug-in that was asked would say yes. The refusal comes from
    // the record's version, and the log shows that no call was made.
    EXPECT_FALSE(pane->AcceptFocus());
    EXPECT_FALSE(Logged("Old acceptFocus"));
    EXPECT_FALSE(pane->HandleKeyUp('a', 0, 0));
    EXPECT_FALSE(Logged("Old keyUp 97 0 0"));
    EXPECT_TRUE(pane->HandleKeyPress('a', 0, 0)) << "key-down is read at every version";
}

TEST_P(PluginControls, TheInterfaceAnswersFromThePaneOnceThereIsOne)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}, {"Other", "PlugDial", {20, 150, 80, 250}}});
    RuntimeControl* dial = Get(form, "Dial");
    RuntimeObject* o = &dial->header;
    SubPane* pane = dial->mImp;
    ASSERT_NE(pane, nullptr);

    stringStorage* name = OMBRGetControlName(o);
    EXPECT_STREQ(StringGetCString(name), "Dial");
    RuntimeUnlockString(name);
    // Only the pane is moved; the control's own bounds still say 30. An answer of 31 therefore has
    // to come from the pane.
    pane->mBounds = Rect{21, 31, 81, 131};
    OMBRcontrolRect r{};
    PluginGetControlBounds(o, &r);
    EXPECT_EQ(r.left, 31) << "the pane's bounds";
    EXPECT_EQ(GetControlVisible(o), 1);
    // 0x100 is not zero, but its low byte is, so the control is hidden.
    SetControlVisible(o, 0x100);  // only the low byte counts
    EXPECT_EQ(GetControlVisible(o), 0);
    SetControlVisible(o, 1);
    EXPECT_EQ(GetControlVisible(o), 1);
    EXPECT_EQ(GetTabPanelVisible(o), 1);
    EXPECT_TRUE(OMBRGetControlEnabled(o));
    // Set directly to act as a window in the background. The control's own enabled flag is
    // untouched, so the answer depends on both.
    pane->mActive = 0;
    EXPECT_FALSE(OMBRGetControlEnabled(o)) << "inactive window";
    pane->mActive = 1;

    OMBRSetControlFocus(o, false);  // no focus: nothing
    EXPECT_EQ(OMBRGetControlFocus(o), 0);
    if (GetParam() == Backend::kCocoa) {
        // The window is selected first, then the control is given the focus.
        form->mImp->SelectWindow();
        OMBRSetControlFocus(o, true);
        EXPECT_EQ(OMBRGetControlFocus(o), 1);
        ClearLog();
        // Setting the focus again must not call the plug-in a second time, which the cleared log
        // would show.
        OMBRSetControlFocus(o, true);  // already: nothing
        EXPECT_FALSE(Logged("Dial gainedFocus"));
        OMBRSetControlFocus(o, false);
        EXPECT_EQ(OMBRGetControlFocus(o), 0);
    }

    RuntimeObject* g = OMBRGetControlGraphics(o);
    if (GetParam() == Backend::kCocoa) {
        ASSERT_NE(g, nullptr);
        // It draws on the view when asked; it keeps no Cairo context between drawings.
        EXPECT_EQ(OMBRGraphicsDC(g), nullptr);
    }
    // On the other back end there may be no graphics, so the reference is dropped only if one was
    // given.
    if (g) RuntimeUnlockObject(g);
    // These calls give no result to check; they have to return with a live pane behind the
    // control.
    OMBRInvalidateControl(o);
    OMBRInvalidateControlRect(o, 10, 20, 110, 70);
    OMBRSetSpecialBackground(o);
    EXPECT_EQ(OMBRGetControlParent(o), nullptr) << "placed in the window itself";
    EXPECT_EQ(getControlWindow(o), &form->header);
    if (GetParam() == Backend::kCocoa) {
        void* window = OMBRGetWindowHandle(&form->header);
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(window, form->mImp->GetWindowRef());
        OMBRRefreshWindow(window);
    }
    EXPECT_FALSE(OMBRIsHIViewWindow(&form->header));
    // The address points at nothing, so the call may compare it with the known windows but must
    // not read through it.
    OMBRRefreshWindow(reinterpret_cast<void*>(0x1234));  // none of ours: only ends drawing
    EXPECT_EQ(Pane::currentPane, nullptr);

    // The other dial inside the first one's pane: its parent is the first.
    RuntimeControl* other = Get(form, "Other");
    // Moves the second dial's pane under the first one's, so the parent is found from the panes,
    // not from the layout.
    other->mImp->ReassignParent(pane);
    EXPECT_EQ(OMBRGetControlParent(&other->header), o);
}

// Calls the interface functions with nil objects: each has to return, with nil, 0 or false where
// it has a result.
TEST(PluginControlInterface, NilObjectsAnswerNothing)
{
    FormClass();
    // Filled with distinct values: left is the second field and still holds its 2 afterwards, so a
    // nil control leaves the rectangle alone.
    OMBRcontrolRect r{1, 2, 3, 4};
    EXPECT_EQ(OMBRGetControlName(nullptr), nullptr);
    PluginGetControlBounds(nullptr, &r);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(GetControlVisible(nullptr), 0);
    SetControlVisible(nullptr, 1);
    EXPECT_EQ(GetTabPanelVisible(nullptr), 0);
    EXPECT_FALSE(OMBRGetControlEnabled(nullptr));
    EXPECT_EQ(OMBRGetControlFocus(nullptr), 0);
    OMBRSetControlFocus(nullptr, true);
    EXPECT_EQ(OMBRGetControlGraphics(nullptr), nullptr);
    OMBRInvalidateControl(nullptr);
    OMBRInvalidateControlRect(nullptr, 0, 0, 1, 1);
    EXPECT_EQ(OMBRGetControlHandle(nullptr), nullptr);
    OMBRSetSpecialBackground(nullptr);
    EXPECT_EQ(OMBRGetControlParent(nullptr), nullptr);
    EXPECT_EQ(getControlWindow(nullptr), nullptr);
    EXPECT_EQ(OMBRGetPopupMenuHandle(nullptr), nullptr);
    OMBRReleasePopupMenuHandle(nullptr);
    EXPECT_EQ(OMBRGetWindowHandle(nullptr), nullptr);
    EXPECT_FALSE(OMBRIsHIViewWindow(nullptr));
    OMBRRefreshWindow(nullptr);
    // Unlike the bounds, the origin is written even for a nil object: x goes from 5 to 0. The
    // output pointers may be nil as well.
    int32_t x = 5, y = 6;
    OMBRGetGraphicsOrigin(nullptr, &x, &y);
    EXPECT_EQ(x, 0);
    OMBRGetGraphicsOrigin(nullptr, nullptr, nullptr);
    OMBRSetGraphicsOrigin(nullptr, 1, 1);
    EXPECT_EQ(OMBRGraphicsDC(nullptr), nullptr);
    // Zeroed, so fontName starts as nil; neither call with a nil object puts a name there.
    PluginGraphicsStyle style{};
    OMBRGetGraphicsFontStyle(nullptr, &style);
    OMBRSetGraphicsStyle(nullptr, &style);
    EXPECT_EQ(style.fontName, nullptr);
}

TEST(PluginControlInterface, EveryRowResolvesByItsName)
{
    FormClass();
    // Two names share one function here, PluginGetControlBounds and GetControlBounds.
    // SetControlVisible is overloaded, so a cast picks the form that takes an object and a 32-bit
    // value.
    const std::vector<std::pair<const char*, void*>> rows = {
        {"OMBRGetControlName", reinterpret_cast<void*>(&OMBRGetControlName)},
        {"PluginGetControlBounds", reinterpret_cast<void*>(&PluginGetControlBounds)},
        {"GetControlBounds", reinterpret_cast<void*>(&PluginGetControlBounds)},
        {"GetControlVisible", reinterpret_cast<void*>(&GetControlVisible)},
        {"SetControlVisible", reinterpret_cast<void*>(static_cast<void (*)(RuntimeObject*, int32_t)>(&SetControlVisible))},
        {"GetTabPanelVisible", reinterpret_cast<void*>(&GetTabPanelVisible)},
        {"OMBRGetControlEnabled", reinterpret_cast<void*>(&OMBRGetControlEnabled)},
        {"OMBRGetControlFocus", reinterpret_cast<void*>(&OMBRGetControlFocus)},
        {"OMBRSetControlFocus", reinterpret_cast<void*>(&OMBRSetControlFocus)},
        {"OMBRGetControlGraphics", reinterpret_cast<void*>(&OMBRGetControlGraphics)},
        {"OMBRInvalidateControl", reinterpret_cast<void*>(&OMBRInvalidateControl)},
        {"OMBRInvalidateControlRect", reinterpret_cast<void*>(&OMBRInvalidateControlRect)},
        {"OMBRGetControlHandle", reinterpret_cast<void*>(&OMBRGetControlHandle)},
        {"OMBRSetSpecialBackground", reinterpret_cast<void*>(&OMBRSetSpecialBackground)},
        {"OMBRGetControlParent", reinterpret_cast<void*>(&OMBRGetControlParent)},
        {"getControlWindow", reinterpret_cast<void*>(&getControlWindow)},
        {"OMBRGetPopupMenuHandle", reinterpret_cast<void*>(&OMBRGetPopupMenuHandle)},
        {"OMBRReleasePopupMenuHandle", reinterpret_cast<void*>(&OMBRReleasePopupMenuHandle)},
        {"OMBRGetWindowHandle", reinterpret_cast<void*>(&OMBRGetWindowHandle)},
        {"OMBRIsHIViewWindow", reinterpret_cast<void*>(&OMBRIsHIViewWindow)},
        {"OMBRRefreshWindow", reinterpret_cast<void*>(&OMBRRefreshWindow)},
        {"OMBRGetGraphicsOrigin", reinterpret_cast<void*>(&OMBRGetGraphicsOrigin)},
        {"OMBRSetGraphicsOrigin", reinterpret_cast<void*>(&OMBRSetGraphicsOrigin)},
        {"OMBRGraphicsDC", reinterpret_cast<void*>(&OMBRGraphicsDC)},
        {"SelectGraphics", reinterpret_cast<void*>(&SelectGraphics)},
        {"OMBRGetGraphicsFontStyle", reinterpret_cast<void*>(&OMBRGetGraphicsFontStyle)},
        {"OMBRSetGraphicsStyle", reinterpret_cast<void*>(&OMBRSetGraphicsStyle)},
        {"PluginRegisterControl", reinterpret_cast<void*>(&PluginRegisterControl)},
        {"DrawOffscreenMacControl", reinterpret_cast<void*>(&DrawOffscreenMacControl)},
    };
    // Compares addresses, so a name that resolves to some other function fails just like one that
    // is missing.
    for (const auto& [name, function] : rows) EXPECT_EQ(Resolver(name), function) << name;
}

TEST_P(PluginControls, PopupMenuHandlesReportAsTheyHaveNone)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 80, 130}}});
    RuntimeObject* o = &Get(form, "Dial")->header;
    // Collects assertions in place of the usual delegate. The destructor puts the previous one
    // back, so it returns even when a failed check ends the test early.
    struct Recorder final : AssertDelegate {
        Recorder() : previous(GetCurrentAssertDelegate()) { InstallAssertDelegate(this); }
        ~Recorder() { InstallAssertDelegate(previous); }
        bool AssertFired(const char*, long, const char* condition, const char* message) override
        {
            // Joins condition and message with a bar and reads nil as empty text: a bare failure
            // of "false" becomes "false|".
            seen.push_back(std::string(condition ? condition : "") + "|" + (message ? message : ""));
            return true;
        }
        AssertDelegate* previous;
        std::vector<std::string> seen;
    } recorder;
    // With a pane, asking for the handle fires one assertion without a message, and releasing it
    // fires none.
    EXPECT_EQ(OMBRGetPopupMenuHandle(o), nullptr);
    OMBRReleasePopupMenuHandle(o);  // with a pane: nothing
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"false|"}));
    // Never placed in a window, so it has no pane. Asking for the handle then reports twice and
    // releasing once, in the order listed.
    RuntimeObject* loose = PluginNewInstance("PlugDial");
    recorder.seen.clear();
    EXPECT_EQ(OMBRGetPopupMenuHandle(loose), nullptr);
    OMBRReleasePopupMenuHandle(loose);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"menu|We were unable to get a PopupMenu handle to pass back", "false|",
                                        "menu|We were unable to get a PopupMenu handle to release"}));
    RuntimeUnlockObject(loose);
}

TEST_P(PluginControls, AViewTheControlSuppliesIsPlacedInTheWindow)
{
    objc::Ref<appkit::View> own = appkit::View::Make(appkit::Rect{{0, 0}, {10, 10}});
    // The plug-in gets a bare pointer and has to have it before the form opens, since the view is
    // needed as soon as the pane is made. The reference stays with own.
    reinterpret_cast<void (*)(void*)>(PluginSymbol("PlugSetOwnView"))(own.get());
    RuntimeView* form = Open({{"Own", "PlugOwnView", {20, 30, 80, 130}}});
    RuntimeControl* control = Get(form, "Own");
    ASSERT_NE(control->mImp, nullptr);
    EXPECT_EQ(OMBRGetControlHandle(&control->header), own.get());
    EXPECT_EQ(control->mImp->GetCocoaDelegate()->GetView(), own.get());
    if (GetParam() == Backend::kCocoa) {
        auto* content = form->mImp->GetWindowImp()->GetNSWindow()->contentView();
        EXPECT_TRUE(own->isDescendantOf(content));
        // The view was made 10 wide and is stretched to the control's width, 130 - 30 = 100.
        EXPECT_EQ(own->frame().size.width, 100);
    }
    // Takes the pointer out of the plug-in before own releases the view, so that no later control
    // is given a view that is gone.
    reinterpret_cast<void (*)(void*)>(PluginSymbol("PlugSetOwnView"))(nullptr);
}

TEST_P(PluginControls, AViewThePlugInMakesByClassNameIsPlacedInTheWindow)
{
    auto* made = static_cast<appkit::View*>(reinterpret_cast<void* (*)()>(PluginSymbol("PlugMakeOwnView"))());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->className(), "NSView");
    // The size it is made with; being placed in the window widens it to 100 further down.
    EXPECT_EQ(made->frame().size.width, 10);
    RuntimeView* form = Open({{"Own", "PlugOwnView", {20, 30, 80, 130}}});
    RuntimeControl* control = Get(form, "Own");
    ASSERT_NE(control->mImp, nullptr);
    EXPECT_EQ(OMBRGetControlHandle(&control->header), made);
    EXPECT_EQ(control->mImp->GetCocoaDelegate()->GetView(), made);
    if (GetParam() == Backend::kCocoa) {
        auto* content = form->mImp->GetWindowImp()->GetNSWindow()->contentView();
        EXPECT_TRUE(made->isDescendantOf(content));
        EXPECT_EQ(made->frame().size.width, 100);
    }
    // The window holds the view while it shows it; the plug-in lets its own reference go.
    const uint32_t held = made->retainCount();
    reinterpret_cast<void (*)()>(PluginSymbol("PlugReleaseOwnView"))();
    // If the plug-in held the only reference, its release has destroyed the view, and reading the
    // count would touch freed memory. With 2 held, 1 has to remain.
    if (held > 1) {
        EXPECT_EQ(made->retainCount(), held - 1);
    }
}

// Instantiates the tests above for the window back ends; the suite derived from this fixture needs
// an instantiation of its own, at the end.
OMBRIX_WINDOW_BACKENDS(PluginControls);

// ---- Drawing and input on the headless window server

class PluginControlWindows : public PluginControls {};

// Pictures for looking at go to OMBRIX_TEST_OUTPUT if it is set, else to the test framework's
// temporary folder.
std::string OutputPath(const char* name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    return std::string(dir ? dir : testing::TempDir().c_str()) + "/" + name;
}

// Reads one 32-bit pixel as 0xRRGGBB. The flush brings pending drawing into memory, the stride
// counts bytes per row, and the mask drops the top byte, which holds alpha or nothing. There is no
// range check, so x and y must lie inside the image.
uint32_t PixelAt(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] &
           0xFFFFFF;
}

TEST_P(PluginControlWindows, TheControlDrawsThroughGraphicsAndCairoInItsOwnSpace)
{
    // The caption's text in the project's fonts, so the stored picture holds on any machine.
    ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 100, 130}}});
    // Gives the window a known size of 200 by 140, on which the scale below depends.
    WindowMove(&form->header, 100, 100, 200, 140);
    appkit::Window* window = form->mImp->GetWindowImp()->GetNSWindow();
    ASSERT_NE(window, nullptr);
    ClearLog();
    // Draws at once, so the log and the backing surface can be read on the next lines.
    window->display();
    EXPECT_TRUE(Logged("Dial draw 100x80")) << testing::PrintToString(PlugLog());
    ASSERT_TRUE(window->WritePNG(OutputPath("plugin-dial.png")));
    cairo_surface_t* backing = window->BackingSurface();
    ASSERT_NE(backing, nullptr);
    // The backing may have more pixels than the window has points. If it were 400 wide, the scale
    // would be 2 and point (80, 20) would be read at pixel (160, 40).
    const double scale = double(cairo_image_surface_get_width(backing)) / 200;
    auto at = [&](int x, int y) { return PixelAt(backing, int(x * scale), int(y * scale)); };
    // The frame (Graphics lines in the colour set through the style record)
    // along the control's top edge, and the face (Cairo) just inside it.
    EXPECT_EQ(at(80, 20), 0x2040A0u);
    EXPECT_EQ(at(36, 25), 0xDDE6F0u);
    // The ring's left edge (Cairo, centred in the control): red.
    const uint32_t ring = at(30 + 50 - 36, 20 + 40);
    // The point is (44, 60), 36 left of the control's centre at (80, 60). Red and blue are held to
    // limits, not exact values, because the edge of a curve is blended with what lies behind it.
    EXPECT_GT((ring >> 16) & 0xFF, 0xA0u) << std::hex << ring;
    EXPECT_LT(ring & 0xFF, 0x60u) << std::hex << ring;
    // Outside the control the window's background.
    EXPECT_NE(at(10, 10), 0xDDE6F0u);
    // The whole window against its stored picture (written anew with
    // OMBRIX_UPDATE_GOLDENS set).
    const std::string golden = std::string(OMBRIX_SOURCE_DIR "/tests/plugins/golden/plugin-dial-") +
                               (GetParam() == Backend::kCocoa ? "cocoa" : "detached") + ".png";
    // In this mode the picture is compared with the one just written, so the check below says
    // nothing about earlier drawing.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(window->WritePNG(golden));
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << golden;
    EXPECT_EQ(test_support::DifferingPixels(test_support::SurfacePixels(backing), test_support::SurfacePixels(expected), 8),
              0);
    cairo_surface_destroy(expected);
}

TEST_P(PluginControlWindows, EventsOfTheWindowReachTheCallbacksInWindowCoordinates)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 100, 130}}});
    WindowMove(&form->header, 100, 100, 200, 140);
    appkit::Window* window = form->mImp->GetWindowImp()->GetNSWindow();
    ASSERT_NE(window, nullptr);
    form->mImp->SelectWindow();
    window->display();
    // Event locations count from the bottom of the window, the callbacks' from the top. The helper
    // below takes top-down values and turns y into height - y.
    const double height = window->contentView()->frame().size.height;
    auto mouse = [&](unsigned type, double x, double y) {
        objc::Ref<appkit::Event> e = appkit::Event::Make(
            {.type = appkit::EventType(type), .location = {x, height - y}, .window = window, .clickCount = 1});
        window->sendEvent(e.get());
    };
    ClearLog();
    // Down comes first because the control captures the mouse there, and the drag and the release
    // belong to that click.
    mouse(appkit::kLeftMouseDown, 50, 40);
    mouse(appkit::kLeftMouseDragged, 60, 45);
    mouse(appkit::kLeftMouseUp, 61, 46);
    EXPECT_TRUE(Logged("Dial mouseDown 50,40 0")) << testing::PrintToString(PlugLog());
    EXPECT_TRUE(Logged("Dial mouseDrag 60,45")) << testing::PrintToString(PlugLog());
    EXPECT_TRUE(Logged("Dial mouseUp 61,46")) << testing::PrintToString(PlugLog());

    // Keys go to the focus pane: "+" turns the dial, which redraws.
    OMBRSetControlFocus(&Get(form, "Dial")->header, true);
    ClearLog();
    objc::Ref<appkit::Event> key = appkit::Event::Make(
        {.type = appkit::kKeyDown, .window = window, .characters = "+", .charactersIgnoringModifiers = "+"});
    window->sendEvent(key.get());
    objc::Ref<appkit::Event> up = appkit::Event::Make(
        {.type = appkit::kKeyUp, .window = window, .characters = "+", .charactersIgnoringModifiers = "+"});
    window->sendEvent(up.get());
    EXPECT_TRUE(Logged("Dial keyDown 43 0 0")) << testing::PrintToString(PlugLog());
    EXPECT_TRUE(Logged("Dial keyUp 43 0 0")) << testing::PrintToString(PlugLog());
    // Starts at -1, which neither a fresh dial nor one turned once would hold.
    int32_t value = -1;
    ASSERT_TRUE(OMBRGetPropValueInt(&Get(form, "Dial")->header, "Value", &value));
    EXPECT_EQ(value, 1);
    // The location is 40 from the top, inside the control, since the wheel goes to what lies under
    // the mouse.
    objc::Ref<appkit::Event> wheel = appkit::Event::Make(
        {.type = appkit::kScrollWheel, .location = {50, height - 40}, .window = window, .deltaY = 2});
    window->sendEvent(wheel.get());
    // Only the start of the line is checked and counted, so the distance the plug-in is given is
    // left open.
    EXPECT_EQ(CountLogged("Dial wheel"), 1) << testing::PrintToString(PlugLog());
    ClearLog();
    window->display();
    EXPECT_TRUE(Logged("Dial draw 100x80"));
    ASSERT_TRUE(window->WritePNG(OutputPath("plugin-dial-focused.png")));
}

TEST_P(PluginControlWindows, TheFocusControlDrawsItsRingWhereAnotherCouldTakeTheFocus)
{
    // Both dials have the same size and lie 120 apart, so column x of the first matches column x +
    // 120 of the second. Without a focus ring the two would look alike.
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 20, 100, 120}}, {"Other", "PlugDial", {20, 140, 100, 240}}});
    WindowMove(&form->header, 100, 100, 260, 120);
    form->mImp->SelectWindow();
    appkit::Window* window = form->mImp->GetWindowImp()->GetNSWindow();
    RuntimeControl* dial = Get(form, "Dial");
    // The ring is allowed before the focus is set: it depends on there being another pane that
    // could take the focus.
    ASSERT_TRUE(PaneOf(dial)->FocusRing());
    OMBRSetControlFocus(&dial->header, true);
    ASSERT_EQ(OMBRGetControlFocus(&dial->header), 1);
    window->display();
    ASSERT_TRUE(window->WritePNG(OutputPath("plugin-dials-focus.png")));
    cairo_surface_t* backing = window->BackingSurface();
    // The ring, just inside the focus control's frame, where the other
    // control shows its background.
    for (int x : {21, 22})
        EXPECT_NE(PixelAt(backing, x, 50), PixelAt(backing, x + 120, 50)) << x;
    // Column 24 lies past the ring, so both dials show the same background there; 144 is 24 + 120.
    EXPECT_EQ(PixelAt(backing, 24, 50), PixelAt(backing, 144, 50)) << "the ring is 3 pixels wide";
}

TEST_P(PluginControlWindows, TheGraphicsStyleRoundTripsThroughTheRecord)
{
    RuntimeView* form = Open({{"Dial", "PlugDial", {20, 30, 100, 130}}});
    RuntimeObject* g = OMBRGetControlGraphics(&Get(form, "Dial")->header);
    ASSERT_NE(g, nullptr);
    Graphics* context = ContextOf(g);
    // A fractional size, to show that the record's whole-number field drops the fraction: 12.75
    // becomes 12.
    context->TextSize(12.75f);
    context->TextFont(string("Helvetica"));
    // Has to start zeroed: the read below releases a name it finds in the record, and leftover
    // bytes would be taken for one.
    PluginGraphicsStyle style{};
    OMBRGetGraphicsFontStyle(g, &style);
    EXPECT_EQ(style.size, 12) << "truncated";
    EXPECT_STREQ(StringGetCString(style.fontName), "Helvetica");
    OMBRGetGraphicsFontStyle(g, &style);  // the earlier name is released, not leaked
    // A nil name keeps the font; the rest is set.
    RuntimeUnlockString(style.fontName);
    // Set to nil right after the unlock, so the released name is not used again and the call below
    // leaves the font alone.
    style.fontName = nullptr;
    style.size = 20;
    style.color = 0x102030;
    style.bold = 1;
    style.italic = 0;
    // Any value other than 0 counts as on. Bold gives 1 and underline 4, while italic at 0 leaves
    // its bit clear, so the face comes to 5.
    style.underline = 7;
    style.unit = 2;
    OMBRSetGraphicsStyle(g, &style);
    EXPECT_STREQ(context->mFontName.CString(), "Helvetica");
    EXPECT_EQ(context->mTextSize, 20.0f);
    EXPECT_EQ(context->mTextFace & 0xFF, 1 | 4);
    EXPECT_EQ(context->mTextUnit, 2);
    EXPECT_EQ(graphicsForeColorGetter(g, 0), 0x102030u);
    // Start values that differ from 7 and 9, so an origin that is not written would be noticed.
    int32_t x = -1, y = -1;
    OMBRSetGraphicsOrigin(g, 7, 9);
    OMBRGetGraphicsOrigin(g, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    RuntimeUnlockObject(g);
}

TEST_P(PluginControlWindows, AControlManagerControlIsDrawnIntoAGraphicsObject)
{
    namespace carbon = platform::carbon;
    AppearanceSetup();  // start-up's probe: controls draw with the Appearance Manager there
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(120, 40);
    ASSERT_NE(g, nullptr);
    // There is no real window. The address of the local g is passed as the control's owner, and
    // the same value has to go to KillControls at the end.
    auto* window = reinterpret_cast<carbon::WindowRef>(&g);
    // A Pascal string: the first byte is the length, 2, followed by the two letters.
    static const uint8_t kTitle[] = "\x02OK";
    // The bounds are top 5, left 10, bottom 30, right 110, which leaves a margin all round inside
    // the 120 by 40 picture.
    carbon::ControlRef button = carbon::NewControl(window, {5, 10, 30, 110}, kTitle, true, 0, 0, 1,
                                                   carbon::kControlPushButtonProc, 0);
    ASSERT_NE(button, nullptr);
    // Kept for looking at beside the later picture; the check below reads only the later one.
    const std::string before = OutputPath("plugin-offscreen-before.png");
    ASSERT_TRUE(RuntimeGraphicsWriteOffscreenPNG(g, before.c_str()));
    DrawOffscreenMacControl(g, button);
    // A nil control or nil graphics draws nothing, so these two calls leave the picture as the
    // first one made it.
    DrawOffscreenMacControl(g, nullptr);   // nothing
    DrawOffscreenMacControl(nullptr, button);
    const std::string after = OutputPath("plugin-offscreen-control.png");
    ASSERT_TRUE(RuntimeGraphicsWriteOffscreenPNG(g, after.c_str()));
    // The button's face changed the pixels inside its bounds, not outside.
    uint32_t inside = 0, outside = 0;
    cairo_surface_t* image = cairo_image_surface_create_from_png(after.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // (60, 17) lies near the middle of the button. (115, 38) lies right of 110 and below 30, so it
    // still shows the bare background.
    inside = PixelAt(image, 60, 17);
    outside = PixelAt(image, 115, 38);
    cairo_surface_destroy(image);
    EXPECT_NE(inside, outside);
    // Disposes of the button while g, whose address it was filed under, still exists.
    carbon::KillControls(window);
    RuntimeUnlockObject(g);
}

// A suite derived from a fixture with parameters gets none of its instantiations. This one runs
// for the Cocoa back end alone, where the tests draw into and send events to a real window object.
INSTANTIATE_TEST_SUITE_P(Headless, PluginControlWindows, testing::Values(Backend::kCocoa), window_test::BackendName);

} // namespace
