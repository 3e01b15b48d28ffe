// The AppKit header of a listbox column: the pane (CocoaListHeaderButton,
// a BevelButton) and its controller (OXListHeaderButtonController) over an
// OXHeaderButton view. The view draws the header; the pane passes its
// title, font, alignment, sortability, sort state and resize zones on.
// A mouse-down on the header reaches the listbox pane through the
// listbox's controller; a click completed inside reaches the BevelButton's
// HandleMouseUp, which tells the header's delegate.
#pragma once

#include "cocoa/listbox/OXHeaderButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/bevel/BevelButton.h"

class OXListHeaderButtonController final : public OXPaneController {
    OX_OBJC_CLASS(OXListHeaderButtonController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:".
    static platform::objc::Ref<OXListHeaderButtonController> Make(platform::appkit::Rect frame, BevelButton* owner,
                                                                  BevelButtonDelegate* delegate);

    OXHeaderButton* button() const { return dynamic_cast<OXHeaderButton*>(view()); }
    BevelButton* oxButton() const { return static_cast<BevelButton*>(owner()); }
    BevelButtonDelegate* OXDelegate() const { return mOXDelegate; }
    // The superview's delegate when it is a pane controller (the listbox's); nil otherwise.
    platform::objc::Object* listboxController() const;
    void setOXFont(const FontStructure* font);
    void setCanSort(BOOL flag);
    void setCanResizeRight(BOOL flag);
    void setCanResizeLeft(BOOL flag);
    void performClick(platform::objc::Object* sender) override;
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL mouseDraggedEvent(Event* event);

private:
    OXListHeaderButtonController() = default;
    BevelButtonDelegate* mOXDelegate = nullptr;  // not owned
};

struct CocoaListHeaderButton final : BevelButton {
    CocoaListHeaderButton(BevelButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                          const Rect& bounds, const string& caption, BevelButtonType type);

    void EstablishDrawingSurface() override { SubPane::EstablishDrawingSurface(); }
    void ResetDrawingSurface() override { SubPane::ResetDrawingSurface(); }
    // Draws the header's view into the context at the header's bounds.
    void DrawIntoOffscreen(Graphics* g) override;
    void setTitle(const string& caption) override;
    void setValue(long value) override;
    void SetTextAlignment(alignmentOptions alignment, long offset) override;
    void setFont(const FontStructure& font) override;
    void DrawHeaders(Graphics*) override;
    void DrawButtonContent(Graphics*) override;
    void SetSortable(bool sortable) override;
    // The header's own drawing is the view's: the portable one is not run.
    void Redraw(Graphics*) override {}
    virtual void setResizeHeader(unsigned char left, unsigned char right);
    virtual void setCanResizeRight(unsigned char flag);
    virtual void setCanResizeLeft(unsigned char flag);

    // The controller the pane's platform half holds; an internal error when none.
    OXListHeaderButtonController* controller();
    OXHeaderButton* view();
};
