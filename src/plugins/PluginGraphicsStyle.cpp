// The plug-in interface to a Graphics object's origin and text style, and
// the drawing of a control of the Control Manager into one.
#include <ombrix/graphics.h>
#include <ombrix/plugin.h>

#include "controls/native/OSControl.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"

namespace {
constexpr int32_t kBold = 1, kItalic = 2, kUnderline = 4;
} // namespace

extern "C" {

OMBRIX_API void OMBRGetGraphicsOrigin(RuntimeObject* object, int32_t* x, int32_t* y)
{
    Graphics* g = ContextOf(object);
    if (x) *x = g ? g->mOriginX : 0;
    if (y) *y = g ? g->mOriginY : 0;
}

OMBRIX_API void OMBRSetGraphicsOrigin(RuntimeObject* object, int32_t x, int32_t y)
{
    if (Graphics* g = ContextOf(object)) g->SetOrigin(x, y);
}

OMBRIX_API void OMBRGetGraphicsFontStyle(RuntimeObject* object, PluginGraphicsStyle* style)
{
    Graphics* g = ContextOf(object);
    if (!g || !style) return;
    // The record's slot holds a name from an earlier read, or nil.
    if (style->fontName) RuntimeUnlockString(style->fontName);
    style->fontName = g->mFontName.Storage();
    RuntimeLockString(style->fontName);
    style->size = int32_t(g->mTextSize);
    style->color = graphicsForeColorGetter(object, 0);
    const int32_t face = g->mTextFace & 0xFF;
    style->bold = (face & kBold) ? 1 : 0;
    style->italic = (face & kItalic) ? 1 : 0;
    style->underline = (face & kUnderline) ? 1 : 0;
    style->unit = g->mTextUnit;
}

OMBRIX_API void OMBRSetGraphicsStyle(RuntimeObject* object, PluginGraphicsStyle* style)
{
    Graphics* g = ContextOf(object);
    if (!g || !style) return;
    if (style->fontName) g->TextFont(string(style->fontName));
    g->TextSize(float(style->size));
    g->TextUnit(style->unit);
    graphicsForeColorSetter(object, 0, style->color);
    g->TextFace(uint8_t((style->bold ? kBold : 0) | (style->italic ? kItalic : 0) | (style->underline ? kUnderline : 0)));
}

OMBRIX_API void DrawOffscreenMacControl(RuntimeObject* object, void* controlRef)
{
    DrawControlIntoGraphics(ContextOf(object), static_cast<platform::carbon::ControlRef>(controlRef));
}

} // extern "C"
