// The codecs behind the image sources and destinations, one file each.
// Every decoder bounds its reads and allocations and answers nil for a bad
// file; the encoders write the image's straight (un-premultiplied) pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/quartz/ImageSource.h"

namespace platform::quartz::codecs {

DecodedImage DecodePNG(const uint8_t* bytes, size_t size);
DecodedImage DecodeJPEG(const uint8_t* bytes, size_t size);
DecodedImage DecodeGIF(const uint8_t* bytes, size_t size, size_t index);
size_t CountGIF(const uint8_t* bytes, size_t size);
DecodedImage DecodeTIFF(const uint8_t* bytes, size_t size, size_t index);
size_t CountTIFF(const uint8_t* bytes, size_t size);
DecodedImage DecodeBMP(const uint8_t* bytes, size_t size);

bool EncodePNG(const Image& image, std::vector<uint8_t>* out);
bool EncodeJPEG(const Image& image, int quality, std::vector<uint8_t>* out);
bool EncodeGIF(const Image& image, std::vector<uint8_t>* out);
bool EncodeTIFF(const Image& image, std::vector<uint8_t>* out);
bool EncodeBMP(const Image& image, std::vector<uint8_t>* out);

// The image's pixels as straight 0xAARRGGBB words, row by row from the top.
std::vector<uint32_t> StraightPixels(const Image& image);
// An image from straight 0xAARRGGBB words: ARGB32 (premultiplied) when
// alpha is set, else XRGB32.
ImageRef ImageFromStraightPixels(const uint32_t* pixels, int width, int height, bool alpha);

} // namespace platform::quartz::codecs
