// The language's Picture object: pixels held by a Drawable, or a vector
// picture of shapes (a Group2D), with its cached Graphics object, its mask
// Picture, its transparency mode and the size it was made with.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/pictures.h>

#include <cstdint>

#include "platform/quartz/Image.h"

class Drawable;
struct ObjectDefinition;
struct PictureParts;

struct PictureObject {
    RuntimeObject header;
    int32_t hidden;            // __oxf_mImp, not used
    int32_t transparent;       // 0 TransparentNone, 1 TransparentWhite
    Drawable* drawable;        // one reference; nil for a vector picture
    RuntimeObject* graphics;   // the cached Graphics object, one reference; nil until asked
    RuntimeObject* mask;       // the mask Picture, one reference; nil until made
    int32_t width;             // as given at construction
    int32_t height;
    RuntimeObject* objects;    // the Group2D, one reference; nil for a picture of pixels
};

ObjectDefinition* PictureClass();
// Registers Picture and RGBSurface and the link name PicturePacker.
void InitPictureClass();

inline PictureObject* AsPicture(RuntimeObject* object) { return reinterpret_cast<PictureObject*>(object); }

// A new Picture object holding the drawable (its reference passes to the
// picture); nil when the class is not registered (the reference is dropped).
PictureObject* NewPictureWithDrawable(Drawable* drawable);
// Whether the object is a Picture.
bool IsPicture(RuntimeObject* object);
// The picture's image as drawn (the mask applied; white left unpainted
// when whiteTransparent), nil without pixels.
platform::quartz::ImageRef PictureImage(PictureObject* picture, bool whiteTransparent);
// What DrawPicture draws of a picture; false when the object is no Picture.
bool DescribePicture(RuntimeObject* object, PictureParts* parts);
