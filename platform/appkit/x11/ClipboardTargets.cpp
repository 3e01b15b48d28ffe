/*
 * Translates between scrap items and X selection targets in both directions, with the text
 * conversions each way needs. For publishing, OfferedTargets passes items through under their own
 * names, then derives text and picture targets from them. For reading, WantedTargets picks names
 * from another client's list, the caller fetches them in that order, and ItemsFromTargets turns
 * the results back into items. The order matters, because the first result for a type is the one
 * kept. The functions share no state.
 */
#include "platform/appkit/x11/ClipboardTargets.h"

#include <algorithm>
#include <cstdint>

namespace platform::appkit::x11 {
namespace {

// In order of preference: WantedTargets stops at the first one the owner has.
constexpr const char* kUtf8Targets[] = {"UTF8_STRING", "text/plain;charset=utf-8"};
constexpr const char* kLatin1Target = "STRING";
constexpr const char* kPNGTarget = "image/png";

void AppendUnit(std::string& out, uint32_t unit)
{
    // High byte first; the unit must be below 0x10000, as higher bits are lost in the narrowing.
    out.push_back(char(unit >> 8));
    out.push_back(char(unit & 0xFF));
}

void AppendUtf16(std::string& out, uint32_t cp)
{
    // U+1F600 leaves 0xF600 after the subtraction, whose top ten bits give D83D and low ten bits
    // DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        AppendUnit(out, 0xD800 | (cp >> 10));
        AppendUnit(out, 0xDC00 | (cp & 0x3FF));
    } else {
        AppendUnit(out, cp);
    }
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Calls emit with each code point of UTF-16 big-endian bytes.
template <typename Emit>
void EachUtf16Point(const std::string& bytes, Emit emit)
{
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) { return uint32_t(uint8_t(bytes[2 * i])) << 8 | uint8_t(bytes[2 * i + 1]); };
    for (size_t i = 0; i < units; ++i) {
        const uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
            const uint32_t low = unit(i + 1);
            // When no low surrogate follows, i stays put, so the next unit is decoded by itself:
            // D83D 0041 gives U+FFFD, then A.
            if (low >= 0xDC00 && low < 0xE000) {
                emit(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        emit(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
}

bool IsTextTarget(const std::string& target)
{
    return target == kLatin1Target || std::find(std::begin(kUtf8Targets), std::end(kUtf8Targets), target) !=
                                          std::end(kUtf8Targets);
}

} // namespace

std::string Utf16BEToUtf8(const std::string& bytes)
{
    std::string out;
    // An upper bound: a two-byte unit grows to at most three bytes, and a surrogate pair stays at
    // four.
    out.reserve(bytes.size() * 3 / 2);
    EachUtf16Point(bytes, [&](uint32_t cp) { AppendUtf8(out, cp); });
    return out;
}

std::string Utf16BEToLatin1(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    EachUtf16Point(bytes, [&](uint32_t cp) { out.push_back(cp < 0x100 ? char(cp) : '?'); });
    return out;
}

std::string Latin1ToUtf16BE(const std::string& latin1)
{
    std::string out;
    out.reserve(latin1.size() * 2);
    // Latin-1 bytes equal their code points; the cast stops a signed char from sign-extending, so
    // E9 becomes 00 E9.
    for (char c : latin1) AppendUnit(out, uint8_t(c));
    return out;
}

std::string Utf8ToUtf16BE(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = uint8_t(utf8[i]);
        // Continuation bytes and bytes from F8 up cannot start a sequence and get -1.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // Also keeps the loop below from reading past the end when the last sequence is cut short.
        bool ok = extra >= 0 && n - i > size_t(extra);
        for (int k = 1; ok && k <= extra; ++k) {
            const uint8_t c = uint8_t(utf8[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = cp << 6 | (c & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past Unicode: C0 AF decodes to 0x2F, below
        // the two-byte minimum of 0x80. Testing ok first keeps an extra of -1 from indexing kMin.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))) ok = false;
        if (!ok) {
            AppendUnit(out, 0xFFFD);
            // Skips a single byte, so a valid character after a broken sequence survives: E2 82 41
            // gives U+FFFD twice, then A.
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::vector<TargetData> OfferedTargets(const std::vector<ScrapItem>& items)
{
    std::vector<TargetData> out;
    auto offer = [&](std::string target, std::string bytes) {
        for (const TargetData& t : out)
            if (t.target == target) return;
        out.push_back({std::move(target), std::move(bytes)});
    };
    const std::string unicode = ScrapTypeName(kScrapFlavorUnicode);
    const std::string text = ScrapTypeName(kScrapFlavorText);
    const ScrapItem* unicodeItem = nullptr;
    const ScrapItem* textItem = nullptr;
    const ScrapItem* pngItem = nullptr;
    for (const ScrapItem& item : items) {
        // Items already named like an X target are left out, since offer keeps the first entry of
        // a name and they would block the derived ones below.
        if (IsTextTarget(item.first) || item.first == kPNGTarget) continue;
        offer(item.first, item.second);
        if (item.first == unicode) unicodeItem = &item;
        if (item.first == text) textItem = &item;
        if (item.first == kPNGPboardType) pngItem = &item;
    }
    if (unicodeItem) {
        const std::string utf8 = Utf16BEToUtf8(unicodeItem->second);
        for (const char* target : kUtf8Targets) offer(target, utf8);
        offer(kLatin1Target, Utf16BEToLatin1(unicodeItem->second));
    } else if (textItem) {
        // Plain text goes out unchanged and as STRING alone; no UTF-8 target is derived from it.
        offer(kLatin1Target, textItem->second);
    }
    if (pngItem) offer(kPNGTarget, pngItem->second);
    return out;
}

std::vector<std::string> WantedTargets(const std::vector<std::string>& offered)
{
    std::vector<std::string> wanted;
    auto has = [&](const std::string& t) { return std::find(offered.begin(), offered.end(), t) != offered.end(); };
    // The scrap's own types come first, so ItemsFromTargets prefers them to converted data.
    for (const std::string& t : offered)
        if ((ScrapFlavorOfTypeName(t) || t == kPNGPboardType) &&
            std::find(wanted.begin(), wanted.end(), t) == wanted.end())
            wanted.push_back(t);
    for (const char* t : kUtf8Targets)
        if (has(t)) {
            wanted.push_back(t);
            break;
        }
    // STRING is the fallback when no UTF-8 target was chosen: STRING, UTF8_STRING and image/png on
    // offer yield UTF8_STRING and image/png.
    if (has(kLatin1Target) && std::none_of(wanted.begin(), wanted.end(), IsTextTarget)) wanted.push_back(kLatin1Target);
    if (has(kPNGTarget)) wanted.push_back(kPNGTarget);
    return wanted;
}

std::vector<ScrapItem> ItemsFromTargets(const std::vector<TargetData>& fetched)
{
    std::vector<ScrapItem> items;
    auto add = [&](std::string type, std::string bytes) {
        for (const ScrapItem& item : items)
            if (item.first == type) return;
        items.emplace_back(std::move(type), std::move(bytes));
    };
    const std::string unicode = ScrapTypeName(kScrapFlavorUnicode);
    for (const TargetData& t : fetched) {
        // Must be tested before IsTextTarget, which accepts STRING too and would send Latin-1
        // bytes through the UTF-8 decoder.
        if (t.target == kLatin1Target) add(unicode, Latin1ToUtf16BE(t.bytes));
        else if (IsTextTarget(t.target)) add(unicode, Utf8ToUtf16BE(t.bytes));
        else if (t.target == kPNGTarget) add(kPNGPboardType, t.bytes);
        else add(t.target, t.bytes);
    }
    return items;
}

} // namespace platform::appkit::x11
