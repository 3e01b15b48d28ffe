// FolderItemDialog and its three concrete classes over the scripted open
// and save panels: the settings become the panel's, the chosen path a new
// FolderItem in Result.
#include <ombrix/dialogs.h>
#include <ombrix/exceptions.h>
#include <ombrix/files.h>

#include <string>
#include <utility>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/SimpleVector.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/posix/FolderItemImpOSX.h"
#include "platform/appkit/FilePanel.h"
#include "windows/dialogs/DialogObjects.h"
#include "windows/dialogs/SheetParent.h"

namespace appkit = platform::appkit;

namespace {

// Runs the native open, save and folder panels for the runtime's dialog objects. The initializers
// set up the shared record and stamp its kind; property rows then read and write the settings in
// it. Both show methods lead to ShowModal, which turns the settings into a PanelRequest, runs the
// panel and stores the outcome as new folder items. A single choice goes to Result, a multiple
// selection to a list read by count and index, and both are cleared before the next panel opens.
// RunFolderItemDialog wraps all this in a throwaway object.
constexpr int32_t kAbstractDialog = -1, kOpenDialog = 0, kSaveAsDialog = 1, kSelectFolderDialog = 2;

// Raises on nil and then still returns, so callers that can be handed nil must test the pointer
// before using it.
FolderItemDialogObject* Dialog(RuntimeObject* object)
{
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<FolderItemDialogObject*>(object);
}

std::string Utf8(stringStorage* s)
{
    const string utf8 = string(s).GetUTF8String();
    return utf8.Length() ? std::string(utf8.CString(), size_t(utf8.Length())) : std::string();
}

void DestroyItems(FolderItemDialogObject* d)
{
    if (!d->chosen) return;
    for (FolderItemImp* imp : *d->chosen) delete imp;
    d->chosen->clear();
}

RuntimeObject* NewItem(const std::string& path)
{
    bool parentMissing = false;
    return NewFolderItem(new FolderItemImpOSX(string::FromBytes(path.data(), path.size(), kEncodingUTF8), &parentMissing));
}

RuntimeObject* ShowModal(FolderItemDialogObject* d, appkit::ServerWindowId parent)
{
    // Only the initializers of the concrete classes replace kAbstractDialog, so an object made
    // straight from FolderItemDialog stops here.
    if (d->kind == kAbstractDialog) {
        RaiseExceptionClassWMessage(
            UnsupportedFormatExceptionClass(),
            string("It looks like you're trying to use the abstract FolderItemDialog class instead of a concrete class"),
            0);
        return nullptr;
    }
    // The filter's file types, taken once per object.
    if (!d->typesBuilt && string(d->filter).Length()) {
        // Set even when the filter yields no usable type, so the parsing is not repeated. An empty
        // filter leaves the flag clear, and a filter set later is still taken.
        d->typesBuilt = 1;
        SimpleVector<FileTypeEntry*> entries;
        GetFileTypesFromFilterString(string(d->filter), &entries);
        for (uint32_t i = 0; i < entries.size(); ++i) {
            const string& type = entries[i]->type;
            if (!type.Length() || type == string("????")) continue;
            d->allowedTypes->push_back(appkit::FileTypeForHFSTypeCode(StringToMacType(type)));
        }
        entries.clear();
    }
    // The last run's outcome is dropped before the panel opens, so a cancelled run leaves Result
    // nil and no chosen items.
    RuntimeUnlockObject(std::exchange(d->result, nullptr));
    DestroyItems(d);

    appkit::PanelRequest request;
    request.kind = d->kind == kSaveAsDialog       ? appkit::PanelKind::Save
                   : d->kind == kSelectFolderDialog ? appkit::PanelKind::ChooseFolder
                                                  : appkit::PanelKind::Open;
    // The flag lies in the record shared by all kinds, so it is masked here: only an OpenDialog
    // can ask for several items.
    request.allowsMultipleSelection = d->kind == kOpenDialog && d->multipleSelection;
    request.title = Utf8(d->title);
    request.message = Utf8(d->promptText);
    request.prompt = Utf8(d->actionCaption);
    request.canCreateDirectories = true;
    request.allowedFileTypes = *d->allowedTypes;
    // The path string is a temporary that lives to the end of this statement, long enough for Utf8
    // to copy it. Without a starting folder the directory is not assigned.
    if (FolderItemImp* start = ImpOf(d->initialDirectory)) request.directory = Utf8(start->GetPOSIXPath().Storage());
    // The suggested name without its line breaks.
    for (char c : Utf8(d->suggestedFileName))
        if (c != '\r' && c != '\n') request.fileName.push_back(c);
    request.sheetParent = parent;

    const std::optional<std::vector<std::string>> paths = appkit::RunPanel(request);
    if (!paths) return nullptr;
    if (request.allowsMultipleSelection) {
        for (const std::string& path : *paths) {
            bool parentMissing = false;
            d->chosen->push_back(new FolderItemImpOSX(string::FromBytes(path.data(), path.size(), kEncodingUTF8), &parentMissing));
        }
        // Nil here does not mean cancelled: the items are in chosen, for OpenDialogCount and
        // OpenDialogItem to read.
        return nullptr;
    }
    d->result = NewItem(paths->front());
    if (d->result) RuntimeLockObject(d->result);
    return d->result;
}

} // namespace

extern "C" {

OMBRIX_API void FolderItemDialogInitializer(RuntimeObject* object)
{
    FolderItemDialogObject* d = Dialog(object);
    // These fields are read before they are first set, so the object must come zeroed. A set-up
    // object is recognised in two ways: its kind is -1, 1 or 2, or, for an OpenDialog with kind 0,
    // allowedTypes is non-null. That lets the concrete initializers call this again without a
    // second allocation.
    if (!d || d->kind != 0 || d->allowedTypes) return;
    d->kind = kAbstractDialog;
    d->top = -1;
    d->left = -1;
    d->result = nullptr;
    d->allowedTypes = new std::vector<std::string>;
    d->chosen = new std::vector<FolderItemImp*>;
    d->multipleSelection = 0;
}

OMBRIX_API void OpenDialogInitializer(RuntimeObject* object)
{
    // The base initializer runs first; a class registered without its base still gets its set-up.
    FolderItemDialogInitializer(object);
    // Must follow the base set-up, which stores kAbstractDialog and would overwrite the concrete
    // kind.
    if (FolderItemDialogObject* d = Dialog(object)) d->kind = kOpenDialog;
}

OMBRIX_API void SaveAsDialogInitializer(RuntimeObject* object)
{
    // The base initializer runs first; a class registered without its base still gets its set-up.
    FolderItemDialogInitializer(object);
    if (FolderItemDialogObject* d = Dialog(object)) d->kind = kSaveAsDialog;
}

OMBRIX_API void SelectFolderDialogInitializer(RuntimeObject* object)
{
    // The base initializer runs first; a class registered without its base still gets its set-up.
    FolderItemDialogInitializer(object);
    if (FolderItemDialogObject* d = Dialog(object)) d->kind = kSelectFolderDialog;
}

OMBRIX_API void FolderItemDialogFinalizer(RuntimeObject* object)
{
    FolderItemDialogObject* d = Dialog(object);
    if (!d) return;
    RuntimeUnlockObject(std::exchange(d->result, nullptr));
    RuntimeUnlockObject(std::exchange(d->initialDirectory, nullptr));
    for (stringStorage** s : {&d->filter, &d->title, &d->actionCaption, &d->cancelCaption, &d->suggestedFileName,
                              &d->promptText})
        RuntimeUnlockString(std::exchange(*s, nullptr));
    // The items go before the vector that lists them; deleting the vector alone would leak them,
    // as it holds plain pointers.
    DestroyItems(d);
    delete std::exchange(d->chosen, nullptr);
    delete std::exchange(d->allowedTypes, nullptr);
}

OMBRIX_API RuntimeObject* FolderItemDialogShowWithin(RuntimeObject* object, RuntimeObject* parent)
{
    FolderItemDialogObject* d = Dialog(object);
    if (!d) return nullptr;
    // A sheet on the parent's open window; without one, application-modal.
    RuntimeObject* result = ShowModal(d, SheetParentOf(parent));
    if (result) RuntimeLockObject(result);  // the caller's reference; the dialog keeps its own
    return result;
}

OMBRIX_API RuntimeObject* FolderItemDialogShowModal(RuntimeObject* object)
{
    return FolderItemDialogShowWithin(object, nullptr);
}

OMBRIX_API bool OpenDialogMultiSelectGet(RuntimeObject* object)
{
    FolderItemDialogObject* d = Dialog(object);
    return d && d->multipleSelection;
}

OMBRIX_API void OpenDialogMultiSelectSet(RuntimeObject* object, bool multiple)
{
    if (FolderItemDialogObject* d = Dialog(object)) d->multipleSelection = multiple ? 1 : 0;
}

OMBRIX_API int32_t OpenDialogCount(RuntimeObject* object)
{
    FolderItemDialogObject* d = Dialog(object);
    // Counts multiple selections only; after a single choice the list is empty and this gives 0.
    return d && d->chosen ? int32_t(d->chosen->size()) : 0;
}

OMBRIX_API RuntimeObject* OpenDialogItem(RuntimeObject* object, int32_t index)
{
    FolderItemDialogObject* d = Dialog(object);
    if (!d) return nullptr;
    // Indexes start at 0: with three items, 0 to 2 are valid and 3 raises. The negative test comes
    // before the cast to size_t.
    if (!d->chosen || index < 0 || size_t(index) >= d->chosen->size()) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    // A clone, because the list keeps its own item and deletes it before the next panel or in the
    // finalizer, while the returned object may live longer.
    return NewFolderItem((*d->chosen)[size_t(index)]->Clone());
}

} // extern "C"

namespace {

PropertyRow sDialogProperties[] = {
    {.name = "Top", .type = &integerType, OX_FIELD(intGetter, intSetter, FolderItemDialogObject, top)},
    {.name = "Left", .type = &integerType, OX_FIELD(intGetter, intSetter, FolderItemDialogObject, left)},
    {.name = "InitialDirectory", .type = nullptr,
     OX_FIELD(objGetter, objSetter, FolderItemDialogObject, initialDirectory)},
    {.name = "Result", .type = nullptr, OX_READONLY_FIELD(objGetter, FolderItemDialogObject, result)},
    {.name = "Filter", .type = &stringType, OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, filter)},
    {.name = "Title", .type = &stringType, OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, title)},
    {.name = "ActionButtonCaption", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, actionCaption)},
    {.name = "CancelButtonCaption", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, cancelCaption)},
    {.name = "SuggestedFileName", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, suggestedFileName)},
    {.name = "PromptText", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, FolderItemDialogObject, promptText)},
    {.flags = 0x4000, .name = "__oxf_mImp", .type = &integerType},
};

ParamRow sWithinParams[] = {{.name = "Parent", .parameterType = nullptr}};

MethodRow sDialogMethods[] = {
    {.name = "ShowModal", .returnType = nullptr, .method = OX_IMPL(FolderItemDialogShowModal)},
    {.name = "ShowModalWithin", .returnType = nullptr, OX_PARAMS(sWithinParams),
     .method = OX_IMPL(FolderItemDialogShowWithin)},
};

// Fills in the class types that the static tables leave null, with Object standing in where the
// class service gives none. Passed to DefineClass as the prepare hook of the base class.
void Prepare()
{
    ObjectDefinition* folderItem = DefinitionOf(GetClassServices().folderItemClass);
    if (!folderItem) folderItem = ObjectClass();
    // Positions of InitialDirectory and Result in sDialogProperties: Top is 0, Left 1, then these
    // two. Adding or moving a row above them means changing these numbers.
    for (int i : {2, 3}) sDialogProperties[i].type = folderItem;
    for (MethodRow& m : sDialogMethods) m.returnType = folderItem;
    auto window = GetClassServices().windowBaseClass;
    sWithinParams[0].parameterType = window ? window() : ObjectClass();
}

// Names the base through FolderItemDialogClass(), which defines it if needed before the subclass.
// The object size is that of the base, since all kinds use the same record; the finalizer is set
// only on the base.
ObjectDefinition* Concrete(ObjectDefinition& definition, const char* name, MethodImplementation initializer)
{
    if (!definition.IsDefined())
        DefineClass(definition, {.name = name, .super = FolderItemDialogClass(),
                                 .objectSize = sizeof(FolderItemDialogObject), .initializer = initializer});
    return &definition;
}

} // namespace

ObjectDefinition* FolderItemDialogClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "FolderItemDialog",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(FolderItemDialogObject),
                                     .initializer = OX_IMPL(FolderItemDialogInitializer),
                                     .finalizer = OX_IMPL(FolderItemDialogFinalizer),
                                     .methods = sDialogMethods,
                                     .properties = sDialogProperties,
                                     .prepare = &Prepare,
                                 });
    return &sDefinition;
}

ObjectDefinition* OpenDialogClass()
{
    static ObjectDefinition sDefinition;
    return Concrete(sDefinition, "OpenDialog", OX_IMPL(OpenDialogInitializer));
}

ObjectDefinition* SaveAsDialogClass()
{
    static ObjectDefinition sDefinition;
    return Concrete(sDefinition, "SaveAsDialog", OX_IMPL(SaveAsDialogInitializer));
}

ObjectDefinition* SelectFolderDialogClass()
{
    static ObjectDefinition sDefinition;
    return Concrete(sDefinition, "SelectFolderDialog", OX_IMPL(SelectFolderDialogInitializer));
}

RuntimeObject* RunFolderItemDialog(ObjectDefinition* cls, const string& filter, const string& suggestedName)
{
    // Without the class (compiled code registers it) there is no dialog to run.
    if (!LookupObjectDefinition(cls)) return nullptr;
    RuntimeObject* object = CreateInstance(cls);
    if (!object) return nullptr;
    FolderItemDialogObject* d = Dialog(object);
    // Written straight into the fields of a fresh object, whose strings are still nil, so no old
    // value needs releasing. The finalizer drops these two with the others.
    d->filter = filter.ExtractStringStorage();
    d->suggestedFileName = suggestedName.ExtractStringStorage();
    RuntimeObject* result = FolderItemDialogShowModal(object);
    RuntimeUnlockObject(object);
    return result;
}

void InitFolderItemDialogClasses()
{
    // Base class first, so each concrete class is added after its super.
    for (ObjectDefinition* d : {FolderItemDialogClass(), OpenDialogClass(), SaveAsDialogClass(), SelectFolderDialogClass()})
        addIntrinsicClass(d);
}
