/*
 * Converts a descriptor from one type to another by way of a neutral value. AECoerceDesc first
 * settles the identical and wildcard types, then picks a path by the storage form. Byte data goes
 * through Decode into a Value and through Encode into the target's bytes, so any readable source
 * type can meet any writable target without a function for each pair. Records are only relabelled
 * or wrapped in a list, and aliases to be turned into file specs skip the Value step. A pair that
 * no path handles ends as errAECoercionFail.
 */
#include "platform/appleevents/AECoercion.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEStorage.h"
#include "platform/carbon/Aliases.h"
#include "platform/encoding/TextEncodingConverter.h"

namespace platform::appleevents {
namespace {

namespace carbon = platform::carbon;

using Bytes = std::vector<uint8_t>;

constexpr encoding::TextEncoding kMacRoman = 0;
constexpr encoding::TextEncoding kUTF16BE = 0x10000100;

bool IsIntegerType(DescType t) { return t == typeSInt16 || t == typeSInt32 || t == typeUInt32 || t == typeSInt64; }
bool IsFloatType(DescType t) { return t == typeIEEE32BitFloatingPoint || t == typeIEEE64BitFloatingPoint; }
bool IsBooleanType(DescType t) { return t == typeBoolean || t == typeTrue || t == typeFalse; }
bool IsCodeType(DescType t) { return t == typeType || t == typeEnumerated || t == typeKeyword || t == typeProperty; }
bool IsTextType(DescType t) { return t == typeChar || t == typeUnicodeText; }

// Types whose data is bytes of a fixed meaning: a record never becomes one.
bool IsPlainType(DescType t)
{
    // A type missing here counts as a record type, so AECoerceDesc would relabel a record as that
    // type and keep its keyed items. A new type with a fixed byte layout therefore has to be
    // added.
    return IsIntegerType(t) || IsFloatType(t) || IsBooleanType(t) || IsCodeType(t) || IsTextType(t) ||
           t == typeNull || t == typeAEList || t == typeAppleEvent || t == typeFSS || t == typeFileURL ||
           t == typeAlias || t == typeProcessSerialNumber || t == typeApplSignature ||
           t == typeApplicationBundleID || t == typeKernelProcessID || t == typeMachPort || t == typeStyledText;
}

// Feeds the input through a converter in pieces of at most 1024 output bytes, then flushes what
// the converter still holds. Empty input skips the first loop but is still flushed. Nothing is
// returned on a converter error, even if part of the text was already converted.
std::optional<Bytes> ConvertText(const Bytes& in, encoding::TextEncoding from, encoding::TextEncoding to)
{
    using namespace encoding;
    TECObjectRef converter = nullptr;
    if (TECCreateConverter(&converter, from, to) != encoding::noErr) return std::nullopt;
    Bytes out;
    uint8_t buffer[1024];
    bool ok = true;
    size_t position = 0;
    while (position < in.size()) {
        size_t used = 0, made = 0;
        OSStatus status = TECConvertText(converter, in.data() + position, in.size() - position, &used, buffer,
                                         sizeof buffer, &made);
        out.insert(out.end(), buffer, buffer + made);
        position += used;
        // A full buffer is not a failure: its bytes are already saved in out, and the next round
        // goes on from position.
        if (status != encoding::noErr && status != kTECOutputBufferFullStatus) {
            ok = false;
            break;
        }
        // A call that neither reads nor writes would repeat forever, so the loop ends here.
        if (used == 0 && made == 0) break;
    }
    // Starts as if the buffer were full so that the flush runs at least once, and repeats while
    // more output is waiting. After a conversion error ok is false and the flush is skipped.
    for (OSStatus status = kTECOutputBufferFullStatus; ok && status == kTECOutputBufferFullStatus;) {
        size_t made = 0;
        status = TECFlushText(converter, buffer, sizeof buffer, &made);
        out.insert(out.end(), buffer, buffer + made);
        if (status != encoding::noErr && status != kTECOutputBufferFullStatus) ok = false;
    }
    TECDisposeConverter(converter);
    if (!ok) return std::nullopt;
    return out;
}

// A plain value read from descriptor data.
struct Text {
    // Text is held as Mac Roman whatever type it came from, so parsing and comparing work on
    // single bytes.
    Bytes macRoman;
};
// A type of its own, so that a four-character code is not taken for a number: AsNumber finds no
// number in it, and TextOf writes its four characters.
struct Code {
    uint32_t code;
};
using Value = std::variant<std::monostate, int64_t, double, bool, Code, Text>;

// The result points into the given bytes and is valid only while they live. Text made only of
// blanks gives an empty view, which both parsers reject.
std::string_view Trimmed(const Bytes& text)
{
    std::string_view s(reinterpret_cast<const char*>(text.data()), text.size());
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The whole view must be a number: "12" gives 12, while "12abc" stops early and gives nothing.
// from_chars does not accept a leading plus, so it is removed first. A number beyond 64 bits also
// gives nothing.
std::optional<int64_t> ParseInteger(std::string_view s)
{
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view s)
{
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads words such as "inf" and "nan"; the isfinite test keeps these from
    // counting as numbers.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads big-endian data into a Value. Fixed-size types need exactly their size; a wrong size, an
// unknown type or text that cannot be converted gives monostate, from which Encode can make
// nothing.
Value Decode(DescType type, const Bytes& b)
{
    auto sized = [&](size_t n) { return b.size() == n; };
    switch (type) {
    case typeSInt16:
        // The narrow cast restores the sign before widening: bytes FF FE become -2, not 65534.
        if (sized(2)) return int64_t(int16_t(GetBE(b.data(), 2)));
        break;
    case typeSInt32:
        if (sized(4)) return int64_t(int32_t(GetBE(b.data(), 4)));
        break;
    case typeUInt32:
        // Stays unsigned on the way to 64 bits, so FF FF FF FF is 4294967295 here but -1 as
        // typeSInt32.
        if (sized(4)) return int64_t(uint32_t(GetBE(b.data(), 4)));
        break;
    case typeSInt64:
        if (sized(8)) return int64_t(GetBE(b.data(), 8));
        break;
    case typeIEEE32BitFloatingPoint:
        if (sized(4)) return double(std::bit_cast<float>(uint32_t(GetBE(b.data(), 4))));
        break;
    case typeIEEE64BitFloatingPoint:
        if (sized(8)) return std::bit_cast<double>(GetBE(b.data(), 8));
        break;
    case typeBoolean:
        if (sized(1)) return b[0] != 0;
        break;
    case typeTrue:
        // The type alone carries the value, so the data is not looked at.
        return true;
    case typeFalse:
        return false;
    case typeChar:
        return Text{b};
    case typeUnicodeText:
        if (auto roman = ConvertText(b, kUTF16BE, kMacRoman)) return Text{std::move(*roman)};
        break;
    default:
        if (IsCodeType(type) && sized(4)) return Code{uint32_t(GetBE(b.data(), 4))};
        break;
    }
    return std::monostate{};
}

// The value as a number: integers stay integers, text is read as one.
std::optional<std::variant<int64_t, double>> AsNumber(const Value& v)
{
    if (auto i = std::get_if<int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto b = std::get_if<bool>(&v)) return int64_t(*b ? 1 : 0);
    if (auto t = std::get_if<Text>(&v)) {
        std::string_view s = Trimmed(t->macRoman);
        // The integer reading comes first to keep all 64 bits, which a double could not. "3.0"
        // fails it at the point and is then read as the double 3.0.
        if (auto i = ParseInteger(s)) return *i;
        if (auto d = ParseFloat(s)) return *d;
    }
    return std::nullopt;
}

// Gives the value only when it is whole and within low and high, both included. For a 16-bit
// target, 32767 passes, 32768 fails, 3.0 becomes 3 and 3.5 fails.
std::optional<int64_t> AsInteger(const Value& v, int64_t low, int64_t high)
{
    auto n = AsNumber(v);
    if (!n) return std::nullopt;
    if (auto i = std::get_if<int64_t>(&*n)) {
        if (*i < low || *i > high) return std::nullopt;
        return *i;
    }
    const double d = std::get<double>(*n);
    // NaN fails the first test because it is unequal to itself. An infinity passes that test but
    // falls outside the range.
    if (d != std::floor(d) || d < double(low) || d > double(high)) return std::nullopt;
    // The upper bound of a 64-bit range rounds up as a double.
    if (d >= 9223372036854775807.0) return std::nullopt;
    return int64_t(d);
}

// Gives the value as Mac Roman bytes. Text comes back untouched, blanks included, and monostate
// gives nothing.
std::optional<Bytes> TextOf(const Value& v)
{
    auto fromString = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    if (auto t = std::get_if<Text>(&v)) return t->macRoman;
    char buffer[64];
    if (auto i = std::get_if<int64_t>(&v)) {
        // A 64-bit integer takes at most 20 characters, so the buffer cannot be too small and ec
        // needs no check.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *i);
        return fromString(std::string_view(buffer, size_t(end - buffer)));
    }
    if (auto d = std::get_if<double>(&v)) {
        // to_chars without a precision writes the shortest text that reads back as the same
        // double: 0.1 gives "0.1" and 3.0 gives "3".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        if (ec != std::errc()) return std::nullopt;
        return fromString(std::string_view(buffer, size_t(end - buffer)));
    }
    if (auto b = std::get_if<bool>(&v)) return fromString(*b ? "true" : "false");
    if (auto c = std::get_if<Code>(&v)) {
        Bytes out;
        PutBE(out, c->code, 4);
        return out;
    }
    return std::nullopt;
}

// The casts to unsigned char matter because tolower is undefined for negative values, which Mac
// Roman bytes above 127 would be where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Writes the value as the target type's big-endian bytes, or returns nothing when it has no such
// form. typeTrue and typeFalse can be read by Decode but are not targets here.
std::optional<Bytes> Encode(const Value& v, DescType to)
{
    Bytes out;
    // AsInteger has checked the range, so cutting the value to the given number of bytes loses
    // nothing: -2 in two bytes is FF FE.
    auto integer = [&](int64_t low, int64_t high, int bytes) -> std::optional<Bytes> {
        auto i = AsInteger(v, low, high);
        if (!i) return std::nullopt;
        PutBE(out, uint64_t(*i), bytes);
        return out;
    };
    switch (to) {
    case typeSInt16:
        return integer(INT16_MIN, INT16_MAX, 2);
    case typeSInt32:
        return integer(INT32_MIN, INT32_MAX, 4);
    case typeUInt32:
        return integer(0, UINT32_MAX, 4);
    case typeSInt64:
        return integer(INT64_MIN, INT64_MAX, 8);
    case typeIEEE32BitFloatingPoint:
    case typeIEEE64BitFloatingPoint: {
        // Needed because AsNumber would turn a Boolean into 0 or 1. Integer targets accept that,
        // floating-point ones do not.
        if (std::holds_alternative<bool>(v)) return std::nullopt;
        auto n = AsNumber(v);
        if (!n) return std::nullopt;
        const double d = std::holds_alternative<int64_t>(*n) ? double(std::get<int64_t>(*n)) : std::get<double>(*n);
        if (to == typeIEEE64BitFloatingPoint) {
            PutBE(out, std::bit_cast<uint64_t>(d), 8);
        } else {
            // Refuses magnitudes a float cannot hold, infinities included. Digits beyond a float's
            // precision are simply rounded away.
            if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
            PutBE(out, std::bit_cast<uint32_t>(float(d)), 4);
        }
        return out;
    }
    case typeBoolean: {
        bool value;
        if (auto b = std::get_if<bool>(&v)) {
            value = *b;
        } else if (auto t = std::get_if<Text>(&v)) {
            // Only the two words count, in any letter case and with blanks around them; the text
            // "1" is refused although the integer 1 is accepted below.
            std::string_view s = Trimmed(t->macRoman);
            if (EqualsNoCase(s, "true")) value = true;
            else if (EqualsNoCase(s, "false")) value = false;
            else return std::nullopt;
        } else if (auto i = std::get_if<int64_t>(&v); i && (*i == 0 || *i == 1)) {
            value = *i == 1;
        } else {
            return std::nullopt;
        }
        out.push_back(value ? 1 : 0);
        return out;
    }
    case typeChar:
        return TextOf(v);
    case typeUnicodeText: {
        auto text = TextOf(v);
        if (!text) return std::nullopt;
        return ConvertText(*text, kMacRoman, kUTF16BE);
    }
    default:
        if (IsCodeType(to)) {
            if (auto c = std::get_if<Code>(&v)) {
                PutBE(out, c->code, 4);
                return out;
            }
            // The text must be exactly four bytes and is not trimmed, since blanks can belong to a
            // code, as in 'ID  '.
            if (auto t = std::get_if<Text>(&v); t && t->macRoman.size() == 4) return t->macRoman;
        }
        return std::nullopt;
    }
}

// Makes a new list holding a copy of the descriptor as its only item. The result is written only
// on success, and a half-built list is disposed of.
OSErr CoerceToList(const AEDesc& desc, AEDesc* result)
{
    AEDesc list{typeNull, nullptr};
    OSErr err = AECreateList(nullptr, 0, false, &list);
    if (!err) err = AEPutDesc(&list, 0, &desc);
    if (err) {
        AEDisposeDesc(&list);
        return err;
    }
    *result = list;
    return noErr;
}

// An alias record resolved by the Alias Manager, as the 70 bytes of an
// FSSpec (numbers big-endian).
OSErr AliasToFSSpecData(const Bytes& alias, AEDesc* result)
{
    carbon::FSSpec spec{};
    if (carbon::ResolveAlias(nullptr, alias.data(), alias.size(), spec, nullptr) != carbon::noErr)
        return errAECoercionFail;
    Bytes data;
    PutBE(data, uint16_t(spec.vRefNum), 2);
    PutBE(data, uint32_t(spec.parID), 4);
    data.insert(data.end(), spec.name, spec.name + sizeof spec.name);
    return MakeBytesDesc(typeFSS, std::move(data), result);
}

} // namespace

OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result)
{
    if (!desc || !result) return paramErr;
    // Comes before any decoding, so even data that Decode cannot read, or a whole list or event,
    // can be copied as its own type.
    if (toType == typeWildCard || toType == desc->descriptorType) return AEDuplicateDesc(desc, result);
    // The source may be the result itself: build the answer before replacing it.
    AEDesc answer{typeNull, nullptr};
    OSErr err = errAECoercionFail;
    try {
        switch (FormOf(*desc)) {
        case StorageForm::Record:
            if (!IsPlainType(toType)) {
                // The keyed items are copied as they are and only the type code changes, for
                // example from 'reco' to 'obj '.
                err = AEDuplicateDesc(desc, &answer);
                if (!err) answer.descriptorType = toType;
            } else if (toType == typeAEList) {
                err = CoerceToList(*desc, &answer);
            }
            break;
        // A list converts only to its own type or the wildcard, both handled above; it is not
        // wrapped in another list.
        case StorageForm::List:
            break;
        case StorageForm::Event:
            if (toType == typeAEList) err = CoerceToList(*desc, &answer);
            break;
        case StorageForm::Bytes:
            if (toType == typeAEList) {
                err = CoerceToList(*desc, &answer);
            } else if (desc->descriptorType == typeAlias && toType == typeFSS) {
                // Tested before the general path, because Decode has no reading for an alias and
                // would make this fail.
                err = AliasToFSSpecData(BytesOf(*desc), &answer);
            } else if (auto bytes = Encode(Decode(desc->descriptorType, BytesOf(*desc)), toType)) {
                err = MakeBytesDesc(toType, std::move(*bytes), &answer);
            }
            break;
        }
    } catch (const std::bad_alloc&) {
        AEDisposeDesc(&answer);
        err = memFullErr;
    }
    AEInitializeDesc(result);
    if (err) {
        AEDisposeDesc(&answer);
        return err;
    }
    *result = answer;
    return noErr;
}

// Copies the bytes into a temporary descriptor and coerces that. The temporary is disposed of on
// success and failure alike; the result has its own storage.
OSErr AECoercePtr(DescType typeCode, const void* dataPtr, Size dataSize, DescType toType, AEDesc* result)
{
    if (!result) return paramErr;
    AEDesc source{typeNull, nullptr};
    OSErr err = AECreateDesc(typeCode, dataPtr, dataSize, &source);
    if (!err) err = AECoerceDesc(&source, toType, result);
    AEDisposeDesc(&source);
    return err;
}

} // namespace platform::appleevents
