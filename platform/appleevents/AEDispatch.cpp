#include "platform/appleevents/AEDispatch.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEStorage.h"
#include "platform/carbon/Processes.h"

namespace platform::appleevents {
namespace {

struct HandlerEntry {
    AEEventClass eventClass;
    AEEventID eventID;
    AEEventHandlerUPP handler;
    SRefCon refcon;
};

// Built on first use, so a handler can be installed from another file's static initialiser
// whatever the initialisation order.
std::vector<HandlerEntry>& Handlers()
{
    static std::vector<HandlerEntry> table;
    return table;
}

// Compares literally: an entry installed under typeWildCard is found only when typeWildCard is
// passed. The pointer goes into the vector, so it must not be used after an entry is added or
// erased.
HandlerEntry* FindExact(AEEventClass eventClass, AEEventID eventID)
{
    for (HandlerEntry& entry : Handlers())
        if (entry.eventClass == eventClass && entry.eventID == eventID) return &entry;
    return nullptr;
}

// A copy, so that a handler may change the table while it runs.
std::optional<HandlerEntry> FindHandler(AEEventClass eventClass, AEEventID eventID)
{
    // Most specific first, and class beats ID: with entries for (kCoreEventClass, typeWildCard)
    // and (typeWildCard, kAEAnswer), a kCoreEventClass/kAEAnswer event goes to the first.
    const std::pair<AEEventClass, AEEventID> order[] = {
        {eventClass, eventID}, {eventClass, typeWildCard}, {typeWildCard, eventID}, {typeWildCard, typeWildCard}};
    for (auto [c, i] : order)
        if (HandlerEntry* entry = FindExact(c, i)) return *entry;
    return std::nullopt;
}

// Disposes of the descriptor when the scope ends, also when a language
// exception unwinds through a handler.
struct ScopedDesc {
    // Starts null, so the destructor has nothing to free when the filling call fails or is not
    // reached.
    AEDesc desc{typeNull, nullptr};
    ScopedDesc() = default;
    // A copy would be a second owner of the same data, which would then be freed twice.
    ScopedDesc(const ScopedDesc&) = delete;
    ScopedDesc& operator=(const ScopedDesc&) = delete;
    ~ScopedDesc() { AEDisposeDesc(&desc); }
    AEDesc release()
    {
        AEDesc out = desc;
        // Resets without freeing, since the data now belongs to whoever receives the returned
        // descriptor.
        AEInitializeDesc(&desc);
        return out;
    }
};

bool BytesEqual(const std::vector<uint8_t>& bytes, const std::string& text)
{
    // The sizes must be compared first: std::equal reads as many characters from the text as there
    // are bytes.
    return bytes.size() == text.size() && std::equal(bytes.begin(), bytes.end(), text.begin());
}

std::vector<std::pair<OSType, AEEventHandlerProcPtr>>& StandIns()
{
    static std::vector<std::pair<OSType, AEEventHandlerProcPtr>> standIns;
    return standIns;
}

// The stand-in application the event is addressed to, or nil.
AEEventHandlerProcPtr StandInFor(const AppleEvent& event)
{
    ScopedDesc address;
    if (AEGetAttributeDesc(&event, keyAddressAttr, typeWildCard, &address.desc) != noErr) return nullptr;
    const std::vector<uint8_t>& bytes = BytesOf(address.desc);
    if (address.desc.descriptorType != typeApplSignature || bytes.size() != 4) return nullptr;
    const OSType signature = OSType(GetBE(bytes.data(), 4));
    for (const auto& [code, handler] : StandIns())
        if (code == signature && signature != carbon::CurrentProcessSignature()) return handler;
    return nullptr;
}

// Whether the address names the running process, or the error of one that does not.
OSErr ResolveTarget(const AppleEvent& event)
{
    ScopedDesc address;
    // An event without any address attribute counts as having an unknown address type; other
    // errors pass through.
    if (OSErr err = AEGetAttributeDesc(&event, keyAddressAttr, typeWildCard, &address.desc))
        return err == errAEDescNotFound ? errAEUnknownAddressType : err;
    const std::vector<uint8_t>& bytes = BytesOf(address.desc);
    switch (address.desc.descriptorType) {
    case typeProcessSerialNumber:
        if (bytes.size() != 8) return procNotFound;
        // The high word comes first: bytes 00 00 00 00 00 00 00 02 give the serial number {0, 2}.
        return carbon::IsCurrentProcess({uint32_t(GetBE(bytes.data(), 4)), uint32_t(GetBE(bytes.data() + 4, 4))})
                   ? noErr
                   : procNotFound;
    case typeApplSignature:
        return bytes.size() == 4 && GetBE(bytes.data(), 4) == carbon::CurrentProcessSignature() ? noErr
                                                                                                 : procNotFound;
    case typeApplicationBundleID: {
        const std::string own = carbon::CurrentProcessBundleIdentifier();
        // Without the empty check, a process with no bundle identifier would match an address
        // holding no bytes.
        return !own.empty() && BytesEqual(bytes, own) ? noErr : procNotFound;
    }
    case typeKernelProcessID:
        return bytes.size() == 4 && GetBE(bytes.data(), 4) == uint32_t(getpid()) ? noErr : procNotFound;
    default:
        return errAEUnknownAddressType;
    }
}

// An unreadable attribute gives 0, which then matches only wildcard entries or ones installed
// under 0.
OSType CodeAttribute(const AppleEvent& event, AEKeyword keyword)
{
    uint8_t bytes[4] = {};
    if (AEGetAttributePtr(&event, keyword, typeType, nullptr, bytes, 4, nullptr) != noErr) return 0;
    return OSType(GetBE(bytes, 4));
}

OSErr PutLongAttribute(AppleEvent& event, AEKeyword keyword, int32_t value)
{
    std::vector<uint8_t> bytes;
    PutBE(bytes, uint32_t(value), 4);
    return AEPutAttributePtr(&event, keyword, typeSInt32, bytes.data(), 4);
}

} // namespace

OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler, SRefCon refcon,
                            bool)
{
    // With nil kept out of the table, AESend can call an entry's handler without a check.
    if (!handler) return paramErr;
    // Replacing in place keeps one entry per class and ID, so searches may stop at the first
    // match.
    if (HandlerEntry* entry = FindExact(eventClass, eventID)) {
        entry->handler = handler;
        entry->refcon = refcon;
        return noErr;
    }
    Handlers().push_back({eventClass, eventID, handler, refcon});
    return noErr;
}

OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler, bool)
{
    std::vector<HandlerEntry>& table = Handlers();
    auto it = std::find_if(table.begin(), table.end(), [&](const HandlerEntry& entry) {
        return entry.eventClass == eventClass && entry.eventID == eventID && (!handler || entry.handler == handler);
    });
    if (it == table.end()) return errAEHandlerNotFound;
    table.erase(it);
    return noErr;
}

OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP* handler, SRefCon* refcon,
                        bool)
{
    HandlerEntry* entry = FindExact(eventClass, eventID);
    if (!entry) return errAEHandlerNotFound;
    if (handler) *handler = entry->handler;
    if (refcon) *refcon = entry->refcon;
    return noErr;
}

// A later registration replaces the earlier one. Registering nil makes StandInFor return nil, and
// AESend then takes the ordinary path.
void AERegisterApplicationStandIn(OSType signature, AEEventHandlerProcPtr handler)
{
    for (auto& [code, existing] : StandIns()) {
        if (code == signature) {
            existing = handler;
            return;
        }
    }
    StandIns().emplace_back(signature, handler);
}

OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode sendMode, AESendPriority, long timeOutInTicks,
             AEIdleUPP, AEFilterUPP)
{
    // Done before the first return, so the caller can dispose of the reply after any error.
    if (reply) AEInitializeDesc(reply);
    if (!event) return paramErr;
    if (FormOf(*event) != StorageForm::Event) return errAENotAppleEvent;
    // kAEWaitReply is 3 and covers the bits of kAENoReply (1) and kAEQueueReply (2), so it serves
    // as the mask; only both bits together mean waiting.
    const AESendMode replyMode = sendMode & kAEWaitReply;
    if (replyMode == 0) return errAEUnknownSendMode;
    const bool waits = replyMode == kAEWaitReply;
    // Must precede ResolveTarget, which answers procNotFound for another application's signature.
    if (AEEventHandlerProcPtr standIn = StandInFor(*event)) {
        ScopedDesc delivered, ignored;
        if (OSErr err = AEDuplicateDesc(event, &delivered.desc)) return err;
        const OSErr result = standIn(&delivered.desc, &ignored.desc, 0);
        return waits ? result : noErr;
    }
    if (OSErr err = ResolveTarget(*event)) return err;

    // The receiver's own copy of the event, and the reply it fills.
    ScopedDesc delivered;
    if (OSErr err = AEDuplicateDesc(event, &delivered.desc)) return err;
    if (OSErr err = PutLongAttribute(delivered.desc, keyTimeoutAttr, int32_t(timeOutInTicks))) return err;
    // Stays null when the sender does not wait, so a handler can be given a reply that is not an
    // event.
    ScopedDesc answer;
    if (waits) {
        ScopedDesc self;
        std::vector<uint8_t> psn;
        PutBE(psn, 0, 4);
        PutBE(psn, carbon::kCurrentProcess, 4);
        // The reply carries the event's return ID so the sender can pair the two; 0 if it cannot
        // be read.
        int16_t returnID = 0;
        uint8_t rtid[2] = {};
        if (AEGetAttributePtr(event, keyReturnIDAttr, typeSInt16, nullptr, rtid, 2, nullptr) == noErr)
            returnID = int16_t(GetBE(rtid, 2));
        OSErr err = MakeBytesDesc(typeProcessSerialNumber, psn, &self.desc);
        if (!err) err = AECreateAppleEvent(kCoreEventClass, kAEAnswer, &self.desc, returnID, 0, &answer.desc);
        if (err) return err;
    }

    const std::optional<HandlerEntry> entry =
        FindHandler(CodeAttribute(*event, keyEventClassAttr), CodeAttribute(*event, keyEventIDAttr));
    // Stands when no handler is found, and is then recorded in the reply like a handler's own
    // error.
    OSErr result = errAEEventNotHandled;
    if (entry) result = entry->handler(&delivered.desc, &answer.desc, entry->refcon);

    if (result != noErr && waits) {
        Size size = 0;
        // An error number the handler has already put in the reply is kept.
        if (AESizeOfParam(&answer.desc, keyErrorNumber, nullptr, &size) != noErr) {
            std::vector<uint8_t> bytes;
            // Widened with its sign before storing: -1708 becomes FF FF F9 54.
            PutBE(bytes, uint32_t(int32_t(result)), 4);
            AEPutParamPtr(&answer.desc, keyErrorNumber, typeSInt32, bytes.data(), 4);
        }
    }
    // If the sender waits but passed no reply, the answer is disposed of at the end of the scope.
    if (waits && reply) *reply = answer.release();
    return waits ? result : noErr;
}

} // namespace platform::appleevents
