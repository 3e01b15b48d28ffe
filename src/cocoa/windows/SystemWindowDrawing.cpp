/*
 * Draws a picture of a window's frame for a given frame type, reports the frame's measures and
 * reads single screen pixels. The frame type is first turned into a window type, and both the
 * measures and the drawing start from that number. SystemDrawWindow adds the measures to the
 * content size, draws the frame into a new drawable, lays the backdrop over the content and
 * returns the drawable as a picture.
 */
#include "cocoa/windows/SystemWindowDrawing.h"

#include <ombrix/system.h>

#include <algorithm>

#include "cocoa/windows/WindowFrameSnapshot.h"
#include "cocoa/windows/WindowImpCocoa.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "platform/quartz/Context.h"
#include "text/String.h"

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

int32_t WindowTypeForFrame(int32_t frameType)
{
    // The two numberings don't run in step, so the table is needed: 3 gives 1, 4 stays 4 and 7
    // gives 9. A number outside 0 to 11 gives 0.
    switch (frameType) {
    case 0: return 8;
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 7: return 9;
    case 8: return 10;
    case 9: return 11;
    case 10: return 12;
    case 11: return 13;
    default: return 0;
    }
}

WindowMetrics MetricsForFrame(int32_t frameType)
{
    // The frame drawn for the type with every box, as the snapshot draws it.
    const WindowFrameStyle style = StyleForWindowType(WindowTypeForFrame(frameType), true, true, true);
    // A drawer has no measures here, so its picture would be exactly as large as the content.
    if (style.drawer) return {};
    const appkit::FrameExtents x = appkit::ExtentsForStyle(style.mask);
    return {int32_t(x.top), int32_t(x.left), int32_t(x.bottom)};
}

void SystemGetWindowMetrics(RuntimeObject*, int32_t frameType, int32_t* captionHeight, int32_t* borderWidth,
                            int32_t* borderHeight)
{
    const WindowMetrics m = MetricsForFrame(frameType);
    // A caller may pass null for a measure it doesn't need.
    if (captionHeight) *captionHeight = m.captionHeight;
    if (borderWidth) *borderWidth = m.borderWidth;
    if (borderHeight) *borderHeight = m.borderHeight;
}

RuntimeObject* SystemDrawWindow(RuntimeObject*, stringStorage* title, int32_t width, int32_t height, int32_t frameType,
                                bool minBox, bool maxBox, bool closeBox, bool growBox, RuntimeObject* backDrop,
                                bool stretchBackDrop, uint32_t pictureFillColor)
{
    (void)maxBox;
    if (width <= 0 || height <= 0) return nullptr;
    const WindowMetrics m = MetricsForFrame(frameType);
    // Added in 64 bits, so a width near the 32-bit limit can't overflow. The check against the
    // largest side must come before the casts to 16 bits below.
    const int64_t w = int64_t(width) + 2 * m.borderWidth, h = int64_t(height) + m.captionHeight + m.borderHeight;
    if (w > appkit::kMaxWindowSide || h > appkit::kMaxWindowSide) return nullptr;
    auto* drawable = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
    quartz::ContextRef context = drawable->IsValid() ? drawable->getContext() : nullptr;
    if (!context) {
        drawable->removeReference();
        return nullptr;
    }
    context->BeginDrawing();
    cairo_t* cr = context->Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);  // y down from the top left
    // The color is read as 0xRRGGBB: 0xFF8000 gives 1.0, about 0.5 and 0.
    cairo_set_source_rgb(cr, ((pictureFillColor >> 16) & 0xFF) / 255.0, ((pictureFillColor >> 8) & 0xFF) / 255.0,
                         (pictureFillColor & 0xFF) / 255.0);
    cairo_paint(cr);
    const string text(title);
    DrawWindowInto(cr, std::string(text.GetUTF8String().CString()), long(w), long(h),
                   WindowTypeForFrame(frameType), minBox, growBox, closeBox, growBox);
    // Brings back the context's own matrix, which the backdrop below relies on.
    cairo_restore(cr);
    context->EndDrawing();

    // The backdrop inside the content: stretched over it, or at its top
    // left at its own size, cut to the content.
    if (backDrop && IsPicture(backDrop))
        if (quartz::ImageRef image = PictureImage(AsPicture(backDrop), false)) {
            const double cw = double(width), ch = double(height);
            // Cut to the content, never enlarged. With content of 200 by 100, a caption of 22 and
            // no borders, h is 122: an unstretched picture of 50 by 40 lands at y 60, just under
            // the caption, and one of 500 by 300 supplies its piece from y 200 up.
            const double pw = std::min(double(image->Width()), cw), ph = std::min(double(image->Height()), ch);
            const double dw = stretchBackDrop ? cw : pw, dh = stretchBackDrop ? ch : ph;
            // Base space is y up: the content's top is h - caption.
            const quartz::Rect dest = quartz::MakeRect(m.borderWidth, double(h) - m.captionHeight - dh, dw, dh);
            // The picture's top-left piece, in its own space (y up).
            const quartz::Rect source = quartz::MakeRect(0, double(image->Height()) - ph, pw, ph);
            context->BeginDrawing();
            context->DrawImage(dest, *image, source);
            context->EndDrawing();
        }
    PictureObject* picture = NewPictureWithDrawable(drawable);
    return picture ? &picture->header : nullptr;
}

uint32_t systemPixel(RuntimeObject*, int32_t x, int32_t y)
{
    return appkit::TheWindowServer().ScreenPixel({double(x), double(y)});
}
