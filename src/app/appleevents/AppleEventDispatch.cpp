#include "app/appleevents/AppleEventDispatch.h"

#include <ombrix/application.h>

#include "app/appleevents/AEUtils.h"
#include "app/ApplicationClass.h"
#include "app/ApplicationQuit.h"
#include "app/appleevents/AppleEventObject.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/CompiledCalls.h"
#include "core/WhileHolding.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"

namespace {


using HandleAppleEventHandler = bool (*)(RuntimeObject* app, RuntimeObject* event, stringStorage* eventClass,
                                         stringStorage* eventID);

uint32_t CodeAttribute(const ae::AppleEvent& event, ae::AEKeyword keyword)
{
    uint8_t bytes[4] = {};
    ae::Size actual = 0;
    if (ae::AEGetAttributePtr(&event, keyword, ae::typeType, nullptr, bytes, 4, &actual) != ae::noErr || actual != 4)
        return 0;
    return AELoad32(bytes);
}

// Offers the event to the App object; true when its handler took it. The
// wrapper owns neither the event nor the reply: it is cut loose from both
// when the handler is done, so that a reference the handler kept never
// reaches descriptors that are gone. A raise from the handler counts as the
// event taken and goes on once the wrapper is released.
bool OfferToApplication(RuntimeObject* app, const ae::AppleEvent* event, ae::AppleEvent* reply,
                        uint32_t eventClass, uint32_t eventID)
{
    RuntimeCode handler = FindApplicationHandler(app, ApplicationHook::HandleAppleEvent);
    if (!handler || !LookupObjectDefinition(AppleEventClass())) return false;
    const string classText = AEStringFromCode(eventClass);
    const string idText = AEStringFromCode(eventID);
    RuntimeObject* wrapper = CreateInstance(AppleEventClass());
    if (!wrapper) return false;
    AppleEventObject* fields = AEObjectFields(wrapper);
    fields->event = *event;
    fields->replyPtr = reply;
    fields->owns = 0;
    fields->Timeout = 0;
    bool handled = false;
    DeferredRaise deferred;
    try {
        handled = reinterpret_cast<HandleAppleEventHandler>(handler)(app, wrapper, classText.Storage(),
                                                                     idText.Storage());
    } catch (...) {
        deferred.Catch();
        handled = true;
    }
    ae::AEInitializeDesc(&fields->event);
    fields->replyPtr = nullptr;
    ReleaseKeepingRaise(wrapper, deferred);
    deferred.Resume();
    return handled;
}

// Runs the installed menu bar's item of the kind; false when there is none.
bool RunStandardMenuItem(StandardMenuItem which)
{
    ApplicationServices& services = GetApplicationServices();
    if (!services.standardMenuItem || !services.runMenuItem) return false;
    RuntimeObject* item = services.standardMenuItem(which);
    if (!item) return false;
    WhileOwning(item, [&] { services.runMenuItem(item); });
    return true;
}

ae::OSErr OpenDocuments(const ae::AppleEvent& event)
{
    struct ScopedList {
        ae::AEDesc desc{ae::typeNull, nullptr};
        ~ScopedList() { ae::AEDisposeDesc(&desc); }
    } list;
    if (ae::OSErr err = ae::AEGetParamDesc(&event, ae::keyDirectObject, ae::typeAEList, &list.desc)) return err;
    ForEachDocumentSpec(list.desc, [](const FSSpec& spec) { ApplicationOpenDocumentSpec(gApplicationObject, spec); });
    return ae::noErr;
}

ae::OSErr HandleCoreEvent(const ae::AppleEvent& event, uint32_t eventClass, uint32_t eventID)
{
    if (eventClass != ae::kCoreEventClass) return ae::errAEEventNotHandled;
    switch (eventID) {
    case ae::kAEOpenApplication:
        FireApplicationHook(gApplicationObject, ApplicationHook::NewDocument);
        return ae::noErr;
    case ae::kAEOpenDocuments:
        return OpenDocuments(event);
    case ae::kAEQuitApplication:
        if (!RunStandardMenuItem(StandardMenuItem::Quit)) ApplicationQuit(gApplicationObject, 0);
        return ae::noErr;
    case ae::kAEShowPreferences:
        RunStandardMenuItem(StandardMenuItem::Preferences);
        return ae::noErr;
    default:
        return ae::errAEEventNotHandled;
    }
}

using CoreHandler = int32_t (*)(const void* event, void* reply, intptr_t refcon);

// A handler installed by the runtime core, called through its own signature.
ae::OSErr CallCoreHandler(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon handler)
{
    return ae::OSErr(reinterpret_cast<CoreHandler>(handler)(event, reply, 0));
}

[[maybe_unused]] const bool kInstalled = [] {
    GetStartupServices().installAppleEventHandler = [](uint32_t eventClass, uint32_t eventID) {
        InstallAEHandler(eventClass, eventID, &AEHandleAppleEvent);
    };
    NeighbourServices& neighbours = GetNeighbourServices();
    neighbours.newAppleEvent = &NewAppleEventForSignature;
    neighbours.installAppleEventHandler = [](uint32_t eventClass, uint32_t eventID, CoreHandler handler) -> int32_t {
        if (!handler) return ae::paramErr;
        return ae::AEInstallEventHandler(eventClass, eventID, &CallCoreHandler, reinterpret_cast<ae::SRefCon>(handler),
                                         false);
    };
    return true;
}();

} // namespace

ae::OSErr AEHandleAppleEvent(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon)
{
    if (!event) return ae::paramErr;
    const uint32_t eventClass = CodeAttribute(*event, ae::keyEventClassAttr);
    const uint32_t eventID = CodeAttribute(*event, ae::keyEventIDAttr);
    if (RuntimeObject* app = gApplicationObject)
        if (OfferToApplication(app, event, reply, eventClass, eventID)) return ae::noErr;
    return HandleCoreEvent(*event, eventClass, eventID);
}

void ForEachDocumentSpec(const ae::AEDescList& list, const std::function<void(const FSSpec&)>& visit)
{
    long count = 0;
    if (ae::AECountItems(&list, &count) != ae::noErr) return;
    for (long i = 1; i <= count; ++i) {
        uint8_t bytes[kFSSpecDataSize];
        ae::Size actual = 0;
        if (ae::AEGetNthPtr(&list, i, ae::typeFSS, nullptr, nullptr, bytes, sizeof bytes, &actual) != ae::noErr ||
            actual != ae::Size(sizeof bytes))
            continue;
        visit(FSSpecFromDescData(bytes));
    }
}
