#include "files/WorkingCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace carbon = platform::carbon;

carbon::FSSpec ResolveLinkedTarget(const carbon::FSSpec& target)
{
    const std::string path = carbon::PathFromFSSpec(target);
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char resolved[PATH_MAX];
    carbon::FSSpec linked{};
    if (!realpath(path.c_str(), resolved) || carbon::FSSpecFromPath(resolved, linked) != carbon::noErr)
        return target;
    return linked;
}

carbon::OSErr ReplaceWithWorkingCopy(const carbon::FSSpec& working, const carbon::FSSpec& target)
{
    const std::string from = carbon::PathFromFSSpec(working);
    const std::string to = carbon::PathFromFSSpec(target);
    if (from.empty() || to.empty()) return carbon::dirNFErr;
    struct stat info {};
    if (stat(to.c_str(), &info) == 0) (void)chmod(from.c_str(), info.st_mode & 07777);
    if (rename(from.c_str(), to.c_str()) != 0) return carbon::OSErrFromErrno(errno);
    const std::string folder = to.substr(0, to.rfind('/') == 0 ? 1 : to.rfind('/'));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return carbon::noErr;
}
