/*
 * Builds the class definition of the App object and holds the functions its rows point at. The
 * tables below start out with placeholders for types and getters that other subsystems provide;
 * the first ApplicationClass call patches them in place, then defines the class from them, so the
 * rows' order and the indices in the patching code must agree. Events go from an entry point
 * through FindApplicationHandler, which picks the event row by enum value, to the handler the
 * object supplies. The object's fields own their references: setters exchange them through Assign,
 * and the finalizer gives them up.
 */
#include "app/ApplicationClass.h"

#include <ombrix/exceptions.h>
#include <ombrix/globals.h>
#include <ombrix/threads.h>

#include <cstddef>
#include <utility>

#include "app/AppClasses.h"
#include "app/ApplicationQuit.h"
#include "app/ApplicationVersion.h"
#include "app/startup/ClassRows.h"
#include "app/startup/MemberServices.h"
#include "app/ConsoleApplication.h"
#include "app/MainLoop.h"
#include "app/RuntimeObjectPoll.h"
#include "app/threads/ThreadClasses.h"
#include "app/TrayItems.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/WhileHolding.h"
#include "core/startup/Startup.h"
#include "core/util/StringMap.h"

namespace {

using MenuHandlerMap = StringMap<void*>;
constexpr uint32_t kMenuHandlerBins = 256;
constexpr uint32_t kHiddenMember = 0x4000;

// The order must follow ApplicationHook, whose value is used as the index into this table:
// OpenDocument is 4 there and the fifth row here. An event inserted in only one of the two would
// make later hooks find the wrong handler.
EventRow sApplicationEvents[] = {
    {.name = "Open"},
    {.name = "Close"},
    {.name = "EnableMenuItems"},
    {.name = "NewDocument"},
    {.name = "OpenDocument", .params = "item As FolderItem"},
    {.name = "HandleAppleEvent", .params = "theEvent As AppleEvent, eventClass As String, eventID As String",
     .returnType = "Boolean"},
    {.name = "Activate"},
    {.name = "Deactivate"},
    {.name = "UnhandledException", .params = "error As RuntimeException", .returnType = "Boolean"},
    {.name = "CancelClose", .returnType = "Boolean"},
};

ConstantRow sApplicationConstants[] = {
    {0, "Developement", 1, "0"},
    {0, "Alpha", 1, "1"},
    {0, "Beta", 1, "2"},
    {0, "Final", 1, "3"},
};

// ResolveForeignClasses addresses these rows by number, so a row added or moved here changes the
// indices there. The version macro counts as nine rows, 2 to 10: MDIWindow is 1 and MenuBar is
// patched as 11. Rows with a getterLinkName and no getter receive their function there too.
PropertyRow sApplicationProperties[] = {
    {.name = "MouseCursor", .type = &kUnresolvedClassType, OX_GETTER(objGetter), OX_SETTER(appMouseCursorSetter),
     .param = offsetof(ApplicationObject, MouseCursor)},
    {.name = "MDIWindow", .type = &kUnresolvedClassType,
     OX_FIELD(objGetter, objSetter, ApplicationObject, MDIWindow)},
    OX_APPLICATION_VERSION_ROWS,
    {.name = "MenuBar", .type = &kUnresolvedClassType, OX_GETTER(AppMenuBarGetter), OX_SETTER(AppMenuBarSetter)},
    {.name = "AutoQuit", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, ApplicationObject, AutoQuit)},
    {.name = "ExecutableFile", .type = &kUnresolvedClassType, .getterLinkName = "AppFolderItemGetter"},
    {.name = "CurrentThread", .type = &kUnresolvedClassType, OX_GETTER(OMBRGetCurrentThread)},
    {.name = "_CurrentEventTime", .type = &integerType, OX_GETTER(AppGetCurrentEventTime)},
    {.name = "ResourceFork", .type = &kUnresolvedClassType, .getterLinkName = "appResourceForkGetter"},
    {.name = "DockItem", .type = &kUnresolvedClassType, .getterLinkName = "AppDockItemGetter"},
    {.flags = kHiddenMember, .name = "__oxf_mMenuBar", .type = &integerType,
     OX_READONLY_FIELD(intGetter, ApplicationObject, MenuBar)},
    {.flags = kHiddenMember, .name = "__oxf_mMenuHandlers", .type = &integerType,
     OX_READONLY_FIELD(intGetter, ApplicationObject, menuHandlers)},
};

ParamRow sOpenDocumentParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
// A call without the argument passes -1 to RuntimeDoEvents.
ParamRow sDoEventsParams[] = {{.name = "milliseconds", .parameterType = &integerType, .hasDefault = 1, .defaultValue = -1}};
ParamRow sAddMenuHandlerParams[] = {{.name = "name", .parameterType = &stringType},
                                    {.name = "handler", .parameterType = &externalPtrType}};
ParamRow sAddPollableParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
ParamRow sRemovePollableParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
// Shared by AddTrayItem and RemoveTrayItem, so setting the type once serves both; it stays null
// until ResolveForeignClasses runs.
ParamRow sTrayItemParams[] = {{.name = "item", .parameterType = nullptr}};
ParamRow sSleepParams[] = {{.name = "milliseconds", .parameterType = &integerType}};
ParamRow sSingleEventParams[] = {{.name = "block", .parameterType = &booleanType}};

MethodRow sApplicationMethods[] = {
    {.name = "NewDocument", .method = OX_IMPL(ApplicationNewDocument)},
    {.name = "OpenDocument", OX_PARAMS(sOpenDocumentParams), .method = OX_IMPL(ApplicationOpenDocument)},
    {.name = "DoEvents", OX_PARAMS(sDoEventsParams), .method = OX_IMPL(RuntimeDoEvents)},
    {.name = "_AddMenuHandler", OX_PARAMS(sAddMenuHandlerParams), .method = OX_IMPL(ApplicationAddMenuHandler),
     .flags = kHiddenMember},
    {.name = "_AddPollableObject", OX_PARAMS(sAddPollableParams), .method = OX_IMPL(ApplicationAddPollableObject),
     .flags = kHiddenMember},
    {.name = "_RemovePollableObject", OX_PARAMS(sRemovePollableParams),
     .method = OX_IMPL(ApplicationRemovePollableObject), .flags = kHiddenMember},
    {.name = "AddTrayItem", OX_PARAMS(sTrayItemParams), .method = OX_IMPL(AddTrayItem)},
    {.name = "RemoveTrayItem", OX_PARAMS(sTrayItemParams), .method = OX_IMPL(RemoveTrayItem)},
    {.name = "YieldToNextThread", .method = OX_IMPL(YieldToNextThread)},
    {.name = "SleepCurrentThread", OX_PARAMS(sSleepParams), .method = OX_IMPL(AppSleepCurrentThread)},
    {.name = "_DoSingleEvent", OX_PARAMS(sSingleEventParams), .method = OX_IMPL(ApplicationDoSingleEvent),
     .flags = kHiddenMember},
};

// Puts the types and getters that are known only at run time into the static rows. It has to run
// before DefineClass reads the tables, and it writes by index: 0 is MouseCursor, 1 MDIWindow, 11
// MenuBar, 13 ExecutableFile, 14 CurrentThread, 16 ResourceFork and 17 DockItem.
void ResolveForeignClasses()
{
    const ClassServices& classes = GetClassServices();
    sApplicationProperties[0].type = ClassTypeOr(classes.mouseCursorClass);
    sApplicationProperties[1].type = ClassTypeOr(classes.mdiWindowClass);
    sApplicationProperties[11].type = ClassTypeOr(classes.menuBarClass);
    // ExecutableFile needs both the FolderItem class and its getter.
    sApplicationProperties[13].getter = reinterpret_cast<RuntimeCode>(GetMemberServices().executableFile);
    const bool executableFile = classes.folderItemClass && sApplicationProperties[13].getter;
    sApplicationProperties[13].type = executableFile ? ClassTypeOr(classes.folderItemClass) : &kUnresolvedClassType;
    sApplicationProperties[14].type = ThreadClass();
    // ResourceFork, read-only: a new object over the application's resources on every read.
    const MemberServices& members = GetMemberServices();
    sApplicationProperties[16].getter = reinterpret_cast<RuntimeCode>(members.resourceFork);
    // Class and getter must both be there; with either one absent the row keeps the unresolved
    // type, as ExecutableFile does.
    sApplicationProperties[16].type =
        members.resourceFork && classes.resourceForkClass ? ClassTypeOr(classes.resourceForkClass) : &kUnresolvedClassType;
    // DockItem, read-only: made on first read and kept by the App object.
    sApplicationProperties[17].getter = reinterpret_cast<RuntimeCode>(members.appDockItem);
    sApplicationProperties[17].type =
        members.appDockItem && classes.dockItemClass ? ClassTypeOr(classes.dockItemClass) : &kUnresolvedClassType;
    sOpenDocumentParams[0].parameterType = ClassTypeOr(classes.folderItemClass);
    sAddPollableParams[0].parameterType = PollableInterface();
    sRemovePollableParams[0].parameterType = PollableInterface();
    sTrayItemParams[0].parameterType = TrayItemClass();
}

// Reference assignment to an object field: the field holds the new value
// before the old one is released.
void Assign(RuntimeObject* app, RuntimeObject* ApplicationObject::*member, RuntimeObject* value)
{
    RuntimeObject*& field = ApplicationFields(app)->*member;
    RuntimeObject* old = field;
    // Locking comes before the release so that assigning the object already held is harmless: with
    // a single reference the count goes 1, 2, 1, where the reverse order would drop it to 0 and
    // destroy the object.
    RuntimeLockObject(value);
    field = value;
    RuntimeUnlockObject(old);
}

} // namespace

// The definition is a function static filled in on the first call and returned unchanged
// afterwards. The class and member services must therefore be installed before that call; a
// service that arrives later no longer reaches the rows.
ObjectDefinition* ApplicationClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The types must be in place before KeepResolvedRows looks at the rows.
        ResolveForeignClasses();
        DefineClass(sDefinition, {
                                     .name = "Application",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ApplicationObject),
                                     .initializer = OX_IMPL(ApplicationInitializer),
                                     .finalizer = OX_IMPL(ApplicationFinalizer),
                                     .methods = KeepResolvedRows(sApplicationMethods),
                                     .properties = KeepResolvedRows(sApplicationProperties),
                                     .events = sApplicationEvents,
                                 });
        FillConstants(&sDefinition, sApplicationConstants, int32_t(std::size(sApplicationConstants)));
    }
    return &sDefinition;
}

RuntimeCode FindApplicationHandler(RuntimeObject* app, ApplicationHook hook)
{
    // The result is not needed; the call makes sure the class is defined, because the rows' hook
    // members are read next.
    ApplicationClass();
    return FindObjectCode(app, sApplicationEvents[int32_t(hook)].hook);
}

// Only for events whose handler takes the App object alone, since the code pointer is cast to that
// signature; OpenDocument, CancelClose and UnhandledException have callers with casts of their
// own.
void FireApplicationHook(RuntimeObject* app, ApplicationHook hook)
{
    if (RuntimeCode handler = FindApplicationHandler(app, hook))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(app);
}

RuntimeObject* CurrentApplicationObject()
{
    return gApplicationObject ? gApplicationObject : GetConsoleApplicationObject();
}

extern "C" OMBRIX_API void ApplicationInitializer(RuntimeObject* app)
{
    ApplicationObject* fields = ApplicationFields(app);
    // Null means no handler was added yet; ApplicationAddMenuHandler makes the map on the first
    // one.
    fields->menuHandlers = nullptr;
    fields->DockItem = nullptr;
    fields->AutoQuit = 0;
    fields->useGDIPlus = 0;
    // The MDI window exists once the windows subsystem provides its class
    // and the application has the class at run time.
    ObjectDefinition* mdiWindow = DefinitionOf(GetClassServices().mdiWindowClass);
    // The new instance's reference belongs to the field until the finalizer releases it. Without a
    // class, or when the lookup fails, nothing is created.
    if (mdiWindow && LookupObjectDefinition(mdiWindow)) fields->MDIWindow = CreateInstance(mdiWindow);
}

extern "C" OMBRIX_API void ApplicationFinalizer(RuntimeObject* app)
{
    ApplicationObject* fields = ApplicationFields(app);
    ApplicationRemoveAllPollableObjects();
    // Each field is set to null before its reference goes, so code that runs during the release
    // finds null rather than an object being destroyed.
    RuntimeUnlockObject(std::exchange(fields->MDIWindow, nullptr));
    RuntimeUnlockObject(std::exchange(fields->DockItem, nullptr));
    RuntimeUnlockObject(std::exchange(fields->MenuBar, nullptr));
    RuntimeUnlockObject(std::exchange(fields->MouseCursor, nullptr));
    // The field is an untyped pointer, so the cast is needed for the map's destructor to run;
    // deleting null, when no handler was ever added, does nothing.
    delete static_cast<MenuHandlerMap*>(std::exchange(fields->menuHandlers, nullptr));
    // Another App object may be the registered one; its registration must survive the end of this
    // object.
    if (gApplicationObject == app) gApplicationObject = nullptr;
}

extern "C" OMBRIX_API void ApplicationNewDocument(RuntimeObject* app)
{
    FireApplicationHook(app, ApplicationHook::NewDocument);
}

extern "C" OMBRIX_API void ApplicationOpenDocument(RuntimeObject* app, RuntimeObject* item)
{
    if (!app) {
        RaiseNilObjectException();
        return;
    }
    if (RuntimeCode handler = FindApplicationHandler(app, ApplicationHook::OpenDocument))
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(handler)(app, item);
}

void ApplicationOpenDocumentSpec(RuntimeObject* app, const FSSpec& spec)
{
    RuntimeCode handler = FindApplicationHandler(app, ApplicationHook::OpenDocument);
    auto folderItemFromSpec = GetApplicationServices().folderItemFromSpec;
    // Tested before the conversion, so that no FolderItem is made when nothing would receive it.
    if (!handler || !folderItemFromSpec) return;
    RuntimeObject* item = folderItemFromSpec(spec);
    if (!item) return;
    WhileOwning(item, [&] { reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(handler)(app, item); });
}

extern "C" OMBRIX_API void ApplicationAddMenuHandler(RuntimeObject* app, stringStorage* name, void* handler)
{
    if (!app || !name) {
        RaiseNilObjectException();
        return;
    }
    if (!handler) return;
    ApplicationObject* fields = ApplicationFields(app);
    if (!fields->menuHandlers) fields->menuHandlers = new MenuHandlerMap(kMenuHandlerBins);
    static_cast<MenuHandlerMap*>(fields->menuHandlers)->AddEntry(string(name), handler);
}

extern "C" OMBRIX_API void appMouseCursorSetter(RuntimeObject* app, intptr_t, RuntimeObject* cursor)
{
    if (!app) {
        RaiseNilObjectException();
        return;
    }
    Assign(app, &ApplicationObject::MouseCursor, cursor);
    UpdateMouseCursor();
    ApplicationServices& services = GetApplicationServices();
    // Stays false for a nil cursor, while no service is installed, and for a cursor without a
    // platform cursor; in these cases the platform cursor is reset to suit the mouse's position
    // instead.
    bool shown = cursor && services.showCursor && services.showCursor(cursor);
    if (!shown && services.resetPlatformCursor) services.resetPlatformCursor();
}

extern "C" OMBRIX_API RuntimeObject* AppMenuBarGetter(RuntimeObject* app, intptr_t)
{
    if (!app) {
        RaiseNilObjectException();
        return nullptr;
    }
    RuntimeObject* menuBar = ApplicationFields(app)->MenuBar;
    // The caller receives a reference of its own, so the menu bar outlives a later assignment to
    // the property.
    RuntimeLockObject(menuBar);
    return menuBar;
}

extern "C" OMBRIX_API void AppMenuBarSetter(RuntimeObject* app, intptr_t, RuntimeObject* menuBar)
{
    if (!app) {
        RaiseNilObjectException();
        return;
    }
    Assign(app, &ApplicationObject::MenuBar, menuBar);
}

extern "C" OMBRIX_API uint32_t AppGetCurrentEventTime(RuntimeObject* app, intptr_t)
{
    if (!app) {
        RaiseNilObjectException();
        return 0;
    }
    return GetCurrentEventTimeInTicks();
}

extern "C" OMBRIX_API void AppSleepCurrentThread(RuntimeObject* app, int32_t milliseconds)
{
    if (!app) {
        RaiseNilObjectException();
        return;
    }
    ThreadSleepCurrent(milliseconds);
}

extern "C" OMBRIX_API void ApplicationDoSingleEvent(RuntimeObject*, bool) {}
