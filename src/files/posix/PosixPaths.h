// The path arithmetic of the POSIX path items, on UTF-8 bytes: the name and
// the parent of a path, splitting at '/', and the relative paths that save
// information stores. Pure functions, no file-system calls.
#pragma once

#include <string>
#include <vector>

namespace posixpath {

// The path without its last byte when that is '/'.
std::string StripSlash(const std::string& path);
// The last component without a trailing '/'; "/" for the root; empty when
// the path has no '/' before its last byte.
std::string Name(const std::string& path);
// The folder that holds the item, keeping its trailing '/'; empty for a
// path of one byte (the root has no parent).
std::string Parent(const std::string& path);
// Split at '/': a leading '/' gives an empty first component, a trailing
// '/' adds none, and empty components in between are kept.
std::vector<std::string> Split(const std::string& path);
// The absolute path that relative names from the folder basePath; empty
// when a ".." would climb past the first component.
std::string RelativeToAbsolute(const std::string& relative, const std::string& basePath);
// The relative path from the folder basePath to the item named name inside
// the folder ownFolder (name empty for the folder itself); false when the
// base path has no component.
bool RelativeFrom(const std::string& basePath, const std::string& ownFolder, const std::string& name,
                  std::string& relative);

} // namespace posixpath
