// What the files subsystem offers the layers below it: the FolderItem,
// Permissions, SpecialFolders and VirtualVolume classes, FolderItems to and
// from file specifications, the stream and ResourceFork classes,
// App.ExecutableFile and App.ResourceFork; the catalog lookup of a file
// specification.
#include <ombrix/files.h>
#include <ombrix/resourceforks.h>
#include <ombrix/streams.h>

#include <cstring>

#include "app/ApplicationQuit.h"
#include "app/startup/MemberServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/resources/ResourceForkObject.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"
#include "platform/carbon/Files.h"

namespace {

namespace carbon = platform::carbon;

// Whether the item exists and is a folder, and a folder's directory ID (a
// file has none here: 0).
int32_t CatalogInfo(const void* spec, int32_t* dirID, bool* isDirectory)
{
    carbon::FSSpec item{};
    std::memcpy(&item, spec, sizeof item);
    carbon::CatalogInfo info;
    const carbon::OSErr status = carbon::FSpGetCatalogInfo(item, info);
    if (status != carbon::noErr) return status;
    int32_t id = 0;
    if (info.isFolder && !carbon::GetDirectoryID(carbon::PathFromFSSpec(item), id)) id = 0;
    *dirID = id;
    *isDirectory = info.isFolder;
    return carbon::noErr;
}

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

    GetNeighbourServices().catalogInfo = &CatalogInfo;

    MemberServices& members = GetMemberServices();
    members.executableFile = &AppFolderItemGetter;
    members.resourceFork = &appResourceForkGetter;
});

} // namespace
