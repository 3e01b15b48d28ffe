// Items from path strings: colon paths, POSIX paths, shell paths and file
// URLs.
#include <ombrix/exceptions.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>

#include "core/exceptions/ExceptionClasses.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/ApplicationFile.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/Files.h"
#include "text/StringUtils.h"

namespace carbon = platform::carbon;

namespace {

using ItemPtr = std::unique_ptr<FolderItemImp>;

void RaiseUnsupported(const char* message)
{
    RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), string(message), 0);
}

// The loop runs over the prefix, so a text shorter than the prefix answers false and an empty
// prefix matches anything.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(uint8_t(text[i])) != std::tolower(uint8_t(prefix[i]))) return false;
    return true;
}

std::string Swap(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// The item of an existing folder path (links followed).
FolderItemImp* FolderFromPOSIX(const std::string& path)
{
    carbon::FSRef ref;
    if (carbon::FSPathMakeRef(path, ref) != carbon::noErr) return nullptr;
    return new FolderItemImpMac2(ref);
}

} // namespace

// Empty pieces are kept, because callers read meaning from them: "HD:Docs:" gives "HD", "Docs" and
// "", the last marking a folder. Even an empty path gives one empty piece, so pieces[0] and
// pieces.back() can be read without a check.
std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t colon = path.find(':', start);
        parts.push_back(path.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return parts;
}

// Unlike SplitPath this drops empty pieces, so repeated and trailing slashes vanish:
// "/Volumes//Disk/" gives "Volumes" and "Disk". The root path "/" gives no pieces at all, which
// callers must allow for before they use back().
std::vector<std::string> SplitPOSIXPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string UnescapeShellPath(const std::string& path)
{
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '\\') {
            out += path[i];
            continue;
        }
        if (i + 1 >= path.size()) break;  // a backslash at the very end is dropped
        const char next = path[i + 1];
        if (next >= '0' && next <= '8') {
            int value = 0;
            size_t k = i + 1;
            for (; k < path.size() && k < i + 4; ++k)
                if (path[k] >= '0' && path[k] <= '7') value = value * 8 + (path[k] - '0');
            out += char(value);
            // k is one past the last character taken, and the for loop adds one to i, so reading
            // goes on exactly at k. For \040 the value is 4 * 8 = 32, a space.
            i = k - 1;
            continue;
        }
        out += next;
        ++i;
    }
    return out;
}

std::string EscapeShellPath(const std::string& path)
{
    std::string out;
    for (unsigned char c : path) {
        // Bytes from 128 up pass unchanged, which keeps the multi-byte characters of UTF-8 in one
        // piece.
        const bool plain = c >= 128 || std::isalnum(c) || c == '.' || c == '_' || c == '/';
        if (c == '\n') {
            // A shell reads a backslash before a newline as a line continuation and drops both, so
            // a newline has to be quoted instead.
            out += "'\n'";
        } else if (plain) {
            out += char(c);
        } else {
            out += '\\';
            out += char(c);
        }
    }
    return out;
}

// Builds the item in current, then copies it over *this. A path with no colon is one name in the
// application's folder; with a colon, the first piece is a volume name and the rest are walked
// down from it. When the walk fails, *this stays as LocalInit left it.
FolderItemImpMac2::FolderItemImpMac2(const string& colonPath, bool* parentMissing)
{
    LocalInit();
    if (parentMissing) *parentMissing = false;
    const std::vector<std::string> pieces = SplitPath(NameBytes(colonPath));
    ItemPtr current;
    if (pieces.size() < 2) {
        // Relative to the application's folder.
        const std::string app = ApplicationFilePath();
        if (app.empty()) return;
        // An application directly under the root has its only slash at 0, and a length of 0 would
        // give an empty path, so one character is kept to name "/".
        ItemPtr folder(FolderFromPOSIX(app.substr(0, app.rfind('/') == 0 ? 1 : app.rfind('/'))));
        if (!folder) return;
        if (pieces[0].empty()) {
            current = std::move(folder);
        } else {
            current.reset(folder->GetChildByName(NameString(pieces[0]), kFollowAliases));
        }
        if (current) *this = *current;
        return;
    }
    // Volumes are asked for by rising index until a null answer marks the end of the list.
    for (long index = 0;; ++index) {
        ItemPtr volume(FolderItemImpMac::GetMacVolume(index));
        if (!volume) break;
        if (volume->GetName().Compare(NameString(pieces[0])) == 0) {
            current = std::move(volume);
            break;
        }
    }
    // Only the folders between volume and last piece are walked here, and each must exist. For
    // "HD:Docs:a.txt" that is just "Docs". A missing one empties current, which ends the loop and
    // is reported below as a missing parent.
    for (size_t i = 1; current && i + 1 < pieces.size(); ++i) {
        ItemPtr child(current->GetChildByName(NameString(pieces[i]), kFollowAliases));
        if (!child || !child->Exists()) child.reset();
        current = std::move(child);
    }
    // The last piece need not exist. An empty one, from a trailing colon, leaves the folder
    // reached so far as the answer, so "HD:" is the volume itself.
    if (current && !pieces.back().empty()) current.reset(current->GetChildByName(NameString(pieces.back()), kFollowAliases));
    if (!current) {
        if (parentMissing) *parentMissing = true;
        return;
    }
    *this = *current;
}

FolderItemImp* FolderItemImpMac2::ConstructFromPOSIXPath(const std::string& path)
{
    if (path.empty() || path[0] != '/') return nullptr;
    if (FolderItemImp* item = FolderFromPOSIX(path)) return item;
    // A last component that does not exist yet: that child of its folder.
    const size_t slash = path.find_last_not_of('/') == std::string::npos ? 0 : path.rfind('/', path.find_last_not_of('/'));
    // For "/a/b/" the last character that is no slash is at 3 and the slash before it at 2, so the
    // folder is "/a" and the leaf "b/", trimmed next to "b". A slash at 0 means the folder is the
    // root.
    const std::string folderPath = slash == 0 ? "/" : path.substr(0, slash);
    std::string leaf = path.substr(slash + 1);
    while (!leaf.empty() && leaf.back() == '/') leaf.pop_back();
    ItemPtr folder(FolderFromPOSIX(folderPath));
    if (!folder || leaf.empty()) return nullptr;
    // The Mac file model uses ':' as its separator and shows a POSIX ':' in a name as '/', so the
    // leaf is converted before the lookup.
    return folder->GetChildByName(NameString(Swap(leaf, ':', '/')), 0);
}

// Links in the folder part are followed, but the last component is fetched with depth 0, so an
// alias there is returned as itself. The caller owns the result, which is null when the folder
// can't be reached.
FolderItemImp* FolderItemImpMac2::ConstructFromPathRetainAliases(const string& pathText)
{
    std::string path = NameBytes(pathText);
    if (path.empty() || path[0] != '/') {
        RaiseUnsupported("Passing non-absolute shell paths is not currently supported");
        path.insert(0, 1, '/');
    }
    const std::vector<std::string> pieces = SplitPOSIXPath(path);
    // The prefix test together with the length of 7 makes a whole-word comparison that ignores
    // case. Passing true matters: that branch of ConstructFromShellPath never comes back here, so
    // the two methods can't call each other endlessly.
    if (pieces.size() == 2 && StartsWithIgnoringCase(pieces[0], "volumes") && pieces[0].size() == 7)
        return ConstructFromShellPath(pathText, true);
    std::string folder = "/";
    // Joins all but the last piece: "a", "b", "c" gives "/a/b". With one piece or none the folder
    // stays "/".
    for (size_t i = 0; i + 1 < pieces.size(); ++i) folder += (i ? "/" : "") + pieces[i];
    ItemPtr folderItem(FolderFromPOSIX(folder));
    if (!folderItem) return nullptr;
    if (pieces.empty()) return folderItem.release();
    return folderItem->GetChildByName(NameString(Swap(pieces.back(), ':', '/')), 0);
}

FolderItemImp* FolderItemImpMac2::ConstructFromShellPath(const string& pathText, bool resolve)
{
    const std::string path = UnescapeShellPath(NameBytes(pathText));
    if (!resolve) return ConstructFromPathRetainAliases(NameString(path));
    // /Volumes/Name names a mounted volume's root.
    const std::vector<std::string> pieces = SplitPOSIXPath(path);
    // A volume is matched by its name among the mounted ones; if none matches, the path is still
    // tried as an ordinary POSIX path.
    if (pieces.size() == 2 && pieces[0] == "Volumes") {
        for (long index = 0;; ++index) {
            ItemPtr volume(FolderItemImpMac::GetMacVolume(index));
            if (!volume) break;
            if (volume->GetName().Compare(NameString(pieces[1])) == 0) return volume.release();
        }
    }
    return ConstructFromPOSIXPath(path);
}

FolderItemImp* FolderItemImpMac2::ConstructFromURL(const string& urlText, bool resolve)
{
    std::string url = NameBytes(urlText);
    if (resolve) {
        // Only file URLs name items here; any other text is no item.
        if (!StartsWithIgnoringCase(url, "file://")) return nullptr;
        std::string path = url.substr(7);
        // Nine characters are cut, not ten, so the slash stays: "localhost/a" becomes "/a". This
        // is done before decoding, so only a host written out literally is removed.
        if (StartsWithIgnoringCase(path, "localhost/")) path = path.substr(9);
        if (path.empty() || path[0] != '/') return nullptr;
        const string decoded = DecodeURLComponent(NameString(path), kEncodingUTF8);
        return ConstructFromPOSIXPath(NameBytes(decoded));
    }
    if (!StartsWithIgnoringCase(url, "file://")) RaiseUnsupported("True path for non file URLs is not currently supported");
    std::string path = url.size() > 7 ? url.substr(7) : std::string();
    // The added slash also turns "localhost/a" into "/localhost/a", the form that the host test
    // below expects.
    if (path.empty() || path[0] != '/') path.insert(0, 1, '/');
    path = NameBytes(DecodeURLComponent(NameString(path), kEncodingUTF8));
    if (StartsWithIgnoringCase(path, "/localhost") || StartsWithIgnoringCase(path, "/127.0.0.1")) path = path.substr(10);
    if (path.empty()) path.assign(1, '/');
    return ConstructFromPathRetainAliases(NameString(path));
}
