// The data behind a descriptor, shared by the Apple Event Manager stand-in's
// own files: plain bytes, or keyed items (list, record, event). Not for use
// outside platform/appleevents.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/appleevents/AEDataModel.h"

namespace platform::appleevents {

enum class StorageForm : uint8_t { Bytes, List, Record, Event };

struct Item;

struct AEDataStorageType {
    StorageForm form = StorageForm::Bytes;
    std::vector<uint8_t> bytes;     // Bytes
    std::vector<Item> items;        // List (keywords unused), Record and Event (parameters)
    std::vector<Item> attributes;   // Event
};

using StoragePtr = std::unique_ptr<AEDataStorageType>;

// One item of a list or record: an owned descriptor under a keyword.
struct Item {
    AEKeyword keyword = 0;
    DescType type = typeNull;
    StoragePtr data;  // nil: no data
};

// A deep copy (nil for nil).
StoragePtr CloneStorage(const AEDataStorageType* data);

inline StorageForm FormOf(const AEDesc& desc)
{
    return desc.dataHandle ? desc.dataHandle->form : StorageForm::Bytes;
}
inline bool HoldsKeyedItems(const AEDesc& desc)
{
    StorageForm form = FormOf(desc);
    return form == StorageForm::Record || form == StorageForm::Event;
}

// The item viewed as a descriptor that still belongs to the item.
inline AEDesc ViewOf(const Item& item) { return AEDesc{item.type, item.data.get()}; }

// Takes the descriptor's data into an item, leaving the descriptor null.
Item TakeIntoItem(AEKeyword keyword, AEDesc* desc);

// The bytes of a plain descriptor (empty for none or for keyed data).
inline const std::vector<uint8_t>& BytesOf(const AEDesc& desc)
{
    static const std::vector<uint8_t> kNone;
    return desc.dataHandle && desc.dataHandle->form == StorageForm::Bytes ? desc.dataHandle->bytes : kNone;
}

// A plain descriptor of the type holding the bytes.
OSErr MakeBytesDesc(DescType type, std::vector<uint8_t> bytes, AEDesc* result);

// Big-endian numbers in descriptor data.
inline void PutBE(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}
inline uint64_t GetBE(const uint8_t* p, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

} // namespace platform::appleevents
