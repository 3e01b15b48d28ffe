// The SpecialFolder class, the folder functions by Folder Manager type,
// volumes, and GetTemporaryFolderItem.
#include <ombrix/files.h>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>

#include "core/classes/ClassDefinition.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/NumberText.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/FolderItemImpMac2.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Volumes.h"

namespace carbon = platform::carbon;

namespace {

// Packs four characters with the first in the high byte: "temp" becomes 0x74656D70. The array size
// of five is the four characters and the terminator, so a literal of another length does not
// compile.
constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// Bounds the loop in getTemporaryFolderItem, so a folder in which no file can be created ends in
// nil instead of endless tries.
constexpr int kTemporaryFileTries = 100;

// The type stays null here and is filled in by SpecialFoldersClass. No setter is given.
#define OX_SPECIAL(label, code) \
    {.flags = 0x5, .name = label, .type = nullptr, OX_GETTER(GetSpecialFolder), .param = code}

// The number in a row, not its position, selects the folder: SharedPreferences (1046) stands just
// before Etc (1034). The getter receives it as its code.
PropertyRow sProperties[] = {
    OX_SPECIAL("Trash", 1000), OX_SPECIAL("Temporary", 1001), OX_SPECIAL("Fonts", 1002),
    OX_SPECIAL("ApplicationData", 1003), OX_SPECIAL("ShutdownItems", 1004), OX_SPECIAL("StartupItems", 1005),
    OX_SPECIAL("Preferences", 1006), OX_SPECIAL("Extensions", 1007), OX_SPECIAL("ControlPanels", 1008),
    OX_SPECIAL("Desktop", 1009), OX_SPECIAL("Documents", 1010), OX_SPECIAL("AppleMenu", 1011),
    OX_SPECIAL("System", 1012), OX_SPECIAL("SharedApplicationData", 1013), OX_SPECIAL("SharedDesktop", 1014),
    OX_SPECIAL("Favorites", 1015), OX_SPECIAL("SharedFavorites", 1016), OX_SPECIAL("SharedDocuments", 1017),
    OX_SPECIAL("Cookies", 1018), OX_SPECIAL("History", 1019), OX_SPECIAL("InternetCache", 1020),
    OX_SPECIAL("Music", 1021), OX_SPECIAL("Pictures", 1022), OX_SPECIAL("Applications", 1023),
    OX_SPECIAL("SharedApplications", 1024), OX_SPECIAL("RecentItems", 1025), OX_SPECIAL("SendTo", 1026),
    OX_SPECIAL("Windows", 1027), OX_SPECIAL("SharedStartupItems", 1029), OX_SPECIAL("Templates", 1030),
    OX_SPECIAL("SharedTemplates", 1031), OX_SPECIAL("NetworkPlaces", 1032), OX_SPECIAL("Printers", 1033),
    OX_SPECIAL("SharedPreferences", 1046), OX_SPECIAL("Etc", 1034), OX_SPECIAL("Bin", 1035),
    OX_SPECIAL("UserBin", 1036), OX_SPECIAL("SBin", 1037), OX_SPECIAL("UserSBin", 1038), OX_SPECIAL("Var", 1039),
    OX_SPECIAL("VarLog", 1040), OX_SPECIAL("UserHome", 1041), OX_SPECIAL("Home", 1042), OX_SPECIAL("Mount", 1043),
    OX_SPECIAL("Library", 1044), OX_SPECIAL("UserLibrary", 1045), OX_SPECIAL("CurrentWorkingDirectory", 1047),
};

ParamRow sCodeParams[] = {{.name = "FourCharCode", .parameterType = &stringType}};
// SpecialFoldersClass fills in the return type by index 0, so this row must stay first.
MethodRow sMethods[] = {
    {.name = "GetFromCode", .returnType = nullptr, OX_PARAMS(sCodeParams), .method = OX_IMPL(GetSpecialFolderFromCode),
     .flags = 0x4},
};

// The folder of a Folder Manager type on the system disk, made when missing.
RuntimeObject* FindFolderItem(uint32_t type)
{
    std::string path;
    if (carbon::FindFolderPath(carbon::kOnSystemDiskDomain, type, true, path) != carbon::noErr) return nullptr;
    carbon::FSSpec spec{};
    if (carbon::FSSpecFromPath(path, spec) != carbon::noErr) return nullptr;
    return NewFolderItem(FolderItemImpMac::New(&spec));
}

} // namespace

ObjectDefinition* SpecialFoldersClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The FolderItem class is obtained at run time, so the rows get their type here, before
        // DefineClass receives them. The IsDefined check keeps this to the first definition.
        for (PropertyRow& row : sProperties) row.type = FolderItemClass();
        sMethods[0].returnType = FolderItemClass();
        DefineClass(sDefinition, {
                                     .name = "SpecialFolder",
                                     .super = ObjectClass(),
                                     .methods = sMethods,
                                     .properties = sProperties,
                                     .consoleSafe = true,
                                     .builtinMark = false,
                                 });
    }
    return &sDefinition;
}

extern "C" OMBRIX_API RuntimeObject* systemGetSpecialFoldersClass(void)
{
    RuntimeClass* cls = LookupObjectDefinition(SpecialFoldersClass());
    return cls ? RuntimeNewObject(cls) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* GetSpecialFolder(RuntimeObject*, intptr_t code)
{
    // The receiver is not used. When no implementation can be made for the code, NewFolderItem
    // turns the null into nil.
    return NewFolderItem(FolderItemImp::ConstructFromSpecialFolder(long(code)));
}

extern "C" OMBRIX_API RuntimeObject* GetSpecialFolderFromCode(RuntimeObject* object, stringStorage* code)
{
    const string text(code);
    // An empty code answers nil before any conversion. Other text takes the same route as the
    // properties, with its four-character code in place of a number such as 1000.
    if (text.Length() == 0) return nullptr;
    return GetSpecialFolder(object, intptr_t(StringToFourCharCode(text)));
}

// These functions do not use the property numbers: the four-character type goes straight to
// FindFolderItem, which asks for a missing folder to be created.
#define OX_FOLDER_FUNCTION(function, type) \
    extern "C" OMBRIX_API RuntimeObject* function(void) { return FindFolderItem(Code(type)); }
OX_FOLDER_FUNCTION(getTemporaryItemsFolder, "temp")
OX_FOLDER_FUNCTION(getSystemFolder, "macs")
OX_FOLDER_FUNCTION(getTrashFolder, "trsh")
OX_FOLDER_FUNCTION(getFontsFolder, "font")
OX_FOLDER_FUNCTION(getApplicationSupportFolder, "asup")
OX_FOLDER_FUNCTION(getShutdownItemsFolder, "shdf")
OX_FOLDER_FUNCTION(getStartupItemsFolder, "strt")
OX_FOLDER_FUNCTION(getPreferencesFolder, "pref")
OX_FOLDER_FUNCTION(getExtensionsFolder, "extn")
OX_FOLDER_FUNCTION(GetDocumentsFolder, "docs")
OX_FOLDER_FUNCTION(getDesktopFolder, "desk")
OX_FOLDER_FUNCTION(getControlPanelsFolder, "ctrl")
OX_FOLDER_FUNCTION(getAppleMenuFolder, "amnu")

extern "C" OMBRIX_API RuntimeObject* getVolume(int32_t index)
{
    // An index for which GetMacVolume gives null yields nil, since NewFolderItem accepts null.
    return NewFolderItem(FolderItemImpMac::GetMacVolume(index));
}

extern "C" OMBRIX_API int32_t getVolumeCount(void) { return int32_t(carbon::MountedVolumes().size()); }

extern "C" OMBRIX_API RuntimeObject* getTemporaryFolderItem(void)
{
    std::string folder;
    if (carbon::FindFolderPath(carbon::kOnSystemDiskDomain, Code("temp"), true, folder) != carbon::noErr)
        return nullptr;
    for (int attempt = 0; attempt < kTemporaryFileTries; ++attempt) {
        // The number is signed, from -32768 to 32767, so names such as Temp-123 occur as well as
        // Temp123.
        int16_t number = 0;
        // A failed or short read of random bytes uses up one try.
        if (getrandom(&number, sizeof number, 0) != ssize_t(sizeof number)) continue;
        // The root folder already is a slash; replacing it with nothing gives /Temp5 rather than
        // //Temp5.
        const std::string path = (folder == "/" ? "" : folder) + "/Temp" + std::to_string(number);
        // O_EXCL makes the call fail when the name is taken, so an existing file is never opened
        // and another number is drawn. Mode 0600 gives access to the owner only. Any other failure
        // to open also just uses up a try.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        // The descriptor is not needed further: the empty file stays on disk and holds the name
        // for the caller.
        close(fd);
        // Counted only once a new file really exists, not for failed tries.
        ++currentFileGeneration;
        carbon::FSSpec spec{};
        if (carbon::FSSpecFromPath(path, spec) != carbon::noErr) return nullptr;
        return NewFolderItem(FolderItemImpMac::New(&spec));
    }
    return nullptr;
}
