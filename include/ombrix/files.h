/* Folder items: the FolderItem class, lookups by path, URL and save information, special
   folders and volumes, temporary files, the Permissions class, the file-type registry, and the
   bridge between FolderItems and file specifications.

   A FolderItem holds one folder-item implementation. Failures of its operations are kept in
   LastErrorCode (the FolderItem error constants below, or the system's code); only nil
   arguments, indexes below 1 and paths that lead nowhere raise exceptions. */
#ifndef OMBRIX_FILES_H
#define OMBRIX_FILES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/filespec.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance of FolderItem: the header and the owned implementation (nil only for an
   instance of a subclass whose constructor never called a FolderItem constructor). */
typedef struct FolderItemObject {
    RuntimeObject header;
    void* mImp;
} FolderItemObject;

/* The instance of Permissions: the POSIX mode bits. */
typedef struct PermissionsObject {
    RuntimeObject header;
    int32_t mode;
} PermissionsObject;

/* FolderItem error constants. */
enum {
    kFolderItemNoError = 0,
    kFolderItemDestDoesNotExistError = 100,
    kFolderItemFileNotFound = 101,
    kFolderItemAccessDenied = 102,
    kFolderItemNotEnoughMemory = 103,
    kFolderItemFileInUse = 104,
    kFolderItemInvalidName = 105
};
/* Save-information modes and path types. */
enum { kSaveInfoDefault = 0, kSaveInfoRelative = 1, kSaveInfoAbsolute = 2 };
enum { kPathTypeAbsolute = 0, kPathTypeShell = 1, kPathTypeURL = 2 };

/* The count of file-system changes made through the library; items check their cached
   references again when it moves. */
OMBRIX_API extern int32_t currentFileGeneration;
/* Adds 1 to currentFileGeneration. */
OMBRIX_API void FileSystemYield(void);

/* ---- Constructors and the finalizer ---- */
/* New FolderItem: the folder that holds the application. */
OMBRIX_API void FolderItemPathCtorNoParams(RuntimeObject* self);
/* New FolderItem(path, pathMode): UnsupportedFormatException for a path that leads nowhere. */
OMBRIX_API void FolderItemPathCtor(RuntimeObject* self, stringStorage* path, int32_t pathMode);
/* New FolderItem(source): a copy of the source's item; NilObjectException for nil. */
OMBRIX_API void FolderItemCopyCtor(RuntimeObject* self, RuntimeObject* source);
/* Destroys the implementation. */
OMBRIX_API void FolderItemDestructor(RuntimeObject* self);
/* The implementation (nil for nil). */
OMBRIX_API void* FolderItemGetImp(RuntimeObject* item);

/* ---- Properties ---- */
/* AbsolutePath: the volume, folders and name joined by ':' (a folder ends in ':'). */
OMBRIX_API stringStorage* folderAbsolutePathGetter(RuntimeObject* item, intptr_t param);
/* Count: the number of items in a folder. */
OMBRIX_API int32_t folderCountGetter(RuntimeObject* item, intptr_t param);
/* Name, and renaming. */
OMBRIX_API stringStorage* fileNameGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileNameSetter(RuntimeObject* item, intptr_t param, stringStorage* name);
/* DisplayName: the name as the desktop shows it. */
OMBRIX_API stringStorage* fileDisplayNameGetter(RuntimeObject* item, intptr_t param);
/* Length: bytes of the data fork. */
OMBRIX_API uint64_t fileLengthGetter(RuntimeObject* item, intptr_t param);
/* ResourceForkLength. */
OMBRIX_API int32_t fileRFSizeGetter(RuntimeObject* item, intptr_t param);
/* ExtensionVisible. */
OMBRIX_API bool fileExtensionVisibleGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileExtensionVisibleSetter(RuntimeObject* item, intptr_t param, bool visible);
/* Locked: a file without write bits, or on a read-only volume. */
OMBRIX_API bool fileLockedGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileLockedSetter(RuntimeObject* item, intptr_t param, bool locked);
/* Exists, Alias, Directory. */
OMBRIX_API bool fileExistsGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API bool fileAliasGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API bool fileDirectoryGetter(RuntimeObject* item, intptr_t param);
/* Visible. */
OMBRIX_API bool fileVisibleGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileVisibleSetter(RuntimeObject* item, intptr_t param, bool visible);
/* Type: the name of the registered file type the name matches. */
OMBRIX_API stringStorage* fileTypeGetter(RuntimeObject* item, intptr_t param);
/* Parent: an object of the receiver's own class; nil at the top. */
OMBRIX_API RuntimeObject* folderParentGetter(RuntimeObject* item, intptr_t param);
/* CreationDate and ModificationDate as Date objects; assigning nil does nothing. */
OMBRIX_API RuntimeObject* fileCreationDateGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileCreationDateSetter(RuntimeObject* item, intptr_t param, RuntimeObject* date);
OMBRIX_API RuntimeObject* fileModificationDateGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileModificationDateSetter(RuntimeObject* item, intptr_t param, RuntimeObject* date);
/* MacType and MacCreator as four Mac Roman bytes; a shorter text is padded with spaces. */
OMBRIX_API stringStorage* fileMacTypeGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileMacTypeSetter(RuntimeObject* item, intptr_t param, stringStorage* code);
OMBRIX_API stringStorage* fileMacCreatorGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileMacCreatorSetter(RuntimeObject* item, intptr_t param, stringStorage* code);
/* DesktopFolder, TrashFolder, SharedTrashFolder, TemporaryFolder: the code is the row's parameter. */
OMBRIX_API RuntimeObject* folderSpecialFolderGetter(RuntimeObject* item, intptr_t code);
/* IsReadable, IsWriteable. */
OMBRIX_API bool fileIsReadableGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API bool fileIsWriteableGetter(RuntimeObject* item, intptr_t param);
/* LastErrorCode; assigning on an item without an implementation raises NilObjectException. */
OMBRIX_API int32_t fileLastErrorCodeGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileLastErrorCodeSetter(RuntimeObject* item, intptr_t param, int32_t code);
/* MacVRefNum, MacDirID (of the item's folder). */
OMBRIX_API int32_t fileVRefNumGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API int32_t fileDirIDGetter(RuntimeObject* item, intptr_t param);
/* ShellPath (backslash escapes), URLPath (a file URL). */
OMBRIX_API stringStorage* fileShellPathGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API stringStorage* fileURLPathGetter(RuntimeObject* item, intptr_t param);
/* The instance of VirtualVolume: the header and the owned folder tree (nil when making it failed). */
typedef struct VirtVolObject {
    RuntimeObject header;
    void* mVolume;
} VirtVolObject;

/* Group and Owner; assigning an empty name does nothing. */
OMBRIX_API stringStorage* fileGroupGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileGroupSetter(RuntimeObject* item, intptr_t param, stringStorage* name);
OMBRIX_API stringStorage* fileOwnerGetter(RuntimeObject* item, intptr_t param);
OMBRIX_API void fileOwnerSetter(RuntimeObject* item, intptr_t param, stringStorage* name);

/* ---- Methods ---- */
/* Item(index) and TrueItem(index), counted from 1: OutOfBoundsException below 1, nil past the
   last; Item follows aliases. */
OMBRIX_API RuntimeObject* FolderItemItem(RuntimeObject* item, int32_t index);
OMBRIX_API RuntimeObject* FolderItemTrueItem(RuntimeObject* item, int32_t index);
/* Child(name) and TrueChild(name): the child need not exist; Child follows aliases. */
OMBRIX_API RuntimeObject* FolderChild(RuntimeObject* item, stringStorage* name);
OMBRIX_API RuntimeObject* FolderTrueChild(RuntimeObject* item, stringStorage* name);
/* Delete: a file or an empty folder. */
OMBRIX_API void FolderItemDelete(RuntimeObject* item);
/* CreateAsFolder. */
OMBRIX_API void FolderItemCreateAsFolder(RuntimeObject* item);
/* OpenAsBinaryFile: a BinaryStream over the file, read-only unless readWrite; nil on failure. */
OMBRIX_API RuntimeObject* FolderItemOpenBinaryFile(RuntimeObject* item, bool readWrite);
/* OpenAsTextFile: a TextInputStream over the file; nil on failure. */
OMBRIX_API RuntimeObject* FolderItemOpenAsTextFile(RuntimeObject* item);
/* CreateTextFile: a TextOutputStream over a new empty file of type "text"; nil when locked or on failure. */
OMBRIX_API RuntimeObject* FolderItemCreateTextFile(RuntimeObject* item);
/* AppendToTextFile: a TextOutputStream after the file's last byte, creating a missing file; nil when locked. */
OMBRIX_API RuntimeObject* FolderItemAppendToTextFile(RuntimeObject* item);
/* CreateBinaryFile: a BinaryStream over a new empty file of the registered type; nil when locked or on failure. */
OMBRIX_API RuntimeObject* FolderItemCreateBinaryFile(RuntimeObject* item, stringStorage* typeName);
/* Launch(activate) and Launch(parameters, activate). */
OMBRIX_API void FolderItemLaunch(RuntimeObject* item, bool activate);
OMBRIX_API void FolderItemLaunchWithParameters(RuntimeObject* item, stringStorage* parameters, bool activate);
/* CopyFileTo and MoveFileTo: NilObjectException for a nil destination. */
OMBRIX_API void FolderItemCopyFileTo(RuntimeObject* item, RuntimeObject* destination);
OMBRIX_API void FolderItemMoveFileTo(RuntimeObject* item, RuntimeObject* destination);
/* GetSaveInfo(relativeTo, mode): the reference's bytes with no encoding; nil relativeTo
   writes an absolute reference. */
OMBRIX_API stringStorage* FolderItemGetSaveInfo(RuntimeObject* item, RuntimeObject* relativeTo, int32_t mode);
/* GetRelative(saveInfo): a FolderItem resolved against the receiver; nil when it does not resolve. */
OMBRIX_API RuntimeObject* FolderItemGetRelative(RuntimeObject* item, stringStorage* saveInfo);
/* _MakeFileExecutable: adds the execute bits. */
OMBRIX_API void FolderItemMakeFileExecutable(RuntimeObject* item);
/* Permissions as an Integer, and assigning an Integer or a Permissions object. */
OMBRIX_API int32_t FolderItemPermissionsGetter(RuntimeObject* item);
OMBRIX_API void FolderItemPermissionsSetter(RuntimeObject* item, int32_t mode);
OMBRIX_API void FolderItemPermissionsObjectSetter(RuntimeObject* item, RuntimeObject* permissions);
/* ---- Virtual volumes: a folder tree kept in one file ---- */
/* OpenAsVirtualVolume: the volume in the item's file (read-write, else read-only); nil when it is none. */
OMBRIX_API RuntimeObject* FolderItemOpenAsVirtualVolume(RuntimeObject* item);
/* CreateVirtualVolume: a new empty volume in the item's file; nil when locked or on failure. */
OMBRIX_API RuntimeObject* FolderItemCreateVirtualVolume(RuntimeObject* item);
/* The VirtualVolume property: the volume an item inside a volume belongs to; nil for other items. */
OMBRIX_API RuntimeObject* folderVirtVolGetter(RuntimeObject* item, intptr_t param);
/* VirtualVolume.Root: a new FolderItem for the volume's root folder "/". */
OMBRIX_API RuntimeObject* VirtVolRootGetter(RuntimeObject* volume, intptr_t param);
/* VirtualVolume.Flush: writes the block map and flushes the host file. */
OMBRIX_API void VirtVolFlush(RuntimeObject* volume);
/* The VirtualVolume finalizer: writes the block map and closes the host file. */
OMBRIX_API void VirtVolDestructor(RuntimeObject* volume);

/* The implementation's JPEG opener: the file as a new Picture; nil when it is no image. */
OMBRIX_API RuntimeObject* FolderItemOpenJPEG(RuntimeObject* item);
/* OpenAsPicture: the file's first image as a new Picture; nil when it is no image. */
OMBRIX_API RuntimeObject* FolderItemOpenAsPicture(RuntimeObject* item);
/* OpenAsVectorPicture: a PICT file's drawing as a vector Picture, else as OpenAsPicture. */
OMBRIX_API RuntimeObject* FolderItemOpenAsVectorPicture(RuntimeObject* item);
/* OpenAsSound: the file as a new Sound; nil without one. */
OMBRIX_API RuntimeObject* FolderItemOpenAsSound(RuntimeObject* item);
/* OpenAsMovie: the file as a new Movie; nil without one. */
OMBRIX_API RuntimeObject* FolderItemOpenAsMovie(RuntimeObject* item);
/* SaveAsPicture(image, format): writes the picture in the format; NilObjectException for nil, UnsupportedFormatException for a format not written. */
OMBRIX_API void FolderItemSaveAsPicture(RuntimeObject* item, RuntimeObject* image, int32_t format);
/* SaveAsJPEG(image): writes the picture as JPEG; NilObjectException for nil. */
OMBRIX_API void FolderItemSaveAsJPEG(RuntimeObject* item, RuntimeObject* image);
/* OpenStyledEditField(field): the field's pane loads the file's styled text; NilObjectException for nil. */
OMBRIX_API void FolderItemOpenStyledEditField(RuntimeObject* item, RuntimeObject* field);
/* SaveStyledEditField(field): the field's pane saves its styled text to the file; NilObjectException for nil. */
OMBRIX_API void FolderItemSaveStyledEditField(RuntimeObject* item, RuntimeObject* field);

/* ---- Lookups ---- */
/* GetFolderItem and GetTrueFolderItem(path, pathMode): 0 colon path or save information, 1 shell
   path (absolute only), 2 file URL; nil when nothing is named. GetTrueFolderItem keeps an alias. */
OMBRIX_API RuntimeObject* RuntimeGetFolderItem(stringStorage* path, int32_t pathMode);
OMBRIX_API RuntimeObject* RuntimeGetTrueFolderItem(stringStorage* path, int32_t pathMode);
/* The file dialogs; nil (a cancel) while no dialog is installed. */
OMBRIX_API RuntimeObject* RuntimeGetOpenFolderItem(stringStorage* filter);
OMBRIX_API RuntimeObject* RuntimeGetSaveFolderItem(stringStorage* filter, stringStorage* defaultName);
OMBRIX_API RuntimeObject* RuntimeSelectFolder(void);
/* A new FolderItem for a zero-terminated colon path (nil taken as empty); nil when it fails. */
OMBRIX_API RuntimeObject* FolderItemFromPath(const char* path);
/* The item's AbsolutePath, one reference the caller owns; empty for nil. */
OMBRIX_API stringStorage* OMBRpathFromFolderItem(RuntimeObject* item);
/* Copies the AbsolutePath with its zero into the buffer, at most PATH_MAX bytes; false when longer. */
OMBRIX_API bool OMBRPathFromFolderItem(char* buffer, RuntimeObject* item);

/* ---- Special folders, volumes, temporary files ---- */
/* A new SpecialFolder object. */
OMBRIX_API RuntimeObject* systemGetSpecialFoldersClass(void);
/* SpecialFolder's properties: the folder of the code (the row's parameter); nil when none. */
OMBRIX_API RuntimeObject* GetSpecialFolder(RuntimeObject* object, intptr_t code);
/* SpecialFolder.GetFromCode: a four-character Folder Manager type. */
OMBRIX_API RuntimeObject* GetSpecialFolderFromCode(RuntimeObject* object, stringStorage* code);
/* The folder functions by Folder Manager type. */
OMBRIX_API RuntimeObject* getTemporaryItemsFolder(void);
OMBRIX_API RuntimeObject* getSystemFolder(void);
OMBRIX_API RuntimeObject* getTrashFolder(void);
OMBRIX_API RuntimeObject* getFontsFolder(void);
OMBRIX_API RuntimeObject* getApplicationSupportFolder(void);
OMBRIX_API RuntimeObject* getShutdownItemsFolder(void);
OMBRIX_API RuntimeObject* getStartupItemsFolder(void);
OMBRIX_API RuntimeObject* getPreferencesFolder(void);
OMBRIX_API RuntimeObject* getExtensionsFolder(void);
OMBRIX_API RuntimeObject* GetDocumentsFolder(void);
OMBRIX_API RuntimeObject* getDesktopFolder(void);
OMBRIX_API RuntimeObject* getControlPanelsFolder(void);
OMBRIX_API RuntimeObject* getAppleMenuFolder(void);
/* Volume(index) from 0, nil past the last; VolumeCount. */
OMBRIX_API RuntimeObject* getVolume(int32_t index);
OMBRIX_API int32_t getVolumeCount(void);
/* A new, empty file "Temp<number>" of mode 0600 in the temporary folder; nil after 100 tries. */
OMBRIX_API RuntimeObject* getTemporaryFolderItem(void);

/* ---- Permissions ---- */
OMBRIX_API void PermissionsInitializer(RuntimeObject* object);
/* New Permissions(mode). */
OMBRIX_API void PermissionsCtor(RuntimeObject* object, int32_t mode);
/* The Boolean properties: whether every bit of the row's parameter is set, and setting it. */
OMBRIX_API bool PermissionsGetter(RuntimeObject* object, intptr_t bit);
OMBRIX_API void PermissionsSetter(RuntimeObject* object, intptr_t bit, bool value);

/* ---- File types ---- */
/* Registers a file type (name, creator and type codes as text, ";"-separated extensions). */
OMBRIX_API void RuntimeRegisterFileType(stringStorage* name, stringStorage* creator, stringStorage* type,
                                        stringStorage* extensions);
/* Removes the first registration of the name (case ignored). */
OMBRIX_API void RuntimeDeregisterFileType(stringStorage* name);

/* ---- File specifications and the application ---- */
/* Copies the item's FSSpec; leaves spec alone for an item without one. */
OMBRIX_API void FolderItemSpec(RuntimeObject* item, FSSpec* spec);
/* The same for plug-ins; always true. */
OMBRIX_API bool OMBRFSSpecFromFolderItem(RuntimeObject* item, FSSpec* spec);
/* A new FolderItem for the FSSpec; nil for nil. */
OMBRIX_API RuntimeObject* FolderItemFromFSSpec(const FSSpec* spec);
/* The item's FSRef and, when name is given, its name (an item that does not exist yet: its folder's
   FSRef and its own name); false for nil, an item inside a virtual volume or one without an FSRef. */
OMBRIX_API bool OMBRFSRefFromFolderItem(RuntimeObject* item, FSRef* ref, HFSUniStr255* name);
/* A new FolderItem for the named child of the folder (the folder itself for an empty name), or nil. */
OMBRIX_API RuntimeObject* OMBRFolderItemFromParentFSRef(const FSRef* parent, const HFSUniStr255* name);
/* The FSSpec of the folder holding the item: -50 for nil, -43 for a volume's root. */
OMBRIX_API int16_t GetFSParent(const FSSpec* spec, FSSpec* parent);
/* Application.ExecutableFile: a new FolderItem for the running application's file. */
OMBRIX_API RuntimeObject* AppFolderItemGetter(RuntimeObject* app, intptr_t param);

OMBRIX_END_DECLS

#endif
