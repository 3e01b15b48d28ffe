/*
 * Works out the default paper from the locale, and derives the oriented size and printable area of
 * a print info. Sizes in millimetres pass through PaperFromMillimetres, which names the known ones
 * and converts to points. DefaultPrintInfo puts that paper into a fresh info, and SharedPrintInfo
 * keeps one such info for the whole process.
 */
#include "platform/printing/PrintInfo.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace platform::printing {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

struct KnownPaper {
    const char* name;
    int width;
    int height;
};
constexpr KnownPaper kKnownPapers[] = {
    {"A4", 210, 297}, {"Letter", 216, 279}, {"Legal", 216, 356}, {"A3", 297, 420}, {"A5", 148, 210},
};

// glibc answers the paper's numbers through nl_langinfo's pointer.
int PaperWord(nl_item item, locale_t locale)
{
    // The number sits in the pointer's own bytes, so the value must not be followed as a string.
    union {
        const char* string;
        unsigned int word;
    } value;
    value.string = nl_langinfo_l(item, locale);
    return int(value.word);
}

} // namespace

PaperSize PaperFromMillimetres(int width, int height)
{
    // Only an exact match gets a known name. A4 becomes about 595.28 by 841.89 points. Letter's
    // 216 by 279 mm would give 612.28 by 790.87, so 8.5 by 11 inches, 612 by 792, is set instead.
    for (const KnownPaper& known : kKnownPapers)
        if (known.width == width && known.height == height) {
            // Letter and Legal are whole inches; the millimetres are rounded.
            if (known.name[0] == 'L') return {known.name, 612, known.height == 279 ? 792.0 : 1008.0};
            return {known.name, width * kPointsPerMillimetre, height * kPointsPerMillimetre};
        }
    return {"Custom", width * kPointsPerMillimetre, height * kPointsPerMillimetre};
}

PaperSize DefaultPaper()
{
    // The empty name takes the paper from the environment without changing the process's own
    // locale. newlocale fails when the named locale is not installed, and A4 is used.
    locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
    if (!locale) return PaperFromMillimetres(210, 297);
    int height = PaperWord(_NL_PAPER_HEIGHT, locale), width = PaperWord(_NL_PAPER_WIDTH, locale);
    freelocale(locale);
    if (width <= 0 || height <= 0 || width > 5000 || height > 5000) return PaperFromMillimetres(210, 297);
    return PaperFromMillimetres(width, height);
}

double PrintInfo::PaperWidth() const { return orientation == Orientation::Landscape ? paper.height : paper.width; }
double PrintInfo::PaperHeight() const { return orientation == Orientation::Landscape ? paper.width : paper.height; }

PrintRect PrintInfo::ImageableBounds() const
{
    PrintRect r;
    r.x = marginLeft;
    r.y = marginTop;
    // Margins wider than the paper give 0, not a negative width. Portrait A4 with the default
    // margins leaves about 595.28 - 36 = 559.28 points.
    r.width = std::max(0.0, PaperWidth() - marginLeft - marginRight);
    r.height = std::max(0.0, PaperHeight() - marginTop - marginBottom);
    return r;
}

PrintInfo DefaultPrintInfo()
{
    PrintInfo info;
    info.paper = DefaultPaper();
    return info;
}

std::shared_ptr<PrintInfo> SharedPrintInfo()
{
    // Made once, on the first call. Callers share the same object, so a change made by one is seen
    // by the others.
    static const std::shared_ptr<PrintInfo> shared = std::make_shared<PrintInfo>(DefaultPrintInfo());
    return shared;
}

// A PDF page takes any resolution; these are the steps a person is offered.
const std::vector<int32_t>& PrinterResolutions()
{
    static const std::vector<int32_t> resolutions{72, 150, 300, 600};
    return resolutions;
}

} // namespace platform::printing
