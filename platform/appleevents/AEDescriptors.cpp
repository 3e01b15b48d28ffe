/*
 * Builds, reads and edits descriptors, whose storage is either plain bytes or a tree of items.
 * Putting and getting both copy through CloneStorage, so no two descriptors share data and each
 * result is disposed of separately. The pointer calls are thin layers over the descriptor calls:
 * they wrap bytes in a TemporaryDesc or copy bytes out through ReadAsPtr. Reads that ask for
 * another type go through AECoerceDesc. Most calls that allocate run inside Guarded, which turns a
 * failed allocation into a result code.
 */
#include "platform/appleevents/AEDescriptors.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEStorage.h"

namespace platform::appleevents {

// Copies the whole tree, calling itself for the data of each item and attribute. A failed
// allocation leaves as an exception, the partial copy freeing itself, so callers need Guarded or a
// handler of their own.
StoragePtr CloneStorage(const AEDataStorageType* data)
{
    if (!data) return nullptr;
    auto copy = std::make_unique<AEDataStorageType>();
    copy->form = data->form;
    copy->bytes = data->bytes;
    auto cloneItems = [](const std::vector<Item>& from, std::vector<Item>& to) {
        to.reserve(from.size());
        for (const Item& item : from) to.push_back(Item{item.keyword, item.type, CloneStorage(item.data.get())});
    };
    cloneItems(data->items, copy->items);
    cloneItems(data->attributes, copy->attributes);
    return copy;
}

// Moves the data instead of copying it. The descriptor is left null, so disposing of it later
// cannot free what the item now owns. desc must not be nil.
Item TakeIntoItem(AEKeyword keyword, AEDesc* desc)
{
    Item item{keyword, desc->descriptorType, StoragePtr(desc->dataHandle)};
    AEInitializeDesc(desc);
    return item;
}

// Takes over the byte vector and stores it under the type. It does not catch bad_alloc itself;
// AECreateDesc and AECoerceDesc do that around it. The result is reset before the allocation, so
// it is null if that throws.
OSErr MakeBytesDesc(DescType type, std::vector<uint8_t> bytes, AEDesc* result)
{
    if (!result) return paramErr;
    AEInitializeDesc(result);
    auto data = std::make_unique<AEDataStorageType>();
    data->bytes = std::move(bytes);
    result->descriptorType = type;
    result->dataHandle = data.release();
    return noErr;
}

namespace {

// Allocation failures of the standard containers become memFullErr.
template <class Work>
OSErr Guarded(Work&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
}

// Accepts a nil pointer only with size 0. A negative size is paramErr, and anything above
// 268435456 bytes (256 << 20) is memFullErr before memory is asked for.
OSErr CheckData(const void* dataPtr, Size dataSize)
{
    if (dataSize < 0 || (dataSize > 0 && !dataPtr)) return paramErr;
    if (dataSize > kMaxDescriptorData) return memFullErr;
    return noErr;
}

// The item list of a list, record or event, or nil.
std::vector<Item>* ItemsOf(const AEDesc* desc, bool keyed)
{
    if (!desc || !desc->dataHandle) return nullptr;
    StorageForm form = desc->dataHandle->form;
    if (form == StorageForm::Bytes) return nullptr;
    // With keyed set, plain lists are refused because their items have no meaningful keyword.
    // Without it, records and events can also be walked by position.
    if (keyed && form == StorageForm::List) return nullptr;
    return &desc->dataHandle->items;
}

// Only events have attributes, so nil here is what the attribute calls report as
// errAENotAppleEvent.
std::vector<Item>* AttributesOf(const AEDesc* desc)
{
    if (!desc || !desc->dataHandle || desc->dataHandle->form != StorageForm::Event) return nullptr;
    return &desc->dataHandle->attributes;
}

// The pointer refers into the vector and is good only until items are added or removed.
Item* FindKeyed(std::vector<Item>& items, AEKeyword keyword)
{
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.keyword == keyword; });
    return it == items.end() ? nullptr : &*it;
}

// Stores a copy of the descriptor under the keyword, replacing an item of the same keyword.
OSErr PutKeyed(std::vector<Item>& items, AEKeyword keyword, const AEDesc& desc)
{
    return Guarded([&] {
        // The copy is made before the items are touched. The source may lie inside them, where a
        // replacement or a growing vector would free it, and a failed copy leaves the items as
        // they were.
        StoragePtr data = CloneStorage(desc.dataHandle);
        if (Item* existing = FindKeyed(items, keyword)) {
            // A replaced item keeps its position, so indexes seen by AEGetNthDesc do not shift.
            existing->type = desc.descriptorType;
            existing->data = std::move(data);
        } else {
            items.push_back(Item{keyword, desc.descriptorType, std::move(data)});
        }
        return noErr;
    });
}

// A plain descriptor viewing caller bytes, for storing them through the desc calls.
struct TemporaryDesc {
    // Owns whatever is put in it, be it a copy of caller bytes or a coerced value, and frees it on
    // every return path. Starting null makes the destructor harmless when filling it fails.
    AEDesc desc{typeNull, nullptr};
    ~TemporaryDesc() { AEDisposeDesc(&desc); }
};

// Gives the caller an independent copy, either in the stored type or coerced to the desired one.
OSErr ReadAsDesc(const AEDesc& source, DescType desiredType, AEDesc* result)
{
    if (desiredType == typeWildCard || desiredType == source.descriptorType)
        return AEDuplicateDesc(&source, result);
    return AECoerceDesc(&source, desiredType, result);
}

// Coerces into a temporary, then copies at most maximumSize bytes. actualSize gets the full size,
// so a caller can see a cut: a 10-byte value read into 4 bytes copies 4 and reports 10. The
// outputs are written only on success.
OSErr ReadAsPtr(const AEDesc& source, DescType desiredType, DescType* typeCode, void* dataPtr, Size maximumSize,
                Size* actualSize)
{
    if (maximumSize < 0) return paramErr;
    TemporaryDesc coerced;
    if (OSErr err = ReadAsDesc(source, desiredType, &coerced.desc)) return err;
    // Keyed data has no byte form to copy.
    if (FormOf(coerced.desc) != StorageForm::Bytes) return errAEWrongDataType;
    const std::vector<uint8_t>& bytes = BytesOf(coerced.desc);
    const Size n = std::min<Size>(maximumSize, Size(bytes.size()));
    // A nil buffer is fine when nothing is to be copied, so a maximumSize of 0 serves to ask for
    // type and size alone.
    if (n > 0 && !dataPtr) return paramErr;
    if (n > 0) std::memcpy(dataPtr, bytes.data(), size_t(n));
    if (typeCode) *typeCode = coerced.desc.descriptorType;
    if (actualSize) *actualSize = Size(bytes.size());
    return noErr;
}

AEReturnID NextReturnID()
{
    // Return IDs are 16-bit and never 0 or kAutoGenerateReturnID.
    static std::atomic<uint16_t> sNext{0x1000};
    // The counter wraps at 16 bits, passing through 0xFFFF, which is -1, and then 0; the loop
    // skips both. IDs from 0x8000 up come out negative, and they repeat after a full round.
    for (;;) {
        const auto id = AEReturnID(sNext.fetch_add(1));
        if (id != 0 && id != kAutoGenerateReturnID) return id;
    }
}

} // namespace

// Frees nothing. A descriptor that owns data must go through AEDisposeDesc, or the data is lost.
// The calls that reset their result with this likewise expect one that owns nothing yet.
void AEInitializeDesc(AEDesc* desc)
{
    if (!desc) return;
    desc->descriptorType = typeNull;
    desc->dataHandle = nullptr;
}

OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result)
{
    if (!result) return paramErr;
    AEInitializeDesc(result);
    if (OSErr err = CheckData(dataPtr, dataSize)) return err;
    return Guarded([&] {
        const auto* bytes = static_cast<const uint8_t*>(dataPtr);
        // The bytes are copied, so the caller's buffer can go away afterwards. For size 0 with a
        // nil pointer the range is empty.
        return MakeBytesDesc(typeCode, std::vector<uint8_t>(bytes, bytes + dataSize), result);
    });
}

OSErr AEDisposeDesc(AEDesc* desc)
{
    if (!desc) return paramErr;
    // Frees nested items too, since each item owns its data. Deleting nil does nothing and the
    // descriptor is null afterwards, so disposing of it twice does no harm.
    delete desc->dataHandle;
    AEInitializeDesc(desc);
    return noErr;
}

OSErr AEDuplicateDesc(const AEDesc* desc, AEDesc* result)
{
    if (!desc || !result) return paramErr;
    return Guarded([&] {
        // The step that can fail comes first; if it does, the result is left unchanged.
        StoragePtr copy = CloneStorage(desc->dataHandle);
        const DescType type = desc->descriptorType;
        AEInitializeDesc(result);
        result->descriptorType = type;
        result->dataHandle = copy.release();
        return noErr;
    });
}

Size AEGetDescDataSize(const AEDesc* desc) { return desc ? Size(BytesOf(*desc).size()) : 0; }

OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize)
{
    if (!desc || maximumSize < 0) return paramErr;
    const std::vector<uint8_t>& bytes = BytesOf(*desc);
    // Longer data is cut to the buffer without an error, so callers that need it whole ask
    // AEGetDescDataSize first.
    const Size n = std::min<Size>(maximumSize, Size(bytes.size()));
    if (n > 0 && !dataPtr) return paramErr;
    if (n > 0) std::memcpy(dataPtr, bytes.data(), size_t(n));
    return noErr;
}

bool AECheckIsRecord(const AEDesc* desc) { return desc && HoldsKeyedItems(*desc); }

// The two unnamed parameters are ignored. The storage form and the type code are set together: the
// form decides which calls accept the descriptor, while the type is what coercion compares.
OSErr AECreateList(const void*, Size, bool isRecord, AEDescList* resultList)
{
    if (!resultList) return paramErr;
    AEInitializeDesc(resultList);
    return Guarded([&] {
        auto data = std::make_unique<AEDataStorageType>();
        data->form = isRecord ? StorageForm::Record : StorageForm::List;
        resultList->descriptorType = isRecord ? typeAERecord : typeAEList;
        resultList->dataHandle = data.release();
        return noErr;
    });
}

OSErr AECountItems(const AEDescList* list, long* count)
{
    if (!list || !count) return paramErr;
    // Passing false lets records and events be counted too; for an event this is its parameters,
    // not its attributes.
    std::vector<Item>* items = ItemsOf(list, false);
    if (!items) return errAEWrongDataType;
    *count = long(items->size());
    return noErr;
}

// Wraps the bytes in a temporary descriptor and leaves the list and index checks to AEPutDesc.
OSErr AEPutPtr(AEDescList* list, long index, DescType typeCode, const void* dataPtr, Size dataSize)
{
    if (OSErr err = CheckData(dataPtr, dataSize)) return err;
    TemporaryDesc item;
    if (OSErr err = AECreateDesc(typeCode, dataPtr, dataSize, &item.desc)) return err;
    return AEPutDesc(list, index, &item.desc);
}

OSErr AEPutDesc(AEDescList* list, long index, const AEDesc* desc)
{
    if (!list || !desc) return paramErr;
    // Records and events are refused, as their items need a keyword and go through AEPutParamDesc.
    if (FormOf(*list) != StorageForm::List || !list->dataHandle) return errAEWrongDataType;
    std::vector<Item>& items = list->dataHandle->items;
    const long count = long(items.size());
    // Index 0 and count + 1 both append, and 1 to count replaces. In a list of three items, 4
    // appends and 5 is illegal.
    if (index < 0 || index > count + 1) return errAEIllegalIndex;
    return Guarded([&] {
        // Copied before the list changes, so the source may be the list itself or share data with
        // the item being replaced.
        StoragePtr data = CloneStorage(desc->dataHandle);
        if (index == 0 || index == count + 1)
            items.push_back(Item{0, desc->descriptorType, std::move(data)});
        else
            items[size_t(index - 1)] = Item{0, desc->descriptorType, std::move(data)};
        return noErr;
    });
}

// Reads an item by its index, counted from 1, as bytes of the desired type. The keyword is written
// only on success and is 0 for items of a plain list.
OSErr AEGetNthPtr(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, DescType* typeCode,
                  void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!list) return paramErr;
    std::vector<Item>* items = ItemsOf(list, false);
    if (!items) return errAEWrongDataType;
    if (index < 1 || index > long(items->size())) return errAEIllegalIndex;
    const Item& item = (*items)[size_t(index - 1)];
    return Guarded([&] {
        // ViewOf lends the item's data without giving it away, so the view must not be disposed
        // of.
        OSErr err = ReadAsPtr(ViewOf(item), desiredType, typeCode, dataPtr, maximumSize, actualSize);
        if (err == noErr && keyword) *keyword = item.keyword;
        return err;
    });
}

OSErr AEGetNthDesc(const AEDescList* list, long index, DescType desiredType, AEKeyword* keyword, AEDesc* result)
{
    if (!list || !result) return paramErr;
    // Reset before the checks, so a failure leaves a null descriptor. It also means the result
    // must not be the list being read.
    AEInitializeDesc(result);
    std::vector<Item>* items = ItemsOf(list, false);
    if (!items) return errAEWrongDataType;
    if (index < 1 || index > long(items->size())) return errAEIllegalIndex;
    const Item& item = (*items)[size_t(index - 1)];
    return Guarded([&] {
        OSErr err = ReadAsDesc(ViewOf(item), desiredType, result);
        if (err == noErr && keyword) *keyword = item.keyword;
        return err;
    });
}

// Reports the type and size as stored. A coerced read can differ: a 2-byte 'shor' read as 'long'
// takes 4 bytes.
OSErr AESizeOfNthItem(const AEDescList* list, long index, DescType* typeCode, Size* dataSize)
{
    if (!list) return paramErr;
    std::vector<Item>* items = ItemsOf(list, false);
    if (!items) return errAEWrongDataType;
    if (index < 1 || index > long(items->size())) return errAEIllegalIndex;
    const AEDesc view = ViewOf((*items)[size_t(index - 1)]);
    if (typeCode) *typeCode = view.descriptorType;
    if (dataSize) *dataSize = AEGetDescDataSize(&view);
    return noErr;
}

OSErr AEPutParamPtr(AppleEvent* event, AEKeyword keyword, DescType typeCode, const void* dataPtr, Size dataSize)
{
    if (OSErr err = CheckData(dataPtr, dataSize)) return err;
    TemporaryDesc value;
    if (OSErr err = AECreateDesc(typeCode, dataPtr, dataSize, &value.desc)) return err;
    return AEPutParamDesc(event, keyword, &value.desc);
}

OSErr AEPutParamDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc)
{
    if (!event || !desc) return paramErr;
    // Accepts records as well as events. A plain list or byte data gives errAEWrongDataType.
    std::vector<Item>* items = ItemsOf(event, true);
    if (!items) return errAEWrongDataType;
    // Storing an item of the record inside itself copies it first.
    return PutKeyed(*items, keyword, *desc);
}

// Two failures are told apart: errAEDescNotFound means the keyword is absent, errAECoercionFail
// that it is there but has no form in the desired type.
OSErr AEGetParamPtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                    void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!event) return paramErr;
    std::vector<Item>* items = ItemsOf(event, true);
    if (!items) return errAEWrongDataType;
    Item* item = FindKeyed(*items, keyword);
    if (!item) return errAEDescNotFound;
    return Guarded([&] { return ReadAsPtr(ViewOf(*item), desiredType, typeCode, dataPtr, maximumSize, actualSize); });
}

OSErr AEGetParamDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result)
{
    if (!event || !result) return paramErr;
    // Cleared first, so every later error leaves the caller a null descriptor to dispose of.
    AEInitializeDesc(result);
    std::vector<Item>* items = ItemsOf(event, true);
    if (!items) return errAEWrongDataType;
    Item* item = FindKeyed(*items, keyword);
    if (!item) return errAEDescNotFound;
    return Guarded([&] { return ReadAsDesc(ViewOf(*item), desiredType, result); });
}

// Lets a caller size its buffer before AEGetParamPtr; the size is that of the stored type, before
// any coercion.
OSErr AESizeOfParam(const AppleEvent* event, AEKeyword keyword, DescType* typeCode, Size* dataSize)
{
    if (!event) return paramErr;
    std::vector<Item>* items = ItemsOf(event, true);
    if (!items) return errAEWrongDataType;
    Item* item = FindKeyed(*items, keyword);
    if (!item) return errAEDescNotFound;
    const AEDesc view = ViewOf(*item);
    if (typeCode) *typeCode = view.descriptorType;
    if (dataSize) *dataSize = AEGetDescDataSize(&view);
    return noErr;
}

OSErr AEDeleteParam(AppleEvent* event, AEKeyword keyword)
{
    if (!event) return paramErr;
    std::vector<Item>* items = ItemsOf(event, true);
    if (!items) return errAEWrongDataType;
    // Searches here instead of calling FindKeyed because erase needs an iterator. Erasing moves
    // later items down by one index.
    auto it = std::find_if(items->begin(), items->end(), [&](const Item& item) { return item.keyword == keyword; });
    if (it == items->end()) return errAEDescNotFound;
    items->erase(it);
    return noErr;
}

// Builds the event in a local descriptor, fills in its five attributes and hands it over only when
// all are stored. The target is copied, so the caller still owns and disposes of its own. A nil
// target is paramErr, with the result already null.
OSErr AECreateAppleEvent(AEEventClass eventClass, AEEventID eventID, const AEAddressDesc* target,
                         AEReturnID returnID, AETransactionID transactionID, AppleEvent* result)
{
    if (!result) return paramErr;
    AEInitializeDesc(result);
    if (!target) return paramErr;
    return Guarded([&] {
        auto data = std::make_unique<AEDataStorageType>();
        data->form = StorageForm::Event;
        AppleEvent event{typeAppleEvent, data.release()};
        // Only the marker value is replaced; another return ID is stored as given. The first
        // generated one is 0x1000, stored as bytes 10 00.
        if (returnID == kAutoGenerateReturnID) returnID = NextReturnID();
        std::vector<uint8_t> bytes;
        PutBE(bytes, eventClass, 4);
        // The form must already be Event here, since the attribute calls refuse other storage. The
        // bytes are copied, so the vector can be cleared and used again for the next value.
        OSErr err = AEPutAttributePtr(&event, keyEventClassAttr, typeType, bytes.data(), 4);
        bytes.clear();
        PutBE(bytes, eventID, 4);
        if (!err) err = AEPutAttributePtr(&event, keyEventIDAttr, typeType, bytes.data(), 4);
        bytes.clear();
        PutBE(bytes, uint16_t(returnID), 2);
        if (!err) err = AEPutAttributePtr(&event, keyReturnIDAttr, typeSInt16, bytes.data(), 2);
        bytes.clear();
        PutBE(bytes, uint32_t(transactionID), 4);
        if (!err) err = AEPutAttributePtr(&event, keyTransactionIDAttr, typeSInt32, bytes.data(), 4);
        if (!err) err = AEPutAttributeDesc(&event, keyAddressAttr, target);
        // A plain AEDesc has no destructor, so the partly filled event has to be freed by hand.
        if (err) {
            AEDisposeDesc(&event);
            return err;
        }
        *result = event;
        return noErr;
    });
}

OSErr AEPutAttributePtr(AppleEvent* event, AEKeyword keyword, DescType typeCode, const void* dataPtr,
                        Size dataSize)
{
    if (OSErr err = CheckData(dataPtr, dataSize)) return err;
    TemporaryDesc value;
    if (OSErr err = AECreateDesc(typeCode, dataPtr, dataSize, &value.desc)) return err;
    return AEPutAttributeDesc(event, keyword, &value.desc);
}

// Stores a copy among the attributes, which are kept apart from the parameters: the same keyword
// can be in both without a clash.
OSErr AEPutAttributeDesc(AppleEvent* event, AEKeyword keyword, const AEDesc* desc)
{
    if (!event || !desc) return paramErr;
    std::vector<Item>* attributes = AttributesOf(event);
    if (!attributes) return errAENotAppleEvent;
    return PutKeyed(*attributes, keyword, *desc);
}

// Works as AEGetParamPtr does, but on attributes. Numbers come back big-endian: the return ID 4096
// read as typeSInt32 gives the bytes 00 00 10 00.
OSErr AEGetAttributePtr(const AppleEvent* event, AEKeyword keyword, DescType desiredType, DescType* typeCode,
                        void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!event) return paramErr;
    std::vector<Item>* attributes = AttributesOf(event);
    if (!attributes) return errAENotAppleEvent;
    Item* item = FindKeyed(*attributes, keyword);
    if (!item) return errAEDescNotFound;
    return Guarded([&] { return ReadAsPtr(ViewOf(*item), desiredType, typeCode, dataPtr, maximumSize, actualSize); });
}

// The result is a copy, so changing or disposing of it does not affect the event.
OSErr AEGetAttributeDesc(const AppleEvent* event, AEKeyword keyword, DescType desiredType, AEDesc* result)
{
    if (!event || !result) return paramErr;
    AEInitializeDesc(result);
    std::vector<Item>* attributes = AttributesOf(event);
    if (!attributes) return errAENotAppleEvent;
    Item* item = FindKeyed(*attributes, keyword);
    if (!item) return errAEDescNotFound;
    return Guarded([&] { return ReadAsDesc(ViewOf(*item), desiredType, result); });
}

} // namespace platform::appleevents
