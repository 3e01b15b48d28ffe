/*
 * Keeps the process-wide registry of classes and the method tables that message lookup goes
 * through. RegisterClass creates a class once per name; methods are then added to its instance or
 * class table, and a lookup walks from the class up its superclasses, taking the first match, so a
 * subclass's method hides an inherited one.
 */
#include "platform/objc/Class.h"

#include <memory>
#include <unordered_set>

namespace platform::objc {

namespace {

// The classes are held by pointer, so their addresses stay fixed while the vector grows; byName
// and addresses rely on that, and nothing is ever removed.
struct Registry {
    std::vector<std::unique_ptr<Class>> classes;
    std::unordered_map<std::string_view, Class*> byName;
    std::unordered_set<const void*> addresses;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

Class::Class(std::string name, Class* superclass) : name_(std::move(name)), superclass_(superclass) {}

bool Class::IsSubclassOf(const Class* other) const
{
    for (const Class* c = this; c; c = c->superclass_)
        if (c == other) return true;
    return false;
}

bool Class::MethodTable::Add(SEL selector, std::string_view types, IMP imp)
{
    if (!selector || !imp) return false;
    auto signature = MethodSignature::FromTypes(types);
    // The 2 counts self and _cmd: "setObject:forKey:" has two colons, so its type string must
    // describe four arguments.
    if (!signature || signature->ArgumentCount() != 2 + SelectorArgumentCount(selector)) return false;
    // Braced initializers run left to right, so Types() is read before the signature is moved
    // away.
    Method method{selector, signature->Types(), imp, std::move(signature)};
    // A replacement takes over the old slot, which keeps list, selectors and index in step and the
    // registration order unchanged.
    if (auto it = index.find(selector); it != index.end()) {
        retired.push_back(std::move(list[it->second].signature));
        list[it->second] = std::move(method);
        return true;
    }
    index.emplace(selector, list.size());
    selectors.push_back(selector);
    list.push_back(std::move(method));
    return true;
}

const Method* Class::MethodTable::Find(SEL selector) const
{
    // A short table is scanned: cheaper than hashing, and most classes
    // declare a few methods of their own.
    constexpr size_t kScanned = 24;
    // Position i in selectors and in list is the same method, so the scan compares bare pointers
    // without touching the larger Method records.
    if (selectors.size() <= kScanned) {
        for (size_t i = 0; i < selectors.size(); ++i)
            if (selectors[i] == selector) return &list[i];
        return nullptr;
    }
    auto it = index.find(selector);
    return it == index.end() ? nullptr : &list[it->second];
}

bool Class::AddInstanceMethod(SEL selector, std::string_view types, IMP imp)
{
    return instanceMethods_.Add(selector, types, imp);
}

bool Class::AddClassMethod(SEL selector, std::string_view types, IMP imp)
{
    return classMethods_.Add(selector, types, imp);
}

const Method* Class::FindInstanceMethod(SEL selector) const
{
    for (const Class* c = this; c; c = c->superclass_)
        if (const Method* m = c->instanceMethods_.Find(selector)) return m;
    return nullptr;
}

const Method* Class::FindClassMethod(SEL selector) const
{
    for (const Class* c = this; c; c = c->superclass_)
        if (const Method* m = c->classMethods_.Find(selector)) return m;
    return nullptr;
}

Class* RegisterClass(std::string_view name, Class* superclass)
{
    Registry& registry = TheRegistry();
    if (auto it = registry.byName.find(name); it != registry.byName.end()) return it->second;
    registry.classes.push_back(std::make_unique<Class>(std::string(name), superclass));
    Class* cls = registry.classes.back().get();
    // The key views the name stored in the class, not the caller's text, which may be gone after
    // this call.
    registry.byName.emplace(std::string_view(cls->Name()), cls);
    registry.addresses.insert(cls);
    return cls;
}

Class* ClassFromString(std::string_view name)
{
    Registry& registry = TheRegistry();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

// The address is only compared, never read through, so it may point to something that is not a
// class.
bool IsRegisteredClass(const void* address) { return address && TheRegistry().addresses.count(address); }

std::vector<Class*> RegisteredClasses()
{
    std::vector<Class*> result;
    for (auto& c : TheRegistry().classes) result.push_back(c.get());
    return result;
}

} // namespace platform::objc
