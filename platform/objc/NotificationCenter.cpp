/*
 * Keeps a flat list of registrations and delivers each posted notification synchronously to those
 * that match. Posting works on a copy of the list but checks the live one before every call, so
 * observers may register or remove themselves while being told. Registrations hold plain pointers,
 * so an observer has to be removed before it is destroyed.
 */
#include "platform/objc/NotificationCenter.h"

#include <algorithm>

#include "platform/objc/Send.h"

namespace platform::objc {

NotificationCenter* NotificationCenter::defaultCenter()
{
    static NotificationCenter* center = new NotificationCenter;
    return center;
}

void NotificationCenter::addObserver(Object* observer, SEL selector, const char* name, Object* object)
{
    if (!observer || !selector) return;
    // A nil name is stored as empty text with anyName set, which keeps it apart from a
    // registration for the empty name. Duplicates are not merged: registering twice means being
    // called twice.
    entries_.push_back({observer, selector, name ? name : "", name == nullptr, object});
    ++generation_;
}

void NotificationCenter::removeObserver(Object* observer)
{
    std::erase_if(entries_, [observer](const Entry& e) { return e.observer == observer; });
    ++generation_;
}

size_t NotificationCenter::CountOf(const Object* observer) const
{
    return size_t(std::count_if(entries_.begin(), entries_.end(), [observer](const Entry& e) { return e.observer == observer; }));
}

void NotificationCenter::postNotificationName(const char* name, Object* object)
{
    postNotificationName(name, object, nullptr);
}

void NotificationCenter::postNotificationName(const char* name, Object* object, Dictionary* userInfo)
{
    const std::string text = name ? name : "";
    // One notification is shared by all observers of this post; the reference held here keeps it,
    // its object and its userInfo alive until the loop ends.
    Ref<Notification> note = MakeRef<Notification>(text, object, userInfo);
    // Observers may come and go while they are told: each registration is
    // looked up again before it is called.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (!e.anyName && e.name != text) continue;
        // Senders are compared by identity; a registration for one sender is skipped when the post
        // has a nil object.
        if (e.object && e.object != object) continue;
        const bool still = std::any_of(entries_.begin(), entries_.end(), [&e](const Entry& live) {
            return live.observer == e.observer && live.selector == e.selector;
        });
        if (still) Send<void>(e.observer, e.selector, static_cast<Object*>(note.get()));
    }
}

OX_OBJC_DEFINE_CLASS(Notification, "NSNotification");
OX_OBJC_METHOD(Notification, "name", &Notification::name);
OX_OBJC_METHOD(Notification, "object", &Notification::object);
OX_OBJC_METHOD(Notification, "userInfo", &Notification::userInfo);
OX_OBJC_DEFINE_CLASS(NotificationCenter, "NSNotificationCenter");
OX_OBJC_CLASS_METHOD(NotificationCenter, "defaultCenter", &NotificationCenter::defaultCenter);
OX_OBJC_METHOD(NotificationCenter, "addObserver:selector:name:object:", &NotificationCenter::addObserver);
OX_OBJC_METHOD(NotificationCenter, "removeObserver:", &NotificationCenter::removeObserver);
namespace {
// The method name is overloaded, so these typed constants select which overload each selector is
// registered with.
constexpr void (NotificationCenter::*kPost)(const char*, Object*) = &NotificationCenter::postNotificationName;
constexpr void (NotificationCenter::*kPostWithInfo)(const char*, Object*, Dictionary*) =
    &NotificationCenter::postNotificationName;
} // namespace
OX_OBJC_METHOD(NotificationCenter, "postNotificationName:object:", kPost);
OX_OBJC_METHOD(NotificationCenter, "postNotificationName:object:userInfo:", kPostWithInfo);

} // namespace platform::objc
