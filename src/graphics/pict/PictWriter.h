// Our PICT encoder: a version-2 picture of one DirectBitsRect operation,
// 32-bit pixels in three planes per row, each row PackBits-coded. It
// serves the PICT save formats, the PICT image of pixel pictures and the
// clipboard's "PICT" flavour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/quartz/Image.h"

// The picture data of the image (no 512-byte file header), laid over white
// where it is transparent; false for a nil image.
bool EncodePictData(const platform::quartz::Image& image, int32_t hRes, int32_t vRes, std::vector<uint8_t>* out);
