// Where the text stand-in finds its fonts, and how it renders them: one
// shared Pango font map at 72 dots per inch (a point is a pixel), laid out
// and drawn without hinting so that measurements are the same on every
// machine and at every scale.
#pragma once

#include <pango/pangocairo.h>

#include <string>

namespace platform::text {

// Takes the fonts from a fontconfig file alone (tests and the demo name a
// file of their own that lists one folder). Replaces the font map; fonts
// and layouts made before keep the old one. False when the file cannot be
// read, and the fonts stay as they were.
bool UseFontConfigFile(const std::string& path);

// The shared font map and a Pango context on it; made on first use from the
// system's fontconfig set-up unless a file was named first.
PangoFontMap* FontMap();
PangoContext* SharedPangoContext();
// A new Pango context on the shared font map with the stand-in's settings.
PangoContext* NewPangoContext();

// Bumped whenever the font map is replaced, so caches can tell.
unsigned FontMapGeneration();

} // namespace platform::text
