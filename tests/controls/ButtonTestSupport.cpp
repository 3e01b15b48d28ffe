/*
 * Builds button classes whose handlers write to a shared log, and drives them with events sent to
 * the native window. Classes() makes the classes once per process; their initializers and handlers
 * read Script(), so a test sets the script first, then makes a form, then clicks or types. An
 * event goes from Mouse or Key through the window's sendEvent to the button and ends in a handler
 * that adds a line to Log(). Script() and the log are shared by all tests of the process, so the
 * fixture resets the script around each test and Form empties the log.
 */
#include "tests/controls/ButtonTestSupport.h"

#include <ombrix/windows.h>

#include <map>

#include "app/AppClasses.h"
#include "controls/DataBindClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/Event.h"
#include "tests/controls/LanguageClassBuilder.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace button_test {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using control_test::Log;

namespace {


// Puts the control's name before the event, as in "name:Action", so one log can tell several
// buttons apart.
void Note(RuntimeObject* o, const char* what) { Log().push_back(control_test::IndexedNameOf(o) + ":" + what); }

void OnAction(RuntimeObject* o)
{
    Note(o, "Action");
    // The work is taken out of the script before it runs, so an Action set off from inside it does
    // not run it again. A moved-from std::function has no specified content, hence the explicit
    // nullptr; clearing before the call also lets the work set a follow-up.
    if (auto work = std::move(Script().inAction)) {
        Script().inAction = nullptr;
        work(o);
    }
}
bool OnMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    Note(o, ("MouseDown " + std::to_string(x) + "," + std::to_string(y)).c_str());
    return Script().mouseDownTakes;
}
bool OnMouseUp(RuntimeObject* o, int32_t x, int32_t y)
{
    Note(o, ("MouseUp " + std::to_string(x) + "," + std::to_string(y)).c_str());
    return true;
}
// The subclasses' initializers: the designer's values.
void PushInit(RuntimeObject* o)
{
    // Runs while the button is being made, so changing the script later does not affect buttons
    // that exist already.
    auto* b = reinterpret_cast<PushButtonControl*>(o);
    b->buttonType = Script().buttonType;
    b->isDefault = Script().isDefault;
}
void CheckInit(RuntimeObject* o)
{
    auto* b = reinterpret_cast<CheckBoxControl*>(o);
    b->state = Script().checkState;
    // Keeps the two fields in step: state 0 gives false, any other state true.
    b->value = b->state != 0;
}
void RadioInit(RuntimeObject* o) { reinterpret_cast<RadioControl*>(o)->value = Script().radioValue; }

void OnGotFocus(RuntimeObject* o) { Note(o, "GotFocus"); }
void OnLostFocus(RuntimeObject* o) { Note(o, "LostFocus"); }

// Keyed by address. The finalizer erases the entry, so a later object at the same address does not
// inherit an old name.
std::map<RuntimeObject*, std::string>& ReceiverNames()
{
    static std::map<RuntimeObject*, std::string> names;
    return names;
}
// A receiver not made by NewReceiver has no entry: operator[] then adds an empty name and the line
// reads ":PerformAction".
void ReceiverPerformAction(RuntimeObject* o) { Log().push_back(ReceiverNames()[o] + ":PerformAction"); }
void ReceiverDataChanged(RuntimeObject* o) { Log().push_back(ReceiverNames()[o] + ":DataChanged"); }
void ReceiverFinalizer(RuntimeObject* o) { ReceiverNames().erase(o); }

// A subclass of the built-in button class as compiled code declares it.
RuntimeClass* ButtonSubclass(const char* name, ObjectDefinition* defn,
                             const std::vector<std::pair<const char*, RuntimeCode>>& handlers)
{
    return control_test::SubclassWithMethods(name, defn, {defn}, handlers);
}

} // namespace

HandlerScript& Script()
{
    static HandlerScript script;
    return script;
}

const ButtonClasses& Classes()
{
    // The function-local static runs this once; later calls answer the same classes, so class
    // pointers stay valid from test to test.
    static const ButtonClasses classes = [] {
        const control_test::Classes& base = control_test::TestClasses();
        // CreatePane has to stay the first entry, since the events list below is made by leaving
        // out exactly that one.
        const std::vector<std::pair<const char*, RuntimeCode>> handlers = {
            {"CreatePane", nullptr},
            {"Action", RuntimeCode(&OnAction)},
            {"MouseDown", RuntimeCode(&OnMouseDown)},
            {"MouseUp", RuntimeCode(&OnMouseUp)},
            {"GotFocus", RuntimeCode(&OnGotFocus)},
            {"LostFocus", RuntimeCode(&OnLostFocus)}};
        // The subclasses keep their class's own CreatePane.
        std::vector<std::pair<const char*, RuntimeCode>> events(handlers.begin() + 1, handlers.end());
        // The interfaces first, so the classes that implement them find them.
        for (ObjectDefinition* interface : {ActionSourceClass(), ActionNotificationReceiverClass(), BooleanProviderClass(),
                                            DataNotifierClass(), DataNotificationReceiverClass(),
                                            BindingPartInterfaceClass()})
            binding_test::ClassOf(interface);
        // Called for the making alone; the answered classes are not kept.
        for (ObjectDefinition* binder : {EnablingBinderClass(), ActionBinderClass()}) binding_test::ClassOf(binder);
        ButtonClasses c{};
        c.push = ButtonSubclass("Push", PushButtonClass(), events);
        c.check = ButtonSubclass("Check", CheckBoxClass(), events);
        c.radio = ButtonSubclass("Radio", RadioButtonClass(), events);
        // Set before any instance is made, so that each button starts with the script's values.
        c.push->initializer = &PushInit;
        c.check->initializer = &CheckInit;
        c.radio->initializer = &RadioInit;
        binding_test::ClassOf(CheckBoxActionClass());
        binding_test::ClassOf(RadioButtonActionClass());
        c.group = base.group;
        // Implements both the action and the data notification interface, so one receiver can log
        // either kind of notice.
        c.receiver = binding_test::MakeClass({
            .name = "Receiver",
            .base = binding_test::ClassOf(ObjectClass()),
            .finalizer = &ReceiverFinalizer,
            .methods = {{"PerformAction", binding_test::Code(&ReceiverPerformAction)},
                        {"DataChanged", binding_test::Code(&ReceiverDataChanged)}},
            .interfaces = {binding_test::ClassOf(ActionNotificationReceiverClass()),
                           binding_test::ClassOf(DataNotificationReceiverClass())},
        });
        return c;
    }();
    return classes;
}

// The name is recorded after the object is made and goes with its finalizer, so a test only has to
// release its reference.
RuntimeObject* NewReceiver(const char* name)
{
    RuntimeObject* o = RuntimeNewObject(Classes().receiver);
    ReceiverNames()[o] = name;
    return o;
}

void ButtonTest::SetUp()
{
    Classes();
    ControlTest::SetUp();
    // A test's own settings come after this, in its body, and so are not lost.
    Script() = HandlerScript{};
}

void ButtonTest::TearDown()
{
    // Drops an inAction that never ran before the forms are torn down: it may refer to local
    // variables of the finished test.
    Script() = HandlerScript{};
    ControlTest::TearDown();
}

RuntimeView* ButtonTest::Form(std::vector<control_test::Layout> layout)
{
    RuntimeView* form = MakeForm(std::move(layout));
    WindowMove(&form->header, 100, 100, 300, 200);
    RuntimeShowWindow(&form->header);
    // Draws now, so the first drawing happens before the log is emptied. What a test finds in the
    // log therefore starts after the form was opened.
    NativeWindow(form)->displayIfNeeded();
    Log().clear();
    return form;
}

appkit::Window* ButtonTest::NativeWindow(RuntimeView* form)
{
    // The form's pane is cast to Window unchecked, so this is for forms only. Without a pane or a
    // window behind it the answer is null.
    Window* pane = reinterpret_cast<Window*>(form->mImp);
    return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
}

appkit::Button* ButtonTest::ViewOf(RuntimeControl* control)
{
    // Null for a control without a pane and for one whose view is not a Button.
    return control && control->mImp ? dynamic_cast<appkit::Button*>(control->mImp->getControlHandle()) : nullptr;
}

appkit::Point ButtonTest::Centre(RuntimeControl* control)
{
    appkit::Button* view = ViewOf(control);
    if (!view) return {0, 0};
    // A button with an indicator is hit on the indicator itself, others in the middle of the
    // bezel. A rectangle at (10, 4) of 80 by 20 gives (50, 14), which is then converted to window
    // coordinates.
    const appkit::Rect b = view->HasIndicator() ? view->IndicatorRect() : view->BezelRect();
    return view->convertPointToView({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
}

void ButtonTest::Mouse(RuntimeView* form, unsigned type, appkit::Point base)
{
    // Used unchecked below, so the form must have its native window.
    appkit::Window* window = NativeWindow(form);
    appkit::EventRecord r{.type = appkit::EventType(type), .location = base, .windowNumber = window->windowNumber(),
                          .window = window};
    // Moves and drags carry no click; everything else counts as a single click, so two Clicks in a
    // row never claim to be a double click.
    r.clickCount = type == appkit::kMouseMoved || type == appkit::kLeftMouseDragged ? 0 : 1;
    window->sendEvent(appkit::Event::Make(r).get());
}

void ButtonTest::Click(RuntimeView* form, RuntimeControl* control)
{
    // Worked out once, so the release lands where the press did even if the press moves the
    // control.
    const appkit::Point p = Centre(control);
    Mouse(form, appkit::kLeftMouseDown, p);
    Mouse(form, appkit::kLeftMouseUp, p);
}

void ButtonTest::Key(RuntimeView* form, const char* characters, unsigned short keyCode, unsigned long modifiers)
{
    appkit::Window* window = NativeWindow(form);
    appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = modifiers, .windowNumber = window->windowNumber(),
                          .window = window};
    // Both strings are the same, so a modifier does not alter the text: the caller passes the
    // characters as they should arrive. Only the key press is sent, no release.
    r.characters = characters;
    r.charactersIgnoringModifiers = characters;
    r.keyCode = keyCode;
    window->sendEvent(appkit::Event::Make(r).get());
}

} // namespace button_test
