// The main bundle: the running application's executable, the resources that
// lie beside it, and the keys of its information list.
//
// The application's resource file is the executable's path with ".rsrc"
// appended (see platform/carbon/ResourceFile.h); it is the bundle's
// resource "Resources" of type "rsrc". The information list is its 'plst'
// resource with ID 0: UTF-8 lines of the form key=value.
#pragma once

#include <optional>
#include <string>

namespace platform::corefoundation {

// The path of the executable: the running program's own unless replaced.
std::string MainBundleExecutablePath();
// Replaces the executable's path (the application was moved elsewhere);
// an empty path restores the running program's own.
void SetMainBundleExecutablePath(const std::string& path);

// The path of the application's resource file (whether or not it exists).
std::string MainBundleResourceFilePath();
// The path of the bundle's resource of that name and type, when it exists.
std::optional<std::string> CFBundleCopyResourceURL(const std::string& name, const std::string& type);

// The text of an information-list key, or nothing when the key or the list
// is missing.
std::optional<std::string> CFBundleGetValueForInfoDictionaryKey(const std::string& key);

} // namespace platform::corefoundation
