// The dialog behind the language's MessageDialog: a title, a message and
// its explanation, an icon, and three buttons (action, cancel, alternate).
// This is the least of it that message boxes need; it is shown through the
// platform's modal alert, which a test driver answers.
#pragma once

#include <cstdint>

#include "text/String.h"

class MessageDialog;

class MessageDialogButton {
public:
    explicit MessageDialogButton(MessageDialog* dialog) : mDialog(dialog) {}
    MessageDialog* Dialog() const { return mDialog; }

    string caption;
    bool visible = true;

private:
    MessageDialog* mDialog;
};

enum : int32_t {
    kMessageIconNone = -1,
    kMessageIconNote = 0,
    kMessageIconCaution = 1,
    kMessageIconStop = 2,
    kMessageIconQuestion = 3,
};

// Which button is the default one.
enum : int32_t {
    kDefaultButtonNone = -1,
    kDefaultButtonCancel = 0,
    kDefaultButtonAction = 1,
    kDefaultButtonAlternate = 2,
};

// What ShowModal answers.
enum : int32_t { kPressedCancel = 0, kPressedAction = 1, kPressedAlternate = 2 };

class MessageDialog {
public:
    // Empty texts; the note icon; only the action button shown, and default.
    MessageDialog();
    ~MessageDialog();
    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    // Sets buttons, default button and icon from the classic flag word
    // (button set in bits 0-3, icon in bits 4-6, default in bits 8-9) and the
    // result codes of the three buttons, which start as 1, 2 and 5.
    void SetVBButtonConfiguration(long flags, long* actionResult, long* cancelResult, long* alternateResult);

    // Shows the dialog application-modally; kPressedAction, kPressedCancel
    // (also for a close) or kPressedAlternate.
    int32_t ShowModal();
    // The same as a sheet on the window (kNoServerWindow: application-modal).
    int32_t ShowWithin(uint32_t parentServerWindow);

    string Title;
    string Message;
    string Explanation;
    int32_t icon = kMessageIconNote;
    int32_t defaultButton = kDefaultButtonAction;
    int32_t cancelKeyButton = kDefaultButtonCancel;  // the button Escape presses, same coding
    MessageDialogButton* actionButton;
    MessageDialogButton* cancelButton;
    MessageDialogButton* alternateButton;
};
