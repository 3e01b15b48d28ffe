// The classic resource-fork layout, as a resource fork is stored (here in
// entry 2 of an AppleDouble sidecar). Every number is big-endian.
//
//   header (16 bytes at 0): data offset, map offset, data length, map length
//   data: for each resource its length (4) and bytes; a resource's offset is
//         counted from the start of the data, in 24 bits
//   map:  a copy of the header (16), two reserved words (6), file attributes
//         (2), type list offset and name list offset from the map's start (2 each)
//   type list: number of types - 1 (2), then per type: type (4), number of
//         its resources - 1 (2), reference list offset from the type list's start (2)
//   reference list: per resource: ID (2), name offset from the name list's
//         start or -1 (2), attributes (1), data offset (3), reserved (4)
//   name list: length-prefixed names
//
// A fork is read whole into a map of resources and checked before any of it
// is used: the data and map lie inside the fork, every list, name and datum
// inside its section. A fork is written whole from the map; one past the
// format's limits (data offsets in 24 bits, map offsets in 16) is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::carbon {

using OSType = uint32_t;
using ResID = int16_t;

// Resource attributes (the reference list's attribute byte).
constexpr uint8_t resSysHeap = 0x40;
constexpr uint8_t resPurgeable = 0x20;
constexpr uint8_t resLocked = 0x10;
constexpr uint8_t resProtected = 0x08;
constexpr uint8_t resPreload = 0x04;
constexpr uint8_t resChanged = 0x02;

// Where the data of a fork written here starts: after the header and the
// 240 bytes reserved for the system and the application.
constexpr uint32_t kForkDataOffset = 256;
constexpr size_t kForkMapHeaderSize = 28;

struct ForkResource {
    ResID id = 0;
    uint8_t attributes = 0;
    bool hasName = false;
    std::string name;  // at most 255 bytes
    std::vector<uint8_t> data;
};

struct ForkType {
    OSType type = 0;
    std::vector<ForkResource> resources;
};

struct ResourceForkMap {
    std::vector<ForkType> types;
    uint16_t fileAttributes = 0;
    std::vector<uint8_t> reserved = std::vector<uint8_t>(kForkDataOffset - 16);  // kept as read

    // The fork in the bytes, or nothing when they are not a sound fork.
    static std::optional<ResourceForkMap> Parse(std::span<const uint8_t> bytes);
    // The fork's bytes, or nothing past the format's limits.
    std::optional<std::vector<uint8_t>> Build() const;
    // Whether the map, as it stands, can be written.
    bool FitsLayout() const;
};

} // namespace platform::carbon
