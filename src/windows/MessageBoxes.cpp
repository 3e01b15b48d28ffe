// The language's MsgBox in its two forms, over a MessageDialog made for the
// one message: before the first doubled line ending the text is the
// message, after it the explanation.
#include "windows/MessageBoxes.h"

#include <ombrix/globals.h>
#include <ombrix/stringfunctions.h>

#include "text/StringUtils.h"
#include "windows/MessageDialog.h"

namespace {

// The platform line ending, as the EndOfLine class gives it.
string LineEnding() { return string::Adopt(RuntimeEndOfLine(nullptr)); }

void SetText(MessageDialog& dialog, const string& text)
{
    const string separator = LineEnding() + LineEnding();
    const long position = InternalInStrB(0, text, separator);
    if (position > 0) {
        dialog.Message = left(text, position);
        dialog.Explanation = mid(text, position + separator.Length());
    } else {
        dialog.Message = text;
        dialog.Explanation = string();
    }
}

} // namespace

extern "C" OMBRIX_API void RuntimeMsgBox(stringStorage* message)
{
    MessageDialog dialog;
    SetText(dialog, string(message));
    dialog.ShowModal();
}

extern "C" OMBRIX_API int32_t VB_RuntimeMsgBox(stringStorage* message, int32_t buttons, stringStorage* title)
{
    MessageDialog dialog;
    SetText(dialog, string(message));
    dialog.Title = string(title);
    long actionResult = 1;
    long cancelResult = 2;
    long alternateResult = 5;
    dialog.SetVBButtonConfiguration(buttons, &actionResult, &cancelResult, &alternateResult);
    switch (dialog.ShowModal()) {
    case kPressedCancel:
        return static_cast<int32_t>(cancelResult);
    case kPressedAlternate:
        return static_cast<int32_t>(alternateResult);
    default:
        return static_cast<int32_t>(actionResult);
    }
}

void MessageBox(const string& message) { RuntimeMsgBox(message.Storage()); }
