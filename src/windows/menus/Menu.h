// The portable state of one menu item (Menu): its texts, index, tag, command
// key, flags and icons, and its ordered children, each held with one
// reference. CocoaMenu (CocoaMenu.h) is the implementation every item has;
// it mirrors each change into the platform menu through its controller.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "text/String.h"
#include "windows/menus/RunMenuItem.h"

class Menu {
public:
    Menu();
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The item of a platform menu command; nil in the portable base.
    virtual RunMenuItem* LookupMenuCommand(unsigned long command);
    virtual void Enable() { mEnabled = 1; }
    virtual void Disable() { mEnabled = 0; }
    virtual void SetText(const string& text) { mText = text; }
    virtual void SetName(const string& name) { mName = name; }
    virtual void SetIndex(int32_t index) { mIndex = index; }
    // Takes a reference on the new tag, then releases the old one.
    virtual void SetTag(RuntimeObject* tag);
    virtual void SetCheck(uint8_t flag) { mChecked = flag; }
    virtual void SetVisible(uint8_t flag) { mVisible = flag; }
    virtual void SetCommandKey(const string& key) { mCommandKey = key; }
    virtual void SetBold(uint8_t flag) { mBold = flag; }
    virtual void SetItalic(uint8_t flag) { mItalic = flag; }
    virtual void SetUnderline(uint8_t flag) { mUnderline = flag; }
    virtual void SetAutoEnable(uint8_t flag) { mAutoEnable = flag; }
    virtual void SetDisabledIcon(RuntimeObject* picture);
    virtual void SetEnabledIcon(RuntimeObject* picture);
    // Each added child takes one reference; each removed occurrence gives one back.
    virtual void AddChild(RunMenuItem* kid);
    virtual void InsertChild(RunMenuItem* kid, long index);
    // Removes every occurrence, last to first.
    virtual void RemoveChild(RunMenuItem* kid);
    // OutOfBoundsException outside 0 .. Count - 1.
    virtual void RemoveChild(long index);

    long Count() const { return long(mChildren.size()); }
    // The child with one more reference; OutOfBoundsException out of range.
    RunMenuItem* Item(long index);
    // The child at the index without a reference, nil out of range.
    RunMenuItem* ChildAt(long index) const
    {
        return index >= 0 && index < Count() ? mChildren[size_t(index)] : nullptr;
    }
    // The first child whose Name, or else whose Text, equals name (case-insensitively), with one more reference.
    RunMenuItem* Child(const string& name);
    // The first child with that Name and Index, with one more reference.
    RunMenuItem* Child(const string& name, long index);
    const std::vector<RunMenuItem*>& Children() const { return mChildren; }

    std::vector<RunMenuItem*> mChildren;
    int32_t mIndex = kNoMenuIndex;
    string mText;
    string mName;
    string mCommandKey;
    RuntimeObject* mTag = nullptr;
    uint8_t mEnabled = 1;
    uint8_t mChecked = 0;
    uint8_t mVisible = 1;
    uint8_t mBold = 0, mItalic = 0, mUnderline = 0;
    uint8_t mAutoEnable = 1;
    RuntimeObject* mDisabledIcon = nullptr;
    RuntimeObject* mEnabledIcon = nullptr;
};
