/*
 * Builds and reads back the binary strings that record where a folder item is. Mac items store
 * alias records and path items store plain path texts, but both use the same header, chunk and end
 * marker helpers. A writer must append these in that order, since ParseSaveInfo walks the bytes
 * from the front and stops at the first chunk of kind 0. The two readers then choose among the
 * parsed chunks by the mode and by whether a base is at hand.
 */
#include "files/folderitems/SaveInfo.h"

#include <sys/stat.h>

#include <memory>

#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/Aliases.h"

namespace carbon = platform::carbon;

namespace {

// Writes the high byte first whatever the host's byte order: 258 becomes 00 00 01 02.
void PutLength(std::string& out, uint32_t length)
{
    for (int i = 3; i >= 0; --i) out += char(uint8_t(length >> (8 * i)));
}

// The caller must have checked that four bytes follow the position. The uint8_t cast keeps bytes
// from 0x80 up from being sign-extended into the higher bits.
uint32_t GetLength(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// lstat does not follow a final symbolic link, so a link whose target is gone still counts as
// existing.
bool Exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

} // namespace

void AppendSaveInfoHeader(std::string& out, uint8_t mode)
{
    // The explicit length is needed because the first byte is zero; without it the string would
    // end before it began.
    out += std::string("\x00\xF1\xD1\x73", 4);
    out += char(1);
    out += char(mode);
}

void AppendSaveInfoChunk(std::string& out, uint8_t kind, const std::string& body)
{
    // A one-byte body takes seven bytes in all: kind 3 with body 01 is 03 00 00 00 00 01 01.
    out += char(kind);
    out += char(0);
    PutLength(out, uint32_t(body.size()));
    out += body;
}

void AppendSaveInfoEnd(std::string& out) { out += std::string(6, '\0'); }

bool ParseSaveInfo(const std::string& bytes, uint8_t& mode, std::vector<SaveInfoChunk>& chunks)
{
    chunks.clear();
    if (bytes.size() < 4 || bytes.compare(0, 4, std::string("\x00\xF1\xD1\x73", 4)) != 0) return false;
    // A string that ends before its mode byte is still accepted, with mode 0 and no chunks.
    mode = bytes.size() > 5 ? uint8_t(bytes[5]) : 0;
    size_t at = 6;
    while (at + 6 <= bytes.size()) {
        const uint8_t kind = uint8_t(bytes[at]);
        const uint32_t length = GetLength(bytes, at + 2);
        if (kind == 0) break;
        // The loop condition guarantees that at + 6 is within the size, so this subtraction cannot
        // wrap, whatever length the string claims.
        if (length > bytes.size() - (at + 6)) break;  // runs past the end: not used
        chunks.push_back({kind, bytes.substr(at + 6, length)});
        at += 6 + size_t(length);
    }
    return true;
}

// ---- The Mac items' writer and reader

namespace {

// One alias chunk body for the item, relative to the base when given; made
// for the item's folder when the item does not exist.
std::string MakePathInfoChunk(FolderItemImpMac& item, FolderItemImpMac* base, bool& usedParent)
{
    usedParent = false;
    const carbon::FSSpec target = item.Spec();
    carbon::FSSpec baseSpec{};
    if (base) baseSpec = base->Spec();
    carbon::AliasRecord record;
    carbon::OSErr err = carbon::NewAlias(base ? &baseSpec : nullptr, target, record);
    // An alias needs an existing target. For a missing item the folder is recorded instead, and
    // usedParent tells GetSaveInfo to add the item's name as a kind 5 chunk. Only one level is
    // climbed: if the folder fails too, the body is empty.
    if (err == carbon::fnfErr || err == carbon::dirNFErr) {
        std::unique_ptr<FolderItemImp> parent(item.GetParent());
        auto* folder = dynamic_cast<FolderItemImpMac*>(parent.get());
        if (!folder) return {};
        usedParent = true;
        err = carbon::NewAlias(base ? &baseSpec : nullptr, folder->Spec(), record);
    }
    if (err != carbon::noErr) return {};
    return std::string(record.begin(), record.end());
}

} // namespace

string FolderItemImpMac::GetSaveInfo(FolderItemImp* baseItem, eSaveInfoMode mode)
{
    auto* base = dynamic_cast<FolderItemImpMac*>(baseItem);
    // This must come before the header is written, because the header records the mode.
    if (!baseItem) mode = kSaveInfoAbsoluteMode;
    std::string out;
    AppendSaveInfoHeader(out, uint8_t(mode));
    bool usedParent = false;
    std::string body;
    bool wrote = true;
    // Each known case leaves its last chunk open, with only the kind and pad bytes written; the
    // length and body follow after the switch. The default mode first writes a whole relative
    // chunk, then opens the absolute one.
    switch (mode) {
    case kSaveInfoRelativeMode:
        out += std::string("\x02\x00", 2);
        body = MakePathInfoChunk(*this, base, usedParent);
        break;
    case kSaveInfoAbsoluteMode:
        out += std::string("\x01\x00", 2);
        body = MakePathInfoChunk(*this, nullptr, usedParent);
        break;
    case kSaveInfoDefaultMode:
        AppendSaveInfoChunk(out, 2, MakePathInfoChunk(*this, base, usedParent));
        out += std::string("\x01\x00", 2);
        body = MakePathInfoChunk(*this, nullptr, usedParent);
        break;
    default:
        // No kind byte is written here, so the zero length and the end marker that follow read as
        // kind 0, and the reader finds no chunks.
        wrote = false;
        break;
    }
    PutLength(out, wrote ? uint32_t(body.size()) : 0);
    out += body;
    if (usedParent) AppendSaveInfoChunk(out, 5, NameBytes(GetName()));
    AppendSaveInfoEnd(out);
    return string::FromBytes(out.data(), out.size(), kEncodingUnknown);
}

FolderItemImp* FolderItemImpMac::ConstructFromSaveInfoString(const string& info, FolderItemImp* baseItem)
{
    if (!IsSaveInfoString(info)) return nullptr;
    const std::string bytes(info.CString(), size_t(info.Length()));
    uint8_t mode = 0;
    std::vector<SaveInfoChunk> chunks;
    if (!ParseSaveInfo(bytes, mode, chunks)) return nullptr;
    bool relative = mode == 0;
    const std::string* alias = nullptr;
    const std::string* relativeAlias = nullptr;
    std::string childName;
    // Later chunks win. For kind 2 followed by kind 1, alias ends on the absolute record while
    // relativeAlias keeps the relative one. Both point into chunks, which must not change while
    // they are in use.
    for (const SaveInfoChunk& chunk : chunks) {
        if (chunk.kind == 2) {
            relative = true;
            alias = relativeAlias = &chunk.body;
        } else if (chunk.kind == 1) {
            alias = &chunk.body;
        } else if (chunk.kind == 5) {
            childName = chunk.body;
        }
    }
    auto* base = dynamic_cast<FolderItemImpMac*>(baseItem);
    if (!base) relative = false;
    if (!alias) return nullptr;
    carbon::FSSpec baseSpec{};
    if (base) baseSpec = base->Spec();
    carbon::FSSpec resolved{};
    auto resolve = [&](const std::string& record, bool againstBase) {
        return carbon::ResolveAlias(againstBase ? &baseSpec : nullptr, reinterpret_cast<const uint8_t*>(record.data()),
                                    record.size(), resolved, nullptr) == carbon::noErr;
    };
    // The relative reference first, when there is one and a base: a document
    // moved together with the item still finds it. Then the last reference.
    bool found = relative && relativeAlias && resolve(*relativeAlias, true);
    if (!found) found = resolve(*alias, relative);
    if (!found) return nullptr;
    std::unique_ptr<FolderItemImp> item(New(&resolved));
    if (!item) return nullptr;
    // The reference led to the folder, so the item itself is looked up there by its saved name.
    // The folder item is freed on return.
    if (!childName.empty()) return item->GetChildByName(NameString(childName), kFollowAliases);
    return item.release();
}

// ---- The path items' form

std::string WritePathSaveInfo(const std::string& absolutePath, const std::string* relativePath, int32_t mode)
{
    // The cases below that dereference relativePath are reached only when it is not null.
    if (!relativePath) mode = kSaveInfoAbsoluteMode;
    std::string out;
    AppendSaveInfoHeader(out, uint8_t(mode));
    switch (mode) {
    case kSaveInfoRelativeMode: AppendSaveInfoChunk(out, 2, *relativePath); break;
    case kSaveInfoAbsoluteMode: AppendSaveInfoChunk(out, 1, absolutePath); break;
    case kSaveInfoDefaultMode:
        AppendSaveInfoChunk(out, 2, *relativePath);
        AppendSaveInfoChunk(out, 1, absolutePath);
        break;
    default: PutLength(out, 0); break;
    }
    AppendSaveInfoChunk(out, 3, std::string(1, '\x01'));
    AppendSaveInfoChunk(out, 4, std::string(1, '\x00'));
    AppendSaveInfoEnd(out);
    return out;
}

bool ReadPathSaveInfo(const std::string& bytes, const std::string* baseFolder, std::string& path)
{
    path.clear();
    uint8_t mode = 0;
    std::vector<SaveInfoChunk> chunks;
    if (!ParseSaveInfo(bytes, mode, chunks)) return false;
    std::string absolute, relative;
    for (const SaveInfoChunk& chunk : chunks) {
        if (chunk.kind != 1 && chunk.kind != 2) continue;
        // Without a base the last body wins. WritePathSaveInfo puts the absolute path after the
        // relative one, so a string with both yields the absolute.
        if (mode == 2 || !baseFolder) {
            path = chunk.body;
        } else if (mode == 1) {
            path = carbon::AbsoluteFromRelative(*baseFolder, chunk.body);
        } else if (mode == 0) {
            if (chunk.kind == 1) absolute = chunk.body;
            else relative = carbon::AbsoluteFromRelative(*baseFolder, chunk.body);
        }
    }
    // A path that exists is preferred, the relative one first. When neither exists, a path is
    // still returned, so the string can name an item that is yet to be made.
    if (mode == 0 && baseFolder) {
        if (!relative.empty() && Exists(relative)) path = relative;
        else if (!absolute.empty() && Exists(absolute)) path = absolute;
        else path = !relative.empty() ? relative : absolute;
    }
    return !path.empty();
}
