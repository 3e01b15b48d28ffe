// The object of class "MenuItem" (and MenuBar and the application menu item
// classes): the object header, five words compiled code declares as hidden
// properties, and the item's implementation, which the object owns.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

class CocoaMenu;

struct RunMenuItem {
    RuntimeObject header;
    intptr_t reserved[5];  // __oxf_mImp, __oxf_mName, __oxf_mTag, __oxf_mIndex, __oxf_mChildren
    CocoaMenu* mImp;
};

static_assert(sizeof(RunMenuItem) == sizeof(RuntimeObject) + 6 * sizeof(void*), "the public instance size");

inline RunMenuItem* AsMenuItem(RuntimeObject* object) { return reinterpret_cast<RunMenuItem*>(object); }
inline RuntimeObject* AsObject(RunMenuItem* item) { return reinterpret_cast<RuntimeObject*>(item); }

// The index of an item that is not a member of a menu item array.
constexpr int32_t kNoMenuIndex = int32_t(0x80000000u);
