// The File Manager's FSRef calls over POSIX. An FSRef is (device, inode,
// path): it names the item while the path still leads to that inode, so a
// rename or replacement behind its back makes it stale rather than wrong.
// Names given to and taken from these calls are catalog names (see
// CatalogNames.h) in UTF-8, of up to 255 bytes.
//
// Copy, move, rename and delete take an item's "._name" sidecar along.
// A file without any write bit is locked: writing, renaming or deleting it
// answers fLckdErr, also for a caller (root) whom the system would let.
//
// A folder's listing, sorted by the bytes of the disk names and without
// sidecars, is kept until the folder's modification time or the caller's
// file generation moves, so indexes stay stable and a walk by index reads
// the folder once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/carbon/Files.h"
#include "platform/carbon/FinderInfo.h"

namespace platform::carbon {

constexpr OSErr errFSNotAFolder = -1407;
constexpr OSErr errFSBadFSRef = -1401;

struct FSRef {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string path;  // absolute, without a trailing '/'; "/" for the root
};

// The item at an absolute path, every symbolic link on the way and at the end
// followed.
OSErr FSPathMakeRef(const std::string& path, FSRef& ref);
// The child of a folder by catalog name; a symbolic link at the end is named
// itself. fnfErr when it does not exist, bdNamErr for an empty name, ".",
// "..", or more than 255 bytes.
OSErr FSMakeFSRefUnicode(const FSRef& parent, std::string_view name, FSRef& ref);
// The path still leads to the same inode.
bool FSRefIsCurrent(const FSRef& ref);
// The folder holding the item; fnfErr for the root.
OSErr FSGetParentRef(const FSRef& ref, FSRef& parent);
// The catalog name of the item (the root folder's is "/").
std::string FSRefName(const FSRef& ref);

struct FSCatalogInfo {
    bool isFolder = false;
    bool isLink = false;       // a symbolic link (an alias file)
    uint64_t dataSize = 0;     // bytes of the data fork; 0 for a folder
    uint64_t resourceSize = 0; // bytes of the sidecar's fork, 0 without one
    uint32_t mode = 0;         // st_mode
    uint32_t uid = 0, gid = 0;
    timespec created{};        // birth time, else the change time
    timespec modified{};
    FinderInfo finderInfo;
    bool locked = false;       // a file without any write bit
    bool volumeLocked = false; // on a read-only mount
};
OSErr FSGetCatalogInfo(const FSRef& ref, FSCatalogInfo& info);
// Only the data fork's size (0 for a folder): one call.
OSErr FSGetDataSize(const FSRef& ref, uint64_t& size);
// The modification time; the creation date cannot be set.
OSErr FSSetModificationDate(const FSRef& ref, const timespec& modified);
OSErr FSSetFinderInfo(const FSRef& ref, const FinderInfo& info);
// The FSSpec of the item (its name mangled past 63 bytes).
OSErr FSGetFSSpec(const FSRef& ref, FSSpec& spec);

// A folder's children in listing order: their catalog names and inodes.
struct FolderListing {
    std::vector<std::string> names;
    std::vector<uint64_t> inodes;
    size_t size() const { return names.size(); }
};
// The listing of a folder; nil with the error when the folder cannot be
// read. The listing lives until the next call for the same folder that
// finds it out of date.
std::shared_ptr<const FolderListing> FSGetFolderListing(const FSRef& folder, uint32_t generation, OSErr* error);
// The reference of the child at an index of a listing of the folder, as the
// listing saw it (checked against the disk on its first use); false past the end.
bool FSListingChildRef(const FSRef& folder, const FolderListing& listing, size_t index, FSRef& child);

// Creates an empty file (with its type and creator) or folder; dupFNErr when
// the name is taken.
OSErr FSCreateFileUnicode(const FSRef& parent, std::string_view name, OSType type, OSType creator, FSRef* ref);
OSErr FSCreateDirectoryUnicode(const FSRef& parent, std::string_view name, FSRef* ref);
// Deletes a file, a link or an empty folder (fBsyErr when not empty).
OSErr FSDeleteObject(const FSRef& ref);
// Renames in place, never over another item (dupFNErr).
OSErr FSRenameUnicode(const FSRef& ref, std::string_view name, FSRef* renamed);
// Copies a file, link or folder tree into the folder, under its own name or
// the one given. The copy is made under a fresh name and takes its own only
// when complete, never over an existing item (dupFNErr): a failure leaves
// nothing behind. Files keep their mode bits and Finder information.
OSErr FSCopyObjectSync(const FSRef& source, const FSRef& folder, const std::string* name, FSRef* copy);
// Moves by renaming, never over an existing item; across devices it copies
// and then deletes the source.
OSErr FSMoveObjectSync(const FSRef& source, const FSRef& folder, const std::string* name, FSRef* moved);

// The same, by path, for the byte stores' and the Trash's use.
OSErr CopyTreeToPath(const std::string& from, const std::string& to);
OSErr DeleteTreeAtPath(const std::string& path);

} // namespace platform::carbon
