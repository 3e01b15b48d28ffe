// Windows of the headless window server ("NSWindow"): a content size, a
// background colour, a content view, and a backing store (a Cairo image
// surface of the content size) that the views draw into and that can be
// written to a PNG file. flushWindow counts the flushes: headless, the
// backing store is what the window shows.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Color.h"
#include "platform/quartz/Context.h"

namespace platform::appkit {

class View;

class Window final : public objc::Object {
    OX_OBJC_CLASS(Window, objc::Object)
public:
    // A window of the content size (whole points, at least 1 by 1), its
    // backing store painted with the background colour; one reference for
    // the caller.
    static objc::Ref<Window> Make(Size contentSize);

    Size contentSize() const { return {double(width_), double(height_)}; }
    View* contentView() const { return contentView_.get(); }
    // Takes the view as the content view, its frame the whole content.
    void setContentView(View* view);
    quartz::Color backgroundColor() const { return background_; }
    void setBackgroundColor(const quartz::Color& color) { background_ = color; }

    void flushWindow() { ++flushCount_; }
    int FlushCount() const { return flushCount_; }

    // The Quartz context on the backing store (base space: the content
    // area, origin at the bottom left).
    const quartz::ContextRef& BackingContext() const { return context_; }
    bool WritePNG(const std::string& path) const;

protected:
    ~Window() override;

private:
    Window(int width, int height);
    int width_;
    int height_;
    quartz::Color background_{0.925, 0.925, 0.925, 1};
    objc::Ref<View> contentView_;
    quartz::ContextRef context_;
    int flushCount_ = 0;
};

} // namespace platform::appkit
