// Modal alerts. An alert is a window of the window server, drawn the same
// in both back ends (AlertPanel.h): application-modal, or a sheet on a
// parent window. A test driver answers when one is installed; otherwise
// under X11 a person does (a click on a button, Return for the default
// button, Escape or the close box for the cancel button), and headless the
// alert answers as a person pressing the default button would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

enum class AlertStyle { Note, Caution, Stop, Question, None };

struct AlertRequest {
    AlertStyle style = AlertStyle::Note;
    std::string title;
    std::string message;
    std::string explanation;
    std::vector<std::string> buttons;  // in the order they were added
    int defaultButton = 0;             // index into buttons, -1 for none
    int cancelButton = -1;             // the button Escape chooses, -1 for none
    ServerWindowId parent = kNoServerWindow;  // a sheet on this window
};

// Returns the index of the chosen button, or -1 for a dismissal without one.
using AlertDriver = std::function<int(const AlertRequest&)>;

// Installs the answering driver (an empty function removes it); returns the previous one.
AlertDriver SetAlertDriver(AlertDriver driver);

// Shows the alert modally and returns the chosen button's index.
int RunAlert(const AlertRequest& alert);

// The window of the alert being shown (while a driver answers), else
// kNoServerWindow.
ServerWindowId CurrentAlertWindow();

// The alerts shown so far, newest last (kept for tests and for rendering).
const std::vector<AlertRequest>& AlertHistory();
void ClearAlertHistory();

} // namespace platform::appkit
