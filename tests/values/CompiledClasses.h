// What a compiled application does before it uses the value classes: it
// makes a run-time class for each built-in definition and the exception
// classes the library raises. Shared by the tests, benchmarks and fuzzers.
#pragma once

#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <initializer_list>
#include <string>

#include "core/classes/ObjectDefinition.h"
#include "tests/common/ExceptionClassMaker.h"
#include "values/dates/DateObject.h"
#include "values/dictionary/Dictionary.h"
#include "values/memoryblock/MemoryBlock.h"
#include "values/VariantBoxes.h"
#include "values/VariantClass.h"

namespace valuetest {

// The link-name code compiled code writes for a type ("i4", "?<CString>", "o<Date>").
inline std::string CompiledTypeCode(const PropertyType* type)
{
    if (!type) return {};
    for (const PropertyType* external : {&externalCStringType, &externalWStringType, &externalPStringType,
                                         &externalCFStringType, &externalWindowPtrType, &externalOSTypeType})
        if (type == external) return std::string("?<") + type->name + ">";
    return BuildLinkNameTypeCode(type);
}

// The run-time class a compiled application makes for a built-in
// definition: name, size, initializer, destructor (the row named
// "Destructor") and finalizer, and one method entry per row with the link
// name compiled code spells ("Operator_Convert%i4%o<_VariantInt32>").
inline RuntimeClass* RegisterLikeCompiledCode(ObjectDefinition* defn)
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

// RuntimeException and the subclasses the value classes raise.
inline void MakeExceptionClasses()
{
    RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
    SetExceptionClass(base);
    for (const char* name : {"NilObjectException", "OutOfBoundsException", "IllegalCastException",
                             "FunctionNotFoundException", "TypeMismatchException", "KeyNotFoundException",
                             "UnsupportedFormatException", "OutOfMemoryException", "IllegalLockingException"}) {
        RuntimeClass* cls = test_support::MakeExceptionClass(name, base);
        const std::string n = name;
        if (n == "NilObjectException") SetNilObjectExceptionClass(cls);
        if (n == "OutOfBoundsException") SetOutOfBoundsExceptionClass(cls);
        if (n == "IllegalCastException") SetIllegalCastExceptionClass(cls);
        if (n == "FunctionNotFoundException") SetFunctionNotFoundClass(cls);
    }
}

// The run-time classes of the hidden value classes, Date, Dictionary,
// MemoryBlock and Variant.
inline void RegisterValueClasses()
{
    for (ObjectDefinition* defn :
         {StringClass(), Int32Class(), UInt32Class(), Int64Class(), UInt64Class(), SingleClass(), DoubleClass(),
          CurrencyClass(), BooleanClass(), ColorClass(), CStringClass(), WStringClass(), PStringClass(),
          CFStringRefClass(), WindowPtrClass(), OSTypeClass(), PtrClass(), StructureClass(), DateClass(),
          DictionaryClass(), MemoryBlockClass(), VariantClass()})
        RegisterLikeCompiledCode(defn);
}

} // namespace valuetest
