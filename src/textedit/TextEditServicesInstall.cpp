// What text editing offers the layers below it: the styled-text classes,
// the EditField class and its string binding, the listbox's cell editor,
// and the styled-text files of edit fields for FolderItem.
#include <ombrix/editfield.h>

#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "controls/DataBindingServices.h"
#include "files/folderitems/MediaFileServices.h"
#include "listbox/ListboxEditorServices.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditFieldObject.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/masks/EditFormatting.h"
#include "textedit/textfields/ListboxCellEditor.h"

namespace {

// Fills the service tables through which lower layers call text editing, so they need none of its
// headers. The lambda captures nothing and is handed over while static objects are being set up,
// so it should not depend on other files' static objects being ready.
const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    // The class functions are stored, not called, so no class is defined at this point; that
    // happens when one is first asked for.
    classes.initStyledTextClass = &InitStyledTextClass;
    classes.styledTextPrinterClass = &StyledTextPrinterClass;
    classes.editFieldClass = &EditFieldClass;
    DataBindingServices& binding = GetDataBindingServices();
    binding.editBindValue = &editBindValue;
    // An edit field bound to a data control.
    binding.editFieldDataField = [](RuntimeControl* c) {
        return string(reinterpret_cast<EditControlObject*>(c)->dataField);
    };
    // Adopt takes over the storage the getter returns. The data field above uses the ordinary
    // constructor instead, since that storage stays in the control's own field.
    binding.editFieldText = [](RuntimeControl* c) { return string::Adopt(editTextGetter(&c->header, 0)); };
    binding.editFieldSetText = [](RuntimeControl* c, const string& text) {
        editTextSetter(&c->header, 0, text.Storage());
    };
    // The 0 fills the extra parameter that property accessors take from their table row.
    binding.editFieldReadOnly = [](RuntimeControl* c) { return editReadOnlyGetter(&c->header, 0); };
    binding.editFieldSetReadOnly = [](RuntimeControl* c, bool readOnly) { editReadOnlySetter(&c->header, 0, readOnly); };
    ListboxEditorServices& editors = GetListboxEditorServices();
    editors.newCellEditor = &ListboxCellEditor::New;
    editors.editorText = &ListboxCellEditor::Text;
    editors.selectAllText = &ListboxCellEditor::SelectAll;
    editors.closeCellEditor = &ListboxCellEditor::Close;
    GetStartupServices().editControlShellShutdown = &editControlShellShutdown;
    // FolderItem's OpenStyledEditField and SaveStyledEditField.
    MediaFileServices& files = GetMediaFileServices();
    files.openStyledEditField = [](RuntimeObject* field, FolderItemImp* item) {
        EditControl* pane = EditPaneOf(reinterpret_cast<EditControlObject*>(field));
        // A field without a pane answers false and the file is not touched, as the right side runs
        // only for a non-null pane.
        return pane && pane->loadFromFile(item);
    };
    files.saveStyledEditField = [](RuntimeObject* field, FolderItemImp* item) {
        EditControl* pane = EditPaneOf(reinterpret_cast<EditControlObject*>(field));
        // Follows the same rule as opening: without a pane nothing is written and the answer is
        // false.
        return pane && pane->saveToFile(item, true);
    };
    InstallEditFormatHooks();
});

} // namespace
