// Draws a tree of shapes on a drawing context for one DrawObject call.
// Outline shapes become integer polygons of their tessellation: filled in
// the fill colour, outlined by a one-pixel polyline or, for borders of 1.5
// pixels and more, by a filled band half outside and half inside. Ovals
// that stand upright use the context's own oval operations; text and
// pictures are drawn through offscreen panes when turned. Every shape is
// drawn between a snapshot and a restore of the context's state, and
// groups are entered at most 128 levels deep.
#pragma once

#include <ombrix/arrays.h>

#include "graphics/shapes/ShapeGeometry.h"

class Graphics;
struct RuntimeGraphics;

class ShapePlotter {
public:
    // offsetX and offsetY are added to every coordinate the context receives.
    ShapePlotter(Graphics* graphics, int32_t offsetX, int32_t offsetY);
    virtual ~ShapePlotter();
    ShapePlotter(const ShapePlotter&) = delete;
    ShapePlotter& operator=(const ShapePlotter&) = delete;

    // Draws the shape as it stands, entering at most depth group levels.
    virtual void Plot(Object2DObject* object, long depth);
    // Draws the shape with its reference point moved by (dx, dy), and puts it back.
    virtual void Plot(Object2DObject* object, double dx, double dy, long depth = 128);
    virtual void PlotArcOrCurve(Object2DObject* shape);
    virtual void PlotOval(OvalShapeObject* oval);
    virtual void PlotRect(RectShapeObject* rect);
    virtual void PlotString(StringShapeObject* text);
    virtual void PlotPixmap(PixmapShapeObject* pixmap);
    virtual void PlotFigure(Group2DObject* figure);
    virtual void PlotPolyPoints(Object2DObject* shape, PolyPoints& points);

    void ApplyFillColor(Object2DObject* shape);
    void ApplyBorderColor(Object2DObject* shape);

protected:
    bool FillVisible(const Object2DObject* shape);
    bool BorderVisible(const Object2DObject* shape);
    // The polygon array for count points, reused while it is large enough;
    // its upper bound is 2 * count. Nil when none can be made.
    int32_t* PolygonArray(uint32_t count);
    // Fills or strokes the first count points written into PolygonArray.
    void DrawPolygonArray(bool fill);
    // One segment of a one-pixel outline.
    void Segment(PointXY from, PointXY to);

    Graphics* mGraphics;
    int32_t mOffsetX;
    int32_t mOffsetY;

private:
    // Buffers of one plot call.
    PolyPoints mPoints;
    PolyPoints mOuter;
    PolyPoints mInner;
    RuntimeArrayObject* mArray = nullptr;
};

// Sets the context up for the shape's text: font, size times Scale, face, colour.
void PrepareContext(Graphics* graphics, StringShapeObject* shape);

// Replaces the box inside a square pane by the bounds of the box turned by
// angle about its centre, with a pixel of margin on each side.
void FindRotatedBoxBounds(long* left, long* top, long* width, long* height, double angle);

// What DrawObject and DrawPicture call: plots the shape with the Graphics
// object's drawing offset, moved by (dx, dy).
void PlotObjectOnGraphics(RuntimeGraphics* graphics, RuntimeObject* shape, int32_t dx, int32_t dy, int32_t depth);
