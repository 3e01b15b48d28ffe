// Registration of C++ classes and their methods in the object runtime, one
// line per class and one line beside each method:
//
//   class Application : public Object {
//       OX_OBJC_CLASS(Application, Object)
//   public:
//       void run();
//   };
//
//   OX_OBJC_DEFINE_CLASS(Application, "NSApplication");
//   OX_OBJC_METHOD(Application, "run", &Application::run);
//
// Each method gets a plain function fn(self, _cmd, args...) that calls the
// member function (virtually, when it is virtual) and a type encoding
// derived from the member's declaration.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/objc/Class.h"
#include "platform/objc/TypeEncoding.h"

namespace platform::objc {

namespace detail {

template <auto Member>
struct MethodThunk;

template <class C, class R, class... A, R (C::*Member)(A...)>
struct MethodThunk<Member> {
    using Owner = C;
    static R Call(Object* self, SEL, A... args) { return (static_cast<C*>(self)->*Member)(args...); }
    static std::string Types() { return MethodTypes<R, A...>("@"); }
};

template <class C, class R, class... A, R (C::*Member)(A...) const>
struct MethodThunk<Member> {
    using Owner = C;
    static R Call(Object* self, SEL, A... args) { return (static_cast<const C*>(self)->*Member)(args...); }
    static std::string Types() { return MethodTypes<R, A...>("@"); }
};

// An instance method of a category: a plain function whose first argument
// is the receiver.
template <auto Function>
struct CategoryMethodThunk;

template <class T, class R, class... A, R (*Function)(T*, A...)>
struct CategoryMethodThunk<Function> {
    static R Call(Object* self, SEL, A... args) { return Function(static_cast<T*>(self), args...); }
    static std::string Types() { return MethodTypes<R, A...>("@"); }
};

template <auto Function>
struct ClassMethodThunk;

template <class R, class... A, R (*Function)(A...)>
struct ClassMethodThunk<Function> {
    static R Call(Class*, SEL, A... args) { return Function(args...); }
    static std::string Types() { return MethodTypes<R, A...>("#"); }
};

// A registration line that does not match its member is a mistake in the
// library itself, found the first time the library loads.
[[noreturn]] inline void BadRegistration(const Class* cls, const char* selector, const std::string& types)
{
    std::fprintf(stderr, "object runtime: cannot register %s %s with types %s\n", cls->Name().c_str(), selector,
                 types.c_str());
    std::abort();
}

template <auto Member>
bool AddInstanceMethod(Class* cls, const char* selector)
{
    using Thunk = MethodThunk<Member>;
    std::string types = Thunk::Types();
    if (!cls->AddInstanceMethod(SelectorFromString(selector), types, reinterpret_cast<IMP>(&Thunk::Call)))
        BadRegistration(cls, selector, types);
    return true;
}

template <auto Function>
bool AddCategoryMethod(Class* cls, const char* selector)
{
    using Thunk = CategoryMethodThunk<Function>;
    std::string types = Thunk::Types();
    if (!cls->AddInstanceMethod(SelectorFromString(selector), types, reinterpret_cast<IMP>(&Thunk::Call)))
        BadRegistration(cls, selector, types);
    return true;
}

template <auto Function>
bool AddClassMethod(Class* cls, const char* selector)
{
    using Thunk = ClassMethodThunk<Function>;
    std::string types = Thunk::Types();
    if (!cls->AddClassMethod(SelectorFromString(selector), types, reinterpret_cast<IMP>(&Thunk::Call)))
        BadRegistration(cls, selector, types);
    return true;
}

// "alloc" of one class: answers a new instance only when sent to that very
// class, so a subclass without an alloc of its own never gets an instance
// of its superclass in place of its own.
inline bool AddAlloc(Class* cls, Object* (*make)(Class*, SEL))
{
    const std::string types = MethodTypes<Object*>("#");
    if (!cls->AddClassMethod(SelectorFromString("alloc"), types, reinterpret_cast<IMP>(make)))
        BadRegistration(cls, "alloc", types);
    return true;
}

} // namespace detail

} // namespace platform::objc

#define OX_OBJC_CONCAT_(a, b) a##b
#define OX_OBJC_CONCAT(a, b) OX_OBJC_CONCAT_(a, b)

// In the class body, first: declares the class's runtime class.
#define OX_OBJC_CLASS(Type, Super)                                                       \
public:                                                                                  \
    using ObjcSuperclass = Super;                                                        \
    static ::platform::objc::Class* StaticClass();                                       \
    ::platform::objc::Class* objcClass() const override { return Type::StaticClass(); }

// In the source file: registers the class under its runtime name at load time.
#define OX_OBJC_DEFINE_CLASS(Type, name)                                                           \
    ::platform::objc::Class* Type::StaticClass()                                                   \
    {                                                                                              \
        static ::platform::objc::Class* cls =                                                      \
            ::platform::objc::RegisterClass(name, Type::ObjcSuperclass::StaticClass());            \
        return cls;                                                                                \
    }                                                                                              \
    OX_OBJC_REGISTER_CLASS(Type)

// Makes sure the class is registered at load time (for classes that define StaticClass themselves).
#define OX_OBJC_REGISTER_CLASS(Type) \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxObjcClass_, Type) = (Type::StaticClass(), true)

// An instance method: the selector and the member function that implements it.
#define OX_OBJC_METHOD(Type, selector, member)                                              \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxObjcMethod_, __LINE__) =            \
        ::platform::objc::detail::AddInstanceMethod<member>(Type::StaticClass(), selector)

// An instance method added by a category: the selector and a function
// taking the receiver first.
#define OX_OBJC_CATEGORY_METHOD(Type, selector, function)                                  \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxObjcCategoryMethod_, __LINE__) =   \
        ::platform::objc::detail::AddCategoryMethod<function>(Type::StaticClass(), selector)

// The class's "alloc": the expression makes a new instance (one reference).
#define OX_OBJC_ALLOC(Type, make)                                                               \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxObjcAlloc_, __LINE__) =                 \
        ::platform::objc::detail::AddAlloc(Type::StaticClass(),                                  \
                                           [](::platform::objc::Class* cls, ::platform::objc::SEL) \
                                               -> ::platform::objc::Object* {                    \
                                               return cls == Type::StaticClass() ? (make) : nullptr; \
                                           })

// A class method: the selector and the static function that implements it.
#define OX_OBJC_CLASS_METHOD(Type, selector, function)                                      \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxObjcClassMethod_, __LINE__) =       \
        ::platform::objc::detail::AddClassMethod<function>(Type::StaticClass(), selector)
