/*
 * Turns the bytes of one keychain file into a KeychainFile and back, working purely in memory.
 * Parsing walks the records with a bounds-checked Reader and hands each item body to ParseItem,
 * which walks its nested records the same way. The first broken rule abandons the whole parse, so
 * a caller gets a complete KeychainFile or nothing. Writing builds each record body first, because
 * its length goes in front of it, and emits records in the order the parser demands. Secrets pass
 * through as sealed bytes in both directions.
 */
#include "platform/keychain/KeychainStore.h"

#include <cstring>
#include <set>

namespace platform::keychain {

namespace {

constexpr char kMagic[4] = {'O', 'X', 'K', 'C'};
constexpr uint16_t kVersion = 1;
constexpr uint16_t kWrappedKeyVersion = 2;

// These values are the kind bytes stored in the file, so renumbering one makes existing files
// unreadable. Kinds 4 and 5 are accepted only inside an item, the others only at the top level.
enum RecordKind : uint8_t {
    kPasswordRecord = 1,
    kNextIDRecord = 2,
    kItemRecord = 3,
    kAttributeRecord = 4,
    kSecretRecord = 5,
    kWrappedKeyRecord = 6,
};

// Reads from a byte range without ever passing its end.
class Reader {
public:
    // Borrows the bytes without copying them, so the buffer must outlive this reader and every
    // body reader cut from it.
    Reader(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    bool AtEnd() const { return mOffset == mSize; }
    bool Bytes(const uint8_t*& out, size_t count)
    {
        // mOffset never exceeds mSize, so the subtraction cannot wrap, whereas mOffset + count
        // could for a huge count. With 10 bytes and offset 6, a count of 4 passes and 5 fails.
        if (count > mSize - mOffset) return false;
        out = mBytes + mOffset;
        mOffset += count;
        return true;
    }
    bool U8(uint8_t& v)
    {
        const uint8_t* p;
        if (!Bytes(p, 1)) return false;
        v = p[0];
        return true;
    }
    bool U16(uint16_t& v)
    {
        const uint8_t* p;
        if (!Bytes(p, 2)) return false;
        v = uint16_t(p[0] << 8 | p[1]);
        return true;
    }
    bool U32(uint32_t& v)
    {
        const uint8_t* p;
        if (!Bytes(p, 4)) return false;
        // The casts come first because a byte promoted to int and shifted by 24 could reach the
        // sign bit.
        v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        return true;
    }
    // Everything not read yet.
    std::vector<uint8_t> Rest()
    {
        std::vector<uint8_t> rest(mBytes + mOffset, mBytes + mSize);
        mOffset = mSize;
        return rest;
    }
    // One record: its kind and a reader over its body.
    bool Record(uint8_t& kind, Reader& body)
    {
        uint32_t length;
        const uint8_t* p;
        // A failure here may leave the kind or length already consumed, so callers stop at the
        // first false instead of trying again.
        if (!U8(kind) || !U32(length) || !Bytes(p, length)) return false;
        body = Reader(p, length);
        return true;
    }

private:
    const uint8_t* mBytes;
    size_t mSize;
    size_t mOffset = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    // Highest byte first, to match Reader::U32: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutRecord(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& body)
{
    out.push_back(kind);
    PutU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Takes the reader by value, so the caller's copy does not advance. On false the item may be
// partly filled and must be dropped.
bool ParseItem(Reader body, StoredItem& item)
{
    if (!body.U32(item.id) || item.id == 0) return false;
    bool haveSecret = false;
    while (!body.AtEnd()) {
        uint8_t kind;
        Reader field(nullptr, 0);
        if (!body.Record(kind, field)) return false;
        if (kind == kAttributeRecord) {
            uint32_t tag;
            if (!field.U32(tag)) return false;
            const std::vector<uint8_t> bytes = field.Rest();
            std::string value(bytes.begin(), bytes.end());
            // The count is checked before inserting, so a 64th attribute is accepted and a 65th
            // refused.
            if (value.size() > kMaxAttributeBytes || item.attributes.size() >= kMaxAttributesPerItem) return false;
            // emplace leaves an existing tag alone and reports it, which turns a repeated tag into
            // a parse failure.
            if (!item.attributes.emplace(tag, std::move(value)).second) return false;
        } else if (kind == kSecretRecord) {
            if (haveSecret) return false;
            haveSecret = true;
            item.sealedSecret = field.Rest();
            if (item.sealedSecret.size() > kMaxSealedSecretBytes) return false;
        } else {
            return false;
        }
    }
    // An item with no secret record is refused, while one whose secret record is empty passes.
    return haveSecret;
}

} // namespace

std::optional<KeychainFile> ParseKeychainFile(const uint8_t* bytes, size_t size)
{
    Reader reader(bytes, size);
    const uint8_t* magic;
    uint16_t version;
    if (!reader.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return std::nullopt;
    if (!reader.U16(version) || (version != kVersion && version != kWrappedKeyVersion)) return std::nullopt;

    KeychainFile file;
    bool haveNextID = false;
    uint32_t itemCount = 0;
    bool first = true;
    // Catches repeated item IDs and, being sorted, gives the highest one at the end: with IDs 3
    // and 7, nextItemID must be at least 8.
    std::set<uint32_t> ids;
    while (!reader.AtEnd()) {
        uint8_t kind;
        Reader body(nullptr, 0);
        if (!reader.Record(kind, body)) return std::nullopt;
        if (kind == kWrappedKeyRecord) {
            const uint8_t *salt, *sealed;
            // The body must be exactly 76 bytes, 16 of salt and 60 sealed. Requiring it to come
            // first also rules out a second one.
            if (!first || version != kWrappedKeyVersion || !body.Bytes(salt, 16) || !body.Bytes(sealed, 60) ||
                !body.AtEnd())
                return std::nullopt;
            WrappedKey wrapped;
            std::memcpy(wrapped.salt.data(), salt, 16);
            std::memcpy(wrapped.sealed.data(), sealed, 60);
            file.wrappedKey = wrapped;
        } else if (kind == kPasswordRecord) {
            const uint8_t *salt, *derived;
            if (!first || version != kVersion || !body.Bytes(salt, 16) || !body.Bytes(derived, 32) || !body.AtEnd())
                return std::nullopt;
            PasswordCheck check;
            std::memcpy(check.salt.data(), salt, 16);
            std::memcpy(check.derived.data(), derived, 32);
            file.password = check;
        } else if (kind == kNextIDRecord) {
            if (haveNextID || !body.U32(file.nextItemID) || !body.U32(itemCount) || !body.AtEnd() ||
                itemCount > kMaxItems)
                return std::nullopt;
            haveNextID = true;
        } else if (kind == kItemRecord) {
            // Items need the declared count before them, and one beyond that count is refused
            // before it is parsed.
            if (!haveNextID || file.items.size() >= itemCount) return std::nullopt;
            StoredItem item;
            if (!ParseItem(body, item) || !ids.insert(item.id).second) return std::nullopt;
            file.items.push_back(std::move(item));
        } else {
            return std::nullopt;
        }
        first = false;
    }
    // A file cut short after a whole record still misses items.
    if (!haveNextID || file.items.size() != itemCount) return std::nullopt;
    // The second version exists for the wrapped key alone.
    if ((version == kWrappedKeyVersion) != file.wrappedKey.has_value()) return std::nullopt;
    // Every ID is below the next one to hand out, so none is handed out twice.
    if (!ids.empty() && *ids.rbegin() >= file.nextItemID) return std::nullopt;
    return file;
}

std::vector<uint8_t> SerializeKeychainFile(const KeychainFile& file)
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    // The version follows from the wrapped key alone. When both a wrapped key and a password check
    // are set, only the wrapped key is written, since the parser refuses a check in version 2.
    const uint16_t version = file.wrappedKey ? kWrappedKeyVersion : kVersion;
    out.push_back(uint8_t(version >> 8));
    out.push_back(uint8_t(version));
    if (file.wrappedKey) {
        std::vector<uint8_t> body(file.wrappedKey->salt.begin(), file.wrappedKey->salt.end());
        body.insert(body.end(), file.wrappedKey->sealed.begin(), file.wrappedKey->sealed.end());
        PutRecord(out, kWrappedKeyRecord, body);
    } else if (file.password) {
        std::vector<uint8_t> body(file.password->salt.begin(), file.password->salt.end());
        body.insert(body.end(), file.password->derived.begin(), file.password->derived.end());
        PutRecord(out, kPasswordRecord, body);
    }
    std::vector<uint8_t> next;
    PutU32(next, file.nextItemID);
    // Taken from the list itself, so it agrees with the item records written below.
    PutU32(next, uint32_t(file.items.size()));
    PutRecord(out, kNextIDRecord, next);
    for (const StoredItem& item : file.items) {
        std::vector<uint8_t> body;
        PutU32(body, item.id);
        // The map is ordered by tag, so the same attributes are written in the same order each
        // time.
        for (const auto& [tag, value] : item.attributes) {
            std::vector<uint8_t> field;
            PutU32(field, tag);
            field.insert(field.end(), value.begin(), value.end());
            PutRecord(body, kAttributeRecord, field);
        }
        // Written even when the sealed secret is empty, because ParseItem insists on this record.
        PutRecord(body, kSecretRecord, item.sealedSecret);
        PutRecord(out, kItemRecord, body);
    }
    return out;
}

} // namespace platform::keychain
