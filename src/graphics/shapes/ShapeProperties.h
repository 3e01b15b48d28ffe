// What the shape classes share beyond their fields: making shapes from
// library code, the containment test behind Contains, and the property
// copies of each class.
#pragma once

#include "graphics/shapes/Object2D.h"

// A new shape of the class (one reference), nil when the class has no
// run-time class.
Object2DObject* NewShape(ObjectDefinition* definition);

// Contains by the kind tag: oval, arc, rounded rectangle, else rectangle.
bool ShapeContains(Object2DObject* shape, double x, double y);

// Every field of one shape onto another of the same class, the superclass's
// first; the kind tag and mImp stay, the Image and the strings are shared.
void CopyRectShapeProperties(RectShapeObject& to, const RectShapeObject& from);
void CopyRoundRectShapeProperties(RoundRectShapeObject& to, const RoundRectShapeObject& from);
void CopyOvalShapeProperties(OvalShapeObject& to, const OvalShapeObject& from);
void CopyArcShapeProperties(ArcShapeObject& to, const ArcShapeObject& from);
void CopyPixmapShapeProperties(PixmapShapeObject& to, const PixmapShapeObject& from);
void CopyStringShapeProperties(StringShapeObject& to, const StringShapeObject& from);
void CopyCurveShapeProperties(CurveShapeObject& to, const CurveShapeObject& from);
