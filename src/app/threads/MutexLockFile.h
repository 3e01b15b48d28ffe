// The file through which a Mutex excludes other processes: an exclusive
// flock on a file of the Mutex's name in a directory of the user's own
// (mode 0700): $XDG_RUNTIME_DIR/ombrix, or ombrix-<uid> in the temporary
// folder. Every attempt opens a descriptor of its own, so an attempt also
// fails while another Mutex object of this process holds the file.
//
// A named file is created if missing and never truncated or removed: two
// processes that use the name always lock the same file.
#pragma once

#include <string>
#include <string_view>

class MutexLockFile {
public:
    ~MutexLockFile();
    MutexLockFile(const MutexLockFile&) = delete;
    MutexLockFile& operator=(const MutexLockFile&) = delete;

    // Whether a Mutex may use the name: not empty, and without a path
    // separator, "..", or a zero byte.
    static bool IsValidName(std::string_view name);
    // The lock file of a valid name, created when missing; nil when the
    // directory or the file cannot be made.
    static MutexLockFile* ForName(std::string_view name);
    // A new file of a unique name, removed again with this object.
    static MutexLockFile* Unique();

    // Takes the lock without waiting; false when someone holds it.
    bool TryLock();
    // Gives the lock up (nothing when it is not held).
    void Unlock();
    bool IsLocked() const { return mFd >= 0; }
    const std::string& Path() const { return mPath; }

private:
    MutexLockFile(std::string path, bool removeWhenDone) : mPath(std::move(path)), mRemoveWhenDone(removeWhenDone) {}

    std::string mPath;
    bool mRemoveWhenDone;
    int mFd = -1;  // the descriptor that holds the lock
};

// The directory of the lock files, created when missing; empty when no
// directory that only this user can reach is available.
std::string MutexLockDirectory();
