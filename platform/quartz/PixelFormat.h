// The pixel layouts of bitmap contexts and images.
#pragma once

namespace platform::quartz {

enum class PixelFormat {
    XRGB32,  // one 32-bit word per pixel, 0xXXRRGGBB as a number; the top byte is not read
    ARGB32,  // one 32-bit word per pixel, 0xAARRGGBB as a number, colour premultiplied by alpha
    Grey8,   // one byte per pixel of device grey, 0 black, 255 white
    Alpha8,  // one byte per pixel of alpha (coverage) only
};

inline int BitsPerPixel(PixelFormat format)
{
    return format == PixelFormat::Grey8 || format == PixelFormat::Alpha8 ? 8 : 32;
}

} // namespace platform::quartz
