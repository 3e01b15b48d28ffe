// How names on disk become the File Manager's catalog names and back. The
// catalog shows a ':' of a disk name as '/', and a '/' of a catalog name is
// a ':' on disk, as the Mac's two path forms swap them. Names keep their
// bytes otherwise, UTF-8 or not.
//
// An FSSpec holds at most 63 bytes of name: a longer catalog name is
// mangled to a prefix, '#' and the item's inode number in upper-case hex,
// which FSMakeFSSpec maps back to the item by its inode.
//
// A file's resource fork and Finder data may live in an AppleDouble sidecar
// "._name" beside it; listings hide sidecars.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::carbon {

std::string CatalogNameFromDisk(std::string_view diskName);
std::string DiskNameFromCatalog(std::string_view catalogName);

// The name an FSSpec holds for a catalog name (mangled past 63 bytes).
std::string SpecNameFor(std::string_view catalogName, uint64_t inode);
// The inode a mangled FSSpec name carries, and its prefix; false for a
// name that is not mangled.
bool UnmangleSpecName(std::string_view specName, std::string& prefix, uint64_t& inode);

std::string SidecarName(std::string_view diskName);
bool IsSidecarName(std::string_view diskName);

} // namespace platform::carbon
