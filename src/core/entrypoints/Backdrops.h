// The backdrop pictures of windows and canvases.
#pragma once

// Invalidates the windows and canvases whose backdrop picture changed.
void InvalidateChangedBackdrops();
