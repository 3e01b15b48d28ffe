// The library's Apple-event handler: the App object's HandleAppleEvent
// first, then the core events the library answers itself.
#include "AETestSupport.h"
#include "app/AppTestSupport.h"

#include <ombrix/appleevents.h>

#include <cstring>

#include "app/appleevents/AppleEventDispatch.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/appleevents/AEUtils.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "common/HeldObject.h"
#include "core/startup/Startup.h"
#include "platform/appleevents/AEDescriptors.h"

namespace {

using namespace aetest;
using apptest::Log;
using apptest::Record;
using Strings = std::vector<std::string>;

stringStorage* S(const string& s) { return s.Storage(); }

// The classes are made before the fixture's start-up state and go after it.
struct WithAppleEventClasses {
    AppleEventRuntimeClasses classes_;
};

class AppleEventDispatch : public WithAppleEventClasses, public apptest::StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        RemoveLibraryHandlers();
        InstallAEHandler(Code("****"), Code("****"), &AEHandleAppleEvent);
    }
    void TearDown() override
    {
        RemoveLibraryHandlers();
        StartupTest::TearDown();
    }

    void StartApp(const apptest::AppBehaviour& behaviour)
    {
        gApplicationObject = RuntimeNewObject(apptest::MakeAppClass(behaviour));
        Log().clear();
    }

    // A core event to the running process, with its direct object when given.
    static HeldObject Event(const char* eventClass, const char* eventID)
    {
        HeldObject event = HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(AppleEventClass())));
        appleEventNewConstructor(event.get(), S(eventClass), S(eventID), S(""));
        return event;
    }
    static ae::OSErr Handle(const HeldObject& event)
    {
        Desc reply;
        return AEHandleAppleEvent(&AEObjectFields(event.get())->event, &reply.desc, 0);
    }
};

TEST_F(AppleEventDispatch, AHandlerAnsweringTrueTakesTheEventAndFillsTheReply)
{
    RuntimeObject* kept = nullptr;
    apptest::AppBehaviour behaviour;
    behaviour.handleAppleEvent = [&](RuntimeObject* event, const std::string&, const std::string&) {
        EXPECT_EQ(appleEventGetIntParam(event, S("valu")), 41);
        EXPECT_EQ(AEObjectFields(event)->Timeout, 0);
        EXPECT_FALSE(AEObjectFields(event)->owns);
        appleEventReplyIntegerSetter(event, 0, 42);
        kept = event;
        RuntimeLockObject(kept);
        return true;
    };
    behaviour.newDocument = [] {};
    StartApp(behaviour);

    HeldObject event = Event("aevt", "oapp");
    appleEventSetIntParam(event.get(), S("valu"), 41);
    ASSERT_TRUE(appleEventSend(event.get()));
    EXPECT_EQ(Log(), (Strings{"HandleAppleEvent aevt oapp"})) << "NewDocument is not fired";
    EXPECT_EQ(appleEventReplyIntegerGetter(event.get(), 0), 42);

    // A wrapper the handler kept no longer reaches the delivered event.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(AEObjectFields(kept)->event.dataHandle, nullptr);
    EXPECT_EQ(appleEventGetIntParam(kept, S("valu")), 0);
    EXPECT_EQ(appleEventReplyIntegerGetter(kept, 0), 0);
    RuntimeUnlockObject(kept);
}

TEST_F(AppleEventDispatch, AHandlerAnsweringFalseLeavesOpenApplicationToTheLibrary)
{
    apptest::AppBehaviour behaviour;
    behaviour.handleAppleEvent = [](RuntimeObject*, const std::string&, const std::string&) { return false; };
    behaviour.newDocument = [] {};
    StartApp(behaviour);
    EXPECT_EQ(Handle(Event("aevt", "oapp")), ae::noErr);
    EXPECT_EQ(Log(), (Strings{"HandleAppleEvent aevt oapp", "NewDocument"}));
    Log().clear();
    EXPECT_EQ(Handle(Event("core", "getd")), ae::errAEEventNotHandled);
    EXPECT_EQ(Handle(Event("aevt", "zzzz")), ae::errAEEventNotHandled);
    EXPECT_EQ(Log(), (Strings{"HandleAppleEvent core getd", "HandleAppleEvent aevt zzzz"}));
}

TEST_F(AppleEventDispatch, ARaiseFromTheHandlerGoesOnAfterTheWrapperIsCutLooseAndReleased)
{
    RuntimeObject* kept = nullptr;
    apptest::AppBehaviour behaviour;
    behaviour.handleAppleEvent = [&](RuntimeObject* event, const std::string&, const std::string&) -> bool {
        kept = event;
        RuntimeLockObject(kept);
        RaiseNilObjectException();
        return false;
    };
    behaviour.newDocument = [] {};
    StartApp(behaviour);
    HeldObject event = Event("aevt", "oapp");
    int32_t live = CountAllocatedObjects();
    std::string raised;
    OMBRIX_TRY { Handle(event); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    EXPECT_EQ(raised, "NilObjectException");
    EXPECT_EQ(Log(), (Strings{"HandleAppleEvent aevt oapp"})) << "the library's own handling does not follow";
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->refCount, 1) << "only the handler's own reference is left";
    EXPECT_EQ(AEObjectFields(kept)->event.dataHandle, nullptr);
    RuntimeUnlockObject(kept);
    EXPECT_EQ(CountAllocatedObjects(), live);
}

TEST_F(AppleEventDispatch, WithoutAnAppObjectTheCoreEventsStillAnswer)
{
    EXPECT_EQ(Handle(Event("aevt", "oapp")), ae::noErr);
    EXPECT_EQ(Handle(Event("aevt", "pref")), ae::noErr);
    EXPECT_EQ(Handle(Event("misc", "actv")), ae::errAEEventNotHandled);
}

TEST_F(AppleEventDispatch, OpenDocumentsFiresOpenDocumentForEveryFileThatReads)
{
    GetApplicationServices().folderItemFromSpec = [](const FSSpec& spec) {
        Record("folder item " + std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]) + " in " +
               std::to_string(spec.parID));
        return RuntimeNewObject(LookupObjectDefinition(AppleEventRecordClass()));
    };
    apptest::AppBehaviour behaviour;
    behaviour.openDocument = [](RuntimeObject* item) { EXPECT_NE(item, nullptr); };
    StartApp(behaviour);

    HeldObject event = Event("aevt", "odoc");
    Desc list;
    ae::AECreateList(nullptr, 0, false, &list.desc);
    for (const char* name : {"one", "two"}) {
        FSSpec spec{};
        spec.vRefNum = -100;
        spec.parID = 77;
        spec.name[0] = uint8_t(std::strlen(name));
        std::memcpy(spec.name + 1, name, spec.name[0]);
        uint8_t data[70];
        FSSpecToDescData(spec, data);
        ae::AEPutPtr(&list.desc, 0, Code("fss "), data, sizeof data);
        if (std::string(name) == "one") ae::AEPutPtr(&list.desc, 0, Code("TEXT"), "not a file", 10);
    }
    ae::AEPutParamDesc(&AEObjectFields(event.get())->event, Code("----"), &list.desc);
    EXPECT_EQ(Handle(event), ae::noErr);
    EXPECT_EQ(Log(), (Strings{"folder item one in 77", "OpenDocument", "folder item two in 77", "OpenDocument"}));

    // Without a direct object the manager's error is the answer.
    EXPECT_EQ(Handle(Event("aevt", "odoc")), ae::errAEDescNotFound);
}

TEST_F(AppleEventDispatch, QuitRunsTheQuitMenuItemWhenThereIsOne)
{
    static RuntimeObject* sItem = nullptr;
    ApplicationServices& services = GetApplicationServices();
    services.standardMenuItem = [](StandardMenuItem which) -> RuntimeObject* {
        if (which == StandardMenuItem::Preferences) {
            Record("no Preferences item");
            return nullptr;
        }
        RuntimeLockObject(sItem);
        return sItem;
    };
    services.runMenuItem = [](RuntimeObject* item) { Record(item == sItem ? "run Quit item" : "run other item"); };
    apptest::AppBehaviour behaviour;
    behaviour.cancelClose = [] { return true; };
    StartApp(behaviour);

    HeldObject item = HeldObject::Adopt(RuntimeNewObject(LookupObjectDefinition(AppleEventRecordClass())));
    sItem = item.get();
    EXPECT_EQ(Handle(Event("aevt", "quit")), ae::noErr);
    EXPECT_EQ(Handle(Event("aevt", "pref")), ae::noErr);
    EXPECT_EQ(Log(), (Strings{"run Quit item", "no Preferences item"}));
    EXPECT_EQ(item.get()->refCount, 1) << "the item's reference was given back";

    // Without the item the quit sequence starts (and the App object refuses it).
    Log().clear();
    sItem = nullptr;
    EXPECT_EQ(Handle(Event("aevt", "quit")), ae::noErr);
    EXPECT_EQ(Log(), (Strings{"CancelClose"}));
}

TEST(AppleEventDocuments, ItemsThatAreNoFileSpecificationsAreSkipped)
{
    Desc list;
    ae::AECreateList(nullptr, 0, false, &list.desc);
    uint8_t data[70] = {0xFF, 0x9C, 0, 0, 0, 2, 1, 'a'};
    ae::AEPutPtr(&list.desc, 0, Code("fss "), data, 70);
    ae::AEPutPtr(&list.desc, 0, Code("fss "), data, 69);  // too short
    ae::AEPutPtr(&list.desc, 0, Code("long"), data, 4);
    ae::AEPutPtr(&list.desc, 0, Code("fss "), data, 70);
    std::vector<FSSpec> specs;
    ForEachDocumentSpec(list.desc, [&](const FSSpec& spec) { specs.push_back(spec); });
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(specs[0].vRefNum, -100);
    EXPECT_EQ(int32_t(specs[0].parID), 2);
    EXPECT_EQ(specs[0].name[1], 'a');
}

} // namespace
