// NSAppleScript: a compiled script file loaded into the default scripting
// component and run with an Apple event. Errors come back as a dictionary
// holding the component's error number (NSAppleScriptErrorNumber) and,
// when the component gives one, its message (NSAppleScriptErrorMessage).
//
// This platform registers no scripting component of its own (see OSA.h),
// so a script loads only where some code has registered one.
#pragma once

#include <cstddef>

#include "platform/appleevents/AppleEventDescriptor.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/Number.h"
#include "platform/objc/URL.h"
#include "platform/osa/OSA.h"

namespace platform::osa {

// The keys of the error dictionary, exported as the platform's constants.
objc::String* const& NSAppleScriptErrorNumber();
objc::String* const& NSAppleScriptErrorMessage();

// The largest script file that is loaded, in bytes: the value of the
// environment variable OMBRIX_MAX_SCRIPT_FILE_BYTES when it is a positive
// number, else 16 MiB.
size_t ScriptFileSizeLimit();

class AppleScript final : public objc::Object {
    OX_OBJC_CLASS(AppleScript, objc::Object)
public:
    // "initWithContentsOfURL:error:": a new script (one reference) of the
    // file's contents; nil when the file cannot be read (not a regular
    // file, larger than the limit) or the component refuses it, with
    // *errorInfo (when errorInfo is not nil) an autoreleased error
    // dictionary.
    static AppleScript* LoadContentsOfURL(objc::URL* url, objc::Dictionary** errorInfo);

    // Runs the script with the event. The answer as an autoreleased
    // descriptor ('utxt', the component's display text; a null descriptor
    // when the script answers nothing); nil on an error, with *errorInfo
    // set as above.
    appleevents::AppleEventDescriptor* executeAppleEvent(appleevents::AppleEventDescriptor* event,
                                                         objc::Dictionary** errorInfo);

protected:
    ~AppleScript() override;

private:
    AppleScript(ComponentInstance component, OSAID script) : component_(component), script_(script) {}
    ComponentInstance component_;
    OSAID script_;
};

} // namespace platform::osa
