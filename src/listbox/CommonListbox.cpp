/*
 * Converts the width, minimum and maximum of each column between text and pixels and lays the
 * columns side by side. Setting a text works out the pixels; setting pixels marks the text stale,
 * and its getter rebuilds it on the next read, except that star texts are rewritten at once.
 * mStarTotal, the sum of the star weights, picks the mode: at 0 a column's width changes alone,
 * otherwise a change is taken from the right neighbour. Column edges derive from the widths and
 * the scroll position, so UpdateColumnPositions has to follow a change of either.
 */
#include "listbox/CommonListbox.h"

#include <algorithm>
#include <string>

#include "core/exceptions/ExceptionClasses.h"
#include "listbox/ColumnWidths.h"
#include "platform/carbon/Appearance.h"
#include "values/numbers/NumberToText.h"

namespace {

// Rect coordinates are 16-bit, so an edge beyond them sticks at the end of the range instead of
// wrapping: 40000 becomes 32767, not -25536.
int32_t Saturated16(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

string Text(const std::string& s) { return string::FromBytes(s.data(), s.size(), kEncodingUTF8); }

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// Control comes back to the caller after the raise, so the caller has to return by itself before
// it stores anything. The argument is the property name that opens the message.
void RaiseAsteriskRefused(const char* what)
{
    const std::string message = std::string(what) + " doesn't support the Asterisk ('*') format.";
    RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), string(message.c_str()), 0);
}

} // namespace

CommonListbox::CommonListbox(SubPane* parent, int id, Rect bounds) : SubPane(parent, id, bounds)
{
    mColumns[0].actualWidth = bounds.right - bounds.left;
    // The class gives mSortDirections no initial values, so without this fill GetSortDirection
    // would read indeterminate numbers.
    std::fill(std::begin(mSortDirections), std::end(mSortDirections), int32_t(kSortAscending));
    // A virtual call made during construction stops at this class, so SetBorder reaches the empty
    // ResetDrawingCache here and not an override further down.
    SetBorder(1);
}

CommonListbox::~CommonListbox() = default;

void CommonListbox::Close()
{
    // mHeaders is a raw owning pointer and the defaulted destructor doesn't free it, so the
    // headers have to go here, ahead of the base class's own closing.
    ClearHeader();
    SubPane::Close();
}

void CommonListbox::MovePane(const Rect& bounds, bool redraw)
{
    SubPane::MovePane(bounds, redraw);
    // Star shares are divided again from the content rectangle as it is after the move. With a
    // star total of 0 this step is skipped, and a "50%" column keeps the pixels it had.
    if (mStarTotal > 0) ReCalculateColumnWidths();
}

void CommonListbox::GetContentClipRect(Rect* r)
{
    *r = Rect{int16_t(mBounds.top + 1), int16_t(mBounds.left + 1), int16_t(mBounds.bottom - 1),
              int16_t(mBounds.right - 1)};
}

// ---- Resizability

void CommonListbox::SetUserResizable(unsigned char resizable)
{
    // Reaches all 64 slots, not just the columns in use, so a column that comes into use later
    // already has the setting.
    for (ListboxColumn& column : mColumns) column.userResizable = resizable;
}

unsigned char CommonListbox::GetColUserResizableProp(long column)
{
    return IsColumn(column) ? mColumns[column].userResizable : 0;
}

void CommonListbox::SetColUserResizableProp(long column, unsigned char resizable)
{
    if (IsColumn(column)) mColumns[column].userResizable = resizable;
}

// ---- Width expressions

int32_t CommonListbox::ContentWidth()
{
    const Rect content = GetContentRect();
    return content.right - content.left;
}

bool CommonListbox::IsStar(long column) const
{
    // Indexes the array without a check: the caller must pass 0 to 63. The null pointer asks for
    // the format alone, without the weight.
    return ReadColumnWidth(mColumns[column].widthExpression, nullptr) == kColumnWidthStar;
}

string CommonListbox::RebuiltExpression(const string& old, int32_t actual, bool minimum)
{
    // The old text only decides the format of the new one. In a content width of 200, 50 pixels
    // become "25%" if the old text was a percent and "50" if it was pixels or unreadable.
    switch (ReadColumnWidth(old, nullptr)) {
    case kColumnWidthPercent: {
        const int32_t width = ContentWidth();
        // A pane without any content width would divide by zero, so it gives 0 percent.
        const double percent = width > 0 ? double(actual) * 100.0 / width : 0.0;
        return Text(DoubleToString(percent, kAutomaticStyle, 7) + "%");
    }
    case kColumnWidthStar:
        return string(minimum ? "0" : "100%");
    default:
        return Text(std::to_string(actual));
    }
}

string CommonListbox::GetColWidthExpression(long column)
{
    if (!IsColumn(column)) return string();
    ListboxColumn& c = mColumns[column];
    if (c.widthStale) {
        // The percent is worked out at the time of this read, not when the pixels were set, so a
        // content width that changed in between shows in the text. Clearing the flag makes later
        // reads return the same text until new pixels are set.
        c.widthExpression = RebuiltExpression(c.widthExpression, c.actualWidth, false);
        c.widthStale = 0;
    }
    return c.widthExpression;
}

string CommonListbox::GetMinColWidthExpression(long column)
{
    if (!IsColumn(column)) return string();
    ListboxColumn& c = mColumns[column];
    if (c.minimumStale) {
        c.minimumExpression = RebuiltExpression(c.minimumExpression, c.actualMinimum, true);
        c.minimumStale = 0;
    }
    return c.minimumExpression;
}

string CommonListbox::GetMaxColWidthExpression(long column)
{
    if (!IsColumn(column)) return string();
    ListboxColumn& c = mColumns[column];
    if (c.maximumStale) {
        c.maximumExpression = RebuiltExpression(c.maximumExpression, c.actualMaximum, false);
        c.maximumStale = 0;
    }
    return c.maximumExpression;
}

void CommonListbox::SetColWidthExpression(long column, const string& text)
{
    if (!IsColumn(column)) return;
    double value = 0;
    // The new text is read before anything changes, so a refused text
    // leaves the star total as it was.
    const ColumnWidthFormat format = GetColumnWidthFormatAndValue(text, &value);
    // The raise has already happened and control is back, so the refused text has to be stopped
    // here.
    if (format == kColumnWidthError) return;
    ListboxColumn& c = mColumns[column];
    double oldWeight = 0;
    // The old weight leaves the total before the new one joins. With "1*" and "2*" the total is 3;
    // giving the second column "50" leaves 1, and giving it "4*" makes 5.
    if (ReadColumnWidth(c.widthExpression, &oldWeight) == kColumnWidthStar) mStarTotal -= oldWeight;
    switch (format) {
    case kColumnWidthPercent:
        c.actualWidth = PercentOfContent(value);
        break;
    case kColumnWidthPixels: c.actualWidth = TruncatedPixels(value); break;
    // A star has no pixels of its own yet: its width comes from the recalculation below, once the
    // total is complete.
    default: mStarTotal += value; break;
    }
    c.widthExpression = text;
    c.widthStale = 0;
    // One changed column alters what is left for all stars, so every width is worked out again. If
    // the last star has just gone, the other columns keep their current pixels.
    if (mStarTotal > 0) ReCalculateColumnWidths();
}

int32_t CommonListbox::PercentOfContent(double percent)
{
    // Fractions are dropped twice: 33.4 percent of 199 is 6646.6, cut to 6646, and the integer
    // division gives 66. The product is held in 32 bits before the division.
    return int32_t(int64_t(TruncatedPixels(double(ContentWidth()) * percent)) / 100);
}

// The minimum and the maximum take pixels and percent; a star is refused.
void CommonListbox::SetBoundExpression(long column, const string& text, bool maximum)
{
    if (!IsColumn(column)) return;
    double value = 0;
    // The quiet reading comes first so that a star gets its own message; the second reading below
    // is the one that raises for an unreadable text. Both leave before a field changes.
    const ColumnWidthFormat format = ReadColumnWidth(text, &value);
    if (format == kColumnWidthStar) return RaiseAsteriskRefused(maximum ? "MaxWidthExpression" : "MinWidthExpression");
    if (GetColumnWidthFormatAndValue(text, &value) == kColumnWidthError) return;
    ListboxColumn& c = mColumns[column];
    const int32_t pixels = format == kColumnWidthPercent ? PercentOfContent(value) : TruncatedPixels(value);
    if (maximum) {
        // The parsed value can't show a negative maximum because it reads as 0, which would be a
        // real limit of 0 pixels. The sign is therefore taken from the text itself: "-1" gives -1,
        // "0" gives 0.
        c.actualMaximum = ValOfColumnText(text) < 0 ? -1 : pixels;  // below 0: no maximum, at once
        c.maximumExpression = text;
        c.maximumStale = 0;
    } else {
        c.actualMinimum = pixels;
        c.minimumExpression = text;
        c.minimumStale = 0;
    }
}

void CommonListbox::SetMinColWidthExpression(long column, const string& text) { SetBoundExpression(column, text, false); }

void CommonListbox::SetMaxColWidthExpression(long column, const string& text) { SetBoundExpression(column, text, true); }

void CommonListbox::ReCalculateColumnWidths()
{
    // Rebuilds all pixel values from the texts. The first pass settles pixel and percent columns
    // and sums the star weights; the second divides what is left among the stars, which it can't
    // do until the whole sum is known. Widths, minimums and maximums each use up their own
    // remainder, so a large minimum takes nothing from the widths.
    const Rect content = GetContentRect();
    const long available = long(content.right - content.left) + 2;
    mExtraWidth = 2;
    long widthLeft = available, minimumLeft = available, maximumLeft = available;
    double widthStars = 0, minimumStars = 0, maximumStars = 0;
    const int32_t count = std::clamp<int32_t>(mColumnCount, 0, kListboxMaxColumns);
    for (int32_t i = 0; i < count; ++i) {
        const long columnsLeft = count - i;
        ListboxColumn& c = mColumns[i];
        // Reading through the getter matters: a width set in pixels is turned into text first, so
        // this recalculation keeps it instead of restoring the older expression.
        c.actualWidth = int32_t(GetActualWidth(GetColWidthExpression(i), &widthLeft, available, columnsLeft, &widthStars));
        c.actualMinimum =
            int32_t(GetActualWidth(GetMinColWidthExpression(i), &minimumLeft, available, columnsLeft, &minimumStars));
        const string maximum = GetMaxColWidthExpression(i);
        c.actualMaximum = ValOfColumnText(maximum) < 0
                              ? -1
                              : int32_t(GetActualWidth(maximum, &maximumLeft, available, columnsLeft, &maximumStars));
    }
    if (count < kListboxMaxColumns) {
        // The slot after the last column in use takes the remaining width, with no limits. With
        // all 64 columns in use there is no such slot.
        ListboxColumn& filler = mColumns[count];
        filler.actualWidth = int32_t(std::clamp<long>(widthLeft, INT32_MIN, INT32_MAX));
        filler.actualMinimum = 0;
        filler.actualMaximum = -1;
    }
    // Replaces the running total with a fresh sum, which also drops rounding left by earlier
    // additions and subtractions.
    mStarTotal = widthStars;
    if (mStarTotal != 0) {
        // Fixed columns wider than the pane leave a negative remainder; the stars then get 0
        // pixels, not a negative width.
        const double shared = double(std::max(0L, widthLeft));
        double given = 0;
        for (int32_t i = 0; i < count; ++i) {
            double weight = 0;
            if (ReadColumnWidth(mColumns[i].widthExpression, &weight) != kColumnWidthStar) continue;
            const int32_t share = TruncatedPixels(shared * weight / mStarTotal);
            // A star in the last column absorbs the pixels lost by truncation. With 202 pixels for
            // "1*" and "2*", the shares are 67 and 134; the last column becomes 202 - 67 = 135,
            // and 134 is kept as its nominal width.
            if (i == count - 1) {
                mLastStarNominalWidth = share;
                mColumns[i].actualWidth = TruncatedPixels(shared - given);
            } else {
                mColumns[i].actualWidth = share;
                given += share;
            }
        }
    }
    UpdateColumnPositions();
    if (mHasHeading) UpdateHeaders();
    else mHScrollNeedsAdjusting = 1;
}

// ---- Pixel widths and positions

long CommonListbox::GetColWidthActual(long column) const { return IsColumn(column) ? mColumns[column].actualWidth : 0; }
long CommonListbox::GetMinColWidthActual(long column) const
{
    return IsColumn(column) ? mColumns[column].actualMinimum : 0;
}
long CommonListbox::GetMaxColWidthActual(long column) const
{
    return IsColumn(column) ? mColumns[column].actualMaximum : -1;
}
long CommonListbox::GetColLeft(long column) const { return IsColumn(column) ? mColumns[column].left : 0; }
long CommonListbox::GetColRight(long column) const { return IsColumn(column) ? mColumns[column].right : 0; }

void CommonListbox::SetMinColWidthActual(long column, long width)
{
    if (!IsColumn(column)) return;
    mColumns[column].actualMinimum = int32_t(std::clamp<long>(width, INT32_MIN, INT32_MAX));
    // Only the text is marked; the column's current width isn't pulled up to the new minimum. The
    // same holds for the maximum below.
    mColumns[column].minimumStale = 1;
}

void CommonListbox::SetMaxColWidthActual(long column, long width)
{
    if (!IsColumn(column)) return;
    mColumns[column].actualMaximum = int32_t(std::clamp<long>(width, INT32_MIN, INT32_MAX));
    mColumns[column].maximumStale = 1;
}

void CommonListbox::RewriteStarWeights()
{
    const int32_t count = std::clamp<int32_t>(mColumnCount, 0, kListboxMaxColumns);
    // The last column is measured by its nominal width, since its real one includes the truncation
    // pixels. For 67 and 135 with a nominal 134 the weights come out as 1 and 2, where 135 would
    // give about 2.015 and drift further with every drag.
    auto width = [&](int32_t i) { return i == count - 1 ? mLastStarNominalWidth : mColumns[i].actualWidth; };
    int32_t smallest = 0;
    // The narrowest star with a positive width becomes the unit, so its weight is 1 and the others
    // are multiples of it. If there is none, the unit is 1, which avoids a division by zero.
    for (int32_t i = 0; i < count; ++i)
        if (IsStar(i) && width(i) > 0 && (smallest == 0 || width(i) < smallest)) smallest = width(i);
    const double unit = smallest > 0 ? double(smallest) : 1.0;
    double total = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsStar(i)) continue;
        const double weight = double(width(i)) / unit;
        mColumns[i].widthExpression = Text(DoubleToString(weight, kAutomaticStyle, 7) + "*");
        double read = 0;
        // The weight is read back from the text, because formatting may have rounded it and the
        // total must match what a later reading of the text subtracts.
        ReadColumnWidth(mColumns[i].widthExpression, &read);
        total += read;
    }
    // The total follows the weights it now sums, so a later change of one
    // expression takes out what that expression adds.
    mStarTotal = total;
}

void CommonListbox::SetColWidthActual(long column, long width)
{
    if (!IsColumn(column)) return;
    const int32_t w = int32_t(std::clamp<long>(width, INT32_MIN, INT32_MAX));
    // Without stars the column simply changes and those after it shift. The minimum and maximum
    // aren't applied in either branch; CheckNewHeaderWidth does that for a drag.
    if (mStarTotal == 0) {
        mColumns[column].actualWidth = w;
        mColumns[column].widthStale = 1;
    } else {
        // The last column has no neighbour to trade pixels with, so the request is dropped.
        if (column >= mColumnCount - 1 || column + 1 >= kListboxMaxColumns) return;
        ListboxColumn& c = mColumns[column];
        ListboxColumn& next = mColumns[column + 1];
        // The pair keeps its sum: at 100 and 80, a new width of 120 gives a change of -20 and
        // leaves the neighbour 60.
        const int32_t change = c.actualWidth - w;
        c.actualWidth = w;
        next.actualWidth += change;
        if (column + 1 == mColumnCount - 1) mLastStarNominalWidth += change;
        const bool starHere = IsStar(column), starNext = IsStar(column + 1);
        // Star columns aren't marked stale, because a rebuild would turn their share into "100%";
        // their weights are rewritten below instead.
        if (!starHere) c.widthStale = 1;
        if (!starNext) next.widthStale = 1;
        if (starHere || starNext) RewriteStarWeights();
    }
    UpdateColumnPositions();
    if (mHasHeading) UpdateHeaders();
    InvalidateColumnAndAllAfter(column);
}

void CommonListbox::UpdateColumnPositions()
{
    if (mColumnCount == 0) return;
    const Rect content = GetContentRect();
    // The sum runs in 64 bits and is saturated only when stored, so one very wide column doesn't
    // falsify the arithmetic for those after it. Slots beyond the column count are placed too.
    int64_t left = int64_t(content.left) - mScrollPositionX;
    for (ListboxColumn& c : mColumns) {
        c.left = Saturated16(left);
        const int64_t right = left + c.actualWidth;
        c.right = Saturated16(right);
        left = right;
    }
}

// The limits are gathered first and *width is changed last, on the side the result names. Landing
// exactly on a limit also counts as held.
int CommonListbox::CheckNewHeaderWidth(long column, long* width, long x)
{
    if (!IsColumn(column)) return 0;
    const ListboxColumn& c = mColumns[column];
    long lower = c.actualMinimum;
    long upper = c.actualMaximum;  // -1: none
    int result = 0;
    if (*width <= lower) result = 1;
    else if (upper >= 0 && *width >= upper) result = 2;
    if (mStarTotal > 0 && column < mColumnCount - 1 && column + 1 < kListboxMaxColumns) {
        const ListboxColumn& next = mColumns[column + 1];
        const bool nextIsLast = column + 1 == mColumnCount - 1;
        const long nextWidth = nextIsLast ? mLastStarNominalWidth : next.actualWidth;
        // What the right neighbour would keep, since with stars it pays for the change. At widths
        // 100 and 80 with a neighbour minimum of 30, a proposed 160 leaves 20, so the upper bound
        // becomes 100 + 80 - 30 = 150, or 151 if the neighbour is the last column.
        const long proposed = nextWidth + c.actualWidth - *width;
        if (proposed <= 0 || proposed <= next.actualMinimum) {
            const long bound = nextWidth + c.actualWidth - next.actualMinimum + (nextIsLast ? 1 : 0);
            upper = upper >= 0 ? std::min(upper, bound) : bound;
            result = 2;
        } else if (next.actualMaximum >= 0 && proposed >= next.actualMaximum) {
            lower = std::max(lower, nextWidth + c.actualWidth - next.actualMaximum);
            result = 1;
        }
        // A drag beyond the content moves the edge back to it: with the right side at 300 and x at
        // 310, the width loses 9. This can replace the result found above, and the clamps below
        // follow the new one.
        const Rect content = GetContentRect();
        if (x <= content.left) {
            *width += content.left - x;
            result = 1;
        } else if (x > content.right) {
            *width += content.right - x + 1;
            result = 2;
        }
    }
    if (result == 1 && *width < lower) *width = lower;
    if (result == 2 && upper >= 0 && *width > upper) *width = upper;
    return result;
}

// ---- Other column properties

long CommonListbox::GetColumnAlignment(long column) const { return IsColumn(column) ? mColumns[column].alignment : 0; }
long CommonListbox::GetColumnAlignmentOffset(long column) const
{
    return IsColumn(column) ? mColumns[column].alignmentOffset : 0;
}

void CommonListbox::SetColumnAlignment(long column, long alignment, long offset)
{
    if (!IsColumn(column)) return;
    mColumns[column].alignment = int32_t(alignment);
    mColumns[column].alignmentOffset = int32_t(offset);
    mHeaderDrawn = 0;
    InvalidateColumn(column);
}

void CommonListbox::SetColumnAlignment(long column, long alignment)
{
    // The shorter forms pass the other stored value through, so that the full form does all
    // storing and invalidating.
    SetColumnAlignment(column, alignment, GetColumnAlignmentOffset(column));
}

void CommonListbox::SetColumnAlignmentOffset(long column, long offset)
{
    SetColumnAlignment(column, GetColumnAlignment(column), offset);
}

long CommonListbox::GetHeaderType(long column) const { return IsColumn(column) ? mColumns[column].headerType : 0; }

void CommonListbox::SetHeaderType(long column, ListboxHeaderTypes type)
{
    if (column == -1) {
        for (int32_t i = 0; i < std::min(mColumnCount, kListboxMaxColumns); ++i) mColumns[i].headerType = type;
    } else if (IsColumn(column)) {
        mColumns[column].headerType = type;
    } else {
        return;
    }
    if (mHasHeading) UpdateHeaders();
}

string CommonListbox::GetHeadingNames(long column) const
{
    if (IsColumn(column)) return mHeadingNames[column];
    if (column != -1) return string();
    std::string joined;
    for (int32_t i = 0; i < std::min(mColumnCount, kListboxMaxColumns); ++i) {
        if (!joined.empty()) joined += '\t';
        joined += Bytes(mHeadingNames[i]);
    }
    return Text(joined);
}

void CommonListbox::SetHeadingNames(long column, const string& name)
{
    if (IsColumn(column)) {
        mHeadingNames[column] = name.Length() ? name : Text(std::to_string(column));
    } else if (column == -1) {
        std::string line = Bytes(name);
        // Only the first line counts. Empty or missing fields get the column's number: "Name", an
        // empty field and "Size" over four columns give "Name", "1", "Size" and "3".
        line = line.substr(0, line.find('\r'));
        size_t start = 0;
        for (int32_t i = 0; i < std::min(mColumnCount, kListboxMaxColumns); ++i) {
            std::string field;
            if (start != std::string::npos) {
                const size_t tab = line.find('\t', start);
                field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
                start = tab == std::string::npos ? std::string::npos : tab + 1;
            }
            mHeadingNames[i] = Text(field.empty() ? std::to_string(i) : field);
        }
    } else {
        return;
    }
    if (mHasHeading) {
        UpdateColumnPositions();
        UpdateHeaders();
    }
}

void CommonListbox::SetSortColumn(long column)
{
    // The sort column isn't assigned here: the request goes through the same virtual operation as
    // a header press, and its override decides what follows. Both tests are needed because the
    // count itself may exceed 64.
    if (column >= 0 && column < mColumnCount && IsColumn(column)) ListboxHeaderPress(int(column));
    mHeaderDrawn = 0;
}

void CommonListbox::SetSortColumnDirection(long column, long direction, unsigned char force)
{
    if (!IsColumn(column)) return;
    // An unchanged direction ends here unless forced. Nothing is sorted in this method; it stores
    // the direction and redraws the header of the current sort column.
    if (!force && mSortDirections[column] == direction) return;
    mSortDirections[column] = int32_t(direction);
    // The sort column's header is the pressed one.
    if (mHasHeading && column == mSortColumn) {
        mHeaderDrawn = 0;
        Refresh();
    }
}

long CommonListbox::GetSortDirection(long column) const
{
    return IsColumn(column) ? mSortDirections[column] : kSortAscending;
}

void CommonListbox::SetBorder(unsigned char on)
{
    mBorder = on ? 1 : 0;
    // The insets equal the border thickness, 1 or 0, on all four sides. The drawing cache is reset
    // before the repaint is requested, so that repaint can't use the old insets.
    mInsetTop = mInsetLeft = mInsetBottom = mInsetRight = mBorder;
    ResetDrawingCache();
    InvalidatePane(true);
}

long CommonListbox::HeadingHeight()
{
    // Asked of the theme once; 20 when it has no answer.
    static const long height = [] {
        int32_t metric = 0;
        return platform::carbon::GetThemeMetric(platform::carbon::kThemeMetricListHeaderHeight, &metric) == 0 &&
                       metric > 0
                   ? long(metric)
                   : 20L;
    }();
    return height;
}
