// AppleDouble sidecars: the file "._name" beside a file holds what the
// Linux file system has no place for, its resource fork and its Finder
// information, in the published version-2 layout, so that forks survive
// exchange with other systems. Every number is big-endian.
//
//   offset  size  field
//   0       4     magic 0x00051607
//   4       4     version 0x00020000
//   8       16    filler
//   24      2     number of entries N
//   26      12*N  entries: ID (4), offset from the start of the file (4), length (4)
//   ...           the entries' bytes
//
// A sidecar is read whole and checked before any of it is used: every entry
// lies inside the file, after the entry table, and no two entries overlap.
// Entries this code does not know are kept when it is written again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleVersion2 = 0x00020000;
constexpr size_t kAppleDoubleHeaderSize = 26;
constexpr size_t kAppleDoubleEntrySize = 12;
constexpr uint32_t kEntryResourceFork = 2;
constexpr uint32_t kEntryFinderInfo = 9;
// Sidecars are read whole; larger ones are refused (a resource fork's data
// cannot pass 16 MB, its map 64 KB).
constexpr size_t kMaxSidecarSize = 32u << 20;

struct AppleDouble {
    struct Entry {
        uint32_t id;
        std::vector<uint8_t> bytes;
    };
    uint8_t filler[16] = {};
    std::vector<Entry> entries;  // in the order of the file's entry table

    // The sidecar in the bytes, or nothing when they are not a sound
    // version-2 AppleDouble file.
    static std::optional<AppleDouble> Parse(std::span<const uint8_t> bytes);
    // The file's bytes: the entries laid out one after another in order.
    std::vector<uint8_t> Build() const;

    // The entry with the ID, or nil.
    const std::vector<uint8_t>* Find(uint32_t id) const;
    // Replaces the entry's bytes, adding the entry at the end when missing.
    void Set(uint32_t id, std::vector<uint8_t> bytes);
    void Remove(uint32_t id);
};

// The path of the sidecar of the item at the path ("" for the root).
std::string SidecarPathOf(const std::string& path);

enum class SidecarState { Missing, Valid, Foreign };
// Reads the sidecar of the item at the path. Foreign: a "._name" that is
// not AppleDouble, too large or unreadable; it is to be left alone.
SidecarState ReadSidecar(const std::string& path, AppleDouble& sidecar);
// The length of the resource fork in the item's sidecar; 0 without a sound
// sidecar or without a fork in it.
uint64_t SidecarForkLength(const std::string& path);
// Whether the file at the path starts as an AppleDouble file does.
bool HasAppleDoubleMagic(const std::string& sidecarPath);
// Writes the sidecar whole: a working copy beside it, renamed over it. A
// new sidecar takes the item's permission bits for owner, group and others
// (read and write only). The File Manager's code on failure.
OSErr WriteSidecar(const std::string& path, const AppleDouble& sidecar);

} // namespace platform::carbon
