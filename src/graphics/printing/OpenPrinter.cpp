// OpenPrinter and OpenPrinterDialog: one job at a time, on the active
// print object, which the job's end or the shut-down lets go of.
#include <ombrix/printing.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "graphics/printing/PrintSession.h"
#include "graphics/printing/PrinterSetup.h"

RuntimeObject* activePrintObject = nullptr;

namespace {

// Makes the setup (a new one when nil) the active print object. A job
// still running keeps its own session; the object it replaces is let go
// of here instead of being left without an owner.
CocoaPrinterSetup* ActivateSetup(RuntimeObject* setup)
{
    RuntimeObject* next = setup;
    if (next)
        RuntimeLockObject(next);
    else if ((next = CreateInstance(PrinterSetupClass())))
        PrinterSetupConstructor(next);
    RuntimeObject* previous = activePrintObject;
    activePrintObject = next;
    if (previous) RuntimeUnlockObject(previous);
    return activePrintObject ? AsPrinterSetup(activePrintObject)->mCocoaPrinterSetup : nullptr;
}

} // namespace

extern "C" OMBRIX_API RuntimeObject* RuntimeOpenPrinter(RuntimeObject* setup)
{
    CocoaPrinterSetup* printer = ActivateSetup(setup);
    if (!OX_CHECK_TEXT(activePrintObject, "activePrintObject")) return nullptr;
    return CocoaCreatePrintGraphics(new CocoaPrintSession(printer));
}

extern "C" OMBRIX_API RuntimeObject* RuntimeOpenPrinterDialog(RuntimeObject* setup, RuntimeObject* window)
{
    CocoaPrinterSetup* printer = ActivateSetup(setup);
    if (!OX_CHECK_TEXT(activePrintObject && printer, "activePrintObject && activePrintObject->mCocoaPrinterSetup"))
        return nullptr;
    auto* session = new CocoaPrintSession(printer);
    if (!session->DoPrintDialog(window)) {
        delete session;
        return nullptr;
    }
    return CocoaCreatePrintGraphics(session);
}

extern "C" OMBRIX_API void ShutdownPrinter()
{
    if (RuntimeObject* active = activePrintObject) {
        activePrintObject = nullptr;
        RuntimeUnlockObject(active);
    }
}
