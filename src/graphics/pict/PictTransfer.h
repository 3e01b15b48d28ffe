// QuickDraw's transfer modes on one pixel: how a source colour (a bitmap's
// or a pattern's) combines with the destination's. Colours are 0x00RRGGBB.
//
// A 1-bit source (a bitmap, a bit pattern) is a set of "set" bits: the
// boolean modes paint the port's foreground colour for set bits and its
// background colour for clear ones, leaving the destination where the mode
// says. A colour source takes part by value: the boolean modes work on the
// colours as QuickDraw's inverted pixel values (black all ones), the
// arithmetic modes channel by channel with the port's OpColor as weight
// and pin.
#pragma once

#include <cstdint>

#include "graphics/pict/PictCapture.h"

// The mode without the dither flag, pattern modes as their source modes.
int16_t SourceMode(int16_t mode);

// The pixel the mode makes of the source over the destination. For a 1-bit
// source, set tells the source bit and colour is ignored.
uint32_t TransferPixel(int16_t mode, bool monochrome, bool set, uint32_t colour, uint32_t destination,
                       const PictPort& port);

// The destination moved towards the colour by coverage (0–255).
uint32_t BlendPixel(uint32_t destination, uint32_t colour, uint32_t coverage);
