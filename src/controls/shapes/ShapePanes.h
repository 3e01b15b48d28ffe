// The panes of the four shape controls (Rectangle, RoundRectangle, Oval,
// Line): each draws its shape from fields it keeps beside the control's own
// copy and raises MouseDown, MouseDrag and MouseUp on its control. The
// platform panes derive from these and keep their drawing and mouse rules.
#pragma once

#include <cstdint>

#include "windows/panes/SubPane.h"

class Graphics;

// The shapes, in the order their classes are described.
enum class ShapeKind { kRectangle, kRoundRectangle, kOval, kLine };

// The fields a shape's properties name (the pane half of the property
// parameter, ShapeClasses.h).
enum ShapeField {
    kShapeNoField = 0,
    kShapeFillColor,
    kShapeTopLeftColor,
    kShapeBottomRightColor,
    kShapeBorderColor,
    kShapeBorderWidth,
    kShapeOvalWidth,
    kShapeOvalHeight,
    kShapeLineColor,
};

// What the four panes share: the owning control (not counted; set by
// CreatePane) and the mouse rule of the shapes.
struct ShapePane : SubPane {
    ShapePane(ShapeKind kind, SubPane* parent, int panelIndex, Rect bounds)
        : SubPane(parent, panelIndex, bounds), mKind(kind) {}

    // A disabled pane takes no click; without a MouseDown handler neither;
    // otherwise MouseDown decides, with the pane locked: true captures the
    // mouse; a pane that died in the handler counts the click as handled.
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool MouseDownFallsThrough() override { return true; }

    // The pane's copy of a property's field; nil when the shape has none.
    // Colours are 32-bit, widths and oval sizes 16-bit.
    virtual int32_t* IntField(ShapeField) { return nullptr; }
    virtual int16_t* ShortField(ShapeField) { return nullptr; }

    ShapeKind mKind;
    RuntimeControl* mControl = nullptr;
};

// A filled rectangle with a bevel: top and left edges in one colour, bottom
// and right in the other, |border width| pixels deep.
struct EditRect : ShapePane {
    EditRect(SubPane* parent, int panelIndex, Rect bounds) : ShapePane(ShapeKind::kRectangle, parent, panelIndex, bounds) {}
    void Redraw(Graphics* g) override;
    // What is erased on the rectangle takes its fill colour.
    bool HasSpecialBackground() override { return true; }
    int32_t* IntField(ShapeField field) override;
    int16_t* ShortField(ShapeField field) override;

    uint32_t mFillColor = 0;
    uint32_t mTopLeftColor = 0;
    uint32_t mBottomRightColor = 0;
    int16_t mBorderWidth = 0;
};

struct EditRoundRect : ShapePane {
    EditRoundRect(SubPane* parent, int panelIndex, Rect bounds)
        : ShapePane(ShapeKind::kRoundRectangle, parent, panelIndex, bounds) {}
    void Redraw(Graphics* g) override;
    void ResizePane(const Rect* bounds, bool redraw) override { SubPane::ResizePane(bounds, redraw); }
    int32_t* IntField(ShapeField field) override;
    int16_t* ShortField(ShapeField field) override;

    uint32_t mFillColor = 0;
    uint32_t mBorderColor = 0;
    int16_t mBorderWidth = 0;
    int16_t mOvalWidth = 0;
    int16_t mOvalHeight = 0;
};

struct EditOval : ShapePane {
    EditOval(SubPane* parent, int panelIndex, Rect bounds) : ShapePane(ShapeKind::kOval, parent, panelIndex, bounds) {}
    void Redraw(Graphics* g) override;
    void ResizePane(const Rect* bounds, bool redraw) override { SubPane::ResizePane(bounds, redraw); }
    int32_t* IntField(ShapeField field) override;
    int16_t* ShortField(ShapeField field) override;

    uint32_t mFillColor = 0;
    uint32_t mBorderColor = 0;
    int16_t mBorderWidth = 0;
};

// A line between two points in window coordinates, with a square pen of
// the border width; it takes only the clicks near the line.
struct EditLine : ShapePane {
    EditLine(SubPane* parent, int panelIndex, Rect bounds) : ShapePane(ShapeKind::kLine, parent, panelIndex, bounds) {}
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void MovePane(const Rect& bounds, bool redraw) override { SubPane::MovePane(bounds, redraw); }
    // Invalidates the rectangle the two points span, grown by the whole border width.
    void InvalidatePane(bool erase) override;
    // Draws with the points moved so that their smallest x and y land on (x, y).
    void DrawIntoOffscreen(Graphics* g, long x, long y) override;
    int32_t* IntField(ShapeField field) override;
    int16_t* ShortField(ShapeField field) override;
    // The area InvalidatePane marks.
    Rect InvalidArea() const;

    int32_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0;
    uint32_t mLineColor = 0;
    int16_t mBorderWidth = 0;
};

// Whether a click at (x, y) lies near enough to the line through the two
// points: within about 5.9 pixels, c² ÷ (dx² + dy²) ≤ 35 with c the cross
// product, in integers wide enough for any 32-bit coordinates. Two equal
// points take every click.
bool LineTakesClick(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);
