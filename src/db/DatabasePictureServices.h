// What the database fields and records ask of pictures (graphics, above
// them): the conversions of MacPictValue, JPEGValue, MacPictColumn and
// JPEGColumn, in memory. Each entry stays null until graphics installs it;
// while it is, a picture getter answers nil and a picture setter stores
// nothing.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct DatabasePictureServices {
    // ---- Graphics (8)
    // The picture's PICT data; false for nil or a picture without pixels.
    bool (*pictureToPICT)(RuntimeObject* picture, std::vector<uint8_t>* out) = nullptr;
    // A new Picture of PICT data; nil for bytes that are no picture.
    RuntimeObject* (*pictureFromPICT)(const uint8_t* bytes, size_t size) = nullptr;
    // The picture as a JPEG file's bytes; false for nil or without pixels.
    bool (*pictureToJPEG)(RuntimeObject* picture, std::vector<uint8_t>* out) = nullptr;
    // A new Picture of a JPEG (or other image) file's bytes; nil for bytes that are no image.
    RuntimeObject* (*pictureFromJPEG)(const uint8_t* bytes, size_t size) = nullptr;
};

DatabasePictureServices& GetDatabasePictureServices();
