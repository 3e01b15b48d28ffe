// Our reader of QuickDraw pictures (PICT, versions 1 and 2): walks the
// opcodes, keeps the port's state, and calls a capture's procedures for the
// drawing operations. Every count, offset and size is bounded by the data;
// pixmaps are capped to 32767 on a side and to the image pixel budget.
// Regions, comments, patterns and the other operations are read and passed
// over (drawn by nobody).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/util/Rect.h"
#include "graphics/pict/PictCapture.h"

struct PictInfo {
    Rect frame{0, 0, 0, 0};
    int version = 0;     // 1 or 2
    int32_t hRes = 72;   // from the version-2 header, integer parts
    int32_t vRes = 72;
};

// Reads the frame and version of picture data (no 512-byte file header);
// false when the bytes are no picture.
bool ReadPictInfo(const uint8_t* data, size_t size, PictInfo* info);

// Plays the picture through the capture; false for data that ends inside
// an operation or is malformed (what was played before stays played).
bool PlayPicture(const uint8_t* data, size_t size, PictCapture& capture, PictInfo* info = nullptr);

// Whether bytes look like a PICT file (512-byte header, then a picture);
// the picture data then start at 512.
bool LooksLikePictFile(const uint8_t* data, size_t size);
