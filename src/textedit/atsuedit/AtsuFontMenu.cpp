// The font menu of the helper library: every font and named instance, one
// item per family, a submenu of styles where a family has several, and a
// lookup from a chosen item back to its font and instance.
#include <algorithm>
#include <tuple>

#include <ombrix/strings.h>

#include "platform/atsui/Fonts.h"
#include "textedit/atsuedit/AtsuHelpers.h"

using namespace platform::atsui;

namespace {

// One selectable font in the menu. An instance of 32767 stands for the font itself rather than one
// of its named instances.
struct FontNamesRecord {
    std::string family;
    std::string style;
    ATSUFontID font = 0;
    int16_t instance = 32767;
};

// The text of the font's first record with the code, a Macintosh one
// first; fonts that carry only Unicode or Windows names are listed too.
bool NameOf(const FontFace& face, uint16_t code, std::string& out)
{
    const FontNameRecord* found = nullptr;
    for (const FontNameRecord& r : face.names) {
        if (r.code != code) continue;
        if (r.platform == 1) {
            found = &r;
            break;
        }
        // Remembers the first record from another platform, used only if the loop finds no
        // Macintosh one.
        if (!found) found = &r;
    }
    if (!found) return false;
    out = NameRecordUTF8(*found);
    return true;
}

// Cut to at most 255 bytes without splitting a character.
std::string ItemText(std::string text)
{
    if (text.size() <= 255) return text;
    // text[n] is the first byte to be dropped. If it continues a character, n moves back to that
    // character's lead byte: a three-byte character at 254 to 256 is removed whole, leaving 254
    // bytes.
    size_t n = 255;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.resize(n);
    return text;
}

// Keeps the list ordered by family and then style, which puts a family's styles side by side for
// the grouping loop in atsuAppendFontMenu. Of several fonts with the same pair of names, the first
// one inserted stays.
void InsertFontInSortedList(std::vector<FontNamesRecord>& list, FontNamesRecord record)
{
    auto key = [](const FontNamesRecord& r) { return std::tie(r.family, r.style); };
    auto at = std::lower_bound(list.begin(), list.end(), record,
                               [&](const FontNamesRecord& a, const FontNamesRecord& b) { return key(a) < key(b); });
    if (at != list.end() && key(*at) == key(record)) return;
    list.insert(at, std::move(record));
}

} // namespace

// Collects the fonts into one sorted list, then turns each family into a plain item or a submenu.
// The cookie entries are written in the same pass, so they match the item numbers.
OSStatus atsuAppendFontMenu(AtsuFontMenu& menu, std::vector<AtsuFontMenu>& submenus, int16_t firstSubmenuID,
                            int16_t* submenuCount, AtsuFontMenuCookie* lookupCookie)
{
    std::vector<FontNamesRecord> records;
    for (const FontFace& face : Fonts()) {
        std::string family;
        if (!NameOf(face, 1, family) || family.empty() || family[0] == '.' || family[0] == '%') continue;
        bool defaultsMatch = false;
        std::vector<Fixed> defaults;
        for (auto& axis : face.axes) defaults.push_back(axis.defaultValue);
        for (size_t i = 0; i < face.instances.size(); ++i) {
            std::string style;
            const FontInstance& instance = face.instances[i];
            // A Macintosh record ends the search at once; without one, the last matching record
            // supplies the name.
            for (const FontNameRecord& r : face.names)
                if (r.code == instance.nameCode) {
                    style = NameRecordUTF8(r);
                    if (r.platform == 1) break;
                }
            // An instance without a name cannot be listed, and it does not count as covering the
            // default values either.
            if (style.empty()) continue;
            if (instance.values == defaults) defaultsMatch = true;
            InsertFontInSortedList(records, {family, style, face.id, static_cast<int16_t>(i)});
        }
        // The plain font is added unless a named instance already has its default axis values.
        // With a default of 400, instances at 400 and 700 give two entries, while 300 and 700 give
        // three.
        if (face.instances.empty() || !defaultsMatch) {
            std::string style;
            NameOf(face, 2, style);
            InsertFontInSortedList(records, {family, style, face.id, 32767});
        }
    }
    auto* cookie = new std::vector<AtsuFontMenuEntry>;
    int16_t made = 0;
    // Each pass handles one family, the records from i up to j, and continues at j.
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        while (j < records.size() && records[j].family == records[i].family) ++j;
        AtsuFontMenuItem item;
        item.text = ItemText(records[i].family);
        item.encoding = kEncodingUTF8;
        if (j - i == 1) {
            menu.items.push_back(item);
            // Item numbers start at 1, so the size after the push is the new item's number. Items
            // already in the menu count: after three of them, the first family is item 4.
            cookie->push_back({menu.id, static_cast<int16_t>(menu.items.size()), records[i].font, records[i].instance});
        } else {
            AtsuFontMenu sub;
            // Submenu IDs run on from firstSubmenuID without gaps, so with 100 the first two are
            // 100 and 101. made ends as the number of submenus.
            sub.id = static_cast<int16_t>(firstSubmenuID + made++);
            for (size_t k = i; k < j; ++k) {
                sub.items.push_back({ItemText(records[k].style), kEncodingUTF8, 0});
                cookie->push_back({sub.id, static_cast<int16_t>(sub.items.size()), records[k].font, records[k].instance});
            }
            item.submenuID = sub.id;
            menu.items.push_back(item);
            submenus.push_back(std::move(sub));
        }
        i = j;
    }
    if (submenuCount) *submenuCount = made;
    // Ownership of the cookie passes to the caller, who frees it with
    // atsuDisposeFontMenuLookupCookie. A caller that passes no pointer gets no lookup table, and
    // it is freed here.
    if (lookupCookie)
        *lookupCookie = cookie;
    else
        delete cookie;
    return noErr;
}

// Returns 0 and leaves instance untouched when nothing matches. That includes a family item that
// opens a submenu, since only the items inside the submenu have entries.
ATSUFontID atsuGetFontForFontMenuItem(int16_t menuID, int16_t item, AtsuFontMenuCookie cookie, int16_t* instance)
{
    if (!cookie) return 0;
    for (const AtsuFontMenuEntry& e : *cookie) {
        if (e.menuID == menuID && e.item == item) {
            if (instance) *instance = e.instance;
            return e.font;
        }
    }
    return 0;
}

OSStatus atsuDisposeFontMenuLookupCookie(AtsuFontMenuCookie cookie)
{
    // Null is accepted. After this call the cookie must not be used for lookups or disposed of
    // again.
    delete cookie;
    return noErr;
}
