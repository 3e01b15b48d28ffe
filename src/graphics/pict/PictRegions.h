// QuickDraw regions as coverage: which pixels of an area a region holds.
// A region's data after its bounds is a list of scan lines, each a v and
// the h coordinates (ending in 0x7FFF) where membership flips from that row
// down; the list ends in 0x7FFF. A region of 10 bytes is its bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/pict/PictCapture.h"

// A mask of the area's pixels, row by row from its top-left: 255 inside the
// region, 0 outside. Data that runs out or goes backwards ends the region
// where it stands.
std::vector<uint8_t> RegionCoverage(const PictRegion& region, const Rect& area);

// Whether the region holds the whole area (a rectangle at least as large).
bool RegionCoversArea(const PictRegion& region, const Rect& area);
