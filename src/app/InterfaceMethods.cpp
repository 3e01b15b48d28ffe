#include "app/InterfaceMethods.h"

#include <ombrix/strings.h>

#include <cstring>
#include <functional>
#include <unordered_map>

#include "core/classes/BuiltinRuntimeClasses.h"

namespace {

// Tags of the two key forms, so that a folded key never meets a raw one.
constexpr char kFoldedKey = 'F';
constexpr char kRawKey = 'R';

// The encodings whose comparison folds the letters a-z of ASCII text (and
// nothing else of it), so that one folded key stands for every casing.
bool FoldsASCII(uint32_t encoding)
{
    return encoding == kEncodingASCII || encoding == kEncodingUTF8 || encoding == kEncodingMacRoman ||
           encoding == kEncodingUnknown;
}

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Where the first method of a name is: its index (-1 for none) and the name
// storage that entry held then, so that an entry renamed since is noticed.
struct Found {
    int32_t index;
    const stringStorage* name;
};

// Folded name -> the first method of that name.
using NameIndex = std::unordered_map<std::string, Found, KeyHash, std::equal_to<>>;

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
    std::unordered_map<const RuntimeClass*, ClassMethods> classes;
    uint32_t generation = 0;
    // The class asked about last, so that a walk over receivers of one
    // class skips the class lookup.
    const RuntimeClass* lastClass = nullptr;
    ClassMethods* lastMethods = nullptr;

    void Clear()
    {
        classes.clear();
        lastClass = nullptr;
        lastMethods = nullptr;
    }

    ClassMethods& For(const RuntimeClass* cls)
    {
        if (generation != RuntimeClassGeneration()) [[unlikely]] {
            Clear();
            generation = RuntimeClassGeneration();
        }
        if (cls != lastClass) {
            lastMethods = &classes[cls];
            lastClass = cls;
        }
        ClassMethods& methods = *lastMethods;
        if (!methods.FilledFrom(cls)) [[unlikely]] {
            methods.names.clear();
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

MethodName::MethodName(const string& name) : mName(name)
{
    const auto length = size_t(name.Length());
    const char* bytes = name.CString();
    const bool fold = FoldsASCII(name.Encoding()) && name.ContainsOnlyASCII();
    const size_t keyLength = 1 + (fold ? 0 : sizeof(uint32_t)) + length;
    char* key = nullptr;
    if (keyLength <= mShort.size()) {
        key = mShort.data();
        mShortLength = uint32_t(keyLength);
    } else {
        mLong.resize(keyLength);
        key = mLong.data();
    }
    if (fold) {
        *key++ = kFoldedKey;
        for (size_t i = 0; i < length; ++i) {
            const char c = bytes[i];
            key[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        return;
    }
    *key++ = kRawKey;
    const uint32_t encoding = name.Encoding();
    std::memcpy(key, &encoding, sizeof encoding);
    if (length) std::memcpy(key + sizeof encoding, bytes, length);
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
    const std::string_view key = name.Key();
    auto found = methods.names.find(key);
    if (found != methods.names.end()) {
        const Found at = found->second;
        if (at.index < 0) return nullptr;
        // An entry renamed in place since is looked up afresh.
        if (cls->methods.entries[at.index].name == at.name) return cls->methods.entries[at.index].function;
        methods.names.erase(found);
    }
    const int32_t index = ScanMethods(cls, name.Name());
    if (index < 0) {
        methods.names.emplace(std::string(key), Found{-1, nullptr});
        return nullptr;
    }
    methods.names.emplace(std::string(key), Found{index, cls->methods.entries[index].name});
    return cls->methods.entries[index].function;
}

void ForgetInterfaceMethods() { Cache().Clear(); }
