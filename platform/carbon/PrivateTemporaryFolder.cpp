/*
 * Picks a per-user folder, makes it if missing, and hands out new files in it. Each request for a
 * numbered file goes through the folder check first, then tries names in turn until one can be
 * created exclusively. Failure comes back as an empty string, -1 or nothing.
 */
#include "platform/carbon/PrivateTemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::carbon {

namespace {

bool IsPrivateFolder(const std::string& path)
{
    // lstat describes a link itself, so a link to a folder fails S_ISDIR. Mode 0750 leaves 050
    // after the 077 mask and is refused; 0700 leaves 0.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string Base()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/ombrix";
    const char* tmp = std::getenv("TMPDIR");
    std::string root = tmp && tmp[0] == '/' ? tmp : "/tmp";
    return root + "/ombrix-" + std::to_string(geteuid());
}

} // namespace

std::string PrivateTemporaryFolder()
{
    std::string path = Base();
    // EEXIST is let through because an earlier run may have made the folder; IsPrivateFolder then
    // decides.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateFolder(path) ? path : std::string();
}

int CreateExclusiveFile(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::optional<ExclusiveFile> CreateNumberedTemporaryFile(const std::string& prefix, const std::string& suffix,
                                                         int limit)
{
    const std::string folder = PrivateTemporaryFolder();
    if (folder.empty()) return std::nullopt;
    for (int n = 0; n < limit; ++n) {
        std::string path = folder + "/" + prefix + std::to_string(n) + suffix;
        int fd = CreateExclusiveFile(path);
        if (fd >= 0) return ExclusiveFile{fd, std::move(path)};
        // Only a taken name moves on to the next number; other errors would recur.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace platform::carbon
