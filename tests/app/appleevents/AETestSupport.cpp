/*
 * Makes the run-time classes the tests need, converts codes, numbers and descriptors to plain C++
 * values, and routes Apple events to C++ closures. The event manager takes a plain function and a
 * reference value, so one shared Dispatch function is installed, and the reference value points at
 * the key of a map that holds the closures. An InstalledHandler adds the map entry before it
 * installs and erases it after it removes, so Dispatch can find its closure for as long as an
 * event may arrive.
 */
#include "AETestSupport.h"

#include <map>

#include "app/appleevents/AppleEventObject.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"

namespace aetest {
namespace {

std::map<std::pair<uint32_t, uint32_t>, Handler>& Handlers()
{
    static std::map<std::pair<uint32_t, uint32_t>, Handler> handlers;
    return handlers;
}

ae::OSErr Dispatch(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon refcon)
{
    auto key = reinterpret_cast<const std::pair<uint32_t, uint32_t>*>(refcon);
    // `at` doesn't insert, so a key with no entry throws instead of calling an empty handler.
    return Handlers().at(*key)(*event, *reply);
}

} // namespace

AppleEventRuntimeClasses::AppleEventRuntimeClasses()
{
    // Object comes first, and classes that already have a run-time class are left out of mMade, so
    // the destructor doesn't destroy what it didn't make.
    for (ObjectDefinition* defn : {ObjectClass(), AppleEventClass(), AppleEventRecordClass(), AppleEventDescListClass(),
                                   AppleEventObjectSpecifierClass(), AppleEventTemplateClass(), AppleEventTargetClass()})
        if (!LookupObjectDefinition(defn)) mMade.push_back(PluginLookupObjectDefinition(defn));
}

AppleEventRuntimeClasses::~AppleEventRuntimeClasses()
{
    while (!mMade.empty()) {
        RuntimeDestroyClass(mMade.back());
        mMade.pop_back();
    }
}

std::string CodeText(uint32_t code)
{
    return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

uint32_t CodeOf(const std::string& text) { return AECodeFromBytes(text.data(), long(text.size())); }

std::vector<uint8_t> BE32(uint32_t value)
{
    return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

std::vector<uint8_t> BE16(uint16_t value) { return {uint8_t(value >> 8), uint8_t(value)}; }

std::vector<uint8_t> DataOf(const ae::AEDesc& desc)
{
    std::vector<uint8_t> bytes(size_t(ae::AEGetDescDataSize(&desc)));
    ae::AEGetDescData(&desc, bytes.data(), ae::Size(bytes.size()));
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

Stored StoredParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    Desc value;
    Stored stored;
    // On failure the untouched `stored` goes back, with type 0 and no data.
    if (ae::AEGetParamDesc(&record, keyword, ae::typeWildCard, &value.desc) != ae::noErr) return stored;
    stored.type = value.desc.descriptorType;
    stored.data = DataOf(value.desc);
    return stored;
}

std::string Take(stringStorage* storage)
{
    const string s = string::Adopt(storage);
    return BytesOf(s);
}

std::string BytesOf(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

InstalledHandler::InstalledHandler(uint32_t eventClass, uint32_t eventID, Handler handler)
    : mClass(eventClass), mID(eventID)
{
    // Map nodes don't move when others are added or erased, so the address of the key stays good
    // as a reference value until this entry is erased.
    auto [it, inserted] = Handlers().insert_or_assign({eventClass, eventID}, std::move(handler));
    ae::AEInstallEventHandler(eventClass, eventID, &Dispatch, reinterpret_cast<ae::SRefCon>(&it->first), false);
}

InstalledHandler::~InstalledHandler()
{
    // Remove first, erase second: the installed handler's reference value points into the map
    // entry.
    ae::AERemoveEventHandler(mClass, mID, &Dispatch, false);
    Handlers().erase({mClass, mID});
}

void RemoveLibraryHandlers()
{
    // Each successful call removes one handler, so the loop runs until the manager reports an
    // error.
    while (ae::AERemoveEventHandler(Code("****"), Code("****"), nullptr, false) == ae::noErr) {}
    while (ae::AERemoveEventHandler(Code("aevt"), Code("quit"), nullptr, false) == ae::noErr) {}
}

} // namespace aetest
