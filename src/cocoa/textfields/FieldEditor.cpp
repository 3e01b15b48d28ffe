#include "cocoa/textfields/FieldEditor.h"

#include "platform/appkit/TextView.h"

platform::objc::Ref<platform::objc::Object> MakeFieldEditor()
{
    platform::objc::Ref<platform::appkit::TextView> editor = platform::appkit::TextView::Make({});
    editor->setFieldEditor(true);
    return platform::objc::Ref<platform::objc::Object>::Retain(editor.get());
}
