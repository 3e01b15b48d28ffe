/*
 * Makes run-time classes from built-in class definitions, creates objects of them and finds their
 * properties by name. A ClassScope takes the definitions in the given order, leaves a class that
 * exists already alone and records the ones it made, so that its destructor takes down just those.
 * NewInstance looks the class up again by its definition, so the scope that made the class has to
 * be alive when it is called.
 */
#include "SysTestSupport.h"

#include <cstdlib>
#include <string>

#include "app/AppExceptionClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "text/String.h"

namespace systest {

namespace {

// The exception classes as a compiled application makes them: RuntimeException
// with the exception fields, and its subclasses by name.
void InstallExceptionClasses()
{
    apptest::AppExceptionClasses();
}

} // namespace

namespace {

// The code compiled code writes into a link name for a result type; the
// conversions of variants find their targets by it.
std::string ResultCode(const PropertyType* type)
{
    // Types are matched by the address of their descriptor, so one that is not in the table, or a
    // null one, falls through to "?".
    const struct {
        const PropertyType* type;
        const char* code;
    } kCodes[] = {{&stringType, "s"}, {&integerType, "i4"}, {&uint32Type, "u4"}, {&int64Type, "i8"},
                  {&uint64Type, "u8"}, {&booleanType, "b"}, {&singleType, "f4"}, {&doubleType, "f8"},
                  {&colourType, "c"}, {&currencyType, "e"}, {&externalPtrType, "p"}};
    for (const auto& row : kCodes)
        if (row.type == type) return row.code;
    return "?";
}

// The run-time class compiled code makes for a built-in definition: its
// name, size, initializer and finalizer, and one method entry per row.
RuntimeClass* MakeClassWithMethods(ObjectDefinition* defn)
{
    int32_t count = 0;
    // The entry table gets its size when the class is created, so the methods are counted first
    // and the second walk fills exactly that many entries.
    for (ObjectMethod* m = defn->methods; m; m = m->next) ++count;
    RuntimeClass* cls = RuntimeNewClass(nullptr, count, 0, 0, 0, 0, 0);
    cls->name = defn->className.ExtractStringStorage();
    cls->instanceSize = defn->objectSize;
    cls->initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
    cls->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
    int32_t i = 0;
    for (ObjectMethod* m = defn->methods; m; m = m->next, ++i) {
        cls->methods.entries[i].name = m->name.ExtractStringStorage();
        // A method Describe of a class Item that returns a string gets Describe%s%o<Item>.
        // Parameters do not show in the name.
        const std::string link = std::string(m->name.CString()) + "%" + ResultCode(m->row.returnType) + "%o<" +
                                 defn->className.CString() + ">";
        cls->methods.entries[i].linkName = StringFromCString(link.c_str());
        cls->methods.entries[i].function = m->row.method.toc;
    }
    return cls;
}

} // namespace

ClassScope::ClassScope(std::initializer_list<ObjectDefinition*> definitions, bool withMethods)
{
    InstallExceptionClasses();
    // Made ahead of the listed definitions and recorded first, so it is also the last to be
    // destroyed.
    if (!LookupObjectDefinition(ObjectClass())) {
        addIntrinsicClass(ObjectClass());
        mMade.push_back(PluginLookupObjectDefinition(ObjectClass()));
    }
    for (ObjectDefinition* definition : definitions) {
        addIntrinsicClass(definition);
        if (LookupObjectDefinition(definition)) continue;
        mMade.push_back(withMethods ? MakeClassWithMethods(definition) : PluginLookupObjectDefinition(definition));
    }
}

ClassScope::~ClassScope()
{
    while (!mMade.empty()) {
        RuntimeClass* cls = mMade.back();
        mMade.pop_back();
        // The leading interface entries are the superclass's, and their vtables are left to it:
        // with 2 inherited out of 5, entries 2 to 4 are freed here. Reading cls->super needs the
        // base to be still there, which newest-first order gives when bases are listed first.
        const int32_t inherited = cls->super ? cls->super->interfaceCount : 0;
        for (int32_t i = inherited; i < cls->interfaceCount; ++i) std::free(cls->interfaces[i].vtable);
        RuntimeDestroyClass(cls);
    }
}

RuntimeObject* NewInstance(ObjectDefinition* definition) { return RuntimeNewObject(LookupObjectDefinition(definition)); }

const RuntimeProperty* FindProperty(RuntimeObject* object, const char* name)
{
    // With null for a nil object, ReadProperty answers a default value and WriteProperty does
    // nothing.
    if (!object) return nullptr;
    const RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->properties.count; ++i)
        if (string(cls->properties.entries[i].name) == name) return &cls->properties.entries[i];
    return nullptr;
}

stringStorage* Text(const std::string& text)
{
    return string::FromBytes(text.data(), text.size(), kEncodingUTF8).ExtractStringStorage();
}

} // namespace systest
