// Turning the pixels of one offscreen pane into another of the same size by
// three sub-pixel shears (whole-pixel shears for the quarter turns), in
// place on the pixel store's lent words: 32-bit pixels stored big-endian
// (unused byte, red, green, blue), the unused byte carried along but not
// blended. Nothing is allocated: the two panes are the ping-pong buffers.
#pragma once

#include <cstdint>

class DrawablePane;

// Flags of the rotation and the shears.
enum : long {
    kRotateWhiteEdges = 1,  // pixels the shifted source leaves uncovered become white
    kRotateCarryEdges = 2,  // the ends of a row or column blend with its own first and last pixel, not white
};

// The source turned by angle (radians; positive turns counter-clockwise on
// the screen) about its centre into destination; source is overwritten.
// Both panes must differ and hold colour pixels of the same size. Returns 0.
long RotateDrawablePane(DrawablePane* source, DrawablePane* destination, double angle, long flags);

// Shifts row y by shear * (y - height / 2) pixels.
void ShearX(uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes, long width,
            long height, double shear, long flags);
// Shifts column x by shear * (x - width / 2) pixels.
void ShearY(uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes, long width,
            long height, double shear, long flags);
// Copies rows of pixels.
void CopyPixels(const uint32_t* source, long sourceRowBytes, uint32_t* destination, long destinationRowBytes,
                long rows, long width);
