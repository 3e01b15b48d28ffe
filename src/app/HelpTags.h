// The pane whose help tag is shown, kept by the event layer: showing a
// pane's tag makes its help record its window's help content; a pane that
// dies or changes its tag while shown is handled here. Only while the
// application is in front.
#pragma once

struct SubPane;

// With a pane: its tag becomes its window's help content (delay 1000 ms);
// with nil: the shown pane's window forgets it.
void ShowBalloonHelp(SubPane* pane, int h, int v);
// Shows the pane's tag again when it is the one shown.
void BalloonHelpChanged(SubPane* pane);
// The pane-death receiver's part: a dying shown pane is forgotten.
void BalloonHelpPaneDying(SubPane* pane);
// The pane whose tag is shown, nil when none.
SubPane* BalloonHelpPane();
// The delay set for help tags, in milliseconds.
int HelpTagDelay();
