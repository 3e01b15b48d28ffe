// Stand-in for the Open Scripting Architecture: the calls that load, run
// and display scripts through a scripting component (a Component Manager
// instance of type 'osa '). This platform has no scripting language of its
// own, so no such component exists unless some code registers one (see
// platform/carbon/Components.h); Gestalt's 'evnt' answer reports scripting
// support only while one is registered.
#pragma once

#include "platform/appleevents/AEDataModel.h"
#include "platform/carbon/Components.h"

namespace platform::osa {

using appleevents::AEDesc;
using appleevents::AppleEvent;
using appleevents::DescType;
using carbon::ComponentInstance;
using OSType = uint32_t;
using OSAID = uint32_t;
using OSAError = int32_t;

constexpr OSAID kOSANullScript = 0;
constexpr long kOSAModeNull = 0;
constexpr long kOSAModeDisplayForHumans = 0x8;

constexpr OSType kOSAComponentType = carbon::FourCharCode("osa ");
constexpr OSType kOSAGenericScriptingComponentSubtype = carbon::FourCharCode("scpt");
constexpr OSType kAppleScriptSubtype = carbon::FourCharCode("ascr");

constexpr OSAError errOSASystemError = -1750;
constexpr OSAError errOSAInvalidID = -1751;
constexpr OSAError errOSABadStorageType = -1752;
constexpr OSAError errOSAScriptError = -1753;
constexpr OSAError errOSABadSelector = -1754;
constexpr OSAError errOSACantOpenComponent = -1762;

// What OSAScriptError is asked about the last script error.
constexpr OSType kOSAErrorNumber = carbon::FourCharCode("errn");
constexpr OSType kOSAErrorMessage = carbon::FourCharCode("errs");
constexpr OSAError badComponentInstance = OSAError(0x80008001);

// What a scripting component does; an implementation registered with the
// Component Manager under kOSAComponentType derives from this.
class ScriptingComponent : public carbon::ComponentImplementation {
public:
    virtual OSAError Load(const AEDesc& scriptData, long modeFlags, OSAID* scriptID) = 0;
    virtual OSAError Execute(OSAID scriptID, OSAID contextID, long modeFlags, OSAID* resultID) = 0;
    virtual OSAError ExecuteEvent(const AppleEvent& event, OSAID contextID, long modeFlags, OSAID* resultID) = 0;
    virtual OSAError Display(OSAID valueID, DescType desiredType, long modeFlags, AEDesc* text) = 0;
    virtual OSAError Dispose(OSAID id) = 0;
    virtual OSAError SetDefaultScriptingComponent(OSType subtype) = 0;
    // The last script error's number or message; a component that keeps
    // none answers errOSABadSelector.
    virtual OSAError ScriptError(OSType selector, DescType desiredType, AEDesc* result)
    {
        (void)selector;
        (void)desiredType;
        (void)result;
        return errOSABadSelector;
    }
};

// Each call answers badComponentInstance for an instance that is no
// scripting component, and paramErr for a nil out-pointer.
OSAError OSALoad(ComponentInstance component, const AEDesc* scriptData, long modeFlags, OSAID* scriptID);
OSAError OSAExecute(ComponentInstance component, OSAID scriptID, OSAID contextID, long modeFlags, OSAID* resultID);
OSAError OSAExecuteEvent(ComponentInstance component, const AppleEvent* event, OSAID contextID, long modeFlags,
                         OSAID* resultID);
OSAError OSADisplay(ComponentInstance component, OSAID valueID, DescType desiredType, long modeFlags,
                    AEDesc* text);
OSAError OSADispose(ComponentInstance component, OSAID id);
OSAError OSASetDefaultScriptingComponent(ComponentInstance component, OSType subtype);
OSAError OSAScriptError(ComponentInstance component, OSType selector, DescType desiredType, AEDesc* result);

} // namespace platform::osa
