// Style operations of styled records and the 'styl' scrap they exchange.
#include <algorithm>

#include "platform/carbon/StyleScrap.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditRuns.h"

namespace platform::carbon {

namespace {

TextStyle PlainStyle(TEHandle te) { return {te->txFont, te->txFace, te->txSize, {0, 0, 0}}; }

// The runs a scrap gives for a text of length bytes, or none when the
// scrap is bad (read strictly: a record's runs stay sorted inside its text).
std::vector<TEStyleRun> RunsOfScrap(const uint8_t* data, size_t size, int32_t length)
{
    std::vector<TEStyleRun> runs;
    for (const ScrpSTElement& e : ReadStyleScrapStrict(data, size, length))
        runs.push_back({e.scrpStartChar, {e.scrpFont, e.scrpFace, e.scrpSize,
                                          {e.scrpColor.red, e.scrpColor.green, e.scrpColor.blue}}});
    if (!runs.empty()) runs.front().start = 0;  // bytes before the first element take its style
    return runs;
}

bool Matches(int16_t mode, const TextStyle& a, const TextStyle& b)
{
    if ((mode & doFont) && a.tsFont != b.tsFont) return false;
    if ((mode & doFace) && a.tsFace != b.tsFace) return false;
    if ((mode & doSize) && a.tsSize != b.tsSize) return false;
    if ((mode & doColor) && !(a.tsColor == b.tsColor)) return false;
    return true;
}

void Redraw(bool redraw, TEHandle te)
{
    if (redraw) TEUpdate(te->viewRect, te);
}

} // namespace

TextStyle TEStyleAt(int32_t offset, TEHandle te)
{
    if (!te) return {};
    return te->styled ? te::StyleAt(te->runs, offset) : PlainStyle(te);
}

bool TEStyleInsert(const char* text, int32_t length, const std::string* styleScrap, TEHandle te)
{
    return styleScrap ? TEStyleInsert(text, length, styleScrap->data(), styleScrap->size(), te)
                      : TEStyleInsert(text, length, nullptr, 0, te);
}

bool TEStyleInsert(const char* text, int32_t length, const char* scrap, size_t scrapSize, TEHandle te)
{
    if (!te) return false;
    std::vector<TEStyleRun> runs;
    if (te->styled && scrap) runs = RunsOfScrap(reinterpret_cast<const uint8_t*>(scrap), scrapSize, length);
    const int32_t start = te->selStart, end = te->selEnd;
    if (!te::InsertStyled(text, length, runs, te)) return false;
    te->selStart = start + std::max(0, length);
    te->selEnd = end + std::max(0, length);
    return true;
}

std::optional<std::string> TEGetStyleScrapHandle(TEHandle te)
{
    if (!te || !te->styled) return std::nullopt;
    std::vector<ScrpSTElement> elements;
    auto add = [&](int32_t start, const TextStyle& s) {
        const te::LineMetrics m = te::MetricsOf(s);
        ScrpSTElement e{};
        e.scrpStartChar = start;
        e.scrpHeight = m.height;
        e.scrpAscent = m.ascent;
        e.scrpFont = s.tsFont;
        e.scrpFace = s.tsFace;
        e.scrpSize = s.tsSize;
        e.scrpColor = {s.tsColor.red, s.tsColor.green, s.tsColor.blue};
        elements.push_back(e);
    };
    if (te->selStart == te->selEnd) {
        add(0, te->nullStyle ? *te->nullStyle : te::StyleAt(te->runs, std::max(0, te->selStart - 1)));
    } else {
        add(0, te::StyleAt(te->runs, te->selStart));
        for (const TEStyleRun& r : te->runs)
            if (r.start > te->selStart && r.start < te->selEnd) add(r.start - te->selStart, r.style);
    }
    return EncodeStyleScrap(elements);
}

void TESetStyle(int16_t mode, const TextStyle& style, bool redraw, TEHandle te)
{
    if (!te || !te->styled) return;
    bool toggleOff = false;
    if ((mode & doToggle) && (mode & doFace)) {
        int16_t m = doFace;
        TextStyle s;
        TEContinuousStyle(&m, &s, te);
        toggleOff = (m & doFace) && style.tsFace && (s.tsFace & style.tsFace) == style.tsFace;
    }
    auto change = [&](TextStyle& s) {
        if (mode & doFont) s.tsFont = style.tsFont;
        if (mode & doFace) {
            if (toggleOff)
                s.tsFace = uint8_t(s.tsFace & ~style.tsFace);
            else
                s.tsFace = style.tsFace == 0 ? 0 : uint8_t(s.tsFace | style.tsFace);
        }
        if (mode & addSize)
            s.tsSize = int16_t(std::clamp(s.tsSize + style.tsSize, 1, 32767));
        else if (mode & doSize)
            s.tsSize = style.tsSize;
        if (mode & doColor) s.tsColor = style.tsColor;
    };
    if (te->selStart == te->selEnd) {
        TextStyle pending = te->nullStyle ? *te->nullStyle : te::StyleAt(te->runs, std::max(0, te->selStart - 1));
        change(pending);
        te->nullStyle = pending;
        return;
    }
    te::ApplyToRange(te->runs, te->selStart, te->selEnd, int32_t(te->text.size()), change);
    te->linesDirty = true;
    Redraw(redraw, te);
}

void TEReplaceStyle(int16_t mode, const TextStyle& oldStyle, const TextStyle& newStyle, bool redraw, TEHandle te)
{
    if (!te || !te->styled || te->selStart == te->selEnd) return;
    te::ApplyToRange(te->runs, te->selStart, te->selEnd, int32_t(te->text.size()), [&](TextStyle& s) {
        if (!Matches(mode, s, oldStyle)) return;
        if (mode & doFont) s.tsFont = newStyle.tsFont;
        if (mode & doFace) s.tsFace = newStyle.tsFace;
        if (mode & doSize) s.tsSize = newStyle.tsSize;
        if (mode & doColor) s.tsColor = newStyle.tsColor;
    });
    te->linesDirty = true;
    Redraw(redraw, te);
}

bool TEContinuousStyle(int16_t* mode, TextStyle* style, TEHandle te)
{
    if (!te || !mode || !style) return false;
    if (!te->styled || te->selStart == te->selEnd) {
        *style = te->styled ? (te->nullStyle ? *te->nullStyle : te::StyleAt(te->runs, std::max(0, te->selStart - 1)))
                            : PlainStyle(te);
        return true;
    }
    TextStyle first = te::StyleAt(te->runs, te->selStart);
    int16_t same = *mode;
    // Faces are continuous bit by bit: the face answered holds the bits every run has.
    uint8_t commonFace = first.tsFace, anyFace = first.tsFace;
    for (const TEStyleRun& r : te->runs) {
        if (r.start <= te->selStart || r.start >= te->selEnd) continue;
        if ((same & doFont) && r.style.tsFont != first.tsFont) same = int16_t(same & ~doFont);
        commonFace = uint8_t(commonFace & r.style.tsFace);
        anyFace = uint8_t(anyFace | r.style.tsFace);
        if ((same & doSize) && r.style.tsSize != first.tsSize) same = int16_t(same & ~doSize);
        if ((same & doColor) && !(r.style.tsColor == first.tsColor)) same = int16_t(same & ~doColor);
    }
    // Plain is continuous only where no byte has a face: faces that share
    // no bit are no continuous face at all.
    if ((same & doFace) && commonFace == 0 && anyFace != 0) same = int16_t(same & ~doFace);
    const bool all = same == *mode;
    *mode = same;
    first.tsFace = commonFace;
    *style = first;
    return all;
}

} // namespace platform::carbon
