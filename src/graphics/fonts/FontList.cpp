// The language's FontCount and Font: the installed font families.
#include <ombrix/graphics.h>

#include "platform/text/FontFamilies.h"
#include "text/String.h"

extern "C" OMBRIX_API int32_t getFontCount() { return int32_t(platform::text::FamilyNames().size()); }

extern "C" OMBRIX_API stringStorage* getFontName(int32_t index)
{
    const auto& names = platform::text::FamilyNames();
    // An index outside the list gives the empty string.
    if (index < 0 || size_t(index) >= names.size()) return nullptr;
    const std::string& name = names[size_t(index)];
    return string::FromBytes(name.data(), name.size(), kEncodingUTF8).ExtractStringStorage();
}
