/*
 * Turns the end of a sheet into an event that a waiting loop can pick out. Each handler has its
 * own number, which its target puts into the end event and WaitUntilCompletion compares. Waits may
 * nest, since dispatching an event can open another sheet; an inner wait holds back end events
 * that are not its own and posts them again when it finishes.
 */
#include "cocoa/dialogs/CocoaSheetHandler.h"

#include <limits>

#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

long NextHandlerID()
{
    // The first number is 1. The counter has no lock, so handlers must not be made on several
    // threads at once.
    static long next = 0;
    return ++next;
}

// The end event's time stamp: the event clock's seconds.
double AbsoluteTime() { return appkit::MonotonicSeconds(); }

} // namespace

objc::Ref<OXSheetEventTarget> OXSheetEventTarget::Make(long handlerID)
{
    return objc::Ref<OXSheetEventTarget>::Adopt(new OXSheetEventTarget(handlerID));
}

void OXSheetEventTarget::sheetDidEnd(objc::Object*, long returnCode, void*)
{
    appkit::Event* end = appkit::Event::otherEventWithType(appkit::kApplicationDefined, {0, 0}, 0, AbsoluteTime(), 0,
                                                           nullptr, kSheetEndedSubtype, returnCode, mHandlerID);
    appkit::Application::sharedApplication()->postEvent_atStart(end, true);
}

// leak() gives up the reference without releasing it; the raw pointer now holds it until the
// destructor. mID is declared before mTarget, so it is set when Make reads it.
CocoaSheetHandler::CocoaSheetHandler() : mID(NextHandlerID()), mTarget(OXSheetEventTarget::Make(mID).leak()) {}

CocoaSheetHandler::~CocoaSheetHandler() { mTarget->release(); }

OXSheetEventTarget* CocoaSheetHandler::EventTarget()
{
    mTarget->retain();
    return mTarget;
}

objc::SEL CocoaSheetHandler::EventTargetSelector() { return objc::SelectorFromString("sheetDidEnd:returnCode:contextInfo:"); }

int CocoaSheetHandler::WaitUntilCompletion()
{
    appkit::Application* app = appkit::Application::sharedApplication();
    // End events of sheets further out wait until their own wait takes them.
    std::vector<objc::Ref<appkit::Event>> outer;
    int result = 0;
    for (;;) {
        appkit::Event* event = app->nextEventMatchingMask(appkit::kAnyEventMask, std::numeric_limits<double>::infinity(),
                                                          appkit::kDefaultRunLoopMode, true);
        // The result is then still 0.
        if (!event) break;  // the application stopped
        if (event->type() == appkit::kApplicationDefined && event->subtype() == kSheetEndedSubtype) {
            if (event->data2() == mID) {
                result = int(event->data1());
                break;
            }
            // Posting it back at once would make the next turn fetch the same event again, without
            // end.
            outer.push_back(objc::Ref<appkit::Event>::Retain(event));
            continue;
        }
        app->sendEvent(event);
    }
    // Each post goes to the front, so the reverse order restores the first one: for held events A,
    // B it posts B, then A, and A is fetched first.
    for (auto it = outer.rbegin(); it != outer.rend(); ++it) app->postEvent_atStart(it->get(), true);
    return result;
}

OX_OBJC_DEFINE_CLASS(OXSheetEventTarget, "OXSheetEventTarget");
// This string must stay the same as the one in EventTargetSelector, or the sheet's call finds no
// method.
OX_OBJC_METHOD(OXSheetEventTarget, "sheetDidEnd:returnCode:contextInfo:", &OXSheetEventTarget::sheetDidEnd);
