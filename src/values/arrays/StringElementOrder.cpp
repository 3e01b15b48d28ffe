#include "values/arrays/StringElementOrder.h"

#include <ombrix/stringfunctions.h>

#include "text/String.h"

int CompareStringElements(stringStorage* a, stringStorage* b) { return RuntimeStringCompare(a, b); }

bool StringElementsEqual(stringStorage* a, stringStorage* b) { return string(a).Compare(string(b)) == 0; }
