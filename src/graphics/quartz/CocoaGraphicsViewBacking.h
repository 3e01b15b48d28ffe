// The backing of a view that may be drawn into at any time: it locks the
// view's focus itself, unless the view is in its own drawing pass already,
// and after drawing asks the view's window for one flush on the next pass
// of the run loop, however many operations drew.
#pragma once

#include "graphics/quartz/CocoaGraphicsBacking.h"
#include "platform/appkit/View.h"

class CocoaGraphicsViewBacking final : public CocoaGraphicsBacking {
public:
    // A nil view is reported as an internal error; such a backing never draws.
    explicit CocoaGraphicsViewBacking(platform::appkit::View* view);

    bool Setup() override;
    void TearDown() override;
    quartz::AffineTransform AffineTransform() override;
    // The background colour of the view's window (white without a window).
    quartz::Color ClearColor() override;

    platform::appkit::View* View() const { return mView.get(); }

private:
    platform::objc::Ref<platform::appkit::View> mView;
    bool mFocusLocked = false;
};
