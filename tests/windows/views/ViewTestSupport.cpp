/*
 * Builds a small family of runtime classes, with a window at its head, and records in one shared
 * log which of their event handlers run. Designed() creates the classes once and fills the class
 * globals, which the CreateControls handlers and MakeDesigned then use, so it has to run before
 * any window is made; the fixture's suite set-up sees to that. The handlers append "Class:Event"
 * to Log(), and the CancelClose handler answers with gCancelAnswer. SetUp clears the log and that
 * answer, so a test starts with neither left over from the one before.
 */
#include "tests/windows/views/ViewTestSupport.h"

#include <ombrix/windows.h>

#include <cstring>

#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "tests/values/CompiledClasses.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/WindowPane.h"
#include "controls/canvas/Canvas.h"
#include "windows/controls/RectControl.h"
#include "windows/views/EmbeddedWindowControl.h"

namespace view_test {

// Read at the moment of each CancelClose, so a test can change it between two closes of the same
// window.
int32_t gCancelAnswer = 0;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// An object without a class is named "?", so logging it does not follow a null pointer.
std::string NameOf(RuntimeObject* o) { return o->classPtr ? StringToCString(o->classPtr->name) : "?"; }

// The new class takes its counts and instance size from the base, so it adds no fields of its own.
// Handlers are matched to the class's events by name; a name that matches no event is passed over
// silently, so a misspelt one shows up as a missing log entry.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    for (auto& [event, code] : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0) cls->events.entries[i].vector = code;
    return cls;
}

RuntimeClass* Base(ObjectDefinition* defn) { return PluginLookupObjectDefinition(defn); }

void LogOpen(RuntimeObject* o) { Log().push_back(NameOf(o) + ":Open"); }

// The designed window: CreateControls registers a container holding a
// field, then a button, then a plain object.
RuntimeClass *gField, *gButton, *gContainer, *gDesigned, *gPlain;

// _AddControl as compiled code calls it: the name is the caller's.
void AddControl(RuntimeObject* view, const char* name, RuntimeObject* object)
{
    stringStorage* key = StringFromCString(name);
    WindowAddControl(view, key, object);
    RuntimeUnlockString(key);
}

// Gives the control a bare SubPane inside its window's pane, at the control's own panel index and
// bounds. Field and Button share this handler.
void FieldCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    c->mImp = new SubPane(c->mWindowPane, c->mPanelIndex, c->mBounds);
}

void ContainerCreateControls(RuntimeObject* view)
{
    // The reference from RuntimeNewObject belongs to this handler and is given up once the object
    // has been added to the view.
    RuntimeObject* field = RuntimeNewObject(gField);
    AddControl(view, "Field", field);
    RuntimeUnlockObject(field);
}

void DesignedCreateControls(RuntimeObject* view)
{
    RuntimeObject* container = RuntimeNewObject(gContainer);
    AddControl(view, "Box", container);
    RuntimeUnlockObject(container);
    RuntimeObject* button = RuntimeNewObject(gButton);
    AddControl(view, "Button", button);
    RuntimeUnlockObject(button);
    RuntimeObject* plain = RuntimeNewObject(gPlain);
    AddControl(view, "Timer", plain);
    RuntimeUnlockObject(plain);
}

// Logs before it answers, so a refused close leaves its entry too.
int32_t CancelClose(RuntimeObject* o, int32_t)
{
    Log().push_back(NameOf(o) + ":CancelClose");
    return gCancelAnswer;
}
void LogClose(RuntimeObject* o) { Log().push_back(NameOf(o) + ":Close"); }
void LogMoved(RuntimeObject* o) { Log().push_back(NameOf(o) + ":Moved"); }

// The static is initialised by the lambda on the first call and reused after that. The built-in
// classes are looked up before Subclass runs, since it copies counts and sizes from its base.
const DesignedClasses& Designed()
{
    static const DesignedClasses classes = [] {
        valuetest::MakeExceptionClasses();
        Base(ObjectClass());
        Base(GraphicsClass());
        Base(PictureClass());
        RuntimeClass* control = Base(ControlClass());
        RuntimeClass* window = Base(WindowBaseClass());
        RuntimeClass* container = Base(ContainerControlClass());
        // A hosting control is a canvas.
        Base(RectControlClass());
        Base(CanvasClass());
        Base(EmbeddedWindowControlClass());
        gField = Subclass("Field", control, {{"CreatePane", RuntimeCode(&FieldCreatePane)}, {"Open", RuntimeCode(&LogOpen)}});
        gButton = Subclass("Button", control, {{"CreatePane", RuntimeCode(&FieldCreatePane)}, {"Open", RuntimeCode(&LogOpen)}});
        gContainer = Subclass("Box", container, {{"CreateControls", RuntimeCode(&ContainerCreateControls)}});
        gDesigned = Subclass("Designed", window,
                             {{"CreateControls", RuntimeCode(&DesignedCreateControls)},
                              {"Open", RuntimeCode(&LogOpen)},
                              {"CancelClose", RuntimeCode(&CancelClose)},
                              {"Close", RuntimeCode(&LogClose)},
                              {"Moved", RuntimeCode(&LogMoved)}});
        // Has no base, no events and just the size of a bare object, so the window gets a member
        // that is not a control.
        gPlain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        gPlain->name = StringFromCString("Plain");
        gPlain->instanceSize = sizeof(RuntimeObject);
        // The hosting control's Open is logged by its class's name.
        RuntimeClass* host = LookupObjectDefinition(EmbeddedWindowControlClass());
        // Changes the registered class itself, not a subclass, so hosting controls created later
        // in the process log their Open too.
        for (int32_t i = 0; i < host->events.count; ++i)
            if (std::strcmp(StringToCString(host->events.entries[i].name), "Open") == 0)
                host->events.entries[i].vector = RuntimeCode(&LogOpen);
        return DesignedClasses{gField, gButton, gContainer, gDesigned, gPlain};
    }();
    return classes;
}

void ViewTest::SetUp()
{
    backend_.emplace(GetParam());
    InstallEventQueue();
    Log().clear();
    gCancelAnswer = 0;
}

// Allocation and construction are separate steps: the constructor is what creates the pane and
// fires the Open events, so they are in the log when this returns.
RuntimeView* ViewTest::MakeDesigned()
{
    RuntimeObject* o = RuntimeNewObject(gDesigned);
    WindowDefaultConstructor(o);
    return reinterpret_cast<RuntimeView*>(o);
}

} // namespace view_test
