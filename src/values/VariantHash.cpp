// Hashes of variants: one per hidden class, the lookup of Operator_Hash
// methods, and the fall-backs for Dates and other objects.
#include "values/VariantHash.h"

#include <bit>
#include <cstring>
#include <cwchar>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/IntMap.h"
#include "text/String.h"
#include "text/StringStorage.h"
#include "values/dates/DateObject.h"
#include "values/VariantBoxes.h"
#include "values/VariantFastPath.h"

namespace {

// Swaps the two 16-bit halves: 0x12345678 becomes 0x56781234.
uint32_t Rotate16(uint32_t value) { return std::rotl(value, 16); }

// Shifts assemble the word byte by byte, so neither the alignment of the buffer nor the byte order
// of the machine matters.
uint32_t LoadBigEndian(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The hash of a 64-bit value's bytes, least significant first.
uint32_t HashLittleEndian64(uint64_t bits)
{
    // An upper word of zero leaves the hash of the lower word alone: 1 swaps to 0x01000000 and
    // rotates to 0x00000100, the same as Int32ValueHash(1).
    return Rotate16(__builtin_bswap32(uint32_t(bits))) ^ __builtin_bswap32(uint32_t(bits >> 32));
}

// A pointer-sized value as one 32-bit word: pointers of the low 4 GB keep
// their value, higher ones fold their upper half in.
uint32_t FoldAddress(uintptr_t address) { return uint32_t(address) ^ uint32_t(uint64_t(address) >> 32); }

// The text hash: each byte as a signed number, a-z counted as A-Z.
uint32_t HashText(const stringStorage* s)
{
    uint32_t h = 0;
    if (!s) return h;
    const unsigned char* bytes = StorageBytes(s);
    for (uint32_t i = 0; i < s->length; ++i) {
        unsigned char byte = bytes[i];
        // Folding covers ASCII letters only; bytes from 0x80 up pass unchanged and count as
        // negative below, 0xE9 as -23.
        if (byte >= 'a' && byte <= 'z') byte -= 0x20;
        // Unsigned arithmetic lets long texts wrap modulo 2^32. "ab" gives 65, then 65 * 31 + 66 =
        // 2081, as does "AB".
        h = h * 31 + uint32_t(int32_t(int8_t(byte)));
    }
    return h;
}

} // namespace

uint32_t HashMemory(const void* buffer, size_t n)
{
    if (!buffer) return 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    unsigned char first[4] = {0, 0, 0, 0};
    // Copying at most n bytes keeps short buffers from being read past their end; the two bytes 41
    // 42 load as 0x41420000 and hash to 0x00004142.
    std::memcpy(first, bytes, n < 4 ? n : 4);
    uint32_t h = Rotate16(LoadBigEndian(first));
    // The test compares before it decrements, so 12 bytes visit words 2 and 1, while fewer than 8
    // bytes visit none, even though i wraps when n / 4 is 0.
    for (size_t i = n / 4; i-- > 1;) h ^= LoadBigEndian(bytes + 4 * i);
    return h;
}

VariantHashFunction LookupHash(VariantObject* variant) { return variant ? LookupHashOfClass(variant->classPtr) : nullptr; }

VariantHashFunction LookupHashOfClass(RuntimeClass* cls)
{
    static IntMap<VariantHashFunction> sHashes;
    // Kept for one generation of classes: a class destroyed since may have
    // left its address to another.
    static uint32_t sGeneration = 0;
    // Must come before the lookup below, or a reused address could return the function of a
    // destroyed class.
    if (sGeneration != RuntimeClassGeneration()) {
        sHashes.DeleteAll();
        sGeneration = RuntimeClassGeneration();
    }
    const auto key = reinterpret_cast<IntMapKey>(cls);
    VariantHashFunction function = nullptr;
    // The result of GetEntry decides, not the function: a stored nil is a valid answer and spares
    // another scan.
    if (sHashes.GetEntry(key, function)) return function;
    static const string kName("Operator_Hash");
    for (int32_t i = 0; cls && i < cls->methods.count; ++i) {
        const RuntimeMethod& method = cls->methods.entries[i];
        // The name alone is not enough: an overload whose link name lacks the %i4% mark is passed
        // over and the scan goes on.
        if (string(method.name) == kName && std::strstr(StringToCString(method.linkName), "%i4%")) {
            function = reinterpret_cast<VariantHashFunction>(method.function);
            break;
        }
    }
    sHashes.AddEntry(key, function);
    return function;
}

extern "C" OMBRIX_API uint32_t VariantHash(VariantObject* variant)
{
    if (!variant) return 0;
    // Gives what the lookup would, because FastClass admits a class only when LookupHashOfClass
    // returns the library's own hash for it.
    if (const FastKind kind = FastKindOf(variant); kind != FastKind::Other) return FastHash(variant, kind);
    if (VariantHashFunction function = LookupHash(variant)) return function(variant);
    // Reached only without an Operator_Hash. Dates hash by their seconds, so separate objects with
    // equal totals agree; other objects hash by address, that is, by identity.
    if (ObjectIsa(variant, DateClass(), false))
        return HashBigEndian64(std::bit_cast<uint64_t>(DateTotalSeconds(variant)));
    return Rotate16(FoldAddress(reinterpret_cast<uintptr_t>(variant)));
}

// FastClass compares the registered hash with this function's address, and FastHash calls
// Int32ValueHash directly, so the two must keep giving equal results.
extern "C" OMBRIX_API uint32_t Int32ObjectHash(VariantObject* box) { return Int32ValueHash(BoxOf<Int32Box>(box)->value); }

extern "C" OMBRIX_API uint32_t UInt32ObjectHash(VariantObject* box)
{
    return Rotate16(__builtin_bswap32(BoxOf<UInt32Box>(box)->value));
}

extern "C" OMBRIX_API uint32_t Int64ObjectHash(VariantObject* box)
{
    return HashLittleEndian64(uint64_t(BoxOf<Int64Box>(box)->value));
}

extern "C" OMBRIX_API uint32_t UInt64ObjectHash(VariantObject* box)
{
    return HashLittleEndian64(BoxOf<UInt64Box>(box)->value);
}

extern "C" OMBRIX_API uint32_t SingleObjectHash(VariantObject* box)
{
    return Rotate16(std::bit_cast<uint32_t>(BoxOf<SingleBox>(box)->value));
}

extern "C" OMBRIX_API uint32_t DoubleObjectHash(VariantObject* box) { return DoubleValueHash(BoxOf<DoubleBox>(box)->value); }

extern "C" OMBRIX_API uint32_t CurrencyObjectHash(VariantObject* box)
{
    return HashBigEndian64(uint64_t(BoxOf<CurrencyBox>(box)->value));
}

extern "C" OMBRIX_API uint32_t BooleanObjectHash(VariantObject* box) { return BoxOf<BooleanBox>(box)->value; }

extern "C" OMBRIX_API uint32_t ColorObjectHash(VariantObject* box) { return Rotate16(BoxOf<ColorBox>(box)->value); }

extern "C" OMBRIX_API uint32_t OSTypeObjectHash(VariantObject* box) { return Rotate16(BoxOf<OSTypeBox>(box)->value); }

extern "C" OMBRIX_API uint32_t PtrObjectHash(VariantObject* box)
{
    return Rotate16(FoldAddress(reinterpret_cast<uintptr_t>(BoxOf<PtrBox>(box)->value)));
}

extern "C" OMBRIX_API uint32_t WindowPtrObjectHash(VariantObject* box)
{
    return Rotate16(FoldAddress(reinterpret_cast<uintptr_t>(BoxOf<WindowPtrBox>(box)->value)));
}

extern "C" OMBRIX_API uint32_t StringObjectHash(VariantObject* box) { return HashText(BoxOf<StringBox>(box)->value); }

// The length comes from the storage, so zero bytes inside the data count too.
extern "C" OMBRIX_API uint32_t StructureObjectHash(VariantObject* box)
{
    return HashText(BoxOf<StructureBox>(box)->data);
}

extern "C" OMBRIX_API uint32_t CStringObjectHash(VariantObject* box)
{
    const char* text = BoxOf<CStringBox>(box)->value;
    // The terminator is left out, and unlike in HashText case matters. "hello" hashes by "hell"
    // alone, since its fifth byte fills no whole word.
    return text ? HashMemory(text, std::strlen(text)) : 0;
}

extern "C" OMBRIX_API uint32_t WStringObjectHash(VariantObject* box)
{
    const wchar_t* text = BoxOf<WStringBox>(box)->value;
    // wcslen counts characters, while HashMemory needs bytes.
    return text ? HashMemory(text, sizeof(wchar_t) * std::wcslen(text)) : 0;
}

extern "C" OMBRIX_API uint32_t PStringObjectHash(VariantObject* box)
{
    const unsigned char* text = BoxOf<PStringBox>(box)->value;
    // The leading length byte is hashed with the text: 03 61 62 63 loads as 0x03616263 and gives
    // 0x62630361.
    return text ? HashMemory(text, size_t(text[0]) + 1) : 0;
}

extern "C" OMBRIX_API uint32_t CFStringRefObjectHash(VariantObject* box)
{
    string text;
    text.ConstructFromCFString(BoxOf<CFStringRefBox>(box)->value, uint32_t(-1));
    const stringStorage* s = text.Storage();
    return s ? HashMemory(s->buffer, size_t(s->length) + 1) : 0;
}
