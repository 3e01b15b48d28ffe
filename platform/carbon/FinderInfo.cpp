#include "platform/carbon/FinderInfo.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

namespace platform::carbon {

bool FinderInfo::IsZero() const
{
    for (uint8_t byte : bytes)
        if (byte) return false;
    return true;
}

bool ReadFinderInfo(const std::string& path, FinderInfo& info)
{
    info = FinderInfo{};
    uint8_t buffer[32];
    const ssize_t got = lgetxattr(path.c_str(), kFinderInfoAttribute, buffer, sizeof buffer);
    if (got == ssize_t(sizeof buffer) || got == 8) {
        std::memcpy(info.bytes, buffer, size_t(got));
        return true;
    }
    // No attribute, one of another size, or no attributes at all read as zeros.
    return got >= 0 || errno == ENODATA || errno == ENOTSUP || errno == ERANGE || errno == EPERM;
}

bool WriteFinderInfo(const std::string& path, const FinderInfo& info)
{
    if (info.IsZero()) return lremovexattr(path.c_str(), kFinderInfoAttribute) == 0 || errno == ENODATA;
    return lsetxattr(path.c_str(), kFinderInfoAttribute, info.bytes, sizeof info.bytes, 0) == 0;
}

bool WriteFinderInfo(int fd, const FinderInfo& info)
{
    if (info.IsZero()) return fremovexattr(fd, kFinderInfoAttribute) == 0 || errno == ENODATA;
    return fsetxattr(fd, kFinderInfoAttribute, info.bytes, sizeof info.bytes, 0) == 0;
}

} // namespace platform::carbon
