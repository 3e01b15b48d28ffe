/*
 * Shows a platform alert built from the dialog's texts, icon and three buttons, and reports which
 * button was pressed. A new dialog shows only its action button. SetVBButtonConfiguration can then
 * turn one flags number into captions, visibility, default button and icon, so it has to run
 * before the dialog is shown; it also hands the caller the result number for each button.
 * ShowModal goes through ShowWithin, which fills the alert request from the fields and maps the
 * chosen position back to a kPressed constant.
 */
#include "windows/MessageDialog.h"

#include <string>

#include "platform/appkit/Alert.h"

namespace {

// The captions the dialog shows when none is set.
constexpr const char* kDefaultAction = "OK";
constexpr const char* kDefaultCancel = "Cancel";
constexpr const char* kDefaultAlternate = "Alternate Action";

// Copies by length, so a zero byte inside the text does not cut it short. The fallback is used
// only when the text is empty.
std::string TextOrDefault(const string& text, const char* fallback)
{
    const string utf8 = text.GetUTF8String();
    return utf8.Length() ? std::string(utf8.CString(), static_cast<size_t>(utf8.Length())) : std::string(fallback);
}

std::string Text(const string& text) { return TextOrDefault(text, ""); }

// A caption without its "&" markers.
std::string Caption(const string& caption, const char* fallback)
{
    std::string text = TextOrDefault(caption, fallback);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A single "&" before another character is dropped, so "&Save" becomes "Save". A pair
        // gives one "&", as "A && B" becomes "A & B", and a lone "&" at the end is kept.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out.empty() && !text.empty() && text != "&" ? text : out.empty() ? std::string(fallback) : out;
}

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

// The dialog owns its three buttons, so a pointer to one must not be used after the dialog is
// gone.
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
    // The flags pack three choices. For example, 291 is 3 + 32 + 256: button set 3 (Yes, No,
    // Cancel), the question icon, and the second button, No, as default.
    const long set = flags & 15;
    const long defaultBits = flags & 0x300;
    auto button = [](MessageDialogButton* b, const char* caption) {
        b->caption = string(caption);
        b->visible = true;
    };
    switch (set) {
    case 0:
        // With zero default bits the existing defaultButton stays as it was.
        if (defaultBits != 0) defaultButton = kDefaultButtonNone;
        break;
    case 1:
        // Only visibility changes here; captions left empty become "OK" and "Cancel" when the
        // alert is built.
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
        // The default bits count the buttons as Abort, Retry, Ignore, but Abort sits in the cancel
        // slot and Retry in the action slot. Zero therefore selects the cancel slot and 0x100 the
        // action slot.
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
        // The count here runs Yes, No, Cancel, so 0x100 picks the alternate slot and 0x200 the
        // cancel slot.
        defaultButton = defaultBits == 0       ? kDefaultButtonAction
                        : defaultBits == 0x100 ? kDefaultButtonAlternate
                        : defaultBits == 0x200 ? kDefaultButtonCancel
                                               : kDefaultButtonNone;
        break;
    case 4:
        button(actionButton, "Yes");
        // The cancel button is not turned on for this set, and its result stays 2, which a caller
        // still receives when ShowWithin reports kPressedCancel.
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
    // Icon bits that match no case, such as 80, leave the current icon in place.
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

int32_t MessageDialog::ShowModal() { return ShowWithin(platform::appkit::kNoServerWindow); }

int32_t MessageDialog::ShowWithin(uint32_t parentServerWindow)
{
    platform::appkit::AlertRequest alert;
    alert.style = StyleOf(icon);
    alert.title = Text(Title);
    // Without an explanation the message is shown as the informative text.
    alert.message = Explanation.Length() ? Text(Message) : std::string();
    alert.explanation = Explanation.Length() ? Text(Explanation) : Text(Message);
    alert.parent = parentServerWindow;
    // The buttons in the order the alert shows them, with their tags.
    int32_t tags[3] = {};
    // -1 stands for no button. It remains when defaultButton or cancelKeyButton names a hidden
    // button, because hidden buttons are never added.
    alert.defaultButton = -1;
    alert.cancelButton = -1;
    auto add = [&](MessageDialogButton* button, const char* fallback, int32_t tag) {
        // Taken before the push, so the caption and its tag share one index. At most three buttons
        // are added, which is the size of tags.
        const int index = static_cast<int>(alert.buttons.size());
        alert.buttons.push_back(Caption(button->caption, fallback));
        tags[index] = tag;
        if (defaultButton == tag) alert.defaultButton = index;
        if (cancelKeyButton == tag) alert.cancelButton = index;
    };
    add(actionButton, kDefaultAction, kPressedAction);
    // Hidden buttons leave no gap: with Yes and No alone, No takes position 1 and tags[1] holds
    // kPressedAlternate, so a position must be translated through tags and not used as the result.
    if (cancelButton->visible) add(cancelButton, kDefaultCancel, kPressedCancel);
    if (alternateButton->visible) add(alternateButton, kDefaultAlternate, kPressedAlternate);
    const int chosen = platform::appkit::RunAlert(alert);
    // A position outside the list counts as cancel, even if no cancel button was shown, and this
    // test also keeps the read of tags within the filled entries.
    if (chosen < 0 || chosen >= static_cast<int>(alert.buttons.size())) return kPressedCancel;
    return tags[chosen];
}
