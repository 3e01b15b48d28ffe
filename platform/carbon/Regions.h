// QuickDraw regions over pixman: any set of pixels made of rectangles, made
// and disposed of by handle, combined by union, intersection and
// difference; the clip of the current port (QuickDrawPort.h) as a region;
// and the update region of a window, which invalidation grows and
// validation shrinks.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/carbon/MacErrors.h"
#include "platform/carbon/QuickDrawPort.h"

struct _cairo;

namespace platform::carbon {

using RgnHandle = RegionRecord*;

// A new, empty region; DisposeRgn frees it (nil is ignored).
RgnHandle NewRgn();
void DisposeRgn(RgnHandle region);
// Regions not disposed of yet (tests).
size_t CountLiveRegions();

// The region becomes the rectangle (empty for an empty rectangle).
void RectRgn(RgnHandle region, const QDRect& rect);
void SetRectRgn(RgnHandle region, int16_t left, int16_t top, int16_t right, int16_t bottom);
void SetEmptyRgn(RgnHandle region);
void CopyRgn(RgnHandle source, RgnHandle destination);
// destination = a op b; the destination may be one of the sources.
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void OffsetRgn(RgnHandle region, int16_t dh, int16_t dv);

bool EmptyRgn(RgnHandle region);
bool EqualRgn(RgnHandle a, RgnHandle b);
bool PtInRgn(QDPoint point, RgnHandle region);
bool RectInRgn(const QDRect& rect, RgnHandle region);
// The smallest rectangle holding the region (empty: all zero).
void GetRegionBounds(RgnHandle region, QDRect* bounds);
// The region's rectangles, top to bottom, left to right, none overlapping.
std::vector<QDRect> GetRegionRects(RgnHandle region);

// The clip of the current port: copied into the region (a port without a
// clip clips to the whole 16-bit plane), or set from it (a copy is kept).
void GetClip(RgnHandle region);
void SetClip(RgnHandle region);

// Cuts the drawing of the Cairo context to the port's clip (nothing for a
// port without one); the caller saves and restores the context around.
void ClipCairoToPort(_cairo* cr, const GrafPort* port);

// The window's update region: what invalidation asked to be drawn again.
OSStatus InvalWindowRgn(WindowRef window, RgnHandle region);
OSStatus InvalWindowRect(WindowRef window, const QDRect& rect);
OSStatus ValidWindowRgn(WindowRef window, RgnHandle region);
// Copies the update region into the region; empty for a window without one.
OSStatus GetWindowUpdateRegion(WindowRef window, RgnHandle region);
// Forgets the window's update region (the window went away, or drew all).
void ClearWindowUpdateRegion(WindowRef window);

} // namespace platform::carbon
