/*
 * Walks the plug-in folder and, for each child, checks the file, maps it with dlopen and runs its
 * OMBRPluginMain. LoadPlugins drives the work: FindPluginFolder picks the folder,
 * LoadNativePlugins resolves its real path once and hands the children to LoadOne, and
 * FinalizePluginClasses comes last. The global loadingPlugin links this to the registration calls,
 * which take it as the owner of what an entry function registers; it is nil again once that
 * function returns. A refused file ends its own load, and the walk goes on.
 */
#include "plugins/PluginLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/folderitems/FolderItemImp.h"
#include "files/mac/ApplicationFile.h"
#include "files/mac/FolderItemImpMac2.h"
#include "plugins/LoadedPlugin.h"
#include "plugins/PluginClasses.h"

namespace {

using Item = std::unique_ptr<FolderItemImp>;

// Names of the runtime library itself, which may sit beside the plug-ins.
bool IsRuntimeLibrary(const std::string& name)
{
    // Matches part at any position and in any letter case, so a name with a version suffix such as
    // "libombrix.so.1" also counts as the runtime library.
    auto contains = [&name](const char* part) {
        const size_t n = std::strlen(part);
        if (name.size() < n) return false;
        for (size_t i = 0; i + n <= name.size(); ++i)
            if (strncasecmp(name.c_str() + i, part, n) == 0) return true;
        return false;
    };
    return contains("oxframework.dylib") || contains("libombrix.so");
}

// Answers an empty string on failure, which callers test for; a resolved path is absolute and so
// has at least one character.
std::string RealPath(const std::string& path)
{
    // With a null buffer realpath allocates the result itself, hence the free below.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

void Refuse(const std::string& name, const std::string& why)
{
    ReportPluginFileProblem(name, why + "; not loaded");
}

// The checked plug-in file behind path: its real path, and a descriptor
// held open while it loads; fd is -1 (reported) when the file is refused.
struct CheckedFile {
    std::string real;
    // Stays -1 on every refusal; otherwise the caller owns it and must close it.
    int fd = -1;
    // Device and inode together identify the file itself, whatever its path names later.
    dev_t device = 0;
    ino_t inode = 0;
};

CheckedFile OpenCheckedPluginFile(const std::string& name, const std::string& path, const std::string& folder)
{
    CheckedFile file;
    file.real = RealPath(path);
    if (file.real.empty()) {
        Refuse(name, "its path cannot be resolved");
        return file;
    }
    // The slash is part of the comparison: with the folder "/app/lib", the path
    // "/app/library/x.so" shares the first eight characters but fails at the ninth. Both sides
    // must be real paths, or links would make the prefix meaningless.
    if (file.real.compare(0, folder.size() + 1, folder + "/") != 0) {
        Refuse(name, "it lies outside the plug-in folder (" + file.real + ")");
        return file;
    }
    // The path has its links resolved already, so O_NOFOLLOW fails if a link has since taken the
    // place of its last component. O_CLOEXEC keeps the descriptor out of programs the process
    // executes.
    const int fd = open(file.real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Refuse(name, std::string("it cannot be opened: ") + std::strerror(errno));
        return file;
    }
    struct stat info {};
    unsigned char magic[4] = {};
    const char* why = nullptr;
    // The tests run on the open descriptor, not on the path, and the first that fails gives the
    // reason. fstat must come first, since the owner and mode tests read what it filled in.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        why = "it is not a regular file";
    else if (info.st_uid != geteuid() && info.st_uid != 0)
        why = "it belongs to another user";
    else if (info.st_mode & (S_IWGRP | S_IWOTH))
        why = "it is writable by group or others";
    else if (pread(fd, magic, sizeof magic, 0) != ssize_t(sizeof magic) || std::memcmp(magic, "\x7f" "ELF", 4) != 0)
        why = "it is not an ELF shared library";
    if (why) {
        Refuse(name, why);
        close(fd);
        return file;
    }
    file.fd = fd;
    file.device = info.st_dev;
    file.inode = info.st_ino;
    return file;
}

// Whether the file at path is still the one that was checked.
bool StillTheCheckedFile(const CheckedFile& file)
{
    struct stat now {};
    return stat(file.real.c_str(), &now) == 0 && now.st_dev == file.device && now.st_ino == file.inode;
}

void LoadOne(FolderItemImp* child, const std::string& folder)
{
    const string itemName = child->GetName();
    const std::string name(itemName.CString());
    // The runtime library, folders and children without a path are passed over without a report,
    // as they are not failed plug-ins.
    if (IsRuntimeLibrary(name)) return;
    if (child->IsDirectory()) return;
    const std::string path(child->GetPOSIXPath().CString());
    if (path.empty()) return;

    CheckedFile file = OpenCheckedPluginFile(name, path, folder);
    if (file.fd < 0) return;
    // The checked file stays open while it loads, and must still be the file
    // at its path afterwards, so a file swapped in meanwhile is not started.
    void* library = dlopen(file.real.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Compared before the descriptor is closed: while it is open the inode cannot be freed and its
    // number given to another file.
    const bool same = StillTheCheckedFile(file);
    close(file.fd);
    if (!library) {
        const char* error = dlerror();
        Refuse(name, std::string("it cannot be loaded: ") + (error ? error : "unknown error"));
        return;
    }
    if (!same) {
        Refuse(name, "it changed while it was loaded");
        return;
    }
    auto entry = reinterpret_cast<OMBRPluginEntry>(dlsym(library, "OMBRPluginMain"));
    if (!entry) {
        // The library stays open, as other code of the process may use it.
        Refuse(name, "it exports no OMBRPluginMain");
        return;
    }
    // The plug-in's record must exist before its entry function runs, because the registrations
    // made in there attach to loadingPlugin.
    NewLoadedPlugin(itemName);
    entry(&Resolver);
    loadingPlugin = nullptr;
}

} // namespace

// For an executable /X.app/Contents/MacOS/X this tries /X.app/Contents/MacOS/lib, then answers
// /X.app/Contents/Frameworks. The second is not tested for being an existing folder;
// LoadNativePlugins does that.
FolderItemImp* FindPluginFolder(FolderItemImp* executable)
{
    if (!executable) return nullptr;
    Item parent(executable->GetParent());
    if (!parent) return nullptr;
    Item lib(parent->GetChildByName(string("lib"), kFollowAliases));
    if (lib && lib->IsDirectory() && lib->Exists()) return lib.release();
    Item contents(parent->GetParent());
    if (!contents) return nullptr;
    return contents->GetChildByName(string("Frameworks"), kFollowAliases);
}

void LoadNativePlugins(FolderItemImp* folder)
{
    // A missing folder is the ordinary case of an application without plug-ins and gives no
    // message.
    if (!folder || !folder->Exists()) return;
    if (!folder->IsDirectory()) {
        std::fprintf(stderr, "Plug-ins: the plug-in folder is not a folder; no plug-in is loaded\n");
        return;
    }
    const std::string real = RealPath(std::string(folder->GetPOSIXPath().CString()));
    if (real.empty()) return;
    for (long index = 0; index < folder->GetChildCount(); ++index) {
        Item child(folder->GetChildByIndex(index, kFollowAliases));
        if (!child) continue;
        LoadOne(child.get(), real);
    }
}

void LoadPlugins()
{
    const std::string exe = ApplicationFilePath();
    // An empty path leaves executable nil, which passes through FindPluginFolder as a nil folder;
    // loading is then skipped, but the finalization below still runs.
    Item executable(exe.empty() ? nullptr : FolderItemImpMac2::ConstructFromPOSIXPath(exe));
    Item folder(FindPluginFolder(executable.get()));
    if (!folder) std::fprintf(stderr, "Plug-ins: the application's folder cannot be found; no plug-in is loaded\n");
    LoadNativePlugins(folder.get());
    // Code-fragment plug-ins are PowerPC code: there are none to load here.
    loadingPlugin = nullptr;
    FinalizePluginClasses();
}
