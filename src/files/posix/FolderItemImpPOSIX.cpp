#include "files/posix/FolderItemImpPOSIX.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "files/DataFile.h"
#include "files/folderitems/SaveInfo.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "files/posix/PosixPaths.h"
#include "files/posix/UnixHelper.h"
#include "values/dates/DateObject.h"

namespace {

// A folder changed within this time of our reading may change again within
// the same tick of the file-system clock without its change time moving,
// so such a listing is not kept.
constexpr int64_t kRecentNanoseconds = 50'000'000;

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::string ApplicationPath()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t got = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (got < 0) return std::string();
        if (size_t(got) < buffer.size()) return buffer.substr(0, size_t(got));
        buffer.resize(buffer.size() * 2);
    }
}

std::string WorkingDirectory()
{
    char* cwd = getcwd(nullptr, 0);
    if (!cwd) return std::string();
    std::string path(cwd);
    std::free(cwd);
    return path;
}

bool EndsWithIgnoringCase(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && strncasecmp(text.data() + text.size() - n, suffix, n) == 0;
}

} // namespace

struct FolderItemImpPOSIX::ListingCache {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t changed = 0;
    int64_t modified = 0;
    bool valid = false;
    std::vector<std::string> names;
    std::vector<unsigned char> types;  // readdir's d_type of each entry
};

FolderItemImpPOSIX::FolderItemImpPOSIX(const string& path, bool* parentMissing)
{
    std::string bytes = NameBytes(path);
    if (bytes.empty() || bytes[0] != '/') {
        bytes = posixpath::StripSlash(NameBytes(GetPathToApplication(true))) + "/" + bytes;
    }
    mPath = std::move(bytes);
    if (mPath.back() != '/' && IsDirectory()) mPath += '/';
    if (parentMissing) {
        std::unique_ptr<FolderItemImp> parent(GetParent());
        if (parent && !parent->Exists()) *parentMissing = true;
    }
}

FolderItemImpPOSIX::FolderItemImpPOSIX(RawPath, std::string path) : mPath(std::move(path)) {}

FolderItemImpPOSIX::FolderItemImpPOSIX(const FolderItemImpPOSIX& other) : FolderItemImp(other), mPath(other.mPath) {}

FolderItemImpPOSIX::~FolderItemImpPOSIX() = default;

FolderItemImpPOSIX& FolderItemImpPOSIX::operator=(const FolderItemImp& other)
{
    // An item of a virtual volume, or of another kind, has no path to take.
    if (other.IsVirtual()) return *this;
    if (auto* path = dynamic_cast<const FolderItemImpPOSIX*>(&other)) {
        if (path != this) {
            mPath = path->mPath;
            mListing.reset();
        }
    }
    return *this;
}

bool FolderItemImpPOSIX::FailWithErrno()
{
    mLastError = errno;
    return false;
}

std::string FolderItemImpPOSIX::PosixPathOf(FolderItemImp* item)
{
    if (!item) return std::string();
    if (auto* path = dynamic_cast<FolderItemImpPOSIX*>(item)) return path->mPath;
    return NameBytes(item->GetPOSIXPath());
}

string FolderItemImpPOSIX::GetPath() const { return NameString(mPath); }

FolderItemImp* FolderItemImpPOSIX::Clone() { return new FolderItemImpPOSIX(RawPath{}, mPath); }

bool FolderItemImpPOSIX::Exists()
{
    ResetLastErrorCode();
    return access(mPath.c_str(), F_OK) == 0 || FailWithErrno();
}

bool FolderItemImpPOSIX::IsAlias()
{
    ResetLastErrorCode();
    struct stat info {};
    if (lstat(mPath.c_str(), &info) != 0) return FailWithErrno();
    return S_ISLNK(info.st_mode);
}

bool FolderItemImpPOSIX::IsDirectory()
{
    ResetLastErrorCode();
    struct stat info {};
    // A trailing '/' would make lstat follow a link to a folder.
    const std::string path = mPath.size() > 1 ? posixpath::StripSlash(mPath) : mPath;
    if (lstat(path.c_str(), &info) != 0) return FailWithErrno();
    return S_ISDIR(info.st_mode);
}

string FolderItemImpPOSIX::GetName() { return NameString(posixpath::Name(mPath)); }

bool FolderItemImpPOSIX::SetName(const string& name)
{
    ResetLastErrorCode();
    const std::string renamed = posixpath::Parent(mPath) + NameBytes(name);
    if (mPath.size() <= 1) return false;
    if (Exists()) {
        if (rename(posixpath::StripSlash(mPath).c_str(), renamed.c_str()) != 0) return FailWithErrno();
    }
    ResetLastErrorCode();
    mPath = renamed;
    mListing.reset();
    return true;
}

string FolderItemImpPOSIX::GetAbsolutePath() { return NameString(mPath); }

int32_t FolderItemImpPOSIX::GetPermissions()
{
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) return 0;
    return int32_t(info.st_mode & 07777);
}

bool FolderItemImpPOSIX::SetPermissions(long mode)
{
    ResetLastErrorCode();
    return chmod(mPath.c_str(), mode_t(mode)) == 0 || FailWithErrno();
}

string FolderItemImpPOSIX::GetOwner()
{
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) return string();
    const passwd* user = getpwuid(info.st_uid);
    return user ? string(user->pw_name) : string();
}

string FolderItemImpPOSIX::GetGroup()
{
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) return string();
    const group* found = getgrgid(info.st_gid);
    return found ? string(found->gr_name) : string();
}

bool FolderItemImpPOSIX::SetOwner(const string& name)
{
    const passwd* user = getpwnam(NameBytes(name).c_str());
    return user && chown(mPath.c_str(), user->pw_uid, gid_t(-1)) != -1;
}

bool FolderItemImpPOSIX::SetGroup(const string& name)
{
    const group* found = getgrnam(NameBytes(name).c_str());
    return found && chown(mPath.c_str(), uid_t(-1), found->gr_gid) != -1;
}

bool FolderItemImpPOSIX::GetVisible()
{
    const std::string name = posixpath::Name(mPath);
    return name.empty() || name[0] != '.';
}

bool FolderItemImpPOSIX::SetVisible(bool visible)
{
    if (GetVisible() == visible) return true;
    const std::string name = posixpath::Name(mPath);
    return SetName(NameString(visible ? name.substr(1) : "." + name));
}

std::string FolderItemImpPOSIX::BaseFolderPath()
{
    if (mPath.size() > 1 && !IsDirectory()) {
        const std::string parent = posixpath::Parent(mPath);
        if (!parent.empty()) return parent;
    }
    return mPath;
}

string FolderItemImpPOSIX::GetRelativePath(FolderItemImpPOSIX* base)
{
    if (!base) return string();
    const std::string basePath = base->BaseFolderPath();
    std::string own = mPath, name;
    if (!IsDirectory()) {
        name = posixpath::Name(mPath);
        own = posixpath::Parent(mPath);
    }
    std::string relative;
    if (!posixpath::RelativeFrom(basePath, own, name, relative)) return string();
    return NameString(relative);
}

string FolderItemImpPOSIX::RelativePathToAbsolutePath(const string& relative, FolderItemImpPOSIX* base)
{
    if (!base) return string();
    return NameString(posixpath::RelativeToAbsolute(NameBytes(relative), base->BaseFolderPath()));
}

string FolderItemImpPOSIX::GetSaveInfo(FolderItemImp* base, eSaveInfoMode mode)
{
    auto* pathBase = dynamic_cast<FolderItemImpPOSIX*>(base);
    std::string relative;
    if (pathBase) relative = NameBytes(GetRelativePath(pathBase));
    const std::string info = WritePathSaveInfo(mPath, pathBase ? &relative : nullptr, mode);
    return string::FromBytes(info.data(), info.size(), kEncodingUnknown);
}

FolderItemImpPOSIX* FolderItemImpPOSIX::ConstructFromSaveInfoString(const string& info, FolderItemImp* base)
{
    const std::string bytes(info.CString(), size_t(info.Length()));
    std::string baseFolder;
    if (auto* pathBase = dynamic_cast<FolderItemImpPOSIX*>(base)) baseFolder = pathBase->BaseFolderPath();
    std::string path;
    if (!ReadPathSaveInfo(bytes, base ? &baseFolder : nullptr, path)) return nullptr;
    return new FolderItemImpPOSIX(NameString(path), nullptr);
}

string FolderItemImpPOSIX::GetShellPath()
{
    if (mPath.empty()) return string();
    return NameString(EscapeShellPath(mPath));
}

namespace {

// The time as a date: the current date less the time since.
double DateOfTime(time_t when)
{
    return DateImp::CurrentTotalSeconds() - double(time(nullptr) - when);
}

} // namespace

double FolderItemImpPOSIX::GetCreationDate()
{
    ResetLastErrorCode();
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) {
        FailWithErrno();
        return 0.0;
    }
    return DateOfTime(info.st_ctime);
}

double FolderItemImpPOSIX::GetModificationDate()
{
    ResetLastErrorCode();
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) {
        FailWithErrno();
        return 0.0;
    }
    return DateOfTime(info.st_mtime);
}

bool FolderItemImpPOSIX::SetModificationDate(double date)
{
    ResetLastErrorCode();
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) return FailWithErrno();
    const double seconds = double(time(nullptr)) - (DateImp::CurrentTotalSeconds() - date);
    if (!(seconds > double(INT64_MIN) && seconds < double(INT64_MAX))) {
        mLastError = EINVAL;
        return false;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(int64_t(seconds)), 0}};
    return utimensat(AT_FDCWD, mPath.c_str(), times, 0) == 0 || FailWithErrno();
}

bool FolderItemImpPOSIX::IsCurrentlyReadable()
{
    if (access(mPath.c_str(), R_OK) == 0) return true;
    return FolderItemImp::IsCurrentlyReadable();
}

bool FolderItemImpPOSIX::IsCurrentlyWriteable()
{
    return faccessat(AT_FDCWD, mPath.c_str(), W_OK, AT_EACCESS) == 0;
}

uint64_t FolderItemImpPOSIX::GetLength()
{
    ResetLastErrorCode();
    struct stat info {};
    // A link's own length; for anything else lstat answers as stat does.
    const int failed = lstat(mPath.c_str(), &info);
    if (failed != 0) {
        FailWithErrno();
        return 0;
    }
    return uint64_t(info.st_size);
}

bool FolderItemImpPOSIX::SetLength(unsigned long long length)
{
    ResetLastErrorCode();
    if (length > uint64_t(INT64_MAX)) {
        mLastError = EINVAL;
        return false;
    }
    return truncate(mPath.c_str(), off_t(length)) == 0 || FailWithErrno();
}

RandomAccessMechanism* FolderItemImpPOSIX::OpenFile(bool read, bool write)
{
    long error = 0;
    DataFile* file = DataFile::OpenFromPath(GetPath(), read && write ? 3 : 1, &error);
    mLastError = int32_t(error);
    return file;
}

FolderItemImp* FolderItemImpPOSIX::GetParent()
{
    const std::string parent = posixpath::Parent(mPath);
    if (parent.empty()) return nullptr;
    return new FolderItemImpPOSIX(NameString(parent), nullptr);
}

FolderItemImp* FolderItemImpPOSIX::GetSpecialFolder(unsigned long code)
{
    const char* home = std::getenv("HOME");
    std::string path;
    switch (code) {
    case 1001: path = "/tmp"; break;
    case 1003:
    case 1006:
    case 1041:
        if (!home) return nullptr;
        path = home;
        break;
    case 1009:
        if (!home) return nullptr;
        path = std::string(home) + "/Desktop";
        break;
    case 1034: path = "/etc"; break;
    case 1035: path = "/bin"; break;
    case 1036: path = "/usr/bin"; break;
    case 1037: path = "/sbin"; break;
    case 1038: path = "/usr/sbin"; break;
    case 1039: path = "/var"; break;
    case 1040: path = "/var/log"; break;
    case 1042: path = "/home"; break;
    case 1043: path = "/mnt"; break;
    case 1044: path = "/lib"; break;
    case 1045: path = "/usr/lib"; break;
    case 1047:
        path = WorkingDirectory();
        if (path.empty()) return nullptr;
        break;
    default: return nullptr;
    }
    return ConstructFromShellPath(NameString(path));
}

const std::vector<std::string>* FolderItemImpPOSIX::Listing()
{
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    if (!mListing) mListing = std::make_unique<ListingCache>();
    ListingCache& cache = *mListing;
    if (cache.valid && cache.device == info.st_dev && cache.inode == info.st_ino &&
        cache.changed == Nanoseconds(info.st_ctim) && cache.modified == Nanoseconds(info.st_mtim))
        return &cache.names;
    DIR* folder = opendir(mPath.c_str());
    if (!folder) return nullptr;
    cache.names.clear();
    cache.types.clear();
    while (const dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        cache.names.emplace_back(name);
        cache.types.push_back(entry->d_type);
    }
    closedir(folder);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    cache.device = info.st_dev;
    cache.inode = info.st_ino;
    cache.changed = Nanoseconds(info.st_ctim);
    cache.modified = Nanoseconds(info.st_mtim);
    cache.valid = Nanoseconds(now) - cache.changed > kRecentNanoseconds;
    return &cache.names;
}

int32_t FolderItemImpPOSIX::GetChildCount()
{
    const std::vector<std::string>* names = Listing();
    return names ? int32_t(names->size()) : 0;
}

namespace {

FolderItemImp* Resolved(FolderItemImp* child, long depth)
{
    if (!child || depth == 0) return child;
    FolderItemImp* target = child->ResolveAlias(depth);
    if (target && target != child) {
        delete child;
        return target;
    }
    return child;
}

} // namespace

FolderItemImp* FolderItemImpPOSIX::GetChildByIndex(long index, long depth)
{
    const std::vector<std::string>* names = Listing();
    if (!names || index < 0 || size_t(index) >= names->size()) return nullptr;
    std::string path = mPath;
    if (path.back() != '/') path += '/';
    path += (*names)[size_t(index)];
    // The listing tells most file systems' entry types: a child whose type
    // is known is made without asking the disk again.
    const unsigned char type = mListing->types[size_t(index)];
    FolderItemImpPOSIX* child;
    if (type == DT_UNKNOWN) {
        child = new FolderItemImpPOSIX(NameString(path), nullptr);
    } else {
        if (type == DT_DIR) path += '/';
        child = new FolderItemImpPOSIX(RawPath{}, std::move(path));
    }
    return Resolved(child, depth);
}

FolderItemImp* FolderItemImpPOSIX::GetChildByName(const string& text, long depth)
{
    if (!IsDirectory() || !Exists()) return nullptr;
    const std::string name = NameBytes(text);
    FolderItemImp* child;
    if (name == ".") {
        child = new FolderItemImpPOSIX(GetPath(), nullptr);
    } else if (name == "..") {
        child = GetParent();
    } else {
        std::string folder = mPath;
        if (folder.back() != '/') folder += '/';
        child = new FolderItemImpPOSIX(NameString(folder + name), nullptr);
    }
    return Resolved(child, depth);
}

FolderItemImp* FolderItemImpPOSIX::ResolveAlias(long)
{
    ResetLastErrorCode();
    if (!IsAlias()) return nullptr;
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = readlink(mPath.c_str(), target.data(), target.size());
        if (got < 0) {
            FailWithErrno();
            return nullptr;
        }
        if (size_t(got) < target.size()) {
            target.resize(size_t(got));
            break;
        }
        target.resize(target.size() * 2);
    }
    if (!target.empty() && target[0] == '/') return new FolderItemImpPOSIX(NameString(target), nullptr);
    const std::string absolute = posixpath::RelativeToAbsolute(target, posixpath::Parent(mPath));
    if (absolute.empty()) return nullptr;
    return new FolderItemImpPOSIX(NameString(absolute), nullptr);
}

bool FolderItemImpPOSIX::CreateFolder()
{
    ResetLastErrorCode();
    return mkdir(mPath.c_str(), 0777) == 0 || FailWithErrno();
}

RandomAccessMechanism* FolderItemImpPOSIX::CreateFile(const string&)
{
    long error = 0;
    DataFile* file = DataFile::CreateFromPath(NameString(posixpath::StripSlash(mPath)), &error);
    mLastError = int32_t(error);
    return file;
}

bool FolderItemImpPOSIX::DeleteFile()
{
    const bool folder = IsDirectory();
    ResetLastErrorCode();
    const int failed = folder ? rmdir(mPath.c_str()) : remove(mPath.c_str());
    return failed == 0 || FailWithErrno();
}

string FolderItemImpPOSIX::GetPathToApplication(bool folderOnly)
{
    static const std::string full = ApplicationPath();
    static const std::string folder = full.substr(0, full.rfind('/') == std::string::npos ? 0 : full.rfind('/') + 1);
    const std::string& path = folderOnly ? folder : full;
    return NameString(path);
}

FolderItemImpPOSIX* FolderItemImpPOSIX::GetAppFolderItem()
{
    return new FolderItemImpPOSIX(RawPath{}, NameBytes(GetPathToApplication(false)));
}

FolderItemImpPOSIX* FolderItemImpPOSIX::ConstructFromShellPath(const string& path)
{
    return new FolderItemImpPOSIX(path, nullptr);
}

FolderItemImpPOSIX* FolderItemImpPOSIX::ConstructFromURL(const string& url)
{
    const std::string decoded = NameBytes(DecodeURL(url, '/'));
    if (decoded.empty()) return nullptr;
    return new FolderItemImpPOSIX(NameString("/" + decoded), nullptr);
}

string FolderItemImpPOSIX::StripSlash(const string& s) { return NameString(posixpath::StripSlash(NameBytes(s))); }

int32_t FolderItemImpPOSIX::GetPictureFormat()
{
    static const struct {
        const char* suffix;
        int32_t format;
    } kSuffixes[] = {{".xpm", 400}, {".xbm", 401}, {".jpg", 151},  {".jpeg", 151}, {".png", 150}, {".tif", 403},
                     {".tiff", 403}, {".gif", 402}, {".pict", 200}, {".pct", 200}};
    for (const auto& row : kSuffixes)
        if (EndsWithIgnoringCase(mPath, row.suffix)) return row.format;
    FILE* file = std::fopen(mPath.c_str(), "rb");
    if (!file) return 0;
    char head[2] = {0, 0};
    const size_t got = std::fread(head, 1, 2, file);
    std::fclose(file);
    return got == 2 && head[0] == 'B' && head[1] == 'M' ? 350 : 0;
}
