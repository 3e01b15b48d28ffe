/*
 * Forwards scripting calls to the virtual methods of a ScriptingComponent after a common set of
 * checks. The instance is checked first, then the pointers where a call has them, and out-values
 * are reset before the component sees them. Past those checks the component's own result code is
 * returned unchanged.
 */
#include "platform/osa/OSA.h"

#include "platform/appleevents/AEDescriptors.h"

namespace platform::osa {
namespace {

constexpr OSAError kParamErr = -50;

// Gives null both for a null instance and for a component of another kind, so callers need one
// test for the two.
ScriptingComponent* Scripting(ComponentInstance component)
{
    return dynamic_cast<ScriptingComponent*>(component);
}

} // namespace

OSAError OSALoad(ComponentInstance component, const AEDesc* scriptData, long modeFlags, OSAID* scriptID)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    if (!scriptData || !scriptID) return kParamErr;
    *scriptID = kOSANullScript;
    // scriptID already holds kOSANullScript, so a component that fails without writing to it
    // leaves no stray ID behind.
    return scripting->Load(*scriptData, modeFlags, scriptID);
}

OSAError OSAExecute(ComponentInstance component, OSAID scriptID, OSAID contextID, long modeFlags, OSAID* resultID)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    if (!resultID) return kParamErr;
    *resultID = kOSANullScript;
    return scripting->Execute(scriptID, contextID, modeFlags, resultID);
}

OSAError OSAExecuteEvent(ComponentInstance component, const AppleEvent* event, OSAID contextID, long modeFlags,
                         OSAID* resultID)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    // Only the pointers are checked; contextID goes to the component as it is, even when it is
    // kOSANullScript.
    if (!event || !resultID) return kParamErr;
    *resultID = kOSANullScript;
    return scripting->ExecuteEvent(*event, contextID, modeFlags, resultID);
}

OSAError OSADisplay(ComponentInstance component, OSAID valueID, DescType desiredType, long modeFlags, AEDesc* text)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    if (!text) return kParamErr;
    // Initialised before the call so that a caller can dispose the descriptor after a failure too,
    // as executeAppleEvent does.
    appleevents::AEInitializeDesc(text);
    return scripting->Display(valueID, desiredType, modeFlags, text);
}

OSAError OSADispose(ComponentInstance component, OSAID id)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    return scripting->Dispose(id);
}

OSAError OSASetDefaultScriptingComponent(ComponentInstance component, OSType subtype)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    return scripting->SetDefaultScriptingComponent(subtype);
}

OSAError OSAScriptError(ComponentInstance component, OSType selector, DescType desiredType, AEDesc* result)
{
    ScriptingComponent* scripting = Scripting(component);
    if (!scripting) return badComponentInstance;
    if (!result) return kParamErr;
    // The default ScriptError writes nothing to result, so this is what gives the descriptor a
    // defined state in that case.
    appleevents::AEInitializeDesc(result);
    return scripting->ScriptError(selector, desiredType, result);
}

} // namespace platform::osa
