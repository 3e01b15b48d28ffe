#include "platform/appkit/Alert.h"

namespace platform::appkit {
namespace {

AlertDriver& Driver()
{
    static AlertDriver driver;
    return driver;
}

std::vector<AlertRequest>& History()
{
    static std::vector<AlertRequest> history;
    return history;
}

} // namespace

AlertDriver SetAlertDriver(AlertDriver driver)
{
    AlertDriver previous = std::move(Driver());
    Driver() = std::move(driver);
    return previous;
}

int RunAlert(const AlertRequest& alert)
{
    History().push_back(alert);
    if (History().size() > 64) History().erase(History().begin());
    if (Driver()) return Driver()(alert);
    if (alert.defaultButton >= 0 && alert.defaultButton < static_cast<int>(alert.buttons.size()))
        return alert.defaultButton;
    return alert.cancelButton;
}

const std::vector<AlertRequest>& AlertHistory() { return History(); }

void ClearAlertHistory() { History().clear(); }

} // namespace platform::appkit
