// A plain offscreen image: a white colour drawable pane with a drawing
// context on it and pixel queries. The drawing code of programs without a
// window and the tests draw on it.
#pragma once

#include <string>

#include "graphics/drawable/DrawablePane.h"

class OffscreenImage final : public DrawablePane {
public:
    // Each side from 1 to 32767; IsValid is false for another size.
    OffscreenImage(int32_t width, int32_t height);

    // A new drawing context on the image, one reference for the caller.
    Graphics* NewGraphics() { return getGraphics(nullptr); }

    // The pixel at (x, y) from the top-left as 0x00RRGGBB; 0 outside.
    uint32_t PixelAt(int32_t x, int32_t y) const;
    bool WritePNG(const std::string& path) const;
    // The bitmap context, as it stands (no cache is dropped).
    platform::quartz::ContextRef Context() const;
};
