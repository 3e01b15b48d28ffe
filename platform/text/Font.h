// Fonts of the text stand-in ("NSFont"): a family, a size in points and a
// weight and slant, resolved against the installed fonts once and kept.
// A family without an italic face is slanted by 14 degrees when drawn
// (a synthetic oblique), as the platform does.
#pragma once

#include <pango/pango.h>

#include <string>

namespace platform::text {

struct FontRequest {
    std::string family;  // as the caller names it; matched without regard to case
    double size = 12;    // points
    bool bold = false;
    bool italic = false;

    bool operator==(const FontRequest&) const = default;
};

class Font {
public:
    // The font for a request, made on first use and kept for the process
    // (until the font map is replaced). An unknown family resolves to the
    // fallback font fontconfig chooses.
    static const Font& Get(const FontRequest& request);

    const FontRequest& Request() const { return request_; }
    PangoFontDescription* Description() const { return description_; }
    // The family of the face that was found.
    const std::string& FaceFamily() const { return faceFamily_; }
    bool SyntheticOblique() const { return syntheticOblique_; }

    // Metrics in points: the ascender above the baseline, the descender
    // (negative: below the baseline, as the font reports it) and the default
    // line height.
    double Ascender() const { return ascender_; }
    double Descender() const { return descender_; }
    double LineHeight() const { return lineHeight_; }

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    explicit Font(const FontRequest& request);
    FontRequest request_;
    PangoFontDescription* description_;
    std::string faceFamily_;
    bool syntheticOblique_ = false;
    double ascender_ = 0;
    double descender_ = 0;
    double lineHeight_ = 0;
};

// The slant of a synthetic oblique: tan(14°).
constexpr double kSyntheticObliqueShear = 0.24932800284318069;

} // namespace platform::text
