// The application's start-up, run and shut-down: the state the sequence of
// entry points keeps, and the steps the rest of the library calls. The
// entry points themselves are declared in include/ombrix/application.h.
#pragma once

#include <ombrix/application.h>
#include <ombrix/objects.h>

#include <cstdint>
#include <string>

#include "core/util/FontStructure.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/ResourceManager.h"

// The App object of a windowed application, one reference held; nil before
// it is registered and after its finalizer ran.
extern RuntimeObject* gApplicationObject;
// Whether the run is a debug build (started with DebugRuntimeInit).
extern bool gDebugBuild;

extern int gArgc;
extern char** gArgv;
// The application's resource file, 0 when it has none.
extern platform::carbon::ResFileRefNum gApplResFile;
// The application's own file.
extern platform::carbon::FSSpec applSpec;
// When not empty, the application's location in place of its own.
extern std::string gFakeApplicationPath;

extern bool gBackgroundApp;
extern bool gTSMInstalled;
extern bool gHasTSMTE;
extern int32_t gMacSystemVersion;

// The small dialog font of the appearance.
extern FontStructure gSmallDialogFont;
struct ButtonFont {
    std::string name;
    int16_t size = 0;
};
extern ButtonFont standardButtonFont;

// Registers the App object's first event and the Apple-event handlers, and
// fires Open under the App object's exception handling.
void InitAppObject();
// Fires the App object's Open event.
void ApplicationConstructorGuts();

// Runs the stored start callback (none stored: nothing).
void RunStartCallback();

// The services' shut-down in its fixed order, the registered shut-down
// tasks last.
void ShutDownServices();

struct ObjectDefinition;

// Whether an exception is of the class of a built-in definition.
bool IsExceptionOf(RuntimeObject* exception, const ObjectDefinition* defn);

// The text the unhandled-exception dialog shows for an exception.
struct UnhandledExceptionText {
    std::string message;
    std::string explanation;  // parts joined by "\r"
};
UnhandledExceptionText DescribeUnhandledException(RuntimeObject* exception);

// Whether RuntimeRun is inside the main loop.
bool InMainLoop();

// Ends the process with the status through the exit service.
void ExitToShell(int status);

// Forgets everything the start-up sequence did, so that a test can run it
// again; closes what it opened.
void ResetStartupForTesting();
// Its parts, one per module.
void ResetApplicationObjectForTesting();
void ResetPlatformStartupForTesting();
void ResetStoredFilesForTesting();
