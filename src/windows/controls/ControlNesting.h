// Which controls lie inside a control: a pane inside another at any depth
// is found by walking up its embedders, not by searching the tree below.
#pragma once

#include <vector>

struct RuntimeControl;
struct SubPane;

// Whether inner lies inside outer at any depth (not outer itself).
bool PaneInside(const SubPane* inner, const SubPane* outer);

// The controls with panes that lie inside the control, in map order: for a
// container's hosting control all controls of the container (isContainer
// set), else those of the owning view whose panes are inside its pane.
// Empty without a pane or a map.
std::vector<RuntimeControl*> ControlsInside(RuntimeControl* control, bool* isContainer);

// Whether the control hosts an embedded container (checked by class first,
// which is cheap, then for its view).
bool HostsContainer(RuntimeControl* control);
