// What the files subsystem offers the layers below it: the FolderItem,
// Permissions, SpecialFolders and VirtualVolume classes, FolderItems to and
// from file specifications, the stream and ResourceFork classes,
// App.ExecutableFile and App.ResourceFork.
#include <ombrix/files.h>
#include <ombrix/resourceforks.h>
#include <ombrix/streams.h>

#include "app/ApplicationQuit.h"
#include "app/startup/MemberServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/resources/ResourceForkObject.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.folderItemClass = &FolderItemClass;
    classes.permissionsClass = &PermissionsClass;
    classes.specialFoldersClass = &SpecialFoldersClass;
    classes.createTextInputStreamClass = &CreateTextInputStreamClass;
    classes.createTextOutputStreamClass = &CreateTextOutputStreamClass;
    classes.createBinaryStreamClass = &CreateBinaryStreamClass;
    classes.createResourceForkClass = &CreateResourceForkClass;
    classes.resourceForkClass = &ResourceForkClass;
    classes.virtVolClass = &VirtualVolumeClass;

    ApplicationServices& application = GetApplicationServices();
    application.folderItemFromSpec = [](const FSSpec& spec) { return FolderItemFromFSSpec(&spec); };
    application.folderItemSpec = &FolderItemSpec;

    MemberServices& members = GetMemberServices();
    members.executableFile = &AppFolderItemGetter;
    members.resourceFork = &appResourceForkGetter;
});

} // namespace
