// The built-in classes of the application layer: their registration at
// start-up, the Application class's members, tray items, the console
// application classes and the standard streams.
#include "AppTestSupport.h"

#include "app/ApplicationClass.h"
#include "app/startup/BuiltinClassRegistration.h"
#include "app/startup/ClassRows.h"
#include "app/ConsoleApplication.h"
#include "app/StandardStreams.h"
#include "app/TrayItems.h"
#include "controls/DataBindClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/util/StringMap.h"
#include "core/classes/Resolver.h"
#include "core/startup/Startup.h"

namespace {

using namespace apptest;
using Strings = std::vector<std::string>;

// Follows the next links from the given hook, so the strings keep the list's order and a null hook
// gives an empty list.
Strings Names(const ObjectHook* hook)
{
    Strings names;
    for (; hook; hook = hook->next) names.push_back(std::string(TextOf(hook->name)));
    return names;
}

// Gives the first entry of that name in the definition's linked list, or null when the list has
// none. Callers that read through the result therefore assert it first.
const ObjectMethod* Method(const ObjectDefinition* defn, const char* name)
{
    for (const ObjectMethod* method = defn->methods; method; method = method->next)
        if (method->name == name) return method;
    return nullptr;
}

// Searches the property list as Method searches the methods; a null result means that the class
// does not offer the property.
const InstanceVariable* Property(const ObjectDefinition* defn, const char* name)
{
    for (const InstanceVariable* ivar = defn->properties; ivar; ivar = ivar->next)
        if (ivar->name == name) return ivar;
    return nullptr;
}

using AppClasses = StartupTest;

TEST_F(AppClasses, StartUpRegistersTheClassesOfTheBuildByName)
{
    RuntimeInitExternalClasses();
    GetStartupServices().createApplicationClass = &CreateApplicationClass;
    // The registration runs once before CreateApplicationClass is put into the services and once
    // after, so the lookups below see the state after a repeated registration.
    RuntimeInitExternalClasses();
    const std::pair<const char*, ObjectDefinition*> registered[] = {
        {"Readable", ReadableInterface()},
        {"Writeable", WriteableInterface()},
        {"ConsoleApplication", ConsoleApplicationClass()},
        {"StandardInputStream", StdInputStreamClass()},
        {"StandardOutputStream", StdOutputStreamClass()},
        {"ServiceApplication", ServiceApplicationClass()},
        {"application", ApplicationClass()},
        // The controls' data-binding interfaces and binders, registered
        // with the application layer's classes (the control classes' step
        // is a fake here).
        {"StringProvider", StringProviderClass()},
        {"stringBinder", StringBinderClass()},
        {"bindingPartInterface", BindingPartInterfaceClass()},
    };
    // Definitions are compared by address: the lookup has to return the very object that the
    // class's accessor returns, and an equal copy would fail.
    for (const auto& [name, defn] : registered) EXPECT_EQ(getIntrinsicClass(string(name)), defn) << name;
    // Members are bound under their link names.
    for (const char* link : {"ApplicationNewDocument", "AppIntegerVersionStuffGetter", "DaemonizeApp",
                             "RuntimeStdInputEof", "ConsoleApplicationInitializer", "ApplicationFinalizer"})
        EXPECT_NE(ResolveLinkName(string(link)), nullptr) << link;
    // The run-time class of a registered class is the application's.
    stringStorage* name = StringFromCString("Application");
    // The name is written with a capital here and in lower case in the table above. The run-time
    // lookup must give the compiled class, which is a RuntimeClass and not the ObjectDefinition
    // checked before.
    EXPECT_EQ(RuntimeLookupClass(name), Compiled().application);
    RuntimeUnlockString(name);
}

TEST_F(AppClasses, TheApplicationClassDescribesItsEventsInOrder)
{
    ObjectDefinition* defn = ApplicationClass();
    // Names keeps the list's order, so a moved or inserted event fails here as well as a missing
    // one.
    EXPECT_EQ(Names(defn->hooks), (Strings{"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument",
                                           "HandleAppleEvent", "Activate", "Deactivate", "UnhandledException",
                                           "CancelClose"}));
    // The described size has to equal that of the C++ struct behind the instances, so a field
    // added to the struct must show up in the definition too.
    EXPECT_EQ(defn->objectSize, int32_t(sizeof(ApplicationObject)));
    const ObjectMethod* sleep = Method(defn, "SleepCurrentThread");
    ASSERT_NE(sleep, nullptr);
    // After the %% come the object the method is called on, o<Application>, and then the
    // arguments: i4 here, o<TrayItem> for AddTrayItem below.
    EXPECT_EQ(sleep->BuildLinkName(defn, false), "SleepCurrentThread%%o<Application>i4");
    ASSERT_NE(Method(defn, "AddTrayItem"), nullptr);
    EXPECT_EQ(Method(defn, "AddTrayItem")->BuildLinkName(defn, false), "AddTrayItem%%o<Application>o<TrayItem>");
    // Members whose types belong to subsystems not built are not offered.
    for (const InstanceVariable* ivar = defn->properties; ivar; ivar = ivar->next)
        EXPECT_NE(ivar->type, &kUnresolvedClassType) << TextOf(ivar->name);
    const InstanceVariable* region = Property(defn, "RegionCode");
    ASSERT_NE(region, nullptr);
    // The getter is stored without its type, so the cast must repeat its real signature. It is
    // called as a property read would call it, with the entry's own param, and has to answer -1
    // even for a null object.
    EXPECT_EQ(reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(region->getter)(nullptr, region->param), -1);
    EXPECT_NE(Property(defn, "AutoQuit"), nullptr);
}

TEST_F(AppClasses, AnAppObjectFromTheClassAndItsMembers)
{
    // The handler's body is empty, so the "NewDocument" expected in the log below is recorded
    // outside the lambda.
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({.newDocument = [] {}}));
    ApplicationObject* fields = ApplicationFields(app);
    EXPECT_EQ(fields->menuHandlers, nullptr);
    EXPECT_EQ(fields->AutoQuit, 0);
    ApplicationNewDocument(app);
    EXPECT_EQ(Log(), Strings{"NewDocument"});

    // Menu handlers: nil handlers are ignored, a name keeps its latest handler.
    stringStorage* name = StringFromCString("FileOpen");
    ApplicationAddMenuHandler(app, name, nullptr);
    // A nil handler must leave the pointer null and not even create an empty map.
    EXPECT_EQ(fields->menuHandlers, nullptr);
    // The handlers are just two distinct addresses; they are compared and not called.
    int first = 0, second = 0;
    ApplicationAddMenuHandler(app, name, &first);
    ApplicationAddMenuHandler(app, name, &second);
    void* handler = nullptr;
    ASSERT_NE(fields->menuHandlers, nullptr);
    // The handler was added under "FileOpen" and is looked up as "fileopen", so the map's keys
    // must ignore case. The address of second shows that the later entry replaced the first.
    EXPECT_TRUE(static_cast<StringMap<void*>*>(fields->menuHandlers)->GetEntry(string("fileopen"), handler));
    EXPECT_EQ(handler, &second);
    RuntimeUnlockString(name);

    // The menu bar is held and handed out with a reference.
    RuntimeObject* menuBar = RuntimeNewObject(Compiled().trayItem);
    // Counting the references: creation gives 1, the setter makes it 2 and the getter 3. The two
    // unlocks below give back the getter's and the test's own, which leaves 1.
    AppMenuBarSetter(app, 0, menuBar);
    EXPECT_EQ(menuBar->refCount, 2);
    RuntimeObject* read = AppMenuBarGetter(app, 0);
    EXPECT_EQ(read, menuBar);
    EXPECT_EQ(menuBar->refCount, 3);
    RuntimeUnlockObject(read);
    RuntimeUnlockObject(menuBar);
    EXPECT_EQ(menuBar->refCount, 1) << "the App object's reference";
    ApplicationDoSingleEvent(app, true);
    RuntimeUnlockObject(app);  // the finalizer lets the menu bar and the handlers go
}

TEST_F(AppClasses, MembersCalledOnNilRaiseNilObjectException)
{
    // Lambdas without captures convert to plain function pointers, so members with different
    // signatures fit into one table.
    const std::pair<const char*, void (*)()> calls[] = {
        {"MenuBar", [] { RuntimeUnlockObject(AppMenuBarGetter(nullptr, 0)); }},
        {"MenuBar=", [] { AppMenuBarSetter(nullptr, 0, nullptr); }},
        {"MouseCursor=", [] { appMouseCursorSetter(nullptr, 0, nullptr); }},
        {"_AddMenuHandler", [] { ApplicationAddMenuHandler(nullptr, nullptr, nullptr); }},
        {"SleepCurrentThread", [] { AppSleepCurrentThread(nullptr, 10); }},
        {"_CurrentEventTime", [] { AppGetCurrentEventTime(nullptr, 0); }},
        {"Icon=", [] { TrayItemSetPicture(nullptr, 0, nullptr); }},
    };
    for (const auto& [member, call] : calls) {
        // Starts empty for each call, so a member that raises nothing leaves "" behind and fails
        // under its own name.
        std::string caught;
        OMBRIX_TRY { call(); }
        OMBRIX_CATCH(exception) { caught = StringToCString(RuntimeClassOf(exception.get())->name); }
        EXPECT_EQ(caught, "NilObjectException") << member;
    }
}

TEST_F(AppClasses, TheMouseCursorIsHeldAndShownOrThePlatformCursorReset)
{
    // Static because the service lambda below has no captures and can still reach it. It names the
    // one cursor that the fake reports as shown.
    static RuntimeObject* sShowable;
    GetApplicationServices().showCursor = [](RuntimeObject* cursor) {
        Record("show");
        return cursor == sShowable;
    };
    GetApplicationServices().resetPlatformCursor = [] { Record("reset"); };
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({}));
    RuntimeObject* cursor = RuntimeNewObject(Compiled().trayItem);
    RuntimeObject* plain = RuntimeNewObject(Compiled().trayItem);
    sShowable = cursor;
    appMouseCursorSetter(app, 0, cursor);
    appMouseCursorSetter(app, 0, plain);
    appMouseCursorSetter(app, 0, nullptr);
    // The first cursor is shown, which gives "show" alone. The plain one is refused, which gives
    // "show" and then "reset". Nil is not offered to showCursor at all and gives just "reset".
    EXPECT_EQ(Log(), (Strings{"show", "show", "reset", "reset"}));
    // Setting nil released the last cursor held, and each replacement released the one before,
    // including the cursor that could not be shown.
    EXPECT_EQ(cursor->refCount, 1);
    EXPECT_EQ(plain->refCount, 1);
    RuntimeUnlockObject(cursor);
    RuntimeUnlockObject(plain);
    RuntimeUnlockObject(app);
}

TEST_F(AppClasses, TrayItemsAreNotKeptAndTheirIconIsHeld)
{
    EXPECT_EQ(TrayItemClass()->className, "TrayItem");
    RuntimeObject* item = RuntimeNewObject(Compiled().trayItem);
    AddTrayItem(nullptr, item);
    EXPECT_EQ(TrayItemList().size(), 0u);
    // Neither an item that is missing from the list nor nil may disturb the list or the item's
    // reference count.
    RemoveTrayItem(nullptr, item);
    RemoveTrayItem(nullptr, nullptr);
    EXPECT_EQ(item->refCount, 1);

    // Another tray item object serves as the picture, since the test looks at nothing but its
    // reference count.
    RuntimeObject* picture = RuntimeNewObject(Compiled().trayItem);
    TrayItemSetPicture(item, 0, picture);
    TrayItemSetPicture(item, 0, picture);
    // One reference is the test's and one the item's. The second call must give back the old
    // reference as it takes the new one, or the count would become 3.
    EXPECT_EQ(picture->refCount, 2) << "replacing the icon by itself keeps it alive";
    RuntimeUnlockObject(picture);
    EXPECT_EQ(TrayItemHandle(item), 0);

    // Items in the list go by ID, the first of an ID first; killing empties it.
    RuntimeObject* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = RuntimeNewObject(Compiled().trayItem);
        // The IDs become 7, 7 and 8, so the first two items share one.
        reinterpret_cast<TrayItemObject*>(items[i])->ID = i < 2 ? 7 : 8;
        // The items are put into the list directly because AddTrayItem leaves it empty, as checked
        // above.
        TrayItemList().push_back(items[i]);
    }
    EXPECT_EQ(FindTrayItemByID(8), items[2]);
    EXPECT_EQ(FindTrayItemByID(9), nullptr);
    // Removal goes by ID and not by address: items[0] also has ID 7 and stands first, so its entry
    // goes and items[1] moves to the front.
    RemoveTrayItem(nullptr, items[1]);
    EXPECT_EQ(TrayItemList().size(), 2u);
    EXPECT_EQ(TrayItemList()[0], items[1]) << "the later entry moved down";
    KillAllTrayItems();
    EXPECT_EQ(TrayItemList().size(), 0u);
    RuntimeUnlockObject(item);  // and with it the icon
}

TEST_F(AppClasses, ConsoleClassesAndTheStandardStreamsDoNothing)
{
    EXPECT_EQ(ServiceApplicationClass()->super, ConsoleApplicationClass());
    EXPECT_TRUE(DaemonizeApp(nullptr));
    // The empty string is a null pointer, so null from the reading functions means no text.
    EXPECT_EQ(RuntimeConsoleInput(), nullptr) << "the empty string";
    EXPECT_EQ(RuntimeConsoleInputAmount(10), nullptr);
    EXPECT_EQ(RuntimeStdInputReadLine(nullptr), nullptr);
    EXPECT_EQ(RuntimeStdInputRead(nullptr, 5, nullptr), nullptr);
    EXPECT_FALSE(RuntimeStdInputEof(nullptr));
    EXPECT_FALSE(RuntimeStdInputError(nullptr));
    EXPECT_FALSE(RuntimeStdOutputError(nullptr));
    EXPECT_EQ(RuntimeGetStdIn(), nullptr);
    EXPECT_EQ(RuntimeGetStdOut(), nullptr);
    EXPECT_EQ(RuntimeGetStdErr(), nullptr);
    EXPECT_NE(StdOutputStreamClass()->interfaces, nullptr);
    // The first entry of the class's interface list is compared by address with the definition
    // that was registered for the interface.
    EXPECT_EQ(StdOutputStreamClass()->interfaces->interface, WriteableInterface());
    EXPECT_EQ(StdInputStreamClass()->interfaces->interface, ReadableInterface());
    ASSERT_NE(Method(StdOutputStreamClass(), "WriteLine"), nullptr);
    EXPECT_EQ(Method(StdOutputStreamClass(), "WriteLine")->BuildLinkName(StdOutputStreamClass(), false),
              "WriteLine%%o<StandardOutputStream>s");
}

TEST_F(AppClasses, AServiceApplicationStopsOnQuitWhenItImplementsStop)
{
    RuntimeClass* service = RuntimeNewClass(Compiled().serviceApplication, 1, 0, 6, 0, 0, 0);
    service->name = StringFromCString("MyService");
    // The class is put together by hand, so its instance size is set before the first object is
    // made from it.
    service->instanceSize = sizeof(ConsoleApplicationObject);
    // Starts as true so that the false expected below can have come from nothing but the handler's
    // argument.
    static bool sShuttingDown = true;
    // Entry 2 is the slot in which ServiceApplicationQuit finds Stop. The unary plus turns the
    // lambda into a function pointer, which the cast needs.
    service->events.entries[2].vector = reinterpret_cast<RuntimeCode>(+[](RuntimeObject*, bool shuttingDown) {
        Record("Stop");
        sShuttingDown = shuttingDown;
    });
    RuntimeObject* plain = RuntimeNewObject(Compiled().serviceApplication);
    ServiceApplicationQuit(plain, 1);
    // The plain service application has no Stop of its own, so quitting it must call nothing.
    EXPECT_TRUE(Log().empty());
    RuntimeObject* object = RuntimeNewObject(service);
    ServiceApplicationQuit(object, 1);
    EXPECT_EQ(Log(), Strings{"Stop"});
    EXPECT_FALSE(sShuttingDown);
    // Cleared before the objects are released, so that the global cannot go on pointing at one of
    // them. The class goes last because its object still refers to it.
    SetConsoleApplicationObject(nullptr);
    RuntimeUnlockObject(plain);
    RuntimeUnlockObject(object);
    RuntimeDestroyClass(service);
}

} // namespace
