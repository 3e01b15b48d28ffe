// The Listbox pane's drawing, mouse and key, drag and cell-editing
// operations that the drawing, input and editing parts define. Until a
// part lands, each is a no-op here; a part that lands takes its
// operations out of this file into its own.
#include <algorithm>

#include "listbox/RuntimeListbox.h"

void RuntimeListbox::ListboxScrolled(NuListbox*, int) {}

void RuntimeListbox::SetScrollPositionX(long x)
{
    mScrollPositionX = int32_t(std::max(0L, x));
    InvalidateCell(-1, -1);
}
