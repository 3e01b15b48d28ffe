// The AppKit push button: the pane (CocoaPushButton), its controller
// (OXPushButtonController) and the OXNSButton the controller owns. A click
// reaches the delegate (the control's router) as PushButtonClicked; Default
// and Cancel give the button Return and Escape as key equivalents, which
// its window matches.
//
// The frame style (the language's ButtonType) chooses the bezel and a frame
// rule (FrameForFrameStyle); the button takes the rule of its own style at
// creation and at every later placement, so it stays where it was made.
#pragma once

#include "cocoa/controls/OXNSButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/buttons/ButtonPanes.h"

// The frame the style gives a button laid out on the rectangle (the
// superview's coordinates, y up), in single-precision arithmetic.
platform::appkit::Rect FrameForFrameStyle(long style, platform::appkit::Rect frame);
// The bezel style of a frame style (0 and unknown styles: rounded).
long BezelStyleForFrameStyle(long style);
// A pane's rectangle in its parent pane's view (y up), as controls are placed.
platform::appkit::Rect PaneRectInParentView(SubPane* parent, const Rect& bounds);

class OXPushButtonController final : public OXPaneController {
    OX_OBJC_CLASS(OXPushButtonController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:withFrameType:".
    static platform::objc::Ref<OXPushButtonController> Make(platform::appkit::Rect frame, PushButton* owner,
                                                            PushButtonDelegate* delegate, long frameStyle);

    OXNSButton* button() const { return static_cast<OXNSButton*>(view()); }
    void performClick(platform::objc::Object* sender) override;
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    void setFrame(platform::appkit::Rect frame) override;
    void setOXFont(const FontStructure* font);
    void setFrameStyle(long style);
    long FrameStyle() const { return mFrameStyle; }

private:
    OXPushButtonController() = default;
    PushButton* Owner() const { return static_cast<PushButton*>(owner()); }
    // The mouse now in the button's coordinates, truncated.
    void MouseInButton(int* x, int* y) const;

    PushButtonDelegate* mOXDelegate = nullptr;
    long mFrameStyle = 0;
};

struct CocoaPushButton final : PushButton {
    CocoaPushButton(PushButtonDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, long frameStyle);

    void setDefault(bool isDefault) override;
    void setCancel(bool isCancel) override;
    void PressButton() override;
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;
    platform::objc::Object* getControlHandle() override;
    // The controller the pane's platform half holds; an internal error when none.
    OXPushButtonController* controller();
};

// What the Cocoa buttons share: the font of a structure at the window's scale.
void SetButtonFont(OXPaneController* controller, const FontStructure* font);
// The '&' markers taken out, as UTF-8.
std::string ButtonTitle(const string& title);
// The mouse now in the view's coordinates, truncated toward zero.
void MouseInView(platform::appkit::View* view, int* x, int* y);
