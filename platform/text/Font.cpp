/*
 * Resolves font requests to installed faces through Pango and keeps each result with its metrics.
 * Font::Get looks in a cache that belongs to one generation of the font map; on a miss the
 * constructor loads the face, reads its family, slant and metrics, and lets it go again.
 */
#include "platform/text/Font.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/FontConfiguration.h"

namespace platform::text {

namespace {

// Hashes the family as spelled, in line with ==, so "Arial" and "arial" get entries of their own.
struct RequestHash {
    size_t operator()(const FontRequest& r) const
    {
        size_t h = std::hash<std::string>()(r.family);
        h = h * 31 + std::hash<double>()(r.size);
        return h * 4 + (r.bold ? 2 : 0) + (r.italic ? 1 : 0);
    }
};

struct FontCache {
    unsigned generation = 0;
    std::unordered_map<FontRequest, std::unique_ptr<Font>, RequestHash> fonts;
    // Fonts of a replaced font map stay alive: callers may still hold them.
    std::vector<std::unique_ptr<Font>> retired;
};

} // namespace

Font::Font(const FontRequest& request) : request_(request), description_(pango_font_description_new())
{
    // Zero, negative and non-finite sizes become 12 and 20000 becomes 10000; Request still returns
    // the size asked for.
    double size = std::isfinite(request.size) && request.size > 0 ? std::min(request.size, 10000.0) : 12.0;
    pango_font_description_set_family(description_, request.family.empty() ? "Sans" : request.family.c_str());
    pango_font_description_set_absolute_size(description_, size * PANGO_SCALE);
    pango_font_description_set_weight(description_, request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description_, request.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    PangoContext* context = SharedPangoContext();
    PangoFont* font = pango_context_load_font(context, description_);
    // Leaves the metrics at zero and the face family empty.
    if (!font) return;
    PangoFontDescription* found = pango_font_describe(font);
    if (const char* family = pango_font_description_get_family(found)) faceFamily_ = family;
    syntheticOblique_ = request.italic && pango_font_description_get_style(found) == PANGO_STYLE_NORMAL;
    pango_font_description_free(found);
    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
    ascender_ = double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    descender_ = -double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    lineHeight_ = double(pango_font_metrics_get_height(metrics)) / PANGO_SCALE;
    // Pango reports 0 when the font gives no height; an ascender of 10 and a descender of -3 then
    // make 13.
    if (lineHeight_ <= 0) lineHeight_ = ascender_ - descender_;
    pango_font_metrics_unref(metrics);
    g_object_unref(font);
}

Font::~Font() { pango_font_description_free(description_); }

const Font& Font::Get(const FontRequest& request)
{
    static FontCache cache;
    if (cache.generation != FontMapGeneration()) {
        // Moving the pointer leaves the Font at its address, so references handed out earlier stay
        // valid.
        for (auto& entry : cache.fonts) cache.retired.push_back(std::move(entry.second));
        cache.fonts.clear();
        cache.generation = FontMapGeneration();
    }
    auto found = cache.fonts.find(request);
    if (found != cache.fonts.end()) return *found->second;
    auto* font = new Font(request);
    cache.fonts.emplace(request, std::unique_ptr<Font>(font));
    return *font;
}

} // namespace platform::text
