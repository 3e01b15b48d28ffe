/*
 * Stores entries as a vector of key and value pairs, searched from the front with the isEqual of
 * the key passed in. Keys stay unique because setting looks for an equal key before it appends.
 */
#include "platform/objc/Dictionary.h"

namespace platform::objc {

Dictionary* Dictionary::dictionary() { return static_cast<Dictionary*>((new Dictionary)->autorelease()); }

Object* Dictionary::objectForKey(Object* key) const
{
    if (!key) return nullptr;
    for (const auto& [k, v] : entries_)
        if (key->isEqual(k.get())) return v.get();
    // A missing key and a nil key give the same nullptr; a stored value is never null, since
    // setting refuses one.
    return nullptr;
}

void Dictionary::setObjectForKey(Object* value, Object* key)
{
    if (!value || !key) return;
    for (auto& [k, v] : entries_)
        if (key->isEqual(k.get())) {
            // Only the value changes: the entry keeps its first key object, even when an equal but
            // different one is passed.
            v = Ref<Object>::Retain(value);
            return;
        }
    entries_.emplace_back(Ref<Object>::Retain(key), Ref<Object>::Retain(value));
}

OX_OBJC_DEFINE_CLASS(Dictionary, "NSMutableDictionary");
OX_OBJC_CLASS_METHOD(Dictionary, "dictionary", &Dictionary::dictionary);
OX_OBJC_METHOD(Dictionary, "objectForKey:", &Dictionary::objectForKey);
OX_OBJC_METHOD(Dictionary, "setObject:forKey:", &Dictionary::setObjectForKey);
OX_OBJC_METHOD(Dictionary, "removeAllObjects", &Dictionary::removeAllObjects);
OX_OBJC_METHOD(Dictionary, "count", &Dictionary::count);

} // namespace platform::objc
