/*
 * Turns a four-character folder type, with a domain or a volume number, into a path drawn from
 * environment variables, the password database and user-dirs.dirs. FindFolderPath settles first
 * whether the number is a domain or a volume, then picks a path by type, and last checks that the
 * folder exists or makes it. The helpers hand an unknown home along as an empty string, which ends
 * as fnfErr. Nothing is cached here, so each call reads the environment again.
 */
#include "platform/carbon/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/carbon/Files.h"
#include "platform/carbon/Trash.h"
#include "platform/carbon/Volumes.h"

namespace platform::carbon {
namespace {

// The parameter takes exactly four characters and their NUL, so a literal of another length does
// not compile. Being constexpr, the result can serve as a case label: "trsh" gives 0x74727368.
constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

constexpr uint32_t kMusicType = 0xB5646F63;  // 0xB5 'd' 'o' 'c'

// A relative value counts as unset, so callers fall back to their default instead of a path that
// depends on the working directory.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and those above it, inside the home directory only.
bool MakeUnderHome(const std::string& path)
{
    const std::string home = HomeFolder();
    // The slash is part of the comparison: with the home /home/u, the path /home/u2/x is refused.
    if (home.empty() || path.compare(0, home.size() + 1, home + "/") != 0) return false;
    // For /home/u/.local/share the loop tries /home/u/ and then /home/u/.local; the last component
    // has no slash after it and is left to the final line.
    for (size_t slash = home.size() + 1; slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is accepted because another process may make the folder between the check and
        // mkdir.
        if (!IsFolder(part) && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return IsFolder(path) || (mkdir(path.c_str(), 0700) == 0);
}

std::string Under(const std::string& base, const char* rest) { return base.empty() ? "" : base + rest; }

} // namespace

std::string HomeFolder()
{
    std::string home = Variable("HOME");
    if (!home.empty()) return home;
    // Reached when HOME is unset, empty or relative; the password database then gives the folder
    // of the real user id.
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir ? user->pw_dir : "";
    return "";
}

std::string ConfigHome()
{
    std::string value = Variable("XDG_CONFIG_HOME");
    return value.empty() ? Under(HomeFolder(), "/.config") : value;
}

std::string DataHome()
{
    std::string value = Variable("XDG_DATA_HOME");
    return value.empty() ? Under(HomeFolder(), "/.local/share") : value;
}

std::string CacheHome()
{
    std::string value = Variable("XDG_CACHE_HOME");
    return value.empty() ? Under(HomeFolder(), "/.cache") : value;
}

std::string UserDirectory(const char* key, const char* fallback)
{
    const std::string home = HomeFolder();
    std::ifstream file(ConfigHome() + "/user-dirs.dirs");
    const std::string prefix = std::string("XDG_") + key + "_DIR=\"";
    std::string line;
    while (std::getline(file, line)) {
        // The length test keeps the opening quote from also passing as the closing one, when a
        // line stops right after it. A missing file yields no lines and so leads to the fallback.
        if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // With the home /home/u, "$HOME/Desk" becomes /home/u/Desk. A value that is still not
        // absolute is passed over and the search goes on.
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return home.empty() ? "" : home + "/" + fallback;
}

std::optional<std::string> FindFrameworksFolder(FolderDomain domain)
{
    std::string path;
    switch (domain) {
    case FolderDomain::User: {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return std::nullopt;
        path = std::string(home) + "/.local/lib/Frameworks";
        break;
    }
    case FolderDomain::Local:
        path = "/usr/local/lib/Frameworks";
        break;
    case FolderDomain::System:
        path = "/usr/lib/Frameworks";
        break;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return path;
}

OSErr FindFolderPath(int16_t where, uint32_t type, bool create, std::string& path)
{
    path.clear();
    // The domain constants run from -32768 to -32763, so a larger number is taken as a volume
    // reference.
    const bool isDomain = where <= kUserDomain;
    if (!isDomain) {
        // A volume: only its Trash, and the root volume's folders.
        VolumeInfo volume;
        if (!GetVolumeByRefNum(where, volume)) return nsvErr;
        if (type == Code("trsh") && volume.mountPoint != "/") {
            path = TrashFilesFolderForVolume(volume.mountPoint, create);
            return path.empty() ? fnfErr : noErr;
        }
        // Past this test the volume is the root, and its folders, the Trash included, are looked
        // up as those of the system disk.
        if (volume.mountPoint != "/") return fnfErr;
        where = kOnSystemDiskDomain;
    }
    const bool local = where == kLocalDomain;
    switch (type) {
    case Code("temp"): {
        const std::string tmp = Variable("TMPDIR");
        // A TMPDIR that names no existing folder is ignored in favour of /tmp.
        path = !tmp.empty() && IsFolder(tmp) ? tmp : "/tmp";
        break;
    }
    case Code("trsh"): path = TrashFilesFolderForVolume("/", create); break;
    case Code("desk"): path = UserDirectory("DESKTOP", "Desktop"); break;
    case Code("docs"): path = UserDirectory("DOCUMENTS", "Documents"); break;
    case Code("pdoc"): path = UserDirectory("PICTURES", "Pictures"); break;
    case kMusicType: path = UserDirectory("MUSIC", "Music"); break;
    case Code("site"): path = UserDirectory("PUBLICSHARE", "Public"); break;
    case Code("pref"): path = local ? "/etc/xdg" : ConfigHome(); break;
    case Code("asup"): path = local ? "/usr/local/share" : DataHome(); break;
    case Code("dlib"): path = DataHome(); break;
    case Code("cach"): path = CacheHome(); break;
    case Code("strt"): path = Under(ConfigHome(), "/autostart"); break;
    case Code("font"):
        path = local ? "/usr/local/share/fonts" : where == kUserDomain ? Under(DataHome(), "/fonts") : "/usr/share/fonts";
        break;
    case Code("cusr"): path = HomeFolder(); break;
    case Code("usrs"): path = "/home"; break;
    case Code("macs"): path = "/usr"; break;
    case Code("root"): path = "/"; break;
    case Code("apps"): path = "/usr/share/applications"; break;
    case Code("sdat"): path = "/usr/share"; break;
    default: return fnfErr;
    }
    // Empty here means that no home was found or that the Trash gave no folder.
    if (path.empty()) return fnfErr;
    if (IsFolder(path)) return noErr;
    // Paths outside the home, such as /etc/xdg, fail in MakeUnderHome even when create is set, and
    // the path is cleared so that an error leaves none behind.
    if (create && MakeUnderHome(path)) return noErr;
    path.clear();
    return fnfErr;
}

} // namespace platform::carbon
