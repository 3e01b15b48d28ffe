// Making, sending and disposing of AppleEvent objects, and the records'
// and lists' constructors and destructors.
#include <ombrix/appleevents.h>

#include <string>

#include "app/appleevents/AppleEventObject.h"
#include "core/util/ByteOrder.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Processes.h"
#include "platform/mach/Ports.h"

namespace {

// Waiting for the reply is essential: appleEventSend exposes the reply field as soon as AESend
// returns.
constexpr ae::AESendMode kSendMode = ae::kAEWaitReply | ae::kAECanInteract | ae::kAECanSwitchLayer;
// AESend takes its timeout in ticks, while the Timeout property is in seconds.
constexpr long kTicksPerSecond = 60;

// The address of the running process: 'psn ' {0, kCurrentProcess}.
ae::OSErr CurrentProcessAddress(ae::AEDesc* address)
{
    uint8_t psn[8];
    AEStore32(psn, 0);
    AEStore32(psn + 4, platform::carbon::kCurrentProcess);
    return ae::AECreateDesc(ae::typeProcessSerialNumber, psn, sizeof psn, address);
}

} // namespace

RuntimeObject* NewAppleEventForSignature(uint32_t eventClass, uint32_t eventID, uint32_t signature)
{
    ae::AEDesc target{ae::typeNull, nullptr};
    if (signature) {
        // The code goes through AEStore32 and not a plain copy of the integer, so its byte order
        // is fixed by that helper.
        uint8_t code[4];
        AEStore32(code, signature);
        (void)ae::AECreateDesc(ae::typeApplSignature, code, 4, &target);
    } else {
        (void)CurrentProcessAddress(&target);
    }
    return NewAppleEventObjectTo(eventClass, eventID, &target);
}

extern "C" OMBRIX_API void appleEventNewConstructor(RuntimeObject* self, stringStorage* eventClass,
                                                   stringStorage* eventID, stringStorage* bundleID)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return;
    const string identifier(bundleID);
    ae::AEDesc target{ae::typeNull, nullptr};
    // Without a bundle ID the event is addressed to the running process, as signature 0 does in
    // NewAppleEventForSignature.
    if (identifier.Length() > 0)
        (void)ae::AECreateDesc(ae::typeApplicationBundleID, identifier.CString(), identifier.Length(), &target);
    else
        (void)CurrentProcessAddress(&target);
    // AppleEventMakeEvent disposes of target whether or not the event is made, so the constructor
    // has nothing to release.
    AppleEventMakeEvent(fields, AECodeFromString(string(eventClass)), AECodeFromString(string(eventID)), &target);
}

extern "C" OMBRIX_API void appleEventDestructor(RuntimeObject* self)
{
    if (!self) return;
    AppleEventObject* fields = AEObjectFields(self);
    // An event the object merely wraps, with owns at 0, belongs to someone else and is left alone.
    if (fields->owns) ae::AEDisposeDesc(&fields->event);
    // A reply in the reply field came from this object's Send.
    ae::AEDisposeDesc(&fields->reply);
    // replyPtr may point at the field just disposed of. If it points at another reply, that one is
    // only forgotten, not disposed of.
    fields->replyPtr = nullptr;
}

// Serves objects that never Send, so it leaves the reply fields alone.
extern "C" OMBRIX_API void appleEventItemDestructor(RuntimeObject* self)
{
    if (!self) return;
    AppleEventObject* fields = AEObjectFields(self);
    if (fields->owns) ae::AEDisposeDesc(&fields->event);
}

// The third argument of AECreateList chooses the kind: true makes a keyed record, false a plain
// list.
extern "C" OMBRIX_API void appleEventRecordConstructor(RuntimeObject* self)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return;
    (void)ae::AECreateList(nullptr, 0, true, &fields->event);
    fields->owns = 1;
    fields->isRecord = 1;
}

extern "C" OMBRIX_API void appleEventDescListConstructor(RuntimeObject* self)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return;
    (void)ae::AECreateList(nullptr, 0, false, &fields->event);
    fields->owns = 1;
    // The flag is set for a list too, so it does not tell lists from records.
    fields->isRecord = 1;
}

extern "C" OMBRIX_API bool appleEventSend(RuntimeObject* self)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return false;
    // Only positive timeouts are scaled: 5 seconds become 300 ticks. Zero and negative values pass
    // unchanged, because -1 and -2 are the Apple Event Manager's own codes for the default timeout
    // and for no timeout. Widening to long comes before the multiplication.
    const long timeout = fields->Timeout > 0 ? long(fields->Timeout) * kTicksPerSecond : long(fields->Timeout);

    // A receive right stands for the reply port while the event is out.
    namespace mach = platform::mach;
    const mach::mach_port_t task = mach::mach_task_self();
    mach::mach_port_name_t port = 0;
    const bool havePort = mach::mach_port_allocate(task, mach::MACH_PORT_RIGHT_RECEIVE, &port) == mach::KERN_SUCCESS;
    // If no port could be allocated, the event is still sent, just without this attribute.
    if (havePort) {
        uint8_t bytes[4];
        AEStore32(bytes, port);
        (void)ae::AEPutAttributePtr(&fields->event, ae::keyReplyPortAttr, ae::typeMachPort, bytes, 4);
    }
    // A second Send replaces the first one's reply.
    if (fields->replyPtr == &fields->reply) fields->replyPtr = nullptr;
    // AESend overwrites the reply descriptor, so the old data must be released first. replyPtr was
    // dropped before that so it never points at a disposed reply.
    ae::AEDisposeDesc(&fields->reply);
    const ae::OSErr err =
        ae::AESend(&fields->event, &fields->reply, kSendMode, ae::kAENormalPriority, timeout, nullptr, nullptr);
    // The port is given back before the result is tested, so a failed send does not leak it.
    if (havePort) mach::mach_port_destroy(task, port);
    if (err != ae::noErr) return false;
    // Set only on success, so a failed Send does not expose the reply field.
    fields->replyPtr = &fields->reply;
    return true;
}
