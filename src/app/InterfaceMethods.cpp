#include "app/InterfaceMethods.h"

#include <ombrix/strings.h>

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"

namespace {

// Tags of the two key forms, so that a folded key never meets a raw one.
constexpr char kFoldedKey = 'F';
constexpr char kRawKey = 'R';

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The encodings whose comparison folds the letters a-z of ASCII text (and
// nothing else of it), so that one folded key stands for every casing.
bool FoldsASCII(uint32_t encoding)
{
    return encoding == kEncodingASCII || encoding == kEncodingUTF8 || encoding == kEncodingMacRoman ||
           encoding == kEncodingUnknown;
}

// Eight ASCII bytes with a-z made A-Z.
uint64_t UpperCased(uint64_t word)
{
    const uint64_t aboveA = word + (0x80 - 'a') * kOnes;     // high bit set from 'a' up
    const uint64_t aboveZ = word + (0x80 - 'z' - 1) * kOnes; // high bit set beyond 'z'
    const uint64_t letters = aboveA & ~aboveZ & kHighBits;
    return word ^ (letters >> 2);  // 0x80 >> 2 is the case bit 0x20
}

// Up to eight bytes as one little-endian word, zero-filled: a full word in
// one load, a short tail assembled in a register (a narrow copy into a
// word read back at once would stall the load).
uint64_t LoadWord(const char* bytes, size_t n)
{
    uint64_t word = 0;
    if (n == 8) {
        std::memcpy(&word, bytes, 8);
        return word;
    }
    for (size_t i = 0; i < n; ++i) word |= uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return word;
}

uint64_t Mix(uint64_t hash, uint64_t word)
{
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

// Whether the two keys are the same bytes, compared a word at a time (keys
// are short: a call of memcmp would cost more than the comparison).
bool SameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    size_t at = 0;
    for (; at + 8 <= a.size(); at += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        if (x != y) return false;
    }
    return LoadWord(a.data() + at, a.size() - at) == LoadWord(b.data() + at, b.size() - at);
}

size_t HashOfBytes(std::string_view key)
{
    uint64_t hash = key.size();
    for (size_t at = 0; at < key.size(); at += 8) {
        hash = Mix(hash, LoadWord(key.data() + at, key.size() - at < 8 ? key.size() - at : 8));
    }
    return size_t(hash);
}

// Where the first method of a name is: its index (-1 for none) and the name
// storage that entry held then, so that an entry renamed since is noticed.
struct Found {
    int32_t index = -1;
    const stringStorage* name = nullptr;
};

// Folded name -> the first method of that name: open addressing over a
// power-of-two table, at most half full.
class NameIndex {
public:
    Found* Find(std::string_view key, size_t hash)
    {
        if (mSlots.empty()) return nullptr;
        for (size_t i = hash & mMask;; i = (i + 1) & mMask) {
            Slot& slot = mSlots[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && SameBytes(slot.key, key)) return &slot.found;
        }
    }

    void Add(std::string_view key, size_t hash, Found found)
    {
        if ((mCount + 1) * 2 > mSlots.size()) Grow();
        Place(Slot{true, hash, std::string(key), found});
        ++mCount;
    }

    void Clear()
    {
        mSlots.clear();
        mMask = 0;
        mCount = 0;
    }

private:
    struct Slot {
        bool used = false;
        size_t hash = 0;
        std::string key;
        Found found;
    };

    void Place(Slot&& slot)
    {
        size_t i = slot.hash & mMask;
        while (mSlots[i].used) i = (i + 1) & mMask;
        mSlots[i] = std::move(slot);
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(mSlots);
        mSlots = std::vector<Slot>(old.empty() ? 8 : old.size() * 2);
        mMask = mSlots.size() - 1;
        for (Slot& slot : old)
            if (slot.used) Place(std::move(slot));
    }

    std::vector<Slot> mSlots;
    size_t mMask = 0;
    size_t mCount = 0;
};

// What is cached of one class: the method table it was filled from, and the
// answers so far.
struct ClassMethods {
    const RuntimeMethod* entries = nullptr;
    int32_t count = 0;
    NameIndex names;

    bool FilledFrom(const RuntimeClass* cls) const
    {
        return entries == cls->methods.entries && count == cls->methods.count;
    }
};

struct MethodCache {
    std::unordered_map<const RuntimeClass*, std::unique_ptr<ClassMethods>> classes;
    uint32_t generation = 0;
    // The classes asked about lately, by their address, so that a walk over
    // receivers of a few classes skips the class lookup.
    static constexpr size_t kRecent = 64;
    struct Recent {
        const RuntimeClass* cls = nullptr;
        ClassMethods* methods = nullptr;
    };
    std::array<Recent, kRecent> recent{};

    static size_t SlotOf(const RuntimeClass* cls)
    {
        return size_t((reinterpret_cast<uintptr_t>(cls) * 0x9E3779B97F4A7C15ull) >> 58);
    }

    void Clear()
    {
        classes.clear();
        recent.fill({});
    }

    ClassMethods& For(const RuntimeClass* cls)
    {
        if (generation != RuntimeClassGeneration()) [[unlikely]] {
            Clear();
            generation = RuntimeClassGeneration();
        }
        Recent& slot = recent[SlotOf(cls)];
        if (slot.cls != cls) [[unlikely]] {
            std::unique_ptr<ClassMethods>& methods = classes[cls];
            if (!methods) methods = std::make_unique<ClassMethods>();
            slot = {cls, methods.get()};
        }
        ClassMethods& methods = *slot.methods;
        if (!methods.FilledFrom(cls)) [[unlikely]] {
            methods.names.Clear();
            methods.entries = cls->methods.entries;
            methods.count = cls->methods.count;
        }
        return methods;
    }
};

MethodCache& Cache()
{
    static auto* cache = new MethodCache;  // outlives every object destroyed at exit
    return *cache;
}

// The first method of the class with that name, by the comparison of
// string ==; -1 when none.
int32_t ScanMethods(const RuntimeClass* cls, const string& name)
{
    for (int32_t i = 0; i < cls->methods.count; ++i)
        if (string(cls->methods.entries[i].name) == name) return i;
    return -1;
}

} // namespace

MethodName::MethodName(const string& name) : mString(&name)
{
    MakeKey(name.CString(), size_t(name.Length()), name.Encoding());
}

MethodName::MethodName(const char* name) : mText(name ? name : "")
{
    MakeKey(mText, std::strlen(mText), kEncodingASCII);
}

void MethodName::MakeKey(const char* bytes, size_t length, uint32_t encoding)
{
    const size_t foldedLength = 1 + length;
    char* key = mShort.data();
    if (foldedLength <= mShort.size()) {
        mShortLength = uint32_t(foldedLength);
    } else {
        mLong.assign(foldedLength, '\0');
        key = mLong.data();
    }
    // Folded and hashed eight bytes at a time; a byte beyond ASCII (or an
    // encoding that does not fold a-z) makes the key raw instead.
    bool folded = FoldsASCII(encoding);
    uint64_t hash = length;
    key[0] = kFoldedKey;
    for (size_t at = 0; folded && at < length; at += 8) {
        const size_t n = length - at < 8 ? length - at : 8;
        uint64_t word = LoadWord(bytes + at, n);
        if (word & kHighBits) {
            folded = false;
            break;
        }
        word = UpperCased(word);
        std::memcpy(key + 1 + at, &word, n);
        hash = Mix(hash, word);
    }
    if (folded) {
        mHash = size_t(hash);
        return;
    }
    const size_t rawLength = 1 + sizeof(uint32_t) + length;
    if (rawLength <= mShort.size()) {
        key = mShort.data();
        mShortLength = uint32_t(rawLength);
        mLong.clear();
    } else {
        mLong.assign(rawLength, '\0');
        key = mLong.data();
    }
    key[0] = kRawKey;
    std::memcpy(key + 1, &encoding, sizeof encoding);
    if (length) std::memcpy(key + 1 + sizeof encoding, bytes, length);
    mHash = HashOfBytes(Key());
}

const RuntimeClass* InterfaceClassOf(const ObjectDefinition* interface)
{
    static const ObjectDefinition* sDefinition = nullptr;
    static uint32_t sGeneration = 0;
    static const RuntimeClass* sClass = nullptr;
    if (!interface) return nullptr;
    if (interface != sDefinition || sGeneration != RuntimeClassGeneration()) {
        sClass = LookupObjectDefinition(interface);
        sDefinition = interface;
        sGeneration = RuntimeClassGeneration();
    }
    return sClass;
}

bool ClassImplements(const RuntimeClass* cls, const RuntimeClass* interface)
{
    for (int32_t i = 0; i < cls->interfaceCount; ++i)
        if (cls->interfaces[i].interface == interface) return true;
    return false;
}

RuntimeCode InterfaceMethod(RuntimeObject* object, const RuntimeClass* interface, const MethodName& name)
{
    if (!object || !interface) return nullptr;
    const RuntimeClass* cls = object->classPtr;
    if (!cls || !ClassImplements(cls, interface)) return nullptr;

    ClassMethods& methods = Cache().For(cls);
    if (Found* at = methods.names.Find(name.Key(), name.Hash())) {
        if (at->index < 0) return nullptr;
        const RuntimeMethod& entry = cls->methods.entries[at->index];
        if (entry.name == at->name) return entry.function;
        // The entry was renamed in place since: look again.
        methods.names.Clear();
    }
    const int32_t index = ScanMethods(cls, name.Name());
    if (index < 0) {
        methods.names.Add(name.Key(), name.Hash(), Found{});
        return nullptr;
    }
    methods.names.Add(name.Key(), name.Hash(), Found{index, cls->methods.entries[index].name});
    return cls->methods.entries[index].function;
}
