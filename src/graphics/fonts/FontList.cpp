// The language's FontCount and Font: the installed font families, and
// buildFontList, the filtered form of the same list.
#include <ombrix/graphics.h>

#include <vector>

#include "platform/text/FontConfiguration.h"
#include "platform/text/FontFamilies.h"
#include "text/String.h"

namespace {

// Whether the list was first asked for through buildFontList: the names
// that begin with "." are then left out for good. A list asked for by
// count or name first stays whole.
enum class ListForm { kNotTaken, kWhole, kFiltered };
ListForm sForm = ListForm::kNotTaken;

struct FilteredList {
    unsigned generation = ~0u;
    std::vector<std::string> names;
};

const std::vector<std::string>& Filtered()
{
    static FilteredList list;
    if (list.generation != platform::text::FontMapGeneration()) {
        list.names = platform::text::FamilyNames();
        list.generation = platform::text::FontMapGeneration();
        // From the last name to the first, as the list is scanned for removal.
        for (size_t i = list.names.size(); i-- > 0;)
            if (!list.names[i].empty() && list.names[i][0] == '.') list.names.erase(list.names.begin() + ptrdiff_t(i));
    }
    return list.names;
}

const std::vector<std::string>& TheFontList()
{
    if (sForm == ListForm::kNotTaken) sForm = ListForm::kWhole;
    return sForm == ListForm::kFiltered ? Filtered() : platform::text::FamilyNames();
}

} // namespace

extern "C" OMBRIX_API int32_t getFontCount() { return int32_t(TheFontList().size()); }

extern "C" OMBRIX_API stringStorage* getFontName(int32_t index)
{
    const auto& names = TheFontList();
    // An index outside the list gives the empty string.
    if (index < 0 || size_t(index) >= names.size()) return nullptr;
    const std::string& name = names[size_t(index)];
    return string::FromBytes(name.data(), name.size(), kEncodingUTF8).ExtractStringStorage();
}

extern "C" OMBRIX_API void buildFontList()
{
    if (sForm != ListForm::kNotTaken) return;
    sForm = ListForm::kFiltered;
    Filtered();
}
