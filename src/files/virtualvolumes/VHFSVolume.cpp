/*
 * Turns folder and file operations into reads and writes at fixed header offsets of block-store
 * files, and mirrors the results in mFolders. GetChildren fills that cache from disk, and Children
 * and FindChild go through it. Changes are written to disk first. NoteChild, LinkFile and
 * UnlinkFile then make the same change in the cached list, or the list is dropped and read again
 * when it is next needed. Parentage is stored twice, as an id in the parent's list and as the
 * parent field at offset 12 of the child, and the two have to agree for a child folder to be
 * listed.
 */
#include "files/virtualvolumes/VHFSVolume.h"

#include <ombrix/strings.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/util/Assert.h"
#include "core/util/ByteOrder.h"
#include "files/RandomAccessMechanism.h"
#include "files/mac/FileManagerUtilities.h"
#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VFile.h"
#include "text/CaseFold.h"

namespace {

constexpr uint32_t kCreatingType = 0x74656D70;  // 'temp', while a folder is made

// The 224-byte name field of a name already cut by StoredName.
void PutName(uint8_t* field, const string& stored)
{
    // Clearing the whole field first leaves a zero after the name, since StoredName keeps at most
    // 223 of the 224 bytes. NameFromField finds the end by that zero.
    std::memset(field, 0, VHFSVolume::kNameFieldSize);
    std::memcpy(field, stored.CString(), size_t(stored.Length()));
}

string NameFromField(const uint8_t* field)
{
    const void* zero = std::memchr(field, 0, VHFSVolume::kNameFieldSize);
    // A field with no zero in it is taken as a full 224-byte name, so the scan never runs past the
    // field.
    const size_t length = zero ? size_t(static_cast<const uint8_t*>(zero) - field) : VHFSVolume::kNameFieldSize;
    return string::FromBytes(field, length, kEncodingUTF8);
}

bool SameName(const string& a, const string& b)
{
    return CompareIgnoringCase(a.CString(), a.Length(), b.CString(), b.Length(), kEncodingUTF8) == 0;
}

// A file of the volume, open while this lives.
class OpenHandle {
public:
    // A negative handle means not open. A null store gives the same state, so callers need only
    // test the object, and the read and write members then fail without touching the store.
    OpenHandle(VFSVolume* store, uint32_t id) : mStore(store), mHandle(store ? store->OpenFile(id) : int16_t(-1)) {}
    ~OpenHandle()
    {
        if (mHandle >= 0) mStore->CloseFile(mHandle);
    }
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    explicit operator bool() const { return mHandle >= 0; }
    // Gives the handle to the caller and leaves -1 behind, so the destructor does not close it.
    int16_t Release() { return std::exchange(mHandle, int16_t(-1)); }

    bool Read(int64_t at, void* bytes, uint32_t count)
    {
        uint32_t got = count;
        return mHandle >= 0 && mStore->SetFilePosition(mHandle, at) && mStore->ReadFileData(mHandle, &got, bytes);
    }
    // Whole 32-bit values read from at, up to count of them; how many arrived.
    uint32_t ReadIds(int64_t at, uint32_t count, std::vector<uint32_t>& ids)
    {
        ids.clear();
        if (count == 0) return 0;
        // Callers first hold count against IdRoom, so a damaged count does not decide the size of
        // this buffer.
        std::vector<uint8_t> bytes(size_t(count) * 4);
        uint32_t got = uint32_t(bytes.size());
        if (mHandle < 0 || !mStore->SetFilePosition(mHandle, at)) return 0;
        mStore->ReadFileData(mHandle, &got, bytes.data());
        // The result of the read is ignored on purpose: what counts is how many bytes arrived. A
        // trailing part of a value is dropped, so 10 bytes give 2 ids.
        ids.resize(got / 4);
        for (size_t n = 0; n < ids.size(); ++n) ids[n] = nloadlong(bytes.data() + 4 * n);
        return uint32_t(ids.size());
    }
    bool Write(int64_t at, const void* bytes, uint32_t count)
    {
        return mHandle >= 0 && mStore->SetFilePosition(mHandle, at) && mStore->WriteFileData(mHandle, bytes, count);
    }
    bool Read32(int64_t at, uint32_t& value)
    {
        uint8_t bytes[4];
        if (!Read(at, bytes, 4)) return false;
        value = nloadlong(bytes);
        return true;
    }
    bool Write32(int64_t at, uint32_t value)
    {
        uint8_t bytes[4];
        nstorelong(bytes, value);
        return Write(at, bytes, 4);
    }
    bool ReadDouble(int64_t at, double& value)
    {
        uint8_t bytes[8];
        if (!Read(at, bytes, 8)) return false;
        value = nloaddouble(bytes);
        return true;
    }
    bool WriteDouble(int64_t at, double value)
    {
        uint8_t bytes[8];
        nstoredouble(bytes, value);
        return Write(at, bytes, 8);
    }

private:
    VFSVolume* mStore;
    int16_t mHandle;
};

// The number of child ids a folder's data length has room for; -1 when the
// length is no whole number a volume can hold.
int64_t IdRoom(double dataLength)
{
    // The finite test comes before the cast because converting NaN or infinity to an integer is
    // undefined. Below 4 there is no room even for the child count.
    if (!std::isfinite(dataLength) || dataLength < 4 || dataLength > double(VFSVolume::kLargestVolume)) return -1;
    // The first 4 bytes are the child count and each id takes 4 more: a length of 4 has room for 0
    // ids, 16 for 3, and 18 also for 3.
    return (int64_t(dataLength) - 4) / 4;
}

} // namespace

string VHFSVolume::StoredName(const string& name)
{
    const string utf8 = name.GetUTF8String();
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.CString());
    size_t length = size_t(utf8.Length());
    if (length > size_t(kMaxNameBytes)) {
        // The loop looks at the first byte to be dropped. If that is a UTF-8 continuation byte,
        // the cut falls inside a character and moves back. With a two-byte character at bytes 222
        // and 223, length goes from 223 to 222 and the whole character is left out.
        length = size_t(kMaxNameBytes);
        // Never half a character.
        while (length > 0 && (bytes[length] & 0xC0) == 0x80) --length;
    }
    // The name field ends at its first zero byte, so a name with a zero inside is cut here too.
    // What callers keep in memory then equals what a later read returns.
    const void* zero = std::memchr(bytes, 0, length);
    if (zero) length = size_t(static_cast<const uint8_t*>(zero) - bytes);
    return string::FromBytes(bytes, length, kEncodingUTF8);
}

// Names that SameName calls equal have to hash alike, or FindChild would look in the wrong bucket;
// both therefore fold case with the same encoding.
uint32_t VHFSVolume::NameHash(const string& utf8) { return HashIgnoringCase(utf8.CString(), utf8.Length(), kEncodingUTF8); }

uint64_t VHFSVolume::FileBound() const { return mStore ? mStore->Map().Count() + 1 : 0; }

// A new information header, both dates now.
static void FillHeader(uint8_t* header, double length, uint32_t type, uint32_t parent, const string& name)
{
    // The clock is read once so that both dates are equal. The fields written cover all 256 bytes
    // (8 + 4 + 4 + 8 + 8 + 224), which lets CreateFile pass an uninitialised buffer.
    const double now = Now();
    nstoredouble(header, length);
    nstorelong(header + 8, type);
    nstorelong(header + 12, parent);
    nstoredouble(header + 16, now);
    nstoredouble(header + 24, now);
    PutName(header + 32, name);
}

// ---- Making and opening

VHFSVolume* VHFSVolume::Create(RandomAccessMechanism* store, bool ownsStore)
{
    VFSVolume* blocks = VFSVolume::Create(store, ownsStore);
    if (!blocks) return nullptr;
    auto* volume = new VHFSVolume();
    // From here the volume owns the block store, so deleting the volume on failure releases both.
    volume->mStore.reset(blocks);
    bool ok = blocks->IsValid();
    const uint32_t id = ok ? blocks->CreateFile() : 0;
    // The root is found by its fixed id and not by a search, so a new store has to give its first
    // file exactly that id.
    ok = ok && OX_CHECK_TEXT(id == kRootDirectoryIDnum, "kRootDirectoryIDnum == idnum");
    if (ok) {
        OpenHandle root(blocks, id);
        // The 4 zero bytes after the header are the root's child count. The length of 4.0 passed
        // below covers just these contents, not the header.
        uint8_t header[kHeaderSize + 4] = {};
        FillHeader(header, 4.0, kVFolderType, 0, string("/"));
        ok = root.Write(0, header, sizeof header);
    }
    if (!ok) {
        delete volume;
        return nullptr;
    }
    return volume;
}

VHFSVolume::VHFSVolume(RandomAccessMechanism* store, bool ownsStore) : mStore(new VFSVolume(store, ownsStore)) {}

VHFSVolume::~VHFSVolume() = default;

bool VHFSVolume::IsValid() const { return mStore && mStore->IsValid(); }

bool VHFSVolume::FlushToDisk() { return IsValid() && mStore->FlushToDisk(); }

// ---- The cache of folder lists

VHFSVolume::Folder* VHFSVolume::Cached(uint32_t folderId)
{
    auto found = mFolders.find(folderId);
    return found == mFolders.end() ? nullptr : &found->second;
}

void VHFSVolume::NoteChild(uint32_t parentId, const VFileRef& child)
{
    Folder* folder = Cached(parentId);
    // With no cached list there is nothing to correct; the next GetChildren reads the new values
    // from disk.
    if (!folder) return;
    for (size_t n = 0; n < folder->children.size(); ++n) {
        VFileRef& entry = folder->children[n];
        if (entry.id != child.id) continue;
        // The comparison minds case, so a rename from "a" to "A" also goes through the index. The
        // old index entry is looked up by the old name's hash, which is why this happens before
        // the entry is overwritten.
        if (entry.name.CompareWithCase(child.name) != 0) {
            auto range = folder->byName.equal_range(NameHash(entry.name));
            // Several children can share a hash, so the index entry to remove is picked by its
            // list place.
            for (auto at = range.first; at != range.second; ++at)
                if (at->second == n) {
                    folder->byName.erase(at);
                    break;
                }
            folder->byName.emplace(NameHash(child.name), n);
        }
        entry = child;
    }
}

// ---- Reading

void VHFSVolume::LoadFileInfo(VFileRef* ref)
{
    if (!OX_CHECK_TEXT(ref, "ioRef")) return;
    OpenHandle file(mStore.get(), ref->id);
    if (!file) return;
    // The read starts at offset 8, past the data length. Within this buffer the type is at 0, the
    // parent at 4 and the name at 24, which is 32 in the file. If the read fails the reference is
    // left as it was, so a fresh one keeps type 0.
    uint8_t fields[kHeaderSize - 8];
    if (!file.Read(8, fields, sizeof fields)) return;
    ref->type = nloadlong(fields);
    ref->name = NameFromField(fields + 24);
}

VFileRef VHFSVolume::GetRoot()
{
    VFileRef root;
    if (!IsValid()) return root;
    root.id = kRootDirectoryIDnum;
    LoadFileInfo(&root);
    return root;
}

VFileRef VHFSVolume::GetParent(const VFileRef& ref)
{
    VFileRef parent;
    if (!IsValid()) return parent;
    {
        OpenHandle file(mStore.get(), ref.id);
        if (!file || !file.Read32(12, parent.id)) return VFileRef();
    }
    LoadFileInfo(&parent);
    return parent;
}

bool VHFSVolume::GetChildren(const VFileRef& folderRef, std::vector<VFileRef>& children)
{
    children.clear();
    if (!IsValid() || folderRef.type != kVFolderType) return false;
    if (const Folder* cached = Cached(folderRef.id)) {
        children = cached->children;
        return true;
    }
    std::vector<uint32_t> ids;
    {
        OpenHandle folder(mStore.get(), folderRef.id);
        uint8_t head[12];
        uint32_t count = 0;
        // The type is checked again on disk, because the caller's reference may be older than the
        // file's present state.
        if (!folder || !folder.Read(0, head, sizeof head) || nloadlong(head + 8) != kVFolderType ||
            !folder.Read32(kHeaderSize, count))
            return false;
        // A count the contents cannot hold marks a damaged folder: only the
        // ids within its contents, and within the volume, are read.
        const int64_t room = IdRoom(nloaddouble(head));
        if (room < 0) return false;
        // With a data length of 12 and a count of 5, room is 2 and only two ids are read.
        if (int64_t(count) > room) count = uint32_t(room);
        folder.ReadIds(kHeaderSize + 4, count, ids);
    }
    Folder entry;
    entry.children.reserve(ids.size());
    for (uint32_t id : ids) {
        VFileRef child;
        child.id = id;
        uint32_t parent = 0;
        {
            OpenHandle file(mStore.get(), id);
            uint8_t fields[kHeaderSize - 8];
            // A child that cannot be read stays in the list with type 0 and an empty name, so the
            // later children keep their places.
            if (file && file.Read(8, fields, sizeof fields)) {
                child.type = nloadlong(fields);
                parent = nloadlong(fields + 4);
                child.name = NameFromField(fields + 24);
            }
        }
        // A folder listed by a folder that does not hold it (a damaged
        // volume) would make the tree circular: it is left out.
        if (child.type == kVFolderType && (parent != folderRef.id || id == folderRef.id)) continue;
        // The size before the push is the place the child is about to take. Leaving out a child
        // makes this list shorter than the count on disk, which LinkFile and UnlinkFile detect by
        // comparing the two.
        entry.byName.emplace(NameHash(child.name), entry.children.size());
        entry.children.push_back(std::move(child));
    }
    children = entry.children;
    mFolders[folderRef.id] = std::move(entry);
    return true;
}

const std::vector<VFileRef>* VHFSVolume::Children(const VFileRef& folderRef)
{
    if (folderRef.type != kVFolderType) return nullptr;
    if (const Folder* folder = Cached(folderRef.id)) return &folder->children;
    std::vector<VFileRef> children;
    if (!GetChildren(folderRef, children)) return nullptr;
    // GetChildren has just stored the list in mFolders; the local copy is dropped and the pointer
    // returned is into the cache.
    const Folder* folder = Cached(folderRef.id);
    return folder ? &folder->children : nullptr;
}

VFileRef VHFSVolume::FindChild(const VFileRef& folderRef, const string& name)
{
    if (!Children(folderRef)) return VFileRef();
    const Folder* folder = Cached(folderRef.id);
    const string utf8 = name.GetUTF8String();
    // The list size stands for "not found". Entries with equal hashes come in no promised order,
    // so the lowest matching place is kept: with "README" at 1 and "Readme" at 4, the result is
    // place 1.
    size_t best = folder->children.size();
    auto range = folder->byName.equal_range(NameHash(utf8));
    for (auto at = range.first; at != range.second; ++at)
        if (at->second < best && SameName(folder->children[at->second].name, utf8)) best = at->second;
    return best < folder->children.size() ? folder->children[best] : VFileRef();
}

VFileInfo VHFSVolume::GetFileInfo(const VFileRef& ref)
{
    VFileInfo info;
    info.ref = ref;
    if (!IsValid()) return info;
    OpenHandle file(mStore.get(), ref.id);
    uint8_t head[32];
    // One read of 32 bytes takes in the length at 0 and the dates at 16 and 24. On failure the
    // result carries the reference with zero length and dates.
    if (!file || !file.Read(0, head, sizeof head)) return info;
    info.dataLength = nloaddouble(head);
    info.creationDate = nloaddouble(head + 16);
    info.modificationDate = nloaddouble(head + 24);
    return info;
}

// ---- Changing

bool VHFSVolume::SetFileInfo(const VFileInfo& info)
{
    if (!IsValid() || info.ref.type == 0) return false;
    OpenHandle file(mStore.get(), info.ref.id);
    // Only the length and the dates are written; name, type and parent have their own paths. The
    // cached lists hold none of these three values, so they need no update.
    return file && file.WriteDouble(0, info.dataLength) && file.WriteDouble(16, info.creationDate) &&
           file.WriteDouble(24, info.modificationDate);
}

bool VHFSVolume::SetFileName(VFileRef& ref, const string& name)
{
    if (!IsValid() || ref.type == 0) return false;
    OpenHandle file(mStore.get(), ref.id);
    if (!file) return false;
    const string stored = StoredName(name);
    uint8_t field[kNameFieldSize];
    PutName(field, stored);
    if (!file.Write(32, field, sizeof field)) return false;
    ref.name = stored;
    uint32_t parent = 0;
    // The parent id tells which cached list holds this file. If it cannot be read, that list is
    // unknown and all of them are dropped.
    if (file.Read32(12, parent)) NoteChild(parent, ref);
    else mFolders.clear();
    return true;
}

bool VHFSVolume::SetFileType(VFileRef& ref, uint32_t type)
{
    // The folder type is refused both as the old and as the new type, because a folder's contents
    // must be a child count and ids, while a plain file's are arbitrary bytes.
    if (!IsValid() || ref.type == 0 || ref.type == kVFolderType || type == 0 || type == kVFolderType) return false;
    OpenHandle file(mStore.get(), ref.id);
    if (!file || !file.Write32(8, type)) return false;
    ref.type = type;
    uint32_t parent = 0;
    if (file.Read32(12, parent)) NoteChild(parent, ref);
    else mFolders.clear();
    return true;
}

VFileRef VHFSVolume::CreateFile(const VFileRef& folderRef, const string& name, uint32_t type)
{
    const string stored = StoredName(name);
    // The test is on the stored form, so a name that begins with a zero byte counts as empty. Type
    // 0 is refused because it marks a reference to nothing.
    if (!IsValid() || folderRef.type != kVFolderType || stored.Length() == 0 || type == 0 || type == kVFolderType)
        return VFileRef();
    {
        OpenHandle folder(mStore.get(), folderRef.id);
        uint32_t folderType = 0;
        if (!folder || !folder.Read32(8, folderType) || folderType != kVFolderType) return VFileRef();
    }
    const uint32_t id = mStore->CreateFile();
    if (id == 0) return VFileRef();
    bool written;
    {
        OpenHandle file(mStore.get(), id);
        uint8_t header[kHeaderSize];
        FillHeader(header, 0.0, type, folderRef.id, stored);
        written = file && file.Write(0, header, sizeof header);
    }
    VFileRef result{id, stored, type};
    // A file that cannot be listed in its folder is not kept: it could never
    // be reached again.
    if (!written || !LinkFile(result, folderRef)) {
        mStore->DeleteFile(id);
        return VFileRef();
    }
    return result;
}

VFileRef VHFSVolume::CreateDirectory(const VFileRef& folderRef, const string& name)
{
    // CreateFile refuses the folder type, so the item is first made and listed under a passing
    // type.
    VFileRef result = CreateFile(folderRef, name, kCreatingType);
    if (result.type == 0) return result;
    bool ok;
    {
        OpenHandle file(mStore.get(), result.id);
        uint8_t head[12];
        nstoredouble(head, 4.0);
        nstorelong(head + 8, kVFolderType);
        // The zero child count is written before the header calls the item a folder, so there is
        // no moment when a folder lacks its count. The 12-byte write sets length and type together
        // and stops short of the parent field.
        ok = file && file.Write32(kHeaderSize, 0) && file.Write(0, head, sizeof head);
    }
    if (!ok) {
        // Left as a plain file, which is what the header says.
        return VFileRef();
    }
    result.type = kVFolderType;
    // LinkFile cached the entry with the passing type, which is corrected here.
    NoteChild(folderRef.id, result);
    return result;
}

bool VHFSVolume::LinkFile(const VFileRef& child, const VFileRef& folderRef)
{
    // Only the folder's list is changed here. The child's own parent field is the caller's task:
    // CreateFile writes it beforehand, MoveFile afterwards.
    if (!IsValid() || child.type == 0 || folderRef.type != kVFolderType) return false;
    OpenHandle folder(mStore.get(), folderRef.id);
    double length = 0;
    uint32_t count = 0;
    if (!folder || !folder.ReadDouble(0, length) || !folder.Read32(kHeaderSize, count)) return false;
    // The largest count is refused because adding 1 would wrap it to 0.
    if (IdRoom(length) < int64_t(count) || count == 0xFFFFFFFF) return false;
    // The id goes in before the count that makes it part of the list.
    const bool ok = folder.Write32(kHeaderSize + 4 + 4 * int64_t(count), child.id) &&
                    folder.Write32(kHeaderSize, count + 1) && folder.WriteDouble(0, 4.0 + 4.0 * (count + 1.0));
    Folder* cached = Cached(folderRef.id);
    // The cached list is extended only if it matched the list on disk. One that left out children,
    // or a write that failed, makes it unreliable, so it is read afresh next time.
    if (cached && ok && cached->children.size() == count) {
        cached->byName.emplace(NameHash(child.name), cached->children.size());
        cached->children.push_back(child);
    } else {
        Forget(folderRef.id);
    }
    return ok;
}

bool VHFSVolume::UnlinkFile(const VFileRef& child, const VFileRef& folderRef)
{
    if (!IsValid()) return false;
    OpenHandle folder(mStore.get(), folderRef.id);
    uint8_t head[12];
    uint32_t count = 0;
    if (!folder || !folder.Read(0, head, sizeof head) || nloadlong(head + 8) != kVFolderType ||
        !folder.Read32(kHeaderSize, count))
        return false;
    const int64_t room = IdRoom(nloaddouble(head));
    if (count == 0 || room < int64_t(count)) return false;
    std::vector<uint32_t> ids;
    // All the ids have to arrive, since the last one may be moved into the gap.
    if (folder.ReadIds(kHeaderSize + 4, count, ids) != count) return false;
    Folder* cached = Cached(folderRef.id);
    const bool cacheFits = cached && cached->children.size() == count;
    size_t place = count;
    // The gap is filled with the last id instead of shifting the rest, so list order changes:
    // removing 7 from 5, 7, 9, 11 gives 5, 11, 9. The old 11 at the end lies beyond the new count
    // and is no longer read.
    if (ids[count - 1] == child.id) {
        place = count - 1;
    } else {
        for (size_t n = 0; n < count; ++n)
            if (ids[n] == child.id) {
                if (!folder.Write32(kHeaderSize + 4 + 4 * int64_t(n), ids[count - 1])) {
                    Forget(folderRef.id);
                    return false;
                }
                place = n;
                break;
            }
    }
    // A child that is not in the list counts as already removed, and nothing is written.
    if (place == count) return true;
    const bool ok = folder.Write32(kHeaderSize, count - 1);
    if (!ok || !cacheFits) {
        Forget(folderRef.id);
        return ok;
    }
    // The same change in the cached list: the last child takes the place.
    auto drop = [cached](size_t n) {
        auto range = cached->byName.equal_range(NameHash(cached->children[n].name));
        for (auto at = range.first; at != range.second; ++at)
            if (at->second == n) {
                cached->byName.erase(at);
                return;
            }
    };
    const size_t last = count - 1;
    drop(place);
    if (place != last) {
        // The last child's index entry still points to its old place; it is removed here and added
        // again below under the new one.
        drop(last);
        cached->children[place] = std::move(cached->children[last]);
        cached->byName.emplace(NameHash(cached->children[place].name), place);
    }
    cached->children.pop_back();
    return true;
}

bool VHFSVolume::DeleteFile(const VFileRef& ref)
{
    if (!IsValid() || ref.id == kRootDirectoryIDnum) return false;
    if (ref.type == kVFolderType) {
        std::vector<VFileRef> children;
        if (!GetChildren(ref, children) || !children.empty()) return false;
    }
    // The parent id is in the header of the file being deleted, so it is read before the deletion.
    // UnlinkFile afterwards needs only the id.
    const VFileRef parent = GetParent(ref);
    if (parent.type != kVFolderType) return false;
    if (!mStore->DeleteFile(ref.id)) return false;
    // Drops the list cached for a deleted folder, so that it cannot answer for a later file given
    // the same id.
    Forget(ref.id);
    return UnlinkFile(ref, parent);
}

bool VHFSVolume::MoveFile(VFileRef& ref, VFileRef& folderRef)
{
    if (!IsValid() || ref.type == 0 || folderRef.type != kVFolderType) return false;
    const VFileRef parent = GetParent(ref);
    if (parent.id == folderRef.id) return true;
    // Refuse a move into the item itself or below it: the walk up from the
    // target must not meet the item. Bounded by the files a volume can hold.
    uint32_t up = folderRef.id;
    for (uint64_t steps = 0; up != 0 && steps <= FileBound(); ++steps) {
        // The root cannot be moved either, because the walk up from a folder in the tree ends at
        // it.
        if (up == ref.id) return false;
        OpenHandle file(mStore.get(), up);
        if (!file || !file.Read32(12, up)) break;
    }
    if (!UnlinkFile(ref, parent) || !LinkFile(ref, folderRef)) return false;
    OpenHandle file(mStore.get(), ref.id);
    // The parent field is written last, once the new folder lists the item.
    return file && file.Write32(12, folderRef.id);
}

VFile* VHFSVolume::OpenFile(const VFileRef& ref)
{
    if (!IsValid() || ref.type == 0 || ref.type == kVFolderType) return nullptr;
    OpenHandle file(mStore.get(), ref.id);
    double length = 0;
    if (!file || !file.ReadDouble(0, length)) return nullptr;
    // A length that is no whole number of a 32-bit range reads as empty.
    int32_t kept = 0;
    // NaN, infinite and negative lengths keep 0, a fraction is dropped (10.7 gives 10), and larger
    // values are held to kLargestVolume so that the cast to 32 bits stays in range.
    if (std::isfinite(length) && length > 0)
        kept = length >= double(VFSVolume::kLargestVolume) ? int32_t(VFSVolume::kLargestVolume) : int32_t(length);
    // Release keeps the file open past the end of this function, for the VFile to use.
    return new VFile(mStore.get(), file.Release(), kept);
}
