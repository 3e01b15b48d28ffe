/*
 * Orders two strings, settling identical pointers and nil before comparing the texts.
 */
#include "values/StringElementOrder.h"

#include "text/String.h"

int CompareStringElements(stringStorage* a, stringStorage* b)
{
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return string(a).Compare(string(b));
}
