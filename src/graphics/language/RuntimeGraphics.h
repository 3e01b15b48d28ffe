// The language's Graphics object: a thin shell around a drawing context.
// Each member checks for a cancelled print job, adds the drawing offset (the
// pane's top-left, and for a clipped object the clip origin), and calls one
// operation of the context. A clipped object keeps the object it was
// clipped from locked.
#pragma once

#include <ombrix/graphics.h>
#include <ombrix/objects.h>

#include <cstdint>

#include "core/util/Rect.h"

class Graphics;
struct ObjectDefinition;

struct RuntimeGraphics {
    RuntimeObject header;
    Graphics* mImp;  // one reference, owned
    int32_t copies;
    int32_t firstPage;
    int32_t lastPage;
    RuntimeGraphics* parent;  // locked for the life of this object; nil unless clipped
    int32_t clipX;            // the clip origin summed over the chain of clips
    int32_t clipY;
    int32_t clipWidth;
    int32_t clipHeight;

    // The drawing offset: the pane's top-left, plus the clip origin when clipped.
    void GetOffset(int& x, int& y) const;
    static void PrepareForDrawing() {}
};

ObjectDefinition* GraphicsClass();

// A new Graphics object holding the context (with one more reference of
// its own); nil when the Graphics class is not registered.
RuntimeGraphics* NewGraphicsObject(Graphics* context);

// The object's context, nil for a nil object or one without a context.
inline Graphics* ContextOf(RuntimeObject* object)
{
    return object ? reinterpret_cast<RuntimeGraphics*>(object)->mImp : nullptr;
}

// Whether the object draws a printed page whose job has been cancelled:
// then members return at once.
bool PrintCancelled(const RuntimeGraphics* graphics);

inline RuntimeGraphics* GraphicsObject(RuntimeObject* object) { return reinterpret_cast<RuntimeGraphics*>(object); }

// The context of an object whose member may run: nil, and the member does
// nothing, for a nil object, one without a context, or a cancelled print job.
inline Graphics* UsableContext(RuntimeObject* object)
{
    RuntimeGraphics* graphics = GraphicsObject(object);
    if (!graphics || PrintCancelled(graphics)) return nullptr;
    return graphics->mImp;
}

// The Rect of a member's x, y, width and height moved by the offset, each
// sum truncated to 16 bits.
Rect OffsetRect(const RuntimeGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
