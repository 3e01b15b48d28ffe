// The router between an edit pane and its EditField (or TextField or
// TextArea) object: it implements EditControlDelegate and turns the pane's
// reports into the object's events, with the re-entrancy guards of the
// object (a TextChange or SelChange handler that changes the text or the
// selection fires no second event). Objects without handlers (the hidden
// TextField and TextArea) fire nothing.
//
// The mask check of typed changes (EditControlTextChanging), the raw text
// of a formatted field shown on focus and tab (EditControlGainedFocus,
// EditControlTabbedInto) and the formatted display after a change or focus
// loss go through the hooks of EditFormatHooks, which the mask and format
// code installs; without them typed changes pass and no format applies.
#pragma once

#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldObject.h"

// The mask and format steps of the router. Each entry is null until the
// mask and format code installs it.
struct EditFormatHooks {
    // The mask check of a typed change: true when it applied the change
    // itself (or refused it), so the pane must not.
    bool (*textChanging)(EditControlObject* field, EditControl* pane, long start, long deleteLength,
                         long insertPosition, const string& text, bool selectInserted) = nullptr;
    // Shows the field formatted (focused: whether it keeps the focus).
    void (*formatForDisplay)(EditControlObject* field, bool focused) = nullptr;
    // The field took the focus: shows its raw text again.
    void (*showRawText)(EditControlObject* field) = nullptr;
    // The focus came by Tab: selects the whole raw text; answers whether it did.
    bool (*tabbedInto)(EditControlObject* field) = nullptr;
};

EditFormatHooks& GetEditFormatHooks();

class RuntimeEditRouter final : public EditControlDelegate {
public:
    explicit RuntimeEditRouter(EditControlObject* control) : mControl(control) {}
    EditControlObject* Control() const { return mControl; }

    bool EditControlTextChanging(EditControl* pane, long start, long deleteLength, long insertPosition,
                                 const string& text, bool selectInserted) override;
    void EditControlTextChange(EditControl* pane) override;
    void EditControlSelChange(EditControl* pane) override;
    bool EditControlTabbedInto(EditControl* pane) override;
    void EditControlGainedFocus(EditControl* pane) override;
    void EditControlLostFocus(EditControl* pane) override;
    // A one-byte key string (ASCII below 0x80, UTF-8 of the Mac Roman
    // character above) to the string form.
    bool EditControlHandleKeyPress(EditControl* pane, unsigned char charCode, unsigned char keyCode,
                                   short modifiers) override;
    // Fires KeyDown with the key; answers the handler's result.
    bool EditControlHandleKeyPress(EditControl* pane, const string& key, unsigned char keyCode,
                                   short modifiers) override;
    void EditControlEnableMenuOptions(EditControl* pane) override;
    bool EditControlHandleMenuCommand(EditControl*, int) override { return false; }
    bool EditControlHandleRuntimeMenuCommand(EditControl* pane, RunMenuItem* item) override;
    int EditControlHandleAction(EditControl* pane, int action) override;
    bool EditControlHandleMouseDown(EditControl* pane, int x, int y) override;
    bool EditControlHandleMouseUp(EditControl* pane, int x, int y) override;

private:
    EditControlObject* mControl;
};

// The Cut, Copy, Clear, Paste and Select All items the field can take now.
void EnableIntrinsicMenuOptions(EditControlObject* field, EditControl* pane);
