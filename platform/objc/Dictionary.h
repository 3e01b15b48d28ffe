// NSMutableDictionary: objects by key, keys compared with isEqual:. Each
// holds a reference on its keys and values. Kept small: lookups scan, as
// the dictionaries made here hold a handful of entries.
#pragma once

#include <utility>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

class Dictionary final : public Object {
    OX_OBJC_CLASS(Dictionary, Object)
public:
    Dictionary() = default;
    // An autoreleased empty dictionary.
    static Dictionary* dictionary();

    // The value of the key, nil when there is none (no reference added).
    Object* objectForKey(Object* key) const;
    // Sets or replaces the key's value; a nil key or value is ignored.
    void setObjectForKey(Object* value, Object* key);
    void removeAllObjects() { entries_.clear(); }
    unsigned long count() const { return entries_.size(); }

private:
    std::vector<std::pair<Ref<Object>, Ref<Object>>> entries_;
};

} // namespace platform::objc
