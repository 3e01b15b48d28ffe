// The File Manager's file specifications, data forks and the few catalog
// calls the file stores use, over the POSIX file system. A specification
// names an item by the directory ID of its folder and its name; directory IDs
// are handed out to folder paths as they are first named (2 is the root
// folder) and last for the process. A specification's volume is the one its
// folder lies on (Volumes.h); one whose parent ID is 1 names a volume's root
// folder by the volume's name. Names are catalog names (CatalogNames.h): a
// name of more than 63 bytes is mangled and found again by its inode.
//
// A fork opened with write permission holds an exclusive advisory lock
// (flock) on its file, so a second writer, in this process or another, is
// refused at once. A file's type and creator live in an extended attribute
// where the file system keeps them, and read as 0 where it does not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/carbon/MacErrors.h"
#include <string>

namespace platform::carbon {

struct FinderInfo;

constexpr OSErr fnfErr = -43;      // no such file or folder
constexpr OSErr bdNamErr = -37;    // a name longer than 63 bytes, or no name
constexpr OSErr dirNFErr = -120;   // the folder of the item does not exist
constexpr OSErr rfNumErr = -51;    // not an open fork
constexpr OSErr eofErr = -39;      // a read past the end
constexpr OSErr dskFulErr = -34;   // the disk is full
constexpr OSErr ioErr = -36;       // the device failed
constexpr OSErr posErr = -40;      // a position the fork cannot have
constexpr OSErr tmfoErr = -42;     // too many files open
constexpr OSErr wPrErr = -44;      // the volume is read-only
constexpr OSErr fBsyErr = -47;     // the file is open, or the folder not empty
constexpr OSErr dupFNErr = -48;    // the name is taken
constexpr OSErr opWrErr = -49;     // the file is already open for writing
constexpr OSErr paramErr = -50;    // a bad argument
constexpr OSErr permErr = -54;     // no permission for the access asked
constexpr OSErr wrPermErr = -61;   // a write to a fork opened for reading
constexpr OSErr notAFileErr = -1302;  // a folder where a file was expected
constexpr OSErr nsvErr = -35;         // no such volume
constexpr OSErr fLckdErr = -45;       // the file is locked (it has no write bit)
constexpr OSErr vLckdErr = -46;       // the volume is locked

// The volume every specification is on: the one root file system.
constexpr int16_t kRootVolume = -100;
constexpr int32_t kRootDirID = 2;

using OSType = uint32_t;

// Fork permissions.
constexpr int8_t fsRdPerm = 1;
constexpr int8_t fsWrPerm = 2;
constexpr int8_t fsRdWrPerm = 3;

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

// Names an item in a folder: the specification is filled and the answer is
// fnfErr when the item does not exist yet, noErr when it does. A name with a
// slash, ".", "..", or more than 63 bytes is bdNamErr; an empty name gives
// the folder itself. A name with colons is a relative path: each piece a
// folder inside the one before ("::" the folder above), the last the item.
OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const std::string& name, FSSpec& spec);

// Opens the item's data fork with fsRdPerm, fsWrPerm or fsRdWrPerm; the mark
// starts at 0. Write permission takes the file's exclusive lock (opWrErr
// when another holds it); a folder is notAFileErr.
OSErr FSOpenFork(const FSSpec& spec, int8_t permission, FSIORefNum& fork);
// Read and write at the mark and advance it; count holds the bytes asked for
// and receives the bytes moved. A read that reaches the end answers eofErr.
OSErr FSReadFork(FSIORefNum fork, uint64_t& count, void* buffer);
OSErr FSWriteFork(FSIORefNum fork, uint64_t& count, const void* buffer);
// The mark, from the start of the fork; it may lie past the end.
OSErr FSSetForkPosition(FSIORefNum fork, uint64_t position);
OSErr FSGetForkPosition(FSIORefNum fork, uint64_t& position);
OSErr FSSetForkSize(FSIORefNum fork, uint64_t size);
// Makes the fork's written bytes durable (fsync).
OSErr FSFlushFork(FSIORefNum fork);
// The descriptor behind an open fork, or -1.
int FSForkDescriptor(FSIORefNum fork);

// Creates an empty file (dupFNErr when the name is taken) with its type and
// creator; the script code is accepted and not kept.
OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType type, int16_t script);
// The same with the permission bits the file is created with (the umask
// still applies): a file whose content must not be readable by others from
// its first moment.
OSErr FSpCreateWithPermissions(const FSSpec& spec, OSType creator, OSType type, int16_t script, uint32_t permissions);
// Deletes a file (with its sidecar) or an empty folder (fBsyErr when the
// folder is not empty, fLckdErr for a locked file).
OSErr FSpDelete(const FSSpec& spec);
// A file's type and creator; 0 each when the file system keeps none.
OSErr FSpGetFInfo(const FSSpec& spec, OSType& type, OSType& creator);
// All 32 bytes of an item's Finder information (file or folder); a symbolic
// link carries the alias flag.
OSErr FSpGetFinderInfo(const FSSpec& spec, struct FinderInfo& info);
OSErr FSpSetFinderInfo(const FSSpec& spec, const struct FinderInfo& info);
// Locks a file (takes every write bit away) or unlocks it (gives the owner's
// write bit back).
OSErr FSpSetFLock(const FSSpec& spec);
OSErr FSpRstFLock(const FSSpec& spec);
// Whether the directory ID is a volume's root folder.
bool IsVolumeRootFolder(int32_t dirID);

// What a catalog lookup of an item answers to the file stores.
struct CatalogInfo {
    bool isFolder = false;
    bool dataForkOpen = false;  // open in this process, or locked for writing by any
};
OSErr FSpGetCatalogInfo(const FSSpec& spec, CatalogInfo& info);

// Writes a volume's buffers; every fork is written through to the system at
// once, so there is nothing left to do. Stores that need durability use
// FSFlushFork.
OSErr FlushVol(int16_t vRefNum);

constexpr int16_t kOnSystemDisk = -32768;
constexpr OSType kTemporaryFolderType = 0x74656D70;  // 'temp'
// The volume and directory ID of a special folder (Folders.h). With create,
// a missing folder is made.
OSErr FindFolder(int16_t vRefNum, OSType folderType, bool create, int16_t& foundVRefNum, int32_t& foundDirID);

// The File Manager's code for a POSIX errno.
OSErr OSErrFromErrno(int error);

} // namespace platform::carbon
