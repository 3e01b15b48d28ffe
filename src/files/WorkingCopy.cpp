#include "files/WorkingCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

namespace {

// The process's file-creation mask, read without changing it.
mode_t CurrentUmask()
{
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return mode_t(mask);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace

uint32_t WorkingCopyPermissions(const carbon::FSSpec& target)
{
    const std::string path = carbon::PathFromFSSpec(target);
    struct stat info {};
    // The owner always reads and writes the copy (the save reopens it);
    // the group and others get no more than the target gives them.
    if (!path.empty() && stat(path.c_str(), &info) == 0) return uint32_t(info.st_mode & 0777) | 0600;
    return 0600;
}

carbon::OSErr ReplaceWithWorkingCopy(const carbon::FSSpec& working, const carbon::FSSpec& target)
{
    const std::string from = carbon::PathFromFSSpec(working);
    const std::string to = carbon::PathFromFSSpec(target);
    if (from.empty() || to.empty()) return carbon::dirNFErr;
    struct stat info {};
    // The target's bits; a new file gets what the umask gives a created file.
    const mode_t mode = stat(to.c_str(), &info) == 0 ? info.st_mode & 07777 : 0666 & ~CurrentUmask();
    (void)chmod(from.c_str(), mode);
    if (rename(from.c_str(), to.c_str()) != 0) return carbon::OSErrFromErrno(errno);
    const std::string folder = to.substr(0, to.rfind('/') == 0 ? 1 : to.rfind('/'));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return carbon::noErr;
}
