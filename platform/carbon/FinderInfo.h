// The Finder information of a file or folder (the 16 bytes of FInfo and the
// 16 of FXInfo, big-endian as on disk), kept in the extended attribute
// user.ombrix.finderinfo. The attribute's older 8-byte form (type, then
// creator) still reads; writing always stores all 32 bytes. When the file
// has an AppleDouble sidecar (AppleDouble.h), the record is also written to
// its entry 9, and read from there when the attribute is missing; on a file
// system without user attributes the sidecar holds it alone.
#pragma once

#include <cstdint>
#include <string>

namespace platform::carbon {

using OSType = uint32_t;

constexpr const char* kFinderInfoAttribute = "user.ombrix.finderinfo";

// Finder flags (FInfo.fdFlags).
constexpr uint16_t kIsInvisible = 0x4000;
constexpr uint16_t kIsAlias = 0x8000;
constexpr uint16_t kHasBeenInited = 0x0100;
// Extended Finder flags (FXInfo.fdXFlags word): the item's extension is hidden.
constexpr uint16_t kExtensionHiddenFlag = 0x0010;

struct FinderInfo {
    uint8_t bytes[32] = {};

    OSType Type() const { return Get32(0); }
    OSType Creator() const { return Get32(4); }
    uint16_t Flags() const { return uint16_t(bytes[8] << 8 | bytes[9]); }
    uint16_t ExtendedFlags() const { return uint16_t(bytes[24] << 8 | bytes[25]); }
    void SetType(OSType type) { Put32(0, type); }
    void SetCreator(OSType creator) { Put32(4, creator); }
    void SetFlags(uint16_t flags) { bytes[8] = uint8_t(flags >> 8), bytes[9] = uint8_t(flags); }
    void SetExtendedFlags(uint16_t flags) { bytes[24] = uint8_t(flags >> 8), bytes[25] = uint8_t(flags); }
    bool IsZero() const;

private:
    OSType Get32(int at) const
    {
        return OSType(bytes[at]) << 24 | OSType(bytes[at + 1]) << 16 | OSType(bytes[at + 2]) << 8 | bytes[at + 3];
    }
    void Put32(int at, OSType value)
    {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
    }
};

// The item's Finder information (zeros when it has none); false only when
// the item itself cannot be reached. Symbolic links are not followed.
bool ReadFinderInfo(const std::string& path, FinderInfo& info);
// The same for a caller that knows whether the item has a sidecar (a
// listing that looked already), so that no second look is made.
bool ReadFinderInfo(const std::string& path, FinderInfo& info, bool hasSidecar);
// Stores it; an all-zero record removes the attribute. False when the file
// system refuses.
bool WriteFinderInfo(const std::string& path, const FinderInfo& info);
// The same on an open descriptor (the attribute only).
bool WriteFinderInfo(int fd, const FinderInfo& info);

} // namespace platform::carbon
