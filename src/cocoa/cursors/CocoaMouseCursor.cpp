/*
 * Wraps one platform cursor, taken from a table of standard cursors or built from a picture scaled
 * to 16 by 16 with a checked hot spot. NewPictureCursor gets the picture's pixels through the
 * graphics hooks and gives up with nil at the first thing lacking. The cursor takes effect only
 * when set() is called.
 */
#include "cocoa/cursors/CocoaMouseCursor.h"

#include <ombrix/cursors.h>

#include <cairo.h>

#include "cocoa/panes/CocoaConversions.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/language/GraphicsHooks.h"
#include "platform/appkit/Window.h"

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

namespace {

// Several numbers share a cursor: 2, 10 and 6601 all give the left-right one. The caller takes its
// own reference, as the constructor does with Retain.
appkit::Cursor* StandardCursor(int id)
{
    switch (id) {
    case 0: return appkit::Cursor::openHandCursor();
    case 1: return appkit::Cursor::closedHandCursor();
    case 2:
    case 10:
    case 6601: return appkit::Cursor::resizeLeftRightCursor();
    case 3:
    case 11: return appkit::Cursor::resizeUpDownCursor();
    case 6: return appkit::Cursor::crosshairCursor();
    case 7: return appkit::Cursor::IBeamCursor();
    case 12: return appkit::Cursor::pointingHandCursor();
    case 6602: return appkit::Cursor::resizeLeftCursor();
    case 6603: return appkit::Cursor::resizeRightCursor();
    default: return appkit::Cursor::arrowCursor();
    }
}

// The image drawn at 16 by 16.
quartz::ImageRef Resized16(const quartz::ImageRef& image)
{
    // An empty side would make the scale below divide by zero.
    if (!image || image->Width() < 1 || image->Height() < 1) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    // The sides are scaled apart, so the proportions may change: a 32 by 64 image gets 0.5 and
    // 0.25. The scale must be set before the source, because cairo fixes a source to the
    // transformation in force when it is set.
    cairo_scale(cr, 16.0 / image->Width(), 16.0 / image->Height());
    cairo_set_source_surface(cr, image->Surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return quartz::Image::Adopt(surface, quartz::PixelFormat::ARGB32);
}

} // namespace

CocoaMouseCursor::CocoaMouseCursor(int id) : mCursor(platform::objc::Ref<appkit::Cursor>::Retain(StandardCursor(id))) {}

appkit::Point CocoaMouseCursor::HotSpotFor(long x, long y)
{
    const appkit::Rect image = quartz::MakeRect(0, 0, 16, 16);
    const appkit::Point flipped = FlipNSPointForRect({double(float(x)), double(float(y))}, image);
    // The test runs on the flipped point, and 16 itself is already outside: a flipped x of 20
    // gives the centre (8, 8).
    const bool inside = flipped.x >= 0 && flipped.x < 16 && flipped.y >= 0 && flipped.y < 16;
    return inside ? flipped : appkit::Point{8, 8};
}

CocoaMouseCursor::CocoaMouseCursor(const quartz::ImageRef& image, long x, long y)
    : mCursor(appkit::Cursor::Make(Resized16(image), HotSpotFor(x, y)))
{
}

void CocoaMouseCursor::setCursor(void* object)
{
    // The pointer must have been an Object* when it became void*, or the cast is undefined. Null
    // or another class of object leaves the present cursor in place.
    auto* cursor = dynamic_cast<appkit::Cursor*>(static_cast<platform::objc::Object*>(object));
    if (cursor) mCursor = platform::objc::Ref<appkit::Cursor>::Retain(cursor);
}

void CocoaMouseCursor::set()
{
    ResetCocoaMouseCursor();
    if (mCursor) mCursor->set();
}

void ResetCocoaMouseCursor()
{
    if (appkit::Window* key = appkit::Window::keyWindow()) key->resetCursorRects();
}

MouseCursor* NewPictureCursor(RuntimeObject* picture, long x, long y)
{
    auto parts = GetGraphicsHooks().pictureParts;
    PictureParts found;
    // The order matters: the hook may be unset, and `found` is filled only by a call that
    // succeeds.
    if (!picture || !parts || !parts(picture, &found) || !found.pixels) return nullptr;
    quartz::ImageRef image = found.pixels->getCGImageWithMask(false);
    if (!image) return nullptr;
    // The caller owns the new cursor.
    return new CocoaMouseCursor(image, x, y);
}

extern "C" OMBRIX_API void HideCocoaMouseCursor(void) { appkit::Cursor::hide(); }

extern "C" OMBRIX_API void ShowCocoaMouseCursor(void) { appkit::Cursor::unhide(); }
