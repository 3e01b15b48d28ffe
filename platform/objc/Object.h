// The root class of the object runtime ("NSObject"): a reference count with
// retain, release and autorelease, identity and introspection. Objects are
// created with new, start with one reference owned by their creator, and
// delete themselves when the last reference goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/objc/Class.h"

namespace platform::objc {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static Class* StaticClass();
    virtual Class* objcClass() const { return StaticClass(); }

    // Inline: a count changes at every hand-over of an object.
    Object* retain()
    {
        refs_.fetch_add(1, std::memory_order_relaxed);
        return this;
    }
    void release()
    {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // Hands one reference to the innermost autorelease pool of this thread.
    Object* autorelease();
    uint32_t retainCount() const { return refs_.load(std::memory_order_relaxed); }

    virtual bool isEqual(Object* other) { return this == other; }
    // What "%@" shows of the object: "<ClassName: 0x...>" unless a class
    // knows better (a string shows its text, a number its value).
    virtual std::string DescriptionText() const;
    bool respondsToSelector(SEL selector) const;
    bool isKindOfClass(const Class* cls) const;
    const char* className() const;

protected:
    virtual ~Object() = default;

private:
    std::atomic<uint32_t> refs_{1};
};

// Holds one reference to an object for as long as it lives.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes over a reference the caller already owns (a new object's).
    static Ref Adopt(T* object)
    {
        Ref r;
        r.object_ = object;
        return r;
    }
    // Adds a reference of its own.
    static Ref Retain(T* object)
    {
        if (object) object->retain();
        return Adopt(object);
    }
    Ref(const Ref& other) : object_(other.object_)
    {
        if (object_) object_->retain();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref()
    {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Gives up the reference without releasing it.
    T* leak() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args)
{
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

} // namespace platform::objc
