// Classes of the object runtime: registered by name, each with its
// superclass and its instance and class methods. A method is its selector,
// its type-encoded signature and the plain function that implements it,
// called as fn(self, _cmd, arguments...).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/objc/MethodSignature.h"
#include "platform/objc/Selector.h"

namespace platform::objc {

// The implementation of a method, cast to a generic function type; the
// method's type encoding tells how to call it.
using IMP = void (*)();

// A class's methods and their signatures live as long as the class, which
// lives for the whole run; a replaced method's signature is kept too, so a
// signature found in a method stays valid (the Method itself may move when
// the class gains methods).
struct Method {
    SEL selector = nullptr;
    std::string types;  // canonical: the result, then self, _cmd and the arguments
    IMP imp = nullptr;
    std::shared_ptr<const MethodSignature> signature;
};

class Class {
public:
    Class(std::string name, Class* superclass);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& Name() const { return name_; }
    Class* Superclass() const { return superclass_; }
    bool IsSubclassOf(const Class* other) const;  // true for the class itself

    // Adds or replaces the method of that selector in this class; false, and
    // nothing added, when the type string does not parse or the selector's
    // colons do not match the number of arguments.
    bool AddInstanceMethod(SEL selector, std::string_view types, IMP imp);
    bool AddClassMethod(SEL selector, std::string_view types, IMP imp);

    // The method of that selector in this class or the nearest superclass.
    const Method* FindInstanceMethod(SEL selector) const;
    const Method* FindClassMethod(SEL selector) const;

    // The methods declared by this class itself, in order of registration.
    const std::vector<Method>& InstanceMethods() const { return instanceMethods_.list; }
    const std::vector<Method>& ClassMethods() const { return classMethods_.list; }

private:
    struct MethodTable {
        std::vector<Method> list;
        std::vector<SEL> selectors;  // the selectors of list, in its order, scanned when there are few
        std::unordered_map<SEL, size_t> index;
        // The signatures of replaced methods: a call in progress may still use one.
        std::vector<std::shared_ptr<const MethodSignature>> retired;
        bool Add(SEL selector, std::string_view types, IMP imp);
        const Method* Find(SEL selector) const;
    };

    std::string name_;
    Class* superclass_;
    MethodTable instanceMethods_;
    MethodTable classMethods_;
};

// Registers a class under its name, or returns the class already registered
// under that name (its superclass is then left as it was).
Class* RegisterClass(std::string_view name, Class* superclass);

// The class registered under that name, nullptr when there is none.
Class* ClassFromString(std::string_view name);

// Every registered class, in order of registration.
std::vector<Class*> RegisteredClasses();
// Whether the address is that of a registered class (a message's receiver
// can be a class or an object).
bool IsRegisteredClass(const void* address);

} // namespace platform::objc
