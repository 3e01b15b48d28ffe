/*
 * Reads and writes catalog data for an item named by an FSSpec, builds its colon path and sends
 * the Finder events about files. The catalog functions turn the FSSpec into a disk path and then
 * into an FSRef, which the calls that fetch or store information take. The colon path is mostly
 * left to a temporary folder item that climbs through its parents. The Finder functions share one
 * sender, which wraps the items as aliases in a list and stops at the first error.
 */
#include "files/mac/FileManagerUtilities.h"

#include <sys/stat.h>

#include "files/mac/FolderItemImpMac.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/appleevents/AEDispatch.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/FileRefs.h"
#include "values/dates/DateObject.h"

namespace carbon = platform::carbon;
namespace ae = platform::appleevents;

namespace {

constexpr uint32_t kFinderSignature = 0x4D414353;  // 'MACS'

// lstat makes a symbolic link count as the item itself, not its target. On failure ref is left as
// it was.
bool RefOfSpec(const carbon::FSSpec& spec, carbon::FSRef& ref)
{
    const std::string path = carbon::PathFromFSSpec(spec);
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0) return false;
    ref = carbon::FSRef{uint64_t(info.st_dev), uint64_t(info.st_ino), path};
    return true;
}

} // namespace

// The record is cleared first, so a failed lookup leaves zeros and not the values of an earlier
// item.
bool FSpGetItemInfo(const carbon::FSSpec& spec, CatalogRecord& record)
{
    record = CatalogRecord{};
    carbon::FSRef ref;
    carbon::FSCatalogInfo info;
    if (!RefOfSpec(spec, ref) || carbon::FSGetCatalogInfo(ref, info) != carbon::noErr) return false;
    // A locked folder gives 0x10 | 0x01 = 0x11, an unlocked file 0.
    record.attributes = uint8_t((info.isFolder ? 0x10 : 0) | (info.locked ? 0x01 : 0));
    record.dataLength = info.dataSize;
    record.finderInfo = info.finderInfo;
    record.created = Seconds1904FromUnix(info.created);
    record.modified = Seconds1904FromUnix(info.modified);
    if (info.isFolder) {
        carbon::GetDirectoryID(ref.path, record.dirID);
        carbon::OSErr err = carbon::noErr;
        // A folder that cannot be listed keeps a valence of 0, and the lookup still succeeds.
        if (auto listing = carbon::FSGetFolderListing(ref, uint32_t(currentFileGeneration), &err))
            record.valence = uint32_t(listing->size());
    }
    return true;
}

bool FSpSetItemInfo(const carbon::FSSpec& spec, const CatalogRecord& record)
{
    carbon::FSRef ref;
    if (!RefOfSpec(spec, ref)) return false;
    if (carbon::FSSetFinderInfo(ref, record.finderInfo) != carbon::noErr) return false;
    if (carbon::FSSetModificationDate(ref, UnixFromSeconds1904(record.modified)) != carbon::noErr) return false;
    carbon::FlushVol(spec.vRefNum);
    return true;
}

// Each failure returns before anything is built, so path is then empty.
carbon::OSErr GetFullPath(const carbon::FSSpec* spec, string& path)
{
    path = string();
    if (!spec) return carbon::paramErr;
    const std::string disk = carbon::PathFromFSSpec(*spec);
    const int32_t parID = spec->parID;
    // Parent ID 1 marks a volume's root, whose path is its name alone: length byte 4 and "Disk"
    // give "Disk:".
    if (parID == 1) {
        path = string::FromBytes(spec->name + 1, spec->name[0], kEncodingASCII) + string(":");
        return carbon::noErr;
    }
    struct stat info {};
    if (disk.empty() || lstat(disk.c_str(), &info) != 0) return carbon::fnfErr;
    std::unique_ptr<FolderItemImp> item(FolderItemImpMac::New(spec));
    if (!item) return carbon::fnfErr;
    path = item->GetAbsolutePath();
    path.SetEncoding(kEncodingASCII);
    return carbon::noErr;
}

carbon::OSErr SendFileAEsToFinder(uint32_t eventClass, uint32_t eventID, long count, const carbon::FSSpec* specs)
{
    // The descriptors start out as typeNull because the disposals at the end run on them whichever
    // step failed.
    ae::AEDesc target{ae::typeNull, nullptr}, event{ae::typeNull, nullptr}, list{ae::typeNull, nullptr};
    const uint8_t signature[4] = {'M', 'A', 'C', 'S'};
    static_assert(kFinderSignature == 0x4D414353);
    ae::OSErr err = ae::AECreateDesc(ae::typeApplSignature, signature, 4, &target);
    if (!err) err = ae::AECreateAppleEvent(eventClass, eventID, &target, -1, 0, &event);
    if (!err) err = ae::AECreateList(nullptr, 0, false, &list);
    // Descriptor lists count from 1, so specs[0] goes in at index 1. Null specs leave the list
    // empty, which is how FinderActivate sends its event.
    for (long i = 0; !err && i < count && specs; ++i) {
        carbon::AliasRecord alias;
        err = carbon::NewAlias(nullptr, specs[i], alias);
        if (!err) err = ae::AEPutPtr(&list, i + 1, ae::typeAlias, alias.data(), ae::Size(alias.size()));
    }
    if (!err) err = ae::AEPutParamDesc(&event, ae::keyDirectObject, &list);
    // With kAENoReply the result tells whether the event was sent, not what the Finder made of it.
    if (!err) err = ae::AESend(&event, nullptr, ae::kAENoReply, ae::kAENormalPriority, -1, nullptr, nullptr);
    ae::AEDisposeDesc(&list);
    ae::AEDisposeDesc(&event);
    ae::AEDisposeDesc(&target);
    return err;
}

carbon::OSErr FinderLaunch(long count, const carbon::FSSpec* specs)
{
    return SendFileAEsToFinder(ae::FourCharCode("aevt"), ae::FourCharCode("odoc"), count, specs);
}

carbon::OSErr FinderActivate()
{
    return SendFileAEsToFinder(ae::FourCharCode("misc"), ae::FourCharCode("actv"), 0, nullptr);
}

carbon::OSErr FinderReveal(long count, const carbon::FSSpec* specs)
{
    // The activation goes out even for null specs, and its own error is overwritten below.
    carbon::OSErr err = FinderActivate();
    if (!specs) return carbon::paramErr;
    err = SendFileAEsToFinder(ae::FourCharCode("misc"), ae::FourCharCode("mvis"), count, specs);
    if (!err) err = SendFileAEsToFinder(ae::FourCharCode("misc"), ae::FourCharCode("slct"), count, specs);
    return err;
}

carbon::OSErr FinderUpdate(long count, const carbon::FSSpec* specs)
{
    return SendFileAEsToFinder(ae::FourCharCode("fndr"), ae::FourCharCode("fupd"), count, specs);
}

double Now() { return DateImp::CurrentTotalSeconds(); }
