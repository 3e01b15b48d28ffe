// The text operations of the drawing context that measure and draw through
// its own virtual operations: soft line breaks, width-constrained strings
// and line-by-line page writing.
#include <algorithm>
#include <cmath>

#include "graphics/context/CoordinateMath.h"
#include "graphics/context/CharacterBoundaries.h"
#include "graphics/context/Graphics.h"
#include "windows/Pane.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

int32_t Graphics::FindSoftLineBreak(const string& text, int32_t width, bool atWordBreak)
{
    const int32_t length = int32_t(text.Length());
    if (length == 0) return 0;
    if (StringWidth(text, false) < width) return length;

    // The first guess and the first step, by the width characters take in the encoding.
    uint32_t encoding = text.Encoding();
    double factor = 1.8;
    int32_t step = 2;
    if (encoding == kEncodingASCII)
        factor = 1.0, step = 1;
    else if (encoding == kEncodingUTF8)
        factor = 1.1, step = 6;
    else if (encoding == kEncodingUTF16)
        factor = 2.0, step = 2;
    double a = StringWidth(string("a"), false);
    double first = a > 0 ? std::trunc(width / (factor * a)) : 0;
    int32_t guess = first >= length ? length : first > 0 ? int32_t(first) : 0;

    // The search keeps low a boundary whose prefix fits (or 0) and high one
    // whose prefix does not (the whole text does not), so the answer always
    // fits and never splits a character, however far the guess lies off.
    CharacterBoundaries boundaries(text);
    auto fits = [&](int32_t n) { return StringWidth(left(text, n), false) < width; };
    int32_t low = 0, high = length;
    int32_t at = boundaries.AtOrBefore(guess);
    if (at > 0 && at < high) {
        if (fits(at)) {
            low = at;
            auto ahead = [&] { return boundaries.AtOrBefore(int32_t(std::min<int64_t>(int64_t(low) + step, length))); };
            for (int32_t next = ahead(); next > low && next < high; next = ahead()) {
                if (!fits(next)) {
                    high = next;
                    break;
                }
                low = next;
                step = int32_t(std::min<int64_t>(int64_t(step) * 2, length));
            }
        } else {
            high = at;
            for (int32_t previous = boundaries.AtOrBefore(high - step); previous > low && previous < high;
                 previous = boundaries.AtOrBefore(high - step)) {
                if (fits(previous)) {
                    low = previous;
                    break;
                }
                high = previous;
                step = int32_t(std::min<int64_t>(int64_t(step) * 2, length));
            }
        }
    }
    while (true) {
        int32_t middle = boundaries.AtOrBefore(low + (high - low) / 2);
        if (middle <= low) middle = boundaries.After(low);
        if (middle >= high) break;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    if (!atWordBreak) return low;

    // Back to the last blank at or before the break, then on to the word after it.
    const char* bytes = text.CString();
    int32_t breakAt = low;
    for (int32_t i = std::min(low, length - 1); i >= 1; --i)
        if (IsBlank(bytes[i])) {
            breakAt = i;
            break;
        }
    if (breakAt >= length) return breakAt;
    for (int32_t i = breakAt; i < length; ++i)
        if (!IsBlank(bytes[i])) return i;
    return length;
}

void Graphics::DrawConstrainedString(const string& text, int32_t x, int32_t y, int32_t width, const string& suffix,
                                     const Rect* clip)
{
    if (!mPane) return;
    SelectGraphics();
    SelectFont();
    int32_t face = mTextFace;
    string shown = text;
    bool condensed = false;
    if (int32_t(StringWidth(shown, false)) > width) {
        TextFace(uint8_t(face | kFaceCondense));
        condensed = true;
        if (StringWidth(shown, false) > width) {
            double suffixWidth = StringWidth(suffix, false);
            if (width > suffixWidth) {
                shown = shown.GetUTF8String();
                int32_t cut = FindSoftLineBreak(shown, int32_t(width - suffixWidth), false);
                shown = left(shown, cut) + suffix;
            } else {
                shown = string();
            }
        }
    }
    if (shown.Length() > 0) DrawString(shown, x, y, clip);
    if (condensed) TextFace(uint8_t(face));
}

void Graphics::WriteLine(const string& text, int32_t x, int32_t extraSpace)
{
    if (!mPane) return;
    int64_t bottom = int64_t(mPenV) + FontHeight() + extraSpace - mOriginY + mPageMargin;
    int64_t room = int64_t(mPane->mHeight) - mPageMargin;
    if (mPageDecorator) room -= mPageDecorator->BottomHeight();
    if (room < bottom) {
        mPane->NextPage();
        mPenV = 0;
        if (mPageDecorator) {
            mPageDecorator->DecoratePage(this);
            mPenV = mPageDecorator->TopHeight();
        }
    }
    DrawString(text, Held(int64_t(x) + mPageMargin), Held(int64_t(mPenV) - mOriginY + FontAscent() + mPageMargin),
               nullptr);
    mPenV = Held(int64_t(mPenV) + FontHeight());
}
