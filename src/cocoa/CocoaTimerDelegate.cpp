#include "cocoa/CocoaTimerDelegate.h"

#include "app/ApplicationObject.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/AutoreleasePool.h"

using platform::appkit::RunLoop;
using platform::appkit::Timer;

void OXTimerInvocer::timerFireMethod(platform::objc::Object*)
{
    platform::objc::AutoreleaseScope pool;
    TimerControl* timer = mOXTimer;
    // The Action is compiled code called from the run loop, not from an
    // event's dispatch: a raise in it goes to the App object like one in
    // any event handler, and the run loop goes on.
    RunUnderApplicationExceptionHandling([timer] { TimerCallBack(timer); });
}

CocoaTimerDelegate::~CocoaTimerDelegate()
{
    mTimerControl = nullptr;
    DestroyTimer();
}

void CocoaTimerDelegate::CreateAsTimer()
{
    DestroyTimer();
    mInvocer = new OXTimerInvocer(mTimerControl);
    platform::objc::AutoreleaseScope pool;
    double interval = static_cast<float>(mTimerControl->period) / 1000.0f;
    mTimer = Timer::timerWithTimeInterval(interval, mInvocer, platform::objc::SelectorFromString("timerFireMethod:"),
                                          nullptr, true);
    // On the main run loop whichever thread arms it, so that the Action runs on the main thread.
    RunLoop::mainRunLoop()->addTimer_forMode(mTimer, platform::appkit::kDefaultRunLoopMode);
}

void CocoaTimerDelegate::DestroyTimer()
{
    if (mTimer) mTimer->invalidate();
    mTimer = nullptr;
    if (mInvocer) mInvocer->release();
    mInvocer = nullptr;
}

OX_OBJC_DEFINE_CLASS(OXTimerInvocer, "OXTimerInvocer");
OX_OBJC_METHOD(OXTimerInvocer, "timerFireMethod:", &OXTimerInvocer::timerFireMethod);
