// The freedesktop.org Trash: the home trash in $XDG_DATA_HOME/Trash, and
// $topdir/.Trash-$uid on other mounts. An item goes to the trash of its own
// file system by one rename, never a copy: its .trashinfo is made first
// (O_EXCL, so a name taken in the trash becomes "name.2", "name.3" ...),
// then the item is renamed into files/, and the info goes again when that
// fails.
#pragma once

#include <string>

#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

// The files folder of the trash that serves the mount point ("/" for the
// home trash); empty when it cannot be had (made when create is set).
std::string TrashFilesFolderForVolume(const std::string& mountPoint, bool create);
// Moves the item at the absolute path to its trash; the path it has there
// goes to trashedPath when given.
OSErr MoveToTrash(const std::string& path, std::string* trashedPath);
// The Path= value of a .trashinfo: every byte but unreserved ones and '/'
// percent-encoded.
std::string TrashInfoPathText(const std::string& path);

} // namespace platform::carbon
