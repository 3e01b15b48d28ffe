// The panes of a window's controls and the embedding of containers: a
// control's pane made from its properties (with the delegate that fires its
// events), containers placed on a window, on another container or on a
// page of a panel.
#pragma once

#include "windows/views/RuntimeView.h"

struct RuntimeViewWindow;
struct RuntimeControl;

void CreateNewControlPane(RuntimeControl* control);
// Builds the panes of every registered control of a view being shown in the
// window, and embeds its containers; the walk restarts after each embedding.
void BuildControlPanes(RuntimeView* view, RuntimeViewWindow* window);
void EmbedWithinInternal(RuntimeView* container, RuntimeView* host, int left, int top, int width, int height,
                         bool nested);
