#include "platform/carbon/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <linux/fs.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/carbon/CatalogNames.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Folders.h"

namespace platform::carbon {
namespace {

bool EnsureFolder(const std::string& path, mode_t mode)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return mkdir(path.c_str(), mode) == 0;
}

// Makes the folder and any missing folders above it.
bool EnsureFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!EnsureFolder(path.substr(0, slash), 0700) && errno != EEXIST) return false;
    return EnsureFolder(path, 0700);
}

bool EnsureTrash(const std::string& trash, bool create)
{
    if (!create) {
        struct stat info {};
        return stat((trash + "/files").c_str(), &info) == 0 && stat((trash + "/info").c_str(), &info) == 0;
    }
    return EnsureFolder(trash, 0700) && EnsureFolder(trash + "/files", 0700) && EnsureFolder(trash + "/info", 0700);
}

std::string HomeTrash() { return DataHome().empty() ? "" : DataHome() + "/Trash"; }

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The top of the file system the path lies on: the last folder up the path
// on the same device.
std::string TopDirectory(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "";
    std::string top = FolderOf(path);
    for (;;) {
        if (top == "/") return top;
        const std::string up = FolderOf(top);
        struct stat above {};
        if (stat(up.c_str(), &above) != 0 || above.st_dev != info.st_dev) return top;
        top = up;
    }
}

std::string Now()
{
    char text[32];
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

std::string TrashInfoPathText(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string TrashFilesFolderForVolume(const std::string& mountPoint, bool create)
{
    std::string trash;
    if (mountPoint == "/") {
        trash = HomeTrash();
        if (trash.empty()) return "";
        if (create) (void)EnsureFolders(DataHome());
    } else {
        trash = (mountPoint == "/" ? "" : mountPoint) + "/.Trash-" + std::to_string(getuid());
    }
    return EnsureTrash(trash, create) ? trash + "/files" : "";
}

OSErr MoveToTrash(const std::string& path, std::string* trashedPath)
{
    struct stat item {};
    if (path.empty() || path[0] != '/' || lstat(path.c_str(), &item) != 0) return fnfErr;
    if (path == "/") return paramErr;
    // The home trash when the item shares its file system, else the top
    // directory's own.
    std::string trash = HomeTrash();
    std::string infoPath = path;
    struct stat home {};
    const std::string dataHome = DataHome();
    const bool homeDevice = !dataHome.empty() && EnsureFolders(dataHome) && stat(dataHome.c_str(), &home) == 0 &&
                            home.st_dev == item.st_dev;
    if (!homeDevice) {
        const std::string top = TopDirectory(path);
        if (top.empty()) return fnfErr;
        trash = (top == "/" ? "" : top) + "/.Trash-" + std::to_string(getuid());
        infoPath = path.substr(top == "/" ? 1 : top.size() + 1);
    }
    if (trash.empty() || !EnsureTrash(trash, true)) return OSErrFromErrno(errno ? errno : EACCES);

    const std::string leaf = Leaf(path);
    const std::string content = "[Trash Info]\nPath=" + TrashInfoPathText(infoPath) + "\nDeletionDate=" + Now() + "\n";
    for (int n = 1; n < 10000; ++n) {
        const std::string name = n == 1 ? leaf : leaf + "." + std::to_string(n);
        const std::string info = trash + "/info/" + name + ".trashinfo";
        const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return OSErrFromErrno(errno);
        }
        const bool written = write(fd, content.data(), content.size()) == ssize_t(content.size());
        close(fd);
        const std::string target = trash + "/files/" + name;
        if (!written ||
            syscall(SYS_renameat2, AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            const int error = written ? errno : EIO;
            unlink(info.c_str());
            if (error == EEXIST) continue;
            return OSErrFromErrno(error);
        }
        const std::string sidecar = FolderOf(path) + "/" + SidecarName(leaf);
        struct stat side {};
        if (lstat(sidecar.c_str(), &side) == 0)
            (void)syscall(SYS_renameat2, AT_FDCWD, sidecar.c_str(), AT_FDCWD,
                          (trash + "/files/" + SidecarName(name)).c_str(), RENAME_NOREPLACE);
        if (trashedPath) *trashedPath = target;
        return noErr;
    }
    return dupFNErr;
}

} // namespace platform::carbon
