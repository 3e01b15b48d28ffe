/*
 * Converts names between disk and catalog form, shortens long ones for an FSSpec and recognises
 * sidecar names, all by plain byte work without touching the file system.
 */
#include "platform/carbon/CatalogNames.h"

#include <cstdio>

namespace platform::carbon {
namespace {

std::string Swapped(std::string_view name, char from, char to)
{
    std::string out(name);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

// The length of a prefix of at most limit bytes that does not cut a UTF-8
// sequence; bytes that are no UTF-8 are cut anywhere.
size_t Utf8Prefix(std::string_view text, size_t limit)
{
    // Past this test text[end] exists: it is the first byte left out. If it continues a UTF-8
    // sequence, the cut moves back to that sequence's start.
    if (text.size() <= limit) return text.size();
    size_t end = limit;
    size_t back = 0;
    while (end > 0 && back < 3 && (uint8_t(text[end]) & 0xC0) == 0x80) --end, ++back;
    // Still a continuation byte after three steps back means the text is not UTF-8, so the full
    // limit is used.
    return (uint8_t(text[end]) & 0xC0) == 0x80 ? limit : end;
}

} // namespace

std::string CatalogNameFromDisk(std::string_view diskName) { return Swapped(diskName, ':', '/'); }

std::string DiskNameFromCatalog(std::string_view catalogName) { return Swapped(catalogName, '/', ':'); }

std::string SpecNameFor(std::string_view catalogName, uint64_t inode)
{
    if (catalogName.size() <= 63) return std::string(catalogName);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "#%llX", static_cast<unsigned long long>(inode));
    const std::string tail = suffix;
    // Inode 0x1A2B gives the tail "#1A2B", which leaves 58 bytes for the prefix.
    return std::string(catalogName.substr(0, Utf8Prefix(catalogName, 63 - tail.size()))) + tail;
}

// True means only that the form fits: "Track #12" gives the prefix "Track " and inode 0x12. On
// false the outputs are unchanged.
bool UnmangleSpecName(std::string_view specName, std::string& prefix, uint64_t& inode)
{
    const size_t hash = specName.rfind('#');
    // '#' and 16 hex digits make 17 bytes, the most that fits 64 bits.
    if (hash == std::string_view::npos || hash + 1 >= specName.size() || specName.size() - hash > 17) return false;
    uint64_t value = 0;
    for (size_t i = hash + 1; i < specName.size(); ++i) {
        const char c = specName[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | uint64_t(digit);
    }
    prefix.assign(specName.substr(0, hash));
    inode = value;
    return true;
}

std::string SidecarName(std::string_view diskName) { return "._" + std::string(diskName); }

bool IsSidecarName(std::string_view diskName) { return diskName.size() > 2 && diskName.substr(0, 2) == "._"; }

} // namespace platform::carbon
