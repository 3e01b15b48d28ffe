// Clip: a Graphics object drawing into a rectangle of another.
#include <algorithm>

#include "graphics/context/CoordinateMath.h"
#include "graphics/context/ClippedGraphics.h"
#include "graphics/language/RuntimeGraphics.h"

extern "C" OMBRIX_API RuntimeObject* RuntimeGraphicsClip(RuntimeObject* object, int32_t x, int32_t y, int32_t width,
                                                         int32_t height)
{
    Graphics* parentContext = UsableContext(object);
    if (!parentContext) return nullptr;
    RuntimeGraphics* parent = GraphicsObject(object);
    auto* context = new ClippedGraphics(parentContext, x, y, width, height);
    RuntimeGraphics* clipped = NewGraphicsObject(context);
    context->Release();  // the object holds its own reference
    if (!clipped) return nullptr;
    RuntimeLockObject(&parent->header);
    clipped->parent = parent;
    clipped->clipX = Held(int64_t(x) + parent->clipX);
    clipped->clipY = Held(int64_t(y) + parent->clipY);
    // Never larger than what is left of the parent, and never negative.
    int64_t room = int64_t(graphicsWidthGetter(object, 0)) - x;
    clipped->clipWidth = int32_t(std::max<int64_t>(0, std::min<int64_t>(width, room)));
    room = int64_t(graphicsHeightGetter(object, 0)) - y;
    clipped->clipHeight = int32_t(std::max<int64_t>(0, std::min<int64_t>(height, room)));
    return &clipped->header;
}
