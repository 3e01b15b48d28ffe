/* The Picture and RGBSurface classes: offscreen images of pixels (or
   vector pictures of shapes), their masks, their pixels read and written
   one by one, and pictures moved in and out of memory. Colours are
   0x00RRGGBB. */
#ifndef OMBRIX_PICTURES_H
#define OMBRIX_PICTURES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeArray RuntimeArray;
typedef struct PictureObject PictureObject;
typedef struct RGBSurfaceObject RGBSurfaceObject;
typedef struct MemoryBlockObject MemoryBlockObject;

/* ---- Picture ---- */

/* Bytes of a Picture object, header included: the instance size of the Picture class. */
OMBRIX_API extern const int32_t kPictureInstanceSize;
/* Bytes of an RGBSurface object, header included. */
OMBRIX_API extern const int32_t kRGBSurfaceInstanceSize;

/* Constructor Picture(width, height, depth): depth below 1 makes a vector picture; raises OutOfMemoryException when the pixels cannot be had. */
OMBRIX_API void PictureConstructor(RuntimeObject* picture, int32_t width, int32_t height, int32_t depth);
/* A new Picture (one reference for the caller), nil when the pixels cannot be had. */
OMBRIX_API RuntimeObject* newPicture(int32_t width, int32_t height, int32_t depth);
/* Finalizer of the Picture class. */
OMBRIX_API void RuntimePictureDestructor(RuntimeObject* picture);
/* Graphics: the picture's one Graphics object (one reference for the caller); nil for a vector picture. */
OMBRIX_API RuntimeObject* pictureGraphicsGetter(RuntimeObject* picture, intptr_t ignored);
/* The same, for plug-ins. */
OMBRIX_API RuntimeObject* pluginPictureGraphicsGetter(RuntimeObject* picture);
/* RGBSurface: a new surface over the picture's pixels (one reference for the caller); nil for a vector picture or fewer than 16 bits. */
OMBRIX_API RuntimeObject* pictureRGBSurfaceGetter(RuntimeObject* picture, intptr_t ignored);
/* IndexedImage(v): a new Picture of page v of the picture's images; nil for a vector picture. */
OMBRIX_API RuntimeObject* pictureIndexedImage(RuntimeObject* picture, int32_t index);
/* ImageCount: the number of images; 0 for a vector picture. */
OMBRIX_API int32_t pictureImageCountGetter(RuntimeObject* picture, intptr_t ignored);
/* Depth: bits per pixel; 0 for a vector picture. */
OMBRIX_API int32_t PictureDepthGetter(RuntimeObject* picture, intptr_t ignored);
/* HorizontalResolution: dots per inch; 72 for a vector picture. */
OMBRIX_API int32_t PictureHResGetter(RuntimeObject* picture, intptr_t ignored);
/* VerticalResolution: dots per inch; 72 for a vector picture. */
OMBRIX_API int32_t PictureVResGetter(RuntimeObject* picture, intptr_t ignored);
/* Sets HorizontalResolution; a vector picture ignores it. */
OMBRIX_API void PictureHResSetter(RuntimeObject* picture, intptr_t ignored, int32_t dpi);
/* Sets VerticalResolution; a vector picture ignores it. */
OMBRIX_API void PictureVResSetter(RuntimeObject* picture, intptr_t ignored, int32_t dpi);
/* Width: the pixels' width, or the width given to a vector picture. */
OMBRIX_API int32_t pictureWidthGetter(RuntimeObject* picture, intptr_t ignored);
/* Height: the pixels' height, or the height given to a vector picture. */
OMBRIX_API int32_t pictureHeightGetter(RuntimeObject* picture, intptr_t ignored);
/* Objects: the vector picture's Group2D (one reference for the caller). */
OMBRIX_API RuntimeObject* pictureGroup2DGetter(RuntimeObject* picture, intptr_t ignored);
/* Sets Objects. */
OMBRIX_API void pictureGroup2DSetter(RuntimeObject* picture, intptr_t ignored, RuntimeObject* group);
/* Transparent: 0 TransparentNone, 1 TransparentWhite. */
OMBRIX_API int32_t pictureTransparentGetter(RuntimeObject* picture, intptr_t ignored);
/* Sets Transparent, as given. */
OMBRIX_API void pictureTransparentSetter(RuntimeObject* picture, intptr_t ignored, int32_t mode);
/* Mask(create): the mask Picture (one reference for the caller); with create, an opaque one is made when there is none. */
OMBRIX_API RuntimeObject* pictureMaskGetter(RuntimeObject* picture, bool create);
/* Mask = picture: the given picture drawn over an opaque mask of this picture's size; nil removes the mask. */
OMBRIX_API void PictureMaskSetter(RuntimeObject* picture, RuntimeObject* mask);
/* The packed pixels: width and height (big-endian Int32), then 0x00RRGGBB big-endian words from the top row. */
OMBRIX_API stringStorage* PicturePacker(RuntimeObject* picture);
/* A picture decoded from the block's bytes (PNG, JPEG, GIF, TIFF, BMP or PICT); nil for anything else. */
OMBRIX_API RuntimeObject* PictureFromMemoryBlock(RuntimeObject* block);
/* The picture encoded as the type identifier; raises UnsupportedFormatException "This format is not supported". */
OMBRIX_API RuntimeObject* PictureExportToData(RuntimeObject* picture, stringStorage* typeIdentifier);
/* Whether the type identifier (any case) can be exported. */
OMBRIX_API bool PictureIsExportFormatSupported(stringStorage* typeIdentifier);
/* Whether the type identifier (ASCII case ignored) can be imported. */
OMBRIX_API bool PictureIsImportFormatSupported(stringStorage* typeIdentifier);
/* A new Picture sharing the mask drawable of a picture that has one but no mask Picture yet; else nil. */
OMBRIX_API RuntimeObject* PictureGetSpecialMaskThingy(RuntimeObject* picture);
/* Answers its argument. */
OMBRIX_API RuntimeObject* pictureGetPicHandle1(RuntimeObject* picture);
/* ExportPicture(picture): asks for a file through the Save As dialog and saves the picture there; false when cancelled. */
OMBRIX_API bool exportPicture(RuntimeObject* picture);

/* ---- RGBSurface ---- */

/* Finalizer of the RGBSurface class: gives the pixels back and releases the picture. */
OMBRIX_API void RGBSurfaceDestructor(RuntimeObject* surface);
/* Pixel(x, y): the colour; 0 outside the surface. */
OMBRIX_API uint32_t rgbSurfaceGetPixel(RuntimeObject* surface, int32_t x, int32_t y);
/* Pixel(x, y) = colour; outside the surface nothing happens. */
OMBRIX_API void rgbSurfaceSetPixel(RuntimeObject* surface, int32_t x, int32_t y, uint32_t colour);
/* FloodFill(x, y, colour): the 4-connected region of the pixel's value; OutOfBoundsException outside. */
OMBRIX_API void rgbSurfaceSeedFill(RuntimeObject* surface, int32_t x, int32_t y, uint32_t colour);
/* Transform(map): every channel through the map (UBound 255). */
OMBRIX_API void rgbSurfaceTransform(RuntimeObject* surface, RuntimeArray* map);
/* Transform(red, green, blue): each channel through its map (UBound 255); UnsupportedFormatException otherwise. */
OMBRIX_API void rgbSurfaceTransformRGB(RuntimeObject* surface, RuntimeArray* red, RuntimeArray* green, RuntimeArray* blue);

OMBRIX_END_DECLS

#endif
