// Cursors ("NSCursor"): the standard cursors by name, cursors made from an
// image and a hot spot, and the one current cursor, recorded (headless, it
// is not drawn). hide and unhide nest.
#pragma once

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Image.h"

namespace platform::appkit {

class Cursor final : public objc::Object {
    OX_OBJC_CLASS(Cursor, objc::Object)
public:
    // The standard cursors, one object each for the life of the process.
    static Cursor* arrowCursor();
    static Cursor* IBeamCursor();
    static Cursor* crosshairCursor();
    static Cursor* openHandCursor();
    static Cursor* closedHandCursor();
    static Cursor* pointingHandCursor();
    static Cursor* resizeLeftRightCursor();
    static Cursor* resizeUpDownCursor();
    static Cursor* resizeLeftCursor();
    static Cursor* resizeRightCursor();
    static Cursor* operationNotAllowedCursor();
    // A cursor of the image with the hot spot (image coordinates, origin at
    // the top left); one reference for the caller.
    static objc::Ref<Cursor> Make(quartz::ImageRef image, Point hotSpot);

    void set();
    static Cursor* currentCursor();
    static void hide();
    static void unhide();
    // Whether a hide is in force.
    static bool IsHidden();

    // "arrow", "IBeam" and so on; "image" for an image cursor.
    const std::string& Name() const { return name_; }
    const quartz::ImageRef& image() const { return image_; }
    Point hotSpot() const { return hotSpot_; }

private:
    Cursor(std::string name, quartz::ImageRef image, Point hotSpot)
        : name_(std::move(name)), image_(std::move(image)), hotSpot_(hotSpot)
    {
    }
    std::string name_;
    quartz::ImageRef image_;
    Point hotSpot_;
};

} // namespace platform::appkit
