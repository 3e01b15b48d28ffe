#include "platform/carbon/FinderInfo.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/carbon/AppleDouble.h"

namespace platform::carbon {

bool FinderInfo::IsZero() const
{
    for (uint8_t byte : bytes)
        if (byte) return false;
    return true;
}

bool ReadFinderInfo(const std::string& path, FinderInfo& info) { return ReadFinderInfo(path, info, true); }

bool ReadFinderInfo(const std::string& path, FinderInfo& info, bool hasSidecar)
{
    info = FinderInfo{};
    uint8_t buffer[32];
    const ssize_t got = lgetxattr(path.c_str(), kFinderInfoAttribute, buffer, sizeof buffer);
    if (got == ssize_t(sizeof buffer) || got == 8) {
        std::memcpy(info.bytes, buffer, size_t(got));
        return true;
    }
    const int error = errno;
    // Without the attribute, the sidecar's entry 9 (a file from another
    // system, or a file system without user attributes).
    if (got < 0 && (error == ENODATA || error == ENOTSUP) && hasSidecar) {
        AppleDouble sidecar;
        if (ReadSidecar(path, sidecar) == SidecarState::Valid) {
            const std::vector<uint8_t>* entry = sidecar.Find(kEntryFinderInfo);
            if (entry && entry->size() >= sizeof info.bytes) std::memcpy(info.bytes, entry->data(), sizeof info.bytes);
        }
        return true;
    }
    // No attribute, one of another size, or no attributes at all read as zeros.
    return got >= 0 || error == ENODATA || error == ENOTSUP || error == ERANGE || error == EPERM;
}

namespace {

// Puts the record in the first 32 bytes of entry 9 of the item's sidecar,
// keeping the rest of a longer entry; creates the sidecar only when asked.
bool MirrorToSidecar(const std::string& path, const FinderInfo& info, bool create)
{
    AppleDouble sidecar;
    const SidecarState state = ReadSidecar(path, sidecar);
    if (state == SidecarState::Foreign || (state == SidecarState::Missing && !create)) return false;
    std::vector<uint8_t> entry(info.bytes, info.bytes + sizeof info.bytes);
    if (const std::vector<uint8_t>* old = sidecar.Find(kEntryFinderInfo); old && old->size() > entry.size())
        entry.insert(entry.end(), old->begin() + long(entry.size()), old->end());
    sidecar.Set(kEntryFinderInfo, std::move(entry));
    return WriteSidecar(path, sidecar) == 0;
}

} // namespace

bool WriteFinderInfo(const std::string& path, const FinderInfo& info)
{
    const bool stored = info.IsZero() ? lremovexattr(path.c_str(), kFinderInfoAttribute) == 0 || errno == ENODATA
                                      : lsetxattr(path.c_str(), kFinderInfoAttribute, info.bytes, sizeof info.bytes, 0) == 0;
    if (stored) {
        MirrorToSidecar(path, info, false);
        return true;
    }
    // Without user attributes the sidecar holds the record alone.
    if (errno == ENOTSUP) return MirrorToSidecar(path, info, !info.IsZero()) || info.IsZero();
    return false;
}

bool WriteFinderInfo(int fd, const FinderInfo& info)
{
    if (info.IsZero()) return fremovexattr(fd, kFinderInfoAttribute) == 0 || errno == ENODATA;
    return fsetxattr(fd, kFinderInfoAttribute, info.bytes, sizeof info.bytes, 0) == 0;
}

} // namespace platform::carbon
