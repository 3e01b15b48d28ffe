#include "platform/printing/PrintPanels.h"

#include <utility>

namespace platform::printing {

namespace {
PanelDriver& Driver()
{
    static PanelDriver driver;
    return driver;
}
} // namespace

PanelDriver SetPanelDriver(PanelDriver driver) { return std::exchange(Driver(), std::move(driver)); }

bool RunPanel(PanelKind kind, PrintInfo& info, bool asSheet)
{
    // A copy, so that a driver that installs another while it runs stays alive.
    PanelDriver driver = Driver();
    if (!driver) return true;
    PanelRequest request{kind, asSheet, info};
    return driver(request);
}

} // namespace platform::printing
