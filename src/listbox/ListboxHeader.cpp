/*
 * Builds a listbox's row of header buttons and turns mouse input on them into sort clicks, column
 * resizes and cursors. UpdateHeaders keeps a linked list that starts at the owner's mHeaders, and
 * the mouse methods walk that list, so column numbers follow from list order with fillers left
 * out. A press goes through FindHeader: on a resizable edge it sets mResizing and captures the
 * mouse, and HandleMouseDrag then changes the width until the list clears mResizing; elsewhere the
 * button itself gets the press.
 */
#include "listbox/ListboxHeader.h"

#include <algorithm>
#include <cstdio>

#include "app/EventFocus.h"
#include "listbox/CommonListbox.h"
#include "listbox/ListboxWidgetServices.h"
#include "platform/carbon/Appearance.h"

using platform::carbon::kThemeResizeLeftCursor;
using platform::carbon::kThemeResizeLeftRightCursor;
using platform::carbon::kThemeResizeRightCursor;

namespace {

// Shared by the headers of all lists, so it has a meaning just after a ChangeCursor call, which is
// when RuntimeListbox reads it.
int32_t gLastCursor = 0;

bool InBounds(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void SetCursor(int32_t themeCursor)
{
    gLastCursor = themeCursor;
    platform::carbon::SetThemeCursor(themeCursor);
}

BevelButton* NewHeaderButton(CommonListboxHeader* delegate, const FontStructure& font, CommonListbox* parent,
                             const Rect& r, const string& title, int32_t type)
{
    if (auto make = GetListboxWidgetServices().newListHeaderButton)
        return make(delegate, font, parent, parent->mTabPanelIndex, r, title, type);
    return new BevelButton(delegate, font, parent, parent->mTabPanelIndex, r, title, type);
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

int32_t CommonListboxHeader::LastCursor() { return gLastCursor; }

// The visitor answers true to go on and false to stop. The walk starts at the owner's first
// header, so the result is the same whichever header object it is called on.
template <class F>
void CommonListboxHeader::ForEachColumn(F&& visit)
{
    int column = 0;
    for (CommonListboxHeader* h = mOwner->mHeaders; h; h = h->mNext) {
        if (h->mFiller) continue;
        if (!visit(h, column)) return;
        ++column;
    }
}

int CommonListboxHeader::ColumnOf(const CommonListboxHeader* header)
{
    int found = -1;
    ForEachColumn([&](CommonListboxHeader* h, int column) {
        if (h != header) return true;
        found = column;
        return false;
    });
    return found;
}

// ---- The sort click

void CommonListboxHeader::BevelButtonClicked(BevelButton* button)
{
    if (mFiller) return;
    int mine = -1;
    ForEachColumn([&](CommonListboxHeader* h, int column) {
        // Cleared inside the walk, before any button changes its value, so the header row counts
        // as not drawn by the time the buttons update.
        mOwner->mHeaderDrawn = 0;
        if (h == this) {
            mine = column;
        } else if (h->mButton && h->mButton->getValue() != 0) {
            h->mButton->setValue(0);
            h->mButton->Update();
        }
        return true;
    });
    if (mine < 0 || !mButton) return;
    mButton->setValue(1);
    // The direction is stored before ListboxHeaderPress runs, so the sort it leads to can find the
    // pressed column's direction in the list.
    mOwner->mSortDirections[mine] = mButton->mSortDirection;
    mButton->Update();
    mOwner->ListboxHeaderPress(mine);
}

void CommonListboxHeader::BevelMouseOver(BevelButton* button, int, int)
{
    // Enter and exit are sent just on a change of hover state, so repeated moves over one button
    // cause no further calls.
    ForEachColumn([&](CommonListboxHeader* h, int) {
        if (!h->mButton) return true;
        if (h->mButton == button) {
            if (!h->mButton->mHover) h->mButton->HandleMouseEnter();
        } else if (h->mButton->mHover) {
            h->mButton->HandleMouseExit();
        }
        return true;
    });
}

// ---- Hit tests

int CommonListboxHeader::FindHeader(int x, int y, CommonListboxHeader** found, unsigned char* onEdge)
{
    *found = nullptr;
    *onEdge = 0;
    int result = -1;
    ForEachColumn([&](CommonListboxHeader* h, int column) {
        if (!h->mButton) return true;
        const Rect& b = h->mButton->mBounds;
        CommonListboxHeader* next = h->mNext;
        // The edge is tested before the button's body and wins over it. With this button's right
        // side at 100 and the next one starting at 99, x from 97 to 101 is on the edge. The last
        // column has an edge too, because the trailing filler after it has a button.
        if (next && next->mButton && x >= b.right - 3 && x < next->mButton->mBounds.left + 3 && y >= b.top &&
            y < b.bottom) {
            int candidate = column;
            CommonListboxHeader* candidateHeader = h;
            if (!mOwner->IsStar(column)) {
                // A column squeezed to nothing can be pulled open again from
                // where it vanished, when the user may resize it.
                int c = column + 1;
                // The walk runs over the zero-width columns that follow and keeps the last
                // resizable one. If columns 1 and 2 are both squeezed to nothing and resizable,
                // the edge of column 0 answers column 2.
                for (CommonListboxHeader* k = h->mNext; k && !k->mFiller; k = k->mNext, ++c) {
                    if (mOwner->GetColWidthActual(c) > 0) break;
                    if (mOwner->GetColUserResizableProp(c)) {
                        candidate = c;
                        candidateHeader = k;
                    }
                }
            }
            if (candidateHeader) {
                *found = candidateHeader;
                *onEdge = mOwner->GetColUserResizableProp(candidate) ? 1 : 0;
                // An edge the user may not drag also ends the search, but with *onEdge 0, so
                // HandleClick hands the press to the button.
                result = candidate;
                return false;
            }
        }
        if (InBounds(b, x, y)) {
            *found = h;
            result = column;
            return false;
        }
        return true;
    });
    return result;
}

// ---- Mouse

bool CommonListboxHeader::HandleClick(int x, int y, int modifiers)
{
    mResizing = nullptr;
    CommonListboxHeader* found = nullptr;
    unsigned char onEdge = 0;
    if (FindHeader(x, y, &found, &onEdge) < 0 || !found) return false;
    if (onEdge) {
        // The capture goes to the list pane, not to the button: HandleExternalClick recognises a
        // resize by it and sets mHeaderCaptured, which sends the later drags back here.
        CaptureMouse(mOwner);
        mResizing = found;
        return true;
    }
    return found->mButton && found->mButton->HandleClick(x, y, modifiers);
}

void CommonListboxHeader::HandleMouseDrag(int x, int y)
{
    if (!mResizing || !mResizing->mButton) return;
    const int column = ColumnOf(mResizing);
    if (column < 0) return;
    // The width grows by the pointer's distance past the button's right side: width 80, right side
    // 200 and x 215 give 80 - (200 - 215) = 95. CheckNewHeaderWidth takes the width by address and
    // can alter it before the comparison.
    long width = mOwner->GetColWidthActual(column) - (mResizing->mButton->mBounds.right - x);
    mOwner->CheckNewHeaderWidth(column, &width, x);
    if (width != mOwner->GetColWidthActual(column)) {
        mOwner->SetColWidthActual(column, width);
        ChangeCursor(x, y);
    }
}

void CommonListboxHeader::HandleMouseMove(int x, int y)
{
    if (mResizing) return;
    CommonListboxHeader* found = nullptr;
    unsigned char onEdge = 0;
    const int column = FindHeader(x, y, &found, &onEdge);
    const bool inside = column >= 0 && found && !onEdge;
    for (CommonListboxHeader* h = mOwner->mHeaders; h; h = h->mNext)
        if (h->mButton && h->mButton->mHover && !(inside && h == found)) h->mButton->HandleMouseExit();
    if (inside && found->mButton) {
        // The button is given the point relative to its own top left corner, while FindHeader
        // works with the same coordinates as the button bounds.
        found->mButton->HandleMouseMove(x - found->mButton->mBounds.left, y - found->mButton->mBounds.top);
    }
    ChangeCursor(x, y);
}

void CommonListboxHeader::HandleMouseExit()
{
    for (CommonListboxHeader* h = mOwner->mHeaders; h; h = h->mNext)
        if (h->mButton && h->mButton->mHover) h->mButton->HandleMouseExit();
    // A negative point skips the header search, so the arrow is set, unless a captured resize is
    // still running and keeps its resize cursor.
    ChangeCursor(-1, -1);
}

bool CommonListboxHeader::ChangeCursor(int x, int y)
{
    int column = -1;
    bool edge = false;
    // During a resize the column comes from mResizing and not from the point, since the pointer
    // may leave the edge when the width stops following it.
    if (mOwner->mHeaderCaptured && mResizing) {
        column = ColumnOf(mResizing);
        edge = true;
    } else {
        if (x >= 0 && y >= 0) {
            CommonListboxHeader* found = nullptr;
            unsigned char onEdge = 0;
            column = FindHeader(x, y, &found, &onEdge);
            edge = onEdge != 0;
        }
        if (!mOwner->mHeaderCaptured) mResizing = nullptr;
    }
    // When mStarTotal is above zero, the last column's edge shows the arrow.
    if (!edge || column < 0 || (mOwner->mStarTotal > 0 && column == mOwner->mColumnCount - 1)) {
        SetCursor(0);
        return true;
    }
    long width = mOwner->GetColWidthActual(column);
    // Called for its answer alone: the current width goes in, and whatever is written back to the
    // local copy is dropped.
    const int held = mOwner->CheckNewHeaderWidth(column, &width, x);
    SetCursor(held == 1 ? kThemeResizeRightCursor : held == 2 ? kThemeResizeLeftCursor : kThemeResizeLeftRightCursor);
    return true;
}

// ---- Building and laying out (CommonListbox's header operations)

void CommonListbox::ClearHeader()
{
    CommonListboxHeader* h = mHeaders;
    // The list is detached before any button closes, so code reached from Close finds no headers
    // instead of partly deleted ones. Each button closes before its header object goes, because
    // that object is its delegate.
    mHeaders = nullptr;
    while (h) {
        CommonListboxHeader* next = h->mNext;
        if (h->mButton) h->mButton->Close();
        delete h;
        h = next;
    }
    mHeaderDrawn = 0;
}

void CommonListbox::UpdateHeaders()
{
    FontStructure font;
    font.name = mFontName;
    font.size = mFontSize;
    if (mColumnCount == 0) {
        mHasHeading = 0;
        return;
    }
    mHasHeading = 1;
    const int count = std::min(mColumnCount, kListboxMaxColumns);
    const int16_t top = mBounds.top;
    const int16_t bottom = int16_t(top + HeadingHeight() + 1);
    // link is the address of the pointer that leads to the current position, so the first header
    // needs no special case and a new object is added by storing through it.
    CommonListboxHeader** link = &mHeaders;
    // Position -1 is the leading filler and position count the trailing one, so three columns make
    // five header objects.
    for (int position = -1; position <= count; ++position) {
        const bool filler = position < 0 || position == count;
        Rect r{top, 0, bottom, 0};
        string title;
        if (position < 0) {
            r.left = mBounds.left;
            r.right = int16_t(GetColLeft(0));
        } else if (position == count) {
            r.left = int16_t(GetColRight(count - 1) - 2);
            r.right = int16_t(mBounds.right + (mBorder ? 0 : 1));
        } else {
            r.left = int16_t(GetColLeft(position) - 1);
            r.right = int16_t(GetColRight(position) - (position == count - 1 ? 1 : 0));
            title = mHeadingNames[position];
        }
        // A button without a title gets a number, fillers included: 2 for the leading filler, 3
        // for an untitled first column.
        if (title.Length() == 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%i", position + 3);
            title = string(number);
        }
        // The filler test comes first, so GetHeaderType is not asked about position -1 or count.
        const bool sortable = !filler && GetHeaderType(position) == 0;
        CommonListboxHeader* h = *link;
        if (!h) {
            h = new CommonListboxHeader(this, filler);
            h->mButton = NewHeaderButton(h, font, this, r, title, mBorder ? 1 : 4);
            // The button is made after the list got its state, so the enabled, visible and active
            // settings are copied to it here.
            h->mButton->EnablePane(mEnabled, false);
            h->mButton->mVisible = mVisible;
            h->mButton->mTabPanelVisible = mTabPanelVisible;
            if (!mActive) h->mButton->Deactivate();
            h->mButton->SetSortable(sortable);
            *link = h;
        } else {
            // An object kept from the last layout can change its role: going from three columns to
            // four, the old trailing filler becomes the fourth column. Title and bounds are set
            // again just where they differ.
            h->mFiller = filler;
            if (!(h->mButton->mCaption == title)) h->mButton->setTitle(title);
            if (!SameRect(h->mButton->mBounds, r)) h->mButton->MovePane(r, false);
            h->mButton->SetSortable(sortable);
        }
        link = &h->mNext;
    }
    // Objects past the last position go.
    CommonListboxHeader* rest = *link;
    *link = nullptr;
    while (rest) {
        CommonListboxHeader* next = rest->mNext;
        if (rest->mButton) rest->mButton->Close();
        delete rest;
        rest = next;
    }
    UpdateResizeRects();
    mHScrollNeedsAdjusting = 1;
    mHeaderDrawn = 0;
}
