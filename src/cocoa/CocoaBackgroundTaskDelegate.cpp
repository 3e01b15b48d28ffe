#include "cocoa/CocoaBackgroundTaskDelegate.h"

#include "app/ApplicationObject.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/AutoreleasePool.h"

using platform::appkit::RunLoop;
using platform::appkit::Timer;

void OXBackgroundTaskInvocer::timerFireMethod(platform::objc::Object*)
{
    platform::objc::AutoreleaseScope pool;
    // A task may call compiled code (a plug-in's procedure); a raise there
    // goes to the App object and the run loop goes on.
    BackgroundTask* task = mTask;
    RunUnderApplicationExceptionHandling([task] { task->PerformTask(); });
}

namespace {

void DropTimer(BackgroundTask* task)
{
    auto* timer = static_cast<Timer*>(task->mTimer);
    task->mTimer = nullptr;
    if (!timer) return;
    timer->invalidate();
    timer->release();
}

} // namespace

CocoaBackgroundTaskDelegate::~CocoaBackgroundTaskDelegate()
{
    // The task has destroyed its timer already; only an invocer left
    // behind by a timer that never existed goes here.
    if (mInvocer) mInvocer->release();
    mTask = nullptr;
}

void CocoaBackgroundTaskDelegate::CreateAsTimer()
{
    DropTimer(mTask);
    if (mInvocer) mInvocer->release();
    mInvocer = new OXBackgroundTaskInvocer(mTask);
    // Timers live on the main run loop whichever thread arms them, so that
    // their firings arrive on the main thread.
    platform::objc::AutoreleaseScope pool;
    Timer* timer = Timer::timerWithTimeInterval(mTask->mPeriod / 60.0, mInvocer,
                                                platform::objc::SelectorFromString("timerFireMethod:"), nullptr, true);
    RunLoop::mainRunLoop()->addTimer_forMode(timer, platform::appkit::kDefaultRunLoopMode);
    mTask->mTimer = timer->retain();
}

void CocoaBackgroundTaskDelegate::ScheduleNextFiring(double seconds)
{
    auto* timer = static_cast<Timer*>(mTask->mTimer);
    if (!timer) return;
    timer->setFireDate(seconds == platform::appkit::kDistantFuture ? platform::appkit::kDistantFuture
                                                                   : platform::appkit::MonotonicSeconds() + seconds);
}

void CocoaBackgroundTaskDelegate::DestroyTimer()
{
    DropTimer(mTask);
    if (mInvocer) mInvocer->release();
    mInvocer = nullptr;
}

OX_OBJC_DEFINE_CLASS(OXBackgroundTaskInvocer, "OXBackgroundTaskInvocer");
OX_OBJC_METHOD(OXBackgroundTaskInvocer, "timerFireMethod:", &OXBackgroundTaskInvocer::timerFireMethod);

namespace {

[[maybe_unused]] const bool kFactoryInstalled = [] {
    GetPlatformTimerFactories().backgroundTask = [](BackgroundTask* task) -> PlatformTimerDelegate* {
        return new CocoaBackgroundTaskDelegate(task);
    };
    return true;
}();

} // namespace
