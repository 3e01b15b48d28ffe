// What the files subsystem offers the layers below it: the FolderItem,
// Permissions, SpecialFolders and VirtualVolume classes, FolderItems to and from file
// specifications, and App.ExecutableFile.
#include <ombrix/files.h>

#include "app/ApplicationQuit.h"
#include "app/startup/MemberServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.folderItemClass = &FolderItemClass;
    classes.permissionsClass = &PermissionsClass;
    classes.specialFoldersClass = &SpecialFoldersClass;
    classes.virtVolClass = &VirtualVolumeClass;

    ApplicationServices& application = GetApplicationServices();
    application.folderItemFromSpec = [](const FSSpec& spec) { return FolderItemFromFSSpec(&spec); };
    application.folderItemSpec = &FolderItemSpec;

    GetMemberServices().executableFile = &AppFolderItemGetter;
});

} // namespace
