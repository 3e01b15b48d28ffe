// The Listbox pane's mouse, keys and focus: the MouseDown, MouseDrag and
// MouseUp events; clicks routed to the header, the scroll bars, folder
// widgets, check-box cells and editable cells; CellClick; the KeyDown
// event and the folder keys; GotFocus and LostFocus; the I-beam over
// editable cells, the cells' help tags, and which row and column lie
// under a point. Editing a cell and dragging rows are the next parts'
// (HandleEditableCellClick and HandleRowDrag are their slots).
#include <algorithm>
#include <string>

#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "controls/triangle/DisclosureTriangle.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxHeader.h"
#include "listbox/ListboxWidgetServices.h"
#include "listbox/RuntimeListbox.h"
#include "platform/carbon/Appearance.h"
#include "text/TextEncoding.h"
#include "windows/panes/DoubleClickTester.h"

namespace {

// The tick of the last click on an editable cell, shared by every list.
uint32_t gLastClickTick = 0;

// The right and bottom sides are outside, so a point on the border of two adjoining rectangles
// belongs to one of them.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

std::string UTF8Of(long c)
{
    // A surrogate or a value past Unicode is shown as the replacement character.
    uint32_t u = (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) ? 0xFFFD : uint32_t(c);
    // One to four bytes come out, by the size of the value: 0xE9 takes two, 0xC0 | 3 = 0xC3 and
    // 0x80 | 0x29 = 0xA9.
    std::string out;
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
    return out;
}

} // namespace

// ---- The mouse

bool RuntimeListbox::HandleClick(int x, int y, int modifiers)
{
    mMouseDown = 1;
    mPressX = x;
    mPressY = y;
    if (RuntimeCode code = Event(kListMouseDown); code && mOwner) {
        bool handled = false;
        RuntimeObject* owner = &mOwner->control.header;
        const int px = x - mBounds.left, py = y - mBounds.top;
        // False means the handler closed the pane. The object may be gone by then, so the method
        // returns without touching a member and reports the click as used.
        if (!RunLocked(this, [&] {
                handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(owner, px, py);
            }))
            return true;
        // A true answer from MouseDown claims the whole gesture: the capture brings the drags and
        // the release here, and this flag sends them to the MouseDrag and MouseUp events instead
        // of the list's own handling.
        mUserHandledMouse = handled ? 1 : 0;
        if (handled) {
            CaptureMouse(this);
            return true;
        }
    }
    // A click inside an open cell editor belongs to the editor; passed on to the list it would
    // count as a click on the row beneath.
    if (mCellEditor && mEditRow >= 0 && Inside(mCellEditor->mBounds, x, y))
        return mCellEditor->HandleClick(x, y, modifiers);
    return NuListbox::HandleClick(x, y, modifiers);
}

void RuntimeListbox::HandleMouseDrag(int x, int y)
{
    if (mUserHandledMouse) {
        if (RuntimeCode code = Event(kListMouseDrag); code && mOwner) {
            RuntimeObject* owner = &mOwner->control.header;
            const int px = x - mBounds.left, py = y - mBounds.top;
            RunLocked(this, [&] { reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(owner, px, py); });
        }
        // A claimed drag ends here even when no MouseDrag handler exists, so the list does not
        // select or scroll during it.
        return;
    }
    if (mHeaderCaptured && mHeaders) return mHeaders->HandleMouseDrag(x, y);
    NuListbox::HandleMouseDrag(x, y);
}

void RuntimeListbox::HandleMouseUp(int x, int y)
{
    mMouseDown = 0;
    if (mUserHandledMouse) {
        if (RuntimeCode code = Event(kListMouseUp); code && mOwner) {
            RuntimeObject* owner = &mOwner->control.header;
            const int px = x - mBounds.left, py = y - mBounds.top;
            if (!RunLocked(this, [&] {
                    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(owner, px, py);
                }))
                return;
        }
    } else if (!mHeaderCaptured) {
        // Skipped after a header resize, whose press never went through the list's own row
        // handling.
        NuListbox::HandleMouseUp(x, y);
    }
    // The resize must be ended while mHeaderCaptured is still set, as the flag is what shows that
    // the header had the mouse.
    if (mHeaderCaptured && mHeaders) mHeaders->mResizing = nullptr;
    mHeaderCaptured = 0;
    mUserHandledMouse = 0;
    // The handler or the base class may have moved the capture, so it is released just when this
    // list still holds it.
    if (GetCaptureMouse() == this) ReleaseMouse();
}

void RuntimeListbox::HandleExternalClick(int x, int y, int modifiers)
{
    const Rect content = GetContentRect();
    if (x >= content.right && y >= content.top && y < content.bottom && Shows(mVScroller)) {
        mVScroller->HandleClick(x, y, modifiers);
        return;
    }
    if (y >= content.bottom && x >= content.left && x < content.right && Shows(mHScroller)) {
        mHScroller->HandleClick(x, y, modifiers);
        return;
    }
    if (y < content.top && mHasHeading && mHeaders) {
        const bool taken = mHeaders->HandleClick(x, y, modifiers);
        // A press on a header button is taken as well. The list itself holding the capture is what
        // marks a column resize, since CommonListboxHeader::HandleClick captures for the list on
        // an edge.
        if (taken && GetCaptureMouse() == this) mHeaderCaptured = 1;
        return;
    }
    mHeaderCaptured = 0;
    SubPane::HandleClick(x, y, modifiers);
}

int RuntimeListbox::HandleRowClick(int row, int x, int y, int modifiers)
{
    if (mEditRow >= 0) InvalidateFocus();
    Rect span{}, visible{};
    if (GetVisibleSpanBounds(row, 1, span, visible)) {
        const Rect content = GetContentRect();
        // The column under x, walking the actual widths; past the last: ColumnCount.
        long rest = long(mScrollPositionX) + x - 1;
        // rest is the distance into the columns still to be passed. With widths 50 and 80, no
        // scrolling and x 60, rest starts at 59, drops to 9 after the first column, and 80 > 9
        // stops the walk at column 1.
        long column = 0;
        for (; column < mColumnCount; ++column) {
            const long w = GetColWidthActual(column);
            if (w > rest) break;
            rest -= w;
        }
        // Right of the last column there is no cell, so the whole row span stands in and the
        // click's x is measured from the row's left.
        const Rect cell = column < mColumnCount ? Rect{span.top, int16_t(GetColLeft(column)), span.bottom,
                                                       int16_t(GetColRight(column))}
                                                : span;
        // The point came in relative to the content and the row; the folder widget's hit test
        // needs it in the coordinates of the bounds, hence the offsets added back.
        const int wx = content.left + x, wy = span.top + y;
        // The order gives the CellClick handler the first say, then the cell types, then the
        // folder widget, and last a row drag. An answer of 1 ends the chain.
        if (HandleCellClick(row, column, wx - cell.left, y, cell)) return 1;
        if (!IsBound() && mHierarchical) {
            RowEntry* record = GetItemRow(row);
            if (record && record->state != kRowPlain && HandleHierarchicalRowClick(record, row, wx, wy)) return 1;
        }
    }
    // With Shift or Command held no row drag starts, which leaves such clicks free to change the
    // selection.
    if ((mEnableDrag || mEnableDragReorder) && !(modifiers & (kListboxShiftKey | kListboxCommandKey)))
        return HandleRowDrag(row) ? 1 : 0;
    return 0;
}

bool RuntimeListbox::HandleCellClick(long row, long column, int x, int y, const Rect& cell)
{
    bool handled = false;
    if (RuntimeCode code = Event(kListCellClick); code && mOwner) {
        RuntimeObject* owner = &mOwner->control.header;
        if (!RunLocked(this, [&] {
                handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t)>(code)(
                    owner, int32_t(row), int32_t(column), x, y);
            }))
            return true;
    }
    // The row count is read after the handler, which may have removed rows. A row that no longer
    // exists counts as handled, so nothing below looks it up.
    if (handled || row >= GetRowCount()) return true;
    if (column >= mColumnCount) return false;
    const long type = GetCellType(row, column);
    if (type == kCellTypeEditable || type == kCellTypeTextArea) {
        const uint32_t now = GetCurrentEventTimeInTicks();
        // Editing starts on a click in the row already selected, if more than the double-click
        // time has passed since the last editable-cell click. With a time of 30 ticks, clicks at
        // 1000 and 1020 differ by 20 and do not edit; one at 1060 differs by 40 and does. The
        // unsigned subtraction stays right when the tick counter wraps.
        if (row == Selection() && now - gLastClickTick > GetDblTime()) {
            HandleEditableCellClick(row, column);
            return true;
        }
        gLastClickTick = now;
        // False lets the click go on to the row, so a first click selects and a quick second one
        // can still count as a double click.
        return false;
    }
    if (type == kCellTypeCheckbox) return HandleCheckboxCellClick(row, column, x, y, cell);
    return false;
}


// The portable pane's: the point is relative to the cell.
bool RuntimeListbox::HandleCheckboxCellClick(long row, long column, long x, long y, Rect cellRect)
{
    Rect box = GetCellCheckBoxBounds(row, column);
    // The area that reacts lies two pixels below the bounds GetCellCheckBoxBounds answers: a box
    // from 10 to 26 takes clicks from 12 up to 27.
    box.top = int16_t(box.top + 2);
    box.bottom = int16_t(box.bottom + 2);
    if (!Inside(box, int(cellRect.left + x), int(cellRect.top + y))) return false;
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell) return false;
    // 1 becomes 0 and any other value becomes 1, so a cell in state 2 is at 1 after one click and
    // at 0 after two.
    cell->checkState = cell->checkState == 1 ? 0 : 1;
    InvalidateCell(row, column);
    // The event comes after the state change, so a CellAction handler that reads the cell sees the
    // new state.
    HandleCellAction(row, column);
    return true;
}

void RuntimeListbox::HandleCellAction(long row, long column)
{
    // A CellAction handler that changes a cell and so gets back here does not raise the event
    // again from within itself.
    if (mInCellAction) return;
    mInCellAction = 1;
    // The flag is cleared in the cleanup, which also runs after a raise and comes before the
    // unlock, while the pane still exists to be written to.
    RunLocked(this, [&] { FireListboxCellEvent(this, kListCellAction, row, column); }, [&] { mInCellAction = 0; });
}

bool RuntimeListbox::HandleHierarchicalRowClick(RowEntry* record, long row, int x, int y)
{
    Rect span{}, visible{};
    if (!GetVisibleSpanBounds(int(row), 1, span, visible)) return false;
    const Rect widget = GetHierarchicalWidgetBounds(row);
    DisclosureTriangle* triangle = Triangle(widget);
    if (!triangle) return false;
    // Read before the triangle is tracked, so the choice between collapsing and expanding rests on
    // the state the row had at the press.
    const bool open = record->state == kFolderExpanded;
    unsigned char changed = 0;
    if (!triangle->handleTriangleClick(Point{int16_t(y), int16_t(x)}, widget, open ? 1 : 0, changed)) return false;
    // The triangle took the press but did not change: the click is used up, and the row neither
    // opens nor closes.
    if (!changed) return true;
    if (Event(kListCellBackgroundPaint)) InvalidateCell(row, 0);
    if (open) {
        if (!CollapseItem(row, true)) InvalidateCell(-1, -1);
    } else {
        ExpandItem(row, true);
    }
    return true;
}

// ---- Keys

bool RuntimeListbox::HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers)
{
    // The driver may close the list's window: list and window stay whole
    // until it returns.
    if (ListboxDriver* driver = mDriver) {
        // A list that cannot be protected is left alone and the key counts as handled.
        if (!Protect()) return true;
        const bool handled = driver->DrivenListKeyDown(this, key, keyCode, modifiers);
        // UnprotectCausesDeath stands first because it must run whatever the driver answered;
        // after `handled ||` it would be skipped and the protection would stay. If the list died,
        // no member may be read.
        if (UnprotectCausesDeath() || handled) return true;
    }
    if (RuntimeCode code = KeyDownEvent(); code && mOwner) {
        // The key is a single byte in the keyboard's encoding, so the KeyDown handler gets a
        // one-byte string tagged with that encoding.
        const char byte = char(key);
        string text = string::FromBytes(&byte, 1, GetKeyboardEncoding());
        bool handled = false;
        RuntimeObject* owner = &mOwner->control.header;
        if (!RunLocked(this, [&] {
                handled = reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(owner, text.Storage());
            }))
            return true;
        if (handled) return true;
    }
    return NuListbox::HandleKeyPress(key, keyCode, modifiers);
}

bool RuntimeListbox::HandleUnicodeInput(long character, long keyCode, short modifiers)
{
    // Characters below 128 take the ordinary key path, where the driver is asked first. Others go
    // straight to the KeyDown event and then to SubPane, not to NuListbox.
    if (character >= 0 && character < 128) return HandleKeyPress(uint8_t(character), uint8_t(keyCode), modifiers);
    if (RuntimeCode code = KeyDownEvent(); code && mOwner) {
        // The text for the handler is built as UTF-8, since one character may need several bytes
        // here.
        const std::string bytes = UTF8Of(character);
        string text = string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8);
        bool handled = false;
        RuntimeObject* owner = &mOwner->control.header;
        if (!RunLocked(this, [&] {
                handled = reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(owner, text.Storage());
            }))
            return true;
        if (handled) return true;
    }
    return SubPane::HandleUnicodeInput(character, keyCode, modifiers);
}

bool RuntimeListbox::HandleCmdKeyPress(unsigned char key, unsigned char keyCode, short modifiers)
{
    const int selected = Selection();
    if (mHierarchical && selected >= 0) {
        // Key 28 collapses the selected row and key 29 expands it. When the call answers false, as
        // the code expects of a row it cannot change, the key goes on to the base class.
        if (key == 28 && CollapseItem(selected, true)) return true;
        if (key == 29 && ExpandItem(selected, true)) return true;
    }
    return NuListbox::HandleCmdKeyPress(key, keyCode, modifiers);
}

// ---- Focus

void RuntimeListbox::GainedFocus()
{
    // The selection looks different with the focus.
    if (mMultipleSelection && getSelCount() != 1)
        InvalidateCell(-1, -1);
    else if (Selection() >= 0)
        InvalidateRow(Selection());
    NuListbox::GainedFocus();
    // The handler may close the pane, so mOwner is read just when the pane is still there.
    if (!RunLocked(this, [&] { FireListboxPlainEvent(this, kListGotFocus); })) return;
    if (mOwner) mOwner->gotFocusActions.PerformAction();
}

void RuntimeListbox::LostFocus()
{
    if (mMultipleSelection && getSelCount() != 1)
        InvalidateCell(-1, -1);
    else if (Selection() >= 0)
        InvalidateRow(Selection());
    NuListbox::LostFocus();
    if (!RunLocked(this, [&] { FireListboxPlainEvent(this, kListLostFocus); })) return;
    if (mOwner) mOwner->lostFocusActions.PerformAction();
    // The driver comes last, after the event and the actions. It may close the list, so the list
    // is protected around the call and no member is used once the protection ends.
    if (ListboxDriver* driver = mDriver; driver && Protect()) {
        driver->DrivenListLostFocus(this);
        UnprotectCausesDeath();
    }
}

// ---- Cursor and help tags

bool RuntimeListbox::ChangeCursor(int x, int y)
{
    const Rect content = GetContentRect();
    SubPane* capture = GetCaptureMouse();
    // The header is asked when the pointer is above the content and no other pane has the mouse,
    // or during a header resize wherever the pointer is. Outside a resize an arrow (0) from the
    // header does not settle the matter, and the pane's own cursor gets its turn.
    if (mHeaders && ((y < content.top && (!capture || capture == this)) || mHeaderCaptured))
        if (mHeaders->ChangeCursor(x, y) && (mHeaderCaptured || CommonListboxHeader::LastCursor() != 0)) return true;
    if (SubPane::ChangeCursor(x, y)) return true;
    if (!mEnabled || !IsTrulyVisible()) return false;
    int row = -1, xIn = 0, yIn = 0;
    if (!RowFromPoint(x, y, row, xIn, yIn)) return false;
    long rest = long(mScrollPositionX) + xIn - 1;
    long column = 0;
    for (; column < mColumnCount; ++column) {
        const long w = GetColWidthActual(column);
        if (w > rest) break;
        rest -= w;
    }
    if (column >= mColumnCount) return false;
    CellEntry* cell = GetItemCell(row, column, false);
    if (!cell) return false;
    // A type set on the cell itself goes before the one GetCellType works out.
    const long type = cell->type != kCellTypeDefault ? long(cell->type) : GetCellType(row, column);
    if (type == kCellTypeEditable || type == kCellTypeTextArea) {
        platform::carbon::SetThemeCursor(platform::carbon::kThemeIBeamCursor);
        return true;
    }
    return false;
}

ListboxTooltip* RuntimeListbox::HelpTip()
{
    // Made on first need and kept. Without an installed maker the result is null and the next call
    // tries again, so callers must test it.
    if (!mHelpTip)
        if (auto make = GetListboxWidgetServices().newTooltip) mHelpTip = make(this);
    return mHelpTip;
}

void RuntimeListbox::HandleMouseMove(int x, int y)
{
    ShowCellHelpTag(x, y);
    SubPane::HandleMouseMove(x, y);
}

void RuntimeListbox::HandleMouseExit()
{
    HideCellHelpTag();
    NuListbox::HandleMouseExit();
}

void RuntimeListbox::ShowCellHelpTag(int x, int y)
{
    if (!mActive) return;
    long row = -1, column = -1;
    CellEntry* cell = GetRowColFromXY(x, y, row, column) ? GetItemCell(row, column, false) : nullptr;
    if (!cell || cell->helpTag.Length() == 0) return HideCellHelpTag();
    // The pointer is still in the cell whose tag is showing, so the tag is not shown afresh on
    // each move.
    if (cell == mHelpTagCell) return;
    ListboxTooltip* tip = HelpTip();
    if (!tip) return;
    // Set once a tooltip is known to exist, so that HideCellHelpTag has something to hide whenever
    // this is not null.
    mHelpTagCell = cell;
    const Rect bounds = GetCellBounds(row, column);
    // The tag lines up with the left of the cell's drawn text and the top of the cell, both
    // relative to the pane's corner.
    tip->Show(cell->helpTag, cell->textBounds.left - mBounds.left, bounds.top - mBounds.top);
}

void RuntimeListbox::HideCellHelpTag()
{
    if (!mHelpTagCell) return;
    mHelpTagCell = nullptr;
    if (mHelpTip) mHelpTip->Hide();
}

bool RuntimeListbox::GetRowColFromXY(int x, int y, long& row, long& column)
{
    int r = -1, xIn = 0, yIn = 0;
    // The point comes in relative to the pane and is moved by the pane's corner, because
    // RowFromPoint takes the coordinates that ChangeCursor passes it directly.
    if (!RowFromPoint(x + mBounds.left, y + mBounds.top, r, xIn, yIn)) return false;
    Rect span{}, visible{};
    if (!GetVisibleSpanBounds(r, 1, span, visible)) return false;
    row = r;
    long rest = long(mScrollPositionX) + xIn - 1;
    long c = 0;
    for (; c < mColumnCount; ++c) {
        const long w = GetColWidthActual(c);
        if (w > rest) break;
        rest -= w;
    }
    // Right of the last column this equals mColumnCount and the answer is still true, so a caller
    // must check the column before using it as an index. On false, row and column keep their old
    // values.
    column = c;
    return true;
}

// ---- Keeping a cell in view

void RuntimeListbox::MakeSureRowVisible(long row)
{
    if (row < 0) return;
    const long h = GetRowHeight(-1);
    const Rect content = GetContentRect();
    // Guards the division below against a height of zero.
    if (h <= 0) return;
    if (row < mTopRow) {
        SetScrollRow(int(row));
        return;
    }
    // One row less than fits is counted. With 200 pixels and rows of 20, visible is 9: from top
    // row 0, row 8 stays put, while row 9 scrolls the list to row 9 - 9 + 1 = 1.
    const long visible = (content.bottom - content.top) / h - 1;
    if (row >= mTopRow + visible) SetScrollRow(int(std::max(0L, row - visible + 1)));
}

void RuntimeListbox::MakeSureColumnVisible(long column)
{
    if (column < 0 || column >= mColumnCount) return;
    const Rect content = GetContentRect();
    const long W = content.right - content.left;
    // left and right are measured from the first column's start, unscrolled, so they compare
    // directly with mScrollPositionX.
    long left = 0;
    for (long c = 0; c < column; ++c) left += GetColWidthActual(c);
    const long right = left + GetColWidthActual(column);
    const long at = mScrollPositionX;
    // A column wider than the view can never fit, so any visible part is enough; otherwise each
    // call would jump back to its left side.
    if (right - left > W) {
        if (right > at && left < at + W) return;  // partly visible
        SetScrollPositionX(left);
    } else if (left >= at && right <= at + W) {
        return;
    } else if (right > at + W && left >= at) {
        // Scrolls just far enough to bring in the right side: with a view of 200 at position 0, a
        // column from 150 to 250 moves the position to 50.
        SetScrollPositionX(right - W);
    } else {
        SetScrollPositionX(left);
    }
}

void RuntimeListbox::MakeSureCellVisible(long row, long column)
{
    // A -1 for either one cancels both scrolls, so a valid row beside column -1 is not brought
    // into view.
    if (row == -1 || column == -1) return;
    MakeSureRowVisible(row);
    MakeSureColumnVisible(column);
}
