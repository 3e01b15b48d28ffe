// The tessellation of shapes into polygons of double points, which the
// shape plotter fills and outlines. Rectangle-based shapes are built in the
// shape's own frame and placed by TransformPoints; curves and figures are
// built from their stored drawing coordinates. Every operation leaves the
// vector holding exactly its points, reusing the vector's buffer when it is
// large enough; segment counts have fixed bounds per kind, so no Segments
// value makes a polygon larger than 1026 points (figures: 1024 plus one
// start point per child).
#pragma once

#include "graphics/shapes/Object2D.h"

using PolyPoints = SimpleVector<PointXY>;

// The four corners, from the bottom-right clockwise on the screen.
void GetRectPolyPoints(const RectShapeObject* rect, PolyPoints& points);
// Four corner arcs of a quarter of the segments each (a rectangle without corners).
void GetRoundRectPolyPoints(const RoundRectShapeObject* round, PolyPoints& points);
// The oval's points from angle 0 on, 8 to 1024 of them unless Segments fixes 3 to 1024.
void GetOvalPolyPoints(const OvalShapeObject* oval, PolyPoints& points);
// The arc's points from StartAngle over ArcAngle, then the centre.
void GetArcPolyPoints(const ArcShapeObject* arc, PolyPoints& points);
// The curve's points from start to end, then the chord's midpoint.
void GetCurvePolyPoints(const CurveShapeObject* curve, PolyPoints& points);
// The curve children joined end to start; the closing point dropped.
void GetFigurePolyPoints(const Group2DObject* figure, PolyPoints& points);

// Maps points of the shape's frame into drawing coordinates in place.
void TransformPoints(const Object2DObject* shape, PolyPoints& points);

PointXY Bezier3(PointXY p0, PointXY p1, PointXY p2, double t);
PointXY Bezier4(PointXY p0, PointXY p1, PointXY p2, PointXY p3, double t);

// The automatic segment count of ovals, arcs and rounded rectangles for the size.
int32_t AutomaticSegments(const Object2DObject* shape, double size);
