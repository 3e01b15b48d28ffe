// The AppKit listbox: the pane (CocoaListbox, the portable Listbox pane
// with the platform's check-box cells, selection colours, white
// background, focus ring and reorder drop type) and its controller
// (OXListboxController), whose view is a plain pane view that hands the
// pane its mouse, wheel and focus events.
#pragma once

#include "cocoa/panes/OXPaneController.h"
#include "listbox/RuntimeListbox.h"
#include "platform/appkit/Button.h"

// The private pasteboard type of a row reorder drag.
constexpr const char* kListReorderDragType = "com.ombrixsoft.ombrix.draganddrop.listreorder";

class OXListboxController final : public OXPaneController {
    OX_OBJC_CLASS(OXListboxController, OXPaneController)
public:
    // "initWithFrame:withOwner:": a pane view in the owner's parent view.
    static platform::objc::Ref<OXListboxController> Make(platform::appkit::Rect frame, SubPane* owner);

    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    // Sent by the column headers while an edge is dragged.
    BOOL mouseDraggedEvent(Event* event);
    BOOL scrollWheelToDelegate(Event* event) override;
    BOOL acceptsFirstResponder();
    BOOL resignFirstResponderToDelegate() override;
    // Mouse tracking, then the cell editor's view moves into the list's view.
    void constructionCompleted();
    // A drop of the list's own reorder drag goes to the list (its
    // DropObject); any other drop is the pane's (OXListboxControllerDrops.cpp).
    BOOL performDragOperation(DraggingInfo* info) override;

    bool HandlesMouseUp() const { return mHandleMouseUp; }

private:
    OXListboxController() = default;
    RuntimeListbox* List() const;
    bool mHandleMouseUp = false;  // the MouseDown handler took the last mouse-down
};

struct CocoaListbox final : RuntimeListbox {
    CocoaListbox(ListboxControl* control, SubPane* parent, int panelIndex, Rect bounds);
    ~CocoaListbox() override;

    void enableDragReordering(bool on) override;
    void Deactivate() override;
    void SetUserResizable(unsigned char on) override;
    void SetColUserResizableProp(long column, unsigned char on) override;
    void UpdateResizeRects() override;
    void DrawFocusRing(Graphics* g) override;
    void GetProperCellTextColor(RGBColor& color, int row, unsigned char selected) override;
    void DrawHighlight(Graphics* g, const Rect* r, unsigned char highlighted) override;
    void DrawCellCheckBox(Graphics* g, long row, long column, CellEntry* cell) override;
    void DrawCellHighlight(Graphics* g, const Rect* r, CellEntry* cell, unsigned char highlighted, long row,
                           long column) override;
    Rect GetCellCheckBoxBounds(long row, long column) override;
    void HandleDrawEnvironment(Graphics* g, const Rect& r) override;
    bool HandleCheckboxCellClick(long row, long column, long x, long y, Rect cell) override;
    bool PaneEstablishDrawingSurface() override { return true; }
    bool PaneResetDrawingSurface() override { return true; }

    OXListboxController* controller() const;
    // The focus pane is the list or its cell editor.
    bool HasFocus() const;
    // The cached check box, nil until the first check-box cell is drawn.
    platform::appkit::Button* CheckBoxButton() const { return mCheckBox.get(); }

private:
    platform::objc::Ref<platform::appkit::Button> mCheckBox;
};
