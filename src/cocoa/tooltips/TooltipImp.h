// Tooltips: one line of text a pane shows near a point and hides again.
// TooltipImp is the portable interface; New makes the window-backed one
// for a pane. The exported ShowTooltip and HideTooltip keep one shared
// help tag, not tied to any pane, placed below its point.
#pragma once

#include "text/String.h"

struct SubPane;
namespace platform::appkit {
class TooltipWindow;
}

class TooltipImp {
public:
    // A tooltip for the pane (may be nil); the caller owns it.
    static TooltipImp* New(SubPane* pane);
    virtual ~TooltipImp();
    virtual void SetAutoHide(bool autoHide) { mAutoHide = autoHide; }
    virtual void SetText(const string& text) { mText = text; }
    // At a point in the pane's coordinates (global without a pane).
    virtual void Show(long x, long y) {}
    virtual void Hide() {}

protected:
    explicit TooltipImp(SubPane* pane) : mPane(pane) {}
    // The point made global through the pane.
    void GlobalPoint(long x, long y, long* h, long* v) const;
    SubPane* mPane;
    string mText;
    bool mAutoHide = true;
};

// The tooltip window's lower left corner at the point; it stays until Hide.
class TooltipImpCocoa final : public TooltipImp {
public:
    explicit TooltipImpCocoa(SubPane* pane) : TooltipImp(pane) {}
    ~TooltipImpCocoa() override;
    void Show(long x, long y) override;
    void Hide() override;
    platform::appkit::TooltipWindow* Window() const { return mWindow; }

private:
    platform::appkit::TooltipWindow* mWindow = nullptr;  // one reference; nil until the first Show
};

// A help tag: its rectangle lies below the point, left-aligned; with
// auto-hide it goes after the default duration.
class TooltipImpMac final : public TooltipImp {
public:
    explicit TooltipImpMac(SubPane* pane) : TooltipImp(pane) {}
    ~TooltipImpMac() override;
    void Show(long x, long y) override;
    void Hide() override;
    platform::appkit::TooltipWindow* Window() const { return mWindow; }

private:
    platform::appkit::TooltipWindow* mWindow = nullptr;
};

// The shared help tag of ShowTooltip, nil when none.
TooltipImpMac* SharedTooltip();
