/*
 * Answers from two fixed entries, with the regular one as the fallback.
 */
#include "platform/text/ThemeFonts.h"

namespace platform::text {

ThemeFont GetThemeFont(int kind)
{
    if (kind == int(ThemeFontKind::SmallSystem)) return {"DejaVu Sans", 11};
    return {"DejaVu Sans", 13};
}

} // namespace platform::text
