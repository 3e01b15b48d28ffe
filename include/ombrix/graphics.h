/* The Graphics class: the drawing context that compiled code receives in
   Paint events, from pictures and from printing, with its properties and
   methods, the entry points offered to plug-ins, the installed fonts, and
   an offscreen image to draw on without a window.

   Coordinates are the language's: relative to the object's drawing area,
   which the library moves to the window (adding the pane's top-left and,
   for a clipped Graphics, the clip origin). Colours are 0x00RRGGBB. */
#ifndef OMBRIX_GRAPHICS_H
#define OMBRIX_GRAPHICS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeArray RuntimeArray;

/* Bytes of a Graphics object, header included: the instance size of the Graphics class. */
OMBRIX_API extern const int32_t kGraphicsInstanceSize;
/* Finalizer of the Graphics class: unlocks the parent of a clipped Graphics and releases the context. */
OMBRIX_API void RuntimeGraphicsDestructor(RuntimeObject* graphics);

/* ---- Properties (getter(graphics, ignored), setter(graphics, ignored, value)) ---- */

/* ForeColor: the pen colour. */
OMBRIX_API uint32_t graphicsForeColorGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets the pen colour, each byte widened to 16 bits. */
OMBRIX_API void graphicsForeColorSetter(RuntimeObject* graphics, intptr_t ignored, uint32_t color);
/* Width: the clipped width, or the width of the drawing area. */
OMBRIX_API int32_t graphicsWidthGetter(RuntimeObject* graphics, intptr_t ignored);
/* Height: the clipped height, or the height of the drawing area. */
OMBRIX_API int32_t graphicsHeightGetter(RuntimeObject* graphics, intptr_t ignored);
/* TextFont: the font name, one reference for the caller. */
OMBRIX_API stringStorage* graphicsTextFontGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets the font by name ("System" and "SmallSystem" name the appearance's fonts). */
OMBRIX_API void graphicsTextFontSetter(RuntimeObject* graphics, intptr_t ignored, stringStorage* name);
/* TextSize: the text size, truncated to an Integer (0: the font's default size). */
OMBRIX_API int32_t graphicsTextSizeGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets the text size in points (or in the text unit). */
OMBRIX_API void graphicsTextSizeSetter(RuntimeObject* graphics, intptr_t ignored, int32_t size);
/* Copies of a printing Graphics. */
OMBRIX_API int32_t graphicsCopiesGetter(RuntimeObject* graphics, intptr_t ignored);
/* First page of a printing Graphics. */
OMBRIX_API int32_t graphicsFirstPageGetter(RuntimeObject* graphics, intptr_t ignored);
/* Last page of a printing Graphics. */
OMBRIX_API int32_t graphicsLastPageGetter(RuntimeObject* graphics, intptr_t ignored);
/* Bold: the bold bit of the text face. */
OMBRIX_API bool graphicsBoldGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets or clears the bold bit of the text face. */
OMBRIX_API void graphicsBoldSetter(RuntimeObject* graphics, intptr_t ignored, bool value);
/* Italic: the italic bit of the text face. */
OMBRIX_API bool graphicsItalicGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets or clears the italic bit of the text face. */
OMBRIX_API void graphicsItalicSetter(RuntimeObject* graphics, intptr_t ignored, bool value);
/* Underline: the underline bit of the text face. */
OMBRIX_API bool graphicsUnderlineGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets or clears the underline bit of the text face. */
OMBRIX_API void graphicsUnderlineSetter(RuntimeObject* graphics, intptr_t ignored, bool value);
/* PenWidth: the pen width. */
OMBRIX_API int32_t graphicsPenWidthGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets the pen width (the pen stays square: its side is the larger one). */
OMBRIX_API void graphicsPenWidthSetter(RuntimeObject* graphics, intptr_t ignored, int32_t width);
/* PenHeight: the pen height. */
OMBRIX_API int32_t graphicsPenHeightGetter(RuntimeObject* graphics, intptr_t ignored);
/* Sets the pen height (the pen stays square: its side is the larger one). */
OMBRIX_API void graphicsPenHeightSetter(RuntimeObject* graphics, intptr_t ignored, int32_t height);
/* UseOldRenderer: always true. */
OMBRIX_API bool graphicsUseOldRendererGetter(RuntimeObject* graphics, intptr_t ignored);
/* Accepted and ignored. */
OMBRIX_API void graphicsUseOldRendererSetter(RuntimeObject* graphics, intptr_t ignored, bool value);
/* TextUnit: the unit of TextSize (0 default, 1 pixel, 2 point, 3 inch, 4 millimetre). */
OMBRIX_API uint8_t GraphicsTextUnitGetter(RuntimeObject* graphics);
/* Sets the unit of TextSize. */
OMBRIX_API void GraphicsTextUnitSetter(RuntimeObject* graphics, uint8_t unit);

/* ---- Methods ---- */

/* ClearRect: erases the rectangle to the background (the window's, or white). */
OMBRIX_API void RuntimeGraphicsClearRect(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
/* DrawLine from (x1, y1) to (x2, y2) with the pen. */
OMBRIX_API void RuntimeGraphicsDrawLine(RuntimeObject* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* DrawOval: the outline of the oval in the rectangle. */
OMBRIX_API void RuntimeGraphicsDrawOval(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
/* DrawRect: the outline of the rectangle, inside its bounds. */
OMBRIX_API void RuntimeGraphicsDrawRect(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
/* DrawRoundRect: the outline of a rectangle with corners of the arc size. */
OMBRIX_API void RuntimeGraphicsDrawRoundRect(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t arcWidth, int32_t arcHeight);
/* FillOval: the oval in the rectangle, filled. */
OMBRIX_API void RuntimeGraphicsFillOval(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
/* FillRect: the rectangle, filled. */
OMBRIX_API void RuntimeGraphicsFillRect(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
/* FillRoundRect: a rectangle with corners of the arc size, filled. */
OMBRIX_API void RuntimeGraphicsFillRoundRect(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t arcWidth, int32_t arcHeight);
/* DrawPicture: the part (sx, sy, w2, h2) of the picture drawn at (x, y) in the size (w1, h1); -10000 means the picture's own size. */
OMBRIX_API void RuntimeGraphicsDrawPicture(RuntimeObject* graphics, RuntimeObject* picture, int32_t x, int32_t y,
                                           int32_t w1, int32_t h1, int32_t sx, int32_t sy, int32_t w2, int32_t h2);
/* DrawString: the text with its baseline at y; wrapped to a width above 0, or condensed and cut with "..." to it. */
OMBRIX_API void RuntimeGraphicsDrawStringCondensed(RuntimeObject* graphics, stringStorage* text, int32_t x, int32_t y,
                                                   int32_t width, bool condense);
/* DrawString without condensing (the plug-in entry point). */
OMBRIX_API void RuntimeGraphicsDrawString(RuntimeObject* graphics, stringStorage* text, int32_t x, int32_t y,
                                          int32_t width);
/* DrawObject: an Object2D shape moved by (deltaX, deltaY). */
OMBRIX_API void RuntimeGraphicsDrawObjectXY(RuntimeObject* graphics, RuntimeObject* object, int32_t deltaX,
                                            int32_t deltaY);
/* An Object2D shape at the drawing offset. */
OMBRIX_API void RuntimeGraphicsDrawObject(RuntimeObject* graphics, RuntimeObject* object);
/* StringWidth: the width of the text in the current font, truncated; 0 for an empty text. */
OMBRIX_API int32_t RuntimeGraphicsStringWidth(RuntimeObject* graphics, stringStorage* text);
/* The width of the text, unrounded; 0 for an empty text. */
OMBRIX_API double RuntimeGraphicsStringWidthPrecise(RuntimeObject* graphics, stringStorage* text);
/* StringHeight: the height of the text wrapped to the width; 0 for an empty text. */
OMBRIX_API int32_t RuntimeGraphicsStringHeight(RuntimeObject* graphics, stringStorage* text, int32_t wrapWidth);
/* StringDirection: -1 unknown, 0 left to right, 1 right to left. */
OMBRIX_API int32_t RuntimeGraphicsStringDirection(RuntimeObject* graphics, stringStorage* text);
/* TextHeight: the line height of the current font. */
OMBRIX_API int32_t RuntimeGraphicsTextHeight(RuntimeObject* graphics);
/* TextAscent: the ascent of the current font. */
OMBRIX_API int32_t RuntimeGraphicsTextAscent(RuntimeObject* graphics);
/* NextPage: ends the page of a printing Graphics (elsewhere: erases the drawing area). */
OMBRIX_API void RuntimeGraphicsNextPage(RuntimeObject* graphics);
/* DrawStopIcon: the 32 by 32 stop icon at (x, y). */
OMBRIX_API void graphicsDrawStopIcon(RuntimeObject* graphics, int32_t x, int32_t y);
/* DrawNoteIcon: the 32 by 32 note icon at (x, y). */
OMBRIX_API void graphicsDrawNoteIcon(RuntimeObject* graphics, int32_t x, int32_t y);
/* DrawCautionIcon: the 32 by 32 caution icon at (x, y). */
OMBRIX_API void graphicsDrawCautionIcon(RuntimeObject* graphics, int32_t x, int32_t y);
/* Pixel(x, y): the colour of the pixel (on targets with pixels; black elsewhere). */
OMBRIX_API uint32_t graphicsPixelGetter(RuntimeObject* graphics, int32_t x, int32_t y);
/* Pixel(x, y) = colour: sets the pixel (on targets with pixels). */
OMBRIX_API void graphicsPixelSetter(RuntimeObject* graphics, int32_t x, int32_t y, uint32_t color);
/* DrawPolygon: the outline through the corners at 1, 2 / 3, 4 / ... of the Integer array (element 0 unused). */
OMBRIX_API void graphicsDrawPolygon(RuntimeObject* graphics, RuntimeArray* points);
/* FillPolygon: the polygon of the Integer array, filled. */
OMBRIX_API void graphicsFillPolygon(RuntimeObject* graphics, RuntimeArray* points);
/* _DrawFocusRing: the keyboard-focus ring around the rectangle. */
OMBRIX_API void RuntimeGraphicsDrawFocusRing(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width,
                                             int32_t height);
/* Handle(type): the native drawing context, whatever the type. */
OMBRIX_API intptr_t RuntimeGraphicsHandleGetter(RuntimeObject* graphics, int32_t type);
/* Clip: a new Graphics drawing into the rectangle of this one (nil on a cancelled print job). */
OMBRIX_API RuntimeObject* RuntimeGraphicsClip(RuntimeObject* graphics, int32_t x, int32_t y, int32_t width,
                                              int32_t height);

/* ---- Plug-in entry points ---- */

/* The Cairo context (a cairo_t*) a Graphics object draws on; nil when it has none. */
OMBRIX_API void* OMBRGraphicsDC(RuntimeObject* graphics);
/* Makes the Graphics object's context current for drawing; nil ends drawing before a yield. */
OMBRIX_API void SelectGraphics(RuntimeObject* graphics);

/* ---- Fonts ---- */

/* FontCount: the number of installed font families. */
OMBRIX_API int32_t getFontCount(void);
/* Font(index): the name of the installed family at the 0-based index; OutOfBoundsException outside. */
OMBRIX_API stringStorage* getFontName(int32_t index);
/* Takes the font list without the names that begin with "." (when no list was taken yet); the library never calls it. */
OMBRIX_API void buildFontList(void);

/* ---- An offscreen image of this library, for programs without a window ---- */

/* A Graphics object drawing into a new white image of the size (each side 1 to 32767);
   nil for another size or when the Graphics class is not registered. */
OMBRIX_API RuntimeObject* RuntimeGraphicsNewOffscreen(int32_t width, int32_t height);
/* Writes the image of a Graphics object from RuntimeGraphicsNewOffscreen as a PNG file; false on failure. */
OMBRIX_API bool RuntimeGraphicsWriteOffscreenPNG(RuntimeObject* graphics, const char* path);

OMBRIX_END_DECLS

#endif
