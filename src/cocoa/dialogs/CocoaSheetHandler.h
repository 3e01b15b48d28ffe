// The bridge from a sheet's asynchronous end to the synchronous dialogs:
// the sheet's modal delegate (OXSheetEventTarget) posts an end event at
// the front of the application's queue when the sheet ends, and
// WaitUntilCompletion dispatches every other event (so other windows,
// timers and threads go on) until that end event comes, then answers the
// sheet's return code.
//
// The end event names its handler (data2), so nested sheets never take
// each other's results and no other application-defined event ends a sheet.
#pragma once

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/Selector.h"

class OXSheetEventTarget final : public platform::objc::Object {
    OX_OBJC_CLASS(OXSheetEventTarget, platform::objc::Object)
public:
    // The handler id is what the end event carries.
    static platform::objc::Ref<OXSheetEventTarget> Make(long handlerID);
    // sheetDidEnd:returnCode:contextInfo:
    void sheetDidEnd(platform::objc::Object* sheet, long returnCode, void* contextInfo);

private:
    explicit OXSheetEventTarget(long handlerID) : mHandlerID(handlerID) {}
    long mHandlerID;
};

class CocoaSheetHandler {
public:
    CocoaSheetHandler();
    ~CocoaSheetHandler();
    CocoaSheetHandler(const CocoaSheetHandler&) = delete;
    CocoaSheetHandler& operator=(const CocoaSheetHandler&) = delete;

    // The modal delegate with one more reference (the caller releases it
    // once the sheet has begun) and its did-end selector.
    OXSheetEventTarget* EventTarget();
    static platform::objc::SEL EventTargetSelector();
    // Dispatches events until this sheet's end event; its return code.
    int WaitUntilCompletion();
    long ID() const { return mID; }

private:
    long mID;
    OXSheetEventTarget* mTarget;  // one reference
};

// The subtype of the end event.
constexpr short kSheetEndedSubtype = 0x5348;  // 'SH'
