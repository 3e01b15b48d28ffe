/*
 * Answers whether a pane takes a Drag Manager drag, finds the pane under a point that does, and
 * copies the drag's contents into a drag item. FindDropRecipient asks PaneTakesDrag of the deepest
 * panes first. BuildDragReceived then walks the items and their flavours: files that pass the
 * pane's filters go to the item's file list, and other accepted flavours become raw data entries.
 * The Drag Manager counts items and flavours from 1, while the drag item's indexes start at 0.
 * Both walks must apply the same acceptance tests, or a pane would claim a drag and receive
 * nothing from it.
 */
#include "windows/drags/LegacyDragReceive.h"

#include <cstring>
#include <string>

#include "core/entrypoints/NeighbourServices.h"
#include "platform/appleevents/AEDescriptors.h"
#include "platform/carbon/Aliases.h"
#include "platform/carbon/Folders.h"
#include "files/folderitems/FileTypes.h"
#include "windows/panes/SubPane.h"

namespace carbon = platform::carbon;

namespace {

constexpr int16_t kOptionKey = 0x800, kCommandKey = 0x100;

// The four characters of a type as text.
string TypeText(uint32_t type)
{
    // The highest byte comes first whatever the machine's byte order, so 0x54455854 gives TEXT.
    const char text[4] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
    return string::FromBytes(text, 4, kEncodingMacRoman);
}

// The file name in a 70-byte specification (a Pascal string at offset 6).
string SpecName(const uint8_t spec[70])
{
    // Byte 6 holds the length and the text starts at byte 7, so 63 characters end exactly at the
    // end of the 70 bytes; a larger length byte is cut to that.
    const size_t n = std::min<size_t>(spec[6], 63);
    return string::FromBytes(spec + 7, n, kEncodingMacRoman);
}

// Reads a flavour whole; false when the Drag Manager fails.
bool ReadFlavor(carbon::DragRef drag, carbon::DragItemRef ref, uint32_t type, std::string& out)
{
    long size = 0;
    if (carbon::GetFlavorDataSize(drag, ref, type, &size) != carbon::kDragNoErr || size < 0) return false;
    out.resize(size_t(size));
    // The size goes in as the room available and comes back as the bytes delivered, to which the
    // string is then cut.
    long got = size;
    if (carbon::GetFlavorData(drag, ref, type, out.data(), &got, 0) != carbon::kDragNoErr) return false;
    out.resize(size_t(got));
    return true;
}

// Bytes 0 to 3 are the type, 4 to 7 the creator, 8 and 9 the flags and 10 to 79 the specification,
// with numbers high byte first. Fewer than 80 bytes are refused with the flavour untouched; bytes
// past 80 are ignored.
bool ParseHFS(const std::string& data, HFSFlavor& flavor)
{
    if (data.size() < 10 + 70) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    flavor.fileType = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    flavor.fileCreator = uint32_t(p[4]) << 24 | uint32_t(p[5]) << 16 | uint32_t(p[6]) << 8 | p[7];
    flavor.fdFlags = uint16_t(p[8] << 8 | p[9]);
    std::memcpy(flavor.fileSpec, p + 10, 70);
    return true;
}

// Promised files are to be made in the start-up disk's temporary-items
// folder (made when missing): the drag is told so by an alias of it.
void SetPromiseDropLocation(carbon::DragRef drag)
{
    std::string folder;
    if (carbon::FindFolderPath(carbon::kOnSystemDisk, carbon::kTemporaryFolderType, true, folder) != 0) return;
    carbon::AliasRecord alias;
    if (carbon::NewAliasForPath(nullptr, folder, alias) != 0) return;
    platform::appleevents::AEDesc desc{platform::appleevents::typeNull, nullptr};
    if (platform::appleevents::AECreateDesc(platform::appleevents::typeAlias, alias.data(),
                                            platform::appleevents::Size(alias.size()), &desc) != 0)
        return;
    // The drag must be told before the descriptor is disposed of. When an earlier step fails, the
    // function returns with the drag's drop location unchanged.
    carbon::SetDropLocation(drag, &desc);
    platform::appleevents::AEDisposeDesc(&desc);
}

// One matching filter is enough; a pane with no filters matches no file.
bool MatchesFile(SubPane* pane, const HFSFlavor& flavor)
{
    const string name = SpecName(flavor.fileSpec);
    for (const string& filter : pane->mAcceptFiles)
        if (fileMatchesFilter(filter, name, flavor.fileCreator, flavor.fileType)) return true;
    return false;
}

} // namespace

void ReceiveHFSFlavor(SubPane* pane, const HFSFlavor& flavor, DragItemObject* item, long index)
{
    if (!pane || !item || !item->lists || !MatchesFile(pane, flavor)) return;
    DragItemFile file{int32_t(index), {}};
    std::memcpy(file.spec, flavor.fileSpec, sizeof file.spec);
    item->lists->files.insert(item->lists->files.begin(), file);
}

DragItemObject* BuildDragReceived(SubPane* pane, carbon::DragRef drag)
{
    if (!pane || !drag) return nullptr;
    DragItemObject* item = NewDragItem();
    if (!item) return nullptr;
    item->received = 1;
    int16_t modifiers = 0;
    carbon::GetDragModifiers(drag, &modifiers, nullptr, nullptr);
    // Option alone (0x800) gives 1, Option with Command (0x900) gives 3, and anything else,
    // Command alone included, gives 2. Modifiers start at 0, so an unanswered query also gives 2.
    item->action = (modifiers & kOptionKey) ? ((modifiers & kCommandKey) ? 3 : 1) : 2;
    uint16_t count = 0;
    bool failed = carbon::CountDragItems(drag, &count) != carbon::kDragNoErr;
    for (uint16_t i = 1; i <= count && !failed; ++i) {
        carbon::DragItemRef ref = 0;
        if (carbon::GetDragItemReferenceNumber(drag, i, &ref) != carbon::kDragNoErr) {
            failed = true;
            break;
        }
        int16_t b[4] = {};
        carbon::GetDragItemBounds(drag, ref, b);
        Rect r{b[0], b[1], b[2], b[3]};
        // Points are built vertical first. The two corners are converted separately and the
        // rectangle is put together again in the pane's coordinates.
        Point topLeft{r.top, r.left}, bottomRight{r.bottom, r.right};
        pane->ToLocal(topLeft);
        pane->ToLocal(bottomRight);
        r = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        item->lists->bounds.insert(item->lists->bounds.begin(), DragItemBounds{int32_t(i - 1), r, r});
        uint16_t flavors = 0;
        if (carbon::CountDragItemFlavors(drag, ref, &flavors) != carbon::kDragNoErr) {
            failed = true;
            break;
        }
        // Raw data is stored under the current item, so this must be set before the flavours are
        // read; it goes back to 0 after the loop.
        item->currentItem = int32_t(i - 1);
        for (uint16_t f = 1; f <= flavors && !failed; ++f) {
            carbon::FlavorType type = 0;
            std::string data;
            if (carbon::GetFlavorType(drag, ref, f, &type) != carbon::kDragNoErr) {
                failed = true;
                break;
            }
            // Files are handled before the SupportsDropType test, so a pane needs only a matching
            // file filter to get them. An unreadable flavour fails the whole drag; one that is too
            // short is passed over.
            if (type == kFlavorTypeHFS) {
                HFSFlavor hfs{};
                if (!ReadFlavor(drag, ref, type, data)) failed = true;
                else if (ParseHFS(data, hfs)) ReceiveHFSFlavor(pane, hfs, item, long(i - 1));
                continue;
            }
            const string typeText = TypeText(type);
            if (!pane->SupportsDropType(typeText)) continue;
            // The place must be set before the promised flavour is read below, because that read
            // is what asks the source to make the file.
            if (type == kFlavorTypePromiseHFS) SetPromiseDropLocation(drag);
            if (!ReadFlavor(drag, ref, type, data)) {
                failed = true;
                break;
            }
            if (type == kFlavorTypePromiseHFS) {
                // A promise: file type, creator, flags and the promised flavour.
                if (data.size() != 14) continue;
                // The 14 bytes are type, creator and flags in the first 10, then the code of the
                // flavour that delivers the specification.
                const auto* p = reinterpret_cast<const uint8_t*>(data.data());
                const uint32_t promised = uint32_t(p[10]) << 24 | uint32_t(p[11]) << 16 | uint32_t(p[12]) << 8 | p[13];
                if (promised == kRefusedPromisedFlavor) continue;
                std::string spec;
                // Failing to get the promised file skips only this flavour, unlike the failed
                // reads above, which give up the drag.
                if (!ReadFlavor(drag, ref, promised, spec) || spec.size() < 70) continue;
                HFSFlavor hfs{};
                // The promise's first 10 bytes and the 70 of the specification make the 80 that
                // ParseHFS expects, so promised and plain files share one route.
                std::string whole = data.substr(0, 10) + spec.substr(0, 70);
                if (ParseHFS(whole, hfs)) ReceiveHFSFlavor(pane, hfs, item, long(i - 1));
                continue;
            }
            DragItemSetRawData(item, typeText, string::FromBytes(data.data(), data.size(), kEncodingUnknown));
        }
    }
    // A drag that reports no items still counts as one.
    item->itemCount = count ? count : 1;
    item->currentItem = 0;
    if (failed) {
        // Drops the one reference from NewDragItem, so a partly filled item never reaches the
        // caller.
        RuntimeUnlockObject(&item->header);
        return nullptr;
    }
    return item;
}

// Stops at the first acceptable flavour of any item, so one is enough for the whole drag. A Drag
// Manager error met before that answers false.
bool PaneTakesDrag(SubPane* pane, carbon::DragRef drag)
{
    uint16_t count = 0;
    if (!pane || carbon::CountDragItems(drag, &count) != carbon::kDragNoErr) return false;
    for (uint16_t i = 1; i <= count; ++i) {
        carbon::DragItemRef ref = 0;
        uint16_t flavors = 0;
        if (carbon::GetDragItemReferenceNumber(drag, i, &ref) || carbon::CountDragItemFlavors(drag, ref, &flavors))
            return false;
        for (uint16_t f = 1; f <= flavors; ++f) {
            carbon::FlavorType type = 0;
            if (carbon::GetFlavorType(drag, ref, f, &type)) return false;
            if (pane->SupportsDropType(TypeText(type))) return true;
            std::string data;
            HFSFlavor hfs{};
            if (type == kFlavorTypeHFS && ReadFlavor(drag, ref, type, data) && ParseHFS(data, hfs) &&
                MatchesFile(pane, hfs))
                return true;
        }
    }
    return false;
}

// Children are tried last to first, so the later one wins where siblings overlap, and this pane is
// asked only when no child takes the drag. The right and bottom edges are outside: bounds from 10
// to 20 take 10 to 19. The point is passed down unchanged, so it must be in the coordinates of
// mBounds at every depth.
SubPane* SubPane::FindDropRecipient(int x, int y, DragItemObject* item)
{
    const std::vector<SubPane*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SubPane* child = *it;
        const Rect& r = child->mBounds;
        if (!child->IsTrulyVisible() || x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        if (SubPane* recipient = child->FindDropRecipient(x, y, item)) return recipient;
    }
    // Without the currentDrag service or a drag under way, no pane is a recipient.
    auto current = GetNeighbourServices().currentDrag;
    auto* drag = current ? static_cast<carbon::DragRef>(current()) : nullptr;
    return drag && PaneTakesDrag(this, drag) ? this : nullptr;
}
