#include "windows/MessageDialog.h"

#include <string>

#include "platform/appkit/Alert.h"

namespace {

// The captions the dialog shows when none is set.
constexpr const char* kDefaultAction = "OK";
constexpr const char* kDefaultCancel = "Cancel";
constexpr const char* kDefaultAlternate = "Don't Save";

std::string TextOrDefault(const string& text, const char* fallback)
{
    const string utf8 = text.GetUTF8String();
    return utf8.Length() ? std::string(utf8.CString(), static_cast<size_t>(utf8.Length())) : std::string(fallback);
}

std::string Text(const string& text) { return TextOrDefault(text, ""); }

platform::appkit::AlertStyle StyleOf(int32_t icon)
{
    using platform::appkit::AlertStyle;
    switch (icon) {
    case kMessageIconNote:
        return AlertStyle::Note;
    case kMessageIconCaution:
        return AlertStyle::Caution;
    case kMessageIconStop:
        return AlertStyle::Stop;
    case kMessageIconQuestion:
        return AlertStyle::Question;
    default:
        return AlertStyle::None;
    }
}

} // namespace

MessageDialog::MessageDialog()
    : actionButton(new MessageDialogButton(this)),
      cancelButton(new MessageDialogButton(this)),
      alternateButton(new MessageDialogButton(this))
{
    cancelButton->visible = false;
    alternateButton->visible = false;
}

MessageDialog::~MessageDialog()
{
    delete actionButton;
    delete cancelButton;
    delete alternateButton;
}

void MessageDialog::SetVBButtonConfiguration(long flags, long* actionResult, long* cancelResult,
                                             long* alternateResult)
{
    *actionResult = 1;
    *cancelResult = 2;
    *alternateResult = 5;
    const long set = flags & 15;
    const long defaultBits = flags & 0x300;
    auto button = [](MessageDialogButton* b, const char* caption) {
        b->caption = string(caption);
        b->visible = true;
    };
    switch (set) {
    case 0:
        if (defaultBits != 0) defaultButton = kDefaultButtonNone;
        break;
    case 1:
        cancelButton->visible = true;
        defaultButton = defaultBits == 0 ? kDefaultButtonAction
                        : defaultBits == 0x100 ? kDefaultButtonCancel
                                               : kDefaultButtonNone;
        break;
    case 2:
        button(actionButton, "Retry");
        button(cancelButton, "Abort");
        button(alternateButton, "Ignore");
        *actionResult = 4;
        *cancelResult = 3;
        *alternateResult = 5;
        defaultButton = defaultBits == 0       ? kDefaultButtonCancel
                        : defaultBits == 0x100 ? kDefaultButtonAction
                        : defaultBits == 0x200 ? kDefaultButtonAlternate
                                               : kDefaultButtonNone;
        break;
    case 3:
        button(actionButton, "Yes");
        button(cancelButton, "Cancel");
        button(alternateButton, "No");
        *actionResult = 6;
        *cancelResult = 2;
        *alternateResult = 7;
        defaultButton = defaultBits == 0       ? kDefaultButtonAction
                        : defaultBits == 0x100 ? kDefaultButtonAlternate
                        : defaultBits == 0x200 ? kDefaultButtonCancel
                                               : kDefaultButtonNone;
        break;
    case 4:
        button(actionButton, "Yes");
        button(alternateButton, "No");
        *actionResult = 6;
        *alternateResult = 7;
        defaultButton = defaultBits == 0       ? kDefaultButtonAction
                        : defaultBits == 0x100 ? kDefaultButtonAlternate
                                               : kDefaultButtonNone;
        break;
    case 5:
        button(actionButton, "Retry");
        button(cancelButton, "Cancel");
        *actionResult = 4;
        *cancelResult = 2;
        defaultButton = defaultBits == 0 ? kDefaultButtonAction
                        : defaultBits == 0x100 ? kDefaultButtonCancel
                                               : kDefaultButtonNone;
        break;
    default:
        break; // a set above 5 changes nothing
    }
    switch (flags & 0x70) {
    case 0:
        icon = kMessageIconNone;
        break;
    case 16:
        icon = kMessageIconStop;
        break;
    case 32:
        icon = kMessageIconQuestion;
        break;
    case 48:
        icon = kMessageIconCaution;
        break;
    case 64:
        icon = kMessageIconNote;
        break;
    default:
        break;
    }
}

int32_t MessageDialog::ShowModal()
{
    platform::appkit::AlertRequest alert;
    alert.style = StyleOf(icon);
    alert.title = Text(Title);
    alert.message = Text(Message);
    alert.explanation = Text(Explanation);
    // The buttons in the order the alert shows them, with what each answers.
    int32_t answers[3] = {};
    auto add = [&](MessageDialogButton* button, const char* fallback, int32_t answer, int32_t role) {
        const int index = static_cast<int>(alert.buttons.size());
        alert.buttons.push_back(TextOrDefault(button->caption, fallback));
        answers[index] = answer;
        if (defaultButton == role) alert.defaultButton = index;
        if (answer == kPressedCancel) alert.cancelButton = index;
    };
    alert.defaultButton = -1;
    add(actionButton, kDefaultAction, kPressedAction, kDefaultButtonAction);
    if (alternateButton->visible) add(alternateButton, kDefaultAlternate, kPressedAlternate, kDefaultButtonAlternate);
    if (cancelButton->visible) add(cancelButton, kDefaultCancel, kPressedCancel, kDefaultButtonCancel);
    const int chosen = platform::appkit::RunAlert(alert);
    if (chosen < 0 || chosen >= static_cast<int>(alert.buttons.size())) return kPressedCancel;
    return answers[chosen];
}
