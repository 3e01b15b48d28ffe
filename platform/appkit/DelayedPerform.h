// Messages sent later ("performSelector:withObject:afterDelay:" and
// "cancelPreviousPerformRequestsWithTarget:selector:object:"): a request
// sends its selector with the argument to the target from the current run
// loop, in the default mode, once the delay has passed. The target and the
// argument are retained until then.
#pragma once

#include <cstddef>

#include "platform/objc/Object.h"
#include "platform/objc/Selector.h"

namespace platform::appkit {

void PerformSelectorAfterDelay(objc::Object* target, objc::SEL selector, objc::Object* argument, double delay);
// Cancels the pending requests of that target, selector and argument.
void CancelPreviousPerformRequests(objc::Object* target, objc::SEL selector, objc::Object* argument);
// The pending requests of a target and selector, whatever their argument.
size_t PendingPerformRequests(objc::Object* target, objc::SEL selector);

} // namespace platform::appkit
