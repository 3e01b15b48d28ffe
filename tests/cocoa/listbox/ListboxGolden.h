// What the listbox drawing tests share: the project's fonts, and pictures
// compared per channel with tests/cocoa/golden/<name>.png (written instead
// with OMBRIX_UPDATE_GOLDENS; always saved among the artifacts to be
// looked at).
#pragma once

#include <cstdint>
#include <string>

#include "platform/quartz/Context.h"

namespace listbox_golden {

// Loads scripts/fonts.conf once.
void UseTestFonts();
std::string ArtifactPath(const std::string& name);
void ExpectMatchesGolden(platform::quartz::Context& pixels, const std::string& name, int tolerance);
// The pixel at a point of the context's top-down pixel grid, 0x00RRGGBB.
uint32_t PixelAt(platform::quartz::Context& pixels, int x, int y);

} // namespace listbox_golden
