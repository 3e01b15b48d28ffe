// The listbox's help tags over the platform tooltip window.
#pragma once

#include <memory>

#include "cocoa/tooltips/TooltipImp.h"
#include "listbox/ListboxWidgetServices.h"

// Owns the one help tag; without one, Show and Hide quietly do nothing, and Tip() lends a pointer
// that may be null.
class ListboxTooltipImp final : public ListboxTooltip {
public:
    explicit ListboxTooltipImp(SubPane* pane) : mTip(TooltipImp::New(pane)) {}
    void Show(const string& text, int x, int y) override
    {
        if (!mTip) return;
        // Text goes in first, so the tag never appears with old words.
        mTip->SetText(text);
        mTip->Show(x, y);
    }
    void Hide() override
    {
        if (mTip) mTip->Hide();
    }
    TooltipImp* Tip() const { return mTip.get(); }

private:
    std::unique_ptr<TooltipImp> mTip;
};
