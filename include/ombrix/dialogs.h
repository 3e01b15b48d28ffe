/* The MessageDialog class and its buttons; the file dialogs. */
#ifndef OMBRIX_DIALOGS_H
#define OMBRIX_DIALOGS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance sizes of MessageDialog and of MessageDialogButton and its subclasses. */
OMBRIX_API extern const int32_t kMessageDialogInstanceSize;
OMBRIX_API extern const int32_t kMessageDialogButtonInstanceSize;

/* Initializer: the dialog record and its three buttons; note icon, only the action button shown and default. */
OMBRIX_API void MessageDialogInitializer(RuntimeObject* dialog);
/* Finalizer: releases the buttons (which forget the dialog) and the record. */
OMBRIX_API void MessageDialogFinalizer(RuntimeObject* dialog);
/* Message (which 0), Explanation (1) and Title (2). */
OMBRIX_API stringStorage* MDTextGetter(RuntimeObject* dialog, intptr_t which);
OMBRIX_API void MDTextSetter(RuntimeObject* dialog, intptr_t which, stringStorage* value);
/* Icon: -1 to 3; another value raises OutOfBoundsException. */
OMBRIX_API int32_t MDIconGetter(RuntimeObject* dialog);
OMBRIX_API void MDIconSetter(RuntimeObject* dialog, int32_t icon);
/* The button of index 1 action, 0 cancel, 2 alternate with a new reference; nil for another index. */
OMBRIX_API RuntimeObject* MDButtonGetter(RuntimeObject* dialog, intptr_t index);
/* ShowModal: shows the dialog and answers the pressed button. */
OMBRIX_API RuntimeObject* MessageDialogShowModal(RuntimeObject* dialog);
/* ShowModalWithin(parent): as a sheet on the window; application-modal without an open parent. */
OMBRIX_API RuntimeObject* MessageDialogShowModalWithin(RuntimeObject* dialog, RuntimeObject* parent);
/* MessageDialogButton.Visible (0), Default (1), Cancel (2). */
OMBRIX_API bool MDBBooleanGetter(RuntimeObject* button, intptr_t selector);
OMBRIX_API void MDBBooleanSetter(RuntimeObject* button, intptr_t selector, bool value);
/* MessageDialogButton.Caption. */
OMBRIX_API stringStorage* MDBCaptionGetter(RuntimeObject* button);
OMBRIX_API void MDBCaptionSetter(RuntimeObject* button, stringStorage* caption);

/* FolderItemDialog initializer: the abstract kind, Top and Left -1, no result. */
OMBRIX_API void FolderItemDialogInitializer(RuntimeObject* dialog);
/* The concrete classes' initializers: their kind. */
OMBRIX_API void OpenDialogInitializer(RuntimeObject* dialog);
OMBRIX_API void SaveAsDialogInitializer(RuntimeObject* dialog);
OMBRIX_API void SelectFolderDialogInitializer(RuntimeObject* dialog);
/* FolderItemDialog finalizer: the result, the folder, the texts and the chosen items go. */
OMBRIX_API void FolderItemDialogFinalizer(RuntimeObject* dialog);
/* ShowModal: runs the panel; the chosen FolderItem (one reference), nil for Cancel. */
OMBRIX_API RuntimeObject* FolderItemDialogShowModal(RuntimeObject* dialog);
/* ShowModalWithin(parent): as a sheet on the window; application-modal without an open parent. */
OMBRIX_API RuntimeObject* FolderItemDialogShowWithin(RuntimeObject* dialog, RuntimeObject* parent);
/* An OpenDialog's multiple selection: the flag, the number of chosen items, a new FolderItem of item i. */
OMBRIX_API bool OpenDialogMultiSelectGet(RuntimeObject* dialog);
OMBRIX_API void OpenDialogMultiSelectSet(RuntimeObject* dialog, bool multiple);
OMBRIX_API int32_t OpenDialogCount(RuntimeObject* dialog);
OMBRIX_API RuntimeObject* OpenDialogItem(RuntimeObject* dialog, int32_t index);

OMBRIX_END_DECLS

#endif
