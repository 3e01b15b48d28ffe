// The language objects of the message dialog and its buttons, and of the
// file dialogs.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

class MessageDialog;
class FolderItemImp;

struct MessageDialogObject {
    RuntimeObject header;
    MessageDialog* imp;         // owned
    RuntimeObject* buttons[3];  // by index: 0 cancel, 1 action, 2 alternate; one reference each
};

struct MessageDialogButtonObject {
    RuntimeObject header;
    MessageDialogObject* dialog;  // no reference; nil once the dialog is gone
    int32_t index;                // 0 cancel, 1 action, 2 alternate
};

ObjectDefinition* MessageDialogClass();
ObjectDefinition* MessageDialogButtonClass();
ObjectDefinition* ActionButtonClass();
ObjectDefinition* CancelButtonClass();
ObjectDefinition* AlternateActionButtonClass();
// Registers the five classes as built-in classes.
void InitMessageDialogClasses();

struct FolderItemDialogObject {
    RuntimeObject header;
    int32_t kind;  // -1 the abstract class, 0 OpenDialog, 1 SaveAsDialog, 2 SelectFolderDialog
    int32_t top, left;  // kept; the panels do not use them
    stringStorage* filter;
    stringStorage* title;
    stringStorage* actionCaption;
    stringStorage* cancelCaption;  // kept; the panels do not use it
    stringStorage* suggestedFileName;
    stringStorage* promptText;
    RuntimeObject* initialDirectory;  // one reference
    RuntimeObject* result;            // one reference; nil before and after a cancelled run
    std::vector<std::string>* allowedTypes;  // the filter's types, taken once
    std::vector<FolderItemImp*>* chosen;     // the items of a multiple selection, owned
    uint8_t typesBuilt;
    uint8_t multipleSelection;  // OpenDialog only
};

ObjectDefinition* FolderItemDialogClass();
ObjectDefinition* OpenDialogClass();
ObjectDefinition* SaveAsDialogClass();
ObjectDefinition* SelectFolderDialogClass();
// Registers the four classes as built-in classes.
void InitFolderItemDialogClasses();
// The global GetOpenFolderItem, GetSaveFolderItem and SelectFolder: a
// dialog of the class made for one run; the chosen FolderItem (one
// reference) or nil.
RuntimeObject* RunFolderItemDialog(ObjectDefinition* cls, const string& filter, const string& suggestedName);
