/*
 * Maps a frame code and three flags to a window style, then paints that empty frame into a cairo
 * context. DrawWindowInto asks StyleForWindowType first, because the style picks the path: a
 * drawer is painted by hand with cairo calls, while the rest go through a real window that exists
 * just for the length of the call. Nothing is kept between calls.
 */
#include "cocoa/windows/WindowFrameSnapshot.h"

#include "cocoa/windows/OXActiveWindow.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Log.h"

WindowFrameStyle StyleForWindowType(long type, bool minimizable, bool resizable, bool closable)
{
    WindowFrameStyle s;
    switch (type) {
    case 0: case 6: case 8: case 13: s.mask = platform::appkit::kTitledWindowMask; break;
    case 1: case 9:
        s.mask = platform::appkit::kTitledWindowMask | platform::appkit::kUtilityWindowMask;
        s.panel = true;
        break;
    case 2: case 4: case 5: case 10: s.mask = platform::appkit::kBorderlessWindowMask; break;
    case 3:
        s.mask = platform::appkit::kTitledWindowMask | (resizable ? unsigned(platform::appkit::kResizableWindowMask) : 0u);
        return s;
    case 11: s.mask = platform::appkit::kTitledWindowMask | platform::appkit::kTexturedBackgroundWindowMask; break;
    case 12: s.drawer = true; return s;
    // An unknown code is still drawn: the flags below are added to the borderless mask, and the
    // cleared supported field is what makes DrawWindowInto log it.
    default:
        s.mask = platform::appkit::kBorderlessWindowMask;
        s.supported = false;
        break;
    }
    // Code 1 with closable alone gives titled 1, utility 16 and closable 2, so a mask of 19.
    if (closable) s.mask |= platform::appkit::kClosableWindowMask;
    if (resizable) s.mask |= platform::appkit::kResizableWindowMask;
    if (minimizable) s.mask |= platform::appkit::kMiniaturizableWindowMask;
    return s;
}

namespace {

// The drawer's frame: its background brush inside a bevelled border.
void DrawDrawerFrame(cairo_t* cr, double w, double h)
{
    cairo_set_source_rgb(cr, 0.91, 0.91, 0.91);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    // Half a unit in, the line covers whole pixels on an unscaled context: with w at 100 it fills
    // columns 0 and 99 instead of blurring across two.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    if (w > 6 && h > 6) {
        cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
        cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
        cairo_stroke(cr);
    }
}

} // namespace

void DrawWindowInto(cairo_t* cr, const std::string& title, long width, long height, long type, bool minimizable,
                    bool resizable, bool closable, bool showsResizeIndicator)
{
    if (!cr || width <= 0 || height <= 0) return;
    const WindowFrameStyle style = StyleForWindowType(type, minimizable, resizable, closable);
    if (!style.supported) platform::objc::NSLog("unsupported window type: %i", int(type));
    if (style.drawer) {
        DrawDrawerFrame(cr, double(width), double(height));
        return;
    }
    // An off-screen window of the style that always looks key, whose frame
    // is drawn as the window server shows it.
    namespace appkit = platform::appkit;
    // width and height are the outer size, but the window is made from a content rectangle, so the
    // frame's share has to come off first.
    const appkit::Rect content =
        appkit::Window::ContentRectForFrameRect(platform::quartz::MakeRect(0, 0, double(width), double(height)), style.mask);
    platform::objc::AutoreleaseScope pool;
    platform::objc::Ref<appkit::Window> window;
    if (style.panel)
        window = platform::objc::Ref<appkit::Window>::Retain(OXActivePanel::Make(content, style.mask).get());
    else
        window = platform::objc::Ref<appkit::Window>::Retain(OXActiveWindow::Make(content, style.mask).get());
    window->setTitle(title.c_str());
    window->setHasShadow(false);
    window->setShowsResizeIndicator(showsResizeIndicator);
    window->DrawStyledFrame(cr, {double(width), double(height)});
}
