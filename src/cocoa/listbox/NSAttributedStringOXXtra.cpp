/*
 * Measures, shortens and draws one-line attributed strings, and converts between UTF-8 and UTF-16.
 * The strings hold UTF-16 while the text layout takes UTF-8, so measuring and drawing first pass
 * through the same encoder and take the font from the first character. Truncation measures
 * candidate prefixes with one layout and returns a string that the drawing function can then align
 * and clip. Nothing is kept between calls.
 */
#include "cocoa/listbox/NSAttributedStringOXXtra.h"

#include <cmath>
#include <vector>

#include "platform/appkit/ControlLook.h"
#include "platform/text/TextLayout.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace text = platform::text;

namespace {

constexpr char16_t kEllipsis = u'\u2026';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Encodes for the layout. A surrogate pair is joined first: D83D DE00 gives 0x10000 + (0x3D << 10)
// + 0x200 = 0x1F600, written as four bytes. A surrogate without its partner becomes U+FFFD, so the
// output stays valid UTF-8.
std::string UTF8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (IsHighSurrogate(char16_t(c)) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const text::Font& FontOf(const appkit::MutableAttributedString& s)
{
    const appkit::AttributesRef& attributes = s.attributesAtIndex(0, nullptr);
    // The attribute's value is itself a pointer to a font, hence the double pointer and the two
    // null checks. The font is not copied, so it must outlive the string's use.
    const text::Font* const* font = attributes ? attributes->GetAs<const text::Font*>(appkit::NSFontAttributeName) : nullptr;
    return font && *font ? **font : appkit::look::DefaultControlFont();
}

// Measures texts in one font with one reused layout.
class Measurer {
public:
    explicit Measurer(const text::Font& font) { layout_.SetFont(font, false); }
    double Width(std::u16string_view s)
    {
        layout_.SetText(UTF8(s));
        return layout_.Size().width;
    }

private:
    text::TextLayout layout_;
};

} // namespace

std::u16string UTF16FromUTF8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        uint32_t c = 0xFFFD;
        // The lead byte's high bits give the sequence length; 0 marks a byte that can't start one,
        // such as a stray continuation byte.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 1) {
            c = b;
        } else if (n && i + n <= s.size()) {
            // The mask keeps the lead byte's payload. For E2 80 A6, n is 3 and the mask 0x0F, so v
            // runs 0x2, 0x80, 0x2026.
            uint32_t v = b & (0x7F >> n);
            bool ok = true;
            for (size_t k = 1; k < n; ++k) {
                const unsigned char t = static_cast<unsigned char>(s[i + k]);
                ok = ok && (t >> 6) == 2;
                v = (v << 6) | (t & 0x3F);
            }
            // The smallest value each length may carry, indexed by n. It rejects overlong forms:
            // C0 80 decodes to 0, below 0x80.
            static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= kMin[n] && v <= 0x10FFFF && !(v >= 0xD800 && v < 0xE000)) c = v;
            else n = 1;
        } else {
            // A bad or cut-off sequence consumes one byte only, so decoding resumes at the next
            // byte and a valid character after the damage is not swallowed.
            n = 1;
        }
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += n;
    }
    return out;
}

void DrawAttributedStringInRect(platform::quartz::Context& context, bool flipped, const appkit::MutableAttributedString& s,
                                platform::quartz::Rect rect)
{
    // Written as a negated comparison so that a NaN width also returns here.
    if (s.length() == 0 || !(rect.size.width > 0)) return;
    const appkit::AttributesRef& attributes = s.attributesAtIndex(0, nullptr);
    const platform::quartz::Color* colour =
        attributes ? attributes->GetAs<platform::quartz::Color>(appkit::NSForegroundColorAttributeName) : nullptr;
    const appkit::TextAlignment* align =
        attributes ? attributes->GetAs<appkit::TextAlignment>(appkit::NSParagraphStyleAttributeName) : nullptr;
    text::TextLayout layout;
    layout.SetFont(FontOf(s), false);
    layout.SetText(UTF8(s.string()));
    const double width = layout.Size().width;
    double x = rect.origin.x;
    if (align && *align == appkit::TextAlignment::Center)
        x += std::floor((rect.size.width - width) / 2);
    else if (align && *align == appkit::TextAlignment::Right)
        x += rect.size.width - width;
    // Clipped to the rectangle, drawn from where the alignment puts it.
    context.SaveGState();
    context.ClipToRect(rect);
    // The width is corrected by the shift in x so that the right edge stays put. With x 10, width
    // 100 and a text 40 wide, centring gives x = 40 and width 70, still ending at 110.
    layout.Draw(context, flipped, platform::quartz::MakeRect(x, rect.origin.y, rect.size.width + (rect.origin.x - x), rect.size.height),
                colour ? *colour : platform::quartz::Color::Black(), false);
    context.RestoreGState();
}

double AttributedStringWidth(const appkit::MutableAttributedString& s)
{
    if (s.length() == 0) return 0;
    return Measurer(FontOf(s)).Width(s.string());
}

objc::Ref<appkit::MutableAttributedString> TruncateForWidth(appkit::MutableAttributedString* s, int width)
{
    if (width < 6 || !s) return nullptr;
    const std::u16string& whole = s->string();
    Measurer measure(FontOf(*s));
    // The result may be the caller's own string, so changing it would change the original too.
    if (whole.empty() || measure.Width(whole) <= width) return objc::Ref<appkit::MutableAttributedString>::Retain(s);

    // Where a character ends: the cut points after the first, second, ...
    // character (a surrogate pair counts as one).
    std::vector<long> ends;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (IsHighSurrogate(whole[i]) && i + 1 < whole.size() && IsLowSurrogate(whole[i + 1])) ++i;
        ends.push_back(long(i + 1));
    }
    objc::Ref<appkit::MutableAttributedString> copy = appkit::MutableAttributedString::Make();
    copy->appendAttributedString(*s);
    const long characters = long(ends.size());
    // With one or two characters hi below would be 0 or less, leaving no candidate to try.
    if (characters <= 2) return copy;

    // The candidates, in the order of removal, keep j = characters - 2 down
    // to 1 characters before the ellipsis; their widths grow with j, so the
    // first that fits is the largest j that fits, found by bisection. When
    // none fits the shortest stands.
    auto fits = [&](long j) {
        std::u16string candidate = whole.substr(0, size_t(ends[size_t(j - 1)]));
        candidate += kEllipsis;
        return measure.Width(candidate) <= width;
    };
    // Bisects on the number of characters kept. With 10 characters hi is 8: 4 fits, 6 does not, 5
    // fits, so keep ends as 5. It starts at 1, the answer when nothing fits.
    long lo = 1, hi = characters - 2, keep = 1;
    while (lo <= hi) {
        const long mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            keep = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Turns the character count back into a UTF-16 offset, which differs once a surrogate pair
    // comes before the cut.
    const long cut = ends[size_t(keep - 1)];
    copy->replaceCharacters(appkit::TextRange{cut, long(whole.size()) - cut}, std::u16string_view(&kEllipsis, 1));
    return copy;
}
