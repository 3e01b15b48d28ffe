// The toolbar pane over the window toolbar of the Carbon era (HIToolbar):
// the portable button vector mirrored into the window's toolbar, item
// commands turned into the Toolbar's Action and DropDownMenuAction events,
// toggle buttons kept exclusive, and a person's rearranging followed. The
// twenty toolbar functions are found by name in the Carbon framework; when
// one is missing the pane is only a ToolbarImp. No factory builds it.
#pragma once

#include <cstdint>

#include "controls/toolbar/ToolbarControls.h"
#include "core/util/IntMap.h"
#include "platform/carbon/HIToolbar.h"

struct Window;

class ToolbarImpMac : public ToolbarImp {
public:
    ToolbarImpMac(ToolbarControl* control, Rect bounds);
    ~ToolbarImpMac() override;

    // Looks up each function still missing; false while any of the twenty is.
    static bool InitToolbarFunctions();

    void Append(ToolButtonObject* button) override;
    void Insert(long index, ToolButtonObject* button) override;
    void Remove(long index) override;
    void ToggleButton(ToolButtonObject* button, bool pushed) override;
    void VisibilityChanged(bool visible) override;

    // The toolbar's item that stands for the button; nil for none.
    platform::carbon::HIToolbarItemRef GetHIToolbarItemFromObject(ToolButtonObject* button);
    // Clears the selected look and Pushed of every other toggle button.
    void UntoggleOtherButtons(ToolButtonObject* button);
    // The button vector refilled from the toolbar's items, in its order.
    void Resync();
    // Inverts the control's Visible and the pane's visible flag.
    void ToggleVisibility();
    // The window's toolbar button was clicked.
    static void SwitchModeHandler(Window* window);

    static platform::carbon::OSStatus ToolbarHandler(platform::carbon::EventTarget* callRef,
                                                     platform::carbon::CarbonEvent* event, void* userData);
    static platform::carbon::OSStatus ToolbarItemHandler(platform::carbon::EventTarget* callRef,
                                                         platform::carbon::CarbonEvent* event, void* userData);

    platform::carbon::HIToolbarRef mToolbar = nullptr;  // the window holds it
    Window* mWindow = nullptr;
    bool mUsesCarbon = false;  // the toolbar functions were all found
};

// The process-wide maps, built when the library loads.
IntMap<ToolbarImpMac*>& ToolbarMap();          // toolbar -> pane
IntMap<ToolButtonObject*>& ToolButtonMap();    // toolbar item -> button (not held)
IntMap<ToolbarImpMac*>& ToolbarWindowMap();    // window -> pane
// Forgets the looked-up functions (tests, after withholding one).
void ResetToolbarFunctions();
