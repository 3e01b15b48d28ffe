// BevelButton: the portable pane of a push-type header button (the
// listbox's column headers, the combo box's arrow): a caption, a value
// (pushed in or not), a sort direction, text alignment, and mouse
// tracking reported to a BevelButtonDelegate. Its portable look
// (DrawHeaders, DrawButtonContent) paints in the theme colours through
// the Graphics; the themed variant draws through the Appearance Manager.
// The native control handle is never made here, so the branches that
// drive one stay inert. A plain BevelButton (no platform subclass) draws
// its portable look.
#pragma once

#include <cstdint>

#include "core/util/FontStructure.h"
#include "platform/carbon/Handles.h"
#include "windows/panes/SubPane.h"

class BevelButton;

class BevelButtonDelegate {
public:
    virtual void BevelChangeCursor(BevelButton*, int x, int y) {}
    virtual void BevelButtonClicked(BevelButton*) {}
    virtual void BevelButtonDown(BevelButton*) {}
    virtual void BevelMouseDrag(BevelButton*, int x, int y) {}
    virtual void BevelMouseOver(BevelButton*, int x, int y) {}
    // True when the delegate has drawn the button itself.
    virtual bool BevelUpdate(BevelButton*) { return false; }

protected:
    ~BevelButtonDelegate() = default;
};

enum alignmentOptions : int32_t { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3, AlignDecimal = 4 };
using BevelButtonType = int32_t;

class BevelButton : public SubPane {
public:
    BevelButton(BevelButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds,
                const string& caption, BevelButtonType type);
    ~BevelButton() override;

    // ---- Its own virtual operations, in order
    virtual void setTitle(const string& caption);
    virtual long getValue() { return mValue; }
    virtual void setValue(long value);
    virtual void SetTextAlignment(alignmentOptions alignment, long offset);
    virtual void setFont(const FontStructure& font);
    virtual void DrawHeaders(Graphics* graphics);
    virtual void DrawButtonContent(Graphics* graphics);
    virtual void SetSortable(bool sortable) { mClickable = sortable; }

    // ---- Overrides
    void EstablishDrawingSurface() override {}
    void ResetDrawingSurface() override {}
    void Redraw(Graphics* graphics) override;
    void Update() override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseUp(int x, int y) override;
    void HandleMouseEnter() override;
    void HandleMouseExit() override;
    void Activate() override;
    void Deactivate() override;
    int HandleAction(int action) override;
    void EnablePane(bool enable, bool redraw) override;
    void DrawIntoOffscreen(Graphics* graphics) override;
    platform::objc::Object* getControlHandle() override { return nullptr; }

    // ---- Non-virtual
    // Keeps the colour icon (a handle), disposing of the previous one.
    void setIcon(platform::carbon::Handle colorIcon);
    // The Appearance theme's drawing of the button (no caller in this system).
    void DrawMacThemedHeaders(Graphics* graphics);
    void UpdateControlState();
    // Where DrawButtonContent puts the caption: its left and baseline.
    Point CaptionOrigin(Graphics* graphics);

    // ---- Fields
    BevelButtonDelegate* mBevelDelegate;
    void* mControlHandle = nullptr;  // never made here
    int16_t mThemeButtonKind = 10;
    string mCaption;
    int32_t mValue = 0;
    uint8_t mClickable = 1;
    uint8_t mPressed = 0;
    uint8_t mHover = 0;
    BevelButtonType mType;
    alignmentOptions mAlignment = AlignDefault;
    int32_t mAlignmentOffset = 0;
    int32_t mSortDirection = 1;
    int32_t mDrawingOffscreen = 0;
    platform::carbon::Handle mColorIcon = nullptr;  // owned

private:
    bool PointInside(int x, int y) const;
};
