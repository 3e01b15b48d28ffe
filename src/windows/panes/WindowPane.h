// The least of the window pane that the pane tree stands on: the top of a
// tree, with the window's focus pane, its tab-order list of the panes
// embedded directly in it, its window type and activation. The window
// subsystem's Window builds on this.
#pragma once

#include <vector>

#include "windows/panes/SubPane.h"

struct Window : SubPane {
    explicit Window(Rect contentBounds, int32_t windowType = 0)
        : SubPane(nullptr, -1, contentBounds), mWindowType(windowType)
    {
    }

    bool IsWindow() override { return true; }
    // Active windows deliver focus at once; inactive ones only record it.
    bool IsActiveWindow() const { return mActive; }

    // Starts a drag made by the program through the platform window; the
    // window server of the windows subsystem does it, the base does nothing.
    virtual void StartDragOperation(DragItemObject* item) {}

    void AddToTabOrder(SubPane* pane);
    // Removes the pane; answers the position it had, -1 when absent.
    int RemoveFromTabOrder(SubPane* pane);
    void InsertInTabOrder(SubPane* pane, int position);

    // The help record its help tags show, nil when none.
    HelpContentRecord* mWindowHelpContent = nullptr;
    SubPane* mFocusPane = nullptr;
    std::vector<SubPane*> mTabOrder;
    int32_t mWindowType;
    // Set while a global floating window (type 9) holds the focus.
    static bool mGFWFocus;
};
