// The Folder Manager over the XDG base and user directories. A folder type
// with a domain names a folder path:
//   user domain (and the system disk): 'desk' 'docs' 'pdoc' 0xB5'doc' 'site'
//     from user-dirs.dirs (XDG_DESKTOP_DIR and so on, else $HOME/Desktop ...);
//     'pref' $XDG_CONFIG_HOME; 'asup' and 'dlib' $XDG_DATA_HOME; 'cach'
//     $XDG_CACHE_HOME; 'strt' $XDG_CONFIG_HOME/autostart; 'font'
//     $XDG_DATA_HOME/fonts; 'cusr' $HOME; 'usrs' /home;
//   local domain: 'pref' /etc/xdg, 'asup' /usr/local/share, 'font'
//     /usr/local/share/fonts;
//   system disk: 'temp' $TMPDIR or /tmp; 'trsh' the freedesktop Trash's
//     files folder ($XDG_DATA_HOME/Trash/files, on another volume
//     $topdir/.Trash-$uid/files); 'macs' /usr; 'root' /; 'apps'
//     /usr/share/applications; 'sdat' /usr/share; 'font' /usr/share/fonts.
// Any other type answers fnfErr. Missing folders under the home directory
// are made when asked to create; others are never made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

enum class FolderDomain { User, Local, System };

constexpr int16_t kOnSystemDiskDomain = -32768;
constexpr int16_t kSystemDomain = -32766;
constexpr int16_t kLocalDomain = -32765;
constexpr int16_t kNetworkDomain = -32764;
constexpr int16_t kUserDomain = -32763;

// The domain's Frameworks folder when it exists (it is never created).
std::optional<std::string> FindFrameworksFolder(FolderDomain domain);

// The folder of the type in the domain, or on the volume of that reference
// number (a volume other than the root answers only its own Trash).
OSErr FindFolderPath(int16_t vRefNumOrDomain, uint32_t folderType, bool create, std::string& path);

// The XDG base directories, each from its variable when that holds an
// absolute path, else under $HOME.
std::string HomeFolder();
std::string ConfigHome();
std::string DataHome();
std::string CacheHome();
// A user directory of user-dirs.dirs ("DESKTOP", "DOCUMENTS" ...), else
// $HOME/fallback.
std::string UserDirectory(const char* key, const char* fallback);

} // namespace platform::carbon
