/* Colour components and the RGB, HSV and CMY builders. */
#ifndef OMBRIX_COLORS_H
#define OMBRIX_COLORS_H

#include <stdint.h>
#include <ombrix/export.h>

OMBRIX_BEGIN_DECLS

/* A colour packed as 0x00RRGGBB. */
typedef uint32_t Color;

/* Red channel, 0..255. */
OMBRIX_API int32_t readColorRed(Color color);
/* Green channel, 0..255. */
OMBRIX_API int32_t readColorGreen(Color color);
/* Blue channel, 0..255. */
OMBRIX_API int32_t readColorBlue(Color color);
/* Hue, 0..1. */
OMBRIX_API double readColorHue(Color color);
/* Saturation, 0..1. */
OMBRIX_API double readColorSaturation(Color color);
/* Value (brightness), 0..1. */
OMBRIX_API double readColorValue(Color color);
/* Cyan, (255 - red) / 255. */
OMBRIX_API double readColorCyan(Color color);
/* Magenta, (255 - green) / 255. */
OMBRIX_API double readColorMagenta(Color color);
/* Yellow, (255 - blue) / 255. */
OMBRIX_API double readColorYellow(Color color);

/* A colour from channels 0..255 (clamped). */
OMBRIX_API Color RuntimeRGB(int32_t red, int32_t green, int32_t blue);
/* A colour from hue, saturation and value, each 0..1. */
OMBRIX_API Color RuntimeHSV(double hue, double saturation, double value);
/* A colour from cyan, magenta and yellow, each 0..1. */
OMBRIX_API Color RuntimeCMY(double cyan, double magenta, double yellow);

OMBRIX_END_DECLS

#endif
