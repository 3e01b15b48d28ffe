// The Listbox pane's drawing, mouse and key, drag and cell-editing
// operations that the drawing, input and editing parts define. Until a
// part lands, each is a no-op here; a part that lands takes its
// operations out of this file into its own.
#include <algorithm>

#include "listbox/RuntimeListbox.h"

void RuntimeListbox::HandleCellAction(long, long) {}
void RuntimeListbox::GetProperCellTextColor(RGBColor&, int, unsigned char) {}
void RuntimeListbox::ListboxScrolled(NuListbox*, int) {}
void RuntimeListbox::HandleDrawEnvironment(Graphics*, const Rect&) {}
void RuntimeListbox::HandleDrawRow(Graphics*, int, const Rect&, unsigned char) {}
void RuntimeListbox::HandleHighlightRow(Graphics*, int, const Rect&, unsigned char) {}
void RuntimeListbox::HandleExternalClick(int, int, int) {}
int RuntimeListbox::HandleRowClick(int, int, int, int) { return 0; }
void RuntimeListbox::DrawHighlight(Graphics*, const Rect*, unsigned char) {}
void RuntimeListbox::DrawCellCheckBox(Graphics*, long, long, CellEntry*) {}
void RuntimeListbox::DrawCellHighlight(Graphics*, const Rect*, CellEntry*, unsigned char, long, long) {}
Rect RuntimeListbox::GetCellCheckBoxBounds(long, long) { return Rect{0, 0, 0, 0}; }
bool RuntimeListbox::HandleCheckboxCellClick(long, long, long, long, Rect) { return false; }
void RuntimeListbox::DrawListBorder(Graphics*) {}
void RuntimeListbox::Redraw(Graphics*) {}

void RuntimeListbox::SetScrollPositionX(long x)
{
    mScrollPositionX = int32_t(std::max(0L, x));
    InvalidateCell(-1, -1);
}
