// The language's RGBSurface: direct access to the pixels a Picture's
// drawable lends (GetPixelSurface), valid while the object lives. Pixels
// are read and written as 0x00RRGGBB colours at 32 bits (big-endian words:
// unused, red, green, blue), 24 bits (red, green, blue bytes) and 16 bits
// (x1r5g5b5); every change first tells the drawable, so the next draw
// shows it.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

class CocoaDrawableDelegate;
struct ObjectDefinition;
struct PictureObject;

struct RGBSurfaceObject {
    RuntimeObject header;
    RuntimeObject* owner;  // the Picture, one reference
    int32_t width;
    int32_t height;
    uint8_t* base;         // the first byte of the top row
    int32_t rowBytes;
    int32_t depth;         // 32, 24 or 16
    CocoaDrawableDelegate* store;  // the lending store, checked for newer drawing before each access; nil for none
};

ObjectDefinition* RGBSurfaceClass();

// A new surface over the pixels (one reference for the caller; the owner
// gains one); nil when the class is not registered.
RuntimeObject* NewRGBSurface(PictureObject* owner, int32_t width, int32_t height, char* base, int32_t rowBytes,
                             int32_t depth);
