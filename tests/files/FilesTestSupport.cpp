/*
 * Lists the names in a scratch folder without "." and "..", sorted because readdir promises no
 * order; a folder that cannot be opened gives an empty list.
 */
#include "FilesTestSupport.h"

#include <dirent.h>

#include <algorithm>

namespace filestest {

std::vector<std::string> ScratchFolder::Names() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(Path().c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace filestest
