// The AppKit label: the pane (CocoaStaticText, a StaticTextGeneric whose
// text field draws), its controller (OXStaticTextController) and the view
// (OXStaticText, an OXNSTextField that is not editable, has no border and
// no background, and is selectable while the label's Selectable is on).
#pragma once

#include "cocoa/controls/OXNSTextField.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/labels/StaticText.h"

class OXStaticText final : public OXNSTextField {
    OX_OBJC_CLASS(OXStaticText, OXNSTextField)
public:
    static platform::objc::Ref<OXStaticText> Make(platform::appkit::Rect frame);

    // Selectable: the field's own handling (the label's MouseDown first);
    // otherwise only the assistant (MouseDown, and nothing is selected).
    void mouseDown(Event* event) override;
    // The assistant alone; a selecting field also follows the drag and the
    // selection keys, so its selection is its own.
    void mouseUp(Event* event) override;
    void mouseDragged(Event* event) override;
    void keyDown(Event* event) override;
    void keyUp(Event* event) override;
    unsigned long draggingEntered(platform::appkit::DraggingInfo* info) override;
    unsigned long draggingUpdated(platform::appkit::DraggingInfo* info) override;
    void draggingExited(platform::appkit::DraggingInfo* info) override;
    bool prepareForDragOperation(platform::appkit::DraggingInfo* info) override;
    bool performDragOperation(platform::appkit::DraggingInfo* info) override;
    void concludeDragOperation(platform::appkit::DraggingInfo* info) override;

private:
    explicit OXStaticText(platform::appkit::Rect frame) : OXNSTextField(frame) {}
    ~OXStaticText() override = default;
};

class OXStaticTextController final : public OXPaneController {
    OX_OBJC_CLASS(OXStaticTextController, OXPaneController)
public:
    // "initWithFrame:withOwner:": the field made and put in the parent's view.
    static platform::objc::Ref<OXStaticTextController> Make(platform::appkit::Rect frame, SubPane* owner);

    OXStaticText* staticText() const { return static_cast<OXStaticText*>(view()); }
    void performClick(platform::objc::Object*) override {}
    BOOL resignFirstResponderToDelegate() override { return platform::objc::YES; }
    void setWraps(BOOL wraps);
    // 0 left, 1 centre, 2 right; another value leaves the alignment.
    void setAlignment(short alignment);
    void setTextOXColor(unsigned long color);
    void setOXFont(const FontStructure* font);
    // Unselectable: the window's first responder goes first.
    void setSelectable(BOOL selectable);

private:
    OXStaticTextController() = default;
};

struct CocoaStaticText final : StaticTextGeneric {
    CocoaStaticText(SubPane* parent, int panelIndex, Rect bounds);

    void SetAlignment(short alignment) override;
    void SetCaption(const string& caption) override;
    void SetFont(const FontStructure* font) override;
    void SetMultiline(bool multiline) override;
    void SetTextColor(long color) override;
    void SetSelectable(bool selectable) override;
    // AppKit draws the label.
    void Redraw(Graphics*) override {}

    OXStaticTextController* controller();
    OXStaticText* textField();
};
