// The Listbox pane's drawing: every visible row (and the virtual rows
// below the last one) cell by cell, with the application's
// CellBackgroundPaint and CellTextPaint, the folder widgets, check boxes,
// pictures, texts by alignment and the borders; the header and the list
// frame; and the offscreen mode, in which the rows are drawn into an image
// that a scroll moves (off unless switched on).
#include <ombrix/graphics.h>

#include <algorithm>
#include <string>

#include "app/EventFocus.h"
#include "controls/triangle/DisclosureTriangle.h"
#include "core/WhileHolding.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "listbox/ListboxCellDrawing.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxHeader.h"
#include "listbox/ListboxWidgetServices.h"
#include "listbox/RuntimeListbox.h"
#include "values/numbers/DigitSeparators.h"

namespace draw = listbox_drawing;

namespace {

// Rectangles that don't meet give crossed edges rather than a zero rectangle: rows 0 to 20 against
// 30 to 50 give top 30 and bottom 20. Callers therefore test the result with Empty before they
// clip to it.
Rect Intersect(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                std::min(a.right, b.right)};
}

bool Empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rect holds 16-bit coordinates while row positions are computed as long. A row 5000 places below
// the top at height 20 would start at 100000; both its edges clamp to 32767, so it becomes empty
// and is skipped instead of wrapping round into the visible area.
Rect R(long top, long left, long bottom, long right)
{
    auto c = [](long v) { return int16_t(std::clamp<long>(v, INT16_MIN, INT16_MAX)); };
    return Rect{c(top), c(left), c(bottom), c(right)};
}

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The offscreen drawable of the content area.
struct ListDrawablePane final : DrawablePane {
    ListDrawablePane(Rect bounds, int32_t depth) : DrawablePane(bounds, depth, true, nullptr) {}
};

string DecimalSeparator()
{
    std::string thousands, decimal, date, time;
    GetDigitSeparators(&thousands, &decimal, &date, &time);
    return string::FromBytes(decimal.data(), decimal.size(), kEncodingUTF8);
}

// The Graphics object of one paint event: over the list's context, clipped
// to the cell; afterwards detached from the context, so that a handler that
// keeps it draws nothing later.
class UserPaint {
public:
    // The cell in the context's coordinates; the object adds the context's
    // pane's top-left to what the handler draws, so the clip is taken from it.
    UserPaint(Graphics* g, const Rect& cell)
    {
        // With the context's pane starting at x 100, a cell at 140 is passed on as 40, and the
        // Graphics object adds the 100 back. Without the subtraction the clip would be displaced
        // by the pane's position.
        const int originX = g->mPane ? g->mPane->mBounds.left : 0;
        const int originY = g->mPane ? g->mPane->mBounds.top : 0;
        target_ = g;
        base_ = NewGraphicsObject(g);
        if (!base_) return;
        // If the clipped object can't be made, Object() falls back to the unclipped base; if that
        // failed as well, it gives nil and the paint event is not called.
        clipped_ = RuntimeGraphicsClip(&base_->header, cell.left - originX, cell.top - originY,
                                       cell.right - cell.left, cell.bottom - cell.top);
    }
    // Has to run before the list draws on in the same context, which is why the callers put the
    // UserPaint in a block of its own around the handler call.
    ~UserPaint()
    {
        // What the handler left in its Graphics goes on in the list's context.
        if (Graphics* used = Object() ? GraphicsObject(Object())->mImp : nullptr; used && used != target_) {
            target_->TextFont(used->mFontName);
            target_->TextSize(used->mTextSize);
            target_->TextFace(uint8_t(used->mTextFace));
            target_->TextUnit(used->mTextUnit);
            target_->RGBForeColor(&used->mForeColor);
            target_->PenMode(used->mPenMode);
            target_->PenSize(used->mPenWidth, used->mPenHeight);
        }
        // The field is emptied before the context is released, so an object the handler kept has
        // no context behind it from then on. The unlock gives up just this class's own hold on the
        // object.
        for (RuntimeObject* o : {clipped_, base_ ? &base_->header : nullptr}) {
            if (!o) continue;
            RuntimeGraphics* graphics = GraphicsObject(o);
            if (graphics->mImp) std::exchange(graphics->mImp, nullptr)->Release();
            RuntimeUnlockObject(o);
        }
    }
    UserPaint(const UserPaint&) = delete;
    UserPaint& operator=(const UserPaint&) = delete;
    RuntimeObject* Object() const { return clipped_ ? clipped_ : base_ ? &base_->header : nullptr; }

private:
    Graphics* target_ = nullptr;
    RuntimeGraphics* base_ = nullptr;
    RuntimeObject* clipped_ = nullptr;
};

} // namespace

// ---- Geometry

Rect RuntimeListbox::GetCellBounds(long row, long column)
{
    // Rows share one height, so the position follows from the distance to the top row: with
    // content.top 50, height 20 and mTopRow 3, row 5 spans 90 to 110. A row above the top row gets
    // a rectangle above the content, so callers must clip.
    const Rect content = GetContentRect();
    const long h = GetRowHeight(-1);
    const long top = content.top + h * (row - mTopRow);
    const long left = column < mColumnCount ? GetColLeft(column) : GetColLeft(std::max(0L, long(mColumnCount - 1)));
    const long right = column < mColumnCount ? GetColRight(column) : std::max<long>(content.right, left);
    return R(top, left, top + h, right);
}

// SetDropTarget takes the difference of this at two indents to find the pixels per level, so the
// result must grow evenly with the indent.
long RuntimeListbox::GetIndentedX(long indent)
{
    return draw::IndentedX(int(GetColLeft(0)), int(indent), mHierarchical != 0);
}

Rect RuntimeListbox::GetHierarchicalWidgetBounds(long row)
{
    return draw::HierarchicalWidgetBounds(GetCellBounds(row, 0), int(GetItemIndent(row)));
}

Rect RuntimeListbox::GetCellCheckBoxBounds(long row, long column)
{
    const Rect cell = GetCellBounds(row, column);
    int left = cell.left + draw::kCellOffset;
    // A row without a record is placed as if its indent were 0, which matches the x that DrawCell
    // uses in that case. The two must stay in step, or the box and the text after it drift apart.
    if (column == 0 && mHierarchical)
        left = GetItemRow(row) ? int(GetIndentedX(GetItemIndent(row))) : cell.left + draw::kHierarchicalOffset;
    return draw::CheckBoxBounds(cell, left);
}

int RuntimeListbox::CalculateCellTextXOffset(Graphics* g, const Rect& r, const string& text, long row, long column,
                                             bool* keepEllipsis)
{
    // Read once, on the first call, and kept for the life of the program; a later change of the
    // separator does not reach decimal alignment.
    static const string separator = DecimalSeparator();
    return draw::TextXOffset(g, r, text, int32_t(GetCellAlignment(row, column)),
                             int32_t(GetCellAlignmentOffset(row, column)), separator, keepEllipsis);
}

// ---- Redraw

void RuntimeListbox::Redraw(Graphics* g)
{
    // Paint handlers run inside this method and may cause another redraw; mInRedraw turns such a
    // nested call away.
    if (!g || !IsTrulyVisible() || mInRedraw) return;
    mInRedraw = 1;
    // Paired with UnlockListbox at the end. An early return added between the two would leave the
    // list locked and mInRedraw set, after which no redraw would get past the test above.
    LockListbox();
    const Rect content = GetContentRect();
    // This is g itself unless the offscreen mode is on, when it is the image's context. The font
    // is set on whichever came back, since the image's context does not share g's settings.
    Graphics* context = GetContext(g, content);
    context->TextFont(mFontName);
    context->TextSize(mFontSize);
    context->TextUnit(mFontUnit);
    context->TextFace(uint8_t(mTextStyle));
    RedrawCore(context);
    if (context != g && mContentDrawable) {
        auto* drawable = static_cast<ListDrawablePane*>(mContentDrawable);
        g->CopyFromOffscreen(content.left, content.top, drawable, 0, 0, content.right - content.left,
                             content.bottom - content.top, false);
    }
    // The focus row, the drag marker and the cell editor go straight onto g, after the image has
    // been copied. Drawn into the image, they would be moved along with the rows by the next
    // scroll.
    DrawFocusRow(g);
    if (mDragReorderActive) {
        GraphicsClipSaver clip(g);
        g->ClipRect(content);
        DrawDragReorderWidget(g);
    }
    ValidatePane();
    if (mCellEditor && mEditRow >= 0 && !mCommitting) {
        GraphicsClipSaver clip(g);
        g->ClipRect(content);
        mCellEditor->RedrawWithContent(g, true);
    }
    if (mBorder) DrawListBorder(g);
    DrawFocusRing(g);
    UnlockListbox();
    mInRedraw = 0;
}

void RuntimeListbox::RedrawCore(Graphics* g)
{
    const long h = GetRowHeight(-1);
    const Rect content = GetContentRect();
    // A height of zero would keep the row loop below from advancing and would divide by zero where
    // the cached rows are worked out.
    if (h <= 0 || Empty(content)) return;
    GraphicsClipSaver clip(g);
    // Both paths leave mFullRedraw set; they differ in the cached row range, which tells the loop
    // which rows it may skip.
    if (!RedrawScrolledContent(g, content)) PrepareToRedrawNonScrolledContent(g, content);
    const long count = GetRowCount();
    if (mFullRedraw) {
        for (long row = mTopRow, top = content.top; top < content.bottom; ++row, top += h) {
            Rect r = R(top, content.left, top + h, content.right);
            // A virtual row that would cross the lower edge is cut off there: at top 90 with
            // height 20 and content.bottom 95, its bottom becomes 95. Real rows keep their full
            // height and are merely clipped, so their text does not shift.
            if (row >= count && top + h >= content.bottom) r.bottom = content.bottom;
            // Rows the scroll just moved into place are drawn already.
            if (mCachedFirstRow >= 0 && row >= mCachedFirstRow && row <= mCachedLastRow) continue;
            const Rect visible = Intersect(r, content);
            if (Empty(visible)) continue;
            g->ClipRect(visible);
            if (row < count)
                HandleDrawRow(g, int(row), r, getSelected(int(row)));
            else if (mOwner && mOwner->paneMade)
                HandleDrawVirtualRow(g, int(row), r);
        }
    }
    mFullRedraw = 0;
    if (mContentDrawable) {
        // What the image now holds, for the next scroll.
        mCachedFirstRow = mTopRow;
        // Counts rows that are visible in full. With a height of 95, rows of 20 and top row 3, the
        // last is 3 + 4 - 1 = 6; the fifth, cut row is left out because its lower part was not
        // drawn and can't be reused. With a count of 5 the result is 4.
        mCachedLastRow = int32_t(std::min<long>(mTopRow + (content.bottom - content.top) / h - 1, count - 1));
        // No whole row is held, as in an empty list. A first row of -1 makes the next redraw start
        // from a filled background.
        if (mCachedLastRow < mCachedFirstRow) mCachedFirstRow = mCachedLastRow = -1;
        mCachedScrollRow = mTopRow;
        mCachedScrollPosition = mScrollPositionX;
        mCachedFirstColumn = 0;
        mCachedLastColumn = std::max(0, mColumnCount - 1);
    } else {
        mCachedFirstRow = mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
    }
}

// Returns true when pixels from the last redraw were reused and the cached range names the rows
// that are still good. On false the range is empty or there was no scroll, and the caller fills
// the whole content.
bool RuntimeListbox::RedrawScrolledContent(Graphics* g, const Rect& content)
{
    auto* drawable = static_cast<ListDrawablePane*>(mContentDrawable);
    if (!drawable) {
        mCachedFirstRow = mCachedLastRow = -1;
        return false;
    }
    const long h = GetRowHeight(-1);
    const bool vertical = mCachedFirstRow >= 0 && mCachedScrollRow != mTopRow;
    const bool horizontal = mCachedFirstRow >= 0 && mCachedScrollPosition != mScrollPositionX;
    // The redraw has another cause than a scroll, so the rows in the image may be out of date and
    // can't be reused.
    if (!vertical && !horizontal) return false;
    if (horizontal) {
        // Columns move under the header too: the whole content is drawn again.
        mCachedFirstRow = mCachedLastRow = -1;
        return false;
    }
    // Positive when the list scrolled up. Going from top row 5 to 8 with height 20 gives -60, so
    // the image moves up by 60 pixels.
    const long dy = (mCachedScrollRow - mTopRow) * h;
    const int w = content.right - content.left, height = content.bottom - content.top;
    // The scroll covers the whole visible height, so no pixel of the old image remains in view.
    if (dy >= height || -dy >= height) {
        mCachedFirstRow = mCachedLastRow = -1;
        return false;
    }
    // The image moved by the scroll, through a copy of itself.
    ListDrawablePane moved(Rect{0, 0, int16_t(height), int16_t(w)}, 32);
    if (!moved.IsValid()) {
        mCachedFirstRow = mCachedLastRow = -1;
        return false;
    }
    if (Graphics* copy = moved.getGraphics(nullptr)) {
        copy->CopyFromOffscreen(0, int32_t(dy), drawable, 0, 0, w, height, false);
        // GetContext gave the image's context the content's origin, but this copy is in the
        // image's own coordinates from 0,0. The origin is put back right after, because the row
        // drawing relies on it.
        g->SetOrigin(0, 0);
        g->CopyFromOffscreen(0, 0, &moved, 0, 0, w, height, false);
        g->SetOrigin(content.left, content.top);
        copy->Release();
    }
    // The strip that scrolled into view is filled and its rows drawn.
    const long firstVisible = mTopRow;
    // Rounded down, so a row that was cut off at the old lower edge is drawn again. A height of 95
    // moved by 60 leaves 35 pixels, which is one whole row of 20. When no row is kept, the last
    // cached row falls below the first and the loop skips nothing.
    const long kept = std::max<long>(0, (height - std::labs(dy)) / h);
    if (dy < 0) {  // scrolled down: new rows at the bottom
        mCachedFirstRow = int32_t(firstVisible);
        mCachedLastRow = int32_t(firstVisible + kept - 1);
        HandleDrawEnvironment(g, R(content.top + kept * h, content.left, content.bottom, content.right));
    } else {
        // Scrolling from top row 8 to 5 with height 20 gives dy 60, so three new rows appear and
        // the reused ones start at 8. With a height of 100 the last is 5 + 5 - 1 = 9, and the
        // strip filled is the top 60 pixels.
        mCachedFirstRow = int32_t(firstVisible + (dy + h - 1) / h);
        mCachedLastRow = int32_t(firstVisible + (height / h) - 1);
        HandleDrawEnvironment(g, R(content.top, content.left, content.top + (mCachedFirstRow - firstVisible) * h, content.right));
    }
    // The reused rows are protected by the cached range, not by this flag; without it the rows in
    // the new strip would stay blank.
    mFullRedraw = 1;
    return true;
}

void RuntimeListbox::PrepareToRedrawNonScrolledContent(Graphics* g, const Rect& content)
{
    HandleDrawEnvironment(g, content);
    // The fill has just wiped the rows, so none may be skipped as already drawn.
    mCachedFirstRow = mCachedLastRow = -1;
    mFullRedraw = 1;
}

void RuntimeListbox::HandleDrawEnvironment(Graphics* g, const Rect& r)
{
    g->SelectGraphics();
    draw::FillBackground(g, r);
}

void RuntimeListbox::HandleHighlightRow(Graphics* g, int row, const Rect& r, unsigned char highlighted)
{
    // Redraws one row outside Redraw. When there is an image the row is drawn there first and the
    // image then copied to g; otherwise a later scroll would bring back the row's old highlight.
    Graphics* context = mContentContext ? mContentContext : g;
    if (context != g) {
        context->TextFont(mFontName);
        context->TextSize(mFontSize);
    }
    HandleDrawRow(context, row, r, highlighted);
    if (context != g && mContentDrawable) {
        const Rect content = GetContentRect();
        g->CopyFromOffscreen(content.left, content.top, static_cast<ListDrawablePane*>(mContentDrawable), 0, 0,
                             content.right - content.left, content.bottom - content.top, false);
    }
}

void RuntimeListbox::HandleDrawRow(Graphics* g, int row, const Rect& r, unsigned char highlighted)
{
    g->SelectGraphics();
    const Rect content = GetContentRect();
    // A bound list has no row records here; its text comes from BoundCellText. A nil record in an
    // unbound list still gets its backgrounds and borders.
    RowEntry* record = IsBound() ? nullptr : GetItemRow(row);
    // The part right of the last column.
    const long lastRight = GetColRight(mColumnCount - 1);
    if (lastRight < r.right) {
        const Rect after = R(r.top, lastRight, r.bottom, r.right);
        DrawHighlight(g, &after, highlighted);
    }
    // Runs one step past the last column, to the space right of it. That step goes to
    // DrawVirtualCell, so CellBackgroundPaint can be called with a column number equal to the
    // column count. If the columns fill the row, the cell is empty and the step is skipped.
    for (long column = 0; column <= mColumnCount && column < kListboxMaxColumns; ++column) {
        const long left = column < mColumnCount ? GetColLeft(column) : lastRight;
        const long right = column < mColumnCount ? GetColRight(column) : r.right;
        const Rect cell = R(r.top, left, r.bottom, right);
        if (Empty(cell) || Empty(Intersect(cell, content))) continue;
        if (column < mColumnCount) {
            CellEntry* c = record ? record->Find(column) : nullptr;
            // Stands in for the missing cell record of a bound list, for this one cell. What
            // DrawCell stores in it, such as textBounds, is gone after the step.
            CellEntry shared;
            if (IsBound()) {
                shared.column = uint8_t(column);
                shared.text = BoundCellText(row, column);
                c = &shared;
            }
            DrawCell(g, cell, record, c, row, column, highlighted != 0);
        } else if (mOwner && mOwner->paneMade) {
            DrawVirtualCell(g, cell, row, column, highlighted != 0);
        }
    }
}

// The row number is at or beyond the row count, so no row data may be looked up with it. Such rows
// are drawn without highlight.
void RuntimeListbox::HandleDrawVirtualRow(Graphics* g, int row, const Rect& r)
{
    const Rect content = GetContentRect();
    const long lastRight = GetColRight(mColumnCount - 1);
    for (long column = 0; column <= mColumnCount && column < kListboxMaxColumns; ++column) {
        const long left = column < mColumnCount ? GetColLeft(column) : lastRight;
        const long right = column < mColumnCount ? GetColRight(column) : r.right;
        const Rect cell = R(r.top, left, r.bottom, right);
        if (Empty(cell) || Empty(Intersect(cell, content))) continue;
        DrawVirtualCell(g, cell, row, column, false);
    }
}

void RuntimeListbox::DrawVirtualCell(Graphics* g, const Rect& r, long row, long column, bool highlighted)
{
    g->SelectGraphics();
    DrawCellBackground(g, r, row, column, highlighted);
    // The space right of the last column gets a background but no border, as it belongs to no
    // column.
    if (column < mColumnCount) DrawCellBorder(g, r, row, column);
}

void RuntimeListbox::DrawCell(Graphics* g, const Rect& r, RowEntry* record, CellEntry* cell, long row, long column,
                              bool highlighted)
{
    g->SelectGraphics();
    // Order matters from here on: the background covers the whole cell, so the widget, check box,
    // picture, text and border must follow it. x moves right past each of the parts that is
    // present.
    const bool painted = DrawCellBackground(g, r, row, column, highlighted);
    int x = r.left + draw::kCellOffset;
    if (column == 0 && mHierarchical) {
        const int indent = record ? record->indent : 0;
        x = r.left + draw::kIndentWidth * indent + draw::kHierarchicalOffset;
        if (record && record->state != kRowPlain)
            DrawHierarchicalWidget(g, GetHierarchicalWidgetBounds(row), record->state == kFolderExpanded);
    }
    // Drawn even when there is no cell record, in which case the box shows state 0.
    if (GetCellType(row, column) == kCellTypeCheckbox) {
        DrawCellCheckBox(g, row, column, cell);
        x += draw::kAccessoryWidth;
    }
    if (cell) {
        if (cell->picture) {
            DrawCellPicture(g, r, cell, x - r.left);
            x += draw::kAccessoryWidth;
        }
        // Kept on the cell before the alignment offset and the right inset are applied, so it is
        // the full space left after the indent, check box and picture.
        cell->textBounds = R(r.top, x, r.bottom, r.right);
        Rect text = cell->textBounds;
        // A negative offset may pull the text at most 4 pixels to the left, towards the parts
        // before it: -10 acts as -4, while 6 stays 6.
        text.left = int16_t(text.left + std::max<long>(-4, GetCellAlignmentOffset(row, column)));
        text.right = int16_t(text.right - draw::kTextRightInset);
        // The cell being edited is left without text, because the editor is drawn over it at the
        // end of Redraw and the old text could show beneath.
        if (!(row == mEditRow && column == mEditColumn)) DrawCellText(g, text, cell, row, column, highlighted, !painted && highlighted);
    }
    DrawCellBorder(g, r, row, column);
}

// Returns whether the handler took over the background. Without a handler the answer is false and
// the list's own highlight or plain background stands.
bool RuntimeListbox::DrawCellBackground(Graphics* g, const Rect& r, long row, long column, bool highlighted)
{
    DrawHighlight(g, &r, highlighted);
    g->RGBForeColor(&kBlack);
    RuntimeCode code = Event(kListCellBackgroundPaint);
    if (!code || !mOwner) return false;
    bool answer = false;
    {
        UserPaint paint(g, r);
        RuntimeObject* owner = &mOwner->control.header;
        if (paint.Object())
            RunLocked(this, [&] {
                answer = reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t, int32_t)>(code)(
                    owner, paint.Object(), int32_t(row), int32_t(column));
            });
    }
    // A handler that answers false on a highlighted row has its painting covered by the highlight
    // again. On a row that is not highlighted, whatever it painted stays under the text.
    if (!answer && highlighted) DrawHighlight(g, &r, highlighted);
    return answer;
}

void RuntimeListbox::DrawCellText(Graphics* g, const Rect& r, CellEntry* cell, long row, long column,
                                  bool highlighted, bool selectedColours)
{
    const string& text = cell->text;
    g->TextFont(mFontName);
    g->TextSize(GetCellFontSize(row, column));
    // The styles are combined, so a cell can add to the list's style but can't take from it: in a
    // bold list an italic cell comes out bold italic.
    g->TextFace(uint8_t((cell->style | uint32_t(mTextStyle)) & 0xFF));
    g->TextUnit(mFontUnit);
    RGBColor colour = kBlack;
    GetProperCellTextColor(colour, int(row), (row == mEditRow && column == mEditColumn) ? 0 : highlighted);
    g->RGBForeColor(&colour);
    const string line = draw::FirstLine(text);
    bool keepEllipsis = true;
    int x = CalculateCellTextXOffset(g, r, line, row, column, &keepEllipsis);
    int y = draw::TextBaseline(g, r);
    if (RuntimeCode code = Event(kListCellTextPaint); code && mOwner) {
        bool answer = false;
        {
            // Clipped to the text area, not the whole cell, so the handler can't paint over the
            // check box or picture before it. The end of the block hands its font and colour
            // settings to g, and the measuring below depends on them.
            UserPaint paint(g, r);
            RuntimeObject* owner = &mOwner->control.header;
            if (paint.Object())
                RunLocked(this, [&] {
                    answer = reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t, int32_t, int32_t,
                                                       int32_t)>(code)(owner, paint.Object(), int32_t(row),
                                                                       int32_t(column), int32_t(x), int32_t(y));
                });
        }
        // True means the handler has drawn the text itself. The face is put back here too, so that
        // this cell's style does not carry over to what is drawn next.
        if (answer) {
            g->TextFace(uint8_t(mTextStyle));
            return;
        }
        // The handler may have changed the font: measured again.
        keepEllipsis = true;
        x = CalculateCellTextXOffset(g, r, line, row, column, &keepEllipsis);
        y = draw::TextBaseline(g, r);
    }
    (void)y;
    if (line.Length()) draw::DrawCellText(g, r, line, x, keepEllipsis ? string("...") : string());
    g->TextFace(uint8_t(mTextStyle));
}

void RuntimeListbox::DrawCellBorder(Graphics* g, const Rect& r, long row, long column)
{
    GraphicsClipSaver clip(g);
    // RedrawCore has clipped to the current row. The clip is widened to the whole content for the
    // border, and the saver puts the row's clip back afterwards.
    g->ClipRect(GetContentRect());
    const draw::CellEdges edges{int32_t(GetCellBorderStyle(kBorderTop, row, column, true)),
                                int32_t(GetCellBorderStyle(kBorderLeft, row, column, true)),
                                int32_t(GetCellBorderStyle(kBorderBottom, row, column, true)),
                                int32_t(GetCellBorderStyle(kBorderRight, row, column, true))};
    draw::DrawCellBorder(g, r, edges, column != 0 || mScrollPositionX < 0, row != 0);
}

void RuntimeListbox::DrawCellPicture(Graphics* g, const Rect& r, CellEntry* cell, int x)
{
    if (!cell || !cell->picture) return;
    // The object is checked before the cast because the cell may hold something that is not a
    // picture. Nothing is drawn then, but DrawCell still leaves the picture's space before the
    // text.
    auto* picture = IsPicture(cell->picture) ? reinterpret_cast<PictureObject*>(cell->picture) : nullptr;
    platform::quartz::ImageRef image = picture ? PictureImage(picture, false) : nullptr;
    if (image) draw::DrawCellPicture(g, r, *image, x);
}

DisclosureTriangle* RuntimeListbox::Triangle(const Rect& r)
{
    // Made on first use and then shared by the rows: the rectangle given here is just its starting
    // one, as each drawing passes its own rectangle and state.
    if (!mTriangle) {
        if (auto make = GetListboxWidgetServices().newDisclosureTriangle)
            mTriangle = make(0, this, -1, r);
        else
            mTriangle = new ImplementDisclosureTriangle(1, this, -1, r);
    }
    return static_cast<DisclosureTriangle*>(mTriangle);
}

void RuntimeListbox::DrawHierarchicalWidget(Graphics* g, const Rect& r, bool open)
{
    if (DisclosureTriangle* t = Triangle(r)) t->drawTriangle(g, r, open ? 1 : 0);
}

// ---- What the platform pane may draw its own way

void RuntimeListbox::DrawHighlight(Graphics* g, const Rect* r, unsigned char highlighted)
{
    if (!r) return;
    // The focused look needs an active list and the focus on the list or its cell editor, so
    // editing a cell does not dim the selection. GetProperCellTextColor makes the same test; if
    // one changes without the other, white text may land on the unfocused highlight.
    if (highlighted)
        draw::FillHighlight(g, *r, mActive && (GetFocusPane() == this || (mCellEditor && GetFocusPane() == mCellEditor)));
    else
        draw::FillBackground(g, *r);
}

void RuntimeListbox::DrawCellCheckBox(Graphics* g, long row, long column, CellEntry* cell)
{
    Rect box = GetCellCheckBoxBounds(row, column);
    // The box is drawn 2 pixels lower than GetCellCheckBoxBounds reports. Code that needs the
    // drawn position has to add the same shift.
    box.top = int16_t(box.top + 2);
    box.bottom = int16_t(box.bottom + 2);
    draw::DrawCheckBox(g, box, cell ? cell->checkState : 0, mEnabled != 0);
}

void RuntimeListbox::DrawCellHighlight(Graphics* g, const Rect* r, CellEntry*, unsigned char highlighted, long, long)
{
    DrawHighlight(g, r, highlighted);
}

void RuntimeListbox::GetProperCellTextColor(RGBColor& colour, int, unsigned char highlighted)
{
    const bool focused = GetFocusPane() == this || (mCellEditor && GetFocusPane() == mCellEditor);
    colour = mActive && highlighted && focused ? kWhite : kBlack;
}

void RuntimeListbox::DrawListBorder(Graphics* g)
{
    Rect corner{};
    const bool both = Shows(mHScroller) && Shows(mVScroller);
    // The square where the two scroll bars would meet, one pixel inside the frame. With the right
    // edge at 300, the bottom at 200 and a scroller width of 15, it spans 284 to 299 across and
    // 184 to 199 down.
    if (both) corner = R(mBounds.bottom - 1 - mScrollerWidth, mBounds.right - 1 - mScrollerWidth, mBounds.bottom - 1,
                         mBounds.right - 1);
    draw::DrawListBorder(g, mBounds, both ? &corner : nullptr);
}

void RuntimeListbox::RedrawWithContent(Graphics* g, bool full)
{
    if (full) Redraw(g);
    if (!g) return;
    if (Shows(mVScroller)) mVScroller->RedrawWithContent(g, true);
    if (Shows(mHScroller)) mHScroller->RedrawWithContent(g, true);
    // The headings are drawn here once and then not again until mHeaderDrawn is cleared, as
    // setHeadingFont does.
    if (mHasHeading && !mHeaderDrawn) {
        g->TextFont(mFontName);
        g->TextSize(mFontSize);
        for (CommonListboxHeader* h = mHeaders; h; h = h->mNext)
            if (h->mButton) h->mButton->Redraw(g);
        mHeaderDrawn = 1;
    }
}

void RuntimeListbox::setHeadingFont()
{
    FontStructure font;
    font.name = mFontName;
    font.size = mFontSize;
    for (CommonListboxHeader* h = mHeaders; h; h = h->mNext)
        if (h->mButton) h->mButton->setFont(font);
    // Makes the next RedrawWithContent draw the headings in the new font.
    mHeaderDrawn = 0;
}

void RuntimeListbox::UpdateHeaderResizeEdges()
{
    auto zones = GetListboxWidgetServices().setHeaderResizeZones;
    if (!zones) return;
    // Counts headers that have a button and are not fillers. A skipped header takes no number, so
    // the count keeps matching the list's columns when a filler stands among them.
    long column = 0;
    for (CommonListboxHeader* h = mHeaders; h; h = h->mNext) {
        if (!h->mButton) continue;
        if (h->mFiller) {
            zones(h->mButton, false, false);
            continue;
        }
        zones(h->mButton, false, GetColUserResizableProp(column) != 0);
        ++column;
    }
}

bool RuntimeListbox::IsHeaderPane(SubPane* pane)
{
    // The test for nil matters: a header without a button would otherwise match a nil pane.
    for (CommonListboxHeader* h = mHeaders; h; h = h->mNext)
        if (pane && h->mButton == pane) return true;
    return false;
}

// ---- Offscreen mode

void RuntimeListbox::SetOffscreenDrawing(bool on)
{
    mUseOffscreen = on ? 1 : 0;
    // Done in both directions: switching off frees the image, and switching on starts with nothing
    // cached. GetContext makes the new image at the next redraw.
    ReleaseOffscreen();
    InvalidateRowAndAllAfter(0);
}

void RuntimeListbox::ReleaseOffscreen()
{
    // The context goes first, as it draws into the drawable deleted next. The cached range is
    // cleared with them; if it stayed, the next scroll would move pixels of a new image that has
    // nothing in it yet.
    if (mContentContext) std::exchange(mContentContext, nullptr)->Release();
    delete static_cast<ListDrawablePane*>(std::exchange(mContentDrawable, nullptr));
    mCachedFirstRow = mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
}

Graphics* RuntimeListbox::GetContext(Graphics* g, const Rect& area)
{
    if (!mUseOffscreen || mDrawingOffscreen || Empty(area)) return g;
    auto* drawable = static_cast<ListDrawablePane*>(mContentDrawable);
    const int w = area.right - area.left, h = area.bottom - area.top;
    // The image starts at 0,0, so its right and bottom are its width and height. After a change of
    // the content's size it is thrown away, along with the record of the rows it held.
    if (drawable && (drawable->mBounds.right != w || drawable->mBounds.bottom != h)) {
        ReleaseOffscreen();
        drawable = nullptr;
    }
    if (!drawable) {
        // Tries a lower depth when an image can't be made at the higher one. If none can be made,
        // the list draws straight into g, as with the mode off.
        for (int32_t depth : {32, 16, 8}) {
            auto* made = new ListDrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, depth);
            if (made->IsValid()) {
                drawable = made;
                break;
            }
            delete made;
        }
        if (!drawable) return g;
        mContentDrawable = drawable;
        mContentContext = drawable->getGraphics(nullptr);
        // Keeps the drawable and its context both present or both nil, which the other methods
        // count on when they test just one of them.
        if (!mContentContext) {
            ReleaseOffscreen();
            return g;
        }
    }
    // Lets the row drawing use the pane's coordinates for the image too: with content.left 20, a
    // cell at x 20 lands in the image's first pixel column.
    mContentContext->SetOrigin(area.left, area.top);
    mContentContext->SelectGraphics();
    return mContentContext;
}
