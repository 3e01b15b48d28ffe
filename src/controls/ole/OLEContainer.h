// The OLEContainer control, which embeds an OLE (ActiveX) object where
// there is OLE: here a stub. Its pane is an empty area that takes no focus,
// creating an object always fails, the object members do nothing, and none
// of its events is ever raised. The delegate interface and the router that
// would raise them are kept, so that the class has its whole shape.
#pragma once

#include <cstdint>

#include "text/String.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

struct RuntimeArray;
class Graphics;

struct OLEContainerControl {
    RuntimeControl control;
    stringStorage* programID;  // held
    uint8_t designMode;
};

class OLEContainerDelegate {
public:
    virtual ~OLEContainerDelegate() = default;
    virtual RuntimeObject* OLEContainerEventTriggered(const string& eventName, RuntimeArray* parameters)
    {
        return nullptr;
    }
    virtual void OLEContainerShowObject() {}
    virtual void OLEContainerGotFocus() {}
    virtual void OLEContainerLostFocus() {}
    virtual bool OLEContainerEnableWindowlessMode() { return false; }
};

// Raises the control's events of the same names; nil or false without a handler.
class RuntimeOLEContainerDelegate final : public OLEContainerDelegate {
public:
    explicit RuntimeOLEContainerDelegate(OLEContainerControl* control) : mControl(control) {}
    RuntimeObject* OLEContainerEventTriggered(const string& eventName, RuntimeArray* parameters) override;
    void OLEContainerShowObject() override;
    void OLEContainerGotFocus() override;
    void OLEContainerLostFocus() override;
    bool OLEContainerEnableWindowlessMode() override;

    OLEContainerControl* mControl;  // not held
};

struct OLEContainer : SubPane {
    // In the control's parent pane with its panel index and bounds.
    OLEContainer(OLEContainerDelegate* delegate, OLEContainerControl* control, bool unused);
    OLEContainer(OLEContainerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds);
    ~OLEContainer() override;

    // Releases any object and answers false: there is no OLE here.
    bool CreateObject(const string& programID, bool show);
    // The object text emptied, the content released.
    void DestroyObject();
    void DisplayPropertyPages() {}
    void Subscribe(const string&) {}
    void Unsubscribe(const string&) {}

    bool AcceptFocus() override { return mCanFocus && IsTrulyVisible(); }
    void GainedFocus() override {}
    void LostFocus() override {}
    bool CanLoseFocusOnArrowKeyPress() override { return false; }
    // A move of the top-left corner is always redrawn.
    void MovePane(const Rect& bounds, bool redraw) override;
    // An empty image of the pane's size drawn at its place.
    void DrawIntoOffscreen(Graphics* graphics) override;

    RuntimeObject* mContent = nullptr;  // held; always nil here
    string mObjectText;
    uint8_t mCanFocus = 0;
    OLEContainerControl* mOwner;  // not held
    OLEContainerDelegate* mDelegate;
};

ObjectDefinition* OLEContainerClass();
