// Headless stand-in for modal alerts. Nothing waits for a person: a test
// driver answers, and without one the alert answers as a person pressing the
// default button would.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
};

// Returns the index of the chosen button, or -1 for a dismissal without one.
using AlertDriver = std::function<int(const AlertRequest&)>;

// Installs the answering driver (an empty function removes it); returns the previous one.
AlertDriver SetAlertDriver(AlertDriver driver);

// Shows the alert modally and returns the chosen button's index.
int RunAlert(const AlertRequest& alert);

// The alerts shown so far, newest last (kept for tests and for rendering).
const std::vector<AlertRequest>& AlertHistory();
void ClearAlertHistory();

} // namespace platform::appkit
