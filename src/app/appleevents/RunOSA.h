// The runner of one compiled script: loads the script's bytes into the
// scripting component, runs it (its run handler, or an event, with or
// without parameters) and gives its result as text. The component is
// opened on the first load and kept for the life of the process.
#pragma once

#include <cstdint>
#include <vector>

#include <ombrix/filespec.h>

#include "app/appleevents/AEValues.h"
#include "platform/osa/OSA.h"

class RunOSA {
public:
    RunOSA();
    ~RunOSA();
    RunOSA(const RunOSA&) = delete;
    RunOSA& operator=(const RunOSA&) = delete;

    // Loads the 'scpt' resource of the ID from the open resource files;
    // resNotFound (-192) without one (and for an ID outside 16 bits).
    ae::OSErr initOSA(int32_t resourceID);
    // Loads the first 'scpt' resource of the file's resources, else the file's whole data.
    ae::OSErr initOSA(const FSSpec& spec);
    // Opens the component when needed, replaces the script data and loads it.
    ae::OSErr myInitOSA(std::vector<uint8_t> script);

    // Runs the script's run handler.
    ae::OSErr runScript();
    // Sends the script an event of the class and ID (with the text as its direct object).
    ae::OSErr runScript(ae::AEEventClass eventClass, ae::AEEventID eventID);
    ae::OSErr runScript(ae::AEEventClass eventClass, ae::AEEventID eventID, const string& text);

    // A call of the run handler with parameters: start, add, complete.
    ae::OSErr startRunParamScript();
    ae::OSErr addIntegerParam(int32_t value);
    ae::OSErr addStringParam(const string& value);
    ae::OSErr completeRun();

    // The last result as text; "" without one.
    string returnResult();

    // The number of live runners.
    static int32_t Users();
    // Closes the component (tests start without one).
    static void CloseComponentForTesting();

private:
    ae::OSErr getResultDesc(string& text);
    ae::OSErr Execute(const ae::AppleEvent& event);
    void DisposeResult();
    void DisposeCall();

    ae::AEDesc mScriptData{ae::typeNull, nullptr};
    platform::osa::OSAID mScriptID = 0;
    platform::osa::OSAID mResultID = 0;
    ae::AppleEvent* mCallEvent = nullptr;
    ae::AEDescList* mParameterList = nullptr;
};
