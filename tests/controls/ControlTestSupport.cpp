/*
 * Builds the runtime classes, windows and controls that the control tests run on. TestClasses
 * makes the classes once, and MakeForm then stores a layout in a shared variable and constructs a
 * form, whose CreateControls handler turns that layout into controls. The handlers for Open and
 * Close write to one shared log, which SetUp empties before each test. The classes must exist
 * before a form is made, and TearDown closes the forms while the window back end is still in
 * place.
 */
#include "tests/controls/ControlTestSupport.h"

#include <ombrix/windows.h>

#include <cstring>

#include "app/EventQueue.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/exceptions/ExceptionClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "tests/values/CompiledClasses.h"
#include "windows/controls/RectControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "controls/canvas/Canvas.h"
#include "windows/views/EmbeddedWindowControl.h"

namespace control_test {

namespace {

// Carries the layout from MakeForm to FormCreateControls, which as an event handler receives
// nothing but the window. Each new form overwrites it, so it describes the latest form only.
std::vector<Layout> gLayout;
// Filled in by TestClasses. MakeForm uses gForm directly, so TestClasses has to have run by then;
// the fixture's SetUpTestSuite sees to that.
RuntimeClass *gRect, *gGroup, *gButton, *gForm;

void LogOpen(RuntimeObject* o) { Log().push_back(IndexedNameOf(o) + ":Open"); }
void LogClose(RuntimeObject* o) { Log().push_back(IndexedNameOf(o) + ":Close"); }

void FormCreateControls(RuntimeObject* view)
{
    for (const Layout& l : gLayout) {
        // An explicit class wins. Otherwise strncmp gives 0 for names that begin with "Group", and
        // only such a name without a parent gets gGroup: "Group" on the form does, while "Group2"
        // inside another control becomes a button.
        RuntimeObject* o = RuntimeNewObject(l.cls ? l.cls : l.parent || std::strncmp(l.name, "Group", 5) ? gButton : gGroup);
        auto* c = reinterpret_cast<RuntimeControl*>(o);
        // The fields are written directly, not through the property setters, and before the pane
        // exists, so the pane can be built from the final bounds.
        c->mIndex = l.index;
        c->mBounds = l.bounds;
        c->mVisible = l.visible;
        c->mEnabled = l.enabled;
        stringStorage* name = StringFromCString(l.name);
        WindowAddControl(view, name, o);
        RuntimeUnlockString(name);
        if (l.parent) {
            stringStorage* parent = StringFromCString(l.parent);
            // The parent is given by name once the control has been added to the window. Layouts
            // therefore list a parent before the controls inside it.
            ControlInitialParentSetter(o, 0, parent);
            RuntimeUnlockString(parent);
        }
        if (l.configure) l.configure(o);
        // Drops the reference from RuntimeNewObject; from here on the window keeps the control
        // alive.
        RuntimeUnlockObject(o);
    }
}

} // namespace

RuntimeClass* SubclassWithMethods(const char* name, ObjectDefinition* defn,
                                  const std::vector<ObjectDefinition*>& methodsOf,
                                  const std::vector<std::pair<const char*, RuntimeCode>>& handlers)
{
    // Works in two steps: Subclass makes a class with the event handlers, then a second class of
    // the same name is built on it with a longer method table. With 10 methods in the base and
    // definitions of 3 and 2 methods, the table has 15 entries and the added ones fill 10 to 14.
    RuntimeClass* base = Base(defn);
    std::vector<std::pair<std::string, RuntimeCode>> methods;
    for (ObjectDefinition* d : methodsOf)
        for (const ObjectMethod* method = d->methods; method; method = method->next)
            methods.emplace_back(std::string(TextOf(method->name)), method->row.method.toc);
    RuntimeClass* cls = Subclass(name, base, handlers);
    RuntimeClass* full = RuntimeNewClass(cls, cls->methods.count + int32_t(methods.size()), cls->interfaceCount,
                                         cls->events.count, 0, cls->properties.count, 0);
    full->name = StringFromCString(name);
    // The instance size is not among the arguments of RuntimeNewClass, so it is carried over by
    // hand to leave room for the base's fields.
    full->instanceSize = cls->instanceSize;
    int32_t i = cls->methods.count;
    for (const auto& [methodName, code] : methods) {
        full->methods.entries[i].name = StringFromCString(methodName.c_str());
        full->methods.entries[i].function = code;
        ++i;
    }
    return full;
}

std::string NameOf(RuntimeObject* control)
{
    auto* c = reinterpret_cast<RuntimeControl*>(control);
    return c->mName ? StringToCString(c->mName) : "?";
}

std::string IndexedNameOf(RuntimeObject* control)
{
    auto* c = reinterpret_cast<RuntimeControl*>(control);
    std::string name = NameOf(control);
    // Gives the same text as the key that Get takes: index 1 of "Arr" becomes "Arr$1", and a
    // control outside any array keeps its plain name.
    if (c->mIndex != kNoControlIndex) name += "$" + std::to_string(c->mIndex);
    return name;
}

void SetString(void (*setter)(RuntimeObject*, intptr_t, stringStorage*), RuntimeObject* o, const char* text)
{
    stringStorage* s = StringFromCString(text);
    setter(o, 0, s);
    RuntimeUnlockString(s);
}

// As a control class's CreatePane does: a pane on the window pane, moved
// into the initial parent's pane when that has one.
void PlainCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    c->mImp = new SubPane(c->mWindowPane, c->mPanelIndex, c->mBounds);
    // The pane starts out on the window pane and moves only if the parent already has a pane. A
    // parent whose pane is made later would leave this one directly on the window.
    if (c->mInitialParent && c->mInitialParent->mImp) c->mImp->ReassignParent(c->mInitialParent->mImp);
}

void ViewCreatePane(RuntimeObject* o)
{
    // The plain pane has to come first, since the controller is made for it and is then handed to
    // the pane's own delegate.
    PlainCreatePane(o);
    SubPane* pane = reinterpret_cast<RuntimeControl*>(o)->mImp;
    // A control view as the platform's control classes make them: the
    // pane's controller over a view placed in the parent pane's view.
    platform::objc::Ref<OXNSView> view = OXNSView::Make(platform::appkit::Rect{}, false);
    platform::objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->hasFinishedOpen();
    controller->setView(view.get());
}

std::vector<std::string>& Log()
{
    // Created at the first call and shared by handlers and tests. Entries pile up until someone
    // clears them, so tests clear it just before the step they check.
    static std::vector<std::string> log;
    return log;
}

RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers)
{
    // The tables get the same lengths as the base's, so the subclass adds no events or methods and
    // only replaces handlers of events it inherits.
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    // Names are compared exactly, including case. A handler whose name matches no event is passed
    // over without a message, so a misspelt name shows up only as a handler that never runs.
    for (auto& [event, code] : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0)
                cls->events.entries[i].vector = code;
    return cls;
}

RuntimeClass* Base(ObjectDefinition* defn) { return PluginLookupObjectDefinition(defn); }

const Classes& TestClasses()
{
    // The initializer of a local static runs once per process, so all suites share these classes.
    static const Classes classes = [] {
        valuetest::MakeExceptionClasses();
        Base(ObjectClass());
        stringStorage* baseName = StringFromCString("RuntimeException");
        // The base class is found by name, so the exception classes made at the top have to exist
        // before this line.
        test_support::MakeExceptionClass("InvalidParentException", RuntimeLookupClass(baseName));
        RuntimeUnlockString(baseName);
        Base(GraphicsClass());
        Base(PictureClass());
        Base(MouseCursorClass());
        Base(DragItemClass());
        Base(MenuItemClass());
        Base(ControlClass());
        gRect = Base(RectControlClass());
        RuntimeClass* window = Base(WindowBaseClass());
        Base(ContainerControlClass());
        Base(CanvasClass());
        Base(EmbeddedWindowControlClass());
        const std::vector<std::pair<const char*, RuntimeCode>> handlers = {
            {"CreatePane", RuntimeCode(&PlainCreatePane)},
            {"Open", RuntimeCode(&LogOpen)},
            {"Close", RuntimeCode(&LogClose)}};
        gGroup = Subclass("Group", gRect, handlers);
        gButton = Subclass("Button", gRect, handlers);
        gForm = Subclass("Form", window, {{"CreateControls", RuntimeCode(&FormCreateControls)}});
        return Classes{gRect, gGroup, gButton, gForm};
    }();
    return classes;
}

void SetLayout(std::vector<Layout> layout) { gLayout = std::move(layout); }

void ControlTest::SetUp()
{
    // BackendOf is virtual and is called here, not in the constructor, where an override in a
    // derived fixture would not yet take effect.
    backend_.emplace(BackendOf());
    InstallEventQueue();
    Log().clear();
}

void ControlTest::TearDown()
{
    for (RuntimeView* view : forms_) {
        // Closing a window needs the back end, so every form is closed before backend_ is reset.
        // The unlock then gives up the reference MakeForm got from RuntimeNewObject.
        RuntimeCloseWindow(&view->header);
        RuntimeUnlockObject(&view->header);
    }
    forms_.clear();
    backend_.reset();
}

RuntimeView* ControlTest::MakeForm(std::vector<Layout> layout)
{
    // The layout must be in place before WindowDefaultConstructor runs, because the controls are
    // created from it during construction.
    SetLayout(std::move(layout));
    RuntimeObject* o = RuntimeNewObject(gForm);
    WindowDefaultConstructor(o);
    auto* view = reinterpret_cast<RuntimeView*>(o);
    forms_.push_back(view);
    return view;
}

RuntimeControl* ControlTest::Get(RuntimeView* view, const std::string& key)
{
    RuntimeObject* found = nullptr;
    // A window without a control map and a key that isn't in the map both give null, so tests can
    // use this to check that a control is gone.
    if (!view->mControls || !view->mControls->GetEntry(string(key.c_str()), found)) return nullptr;
    return AsControl(found);
}

} // namespace control_test
