/*
 * Keeps one process-wide font map and one shared Pango context in a static FontSetup. The
 * accessors go through Setup(), which makes the system's map on the first call, while
 * UseFontConfigFile() builds a map on a named configuration and installs it in place of the
 * current one. Either way Install() raises the generation, by which caches can tell that their
 * fonts are out of date.
 */
#include "platform/text/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

namespace platform::text {

namespace {

struct FontSetup {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    unsigned generation = 1;

    // Takes over the caller's reference to newMap. The shared context belongs to the old map, so
    // it is dropped as well and made again when next asked for.
    void Install(PangoFontMap* newMap)
    {
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(newMap), 72.0);
        if (context) g_object_unref(context);
        if (map) g_object_unref(map);
        map = newMap;
        context = nullptr;
        ++generation;
    }
};

FontSetup& TheSetup()
{
    static FontSetup setup;
    return setup;
}

// The setup with a font map, the system's when none was named.
FontSetup& Setup()
{
    FontSetup& setup = TheSetup();
    if (!setup.map) setup.Install(pango_cairo_font_map_new());
    return setup;
}

cairo_font_options_t* Options()
{
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        return o;
    }();
    return options;
}

} // namespace

bool UseFontConfigFile(const std::string& path)
{
    // Everything that can fail comes before Install(), so a false return leaves the current map,
    // context and generation alone.
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return false;
    }
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        if (map) g_object_unref(map);
        FcConfigDestroy(config);
        return false;
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    TheSetup().Install(map);
    return true;
}

PangoFontMap* FontMap() { return Setup().map; }

// The caller owns the returned reference, whereas the context of SharedPangoContext() stays the
// setup's and is released by the next Install().
PangoContext* NewPangoContext()
{
    PangoContext* context = pango_font_map_create_context(FontMap());
    pango_cairo_context_set_font_options(context, Options());
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

PangoContext* SharedPangoContext()
{
    FontSetup& setup = Setup();
    if (!setup.context) setup.context = NewPangoContext();
    return setup.context;
}

// Asking makes the font map if there is none yet, and that first Install() takes the generation
// from 1 to 2.
unsigned FontMapGeneration() { return Setup().generation; }

} // namespace platform::text
