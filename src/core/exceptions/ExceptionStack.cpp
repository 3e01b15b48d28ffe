#include "core/exceptions/ExceptionStack.h"

#include "core/ObjectModel.h"

#include <cstdlib>
#include <new>

namespace {

// The stand-in list: the object header, then a growing table of names.
struct NameList {
    RuntimeObject header;
    stringStorage** names;
    int32_t count;
    int32_t capacity;
};

void DisposeNameList(RuntimeObject* object)
{
    auto* list = reinterpret_cast<NameList*>(object);
    for (int32_t i = 0; i < list->count; ++i) RuntimeUnlockString(list->names[i]);
    std::free(list->names);
    list->names = nullptr;
    list->count = list->capacity = 0;
}

RuntimeClass& NameListClass()
{
    static RuntimeClass* cls = [] {
        auto* c = static_cast<RuntimeClass*>(std::calloc(1, sizeof(RuntimeClass)));
        if (!c) throw std::bad_alloc();
        c->name = StringFromCString("String()");
        c->instanceSize = sizeof(NameList);
        c->finalizer = DisposeNameList;
        return c;
    }();
    return *cls;
}

RuntimeObject* CreateNameList()
{
    RuntimeClass& cls = NameListClass();
    auto* list = static_cast<NameList*>(AllocateObject(sizeof(NameList)));
    if (!list) return nullptr;
    *list = NameList{};
    list->header.classPtr = &cls;
    list->header.refCount = 1;
    RegisterNewArrayInstance(&list->header);
    return &list->header;
}

void ClearNameList(RuntimeObject* object) { DisposeNameList(object); }

void AppendToNameList(RuntimeObject* object, stringStorage* name)
{
    auto* list = reinterpret_cast<NameList*>(object);
    if (list->count == list->capacity) {
        int32_t capacity = list->capacity ? list->capacity * 2 : 16;
        auto* names = static_cast<stringStorage**>(std::realloc(list->names, sizeof(stringStorage*) * capacity));
        if (!names) return;
        list->names = names;
        list->capacity = capacity;
    }
    RuntimeLockString(name);
    list->names[list->count++] = name;
}

int32_t CountNameList(RuntimeObject* object) { return reinterpret_cast<NameList*>(object)->count; }

stringStorage* NameListAt(RuntimeObject* object, int32_t index)
{
    auto* list = reinterpret_cast<NameList*>(object);
    return index >= 0 && index < list->count ? list->names[index] : nullptr;
}

const StackArrayOps kNameListOps = {CreateNameList, ClearNameList, AppendToNameList, CountNameList, NameListAt};
const StackArrayOps* sOps = &kNameListOps;

} // namespace

void SetStackArrayOps(const StackArrayOps* ops) { sOps = ops ? ops : &kNameListOps; }

const StackArrayOps& GetStackArrayOps() { return *sOps; }
