// How String arrays compare their elements: Sort and SortWith order them and
// IndexOf matches them without regard to letter case, the empty string (nil)
// before every other string.
#pragma once

#include <ombrix/strings.h>

// Negative, 0 or positive as a sorts before, with or after b.
int CompareStringElements(stringStorage* a, stringStorage* b);

// Whether IndexOf takes the two strings as equal.
inline bool StringElementsEqual(stringStorage* a, stringStorage* b) { return CompareStringElements(a, b) == 0; }
