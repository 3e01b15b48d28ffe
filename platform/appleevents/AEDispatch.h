// Stand-in for the Apple Event Manager's handler table and sending.
//
// Handlers are installed by event class and ID; typeWildCard in either
// matches any. An event is given to the handler of its exact class and ID,
// else of (class, any), (any, ID), (any, any).
//
// AESend delivers an event addressed to the running process synchronously:
// the handler runs before AESend returns, with a copy of the event (its
// 'timo' attribute holding the time-out in ticks) and, when the sender waits
// for a reply, a reply event ('aevt'/'ansr') that becomes the sender's. A
// handler's error is stored in the reply as 'errn' and is AESend's result
// when the sender waits. The running process is addressed by 'psn ' (its
// serial number or kCurrentProcess), 'sign' (its signature), 'bund' (its
// bundle identifier) or 'kpid' (its process ID). There is no transport to
// other processes: any other address of those types answers procNotFound,
// any other address type errAEUnknownAddressType.
#pragma once

#include "platform/appleevents/AEDataModel.h"

namespace platform::appleevents {

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
using AEEventHandlerUPP = AEEventHandlerProcPtr;
using AEIdleUPP = bool (*)(void* event, long* sleepTime, void** mouseRegion);
using AEFilterUPP = bool (*)(void* event, long returnID, long transactionID, const AEAddressDesc* sender);

inline AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr proc) { return proc; }

// Installs (or replaces) the handler of the class and ID. System handlers
// share the one table.
OSErr AEInstallEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler, SRefCon refcon,
                            bool isSysHandler);
// Removes the handler of exactly that class and ID when it is the given one
// (nil: whichever); errAEHandlerNotFound when there is none.
OSErr AERemoveEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler,
                           bool isSysHandler);
// The handler installed for exactly that class and ID.
OSErr AEGetEventHandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP* handler, SRefCon* refcon,
                        bool isSysHandler);

// Stands in for another application at the signature: events addressed to
// it ('sign') go to the handler, as if delivered to that process, without a
// reply. Used for the desktop shell (the Finder, 'MACS').
void AERegisterApplicationStandIn(OSType signature, AEEventHandlerProcPtr handler);

// Sends the event (see above). The reply, when given, is set to a null
// descriptor first and receives the reply event when the mode waits for one.
OSErr AESend(const AppleEvent* event, AppleEvent* reply, AESendMode sendMode, AESendPriority sendPriority,
             long timeOutInTicks, AEIdleUPP idleProc, AEFilterUPP filterProc);

} // namespace platform::appleevents
