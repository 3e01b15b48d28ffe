/*
 * Tracks the one pane whose help tag is up and passes show and clear requests to optional hooks in
 * WindowServices. ShowBalloonHelp sets the record that the change and death handlers compare
 * against, so both ignore a pane that is not the recorded one.
 */
#include "app/HelpTags.h"

#include "app/MainLoop.h"
#include "app/WindowServices.h"

namespace {

SubPane* gBalloonPane = nullptr;
int gHelpTagDelay = 0;
int gLastH = 0, gLastV = 0;

} // namespace

void ShowBalloonHelp(SubPane* pane, int h, int v)
{
    if (!IsApplicationForeground()) return;
    const WindowServices& windows = GetWindowServices();
    // Runs once, on the first call made in front, so the hook must be installed by then to be
    // called.
    static const bool watching = [&windows] {
        if (windows.watchPaneDeaths) windows.watchPaneDeaths();
        return true;
    }();
    (void)watching;
    if (pane) {
        // Nothing is recorded until the hook accepts, so a refusal leaves the earlier pane and
        // position standing.
        if (!windows.showHelpTag || !windows.showHelpTag(pane)) return;
        gHelpTagDelay = 1000;
        gBalloonPane = pane;
        gLastH = h;
        gLastV = v;
        return;
    }
    if (gBalloonPane && windows.clearHelpTag) windows.clearHelpTag(gBalloonPane);
    gBalloonPane = nullptr;
}

void BalloonHelpChanged(SubPane* pane)
{
    if (!pane || pane != gBalloonPane) return;
    const WindowServices& windows = GetWindowServices();
    if (windows.paneOrWindowClosing && windows.paneOrWindowClosing(pane)) return;
    ShowBalloonHelp(pane, gLastH, gLastV);
}

void BalloonHelpPaneDying(SubPane* pane)
{
    if (!pane || pane != gBalloonPane) return;
    if (auto clear = GetWindowServices().clearHelpTag) clear(pane);
    gBalloonPane = nullptr;
}

SubPane* BalloonHelpPane() { return gBalloonPane; }

int HelpTagDelay() { return gHelpTagDelay; }
