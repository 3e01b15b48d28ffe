// How String arrays compare their elements, without regard to letter case
// and with the empty string (nil) before every other string: Sort and
// SortWith order them as the string operators do, IndexOf matches them as
// strings compare for equality.
#pragma once

#include <ombrix/strings.h>

// Negative, 0 or positive as a sorts before, with or after b.
int CompareStringElements(stringStorage* a, stringStorage* b);

// Whether IndexOf takes the two strings as equal.
bool StringElementsEqual(stringStorage* a, stringStorage* b);
