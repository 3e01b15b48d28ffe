/*
 * Supplies the parts of an edit pane that need no platform code: key translation, text length,
 * data binding, focus refusal and closing. Binding and closing both reach the language object
 * through mOwner, which may be null. The factories build nothing themselves: each fetches a hook
 * from the edit pane services, passes its arguments on and answers null when the hook is not
 * installed.
 */
#include "textedit/editfield/EditControl.h"

#include <ombrix/stringfunctions.h>
#include <ombrix/strings.h>

#include "text/TextEncoding.h"
#include "textedit/editfield/EditFieldObject.h"
#include "textedit/editfield/EditPaneServices.h"

bool EditControlDelegate::EditControlHandleKeyPress(EditControl* pane, const string& key, unsigned char keyCode,
                                                    short modifiers)
{
    // An empty key skips the conversion and goes on as character 0. Otherwise one Mac Roman byte
    // stands for the key: "é", two bytes in UTF-8, arrives as 0x8E.
    const string roman = key.Length() ? ConvertEncoding(key, kEncodingMacRoman) : string();
    const unsigned char first = roman.Length() ? static_cast<unsigned char>(roman[0L]) : 0;
    return EditControlHandleKeyPress(pane, first, keyCode, modifiers);
}

EditControl::EditControl(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}

// Inside a destructor the call resolves to this class's RemoveBinding, even if a subclass
// overrides it.
EditControl::~EditControl() { RemoveBinding(); }

long EditControl::GetTextLength()
{
    const string text = GetText();
    return text.Length() ? StringDBCSLen(text.Storage()) : 0;
}

namespace {

RuntimeControl* OwnerControl(RuntimeObject* owner)
{
    // The cast is unchecked, so the owner must be an EditControlObject. Null is tested first
    // because the address of a member inside it would not come out null.
    return owner ? &reinterpret_cast<EditControlObject*>(owner)->control : nullptr;
}

} // namespace

void EditControl::InitializeBinding() { BindByName(OwnerControl(mOwner), DataAwareKind::kEditField); }

void EditControl::RemoveBinding() { Unbind(OwnerControl(mOwner), DataAwareKind::kEditField); }

bool EditControl::AcceptFocus() { return mNoFocus == 0 && mEnabled && IsTrulyVisible(); }

void EditControl::Close()
{
    // The StyledText of the owner stops reaching the closing pane.
    if (mOwner) {
        auto* field = reinterpret_cast<EditControlObject*>(mOwner);
        // A StyledText whose store is another object keeps it; only a link to this pane is cut.
        if (field->styledText && field->styledText->store == static_cast<StyledTextDelegate*>(this))
            field->styledText->store = nullptr;
        // From here on OwnerControl answers null, so the destructor's RemoveBinding no longer
        // reaches the language object.
        mOwner = nullptr;
    }
    SubPane::Close();
}

void editControlShellShutdown() {}

EditControl* newEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool border,
                            FontStructure font)
{
    auto make = GetEditPaneServices().newCocoaTextField;
    return make ? make(delegate, parent, panelIndex, bounds, border, font) : nullptr;
}

EditControl* newStyledEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                  bool border, FontStructure font)
{
    auto make = GetEditPaneServices().newCocoaEditControl;
    // The last three flags are vertical scroll bar, styled and horizontal scroll bar.
    return make ? make(delegate, parent, panelIndex, bounds, border, font, false, true, false) : nullptr;
}

EditControl* newMultiLineEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                     bool border, FontStructure font, bool verticalScrollBar,
                                     bool horizontalScrollBar)
{
    auto make = GetEditPaneServices().newCocoaEditControl;
    return make ? make(delegate, parent, panelIndex, bounds, border, font, verticalScrollBar, false,
                       horizontalScrollBar)
                : nullptr;
}

EditControl* newMultiLineStyledEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex,
                                           Rect bounds, bool border, FontStructure font, bool verticalScrollBar,
                                           bool horizontalScrollBar)
{
    auto make = GetEditPaneServices().newCocoaEditControl;
    EditControl* pane =
        make ? make(delegate, parent, panelIndex, bounds, border, font, verticalScrollBar, true, horizontalScrollBar)
             : nullptr;
    // The hook takes no multiline argument, so the flag is set on the finished pane.
    if (pane) pane->setMultiline(true);
    return pane;
}
