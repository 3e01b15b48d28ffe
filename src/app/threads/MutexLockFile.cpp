/*
 * Backs a mutex with an flock on a file in a private per-user directory. Creating an object only
 * makes sure that the file exists; each TryLock opens it anew and keeps the descriptor while the
 * lock is held.
 */
#include "app/threads/MutexLockFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Close-on-exec matters because a descriptor inherited by an executed program would keep the flock
// alive.
constexpr int kOpenFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;

// dir, created with mode 0700 when missing, when it is a directory of this
// user's that nobody else can reach.
bool IsPrivateDirectory(const std::string& dir)
{
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (lstat(dir.c_str(), &info) != 0) return false;
    // Any group or other permission bit disqualifies the directory: 0750 & 077 leaves 050, while
    // 0700 leaves 0.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::string MutexLockDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        std::string dir = std::string(runtime) + "/ombrix";
        if (IsPrivateDirectory(dir)) return dir;
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string base = temporary && temporary[0] == '/' ? temporary : "/tmp";
    std::string dir = base + "/ombrix-" + std::to_string(geteuid());
    return IsPrivateDirectory(dir) ? dir : std::string();
}

bool MutexLockFile::IsValidName(std::string_view name)
{
    // The search for ".." covers the whole name, so "a..b" is refused while "a.b" passes.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

MutexLockFile* MutexLockFile::ForName(std::string_view name)
{
    if (!IsValidName(name)) return nullptr;
    std::string dir = MutexLockDirectory();
    if (dir.empty()) return nullptr;
    std::string path = dir + "/" + std::string(name);
    int fd = open(path.c_str(), kOpenFlags, 0600);
    if (fd < 0) return nullptr;
    // This open only proves that the file can be made; no lock is taken yet.
    close(fd);
    return new MutexLockFile(std::move(path), false);
}

MutexLockFile* MutexLockFile::Unique()
{
    std::string dir = MutexLockDirectory();
    if (dir.empty()) return nullptr;
    std::string path = dir + "/Mutex-XXXXXX";
    // mkstemp replaces the X characters in place, so path holds the real name afterwards.
    int fd = mkstemp(path.data());
    if (fd < 0) return nullptr;
    close(fd);
    return new MutexLockFile(std::move(path), true);
}

MutexLockFile::~MutexLockFile()
{
    Unlock();
    if (mRemoveWhenDone) unlink(mPath.c_str());
}

bool MutexLockFile::TryLock()
{
    // Fails even when this object holds the lock; re-entry is counted by the Mutex, which checks
    // its owner first.
    if (mFd >= 0) return false;
    int fd = open(mPath.c_str(), kOpenFlags, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    mFd = fd;
    return true;
}

void MutexLockFile::Unlock()
{
    if (mFd < 0) return;
    // Closing the descriptor is what gives up the flock.
    close(mFd);
    mFd = -1;
}
