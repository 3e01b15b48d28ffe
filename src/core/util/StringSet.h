// StringSet: a set of strings that ignores letter case, over StringMap.
#pragma once

#include "core/util/StringMap.h"

class StringSetIterator;

class StringSet : public StringMap<unsigned char> {
public:
    void Add(const string& s) { AddEntry(s, 1); }
    bool Contains(const string& s) const { return HasEntry(s); }
    void Remove(const string& s) { DeleteEntry(s); }
    void Clear() { DeleteAll(); }
    // A new iterator over the set (insertion order); the caller deletes it.
    StringSetIterator* NewIterator();
};

class StringSetIterator {
public:
    explicit StringSetIterator(StringSet* set) : mIterator(set->StringMap<unsigned char>::NewIterator()) {}
    ~StringSetIterator() { delete mIterator; }
    StringSetIterator(const StringSetIterator&) = delete;
    StringSetIterator& operator=(const StringSetIterator&) = delete;

    bool Next() { return mIterator->Next(); }
    // The current member; empty when not on one.
    string Value() const { return mIterator->Key(); }
    // Advances and, when it lands on a member, stores it in s.
    bool Next(string& s)
    {
        if (!mIterator->Next()) return false;
        s = mIterator->Key();
        return true;
    }

private:
    StringMapIterator<unsigned char>* mIterator;
};

inline StringSetIterator* StringSet::NewIterator() { return new StringSetIterator(this); }
