// The Folder Manager's Frameworks folders of the three domains, as this
// system lays them out: the user's under the home directory, the local one
// under /usr/local, the system's under /usr.
#pragma once

#include <optional>
#include <string>

namespace platform::carbon {

enum class FolderDomain { User, Local, System };

// The domain's Frameworks folder when it exists (it is never created).
std::optional<std::string> FindFrameworksFolder(FolderDomain domain);

} // namespace platform::carbon
