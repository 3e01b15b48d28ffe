/*
 * Locks focus on a view for a drawing operation and undoes exactly that afterwards. mFocusLocked
 * carries the outcome from Setup to TearDown: when the view had focus already, TearDown leaves
 * focus, state and window alone.
 */
#include "graphics/quartz/CocoaGraphicsViewBacking.h"

#include "core/util/Assert.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Window.h"
#include "platform/quartz/GraphicsContext.h"

namespace appkit = platform::appkit;

CocoaGraphicsViewBacking::CocoaGraphicsViewBacking(appkit::View* view)
    : mView(platform::objc::Ref<appkit::View>::Retain(view))
{
    OX_CHECK_TEXT(view, "view");
}

bool CocoaGraphicsViewBacking::Setup()
{
    if (!mView) return false;
    if (appkit::View::focusView() == mView.get()) {
        mFocusLocked = false;
        return true;
    }
    if (!mView->lockFocusIfCanDraw()) return false;
    quartz::GraphicsContext::currentContext()->saveGraphicsState();
    mFocusLocked = true;
    return true;
}

void CocoaGraphicsViewBacking::TearDown()
{
    if (!mFocusLocked) return;
    mFocusLocked = false;
    // Undone in the reverse order of Setup: the state belongs to the context that the focus lock
    // made current, so it goes first.
    quartz::GraphicsContext::currentContext()->restoreGraphicsState();
    mView->unlockFocus();
    if (appkit::Window* window = mView->window()) {
        platform::objc::SEL flush = platform::objc::SelectorFromString("flushWindow");
        // Withdrawing the request left by an earlier TearDown before posting a new one keeps a
        // single flush pending.
        appkit::CancelPreviousPerformRequests(window, flush, mView.get());
        appkit::PerformSelectorAfterDelay(window, flush, mView.get(), 0.0);
    }
}

quartz::AffineTransform CocoaGraphicsViewBacking::AffineTransform()
{
    // A flipped view already counts downwards. Otherwise, with a height of 100, y 10 becomes 90.
    if (!mView || mView->isFlipped()) return quartz::AffineTransform::Identity();
    return FlipTransform(mView->bounds().size.height);
}

quartz::Color CocoaGraphicsViewBacking::ClearColor()
{
    if (mView)
        if (appkit::Window* window = mView->window()) return window->backgroundColor();
    return quartz::Color::White();
}
