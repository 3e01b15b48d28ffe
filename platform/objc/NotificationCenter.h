// Notifications ("NSNotificationCenter", "NSNotification"): observers
// register a selector for a name (and optionally one sender); posting calls
// every matching observer at once, in order of registration, with the
// notification. Observers are not retained and remove themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/objc/Dictionary.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/Selector.h"

namespace platform::objc {

class Notification final : public Object {
    OX_OBJC_CLASS(Notification, Object)
public:
    Notification(std::string name, Object* object, Dictionary* userInfo = nullptr)
        : name_(std::move(name)), object_(Ref<Object>::Retain(object)), userInfo_(Ref<Dictionary>::Retain(userInfo))
    {
    }
    const char* name() const { return name_.c_str(); }
    Object* object() const { return object_.get(); }
    // nil when the poster gave none.
    Dictionary* userInfo() const { return userInfo_.get(); }

private:
    std::string name_;
    Ref<Object> object_;
    Ref<Dictionary> userInfo_;
};

class NotificationCenter final : public Object {
    OX_OBJC_CLASS(NotificationCenter, Object)
public:
    static NotificationCenter* defaultCenter();

    // A nil name observes every name; a nil object every sender.
    void addObserver(Object* observer, SEL selector, const char* name, Object* object);
    void removeObserver(Object* observer);
    void postNotificationName(const char* name, Object* object);
    void postNotificationName(const char* name, Object* object, Dictionary* userInfo);
    // How many registrations the observer has.
    size_t CountOf(const Object* observer) const;

private:
    NotificationCenter() = default;
    struct Entry {
        Object* observer;
        SEL selector;
        std::string name;
        bool anyName;
        Object* object;
    };
    std::vector<Entry> entries_;
    unsigned generation_ = 0;
};

} // namespace platform::objc
