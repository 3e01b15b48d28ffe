#include "platform/carbon/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::carbon {
namespace {

struct DirectoryIDs {
    std::map<std::string, int32_t> byPath{{"/", kRootDirID}};
    std::map<int32_t, std::string> byID{{kRootDirID, "/"}};
    int32_t next = 100;
};

DirectoryIDs& Directories()
{
    static DirectoryIDs ids;
    return ids;
}

int32_t IDOfFolder(const std::string& canonical)
{
    DirectoryIDs& ids = Directories();
    auto found = ids.byPath.find(canonical);
    if (found != ids.byPath.end()) return found->second;
    int32_t id = ids.next++;
    ids.byPath.emplace(canonical, id);
    ids.byID.emplace(id, canonical);
    return id;
}

// The canonical path of an existing folder, or empty.
std::string CanonicalFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return {};
    struct stat info {};
    if (stat(resolved, &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return resolved;
}

std::map<FSIORefNum, int>& Forks()
{
    static std::map<FSIORefNum, int> forks;
    return forks;
}

} // namespace

OSErr FSSpecFromPath(const std::string& path, FSSpec& spec)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) return bdNamErr;
    if (trimmed == "/") {
        // The root folder is named by itself.
        spec = FSSpec{kRootVolume, kRootDirID, {}};
        return noErr;
    }
    size_t slash = trimmed.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name.empty() || name.size() > 63) return bdNamErr;
    std::string canonical = CanonicalFolder(folder);
    if (canonical.empty()) return dirNFErr;
    spec.vRefNum = kRootVolume;
    spec.parID = IDOfFolder(canonical);
    std::memset(spec.name, 0, sizeof spec.name);
    spec.name[0] = uint8_t(name.size());
    std::memcpy(spec.name + 1, name.data(), name.size());
    return noErr;
}

std::string PathFromFSSpec(const FSSpec& spec)
{
    DirectoryIDs& ids = Directories();
    const int32_t parID = spec.parID;  // a packed field: read it by value
    auto found = ids.byID.find(parID);
    if (found == ids.byID.end()) return {};
    size_t length = spec.name[0] > 63 ? 63 : spec.name[0];
    std::string name(reinterpret_cast<const char*>(spec.name + 1), length);
    if (name.empty()) return found->second;
    return found->second == "/" ? "/" + name : found->second + "/" + name;
}

bool GetDirectoryID(const std::string& path, int32_t& dirID)
{
    std::string canonical = CanonicalFolder(path);
    if (canonical.empty()) return false;
    dirID = IDOfFolder(canonical);
    return true;
}

OSErr FSOpenDataForkReadOnly(const FSSpec& spec, FSIORefNum& fork)
{
    std::string path = PathFromFSSpec(spec);
    if (path.empty()) return dirNFErr;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fnfErr;
    std::map<FSIORefNum, int>& forks = Forks();
    for (FSIORefNum number = 1; number < INT16_MAX; ++number) {
        if (!forks.count(number)) {
            forks.emplace(number, fd);
            fork = number;
            return noErr;
        }
    }
    close(fd);
    return rfNumErr;
}

OSErr FSReadForkAt(FSIORefNum fork, uint64_t position, void* buffer, size_t count)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        if (position > uint64_t(INT64_MAX)) return eofErr;
        ssize_t n = pread(found->second, bytes, count, off_t(position));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return eofErr;
        bytes += n;
        position += uint64_t(n);
        count -= size_t(n);
    }
    return noErr;
}

OSErr FSGetForkSize(FSIORefNum fork, uint64_t& size)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    struct stat info {};
    if (fstat(found->second, &info) != 0) return rfNumErr;
    size = uint64_t(info.st_size);
    return noErr;
}

OSErr FSCloseFork(FSIORefNum fork)
{
    auto found = Forks().find(fork);
    if (found == Forks().end()) return rfNumErr;
    close(found->second);
    Forks().erase(found);
    return noErr;
}

} // namespace platform::carbon
