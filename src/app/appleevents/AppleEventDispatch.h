// The library's Apple-event handler: every event that reaches the
// application is offered to the App object's HandleAppleEvent event; when
// that declines, the core events open application, open documents, quit
// and preferences are handled here, and any other event answers
// errAEEventNotHandled.
#pragma once

#include <cstdint>
#include <functional>

#include <ombrix/filespec.h>

#include "app/appleevents/AEValues.h"
#include "platform/appleevents/AEDispatch.h"

ae::OSErr AEHandleAppleEvent(const ae::AppleEvent* event, ae::AppleEvent* reply, ae::SRefCon refcon);

// Installs AEHandleAppleEvent as the application-wide handler of the event
// class and ID.
void InstallLibraryAppleEventHandler(uint32_t eventClass, uint32_t eventID);

// A handler of the runtime core, with its own signature; answers an OS status.
using CoreAppleEventHandler = int32_t (*)(const void* event, void* reply, intptr_t refcon);
// Installs the core's handler application-wide; a nil handler is paramErr.
int32_t InstallCoreAppleEventHandler(uint32_t eventClass, uint32_t eventID, CoreAppleEventHandler handler);

// Calls visit with every item of the list that reads as a file
// specification ('fss ', 70 bytes), in order; other items are skipped.
void ForEachDocumentSpec(const ae::AEDescList& list, const std::function<void(const FSSpec&)>& visit);
