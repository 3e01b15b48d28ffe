// The print panel and the page-setup panel of the printing stand-in. No
// person is asked: a driver (tests, scripted runs) answers in their place,
// and without one a panel answers as the default button would: OK, with
// the print info left as it was.
#pragma once

#include <functional>

#include "platform/printing/PrintInfo.h"

namespace platform::printing {

enum class PanelKind { Print, PageSetup };

struct PanelRequest {
    PanelKind kind;
    bool asSheet;     // shown as a sheet on a window
    PrintInfo& info;  // what the panel shows and changes
};

// Answers a panel: true for OK, false for Cancel; it may change the info.
using PanelDriver = std::function<bool(PanelRequest&)>;

// Installs the driver (an empty function removes it); returns the previous one.
PanelDriver SetPanelDriver(PanelDriver driver);

// Runs the panel on the info; true when it ended with OK.
bool RunPanel(PanelKind kind, PrintInfo& info, bool asSheet);

} // namespace platform::printing
