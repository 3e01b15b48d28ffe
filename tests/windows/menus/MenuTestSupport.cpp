/*
 * Gives the menu tests their runtime classes, items, logged handlers and a clean set of shared
 * state per test. Classes are registered once per process, while SetUp and TearDown swap the
 * window server, application object and menu services around each test and destroy the subclasses
 * it made. An Owner maps handler names to functions from a fixed table; when a menu calls one, the
 * owner and name lead to the recorded answer, and the call is written to the shared log that tests
 * compare.
 */
#include "MenuTestSupport.h"

#include <ombrix/application.h>

#include <array>
#include <map>
#include <utility>

#include "app/ApplicationClass.h"
#include "cocoa/OXMenuController.h"
#include "windows/controls/RuntimeControl.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/MenuBar.h"
#include "tests/values/CompiledClasses.h"
#include "windows/menus/ContextualMenu.h"
#include "windows/menus/MenuClasses.h"

namespace menu_test {

namespace {

// Kept in order of creation, so that TearDown can pop from the back and destroy a derived class
// before the base it was made from.
std::vector<RuntimeClass*>& Classes()
{
    static std::vector<RuntimeClass*> classes;
    return classes;
}

// The owner pointer is not owning; the entry stays valid because the Owner destructor erases its
// entries.
struct HandlerAnswer {
    Owner* owner;
    std::string name;
    bool answer;
};

std::vector<std::unique_ptr<HandlerAnswer>>& Answers()
{
    static std::vector<std::unique_ptr<HandlerAnswer>> answers;
    return answers;
}

RuntimeClass* sPlainClass = nullptr;

} // namespace

void InstallMenuClassesOnce()
{
    // The initialiser of a static runs once, so later calls cost nothing. The plain class made
    // here is not added to Classes(), which is why it survives each TearDown and can serve every
    // Owner.
    static const bool installed = [] {
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        PluginLookupObjectDefinition(ObjectClass());
        for (ObjectDefinition* defn : {MenuItemClass(), MenuBarClass(), QuitMenuItemClass(), PrefsMenuItemClass(),
                                       AppleMenuItemClass(), ApplicationMenuItemClass(), ControlClass(),
                                       ContextualMenuClass(),
                                       ApplicationClass()})
            PluginLookupObjectDefinition(defn);
        sPlainClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        sPlainClass->name = StringFromCString("HandlerOwner");
        sPlainClass->instanceSize = sizeof(RuntimeObject);
        return true;
    }();
    (void)installed;
}

RuntimeClass* Subclass(ObjectDefinition* base, const char* name, std::vector<std::pair<int, RuntimeCode>> handlers)
{
    RuntimeClass* super = LookupObjectDefinition(base);
    // The subclass gets the same table sizes and instance size as its base, so it adds no members
    // and only replaces event vectors.
    RuntimeClass* cls = RuntimeNewClass(super, super->methods.count, super->interfaceCount, super->events.count, 0,
                                        super->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = super->instanceSize;
    // An index at or beyond the event count is skipped without a message, so a handler that never
    // runs may have been given a wrong index.
    for (auto& [index, code] : handlers)
        if (index < cls->events.count) cls->events.entries[index].vector = code;
    Classes().push_back(cls);
    return cls;
}

HeldObject NewItem(RuntimeClass* cls, const char* text, const char* name)
{
    // A null text or name leaves that property unset, which is how the menu bars are made.
    HeldObject item = HeldObject::Adopt(RuntimeNewObject(cls));
    if (text) RuntimeMenuItemTextSetter(item.get(), 0, Text(text));
    if (name) RuntimeMenuItemNameSetter(item.get(), 0, Text(name));
    return item;
}

HeldObject NewItem(ObjectDefinition* defn, const char* text, const char* name)
{
    return NewItem(LookupObjectDefinition(defn), text, name);
}

RuntimeObject* Append(RuntimeObject* parent, RuntimeObject* child)
{
    RuntimeMenuItemAppend(parent, child);
    return child;
}

std::string TextOf(RuntimeObject* item)
{
    // Adopt takes over the reference the getter returns. The length is passed on, so a zero byte
    // inside the text does not cut it short.
    string text = string::Adopt(RuntimeMenuItemTextGetter(item, 0));
    return std::string(text.CString(), size_t(text.Length()));
}

std::string NameOf(RuntimeObject* item)
{
    string text = string::Adopt(RuntimeMenuItemNameGetter(item, 0));
    return std::string(text.CString(), size_t(text.Length()));
}

CocoaMenu* Imp(RuntimeObject* item) { return MenuImpOf(item); }

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

namespace {

// One handler function serves every owner: it finds the answer by owner and name.
bool LoggingHandler(RuntimeObject* owner, int32_t index, const std::string& name)
{
    // The first match wins, so registering a name twice on one owner keeps the earlier answer. An
    // owner labelled "app" that handles FileSave with index 0 logs "app:FileSave:0"; without a
    // match nothing is logged and the answer is false.
    for (auto& answer : Answers())
        if (answer->owner->object.get() == owner && answer->name == name) {
            Log().push_back(answer->owner->label + ":" + name + ":" + std::to_string(index));
            return answer->answer;
        }
    return false;
}

} // namespace

Owner::Owner(std::string l) : label(std::move(l)), object(HeldObject::Adopt(RuntimeNewObject(sPlainClass))) {}

Owner::~Owner()
{
    std::erase_if(Answers(), [this](const auto& a) { return a->owner == this; });
}

namespace {

// A handler per registered name, so the log says which name ran.
using HandlerFunction = bool (*)(RuntimeObject*, int32_t);
// The limit counts distinct names over the whole process, since slots are not given back between
// tests.
constexpr int kHandlerSlots = 64;
std::string sSlotNames[kHandlerSlots];
int sSlotsUsed = 0;

template <int N>
bool Handler(RuntimeObject* owner, int32_t index)
{
    return LoggingHandler(owner, index, sSlotNames[N]);
}

template <int... N>
constexpr std::array<HandlerFunction, sizeof...(N)> MakeSlots(std::integer_sequence<int, N...>)
{
    // A handler receives only the owner and an index, not the name it was registered under. Each
    // table entry is therefore a separate function whose template argument says which slot name to
    // use.
    return {&Handler<N>...};
}

const auto kSlots = MakeSlots(std::make_integer_sequence<int, kHandlerSlots>{});

HandlerFunction SlotFor(const std::string& name)
{
    // Owners that handle the same name share a slot, and LoggingHandler tells them apart by
    // object. With all 64 slots taken, a new name gets null.
    for (int i = 0; i < sSlotsUsed; ++i)
        if (sSlotNames[i] == name) return kSlots[size_t(i)];
    if (sSlotsUsed == kHandlerSlots) return nullptr;
    sSlotNames[sSlotsUsed] = name;
    return kSlots[size_t(sSlotsUsed++)];
}

} // namespace

void Owner::Handle(const char* name, bool answer)
{
    Answers().push_back(std::make_unique<HandlerAnswer>(HandlerAnswer{this, name, answer}));
    map.AddEntry(string(name), reinterpret_cast<void*>(SlotFor(name)));
}

RuntimeObject* MakeApplicationObject(RuntimeClass* cls)
{
    // gApplicationObject keeps this reference and TearDown releases it, so the caller must not.
    RuntimeObject* app = cls ? RuntimeNewObject(cls) : CreateInstance(ApplicationClass());
    gApplicationObject = app;
    return app;
}

void MenuTest::SetUp()
{
    InstallMenuClassesOnce();
    // The server comes before the shared application and the application menu, so that both are
    // set up against the headless one.
    savedServer_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
    Log().clear();
    savedServices_ = GetMenuServices();
    savedApplication_ = gApplicationObject;
    gApplicationObject = nullptr;
    classMark_ = Classes().size();
    platform::appkit::Application::sharedApplication();
    OXMenuController::buildAppMenu();
}

void MenuTest::TearDown()
{
    if (gApplicationObject) {
        RuntimeObject* app = gApplicationObject;
        // Cleared before the release, so code that runs while the object is being destroyed finds
        // no application.
        gApplicationObject = nullptr;
        RuntimeUnlockObject(app);
    }
    gApplicationObject = savedApplication_;
    GetMenuServices() = savedServices_;
    // The bar window has to go while the server it was opened on is still installed.
    platform::appkit::DestroyMenuBarWindow();
    OXMenuController::ResetSharedState();
    platform::appkit::Application::DestroySharedApplication();
    platform::appkit::SetWindowServer(std::move(savedServer_));
    // Last, once the application object is released, because it may be an instance of one of these
    // classes. Classes older than the mark stay.
    while (Classes().size() > classMark_) {
        RuntimeDestroyClass(Classes().back());
        Classes().pop_back();
    }
}

} // namespace menu_test
