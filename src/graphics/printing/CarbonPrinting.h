// The Carbon forms of the print classes, beside the Cocoa ones that the
// language's PrinterSetup and OpenPrinter use: a setup holding a page
// format of its own (flattened as its setup string), and a session over a
// print job of the printing stand-in. Nothing in the library makes them;
// they are kept whole and callable.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <memory>

#include "platform/printing/PrintInfo.h"
#include "platform/printing/PrintJob.h"
#include "text/String.h"

class CarbonPrinterSetup {
public:
    CarbonPrinterSetup() : mPageFormat(platform::printing::DefaultPrintInfo()) {}

    // The page format flattened (platform/printing/PrintInfoArchive.h).
    string Flatten() const;
    // Takes the page format of a flattened one; false (and nothing changed)
    // for bytes of any other form.
    bool Unflatten(const string& flattened);
    // The page-setup panel on the page format, as a sheet on the window when
    // one is given; true for OK.
    bool DoPageSetup(RuntimeObject* window);

    // The highest resolution the printer offers that is not above the
    // maximum: a maximum below 1 counts as 999999, one below 72 as 72.
    static int32_t ValidateResolution(int32_t maximum);

    bool GetIsLandscape() const { return mPageFormat.orientation == platform::printing::Orientation::Landscape; }
    void SetIsLandscape(bool landscape);

    int32_t mMaxHorizontalResolution = 72;
    int32_t mMaxVerticalResolution = 72;
    platform::printing::PrintInfo mPageFormat;
};

class CarbonPrintSession {
public:
    // A session on a copy of the setup's page format (a default one without
    // a setup), at the setup's validated resolutions; it becomes the current
    // session.
    explicit CarbonPrintSession(const CarbonPrinterSetup* setup);
    // Ends what is open; no longer the current session.
    ~CarbonPrintSession();
    CarbonPrintSession(const CarbonPrintSession&) = delete;
    CarbonPrintSession& operator=(const CarbonPrintSession&) = delete;

    // The session made last and not yet destroyed, or nil.
    static CarbonPrintSession* Current();

    // The print panel on the session's settings (a sheet on the window when
    // one is given); true for OK.
    bool DoPrintDialog(RuntimeObject* window);
    // Each step's failure is printed as "Printing failed: %i" and cancels the job.
    void BeginDocument();
    void BeginPage();
    void EndPage();
    void EndDocument();
    bool IsCancelled() const;

    int32_t HorizontalResolution() const { return mHorizontalResolution; }
    int32_t VerticalResolution() const { return mVerticalResolution; }
    const platform::printing::PrintInfo& Settings() const { return mSettings; }
    platform::printing::PrintJob* Job() const { return mJob.get(); }

private:
    platform::printing::PrintInfo mSettings;
    int32_t mHorizontalResolution;
    int32_t mVerticalResolution;
    std::unique_ptr<platform::printing::PrintJob> mJob;
    int32_t mError = 0;
};
