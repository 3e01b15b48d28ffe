// What the text-engine tests share: the font set-up (DejaVu, Inter and VL
// Gothic), UTF-16 helpers, a PNG writer for what the engine draws and
// 'styl' scraps.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "textedit/atsuedit/AtsuEdit.h"

namespace atsutest {

void UseEngineFonts();
std::u16string U(const char16_t* text);
std::u16string TextOf(const AtsuEdit& edit);
void Insert(AtsuEdit& edit, const std::u16string& text);
// An image surface of that size painted white, and its context.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Canvas(int width, int height);
    ~Canvas();
    void WritePNG(const std::string& name) const;  // under the test output folder
    // The number of pixels in the rectangle darker than mid-grey.
    int DarkPixels(int left, int top, int right, int bottom) const;
};

// The same for any image surface.
void WriteSurfacePNG(cairo_surface_t* surface, const std::string& name);
int SurfaceDarkPixels(cairo_surface_t* surface, int left, int top, int right, int bottom);

// A 'styl' scrap of 12-point elements with those starts and faces.
std::string StylScrap(std::initializer_list<std::pair<int32_t, uint8_t>> records);

} // namespace atsutest
