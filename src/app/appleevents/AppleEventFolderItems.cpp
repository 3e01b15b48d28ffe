// The FolderItem members of the Apple-event classes: a FolderItem travels as
// the 70 bytes of its FSSpec ('fss '), and one read from a descriptor is a
// new FolderItem over that FSSpec. The files subsystem supplies the two
// bridge functions; without it these members store and answer nothing.
#include <ombrix/appleevents.h>
#include <ombrix/files.h>

#include "app/appleevents/AEUtils.h"
#include "app/appleevents/AppleEventObject.h"

// The weak attribute makes the address null when nothing defines the function, so each use must
// test it before the call.
extern "C" void FolderItemSpec(RuntimeObject* item, FSSpec* spec) __attribute__((weak));
extern "C" RuntimeObject* FolderItemFromFSSpec(const FSSpec* spec) __attribute__((weak));

namespace {

ae::AEKeyword Keyword(stringStorage* keyword) { return AECodeFromString(string(keyword)); }

// The FSSpec data of a FolderItem; false for nil or an item without one.
bool SpecData(RuntimeObject* item, uint8_t (&bytes)[kFSSpecDataSize])
{
    if (!item || !FolderItemSpec) return false;
    FSSpec spec{};
    // parID is preset to -1, and the zeroed spec has an empty name, so that a FolderItemSpec call
    // which fills nothing in can be recognised below.
    spec.parID = -1;
    FolderItemSpec(item, &spec);
    const int32_t parID = spec.parID;
    // Both signs are needed to refuse the item. A spec with parID -1 but name[0] = 5 still passes,
    // and so does an empty name with any other parID.
    if (parID == -1 && spec.name[0] == 0) return false;
    FSSpecToDescData(spec, bytes);
    return true;
}

RuntimeObject* FolderItemOfData(const uint8_t (&bytes)[kFSSpecDataSize])
{
    if (!FolderItemFromFSSpec) return nullptr;
    const FSSpec spec = FSSpecFromDescData(bytes);
    return FolderItemFromFSSpec(&spec);
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* appleEventGetFolderItemParam(RuntimeObject* self, stringStorage* keyword)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    uint8_t bytes[kFSSpecDataSize];
    ae::Size actual = 0;
    // AEGetParamPtr copies no more than the buffer holds but reports the full data size in actual.
    // The size test thus refuses longer data that was cut off, and shorter data that leaves part
    // of bytes unset: with 40 bytes, the last 30 would be garbage.
    if (ae::AEGetParamPtr(&fields->event, Keyword(keyword), ae::typeFSS, nullptr, bytes, sizeof bytes, &actual) !=
            ae::noErr ||
        actual != ae::Size(sizeof bytes))
        return nullptr;
    return FolderItemOfData(bytes);
}

extern "C" OMBRIX_API void appleEventSetFolderItemParam(RuntimeObject* self, stringStorage* keyword, RuntimeObject* item)
{
    AppleEventObject* fields = AppleEventSelf(self);
    uint8_t bytes[kFSSpecDataSize];
    // A nil item returns before the put, so it leaves an existing parameter as it was and does not
    // clear it.
    if (!fields || !SpecData(item, bytes)) return;
    (void)ae::AEPutParamPtr(&fields->event, Keyword(keyword), ae::typeFSS, bytes, sizeof bytes);
}

extern "C" OMBRIX_API RuntimeObject* appleEventReplyFolderItemGetter(RuntimeObject* self, intptr_t)
{
    AppleEventObject* fields = AppleEventSelf(self);
    // An event that has not been sent has no reply yet and answers nil, just like a reply whose
    // direct object is no file specification.
    if (!fields || !fields->replyPtr) return nullptr;
    uint8_t bytes[kFSSpecDataSize];
    ae::Size actual = 0;
    if (ae::AEGetParamPtr(fields->replyPtr, ae::keyDirectObject, ae::typeFSS, nullptr, bytes, sizeof bytes, &actual) !=
            ae::noErr ||
        actual != ae::Size(sizeof bytes))
        return nullptr;
    return FolderItemOfData(bytes);
}

extern "C" OMBRIX_API void appleEventReplyFolderItemSetter(RuntimeObject* self, intptr_t, RuntimeObject* item)
{
    AppleEventObject* fields = AppleEventSelf(self);
    uint8_t bytes[kFSSpecDataSize];
    if (!fields || !fields->replyPtr || !SpecData(item, bytes)) return;
    (void)ae::AEPutParamPtr(fields->replyPtr, ae::keyDirectObject, ae::typeFSS, bytes, sizeof bytes);
}

extern "C" OMBRIX_API RuntimeObject* appleEventDescListGetFolderItemItem(RuntimeObject* self, int32_t index)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields) return nullptr;
    uint8_t bytes[kFSSpecDataSize];
    ae::Size actual = 0;
    // The index goes through unchanged, and the Apple Event Manager counts list items from 1.
    // Index 0 or one past the end is an error there and answers nil.
    if (ae::AEGetNthPtr(&fields->event, index, ae::typeFSS, nullptr, nullptr, bytes, sizeof bytes, &actual) !=
            ae::noErr ||
        actual != ae::Size(sizeof bytes))
        return nullptr;
    return FolderItemOfData(bytes);
}

// Index 0 tells AEPutPtr to add the data after the last item, so existing items keep their
// positions.
extern "C" OMBRIX_API void appleEventDescListAppendFolderItem(RuntimeObject* self, RuntimeObject* item)
{
    AppleEventObject* fields = AppleEventSelf(self);
    uint8_t bytes[kFSSpecDataSize];
    if (!fields || !SpecData(item, bytes)) return;
    (void)ae::AEPutPtr(&fields->event, 0, ae::typeFSS, bytes, sizeof bytes);
}
