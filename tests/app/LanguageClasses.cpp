/*
 * Builds run-time classes by hand, so that tests can create objects with chosen handlers and
 * interfaces. A base supplies the instance size, the initializer and finalizer and the empty event
 * rows; a subclass then fills in some of those rows and adds its own methods and interface tables
 * after the inherited ones. The maker owns each class and table it makes. Objects of these classes
 * must therefore be released before the maker goes.
 */
#include "LanguageClasses.h"

#include <cstring>
#include <string>

#include "AppExceptionClasses.h"

namespace app_test {

ClassMaker::ClassMaker() = default;

ClassMaker::~ClassMaker()
{
    // Newest first, because a subclass is made after its base and refers to it. The interface
    // tables are deleted last, when no class points at them any more.
    while (!classes_.empty()) {
        RuntimeDestroyClass(classes_.back());
        classes_.pop_back();
    }
    for (auto* vtable : vtables_) delete vtable;
}

RuntimeClass* ClassMaker::Base(const char* name, int32_t instanceSize, RuntimeObjectFunction initializer,
                               RuntimeObjectFunction finalizer, std::initializer_list<const char*> events)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, static_cast<int32_t>(events.size()), 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = instanceSize;
    cls->initializer = initializer;
    cls->finalizer = finalizer;
    int32_t i = 0;
    for (const char* event : events) cls->events.entries[i++].name = StringFromCString(event);
    classes_.push_back(cls);
    return cls;
}

RuntimeClass* ClassMaker::Subclass(const char* name, RuntimeClass* base, std::initializer_list<EventRow> handlers,
                                   std::vector<InterfaceRow> interfaces,
                                   std::vector<std::pair<const char*, RuntimeCode>> methods)
{
    // The counts cover the base's rows as well as the new ones. A base with 2 methods and one more
    // given here makes 3 rows, and the new one goes into row 2.
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count + static_cast<int32_t>(methods.size()),
                                        base->interfaceCount + static_cast<int32_t>(interfaces.size()),
                                        base->events.count, 0, base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    // The event rows already carry the base's names, so a handler is matched by exact name. A name
    // that matches no row is passed over without an error.
    for (const EventRow& row : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), row.name) == 0)
                cls->events.entries[i].vector = row.handler;
    int32_t method = base->methods.count;
    for (const auto& [methodName, function] : methods) {
        cls->methods.entries[method].name = StringFromCString(methodName);
        cls->methods.entries[method++].function = function;
    }
    int32_t slot = base->interfaceCount;
    for (InterfaceRow& row : interfaces) {
        // The class keeps only the address of the slots, so the vector is moved to the heap and
        // stays there until the maker is destroyed.
        auto* vtable = new std::vector<RuntimeCode>(std::move(row.slots));
        vtables_.push_back(vtable);
        cls->interfaces[slot].interface = row.interface;
        cls->interfaces[slot].slotCount = static_cast<int32_t>(vtable->size());
        cls->interfaces[slot].vtable = vtable->data();
        ++slot;
    }
    classes_.push_back(cls);
    return cls;
}

RuntimeClass* ClassMaker::Interface(const char* name, int32_t slots)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, slots, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = sizeof(RuntimeObject);
    // This mark, and not the number of slots, is what makes the class an interface.
    cls->isAnInterface = 1;
    classes_.push_back(cls);
    return cls;
}

RuntimeClass* NilObjectExceptionClass()
{
    return apptest::AppExceptionClasses().nilObject;
}

} // namespace app_test
