// The conversion engine: a one-entry cache of the last conversion, a
// relabelling shortcut for plain ASCII, the system converter kept for the
// last pair of encodings, and iconv when the system has no converter.
#include <vector>

#include "text/TextEncoding.h"

namespace enc = platform::encoding;

namespace {

// The last conversion. The cache holds a reference to the source storage, so
// that storage stays shared while cached: a write through MutableChar copies
// it first, and the label it had is part of the key, so neither a write nor a
// relabelling can hit an old entry.
struct ConversionCache {
    string source;
    uint32_t sourceEncoding = kEncodingUnknown;
    uint32_t target = kEncodingUnknown;
    string result;
};

ConversionCache& Cache()
{
    static ConversionCache cache;
    return cache;
}

// The converter made for the last pair.
struct ConverterCache {
    enc::TECObjectRef converter = nullptr;
    uint32_t from = kEncodingUnknown;
    uint32_t to = kEncodingUnknown;
    ~ConverterCache()
    {
        if (converter) enc::TECDisposeConverter(converter);
    }
};

ConverterCache& Converter()
{
    static ConverterCache cache;
    return cache;
}

constexpr size_t kChunk = 1024;

// Plain ASCII reads the same in UTF-8 and in every base encoding except EBCDIC.
bool RelabelsFromASCII(uint32_t target)
{
    if (target == kEncodingUTF8) return true;
    if (target > 0xFFFF || (target >= 0x100 && target <= 0x200)) return false;
    return !(target >= 0xC00 && target <= 0xCFF);
}

} // namespace

string ConvertEncoding(const string& s, uint32_t target)
{
    const uint32_t from = s.Encoding();
    if (target == kEncodingUnknown || s.Length() == 0 || from == kEncodingUnknown || from == target) return s;

    ConversionCache& cache = Cache();
    if (cache.source.Storage() == s.Storage() && cache.sourceEncoding == from && cache.target == target &&
        (cache.result.Length() == 0 || cache.result.Encoding() == target))
        return cache.result;
    cache.source = s;
    cache.sourceEncoding = from;
    cache.target = target;

    if (from == kEncodingASCII && RelabelsFromASCII(target)) {
        cache.result = string::FromBytes(s.CString(), size_t(s.Length()), target);
        return cache.result;
    }

    ConverterCache& converter = Converter();
    if (!converter.converter || converter.from != from || converter.to != target) {
        if (converter.converter) enc::TECDisposeConverter(converter.converter);
        converter.converter = nullptr;
        converter.from = from;
        converter.to = target;
        if (enc::TECCreateConverter(&converter.converter, from, target) != enc::noErr) converter.converter = nullptr;
    }
    if (converter.converter)
        cache.result = string::Adopt(ConvertTextMacOS(&converter.converter, s.Storage(), from, target));
    else
        cache.result = string::Adopt(ConvertTextUnix(s.Storage(), from, target));
    return cache.result;
}

stringStorage* ConvertTextMacOS(enc::TECObjectRef* converter, stringStorage* src, uint32_t from, uint32_t to)
{
    if (!converter || !*converter || !src) return nullptr;
    const string keep(src);
    std::vector<uint8_t> block;
    block.reserve(src->length + src->length / 2 + 16);
    uint8_t buffer[kChunk];
    const uint8_t* input = StorageBytes(src);
    size_t remaining = src->length;

    while (remaining > 0) {
        size_t used = 0;
        size_t made = 0;
        enc::TECConvertText(*converter, input, remaining, &used, buffer, kChunk, &made);
        if (used == 0 && made == 0) {
            // The converter is stuck: drop what it holds and replace it with a fresh one.
            enc::TECFlushText(*converter, buffer, kChunk, &made);
            enc::TECObjectRef fresh = nullptr;
            if (enc::TECCreateConverter(&fresh, from, to) == enc::noErr) {
                enc::TECDisposeConverter(*converter);
                *converter = fresh;
            }
            return nullptr;
        }
        block.insert(block.end(), buffer, buffer + made);
        input += used;
        remaining -= used;
    }
    for (;;) {
        size_t made = 0;
        const enc::OSStatus status = enc::TECFlushText(*converter, buffer, kChunk, &made);
        block.insert(block.end(), buffer, buffer + made);
        if (status != enc::kTECOutputBufferFullStatus || made == 0) break;
    }
    if (block.empty()) return nullptr;
    return NewStringStorage(block.data(), block.size(), to);
}
