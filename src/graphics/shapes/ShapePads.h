// The outlines of wide borders: a shape's polygon moved sideways by half
// the border width, outward and inward, with mitred corners. Tessellations
// run clockwise on the screen, so a positive distance moves outward.
#pragma once

#include "graphics/shapes/ShapeGeometry.h"

// The segment p0-p1 moved sideways by d; a zero-length one by (2d, -d).
void OffsetLine(PointXY p0, PointXY p1, double d, PointXY& q0, PointXY& q1);
// A closed polygon of n points: out gets n mitred corners.
void PadPolygon(const PolyPoints& points, PolyPoints& out, double d);
// An arc polygon (arc points, then the centre): the band is cut square along the radii.
void PadArcPolygon(const PolyPoints& points, PolyPoints& out, double d);
// A curve polygon (curve points, then the chord's midpoint): the band's ends are cut square.
void PadCurvePolygon(const PolyPoints& points, PolyPoints& out, double d);
