// The platform cursor behind every cursor of the language: one NSCursor,
// a standard one chosen by number or one made from a picture and a hot
// spot; set() makes it current after the key window's cursor rectangles
// are built again.
#pragma once

#include <ombrix/objects.h>

#include "platform/appkit/Cursor.h"
#include "platform/quartz/Image.h"
#include "windows/cursors/MouseCursor.h"

class CocoaMouseCursor final : public MouseCursor {
public:
    CocoaMouseCursor() = default;
    // A standard cursor by number; unknown numbers give the arrow.
    explicit CocoaMouseCursor(int id);
    // A 16 by 16 cursor of the image; a hot spot outside it becomes its centre.
    CocoaMouseCursor(const platform::quartz::ImageRef& image, long x, long y);

    // Keeps an NSCursor; anything else is ignored.
    void setCursor(void* object) override;
    void* cursor() override { return mCursor.get(); }
    void set() override;

    // The hot spot of a 16-point cursor image for (x, y) from its top left.
    static platform::appkit::Point HotSpotFor(long x, long y);

private:
    platform::objc::Ref<platform::appkit::Cursor> mCursor;
};

// A new cursor of the picture (nil when it has no pixels); the picture
// services of the graphics subsystem give its image.
MouseCursor* NewPictureCursor(RuntimeObject* picture, long x, long y);

// The key window's cursor rectangles are built again.
void ResetCocoaMouseCursor();
