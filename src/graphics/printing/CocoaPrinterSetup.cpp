/*
 * Flattens, restores and edits a print info that other setups may hold too: the panel and the
 * orientation setter write through the shared pointer.
 */
#include "graphics/printing/PrinterSetup.h"

#include "platform/printing/PrintInfoArchive.h"
#include "platform/printing/PrintPanels.h"

string CocoaPrinterSetup::Flatten() const
{
    const std::string bytes = printing::ArchivePrintInfo(*mPrintInfo);
    string flattened;
    flattened.ConstructFromBuffer(bytes.data(), bytes.size());
    return flattened;
}

bool CocoaPrinterSetup::Unflatten(const string& flattened)
{
    auto info = printing::UnarchivePrintInfo(flattened.CString(), size_t(flattened.Length()));
    if (!info) return false;
    // Points at a new object instead of assigning through the pointer, which would change the info
    // for every other holder.
    mPrintInfo = std::make_shared<printing::PrintInfo>(std::move(*info));
    return true;
}

bool CocoaPrinterSetup::DoPageSetup(RuntimeObject* window)
{
    return printing::RunPanel(printing::PanelKind::PageSetup, *mPrintInfo, window != nullptr);
}

void CocoaPrinterSetup::SetIsLandscape(unsigned char landscape)
{
    mPrintInfo->orientation = landscape ? printing::Orientation::Landscape : printing::Orientation::Portrait;
}
