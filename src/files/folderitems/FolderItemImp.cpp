#include "files/folderitems/FolderItemImp.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "files/PathText.h"
#include "files/folderitems/TempFileDeleter.h"
#include "files/mac/FolderItemImpMac2.h"
#include "text/StringUtils.h"

namespace {

using ItemPtr = std::unique_ptr<FolderItemImp>;
using StorePtr = std::unique_ptr<RandomAccessMechanism>;

constexpr uint32_t kCopyChunk = 4096;

// The item's disk identity, when it has one.
bool DiskIdentity(FolderItemImp* item, dev_t& device, ino_t& inode)
{
    std::string path;
    if (item->IsVirtual() || !PathBytes(item->GetPOSIXPath(), path) || path.empty()) return false;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

// Copies every byte of the source store into the target; a read that brings
// nothing before the end fails the copy.
bool CopyBytes(RandomAccessMechanism& source, RandomAccessMechanism& target)
{
    uint64_t remaining = source.GetLength();
    uint32_t chunk = remaining < kCopyChunk ? uint32_t(remaining) : kCopyChunk;
    std::vector<uint8_t> buffer(chunk ? chunk : 1);
    while (remaining > 0) {
        uint32_t got = 0;
        if (!source.ReadData(buffer.data(), chunk, &got) || got == 0) return false;
        if (!target.WriteData(buffer.data(), got)) return false;
        remaining -= got;
        if (remaining < chunk) chunk = uint32_t(remaining);
    }
    return true;
}

} // namespace

FolderItemImp* FolderItemImp::Clone()
{
    auto* copy = new FolderItemImp;
    *copy = *this;
    return copy;
}

bool FolderItemImp::NameSameFile(FolderItemImp* a, FolderItemImp* b)
{
    if (a == b) return true;
    if (!a || !b) return false;
    if (a->IsVirtual() || b->IsVirtual())
        return a->IsVirtual() && b->IsVirtual() && a->GetAbsolutePath().CompareWithCase(b->GetAbsolutePath()) == 0;
    dev_t deviceA = 0, deviceB = 0;
    ino_t inodeA = 0, inodeB = 0;
    return DiskIdentity(a, deviceA, inodeA) && DiskIdentity(b, deviceB, inodeB) && deviceA == deviceB &&
           inodeA == inodeB;
}

bool FolderItemImp::CopyFileTo(FolderItemImp* destination)
{
    if (!destination) return false;
    if (destination == this) return true;
    StorePtr source(OpenFile(true, false));
    if (!source) return false;

    // The target: the destination, or its child of this item's name.
    ItemPtr child;
    FolderItemImp* target = destination;
    if (destination->IsDirectory()) {
        child.reset(destination->GetChildByName(GetName(), kFollowAliases));
        if (!child) return false;
        target = child.get();
    }
    // A target that is this very file stays untouched.
    if (NameSameFile(this, target)) return true;

    // The bytes go to a fresh sibling, which takes the target's name only
    // when complete: a failure leaves an old target whole.
    ItemPtr folder(target->GetParent());
    if (!folder) return false;
    ItemPtr fresh;
    for (int n = 0; n < 100 && !fresh; ++n) {
        ItemPtr candidate(folder->GetChildByName(string(("copy_" + std::to_string(n)).c_str()), 0));
        if (candidate && !candidate->Exists()) fresh = std::move(candidate);
    }
    if (!fresh) return false;
    StorePtr store(fresh->CreateFile(string()));
    if (!store) {
        mLastError = fresh->LastError();
        return false;
    }
    bool ok = CopyBytes(*source, *store);
    ok = store->Close() && ok;
    store.reset();
    source.reset();
    if (ok && target->Exists()) ok = target->DeleteFile();
    if (ok) ok = fresh->SetName(target->GetName());
    if (!ok) {
        if (mLastError == 0) mLastError = target->LastError() ? target->LastError() : fresh->LastError();
        fresh->DeleteFile();
        return false;
    }
    // The target names the file again by its new place; copy type and creator.
    ItemPtr copied(folder->GetChildByName(target->GetName(), 0));
    if (copied) {
        copied->SetFourCharType(GetFourCharType());
        copied->SetFourCharCreator(GetFourCharCreator());
    }
    return true;
}

bool FolderItemImp::MoveFileTo(FolderItemImp* destination)
{
    if (!CopyFileTo(destination)) return false;
    return DeleteFile();
}

bool FolderItemImp::DeleteFolder()
{
    if (!IsDirectory()) return false;
    const int32_t count = GetChildCount();
    std::vector<ItemPtr> children;
    for (int32_t i = 0; i < count; ++i) children.emplace_back(GetChildByIndex(i, 0));
    bool ok = true;
    for (ItemPtr& child : children) {
        if (!child) continue;
        const bool deleted = child->IsDirectory() ? child->DeleteFolder() : child->DeleteFile();
        if (!deleted) {
            mLastError = child->LastError();
            ok = false;
            break;
        }
    }
    const bool self = DeleteFile();
    return ok && self;
}

string FolderItemImp::GetURL()
{
    std::vector<string> components;
    ItemPtr owned;
    FolderItemImp* item = this;
    while (item) {
        const string name = item->GetName();
        if (!(name == "/")) components.push_back(EncodeURLComponent(name.GetUTF8String()));
        ItemPtr parent(item->GetParent());
        owned = std::move(parent);
        item = owned.get();
    }
    std::string url = "file://";
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        url += "/";
        url.append(it->CString(), size_t(it->Length()));
    }
    if (IsDirectory() || components.empty()) url += "/";
    return string::FromBytes(url.data(), url.size(), kEncodingUTF8);
}

string FolderItemImp::DecodeURL(const string& url, char separator)
{
    const string utf8 = url.GetUTF8String();
    std::string text(utf8.CString(), size_t(utf8.Length()));
    if (text.size() < 7) return string();
    std::string scheme = text.substr(0, 7);
    for (char& c : scheme) c = char(std::tolower(uint8_t(c)));
    if (scheme != "file://") return string();
    text.erase(0, 7);
    if (text.empty() || text[0] != '/') return string();
    text.erase(0, 1);
    for (char& c : text)
        if (c == '/') c = separator;
    return DecodeURLComponent(string::FromBytes(text.data(), text.size(), kEncodingUTF8), kEncodingUTF8);
}

bool FolderItemImp::IsCurrentlyWriteable()
{
    if (Exists() && !IsDirectory()) {
        // Open for writing and write nothing.
        StorePtr store(OpenFile(true, true));
        if (!store) return false;
        store->Close();
        return true;
    }
    // A folder, or a file not made yet: make and delete a scratch file.
    const bool folderItself = IsDirectory();
    string name = folderItself ? string("TestFile") : GetName();
    ItemPtr folder(folderItself ? Clone() : GetParent());
    if (!folder) return false;
    ItemPtr child;
    for (int guard = 0; guard < 1000; ++guard) {
        child.reset(folder->GetChildByName(name, 0));
        if (!child) return false;
        if (!child->Exists()) break;
        name = string("0") + name;
    }
    if (!child || child->Exists()) return false;
    const double modified = folder->GetModificationDate();
    StorePtr store(child->CreateFile(string("????")));
    if (!store) return false;
    store->Close();
    store.reset();
    child->DeleteFile();
    if (child->LastError() != 0) new TempFileDeleter(child.release());
    folder->SetModificationDate(modified);
    return true;
}

bool FolderItemImp::IsSaveInfoString(const string& s)
{
    if (s.Length() < 4) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.CString());
    const uint32_t magic = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    return magic == kSaveInfoMagic;
}

FolderItemImp* FolderItemImp::ConstructFromAbsolutePath(const string& path, bool* failed)
{
    return FolderItemImpMac::New(path.GetUTF8String(), failed);
}

FolderItemImp* FolderItemImp::ConstructFromShellPath(const string& path, bool resolve)
{
    return FolderItemImpMac2::ConstructFromShellPath(path, resolve);
}

FolderItemImp* FolderItemImp::ConstructFromURL(const string& url, bool resolve)
{
    return FolderItemImpMac2::ConstructFromURL(url, resolve);
}

FolderItemImp* FolderItemImp::ConstructFromSaveInfoString(const string& info, FolderItemImp* base)
{
    return FolderItemImpMac::ConstructFromSaveInfoString(info, base);
}

FolderItemImp* FolderItemImp::ConstructFromSpecialFolder(long code)
{
    platform::carbon::FSSpec placeholder{};
    placeholder.vRefNum = -32768;
    placeholder.parID = 666;
    ItemPtr item(FolderItemImpMac::New(&placeholder));
    return item ? item->GetSpecialFolder((unsigned long)code) : nullptr;
}
