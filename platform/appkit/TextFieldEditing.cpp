// The editing half of the text field: the window's field editor placed over
// the field's text while the field has the focus.
#include <algorithm>

#include "platform/appkit/TextField.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Dictionary.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/String.h"

namespace platform::appkit {

bool TextField::becomeFirstResponder()
{
    if (!Control::becomeFirstResponder()) return false;
    if (UsesFieldEditor()) StartEditing();
    return true;
}

bool TextField::StartEditing()
{
    Window* w = window();
    if (!w || editor_) return editor_.get() != nullptr;
    auto* editor = dynamic_cast<TextView*>(w->fieldEditor_forObject(true, this));
    if (!editor) return false;
    // The editor may still work for another field that lost the focus
    // without ending its editing: that field lets it go first.
    if (auto* previous = dynamic_cast<TextField*>(editor->delegate()); previous && previous != this) previous->EndEditing();
    editor_ = objc::Ref<TextView>::Retain(editor);
    editor->setFieldEditor(true);
    editor->setLineFragmentPadding(0);
    editor->setFont(font());
    editor->setTextColor(textColor_);
    editor->setBackgroundColor(background_);
    editor->setDrawsBackground(drawsBackground_);
    editor->setAlignment(alignment());
    editor->setEditable(editable_);
    editor->setSelectable(true);
    editor->setDelegate(nullptr);  // setting the text is no user edit
    editor->SetText(Utf16FromUtf8(utf8_));
    editor->setFrame(TextRect());
    addSubview(editor);
    editor->setDelegate(this);
    editor->selectAll(nullptr);
    setNeedsDisplay(true);
    // The editor takes the focus in the field's place.
    return w->makeFirstResponder(editor);
}

void TextField::EndEditing()
{
    if (!editor_) return;
    objc::Ref<TextView> editor = std::move(editor_);
    const std::string text = editor->TextUTF8();
    Control::SetStringValue(text);
    utf8_ = text;
    if (layout_) g_object_unref(layout_);
    layout_ = nullptr;
    anchor_ = end_ = 0;
    editor->setDelegate(nullptr);
    editor->removeFromSuperview();
    setNeedsDisplay(true);
}

std::string TextField::StringValue() const { return editor_ ? editor_->TextUTF8() : Control::StringValue(); }

void TextField::textDidChange(objc::Object*)
{
    if (!editor_) return;
    objc::Dictionary* info = objc::Dictionary::dictionary();
    objc::Ref<objc::String> key = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("NSFieldEditor"));
    info->setObjectForKey(editor_.get(), key.get());
    objc::NotificationCenter::defaultCenter()->postNotificationName("NSControlTextDidChangeNotification", this, info);
}

void TextField::textDidEndEditing(objc::Object*)
{
    if (!editor_) return;
    objc::Ref<TextField> keep = objc::Ref<TextField>::Retain(this);
    TextView* editor = editor_.get();
    Window* w = window();
    switch (editor->LastTextMovement()) {
    case kTextMovementReturn:
        // The action, then the field stays in editing with everything selected.
        sendAction_to(action(), target());
        if (editor_) editor_->selectAll(nullptr);
        return;
    case kTextMovementCancel:
        return;
    case kTextMovementTab:
    case kTextMovementBacktab: {
        if (!w || movingOn_) return;
        // The focus moves on while the editor still works for this field, so
        // its loss of focus is told as any other; the next field then takes
        // the editor over, which ends this field's editing.
        movingOn_ = true;
        if (editor->LastTextMovement() == kTextMovementBacktab) w->selectKeyViewPrecedingView(this);
        else w->selectKeyViewFollowingView(this);
        movingOn_ = false;
        // Without another key view the field keeps editing, all selected again.
        if (editor_ && w->FirstResponderView() == editor) editor->selectAll(nullptr);
        else EndEditing();
        return;
    }
    default:
        // The editor lost the focus to another view.
        EndEditing();
        return;
    }
}

} // namespace platform::appkit

using platform::appkit::TextField;
OX_OBJC_METHOD(TextField, "currentEditor", &TextField::currentEditor);
OX_OBJC_METHOD(TextField, "textDidChange:", &TextField::textDidChange);
OX_OBJC_METHOD(TextField, "textDidEndEditing:", &TextField::textDidEndEditing);
