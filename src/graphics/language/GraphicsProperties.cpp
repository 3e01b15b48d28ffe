// The properties of the Graphics class.
#include <algorithm>

#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/Pane.h"

namespace {

// Reaches the object's own fields, such as the clip size and page range; the callers below test
// the object or its context first.
RuntimeGraphics* Object(RuntimeObject* object) { return GraphicsObject(object); }
// On a null result the getters below answer 0, false or nil and the setters do nothing.
Graphics* Usable(RuntimeObject* object) { return UsableContext(object); }

bool FaceBit(RuntimeObject* object, int32_t bit)
{
    Graphics* g = Usable(object);
    return g && (g->mTextFace & bit) != 0;
}

// Changes one style and keeps the others by rewriting the whole face. With a face of 5 and a bit
// of 4, false gives 1 and true leaves 5.
void SetFaceBit(RuntimeObject* object, int32_t bit, bool value)
{
    if (Graphics* g = Usable(object)) {
        uint8_t face = uint8_t(g->mTextFace & 0xFF);
        g->TextFace(uint8_t(value ? face | bit : face & ~bit));
    }
}

} // namespace

extern "C" {

OMBRIX_API uint32_t graphicsForeColorGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    return g ? PackedColor(g->mForeColor) : 0;
}

OMBRIX_API void graphicsForeColorSetter(RuntimeObject* object, intptr_t, uint32_t color)
{
    if (Graphics* g = Usable(object)) {
        RGBColor wide = WideColor(color);
        g->RGBForeColor(&wide);
    }
}

OMBRIX_API int32_t graphicsWidthGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    if (!g) return 0;
    // A clipped object answers with the width RuntimeGraphicsClip worked out, not the pane's. In a
    // parent 100 wide, a clip at x = 30 asking for 90 gets 70. That function calls this getter on
    // the parent, so a clip within a clip is measured against the inner one.
    if (Object(object)->parent) return Object(object)->clipWidth;
    return g->mPane ? g->mPane->mWidth : 0;
}

OMBRIX_API int32_t graphicsHeightGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    if (!g) return 0;
    // Likewise for the height: a clip at y = 60 in a parent 50 high has 0, not -10.
    if (Object(object)->parent) return Object(object)->clipHeight;
    return g->mPane ? g->mPane->mHeight : 0;
}

OMBRIX_API stringStorage* graphicsTextFontGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    return g ? g->mFontName.ExtractStringStorage() : nullptr;
}

OMBRIX_API void graphicsTextFontSetter(RuntimeObject* object, intptr_t, stringStorage* name)
{
    if (Graphics* g = Usable(object)) g->TextFont(string(name));
}

OMBRIX_API int32_t graphicsTextSizeGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    // A fraction in the context's size is cut off, so 10.5 reads as 10.
    return g ? int32_t(g->mTextSize) : 0;
}

OMBRIX_API void graphicsTextSizeSetter(RuntimeObject* object, intptr_t, int32_t size)
{
    if (Graphics* g = Usable(object)) g->TextSize(float(size));
}

// Copies and the page range are read from the object itself and need no usable context, just an
// object that is not nil.
OMBRIX_API int32_t graphicsCopiesGetter(RuntimeObject* object, intptr_t) { return object ? Object(object)->copies : 0; }

OMBRIX_API int32_t graphicsFirstPageGetter(RuntimeObject* object, intptr_t)
{
    return object ? Object(object)->firstPage : 0;
}

OMBRIX_API int32_t graphicsLastPageGetter(RuntimeObject* object, intptr_t)
{
    return object ? Object(object)->lastPage : 0;
}

OMBRIX_API bool graphicsBoldGetter(RuntimeObject* object, intptr_t) { return FaceBit(object, kFaceBold); }
OMBRIX_API void graphicsBoldSetter(RuntimeObject* object, intptr_t, bool value) { SetFaceBit(object, kFaceBold, value); }
OMBRIX_API bool graphicsItalicGetter(RuntimeObject* object, intptr_t) { return FaceBit(object, kFaceItalic); }
OMBRIX_API void graphicsItalicSetter(RuntimeObject* object, intptr_t, bool value)
{
    SetFaceBit(object, kFaceItalic, value);
}
OMBRIX_API bool graphicsUnderlineGetter(RuntimeObject* object, intptr_t) { return FaceBit(object, kFaceUnderline); }
OMBRIX_API void graphicsUnderlineSetter(RuntimeObject* object, intptr_t, bool value)
{
    SetFaceBit(object, kFaceUnderline, value);
}

OMBRIX_API int32_t graphicsPenWidthGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    return g ? g->mPenWidth : 0;
}

OMBRIX_API void graphicsPenWidthSetter(RuntimeObject* object, intptr_t, int32_t width)
{
    // PenSize takes both dimensions, so the height is handed back unchanged; the height setter
    // does the same with the width.
    if (Graphics* g = Usable(object)) g->PenSize(width, g->mPenHeight);
}

OMBRIX_API int32_t graphicsPenHeightGetter(RuntimeObject* object, intptr_t)
{
    Graphics* g = Usable(object);
    return g ? g->mPenHeight : 0;
}

OMBRIX_API void graphicsPenHeightSetter(RuntimeObject* object, intptr_t, int32_t height)
{
    if (Graphics* g = Usable(object)) g->PenSize(g->mPenWidth, height);
}

// Reads true for any object, nil included, whatever was assigned before.
OMBRIX_API bool graphicsUseOldRendererGetter(RuntimeObject*, intptr_t) { return true; }

// The value is ignored, though the object still goes through UsableContext as in the other
// setters.
OMBRIX_API void graphicsUseOldRendererSetter(RuntimeObject* object, intptr_t, bool) { (void)Usable(object); }

// Not a row of the property table, hence no intptr_t argument. The 0 for an unusable object is
// also a valid unit, which ConvertPointsToTextUnit treats as points.
OMBRIX_API uint8_t GraphicsTextUnitGetter(RuntimeObject* object)
{
    Graphics* g = Usable(object);
    return g ? g->mTextUnit : 0;
}

OMBRIX_API void GraphicsTextUnitSetter(RuntimeObject* object, uint8_t unit)
{
    if (Graphics* g = Usable(object)) g->TextUnit(unit);
}

} // extern "C"
