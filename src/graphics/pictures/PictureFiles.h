// Pictures and the bytes of image files: decoding any type we read (PNG,
// JPEG, GIF, TIFF, BMP, PICT) into a drawable, making the Picture object of
// a loaded drawable, and encoding a picture as a type identifier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Drawable;
class DrawablePane;
struct PictureObject;

// A drawable of the bytes' first image, with a mask when the image has
// alpha and further pages when the file has several images; nil for bytes
// that are no image we read.
Drawable* DrawableFromData(const uint8_t* bytes, size_t size);
// The same for a file (UTF-8 path); nil when unreadable.
Drawable* DrawableFromFile(const std::string& path);

// A new Picture holding the drawable (its reference passes to the picture);
// when the drawable has a mask, a second Picture over it becomes the mask
// Picture. Nil when the Picture class is not registered.
PictureObject* NewPictureFromDrawable(Drawable* drawable);

// The picture as the type identifier (any case): the image types, and
// "com.apple.pict". White is left transparent when the picture's
// Transparent is 1 and the format keeps alpha. False for a nil picture, one
// without pixels, or a type we do not write.
bool EncodePictureAs(PictureObject* picture, const char* typeIdentifier, std::vector<uint8_t>* out);
bool CanEncodePictureAs(const char* typeIdentifier);
