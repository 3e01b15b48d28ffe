// The language classes of the shape controls: Rectangle, RoundRectangle,
// Oval and Line, their objects (the control record, then the shape's
// properties), their CreatePane hooks and the accessors that keep each
// property both in the object and in the pane.
#pragma once

#include <ombrix/passivecontrols.h>

#include <cstdint>

#include "controls/shapes/ShapePanes.h"
#include "windows/controls/RuntimeControl.h"

struct ObjectDefinition;

struct RectangleObject {
    RuntimeControl control;
    uint32_t fillColor;
    uint32_t topLeftColor;
    uint32_t bottomRightColor;
    int16_t borderWidth;
};

struct RoundRectObject {
    RuntimeControl control;
    uint32_t fillColor;
    uint32_t borderColor;
    int16_t borderWidth;
    int16_t ovalWidth;
    int16_t ovalHeight;
};

struct OvalObject {
    RuntimeControl control;
    uint32_t fillColor;
    uint32_t borderColor;
    int16_t borderWidth;
};

struct LineObject {
    RuntimeControl control;
    int32_t x1;
    int32_t x2;
    int32_t y1;
    int32_t y2;
    int16_t borderWidth;
    uint32_t lineColor;
};

ObjectDefinition* RectangleClass();
ObjectDefinition* RoundRectClass();
ObjectDefinition* OvalClass();
ObjectDefinition* LineClass();

// The events every shape class declares, by row.
enum ShapeEventRow { kShapeMouseDown = 0, kShapeMouseDrag = 1, kShapeMouseUp = 2 };
// The handler the control's class gives the event of its shape; nil when none.
RuntimeCode ShapeEventCode(ShapeKind kind, RuntimeControl* control, ShapeEventRow row);

// The parameter of a shape property for the pane property accessors: the
// field of the object (bits 0-9) and the pane's copy, the same for either
// look (bits 10-19 and 20-29).
constexpr intptr_t ShapeParam(size_t controlOffset, ShapeField paneField)
{
    return intptr_t(controlOffset) | (intptr_t(paneField) << 10) | (intptr_t(paneField) << 20);
}

// The pane rectangle of a line: the two points with the pen round them
// (h = width ÷ 2 before, width − h after).
Rect LineBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t borderWidth);
