// Copying, moving, making executable and launching for the path items, by
// system calls and argument vectors, never through a shell.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "files/mac/MacNames.h"
#include "files/posix/FolderItemImpPOSIX.h"
#include "files/posix/PosixPaths.h"
#include "platform/launchservices/LaunchServices.h"

namespace ls = platform::launchservices;

namespace {

// The target path: inside the destination when it is a folder that exists.
std::string TargetPath(FolderItemImp* destination, const std::string& sourceName)
{
    std::string path = FolderItemImpPOSIX::PosixPathOf(destination);
    struct stat info {};
    if (!path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if (path.back() != '/') path += '/';
        path += sourceName;
    }
    return posixpath::StripSlash(path);
}

bool CopyBytes(int from, int to)
{
    for (;;) {
        const ssize_t moved = copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (moved == 0) return true;
        if (moved > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
        break;
    }
    // A file system that cannot copy in the kernel: plain reads and writes
    // from where the kernel copy stopped.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

// Copies the file at from into a fresh sibling of to, then renames it over
// to: the old destination stays whole when anything fails, and the source
// is only read. Returns 0 or the errno.
int CopyFile(const std::string& from, const std::string& to)
{
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return errno;
    struct stat info {};
    if (fstat(source, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(source);
        return error;
    }
    std::string temporary = posixpath::Parent(to) + "." + posixpath::Name(to) + ".XXXXXX";
    const int target = mkostemp(temporary.data(), O_CLOEXEC);
    if (target < 0) {
        const int error = errno;
        close(source);
        return error;
    }
    int error = 0;
    if (!CopyBytes(source, target) || fchmod(target, info.st_mode & 07777) != 0) error = errno;
    if (close(target) != 0 && !error) error = errno;
    close(source);
    if (!error && rename(temporary.c_str(), to.c_str()) != 0) error = errno;
    if (error) unlink(temporary.c_str());
    return error;
}

mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return mode_t(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

} // namespace

bool FolderItemImpPOSIX::CopyFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        mLastError = EINVAL;
        return false;
    }
    const std::string to = TargetPath(destination, posixpath::Name(mPath));
    if (to.empty()) {
        mLastError = EINVAL;
        return false;
    }
    mLastError = CopyFile(posixpath::StripSlash(mPath), to);
    return mLastError == 0;
}

bool FolderItemImpPOSIX::MoveFileTo(FolderItemImp* destination)
{
    ResetLastErrorCode();
    if (!destination) {
        mLastError = EINVAL;
        return false;
    }
    const std::string from = posixpath::StripSlash(mPath);
    const std::string to = TargetPath(destination, posixpath::Name(mPath));
    if (to.empty()) {
        mLastError = EINVAL;
        return false;
    }
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return FailWithErrno();
    // Another device: copy, then remove the source once the copy is whole.
    mLastError = CopyFile(from, to);
    if (mLastError) return false;
    if (unlink(from.c_str()) != 0) return FailWithErrno();
    return true;
}

void FolderItemImpPOSIX::MakeFileExecutable()
{
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) return;
    chmod(mPath.c_str(), (info.st_mode & 07777) | (0111 & ~CurrentUmask()));
}

bool FolderItemImpPOSIX::Launch(const string& parameters, bool activate)
{
    struct stat info {};
    const bool reached = stat(mPath.c_str(), &info) == 0;
    if (reached && (S_ISDIR(info.st_mode) || (info.st_mode & 0111) == 0)) return ls::LSOpenPath(mPath) == 0;
    std::vector<std::string> arguments;
    const std::string extra = NameBytes(parameters);
    if (!extra.empty()) arguments.push_back(extra);
    return ls::LSLaunchApplication(posixpath::StripSlash(mPath), arguments, activate) == 0;
}
