// The folder tree of a virtual volume, built on its block store. Every file
// and folder is one block-store file whose data begins with a 256-byte
// information header (data length, type, parent id, creation and
// modification dates, a 224-byte UTF-8 name); a plain file's contents follow
// it, and a folder's contents are its child count and its children's ids.
// The root folder is file 2, named "/".
//
// Each operation opens the files it touches, reads and writes the header
// fields, and closes them again (every close flushes the host store). Names
// are not compared by the tree: two children may share a name. A folder's
// child list is kept in memory once read, with an index of its names folded
// without regard to case, and follows every change the tree makes to it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text/String.h"

class RandomAccessMechanism;
class VFSVolume;
class VFile;

constexpr uint32_t kVFolderType = 0x666F6C64;  // 'fold'
constexpr uint32_t kRootDirectoryIDnum = 2;

struct VFileRef {
    uint32_t id = 0;
    string name;     // UTF-8
    uint32_t type = 0;  // 0: the file does not exist
};

struct VFileInfo {
    VFileRef ref;
    double creationDate = 0;      // seconds since 1 January 1904
    double modificationDate = 0;
    double dataLength = 0;
};

class VHFSVolume {
public:
    static constexpr int64_t kHeaderSize = 256;
    static constexpr int kNameFieldSize = 224;
    static constexpr int kMaxNameBytes = 223;

    // A new volume in the store (emptied first) with its root; nil when it
    // could not be written.
    static VHFSVolume* Create(RandomAccessMechanism* store, bool ownsStore);
    // Opens the volume in the store; see IsValid.
    VHFSVolume(RandomAccessMechanism* store, bool ownsStore);
    ~VHFSVolume();
    VHFSVolume(const VHFSVolume&) = delete;
    VHFSVolume& operator=(const VHFSVolume&) = delete;

    bool IsValid() const;
    bool FlushToDisk();
    VFSVolume* BlockStore() const { return mStore.get(); }

    VFileRef GetRoot();
    // The folder that holds the file; the zero reference for the root.
    VFileRef GetParent(const VFileRef& ref);
    // The folder's children in list order, each with its type and name.
    bool GetChildren(const VFileRef& folder, std::vector<VFileRef>& children);
    // The folder's list as kept in memory, read first when needed; valid
    // until the next change to the tree. Nil when it cannot be read.
    const std::vector<VFileRef>* Children(const VFileRef& folder);
    // The first child, in list order, whose name equals the name without
    // regard to case; the zero reference when none.
    VFileRef FindChild(const VFileRef& folder, const string& name);
    // Reads the type and name of the file the reference's id names.
    void LoadFileInfo(VFileRef* ref);
    VFileInfo GetFileInfo(const VFileRef& ref);
    bool SetFileInfo(const VFileInfo& info);
    bool SetFileName(VFileRef& ref, const string& name);
    bool SetFileType(VFileRef& ref, uint32_t type);
    VFileRef CreateFile(const VFileRef& folder, const string& name, uint32_t type);
    VFileRef CreateDirectory(const VFileRef& folder, const string& name);
    bool DeleteFile(const VFileRef& ref);
    // Moves the file into the folder; a folder into itself or one of its
    // own descendants is refused.
    bool MoveFile(VFileRef& ref, VFileRef& folder);
    bool LinkFile(const VFileRef& child, const VFileRef& folder);
    bool UnlinkFile(const VFileRef& child, const VFileRef& folder);
    // The contents of a plain file as a new store; nil for folders and
    // files that cannot be opened.
    VFile* OpenFile(const VFileRef& ref);

    // The name as the name field keeps it: UTF-8, cut to at most 223 bytes
    // at a character boundary.
    static string StoredName(const string& name);
    // At least the number of files in the volume: a bound for walks up the parents.
    uint64_t FileBound() const;

private:
    VHFSVolume() = default;

    struct Folder {
        std::vector<VFileRef> children;
        std::unordered_multimap<uint32_t, size_t> byName;  // folded-name hash to list place
    };
    static uint32_t NameHash(const string& utf8);
    void Forget(uint32_t folderId) { mFolders.erase(folderId); }
    Folder* Cached(uint32_t folderId);
    // The entry of the child in its parent's cached list changed name or type.
    void NoteChild(uint32_t parentId, const VFileRef& child);

    std::unique_ptr<VFSVolume> mStore;
    std::unordered_map<uint32_t, Folder> mFolders;
};
