// The library's Apple-event handler: every event that reaches the
// application is offered to the App object's HandleAppleEvent event; when
// that declines, the core events open application, open documents, quit
// and preferences are handled here, and any other event answers
// errAEEventNotHandled.
#pragma once

#include <functional>

#include <ombrix/filespec.h>

#include "app/appleevents/AEValues.h"
#include "platform/appleevents/AEDispatch.h"

ae::OSErr AEHandleAppleEvent(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon refcon);

// Calls visit with every item of the list that reads as a file
// specification ('fss ', 70 bytes), in order; other items are skipped.
void ForEachDocumentSpec(const ae::AEDescList& list, const std::function<void(const FSSpec&)>& visit);
