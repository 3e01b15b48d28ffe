// The File Manager's file specifications and read-only data forks over the
// POSIX file system. A specification names an item by the directory ID of
// its folder and its name; directory IDs are handed out to folder paths as
// they are first named (2 is the root folder) and last for the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/carbon/OSErr.h"

namespace platform::carbon {

constexpr OSErr fnfErr = -43;      // no such file or folder
constexpr OSErr bdNamErr = -37;    // a name longer than 63 bytes, or no name
constexpr OSErr dirNFErr = -120;   // the folder of the item does not exist
constexpr OSErr rfNumErr = -51;    // not an open fork
constexpr OSErr eofErr = -39;      // a read past the end

// The volume every specification is on: the one root file system.
constexpr int16_t kRootVolume = -100;
constexpr int32_t kRootDirID = 2;

#pragma pack(push, 2)
struct FSSpec {
    int16_t vRefNum;
    int32_t parID;
    uint8_t name[64];  // length-prefixed, at most 63 bytes
};
#pragma pack(pop)
static_assert(sizeof(FSSpec) == 70);

// The specification of the item at a path (relative paths from the working
// folder). The item need not exist; its folder must.
OSErr FSSpecFromPath(const std::string& path, FSSpec& spec);
// The path a specification names; empty when its directory ID is unknown.
std::string PathFromFSSpec(const FSSpec& spec);
// The directory ID of the folder at the path; false when it is no folder.
bool GetDirectoryID(const std::string& path, int32_t& dirID);

using FSIORefNum = int16_t;

// Opens the item's data fork for reading; the reference number is positive.
OSErr FSOpenDataForkReadOnly(const FSSpec& spec, FSIORefNum& fork);
// Reads exactly count bytes at the position; eofErr when the fork is shorter.
OSErr FSReadForkAt(FSIORefNum fork, uint64_t position, void* buffer, size_t count);
// The fork's length in bytes.
OSErr FSGetForkSize(FSIORefNum fork, uint64_t& size);
OSErr FSCloseFork(FSIORefNum fork);

} // namespace platform::carbon
