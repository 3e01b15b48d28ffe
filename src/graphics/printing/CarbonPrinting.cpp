/*
 * Carries a page format from a setup into a print job and keeps track of the newest session. A
 * session copies the setup's format when it is made, so later changes to the setup do not reach
 * it; the print panel edits that copy, and BeginDocument builds the job from it. The page steps do
 * nothing while there is no job.
 */
#include "graphics/printing/CarbonPrinting.h"

#include <algorithm>

#include "graphics/printing/PrintSession.h"
#include "platform/printing/PrintInfoArchive.h"
#include "platform/printing/PrintPanels.h"

namespace printing = platform::printing;

namespace {

CarbonPrintSession* gCurrentSession = nullptr;

// A panel shown as a sheet would leave the caller to wait in a modal loop
// until it ends; the stand-in's panels have answered when they return, so
// the answer is there at once either way.
bool RunPanel(printing::PanelKind kind, printing::PrintInfo& info, RuntimeObject* window)
{
    return printing::RunPanel(kind, info, window != nullptr);
}

} // namespace

// ---- CarbonPrinterSetup

string CarbonPrinterSetup::Flatten() const
{
    const std::string bytes = printing::ArchivePrintInfo(mPageFormat);
    string flattened;
    flattened.ConstructFromBuffer(bytes.data(), bytes.size());
    return flattened;
}

bool CarbonPrinterSetup::Unflatten(const string& flattened)
{
    auto info = printing::UnarchivePrintInfo(flattened.CString(), size_t(flattened.Length()));
    if (!info) return false;
    mPageFormat = std::move(*info);
    return true;
}

bool CarbonPrinterSetup::DoPageSetup(RuntimeObject* window)
{
    return RunPanel(printing::PanelKind::PageSetup, mPageFormat, window);
}

int32_t CarbonPrinterSetup::ValidateResolution(int32_t maximum)
{
    if (maximum < 1) maximum = 999999;
    // Catches only 1 to 71, since anything below 1 has already become 999999.
    if (maximum < 72) maximum = 72;
    // Starting from 72 gives an answer even when the printer's list is empty or holds nothing low
    // enough. If 300 and 600 are offered, a maximum of 400 gives 300 and a maximum of 0 gives 600.
    int32_t best = 72;
    for (int32_t resolution : printing::PrinterResolutions())
        if (resolution <= maximum) best = std::max(best, resolution);
    return best;
}

void CarbonPrinterSetup::SetIsLandscape(bool landscape)
{
    mPageFormat.orientation = landscape ? printing::Orientation::Landscape : printing::Orientation::Portrait;
}

// ---- CarbonPrintSession

CarbonPrintSession::CarbonPrintSession(const CarbonPrinterSetup* setup)
    : mSettings(setup ? setup->mPageFormat : printing::DefaultPrintInfo()),
      mHorizontalResolution(CarbonPrinterSetup::ValidateResolution(setup ? setup->mMaxHorizontalResolution : 72)),
      mVerticalResolution(CarbonPrinterSetup::ValidateResolution(setup ? setup->mMaxVerticalResolution : 72))
{
    // The page has one resolution both ways: the lower keeps within both maximums.
    mSettings.resolution = std::min(mHorizontalResolution, mVerticalResolution);
    gCurrentSession = this;
}

CarbonPrintSession::~CarbonPrintSession()
{
    EndDocument();
    // Destroying an older session must leave a newer one current, so the pointer is cleared only
    // by the session it names.
    if (gCurrentSession == this) gCurrentSession = nullptr;
}

CarbonPrintSession* CarbonPrintSession::Current() { return gCurrentSession; }

bool CarbonPrintSession::DoPrintDialog(RuntimeObject* window)
{
    return RunPanel(printing::PanelKind::Print, mSettings, window);
}

void CarbonPrintSession::BeginDocument()
{
    // A second call while a job is running keeps that job.
    if (mJob) return;
    mJob = std::make_unique<printing::PrintJob>(mSettings);
    CheckErr(mJob->BeginDocument());
}

void CarbonPrintSession::BeginPage()
{
    if (mJob) CheckErr(mJob->BeginPage());
}

void CarbonPrintSession::EndPage()
{
    if (mJob) CheckErr(mJob->EndPage());
}

void CarbonPrintSession::EndDocument()
{
    // Lets the destructor call this again after an explicit end.
    if (!mJob) return;
    CheckErr(mJob->EndDocument());
    // Read before the reset, because IsCancelled falls back on mError once the job is gone.
    mError = mJob->Error();
    mJob.reset();
}

bool CarbonPrintSession::IsCancelled() const { return mJob ? mJob->Error() != 0 : mError != 0; }
