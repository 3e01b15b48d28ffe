#include "VariantTestSupport.h"

#include <cstdlib>
#include <ctime>

#include "core/BuiltinRuntimeClasses.h"
#include "text/StringStorage.h"
#include "values/DateObject.h"
#include "values/Dictionary.h"
#include "values/VariantBoxes.h"
#include "values/VariantClass.h"

extern ObjectDefinition* MemoryBlockClass() __attribute__((weak));

namespace valuetest {

namespace {

const char* const kExceptionNames[] = {
    "NilObjectException",    "OutOfBoundsException",      "IllegalCastException",
    "FunctionNotFoundException", "TypeMismatchException", "KeyNotFoundException",
    "UnsupportedFormatException", "OutOfMemoryException", "IllegalLockingException",
};

RuntimeClass* MakeExceptionClasses()
{
    RuntimeClass* base = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    base->name = StringFromCString("RuntimeException");
    base->instanceSize = sizeof(RuntimeExceptionObject);
    base->initializer = RuntimeExceptionInitializer;
    base->finalizer = RuntimeExceptionFinalizer;
    SetExceptionClass(base);
    for (const char* name : kExceptionNames) {
        RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
        cls->name = StringFromCString(name);
        cls->instanceSize = sizeof(RuntimeExceptionObject);
        const std::string n = name;
        if (n == "NilObjectException") SetNilObjectExceptionClass(cls);
        if (n == "OutOfBoundsException") SetOutOfBoundsExceptionClass(cls);
        if (n == "IllegalCastException") SetIllegalCastExceptionClass(cls);
        if (n == "FunctionNotFoundException") SetFunctionNotFoundClass(cls);
    }
    return base;
}

// Types that have no library code: compiled code names them by class.
const char* ExternalName(const PropertyType* type)
{
    static const PropertyType* const kExternal[] = {&externalCStringType, &externalWStringType,
                                                   &externalPStringType, &externalCFStringType,
                                                   &externalWindowPtrType, &externalOSTypeType};
    for (const PropertyType* external : kExternal)
        if (type == external) return type->name;
    return nullptr;
}

} // namespace

std::string CompiledTypeCode(const PropertyType* type)
{
    if (!type) return {};
    if (const char* name = ExternalName(type)) return std::string("?<") + name + ">";
    return BuildLinkNameTypeCode(type);
}

RuntimeClass* RegisterLikeCompiledCode(ObjectDefinition* defn)
{
    int32_t methods = 0;
    for (ObjectMethod* m = defn->methods; m; m = m->next) ++methods;
    RuntimeClass* cls = RuntimeNewClass(nullptr, methods, 0, 0, 0, 0, 0);
    cls->name = defn->className.ExtractStringStorage();
    cls->instanceSize = defn->objectSize;
    cls->initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
    cls->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
    const std::string owner = "o<" + std::string(TextOf(defn->className)) + ">";
    int32_t i = 0;
    for (ObjectMethod* m = defn->methods; m; m = m->next, ++i) {
        RuntimeMethod& entry = cls->methods.entries[i];
        std::string link = std::string(TextOf(m->name)) + "%" + CompiledTypeCode(m->row.returnType) + "%" + owner;
        for (int32_t p = 0; p < m->row.paramCount; ++p) link += CompiledTypeCode(m->row.params[p].parameterType);
        entry.name = m->name.ExtractStringStorage();
        entry.linkName = StringFromCString(link.c_str());
        entry.function = m->row.method.toc;
        if (m->name == "Destructor") cls->destructor = reinterpret_cast<RuntimeObjectFunction>(m->row.method.toc);
    }
    return cls;
}

void InstallValueClasses()
{
    static const bool installed = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        MakeExceptionClasses();
        for (ObjectDefinition* defn :
             {StringClass(), Int32Class(), UInt32Class(), Int64Class(), UInt64Class(), SingleClass(), DoubleClass(),
              CurrencyClass(), BooleanClass(), ColorClass(), CStringClass(), WStringClass(), PStringClass(),
              CFStringRefClass(), WindowPtrClass(), OSTypeClass(), PtrClass(), StructureClass(), DateClass(),
              VariantClass()})
            RegisterLikeCompiledCode(defn);
        RegisterLikeCompiledCode(DictionaryClass());
        if (MemoryBlockClass) RegisterLikeCompiledCode(MemoryBlockClass());
        ReloadDateLocale("en_US");
        return true;
    }();
    (void)installed;
}

std::string TakeText(stringStorage* s)
{
    std::string text = s ? std::string(reinterpret_cast<const char*>(StorageBytes(s)), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

RuntimeObject* StringVariant(const std::string& text, uint32_t encoding)
{
    stringStorage* s = NewStringStorage(text.data(), text.size(), encoding);
    RuntimeObject* v = StringToVariant(s);
    RuntimeUnlockString(s);
    return v;
}

std::string ClassNameOf(RuntimeObject* object)
{
    return object && object->classPtr && object->classPtr->name ? StringToCString(object->classPtr->name) : "";
}

} // namespace valuetest
