/*
 * Makes and tears down the language's Graphics objects and moves a member's coordinates into the
 * window's. Each object owns one reference to its context, taken in NewGraphicsObject and given
 * back in the destructor.
 */
#include "graphics/context/CoordinateMath.h"
#include "graphics/language/RuntimeGraphics.h"

#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/GraphicsHooks.h"
#include "windows/Pane.h"

extern "C" OMBRIX_API const int32_t kGraphicsInstanceSize = int32_t(sizeof(RuntimeGraphics));

// A pane at (10, 20) and a clip origin of (5, 5) give (15, 25). clipX and clipY already hold the
// sum over the chain of clips, so the parent is only tested, not asked.
void RuntimeGraphics::GetOffset(int& x, int& y) const
{
    x = y = 0;
    if (mImp && mImp->mPane) {
        x = mImp->mPane->mBounds.left;
        y = mImp->mPane->mBounds.top;
    }
    if (parent) {
        x = Held(int64_t(x) + clipX);
        y = Held(int64_t(y) + clipY);
    }
}

RuntimeGraphics* NewGraphicsObject(Graphics* context)
{
    auto* object = reinterpret_cast<RuntimeGraphics*>(CreateInstance(GraphicsClass()));
    if (!object) return nullptr;
    if (context) context->Retain();
    object->mImp = context;
    return object;
}

// Needs a print context, an installed hook and a pane; if one of them is missing, the job counts
// as not cancelled.
bool PrintCancelled(const RuntimeGraphics* graphics)
{
    if (!graphics || !graphics->mImp || !graphics->mImp->mIsPrintContext) return false;
    auto* check = GetGraphicsHooks().printPaneHasCancelled;
    return check && graphics->mImp->mPane && check(graphics->mImp->mPane);
}

Rect OffsetRect(const RuntimeGraphics* graphics, int32_t x, int32_t y, int32_t width, int32_t height)
{
    int ox, oy;
    graphics->GetOffset(ox, oy);
    int16_t left = Edge(int64_t(x) + ox), top = Edge(int64_t(y) + oy);
    // Right and bottom are measured from the edges already truncated: x 5 with an offset of 10 and
    // a width of 100 gives 15 and 115.
    return Rect{top, left, Edge(int64_t(top) + height), Edge(int64_t(left) + width)};
}

extern "C" OMBRIX_API void RuntimeGraphicsDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* graphics = reinterpret_cast<RuntimeGraphics*>(object);
    // The context first: a clipped context refers to its parent's.
    if (Graphics* imp = graphics->mImp) {
        graphics->mImp = nullptr;
        imp->Release();
    }
    if (RuntimeGraphics* parent = graphics->parent) {
        graphics->parent = nullptr;
        RuntimeUnlockObject(&parent->header);
    }
}
