// The class definition of FolderItem: its constants, properties and methods.
// Rows naming classes that are not part of the build stay out until those
// classes exist.
#include <ombrix/resourceforks.h>

#include <cstddef>
#include <string_view>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/resources/ResourceForkObject.h"
#include "files/streams/BinaryStreamObject.h"
#include "files/streams/TextStreamObjects.h"
#include "values/dates/DateObject.h"

namespace {

constexpr uint32_t kPropertyFlags = 0x5;
constexpr uint32_t kMethodFlags = 0x4;
// All bits but 0x80. The rows for resource forks, Mac type and creator codes, extension
// visibility, volume reference number and directory ID carry it; the others keep the default of
// their row type.
constexpr uint32_t kPlatformMask = 0xFFFFFF7F;

// Values are given as text and repeat between groups, because each group is read by a different
// member: 0 is NoError, SaveInfoDefaultMode, SaveAsMostCompatible and PathTypeAbsolute alike. The
// parameter defaults further down are plain numbers, so renumbering a group means looking at those
// too.
ConstantRow sConstants[] = {
    {0, "NoError", 1, "0"},
    {0, "DestDoesNotExistError", 1, "100"},
    {0, "FileNotFound", 1, "101"},
    {0, "AccessDenied", 1, "102"},
    {0, "NotEnoughMemory", 1, "103"},
    {0, "FileInUse", 1, "104"},
    {0, "InvalidName", 1, "105"},
    {0, "SaveInfoDefaultMode", 1, "0"},
    {0, "SaveInfoRelativeMode", 1, "1"},
    {0, "SaveInfoAbsoluteMode", 1, "2"},
    {0, "SaveAsMostCompatible", 1, "0"},
    {0, "SaveAsMostComplete", 1, "1"},
    {0, "SaveAsDefault", 1, "2"},
    {0, "SaveAsDefaultVector", 1, "3"},
    {0, "SaveAsDefaultRaster", 1, "4"},
    {0, "SaveAsMactintoshPICT", 1, "100"},
    {0, "SaveAsMactintoshRasterPICT", 1, "250"},
    {0, "SaveAsWindowsWMF", 1, "300"},
    {0, "SaveAsWindowsEMF", 1, "301"},
    {0, "SaveAsWindowsBMP", 1, "350"},
    {0, "PathTypeAbsolute", 1, "0"},
    {0, "PathTypeShell", 1, "1"},
    {0, "PathTypeURL", 1, "2"},
};

// Designated initializers have to follow the order in which PropertyRow declares its members, so
// flags, name, type, getter, setter and param keep this sequence in the macros and in the rows
// written out by hand.
#define OX_READ(label, valueType, get) {.flags = kPropertyFlags, .name = label, .type = valueType, OX_GETTER(get)}
#define OX_READ_WRITE(label, valueType, get, set) \
    {.flags = kPropertyFlags, .name = label, .type = valueType, OX_GETTER(get), OX_SETTER(set)}
// The special folders share one getter and differ only in param, which carries the folder's
// four-character code. The type stays null here, since it is FolderItem itself, and ResolveTypes
// fills it in.
#define OX_FOLDER(label, code)                                                                             \
    {.flags = kPropertyFlags, .name = label, .type = nullptr, OX_GETTER(folderSpecialFolderGetter), \
     .param = intptr_t(code)}

// Turns a literal into its code at compile time: "desk" gives 0x6465736B. The array reference of
// five takes exactly four characters and the terminator, so a literal of another length does not
// compile. Each char goes through uint8_t first, as a negative one would otherwise spread its sign
// over the higher bytes.
constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

// The order matters: ResolveTypes reaches the rows whose types are filled in later by the index
// constants below the table. Parent, the two dates and the special folders start with a null type,
// VirtualVolume with kUnresolvedClassType.
PropertyRow sProperties[] = {
    OX_READ("AbsolutePath", &stringType, folderAbsolutePathGetter),
    OX_READ("Count", &integerType, folderCountGetter),
    OX_READ_WRITE("Name", &stringType, fileNameGetter, fileNameSetter),
    OX_READ("DisplayName", &stringType, fileDisplayNameGetter),
    OX_READ("Length", &uint64Type, fileLengthGetter),
    {.flags = kPropertyFlags, .name = "ResourceForkLength", .type = &integerType, OX_GETTER(fileRFSizeGetter),
     .platformMask = kPlatformMask},
    {.flags = kPropertyFlags, .name = "ExtensionVisible", .type = &booleanType, OX_GETTER(fileExtensionVisibleGetter),
     OX_SETTER(fileExtensionVisibleSetter), .platformMask = kPlatformMask},
    OX_READ_WRITE("Locked", &booleanType, fileLockedGetter, fileLockedSetter),
    OX_READ("Exists", &booleanType, fileExistsGetter),
    OX_READ("Alias", &booleanType, fileAliasGetter),
    OX_READ_WRITE("Visible", &booleanType, fileVisibleGetter, fileVisibleSetter),
    OX_READ("Directory", &booleanType, fileDirectoryGetter),
    OX_READ("Type", &stringType, fileTypeGetter),
    OX_READ("Parent", nullptr, folderParentGetter),
    OX_READ_WRITE("CreationDate", nullptr, fileCreationDateGetter, fileCreationDateSetter),
    OX_READ_WRITE("ModificationDate", nullptr, fileModificationDateGetter, fileModificationDateSetter),
    {.flags = kPropertyFlags, .name = "MacType", .type = &stringType, OX_GETTER(fileMacTypeGetter),
     OX_SETTER(fileMacTypeSetter), .platformMask = kPlatformMask},
    {.flags = kPropertyFlags, .name = "MacCreator", .type = &stringType, OX_GETTER(fileMacCreatorGetter),
     OX_SETTER(fileMacCreatorSetter), .platformMask = kPlatformMask},
    OX_FOLDER("DesktopFolder", Code("desk")),
    OX_FOLDER("TrashFolder", Code("trsh")),
    OX_FOLDER("SharedTrashFolder", Code("empt")),
    OX_FOLDER("TemporaryFolder", Code("temp")),
    // The volume of an item inside a virtual volume: with that class.
    {.flags = kPropertyFlags, .name = "VirtualVolume", .type = &kUnresolvedClassType, OX_GETTER(folderVirtVolGetter)},
    OX_READ("IsReadable", &booleanType, fileIsReadableGetter),
    OX_READ("IsWriteable", &booleanType, fileIsWriteableGetter),
    OX_READ_WRITE("LastErrorCode", &integerType, fileLastErrorCodeGetter, fileLastErrorCodeSetter),
    {.flags = kPropertyFlags, .name = "MacVRefNum", .type = &integerType, OX_GETTER(fileVRefNumGetter),
     .platformMask = kPlatformMask},
    {.flags = kPropertyFlags, .name = "MacDirID", .type = &integerType, OX_GETTER(fileDirIDGetter),
     .platformMask = kPlatformMask},
    OX_READ("ShellPath", &stringType, fileShellPathGetter),
    OX_READ("URLPath", &stringType, fileURLPathGetter),
    OX_READ_WRITE("Group", &stringType, fileGroupGetter, fileGroupSetter),
    OX_READ_WRITE("Owner", &stringType, fileOwnerGetter, fileOwnerSetter),
};
// Positions in sProperties counted from 0: AbsolutePath is 0, Parent 13, the four special folders
// 18 to 21 and VirtualVolume 22. A row put in or taken out above any of them shifts these numbers,
// and a stale one would give the type to a neighbouring row.
constexpr size_t kParentRow = 13, kCreationRow = 14, kModificationRow = 15, kFirstFolderRow = 18,
                 kVirtualVolumeRow = 22;

// pathMode may be left out and is then 0, the value of PathTypeAbsolute.
ParamRow sPathParams[] = {{.name = "Path", .parameterType = &stringType},
                          {.name = "pathMode", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0}};
// The type is FolderItem itself, whose definition is a static inside FolderItemClass and cannot be
// named here. The same goes for Destination and RelativeTo below.
ParamRow sSourceParams[] = {{.name = "Source", .parameterType = nullptr}};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sNameParams[] = {{.name = "Name", .parameterType = &stringType}};
ParamRow sActivateParams[] = {{.name = "Activate", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1}};
// Parameters has no default, so a Launch call without arguments fits only the overload that uses
// sActivateParams. Activate is true by default in both.
ParamRow sLaunchParams[] = {{.name = "Parameters", .parameterType = &stringType},
                            {.name = "Activate", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1}};
ParamRow sDestinationParams[] = {{.name = "Destination", .parameterType = nullptr}};
ParamRow sSaveInfoParams[] = {{.name = "RelativeTo", .parameterType = nullptr},
                              {.name = "Mode", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0}};
ParamRow sRelativeParams[] = {{.name = "SaveInfo", .parameterType = &stringType}};
// For the second Permissions row, which assigns an object; the first one reads and assigns an
// integer. ResolveTypes sets the type to the Permissions class.
ParamRow sPermissionsObjectParams[] = {{.name = "value", .parameterType = nullptr}};
// Rows of members whose result or parameter is a class of another subsystem.
ParamRow sReadWriteParams[] = {{.name = "ReadWrite", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0}};
// Shared by CreateBinaryFile and CreateResourceFork, so a change here alters the signature of
// both.
ParamRow sTypeParams[] = {{.name = "Type", .parameterType = &stringType}};
ParamRow sMovieIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
// kUnresolvedClassType holds the place of a class that another subsystem may supply. ResolveTypes
// puts the real class in if there is one, and KeepResolvedRows then sorts out the rows that still
// have the placeholder.
ParamRow sFieldParams[] = {{.name = "Field", .parameterType = &kUnresolvedClassType}};
// Only the first entry waits for a class; ResolveTypes addresses it as element 0, so Image has to
// stay in front of Format.
ParamRow sImageFormatParams[] = {{.name = "Image", .parameterType = &kUnresolvedClassType},
                                 {.name = "Format", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 0}};
ParamRow sImageParams[] = {{.name = "Image", .parameterType = &kUnresolvedClassType}};
// The result of _OpenAsIcons: a one-dimensional array of Pictures.
PropertyType sPictureArrayType{kPropertyTypeArray, {.elementType = nullptr}, 1};

// OX_PARAMS is given the array itself, so a method without parameters needs the second macro,
// which leaves the parameter fields at their defaults.
#define OX_METHOD(label, result, params, function) \
    {.name = label, .returnType = result, OX_PARAMS(params), .method = OX_IMPL(function), .flags = kMethodFlags}
#define OX_METHOD0(label, result, function) \
    {.name = label, .returnType = result, .method = OX_IMPL(function), .flags = kMethodFlags}

// ResolveTypes finds these rows by name, not by position, so they may be reordered freely, but a
// renamed method must be renamed there as well or its result type stays unset. Overloads are
// separate rows with one name, as with Constructor, Launch and Permissions, and a match by name
// reaches every one of them.
MethodRow sMethods[] = {
    OX_METHOD0("Constructor", nullptr, FolderItemPathCtorNoParams),
    OX_METHOD("Constructor", nullptr, sPathParams, FolderItemPathCtor),
    OX_METHOD("Constructor", nullptr, sSourceParams, FolderItemCopyCtor),
    OX_METHOD("Item", nullptr, sIndexParams, FolderItemItem),
    OX_METHOD("TrueItem", nullptr, sIndexParams, FolderItemTrueItem),
    OX_METHOD("Child", nullptr, sNameParams, FolderChild),
    OX_METHOD("TrueChild", nullptr, sNameParams, FolderTrueChild),
    {.name = "OpenAsTextFile", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsTextFile),
     .flags = kMethodFlags},
    {.name = "AppendToTextFile", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemAppendToTextFile),
     .flags = kMethodFlags},
    {.name = "CreateTextFile", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemCreateTextFile),
     .flags = kMethodFlags},
    {.name = "CreateVirtualVolume", .returnType = &kUnresolvedClassType,
     .method = OX_IMPL(FolderItemCreateVirtualVolume), .flags = kMethodFlags},
    {.name = "OpenAsVirtualVolume", .returnType = &kUnresolvedClassType,
     .method = OX_IMPL(FolderItemOpenAsVirtualVolume), .flags = kMethodFlags},
    {.name = "OpenAsBinaryFile", .returnType = &kUnresolvedClassType, OX_PARAMS(sReadWriteParams),
     .method = OX_IMPL(FolderItemOpenBinaryFile), .flags = kMethodFlags},
    {.name = "CreateBinaryFile", .returnType = &kUnresolvedClassType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(FolderItemCreateBinaryFile), .flags = kMethodFlags},
    {.name = "OpenResourceFork", .returnType = &kUnresolvedClassType, .method = OX_IMPL(folderOpenResourceFork),
     .flags = kMethodFlags, .platformMask = kPlatformMask},
    {.name = "CreateResourceFork", .returnType = &kUnresolvedClassType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(folderCreateResourceFork), .flags = kMethodFlags, .platformMask = kPlatformMask},
    {.name = "_OpenAsCursor", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsCursor),
     .flags = kMethodFlags},
    {.name = "_OpenAsIcons", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsIcons),
     .flags = kMethodFlags},
    {.name = "OpenAsPicture", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsPicture),
     .flags = kMethodFlags},
    {.name = "OpenAsVectorPicture", .returnType = &kUnresolvedClassType,
     .method = OX_IMPL(FolderItemOpenAsVectorPicture), .flags = kMethodFlags},
    {.name = "OpenAsSound", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsSound),
     .flags = kMethodFlags},
    {.name = "OpenAsMovie", .returnType = &kUnresolvedClassType, .method = OX_IMPL(FolderItemOpenAsMovie),
     .flags = kMethodFlags},
    {.name = "OpenResourceMovie", .returnType = &kUnresolvedClassType, OX_PARAMS(sMovieIndexParams),
     .method = OX_IMPL(FolderItemOpenResourceMovie), .flags = kMethodFlags},
    {.name = "OpenStyledEditField", OX_PARAMS(sFieldParams), .method = OX_IMPL(FolderItemOpenStyledEditField),
     .flags = kMethodFlags},
    {.name = "SaveStyledEditField", OX_PARAMS(sFieldParams), .method = OX_IMPL(FolderItemSaveStyledEditField),
     .flags = kMethodFlags},
    {.name = "SaveAsPicture", OX_PARAMS(sImageFormatParams), .method = OX_IMPL(FolderItemSaveAsPicture),
     .flags = kMethodFlags},
    {.name = "SaveAsJPEG", OX_PARAMS(sImageParams), .method = OX_IMPL(FolderItemSaveAsJPEG), .flags = kMethodFlags},
    OX_METHOD0("Delete", nullptr, FolderItemDelete),
    OX_METHOD0("CreateAsFolder", nullptr, FolderItemCreateAsFolder),
    OX_METHOD("Launch", nullptr, sActivateParams, FolderItemLaunch),
    OX_METHOD("Launch", nullptr, sLaunchParams, FolderItemLaunchWithParameters),
    OX_METHOD("CopyFileTo", nullptr, sDestinationParams, FolderItemCopyFileTo),
    OX_METHOD("MoveFileTo", nullptr, sDestinationParams, FolderItemMoveFileTo),
    OX_METHOD("GetSaveInfo", &stringType, sSaveInfoParams, FolderItemGetSaveInfo),
    OX_METHOD("GetRelative", nullptr, sRelativeParams, FolderItemGetRelative),
    OX_METHOD0("_MakeFileExecutable", nullptr, FolderItemMakeFileExecutable),
    {.name = "Permissions", .returnType = &integerType, .method = OX_IMPL(FolderItemPermissionsGetter),
     .setter = OX_IMPL(FolderItemPermissionsSetter), .extendsAssigns = kMethodAssigns, .flags = kMethodFlags},
    {.name = "Permissions", OX_PARAMS(sPermissionsObjectParams), .method = OX_IMPL(FolderItemPermissionsObjectSetter),
     .extendsAssigns = kMethodAssigns, .flags = kMethodFlags},
};
// The types the static rows cannot name: the class itself, Date and Permissions.
void ResolveTypes(ObjectDefinition* self)
{
    for (MethodRow& row : sMethods) {
        // Through the view, == compares the characters of the name and not the address of a
        // literal.
        const std::string_view name = row.name;
        if (name == "Item" || name == "TrueItem" || name == "Child" || name == "TrueChild" || name == "GetRelative")
            row.returnType = self;
    }
    // self is not filled in yet, but it is a static object whose address stays the same, so the
    // rows can already point at it.
    sSourceParams[0].parameterType = self;
    sDestinationParams[0].parameterType = self;
    sSaveInfoParams[0].parameterType = self;
    sPermissionsObjectParams[0].parameterType = PermissionsClass();
    sProperties[kParentRow].type = self;
    sProperties[kCreationRow].type = DateClass();
    sProperties[kModificationRow].type = DateClass();
    // The 4 is the number of OX_FOLDER rows, which must stand together. A fifth one needs this
    // bound raised and kVirtualVolumeRow moved on by one.
    for (size_t row = kFirstFolderRow; row < kFirstFolderRow + 4; ++row) sProperties[row].type = self;
    // The hook itself is handed to ClassTypeOr and not called here, so the case of a class that
    // was not installed is left to that function. The lines below that use GetClassServices work
    // the same way, apart from _OpenAsIcons.
    sProperties[kVirtualVolumeRow].type = ClassTypeOr(GetClassServices().virtVolClass);
    // The names tested in this pass do not overlap, so each row meets at most one of the
    // conditions and their order is free. The stream, date, resource fork and Permissions classes
    // are called directly; the others come through hooks that may be empty.
    for (MethodRow& row : sMethods) {
        const std::string_view name = row.name;
        if (name == "OpenAsBinaryFile" || name == "CreateBinaryFile") row.returnType = BinaryStreamClass();
        if (name == "OpenAsTextFile") row.returnType = TextInputStreamClass();
        if (name == "AppendToTextFile" || name == "CreateTextFile") row.returnType = TextOutputStreamClass();
        if (name == "OpenResourceFork" || name == "CreateResourceFork") row.returnType = ResourceForkClass();
        if (name == "_OpenAsCursor") row.returnType = ClassTypeOr(GetClassServices().mouseCursorClass);
        if (name == "OpenResourceMovie") row.returnType = ClassTypeOr(GetClassServices().movieClass);
        if (name == "OpenAsPicture" || name == "OpenAsVectorPicture")
            row.returnType = ClassTypeOr(GetClassServices().pictureClass);
        // The result is an array of pictures and not the class, so ClassTypeOr does not fit and
        // the hook is tested here. Without it the row keeps kUnresolvedClassType. With it the
        // shared array type gets its element class before the row points at it.
        if (name == "_OpenAsIcons" && GetClassServices().pictureClass) {
            sPictureArrayType.elementType = GetClassServices().pictureClass();
            row.returnType = &sPictureArrayType;
        }
        if (name == "OpenAsSound") row.returnType = ClassTypeOr(GetClassServices().soundClass);
        if (name == "OpenAsMovie") row.returnType = ClassTypeOr(GetClassServices().movieClass);
        if (name == "CreateVirtualVolume" || name == "OpenAsVirtualVolume")
            row.returnType = ClassTypeOr(GetClassServices().virtVolClass);
    }
    // SaveAsPicture, SaveAsJPEG and the two styled edit field methods return nothing, so their
    // parameter is the only place where a missing class shows.
    sImageFormatParams[0].parameterType = ClassTypeOr(GetClassServices().pictureClass);
    sImageParams[0].parameterType = ClassTypeOr(GetClassServices().pictureClass);
    sFieldParams[0].parameterType = ClassTypeOr(GetClassServices().editFieldClass);
}

} // namespace

// Builds the definition on the first call and answers the same address from then on. The tables
// are static and changed in place by ResolveTypes, which is why they are not const and why the
// building is done once.
ObjectDefinition* FolderItemClass()
{
    static ObjectDefinition sDefinition;
    // VirtualVolume names this class and this class names VirtualVolume:
    // while either is being defined, the other takes its definition's address.
    static bool sDefining = false;
    // Both tests are needed. Suppose resolving the VirtualVolume row calls that class's function,
    // which asks for FolderItemClass again: IsDefined is still false, but sDefining is true, so
    // the inner call goes straight to the return instead of recursing without end. The address it
    // gets may be stored, but the definition behind it is not complete yet.
    if (!sDefinition.IsDefined() && !sDefining) {
        sDefining = true;
        // Has to come before DefineClass, because KeepResolvedRows looks at the types as they are
        // at that moment. The class hooks are read in this one pass, so a subsystem must install
        // its hooks before the first call for its members to appear.
        ResolveTypes(&sDefinition);
        DefineClass(sDefinition, {
                                     .name = "FolderItem",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(FolderItemObject),
                                     .finalizer = OX_IMPL(FolderItemDestructor),
                                     .methods = KeepResolvedRows(sMethods),
                                     .properties = KeepResolvedRows(sProperties),
                                     .consoleSafe = true,
                                 });
        // The count is taken from the table, so a new constant needs only its row.
        FillConstants(&sDefinition, sConstants, int32_t(std::size(sConstants)));
        // Cleared only after the constants are in, so a nested call during any of the steps above
        // still takes the short way out.
        sDefining = false;
    }
    return &sDefinition;
}
