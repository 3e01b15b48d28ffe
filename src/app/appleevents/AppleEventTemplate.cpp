/*
 * Keeps the named values of an AppleEventTemplate and builds an event from the template's text
 * with them. Each assignment first clears the name and then adds a node to the list of its type:
 * strings, integers or folder items. On loading, the template parser asks ObjectBindings for
 * values by name, and that class looks them up in the same lists. The nodes belong to the template
 * object, and folder item nodes also hold a lock on their item until they are cleared or the
 * template is destroyed.
 */
#include "app/appleevents/AppleEventTemplate.h"

#include <ombrix/exceptions.h>

#include <string_view>

#include <ombrix/files.h>

#include "app/appleevents/AETemplateParser.h"
#include "app/appleevents/AEUtils.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"

// The FolderItem class and its FSSpec, from the files subsystem.
ObjectDefinition* FolderItemClass() __attribute__((weak));
extern "C" void FolderItemSpec(RuntimeObject* item, FSSpec* spec) __attribute__((weak));

namespace {

AppleEventTemplateObject* TemplateFields(RuntimeObject* object)
{
    return reinterpret_cast<AppleEventTemplateObject*>(object);
}

// The parser hands out names as character views, while the nodes hold runtime strings; this makes
// the two comparable.
string NameOf(std::string_view name) { return string::FromBytes(name.data(), name.size(), kEncodingASCII); }

// Unlinks the first node of the name from a list; answers it, or nil.
template <class Node>
Node* Unlink(Node*& head, const string& name)
{
    // link is the address of the pointer that leads to the current node, first head and then each
    // next field. Removing the first node therefore needs no special case.
    for (Node** link = &head; *link; link = &(*link)->next) {
        if ((*link)->name == name) {
            Node* node = *link;
            *link = node->next;
            return node;
        }
    }
    return nullptr;
}

template <class Node>
Node* Find(Node* head, const string& name)
{
    for (Node* node = head; node; node = node->next)
        if (node->name == name) return node;
    return nullptr;
}

// Head moves on before the node is deleted and ends up null. Folder item nodes need their item
// unlocked as well, so the destructor walks that list itself.
template <class Node>
void FreeList(Node*& head)
{
    while (Node* node = head) {
        head = node->next;
        delete node;
    }
}

// Borrows the template object and copies nothing, so it must not outlive it. An empty optional
// tells the parser that no value of that type is bound to the name.
class ObjectBindings final : public TemplateBindings {
public:
    explicit ObjectBindings(const AppleEventTemplateObject* object) : mObject(object) {}
    std::optional<std::string_view> StringValue(std::string_view name) const override
    {
        const AETemplateStringBinding* node = Find(mObject->strings, NameOf(name));
        if (!node) return std::nullopt;
        // The view points into the node's own string and is valid only until that binding is
        // cleared or replaced.
        return std::string_view(node->value.CString(), size_t(node->value.Length()));
    }
    std::optional<int32_t> IntegerValue(std::string_view name) const override
    {
        const AETemplateIntegerBinding* node = Find(mObject->integers, NameOf(name));
        if (!node) return std::nullopt;
        return node->value;
    }
    std::optional<std::vector<uint8_t>> FolderItemValue(std::string_view name) const override
    {
        const AETemplateFolderItemBinding* node = Find(mObject->folderItems, NameOf(name));
        // Without the files subsystem, a bound folder item counts as unbound, because its FSSpec
        // cannot be obtained.
        if (!node || !FolderItemSpec) return std::nullopt;
        FSSpec spec{};
        FolderItemSpec(node->item, &spec);
        std::vector<uint8_t> bytes(kFSSpecDataSize);
        FSSpecToDescData(spec, bytes.data());
        return bytes;
    }

private:
    const AppleEventTemplateObject* mObject;
};

ParamRow sKeywordParams[] = {{.name = "Keyword", .parameterType = &stringType}};

// Assign-only members: only a setter.
MethodRow sTemplateMethods[] = {
    {.name = "IntegerParam", .returnType = &integerType, OX_PARAMS(sKeywordParams),
     .setter = OX_IMPL(aeTemplateSetIntParam)},
    {.name = "StringParam", .returnType = &stringType, OX_PARAMS(sKeywordParams),
     .setter = OX_IMPL(aeTemplateSetStringParam)},
    {.name = "FolderItemParam", .returnType = nullptr, OX_PARAMS(sKeywordParams),
     .setter = OX_IMPL(aeTemplateSetFolderItemParam)},
};

} // namespace

ObjectDefinition* AppleEventTemplateClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The FolderItem type is known only at run time, so the table leaves it null and it is
        // filled in before DefineClass reads the rows. Index 2 must remain the FolderItemParam row
        // if rows are added or moved.
        sTemplateMethods[2].returnType = ClassTypeOr(FolderItemClass);
        DefineClass(sDefinition, {
                                     .name = "AppleEventTemplate",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(AppleEventTemplateObject),
                                     .finalizer = OX_IMPL(appleEventTemplateDestructor),
                                     .methods = sTemplateMethods,
                                 });
    }
    return &sDefinition;
}

// A name is in at most one of the three lists, because each setter calls this before it adds a
// node. That is why the search can stop at the first hit. An unknown name changes nothing.
void aeTemplateClearParameter(AppleEventTemplateObject* object, const string& name)
{
    if (AETemplateStringBinding* node = Unlink(object->strings, name)) {
        delete node;
        return;
    }
    if (AETemplateIntegerBinding* node = Unlink(object->integers, name)) {
        delete node;
        return;
    }
    if (AETemplateFolderItemBinding* node = Unlink(object->folderItems, name)) {
        // Balances the lock taken in aeTemplateSetFolderItemParam.
        RuntimeUnlockObject(node->item);
        delete node;
    }
}

extern "C" OMBRIX_API void appleEventTemplateDestructor(RuntimeObject* self)
{
    if (!self) return;
    AppleEventTemplateObject* fields = TemplateFields(self);
    RuntimeUnlockString(fields->text);
    fields->text = nullptr;
    FreeList(fields->strings);
    FreeList(fields->integers);
    while (AETemplateFolderItemBinding* node = fields->folderItems) {
        // The list head moves on before the item is unlocked and the node deleted, so the list
        // never leads to a freed node.
        fields->folderItems = node->next;
        RuntimeUnlockObject(node->item);
        delete node;
    }
}

extern "C" OMBRIX_API void aeTemplateSetIntParam(RuntimeObject* self, stringStorage* keyword, int32_t value)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    AppleEventTemplateObject* fields = TemplateFields(self);
    const string name(keyword);
    // Clearing searches all three lists, so a new value may change type: a name bound to a string
    // and then set to 5 loses its string node and gets an integer one.
    aeTemplateClearParameter(fields, name);
    fields->integers = new AETemplateIntegerBinding{fields->integers, name, value};
}

extern "C" OMBRIX_API void aeTemplateSetStringParam(RuntimeObject* self, stringStorage* keyword, stringStorage* value)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    AppleEventTemplateObject* fields = TemplateFields(self);
    const string name(keyword);
    aeTemplateClearParameter(fields, name);
    // The new node takes the old head as its next and becomes the head; the name and value are
    // held by the node.
    fields->strings = new AETemplateStringBinding{fields->strings, name, string(value)};
}

extern "C" OMBRIX_API void aeTemplateSetFolderItemParam(RuntimeObject* self, stringStorage* keyword, RuntimeObject* item)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    AppleEventTemplateObject* fields = TemplateFields(self);
    const string name(keyword);
    aeTemplateClearParameter(fields, name);
    // The old binding is already gone here, so assigning nil is the way to remove a name.
    if (!item) return;
    // The node stores a bare pointer, so this lock is what keeps the item alive until the binding
    // is cleared.
    RuntimeLockObject(item);
    fields->folderItems = new AETemplateFolderItemBinding{fields->folderItems, name, item};
}

extern "C" OMBRIX_API void appleEventLoadFromTemplate(RuntimeObject* self, RuntimeObject* templateObject)
{
    AppleEventObject* fields = AppleEventSelf(self);
    if (!fields || !templateObject) return;
    // The local string keeps the text alive for the whole call, since the builder receives only a
    // view of it.
    const string text(TemplateFields(templateObject)->text);
    // The bindings read the template's lists during the call, so values assigned up to this moment
    // are the ones used.
    ObjectBindings bindings(TemplateFields(templateObject));
    buildTemplateFromStream(&fields->event, std::string_view(text.CString(), size_t(text.Length())), bindings);
}
