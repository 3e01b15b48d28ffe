// The Alias Manager: a persistent reference to a file or folder, and alias
// files.
//
// An alias record is our own format, all numbers big-endian:
//   0   4  magic "OXal"
//   4   2  version, 1
//   6   2  flags: bit 0 set when the relative path starts at the base
//          itself (a folder), clear when it starts at the base's folder
//   8   8  device of the target when the record was made
//   16  8  inode of the target
//   24  4  length A of the absolute path, then A bytes
//   ..  4  length R of the relative path ("../x/y"; 0 without a base), then R bytes
// Resolution tries the relative path (given a base), then the absolute one:
// the candidate that is still the recorded inode wins, else the first that
// exists, else fnfErr. Paths are the disk paths' bytes.
//
// Alias files are symbolic links: resolving one follows one link, and fails
// for a link whose target is missing or that loops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/Files.h"

namespace platform::carbon {

using AliasRecord = std::vector<uint8_t>;

constexpr size_t kAliasHeaderSize = 24;

// A record of the existing item at the path, relative to the base when one
// is given; fnfErr when the item does not exist.
OSErr NewAliasForPath(const std::string* basePath, const std::string& targetPath, AliasRecord& record);
// The path the record resolves to; wasChanged is set when it is not the
// recorded absolute path.
OSErr ResolveAliasRecordToPath(const std::string* basePath, const uint8_t* data, size_t size, std::string& resolved,
                               bool* wasChanged);

// The same by FSSpec (the base may be nil).
OSErr NewAlias(const FSSpec* fromFile, const FSSpec& target, AliasRecord& record);
OSErr ResolveAlias(const FSSpec* fromFile, const uint8_t* data, size_t size, FSSpec& target, bool* wasChanged);

// The parts of a record; false for bytes that are no record.
struct AliasParts {
    uint16_t flags = 0;
    uint64_t device = 0, inode = 0;
    std::string absolutePath;
    std::string relativePath;
};
bool ParseAliasRecord(const uint8_t* data, size_t size, AliasParts& parts);

// One step of an alias file at the path: its target's absolute path, and
// whether it was an alias at all. fnfErr for a link whose target is missing
// or that loops.
OSErr ResolveAliasFileStep(const std::string& path, std::string& target, bool& wasAlias);
// Makes an alias file (a symbolic link) at the path, pointing to the target.
OSErr MakeAliasFile(const std::string& path, const std::string& targetPath);

// The relative path from a folder to an absolute path, and back.
std::string RelativePathBetween(const std::string& fromFolder, const std::string& to);
std::string AbsoluteFromRelative(const std::string& fromFolder, const std::string& relative);

} // namespace platform::carbon
