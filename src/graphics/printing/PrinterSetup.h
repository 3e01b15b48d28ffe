// The PrinterSetup object of the language and its platform half: a setup
// holds the application's shared print info (changes made through one
// setup, in the page-setup panel say, are seen by every setup that still
// holds it) until a SetupString gives it one of its own.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <memory>

#include "core/classes/ObjectDefinition.h"
#include "platform/printing/PrintInfo.h"
#include "text/String.h"

namespace printing = platform::printing;

class CocoaPrinterSetup {
public:
    CocoaPrinterSetup() : mPrintInfo(printing::SharedPrintInfo()) {}

    // The print info flattened (platform/printing/PrintInfoArchive.h).
    string Flatten() const;
    // Takes the print info of a flattened one; false (and nothing changed)
    // for bytes of any other form.
    bool Unflatten(const string& flattened);
    // The page-setup panel on this setup's print info (as a sheet when a
    // window is given); true for OK.
    bool DoPageSetup(RuntimeObject* window);
    uint32_t GetFirstPage() const { return uint32_t(mPrintInfo->firstPage); }
    uint32_t GetLastPage() const { return uint32_t(mPrintInfo->lastPage); }
    uint32_t GetCopies() const { return uint32_t(mPrintInfo->copies); }
    bool GetIsLandscape() const { return mPrintInfo->orientation == printing::Orientation::Landscape; }
    void SetIsLandscape(unsigned char landscape);
    // Takes the shared print info again.
    void SetDefault() { mPrintInfo = printing::SharedPrintInfo(); }

    int32_t mMaxVerticalResolution = 72;
    int32_t mMaxHorizontalResolution = 72;
    std::shared_ptr<printing::PrintInfo> mPrintInfo;
};

struct PrinterSetupObject {
    RuntimeObject header;
    CocoaPrinterSetup* mCocoaPrinterSetup;  // owned
};

ObjectDefinition* PrinterSetupClass();

inline PrinterSetupObject* AsPrinterSetup(RuntimeObject* object) { return reinterpret_cast<PrinterSetupObject*>(object); }
