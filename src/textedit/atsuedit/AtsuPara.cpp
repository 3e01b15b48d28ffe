/*
 * Edits, wraps, measures and draws one paragraph whose characters sit in a buffer that the layout
 * reads in place. Edits change the buffer first, then notify the layout, and mark in mDirtyFrom
 * the offset from which soft line breaks can no longer be relied on. RecalculateLineBreaks
 * rebuilds the breaks and line metrics from just before that offset; counting lines and drawing
 * trigger it on demand. The offset and line lookups read the breaks as they stand, so line breaks
 * must be current before they are used. Styles attached to runs are also held in mStyles, which
 * disposes of them.
 */
#include "textedit/atsuedit/AtsuPara.h"

#include <algorithm>
#include <cstring>

#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/QuartzText.h"

using namespace platform::atsui;

namespace {

// Built once on first use and shared by every paragraph's layout.
const std::vector<ATSUTab>& SharedTabs()
{
    static const std::vector<ATSUTab> tabs = [] {
        std::vector<ATSUTab> t(128);
        // Stops are evenly spaced: index 0 lies at 54, index 1 at 108 and index 127 at 6912.
        for (int i = 0; i < 128; ++i) t[static_cast<size_t>(i)] = {FixedFromInt(54 * (i + 1)), 0};
        return t;
    }();
    return tabs;
}

void SetLineOptions(ATSUTextLayout layout, uint32_t options)
{
    ATSUAttributeTag tag = kATSULineLayoutOptionsTag;
    size_t size = 4;
    const void* value = &options;
    ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
}

// Only ASCII letters, digits and underscore count. Beside an accented letter, the word searches
// therefore accept the layout's boundary instead of skipping over it.
bool IsWordChar(UniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool BatchBreakAvailable() { return LookupFunction("ATSUBatchBreakLines") != nullptr; }

} // namespace

// At least one unit is allocated, so a request for zero still yields a real array that can be
// handed to the layout.
UniChar* AtsuPara::AllocUniChar(uint32_t n) { return new UniChar[std::max<uint32_t>(n, 1)]; }

AtsuPara::AtsuPara()
{
    mText = AllocUniChar(0);
    // Matches the one-unit minimum that AllocUniChar applies to a request for zero.
    mBufferSize = 1;
    ATSUStyle style = nullptr;
    OSStatus status = ATSUCreateStyle(&style);
    if (!OX_CHECK_TEXT(noErr == status, "noErr == status")) style = new OpaqueStyle;
    uint16_t types[3] = {27, 1, 1};
    uint16_t selectors[3] = {0, 0, 3};
    // Clearing has to come before setting, or it would remove the features just set.
    if (gMacSystemVersion > 0x102F) ATSUClearFontFeatures(style, 3, types, selectors);
    ATSUSetFontFeatures(style, 3, types, selectors);
    // From here the list owns the style, and DisposeRunStyles releases it.
    mStyles.push_back(style);
    UniCharCount runLength = mTextLength;
    status = ATSUCreateTextLayoutWithTextPtr(mText, 0, mTextLength, mTextLength, 1, &runLength, &style, &mLayout);
    OX_CHECK_TEXT(noErr == status, "noErr == status");
    ATSUSetTabArray(mLayout, SharedTabs().data(), static_cast<ItemCount>(SharedTabs().size()));
    ATSUSetTransientFontMatching(mLayout, true);
    SetLineOptions(mLayout, 0x86);
}

AtsuPara::~AtsuPara()
{
    DisposeRunStyles();
    delete[] mText;
    delete[] mPasswordText;
    if (mLayout) ATSUDisposeTextLayout(mLayout);
}

void AtsuPara::DisposeRunStyles()
{
    for (ATSUStyle style : mStyles) ATSUDisposeStyle(style);
    mStyles.clear();
}

// Capacity may grow or shrink but never drops below the text length; such a request keeps the old
// buffer.
void AtsuPara::ResizeBuffer(uint32_t newSize)
{
    if (newSize != mBufferSize && newSize >= mTextLength) {
        UniChar* buffer = AllocUniChar(newSize);
        if (!OX_CHECK_TEXT(buffer, "newbuf")) return;
        std::copy(mText, mText + mTextLength, buffer);
        delete[] mText;
        mText = buffer;
        mBufferSize = std::max<uint32_t>(newSize, 1);
        // The saved password text was sized for the old capacity, and TempSwitchPassword allocates
        // only when the pointer is null, so it is dropped here to be allocated again at the new
        // size.
        delete[] mPasswordText;
        mPasswordText = nullptr;
    }
    // The layout holds a pointer into the text, not a copy, so it must learn the new address
    // before it is used again.
    ATSUTextMoved(mLayout, mText);
}

std::vector<uint32_t> AtsuPara::SoftBreaks() const
{
    ItemCount count = 0;
    // The first call passes no array and only asks for the number of breaks; the second fills an
    // array of that size.
    ATSUGetSoftLineBreaks(mLayout, 0, kATSUToTextEnd, 0, nullptr, &count);
    std::vector<uint32_t> breaks(count);
    if (count) ATSUGetSoftLineBreaks(mLayout, 0, kATSUToTextEnd, count, breaks.data(), &count);
    breaks.resize(count);
    return breaks;
}

// The units must not come from this paragraph's own buffer, because growing deletes that buffer
// before they are copied.
void AtsuPara::InsertUnicodeText(const UniChar* units, uint32_t count, uint32_t position)
{
    if (count == 0 || !units) return;
    if (!OX_CHECK_TEXT(position <= mTextLength, "position <= mTextLength")) return;
    // Repair pays only when the whole insertion lies in the part with valid breaks. Otherwise the
    // existing dirty mark stands and a later recalculation does the work.
    bool repair = position + count < mDirtyFrom;
    uint32_t last = 0, prev = 0, next = mTextLength;
    if (repair) {
        // Finds the start of the edited line, the start of the line before it and the next break,
        // all in offsets from before the insertion. With breaks 10, 20 and 30 and position 15,
        // last is 10, prev is 0 and next is 20. An insertion exactly at a break counts as the end
        // of the earlier line.
        for (uint32_t b : SoftBreaks()) {
            if (b < position) {
                prev = last;
                last = b;
            } else if (b >= position) {
                next = b;
                break;
            }
        }
    }
    // The 31 spare units let that many more single characters go in before another reallocation.
    if (mTextLength + count > mBufferSize) ResizeBuffer(mTextLength + count + 31);
    std::memmove(mText + position + count, mText + position, (mTextLength - position) * sizeof(UniChar));
    std::memcpy(mText + position, units, count * sizeof(UniChar));
    mTextLength += count;
    // Told only once the characters are in place, since the layout reads them from the buffer.
    ATSUTextInserted(mLayout, position, count);
    if (!repair || mWrapWidth == kNoWrap) return;
    // Breaks after the insertion moved with the text; they still hold when
    // the lines before it break where they did.
    Fixed width = FixedFromInt(mWrapWidth);
    UniCharArrayOffset found = 0;
    // New text at the start of a line can change what fits on the line before, so that line is
    // measured first. Passing false only measures and sets no break.
    if (prev < last) {
        ATSUBreakLine(mLayout, prev, width, false, &found);
        if (found != last) {
            mDirtyFrom = prev;
            return;
        }
    }
    ATSUBreakLine(mLayout, last, width, false, &found);
    // The line is unchanged if it now ends at its old break moved by count: with next 20 and two
    // units inserted, 22 is expected. On the last line, next was the old text length.
    if (found != std::min(next + count, mTextLength)) mDirtyFrom = position + count;
}

// An offset past the end is ignored, and a count running past the end is cut to what is left.
void AtsuPara::DeleteText(uint32_t offset, uint32_t count)
{
    if (offset > mTextLength) return;
    count = std::min(count, mTextLength - offset);
    if (count == 0) return;
    std::memmove(mText + offset, mText + offset + count, (mTextLength - offset - count) * sizeof(UniChar));
    ATSUTextDeleted(mLayout, offset, count);
    mTextLength -= count;
    if (offset < mDirtyFrom) {
        uint32_t start = 0;
        // Marks from the start of the line holding offset. The strict comparison means that a
        // deletion at a line start also marks the line before, which may now take in more text.
        for (uint32_t b : SoftBreaks())
            if (b < offset) start = b;
        mDirtyFrom = start;
    }
}

void AtsuPara::SetPort(cairo_t* port, cairo_t* cgContext)
{
    mPort = port;
    mCGContext = cgContext;
    if (cgContext) {
        ATSUAttributeTag tag = kATSUCGContextTag;
        size_t size = sizeof cgContext;
        const void* value = &cgContext;
        ATSUSetLayoutControls(mLayout, 1, &tag, &size, &value);
    } else {
        // Same options as in the constructor plus bit 0x40. With no context set, DrawText selects
        // mPort before drawing.
        SetLineOptions(mLayout, 0xC6);
    }
}

void AtsuPara::SetWrapWidth(int32_t wrapWidth)
{
    if (!OX_CHECK_TEXT(0 != wrapWidth, "AtsuEdit::kWrapToBounds != wrapWidth")) return;
    // The left margin is taken off both sides: with a margin of 3, a requested 200 is stored as
    // 194. kNoWrap passes through unreduced.
    int32_t width = wrapWidth == kNoWrap ? kNoWrap : wrapWidth - 2 * RoundFixed(mLeftMargin);
    // An unchanged width keeps the existing breaks, which is why callers that need a refresh set
    // mWrapWidth to 0 first.
    if (width != mWrapWidth) {
        mWrapWidth = width;
        Fixed fixed = FixedFromInt(width);
        ATSUAttributeTag tag = kATSULineWidthTag;
        size_t size = 4;
        const void* value = &fixed;
        ATSUSetLayoutControls(mLayout, 1, &tag, &size, &value);
        mDirtyFrom = 0;
    }
}

void AtsuPara::SetMargins(Fixed left, Fixed top)
{
    if (left == mLeftMargin && top == mTopMargin) return;
    // Recovers the width originally asked for, so it must run before mLeftMargin changes. A stored
    // 194 with margin 3 gives 200, which a new margin of 5 turns into 190.
    int32_t asked = mWrapWidth == kNoWrap ? kNoWrap : mWrapWidth + 2 * RoundFixed(mLeftMargin);
    mLeftMargin = left;
    mTopMargin = top;
    mDirtyFrom = 0;
    mWrapWidth = 0;  // forces the new width in
    SetWrapWidth(asked);
}

void AtsuPara::RecalculateLineBreaks()
{
    if (mDirtyFrom == kAllValid) return;
    // An empty paragraph still counts as one line and keeps its current metrics.
    if (mTextLength == 0) {
        mLineCount = 1;
        mDirtyFrom = kAllValid;
        return;
    }
    std::vector<uint32_t> before;
    for (uint32_t b : SoftBreaks())
        if (b < mDirtyFrom) before.push_back(b);
    // Backs up one line further than the dirty one, because an edit can also move the end of the
    // line before. With breaks 10, 20 and 30 before a dirty offset of 35, breaking restarts at 20
    // and the two lines before that are kept.
    uint32_t restart = before.size() >= 2 ? before[before.size() - 2] : 0;
    int32_t kept = before.empty() ? 0 : static_cast<int32_t>(before.size()) - 1;
    // Stale breaks after the restart go before breaking again.
    if (restart < mTextLength) ATSUClearSoftLineBreaks(mLayout, restart + 1, mTextLength - restart - 1);
    if (mWrapWidth == kNoWrap) {
        ATSUClearSoftLineBreaks(mLayout, 0, kATSUToTextEnd);
        mLineCount = 1;
    } else if (restart < mTextLength) {
        Fixed width = FixedFromInt(mWrapWidth);
        if (BatchBreakAvailable()) {
            ItemCount found = 0;
            ATSUBatchBreakLines(mLayout, restart, mTextLength - restart, width, &found);
            // A stretch with n breaks holds n + 1 lines: two kept lines and three breaks found
            // make six.
            mLineCount = kept + static_cast<int32_t>(found) + 1;
        } else {
            // Each line starts where the previous one broke.
            mLineCount = kept;
            uint32_t at = restart;
            while (true) {
                ++mLineCount;
                UniCharArrayOffset b = mTextLength;
                OSStatus status = ATSUBreakLine(mLayout, at, width, true, &b);
                // A break inside a word is reported when a word is wider than the line; it is
                // still a usable break.
                if (status != noErr && status != kATSULineBreakInWord) break;
                // A break that makes no progress would loop forever, and one at the end of the
                // text means this was the last line.
                if (b <= at || b >= mTextLength) break;
                at = b;
            }
        }
    }
    Fixed ascent = 0, descent = 0;
    GetTypographicBounds(mLayout, 0, mTextLength, nullptr, nullptr, &ascent, &descent);
    // One ascent and descent, measured over the whole text, serve every line, so line positions
    // are plain multiples of mLineHeight. Zero measurements fall back to 12 and 3.
    mAscent = ascent ? ascent : FixedFromInt(12);
    mDescent = descent ? descent : FixedFromInt(3);
    mLineHeight = FixedFromDouble(DoubleFromFixed(mAscent) + DoubleFromFixed(mDescent));
    mDirtyFrom = kAllValid;
}

int32_t AtsuPara::GetLineCount()
{
    if (mDirtyFrom != kAllValid) RecalculateLineBreaks();
    return mLineCount;
}

int32_t AtsuPara::GetHeight()
{
    // Must come first, because it may recalculate mLineHeight, used below. The top margin is not
    // part of the result.
    int32_t lines = GetLineCount();
    return RoundFixed(static_cast<Fixed>(lines * static_cast<int64_t>(mLineHeight)));
}

Fixed AtsuPara::GetWidth()
{
    Fixed before = 0, after = 0;
    GetTypographicBounds(mLayout, 0, mTextLength, &before, &after, nullptr, nullptr);
    return after;
}

AtsuPoint AtsuPara::GetLineOrigin(int32_t line) const
{
    AtsuPoint p;
    p.h = RoundFixed(mLeftMargin);
    p.v = RoundFixed(static_cast<Fixed>(mTopMargin + mAscent + static_cast<int64_t>(line) * mLineHeight));
    return p;
}

uint32_t AtsuPara::GetCharPosAtLineNum(int32_t line)
{
    if (line < 1) return 0;
    auto breaks = SoftBreaks();
    if (static_cast<size_t>(line) > breaks.size()) return mTextLength;
    return breaks[static_cast<size_t>(line) - 1];
}

int32_t AtsuPara::GetLineNumAtCharPos(uint32_t offset)
{
    uint32_t limit = std::min(offset + 1, mTextLength);
    int32_t n = 0;
    for (uint32_t b : SoftBreaks())
        if (b < limit) ++n;
    // The position after a closing CR or LF counts as being on the following line, although no
    // soft break exists there.
    if (mTextLength > 0 && offset >= mTextLength && (mText[mTextLength - 1] == kCR || mText[mTextLength - 1] == kLF))
        ++n;
    return n;
}

uint32_t AtsuPara::GetCharPosAtXY(int x, int y, bool* leadingEdge)
{
    if (!OX_CHECK_TEXT(mLineHeight > 0, "mLineHeight > 0")) return 0;
    int descent = RoundFixed(mDescent);
    if (y <= GetLineOrigin(-1).v + descent) return 0;
    int32_t lines = GetLineCount();
    int32_t line = 0;
    while (line + 1 < lines && y > GetLineOrigin(line).v + descent) ++line;
    AtsuPoint origin = GetLineOrigin(line);
    uint32_t lineStart = GetCharPosAtLineNum(line);
    UniCharArrayOffset offset = lineStart;
    bool leading = true;
    // The layout works relative to the line's own origin, and offset goes in holding the line's
    // start.
    ATSUPositionToOffset(mLayout, lineStart, FixedFromInt(x - origin.h), FixedFromInt(y - origin.v), &offset,
                         &leading, nullptr);
    if (leadingEdge) *leadingEdge = leading;
    int32_t foundLine = GetLineNumAtCharPos(offset);
    // Past the end of a wrapped line the offset is the next line's start.
    if (offset > lineStart && (foundLine > line || (offset == GetCharPosAtLineNum(line + 1) && line + 1 < lines)))
        --offset;
    else if (foundLine < line)
        offset = lineStart;
    return offset;
}

OSStatus AtsuPara::OffsetToPosition(uint32_t offset, ATSUCaret* mainCaret, ATSUCaret* secondCaret, bool isLeading,
                                    bool* isSplit)
{
    // Offsets past the end are treated as the end. The second caret and the split flag are
    // optional, and locals receive them when the caller passes null.
    offset = std::min(offset, mTextLength);
    ATSUCaret scratch;
    bool split = false;
    return ATSUOffsetToPosition(mLayout, offset, isLeading, mainCaret, secondCaret ? secondCaret : &scratch,
                                isSplit ? isSplit : &split);
}

std::unique_ptr<HighlightRegion> AtsuPara::GetHighlightRgn(uint32_t start, uint32_t end)
{
    // Dirty breaks at or beyond end cannot affect the lines being highlighted, so they are left
    // for later.
    if (mDirtyFrom < end) RecalculateLineBreaks();
    if (start >= end) return nullptr;
    std::unique_ptr<HighlightRegion> result;
    uint32_t lineStart = 0;
    int32_t line = 0;
    auto breaks = SoftBreaks();
    while (lineStart < mTextLength || (lineStart == 0 && mTextLength == 0)) {
        uint32_t lineEnd = static_cast<size_t>(line) < breaks.size() ? breaks[static_cast<size_t>(line)] : mTextLength;
        // A break that does not move forward would repeat the same line forever.
        if (lineEnd <= lineStart && lineEnd != mTextLength) break;
        uint32_t a = std::max(start, lineStart), b = std::min(end, lineEnd);
        if (a < b) {
            AtsuPoint origin = GetLineOrigin(line);
            HighlightRegion region;
            OSStatus status = ATSUGetTextHighlight(mLayout, FixedFromInt(origin.h), FixedFromInt(origin.v), a, b - a,
                                                   &region);
            OX_CHECK_TEXT(noErr == status || kATSUCoordinateOverflowErr == status,
                          "noErr == status or kATSUCoordinateOverflowErr == status");
            // Created at the first highlighted piece, so a selection that touches no text returns
            // null.
            if (!result) result = std::make_unique<HighlightRegion>();
            result->Unite(region);
        }
        if (lineEnd >= mTextLength) break;
        lineStart = lineEnd;
        ++line;
    }
    return result;
}

// Moves *y down by one line height for each line passed, including those above the visible area
// that are not drawn. An empty paragraph leaves *y where it was.
void AtsuPara::DrawText(int x, int* y, int bottom, bool stopAtPartialLine, uint32_t* nextChar)
{
    RecalculateLineBreaks();
    auto breaks = SoftBreaks();
    int ascent = RoundFixed(mAscent), descent = RoundFixed(mDescent);
    int lineHeight = RoundFixed(mLineHeight);
    int baseline = *y + RoundFixed(mAscent + mTopMargin);
    int left = x + RoundFixed(mLeftMargin);
    if (!mCGContext) SetCurrentPort(mPort);
    int32_t passed = 0;
    uint32_t lineStart = 0;
    for (size_t line = 0; line <= breaks.size(); ++line) {
        uint32_t lineEnd = line < breaks.size() ? breaks[line] : mTextLength;
        if (lineEnd <= lineStart) break;
        // Stops at the first line whose top, baseline less ascent, is below bottom.
        if (baseline > bottom + ascent) break;
        // With the flag set, a line must fit entirely: with bottom 100 and descent 3, a baseline
        // of 98 is refused.
        if (stopAtPartialLine && bottom < baseline + descent) break;
        // A line whose lowest edge is above 0 is skipped but still advances the position.
        if (baseline >= -descent) ATSUDrawText(mLayout, lineStart, lineEnd - lineStart, FixedFromInt(left), FixedFromInt(baseline));
        baseline += lineHeight;
        *y += lineHeight;
        ++passed;
        lineStart = lineEnd;
    }
    // Reports where the next drawing call should resume: the start of the first line not passed,
    // or the text length when all were.
    if (nextChar) *nextChar = passed >= GetLineCount() ? mTextLength : GetCharPosAtLineNum(passed);
}

uint32_t AtsuPara::FindAdjacentChar(uint32_t offset, int direction)
{
    UniCharArrayOffset moved = offset;
    if (direction < 0)
        ATSUPreviousCursorPosition(mLayout, offset, kATSUByCharacterCluster, &moved);
    else
        ATSUNextCursorPosition(mLayout, offset, kATSUByCharacterCluster, &moved);
    // When the layout does not move, one unit is stepped instead, so the result always differs
    // from offset. It is not clamped to the text.
    if (moved == offset) return static_cast<uint32_t>(static_cast<int64_t>(offset) + (direction < 0 ? -1 : 1));
    return moved;
}

uint32_t AtsuPara::FindWordStart(uint32_t offset)
{
    uint32_t at = std::min(offset, mTextLength);
    // An offset at the first character of a word is that word's start.
    if (at < mTextLength && IsWordChar(mText[at]) && (at == 0 || !IsWordChar(mText[at - 1]))) return at;
    // The round limit ends the search even if the layout keeps returning the same position.
    for (int guard = 0; guard <= static_cast<int>(mTextLength) + 1; ++guard) {
        UniCharArrayOffset moved = at;
        if (ATSUPreviousCursorPosition(mLayout, at, kATSUByWord, &moved) != noErr) return offset;
        at = moved;
        if (at == 0) return 0;
        if (at >= mTextLength || !IsWordChar(mText[at])) return at;
        // The layout may stop inside what counts here as one word, such as after the underscore in
        // foo_bar; the search then goes on backwards.
        if (IsWordChar(mText[at - 1])) continue;
        return at;
    }
    return at;
}

uint32_t AtsuPara::FindWordEnd(uint32_t offset)
{
    uint32_t at = std::min(offset, mTextLength);
    for (int guard = 0; guard <= static_cast<int>(mTextLength) + 1; ++guard) {
        UniCharArrayOffset moved = at;
        if (ATSUNextCursorPosition(mLayout, at, kATSUByWord, &moved) != noErr) return offset;
        if (moved >= mTextLength) return moved;
        // A boundary is accepted only if at least one side is not a word character; otherwise the
        // search resumes one unit further on.
        if (!IsWordChar(mText[moved - 1]) || !IsWordChar(mText[moved])) return moved;
        at = moved + 1;
    }
    return at;
}

OSStatus AtsuPara::GetRunStyle(uint32_t offset, ATSUStyle* style, uint32_t* runStart, uint32_t* runLength,
                               bool preferPrevious)
{
    offset = std::min(offset, mTextLength);
    UniCharArrayOffset start = 0;
    UniCharCount length = 0;
    ATSUStyle found = nullptr;
    OSStatus status = ATSUGetRunStyle(mLayout, offset, &found, &start, &length);
    // At a border between runs the layout reports the later one. With runs 0 to 5 and 5 to 9,
    // offset 5 gives the second run, or the first when preferPrevious is set.
    if (status == noErr && preferPrevious && offset != 0 && offset == start)
        status = ATSUGetRunStyle(mLayout, offset - 1, &found, &start, &length);
    if (style) *style = found;
    if (runStart) *runStart = start;
    if (runLength) *runLength = length;
    return status;
}

// Returns 1 after processing a change and 0 when there is nothing to change. A negative start
// means the end of the text, and so does a negative end.
int AtsuPara::ApplyStyleChange(const StyleSetter* setter, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(setter, "setter")) return 0;
    uint32_t s = start < 0 ? mTextLength : static_cast<uint32_t>(start);
    uint32_t e = end < 0 || static_cast<uint32_t>(end) > mTextLength ? mTextLength : static_cast<uint32_t>(end);
    s = std::min(s, mTextLength);
    if (mTextLength > 0 && s >= e) return 0;
    // Copies let part of a run change while the rest keeps its style; each goes into mStyles,
    // which then owns it.
    auto copyOf = [&](ATSUStyle source, bool change) {
        ATSUStyle copy = nullptr;
        ATSUCreateAndCopyStyle(source, &copy);
        if (change) setter->Apply(copy);
        mStyles.push_back(copy);
        return copy;
    };
    // Without characters there is no range to split, so the layout's current style is changed in
    // place.
    if (mTextLength == 0) {
        ATSUStyle style = nullptr;
        ATSUGetRunStyle(mLayout, 0, &style, nullptr, nullptr);
        if (style) setter->Apply(style);
        mDirtyFrom = 0;
        return 1;
    }
    uint32_t offset = s;
    uint32_t lastRunStart = UINT32_MAX;
    while (offset < e) {
        ATSUStyle style = nullptr;
        UniCharArrayOffset runStart = 0;
        UniCharCount runLength = 0;
        if (ATSUGetRunStyle(mLayout, offset, &style, &runStart, &runLength) != noErr) break;
        // Seeing the same run again means no progress was made, so the loop ends.
        if (runStart == lastRunStart) break;
        lastRunStart = runStart;
        uint32_t runEnd = runStart + runLength;
        // The rest of the range is exactly this run, so its style can change in place without a
        // copy.
        if (offset == runStart && e - offset == runLength) {
            setter->Apply(style);
            break;
        }
        // The range lies strictly inside one run. For a run 0 to 10 and a change of 3 to 6, the
        // original stays on 0 to 3, the changed copy covers 3 to 6 and an unchanged copy covers 6
        // to 10. The second copy keeps the outer pieces from sharing a style that a later in-place
        // change would alter in both.
        if (offset == s && runStart < offset && e < runEnd) {
            ATSUStyle changed = copyOf(style, true);
            ATSUStyle unchanged = copyOf(style, false);
            ATSUSetRunStyle(mLayout, changed, offset, e - offset);
            ATSUSetRunStyle(mLayout, unchanged, e, runEnd - e);
            break;
        }
        uint32_t pieceEnd = std::min(runEnd, e);
        ATSUSetRunStyle(mLayout, copyOf(style, true), offset, pieceEnd - offset);
        offset = pieceEnd;
    }
    // Styles no run uses any more go.
    std::vector<ATSUStyle> used;
    // Collected after all runs are reassigned, so that no style still attached to a run is
    // disposed of.
    for (auto& run : mLayout->runs) used.push_back(run.style);
    std::erase_if(mStyles, [&](ATSUStyle st) {
        if (std::find(used.begin(), used.end(), st) != used.end()) return false;
        ATSUDisposeStyle(st);
        return true;
    });
    mDirtyFrom = 0;
    return 1;
}

void AtsuPara::CopyGeometryTo(AtsuPara& other) const
{
    ATSUCopyLayoutControls(mLayout, other.mLayout);
    other.mPort = mPort;
    other.mCGContext = mCGContext;
    other.mAscent = mAscent;
    other.mDescent = mDescent;
    other.mLineHeight = mLineHeight;
    other.mLeftMargin = mLeftMargin;
    other.mTopMargin = mTopMargin;
    // The zero forces SetWrapWidth to apply the width. The margins must already be copied, because
    // it subtracts them again.
    other.mWrapWidth = 0;
    other.SetWrapWidth(mWrapWidth == kNoWrap ? kNoWrap : mWrapWidth + 2 * RoundFixed(mLeftMargin));
    other.mAlignment = mAlignment;
}

// The caller owns the returned paragraph. Splitting at or past the end gives an empty one.
AtsuPara* AtsuPara::Split(uint32_t offset)
{
    if (offset == 0) return nullptr;
    offset = std::min(offset, mTextLength);
    auto* tail = new AtsuPara;
    // The empty tail takes over the attributes of the last run, so text typed there continues in
    // the same style.
    if (offset == mTextLength) {
        ATSUStyle last = nullptr;
        GetRunStyle(mTextLength, &last, nullptr, nullptr, true);
        if (last) ATSUCopyAttributes(last, tail->mStyles.front());
    } else {
        uint32_t count = mTextLength - offset;
        tail->InsertUnicodeText(mText + offset, count, 0);
        UniCharArrayOffset runStart = 0;
        for (auto& run : mLayout->runs) {
            uint32_t runEnd = runStart + run.length;
            if (runEnd > offset && run.length) {
                ATSUStyle copy = nullptr;
                ATSUCreateAndCopyStyle(run.style, &copy);
                tail->mStyles.push_back(copy);
                // Moves each run into the tail's offsets. With runs 0 to 5 and 5 to 9 split at 3,
                // the tail gets runs 0 to 2 and 2 to 6.
                uint32_t a = std::max(runStart, offset) - offset;
                ATSUSetRunStyle(tail->mLayout, copy, a, runEnd - offset - a);
            }
            runStart = runEnd;
        }
        // Comes last, because the copying above still reads this paragraph's text and runs.
        DeleteText(offset, count);
    }
    CopyGeometryTo(*tail);
    mDirtyFrom = 0;
    tail->mDirtyFrom = 0;
    return tail;
}

// The other paragraph is left unchanged and must not be this one. Its styles are copied, so each
// paragraph disposes only of its own.
void AtsuPara::Merge(const AtsuPara& other)
{
    if (other.mTextLength == 0) return;
    uint32_t old = mTextLength;
    InsertUnicodeText(other.mText, other.mTextLength, old);
    UniCharArrayOffset runStart = 0;
    for (auto& run : other.mLayout->runs) {
        if (run.length) {
            ATSUStyle copy = nullptr;
            ATSUCreateAndCopyStyle(run.style, &copy);
            mStyles.push_back(copy);
            // Runs keep their order and shift by the old length: after 8 units, a run starting at
            // 3 lands at 11.
            ATSUSetRunStyle(mLayout, copy, old + runStart, run.length);
        }
        runStart += run.length;
    }
    mDirtyFrom = 0;
}

AtsuPara* AtsuPara::Clone() const
{
    auto* copy = new AtsuPara;
    copy->InsertUnicodeText(mText, mTextLength, 0);
    UniCharArrayOffset runStart = 0;
    for (auto& run : mLayout->runs) {
        ATSUStyle style = nullptr;
        ATSUCreateAndCopyStyle(run.style, &style);
        copy->mStyles.push_back(style);
        ATSUSetRunStyle(copy->mLayout, style, runStart, run.length);
        runStart += run.length;
    }
    CopyGeometryTo(*copy);
    // Set after CopyGeometryTo, which copies the layout controls and would overwrite these.
    // Alignment 1 uses the full flush factor, for the right edge, and 2 uses half, for centring.
    if (mAlignment == 1 || mAlignment == 2) {
        Fract flush = mAlignment == 1 ? kFractOne : kFractOne / 2;
        Fract just = 0;
        ATSUAttributeTag tags[2] = {kATSULineFlushFactorTag, kATSULineJustificationFactorTag};
        size_t sizes[2] = {4, 4};
        const void* values[2] = {&flush, &just};
        ATSUSetLayoutControls(copy->mLayout, 2, tags, sizes, values);
    }
    copy->mDirtyFrom = 0;
    return copy;
}

// Swaps the characters for bullets in place and back again. The length stays the same, so offsets
// and runs still hold. Calls must alternate on and off with no edits between: a second on would
// save the bullets over the real text.
void AtsuPara::TempSwitchPassword(bool on)
{
    if (on) {
        if (!mPasswordText) mPasswordText = AllocUniChar(mBufferSize);
        if (!mPasswordText) return;
        std::copy(mText, mText + mTextLength, mPasswordText);
        // CR and LF stay, since other methods look for them to recognise the end of the paragraph.
        for (uint32_t i = 0; i < mTextLength; ++i)
            if (mText[i] != kCR && mText[i] != kLF) mText[i] = kPasswordChar;
    } else {
        if (!mPasswordText) return;
        std::copy(mPasswordText, mPasswordText + mTextLength, mText);
    }
    // The text changed without changing length, so a paired insertion and deletion notifies the
    // layout while leaving its length as it was.
    ATSUTextInserted(mLayout, 0, 1);
    ATSUTextDeleted(mLayout, 0, 1);
    mDirtyFrom = 0;
}
