// The hidden global functions that run the application's compiled scripts.
// A parameterised call lives from _StartParamScript to its Complete
// function; compiled code holds it by a cookie, a number this table hands
// out, so that no address has to fit in an Integer.
#include <ombrix/appleevents.h>
#include <ombrix/exceptions.h>

#include <climits>
#include <map>
#include <memory>

#include "app/appleevents/RunOSA.h"

namespace {

std::map<int32_t, std::unique_ptr<RunOSA>>& Calls()
{
    static std::map<int32_t, std::unique_ptr<RunOSA>> sCalls;
    return sCalls;
}

int32_t AddCall(std::unique_ptr<RunOSA> runner)
{
    static int32_t sLast = 0;
    auto& calls = Calls();
    do {
        sLast = sLast == INT32_MAX ? 1 : sLast + 1;
    } while (calls.count(sLast));
    calls.emplace(sLast, std::move(runner));
    return sLast;
}

// The runner of a live call; an unknown cookie raises NilObjectException.
RunOSA* Call(int32_t cookie)
{
    auto found = Calls().find(cookie);
    if (found == Calls().end()) {
        RaiseNilObjectException();
        return nullptr;
    }
    return found->second.get();
}

} // namespace

extern "C" OMBRIX_API void RuntimeScriptExecute(int32_t resourceID)
{
    RunOSA runner;
    runner.initOSA(resourceID);
    runner.runScript();
}

extern "C" OMBRIX_API stringStorage* RuntimeScriptFunction(int32_t resourceID)
{
    RunOSA runner;
    runner.initOSA(resourceID);
    runner.runScript();
    return runner.returnResult().ExtractStringStorage();
}

extern "C" OMBRIX_API int32_t RuntimeStartParamScript(int32_t resourceID)
{
    auto runner = std::make_unique<RunOSA>();
    runner->initOSA(resourceID);
    runner->startRunParamScript();
    return AddCall(std::move(runner));
}

extern "C" OMBRIX_API void RuntimeAddIntegerScriptParam(int32_t cookie, int32_t value)
{
    if (RunOSA* runner = Call(cookie)) runner->addIntegerParam(value);
}

extern "C" OMBRIX_API void RuntimeAddStringScriptParam(int32_t cookie, stringStorage* value)
{
    if (RunOSA* runner = Call(cookie)) runner->addStringParam(string(value));
}

extern "C" OMBRIX_API void RuntimeCompleteParamScriptExecute(int32_t cookie)
{
    RunOSA* runner = Call(cookie);
    if (!runner) return;
    runner->completeRun();
    Calls().erase(cookie);
}

extern "C" OMBRIX_API stringStorage* RuntimeCompleteParamScriptFunction(int32_t cookie)
{
    RunOSA* runner = Call(cookie);
    if (!runner) return nullptr;
    runner->completeRun();
    string result = runner->returnResult();
    Calls().erase(cookie);
    return result.ExtractStringStorage();
}
