// Pictures as the bytes other layers store them in: QuickDraw picture data
// (a resource's 'PICT', a database's MacPictValue), JPEG files (JPEGValue),
// image files (a drop's TIFF), and the icons of resource files ('cicn' and
// icon suites).
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/carbon/Handles.h"

// The picture's PICT data (no file header): a QuickDraw picture's own data,
// else our encoding of its image (white over white when Transparent is 1);
// false for nil and for a picture without pixels.
bool PictureToPICTBytes(RuntimeObject* picture, std::vector<uint8_t>* out);
// A new Picture (one reference) drawing the PICT data (with or without the
// file header); nil for empty bytes and bytes that are no picture.
RuntimeObject* PictureFromPICTBytes(const uint8_t* bytes, size_t size);

// The picture as a JPEG file's bytes; false for nil and without pixels.
bool PictureToJPEGBytes(RuntimeObject* picture, std::vector<uint8_t>* out);
// A new Picture of an image file's bytes (JPEG, or any type we read); nil
// for empty bytes and bytes that are no image.
RuntimeObject* PictureFromImageBytes(const uint8_t* bytes, size_t size);

// Whether the object is a Picture with pixels or a handle of its own (a drawable).
bool PictureHasDrawable(RuntimeObject* picture);

// ---- The resource forks' entries
// A Picture of the 'PICT' data in the handle, which it disposes of.
RuntimeObject* PictureFromPICTHandle(platform::carbon::Handle pict);
// The picture's PICT data as a new handle; nil without one.
platform::carbon::Handle PictureToPICTHandle(RuntimeObject* picture);
// A Picture of the 'cicn' of the ID in the current resource chain.
RuntimeObject* PictureFromColorIcon(int16_t id);
// A Picture of a copy of the icon suite of the ID (0x00FF large, 0xFF00 small).
RuntimeObject* PictureFromIconSuite(int16_t id, uint16_t selector);
