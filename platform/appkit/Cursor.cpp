/*
 * Keeps one process-wide current cursor and a count of outstanding hides, both held in file-level
 * globals. The standard cursors are built on first request and shared from then on, while image
 * cursors are made anew for each caller. Setting a cursor only records it here, and the hide count
 * is independent of which cursor is current.
 */
#include "platform/appkit/Cursor.h"

namespace platform::appkit {

namespace {

Cursor* gCurrent = nullptr;
int gHideCount = 0;

} // namespace

// The function-local static is built on the first call, and its initial reference is never given
// up, so the retain and release in set() cannot destroy a standard cursor.
#define OX_STANDARD_CURSOR(function, name)                                            \
    Cursor* Cursor::function()                                                        \
    {                                                                                 \
        static Cursor* cursor = new Cursor(name, nullptr, Point{0, 0});               \
        return cursor;                                                                \
    }
OX_STANDARD_CURSOR(arrowCursor, "arrow")
OX_STANDARD_CURSOR(IBeamCursor, "IBeam")
OX_STANDARD_CURSOR(crosshairCursor, "crosshair")
OX_STANDARD_CURSOR(openHandCursor, "openHand")
OX_STANDARD_CURSOR(closedHandCursor, "closedHand")
OX_STANDARD_CURSOR(pointingHandCursor, "pointingHand")
OX_STANDARD_CURSOR(resizeLeftRightCursor, "resizeLeftRight")
OX_STANDARD_CURSOR(resizeUpDownCursor, "resizeUpDown")
OX_STANDARD_CURSOR(resizeLeftCursor, "resizeLeft")
OX_STANDARD_CURSOR(resizeRightCursor, "resizeRight")
OX_STANDARD_CURSOR(operationNotAllowedCursor, "operationNotAllowed")
#undef OX_STANDARD_CURSOR

objc::Ref<Cursor> Cursor::Make(quartz::ImageRef image, Point hotSpot)
{
    return objc::Ref<Cursor>::Adopt(new Cursor("image", std::move(image), hotSpot));
}

void Cursor::set()
{
    // The current cursor is kept alive while it is current.
    if (gCurrent == this) return;
    // The global owns one reference, so an image cursor stays alive here after its maker drops its
    // own Ref, until another cursor replaces it.
    retain();
    if (gCurrent) gCurrent->release();
    gCurrent = this;
}

// Before any set() this answers the arrow without recording it as current, so callers get a cursor
// either way.
Cursor* Cursor::currentCursor() { return gCurrent ? gCurrent : arrowCursor(); }

void Cursor::hide() { ++gHideCount; }

void Cursor::unhide()
{
    // Stopping at zero keeps a surplus unhide from cancelling a later hide: unhide, hide leaves 1,
    // hidden. Two hides and one unhide also leave 1.
    if (gHideCount > 0) --gHideCount;
}

bool Cursor::IsHidden() { return gHideCount > 0; }

OX_OBJC_DEFINE_CLASS(Cursor, "NSCursor");
OX_OBJC_METHOD(Cursor, "set", &Cursor::set);
OX_OBJC_CLASS_METHOD(Cursor, "arrowCursor", &Cursor::arrowCursor);
OX_OBJC_CLASS_METHOD(Cursor, "IBeamCursor", &Cursor::IBeamCursor);
OX_OBJC_CLASS_METHOD(Cursor, "crosshairCursor", &Cursor::crosshairCursor);
OX_OBJC_CLASS_METHOD(Cursor, "openHandCursor", &Cursor::openHandCursor);
OX_OBJC_CLASS_METHOD(Cursor, "closedHandCursor", &Cursor::closedHandCursor);
OX_OBJC_CLASS_METHOD(Cursor, "pointingHandCursor", &Cursor::pointingHandCursor);
OX_OBJC_CLASS_METHOD(Cursor, "resizeLeftRightCursor", &Cursor::resizeLeftRightCursor);
OX_OBJC_CLASS_METHOD(Cursor, "resizeUpDownCursor", &Cursor::resizeUpDownCursor);
OX_OBJC_CLASS_METHOD(Cursor, "resizeLeftCursor", &Cursor::resizeLeftCursor);
OX_OBJC_CLASS_METHOD(Cursor, "resizeRightCursor", &Cursor::resizeRightCursor);
OX_OBJC_CLASS_METHOD(Cursor, "operationNotAllowedCursor", &Cursor::operationNotAllowedCursor);
OX_OBJC_CLASS_METHOD(Cursor, "currentCursor", &Cursor::currentCursor);
OX_OBJC_CLASS_METHOD(Cursor, "hide", &Cursor::hide);
OX_OBJC_CLASS_METHOD(Cursor, "unhide", &Cursor::unhide);

} // namespace platform::appkit
