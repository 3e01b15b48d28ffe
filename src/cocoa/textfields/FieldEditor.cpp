#include "cocoa/textfields/FieldEditor.h"

#include "cocoa/textedit/OXNSTextView.h"

platform::objc::Ref<platform::objc::Object> MakeFieldEditor()
{
    platform::objc::Ref<OXNSTextView> editor = OXNSTextView::Make({});
    editor->setFieldEditor(true);
    return platform::objc::Ref<platform::objc::Object>::Retain(editor.get());
}
