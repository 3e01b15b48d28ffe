#include "platform/carbon/ResourceForkLayout.h"

#include <algorithm>

namespace platform::carbon {
namespace {

uint32_t U32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t U24(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }
uint16_t U16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

constexpr uint64_t kMaxDataOffset = 0xFFFFFF;
constexpr uint64_t kMaxMapOffset = 0xFFFF;

struct Sizes {
    uint64_t lastDataOffset = 0;  // of the last resource's length word
    uint64_t dataLength = 0;
    uint64_t typeListLength = 2;
    uint64_t lastRefListOffset = 0;
    uint64_t lastNameOffset = 0;
    uint64_t nameListLength = 0;
};

Sizes Measure(const ResourceForkMap& map)
{
    Sizes sizes;
    size_t refs = 0;
    for (const ForkType& type : map.types) refs += type.resources.size();
    sizes.typeListLength = 2 + 8 * map.types.size() + 12 * refs;
    uint64_t refOffset = 2 + 8 * map.types.size();
    for (const ForkType& type : map.types) {
        sizes.lastRefListOffset = refOffset;
        refOffset += 12 * type.resources.size();
        for (const ForkResource& resource : type.resources) {
            sizes.lastDataOffset = sizes.dataLength;
            sizes.dataLength += 4 + resource.data.size();
            if (resource.hasName) {
                sizes.lastNameOffset = sizes.nameListLength;
                sizes.nameListLength += 1 + resource.name.size();
            }
        }
    }
    return sizes;
}

} // namespace

std::optional<ResourceForkMap> ResourceForkMap::Parse(std::span<const uint8_t> bytes)
{
    const uint64_t size = bytes.size();
    if (size < 16) return std::nullopt;
    const uint8_t* base = bytes.data();
    const uint64_t dataOffset = U32(base), mapOffset = U32(base + 4), dataLength = U32(base + 8),
                   mapLength = U32(base + 12);
    if (dataOffset + dataLength > size || mapOffset + mapLength > size) return std::nullopt;
    if (mapLength < kForkMapHeaderSize + 2) return std::nullopt;
    // The data and the map may not share bytes, nor lie in the header.
    if (dataLength > 0 && dataOffset < 16) return std::nullopt;
    if (mapOffset < 16) return std::nullopt;
    if (dataLength > 0 && dataOffset < mapOffset + mapLength && mapOffset < dataOffset + dataLength) return std::nullopt;
    const uint8_t* data = base + dataOffset;
    const uint8_t* map = base + mapOffset;
    const uint64_t typeListOffset = U16(map + 24), nameListOffset = U16(map + 26);
    if (typeListOffset + 2 > mapLength || nameListOffset > mapLength) return std::nullopt;
    const uint8_t* typeList = map + typeListOffset;
    const uint64_t typeListRoom = mapLength - typeListOffset;
    const uint64_t typeCount = uint64_t(uint16_t(U16(typeList) + 1));  // 0xFFFF: none
    if (2 + typeCount * 8 > typeListRoom) return std::nullopt;

    ResourceForkMap result;
    result.fileAttributes = U16(map + 22);
    const uint64_t reservedEnd = std::min<uint64_t>(std::min(dataOffset, mapOffset), kForkDataOffset);
    if (reservedEnd > 16) std::copy(base + 16, base + reservedEnd, result.reserved.begin());
    result.types.reserve(typeCount);
    for (uint64_t t = 0; t < typeCount; ++t) {
        const uint8_t* row = typeList + 2 + t * 8;
        ForkType type;
        type.type = U32(row);
        const uint64_t count = uint64_t(U16(row + 4)) + 1;
        const uint64_t refList = U16(row + 6);
        if (refList + count * 12 > typeListRoom) return std::nullopt;
        for (const ForkType& seen : result.types)
            if (seen.type == type.type) return std::nullopt;
        type.resources.reserve(count);
        for (uint64_t r = 0; r < count; ++r) {
            const uint8_t* ref = typeList + refList + r * 12;
            ForkResource resource;
            resource.id = ResID(U16(ref));
            const uint16_t nameOffset = U16(ref + 2);
            resource.attributes = ref[4];
            const uint64_t at = U24(ref + 5);
            if (at + 4 > dataLength) return std::nullopt;
            const uint64_t length = U32(data + at);
            if (length > dataLength - at - 4) return std::nullopt;
            resource.data.assign(data + at + 4, data + at + 4 + length);
            if (nameOffset != 0xFFFF) {
                const uint64_t nameAt = nameListOffset + uint64_t(nameOffset);
                if (nameAt + 1 > mapLength) return std::nullopt;
                const uint64_t nameLength = map[nameAt];
                if (nameAt + 1 + nameLength > mapLength) return std::nullopt;
                resource.hasName = true;
                resource.name.assign(reinterpret_cast<const char*>(map + nameAt + 1), nameLength);
            }
            resource.attributes &= uint8_t(~resChanged);
            type.resources.push_back(std::move(resource));
        }
        result.types.push_back(std::move(type));
    }
    return result;
}

bool ResourceForkMap::FitsLayout() const
{
    if (types.size() > 0xFFFF) return false;  // the count word holds the number less one, 0xFFFF for none
    for (const ForkType& type : types)
        if (type.resources.empty() || type.resources.size() > 0x10000) return false;
    const Sizes sizes = Measure(*this);
    if (sizes.dataLength > 0 && sizes.lastDataOffset > kMaxDataOffset) return false;
    if (sizes.lastRefListOffset > kMaxMapOffset) return false;
    if (kForkMapHeaderSize + sizes.typeListLength > kMaxMapOffset) return false;  // the name list's offset
    if (sizes.nameListLength > 0 && sizes.lastNameOffset > 0xFFFE) return false;
    return kForkDataOffset + sizes.dataLength + kForkMapHeaderSize + sizes.typeListLength + sizes.nameListLength <=
           0xFFFFFFFFu;
}

std::optional<std::vector<uint8_t>> ResourceForkMap::Build() const
{
    if (!FitsLayout()) return std::nullopt;
    const Sizes sizes = Measure(*this);
    const uint32_t dataLength = uint32_t(sizes.dataLength);
    const uint32_t mapOffset = kForkDataOffset + dataLength;
    const uint32_t mapLength = uint32_t(kForkMapHeaderSize + sizes.typeListLength + sizes.nameListLength);
    std::vector<uint8_t> out;
    out.reserve(size_t(mapOffset) + mapLength);
    Put32(out, kForkDataOffset);
    Put32(out, mapOffset);
    Put32(out, dataLength);
    Put32(out, mapLength);
    out.insert(out.end(), reserved.begin(), reserved.end());
    out.resize(kForkDataOffset);
    for (const ForkType& type : types) {
        for (const ForkResource& resource : type.resources) {
            Put32(out, uint32_t(resource.data.size()));
            out.insert(out.end(), resource.data.begin(), resource.data.end());
        }
    }
    // The map: the header again, reserved words, attributes, list offsets.
    for (int i = 0; i < 16; ++i) out.push_back(out[size_t(i)]);
    out.insert(out.end(), 6, 0);
    Put16(out, fileAttributes);
    Put16(out, uint16_t(kForkMapHeaderSize));
    Put16(out, uint16_t(kForkMapHeaderSize + sizes.typeListLength));
    Put16(out, uint16_t(types.size() - 1));
    uint32_t refOffset = uint32_t(2 + 8 * types.size());
    for (const ForkType& type : types) {
        Put32(out, type.type);
        Put16(out, uint16_t(type.resources.size() - 1));
        Put16(out, uint16_t(refOffset));
        refOffset += uint32_t(12 * type.resources.size());
    }
    uint32_t dataAt = 0, nameAt = 0;
    for (const ForkType& type : types) {
        for (const ForkResource& resource : type.resources) {
            Put16(out, uint16_t(resource.id));
            Put16(out, resource.hasName ? uint16_t(nameAt) : uint16_t(0xFFFF));
            if (resource.hasName) nameAt += uint32_t(1 + resource.name.size());
            out.push_back(uint8_t(resource.attributes & ~resChanged));
            out.push_back(uint8_t(dataAt >> 16));
            out.push_back(uint8_t(dataAt >> 8));
            out.push_back(uint8_t(dataAt));
            Put32(out, 0);
            dataAt += uint32_t(4 + resource.data.size());
        }
    }
    for (const ForkType& type : types)
        for (const ForkResource& resource : type.resources)
            if (resource.hasName) {
                out.push_back(uint8_t(resource.name.size()));
                out.insert(out.end(), resource.name.begin(), resource.name.end());
            }
    return out;
}

} // namespace platform::carbon
