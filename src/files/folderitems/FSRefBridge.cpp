// FSRefs for plug-ins. The library's FSRef names an item by its path, checked
// by device and inode; a plug-in holds it as an 80-byte value record, which
// names the path by its place in a table of the paths handed out, so that a
// record stays a plain value whatever the path's length.
#include <ombrix/files.h>
#include <ombrix/strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/folderitems/FolderItemObject.h"
#include "files/mac/FolderItemImpMac.h"
#include "platform/carbon/FileRefs.h"
#include "text/String.h"

namespace carbon = platform::carbon;

namespace {

constexpr uint32_t kRecordMark = 0x4F584652;  // 'OXFR'

struct Record {
    uint32_t mark;
    uint32_t slot;
    uint64_t device;
    uint64_t inode;
};
static_assert(sizeof(Record) <= sizeof(FSRef));

// Each path handed out, once. Kept for the process: a plug-in may keep its
// records as long as it likes.
struct PathTable {
    std::vector<std::string> paths;
    std::unordered_map<std::string, uint32_t> slots;
};

PathTable& Paths()
{
    static auto* const sTable = new PathTable;
    return *sTable;
}

void Encode(const carbon::FSRef& ref, FSRef* out)
{
    PathTable& table = Paths();
    auto [entry, fresh] = table.slots.emplace(ref.path, uint32_t(table.paths.size()));
    if (fresh) table.paths.push_back(ref.path);
    const Record record{kRecordMark, entry->second, ref.device, ref.inode};
    std::memset(out->hidden, 0, sizeof out->hidden);
    std::memcpy(out->hidden, &record, sizeof record);
}

// False for a record the library did not make.
bool Decode(const FSRef* in, carbon::FSRef& ref)
{
    Record record;
    std::memcpy(&record, in->hidden, sizeof record);
    const PathTable& table = Paths();
    if (record.mark != kRecordMark || record.slot >= table.paths.size()) return false;
    ref.path = table.paths[record.slot];
    ref.device = record.device;
    ref.inode = record.inode;
    return true;
}

void CopyName(const string& name, HFSUniStr255* out)
{
    const string units = name.GetUTF16String();
    const size_t count = std::min<size_t>(size_t(units.Length()) / 2, std::size(out->unicode));
    if (count) std::memcpy(out->unicode, units.CString(), count * 2);
    out->length = uint16_t(count);
}

} // namespace

extern "C" OMBRIX_API bool OMBRFSRefFromFolderItem(RuntimeObject* item, FSRef* ref, HFSUniStr255* name)
{
    FolderItemImp* imp = ImpOf(item);
    if (!imp || imp->IsVirtual()) return false;
    auto* mac = dynamic_cast<FolderItemImpMac*>(imp);
    if (!mac) return false;
    carbon::FSRef own;
    string itemName;
    if (!mac->GetFSRef(&own, name ? &itemName : nullptr)) return false;
    if (ref) Encode(own, ref);
    if (name) CopyName(itemName, name);
    return true;
}

extern "C" OMBRIX_API RuntimeObject* OMBRFolderItemFromParentFSRef(const FSRef* parent, const HFSUniStr255* name)
{
    carbon::FSRef ref;
    if (!parent || !Decode(parent, ref)) return nullptr;
    string childName;
    if (name) childName.ConstructFromHFSUniStr255(reinterpret_cast<const uint16_t*>(name), kEncodingUTF8);
    return NewFolderItem(FolderItemImpMac::New(ref, childName));
}
