#include "platform/carbon/Folders.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform::carbon {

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

} // namespace platform::carbon
