// ExportPicture: the Save As route. There are no graphics exporters here, so
// the picture is saved in the default picture format (PICT) onto the file
// the person picks in the Save As dialog.
#include <ombrix/exceptions.h>
#include <ombrix/pictures.h>

#include "files/folderitems/FileDialogServices.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/folderitems/FolderItemObject.h"

extern "C" OMBRIX_API bool exportPicture(RuntimeObject* picture)
{
    if (!picture) {
        RaiseNilObjectException();
        return false;
    }
    FileDialogServices& dialogs = GetFileDialogServices();
    if (dialogs.aboutToYield) dialogs.aboutToYield();
    // The dialog's prompt is "Export Image As:"; the dialogs take the suggested name only.
    RuntimeObject* item = dialogs.saveDialog ? dialogs.saveDialog(string(""), string("Untitled Image")) : nullptr;
    if (!item) return false;
    FolderItemImp* imp = ImpOf(item);
    bool saved = imp && imp->SaveAsPicture(picture, kSaveAsMostCompatible);
    RuntimeUnlockObject(item);
    return saved;
}
