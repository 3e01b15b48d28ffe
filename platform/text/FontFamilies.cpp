/*
 * Lists the families of the current font map and gives each a number computed from its name. Both
 * lookups go through TheFamilies(), which compares the font map's generation with the one it last
 * read and rebuilds the list and the numbers together when they differ. A reference from
 * FamilyNames() therefore sees its contents replaced after a change of font map.
 */
#include "platform/text/FontFamilies.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/FontConfiguration.h"

namespace platform::text {

namespace {

// Lowers only ASCII letters, so "DejaVu Sans" becomes "dejavu sans"; the bytes of multi-byte UTF-8
// characters lie outside A to Z and pass unchanged.
std::string Folded(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return folded;
}

struct Families {
    unsigned generation = 0;
    std::vector<std::string> names;
    std::unordered_map<std::string, int16_t> numbers;  // by folded name

    void Refresh()
    {
        // The stored generation starts at 0 and the font map's at 1 or more, so the first call
        // always fetches.
        if (generation == FontMapGeneration()) return;
        generation = FontMapGeneration();
        names.clear();
        numbers.clear();
        // Fontconfig's list of the font map's fonts: Pango's own list adds
        // the generic aliases ("Sans", "Monospace"), which are no families.
        FcConfig* config = PANGO_IS_FC_FONT_MAP(FontMap()) ? pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(FontMap()))
                                                           : nullptr;
        // An empty pattern matches every font, and the object set limits what is returned to the
        // family name.
        FcPattern* any = FcPatternCreate();
        FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
        if (FcFontSet* fonts = FcFontList(config, any, family)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                // The string belongs to the font set, so it is copied into names before the set is
                // destroyed.
                FcChar8* name = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch && name)
                    names.emplace_back(reinterpret_cast<const char*>(name));
            }
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(family);
        FcPatternDestroy(any);
        // Names that differ only in case fall back to a byte comparison. That gives a fixed order
        // and puts exact duplicates side by side, which std::unique needs.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            int c = strcasecmp(a.c_str(), b.c_str());
            return c != 0 ? c < 0 : a < b;
        });
        names.erase(std::unique(names.begin(), names.end()), names.end());
        // FNV-1a of the folded name into 2..32767; a taken number passes to
        // the next free one, in the sorted order of the names.
        std::unordered_set<int16_t> taken;
        for (const std::string& name : names) {
            std::string folded = Folded(name);
            // Spellings that differ only in case share the number given to the first of them.
            if (numbers.count(folded)) continue;
            uint32_t hash = 2166136261u;
            for (unsigned char c : folded) hash = (hash ^ c) * 16777619u;
            // A remainder of 0 gives 2 and 32765 gives 32767. If two families both arrive at 500,
            // the first in sorted order keeps it and the second gets 501; after 32767 the search
            // goes on at 2.
            int32_t number = int32_t(hash % 32766) + 2;
            while (taken.count(int16_t(number))) number = number == 32767 ? 2 : number + 1;
            taken.insert(int16_t(number));
            numbers.emplace(folded, int16_t(number));
        }
    }
};

Families& TheFamilies()
{
    static Families families;
    families.Refresh();
    return families;
}

} // namespace

const std::vector<std::string>& FamilyNames() { return TheFamilies().names; }

int16_t GetFNum(const std::string& family)
{
    Families& families = TheFamilies();
    auto found = families.numbers.find(Folded(family));
    return found == families.numbers.end() ? 0 : found->second;
}

} // namespace platform::text
