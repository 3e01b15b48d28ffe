// The personality routine for compiled code. A frame whose CIE names it takes
// a language exception when its FDE's exception table has a landing pad for
// the call site; the landing pad receives the exception through
// TakeCurrentException, which the raise filled. Other exceptions pass.
#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/exceptions/ExceptionDispatch.h"
#include "core/exceptions/FrameDescriptions.h"

#include <unwind.h>

// The unwinder's own lookup of the FDE covering an address, for frames whose
// FDE compiled code has not registered with us.
struct UnwinderBases {
    void* tbase;
    void* dbase;
    void* func;
};
extern "C" const void* _Unwind_Find_FDE(void* pc, UnwinderBases* bases);

namespace {

// The landing pad of the frame for the return address, 0 when it has none.
uintptr_t LandingPadOfFrame(uintptr_t returnAddress, bool report)
{
    const void* fde = FindFDE(returnAddress);
    if (!fde) {
        UnwinderBases bases{};
        fde = _Unwind_Find_FDE(reinterpret_cast<void*>(returnAddress - 1), &bases);
    }
    if (!fde) return 0;
    uintptr_t landingPad = FindLandingPad(fde, returnAddress);
    if (landingPad == 0) {
        // The frame was compiled to take exceptions but not at this call:
        // the exception passes on to the frames further out.
        if (report)
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Object Model/RuntimeExceptionFoundation",
                                     __LINE__, "landingPad",
                                     "No landing pad in the LSDA, but the FDE said we should have one!");
        return 0;
    }
    if (landingPad == FunctionStartOfFDE(fde)) return 0;
    return landingPad;
}

} // namespace

extern "C" OMBRIX_API int RuntimeExceptionPersonality(int version, int actions, uint64_t exceptionClass,
                                                      struct _Unwind_Exception* unwindException,
                                                      struct _Unwind_Context* context)
{
    if (version != 1) return _URC_FATAL_PHASE1_ERROR;
    RuntimeObject* exception = exceptionClass == kLanguageExceptionClass ? LanguageExceptionOf(unwindException) : nullptr;
    if (!exception) return _URC_CONTINUE_UNWIND;

    int beforeInstruction = 0;
    uintptr_t returnAddress = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (beforeInstruction) ++returnAddress;
    uintptr_t landingPad = LandingPadOfFrame(returnAddress, (actions & _UA_SEARCH_PHASE) != 0);
    if (landingPad == 0) return _URC_CONTINUE_UNWIND;
    if (actions & _UA_SEARCH_PHASE) return _URC_HANDLER_FOUND;
    if (!(actions & _UA_HANDLER_FRAME)) return _URC_CONTINUE_UNWIND;

    _Unwind_SetGR(context, __builtin_eh_return_data_regno(0), reinterpret_cast<uintptr_t>(exception));
    _Unwind_SetGR(context, __builtin_eh_return_data_regno(1), 1);
    _Unwind_SetIP(context, landingPad);
    RetireHandedOverException(unwindException);
    return _URC_INSTALL_CONTEXT;
}
