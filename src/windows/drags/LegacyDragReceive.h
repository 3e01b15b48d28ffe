// The legacy receive route of drops: a drag item built from the Drag
// Manager's drag, and the recipient pane found for it. Nothing installs
// the Drag Manager's handlers, so the route is not entered by a running
// application; the platform layer's drop receiving replaces it.
#pragma once

#include <cstdint>

#include "platform/carbon/Drag.h"
#include "windows/drags/DragItem.h"

struct SubPane;

// The file flavour ('hfs '): type, creator, Finder flags and the file's
// specification, as the Drag Manager gives it.
struct HFSFlavor {
    uint32_t fileType;
    uint32_t fileCreator;
    uint16_t fdFlags;
    uint8_t fileSpec[70];
};

constexpr uint32_t kFlavorTypeHFS = 0x68667320;         // 'hfs '
constexpr uint32_t kFlavorTypePromiseHFS = 0x70686673;  // 'phfs'
constexpr uint32_t kRefusedPromisedFlavor = 0x72576D31; // 'rWm1'

// A received drag item (one reference) for the drag over the pane, nil when
// the Drag Manager fails to give the data.
DragItemObject* BuildDragReceived(SubPane* pane, platform::carbon::DragRef drag);
// Pushes a file node for the file when one of the pane's file types matches it.
void ReceiveHFSFlavor(SubPane* pane, const HFSFlavor& flavor, DragItemObject* item, long index);
// Whether the drag offers a flavour the pane takes, or a file one of its file types matches.
bool PaneTakesDrag(SubPane* pane, platform::carbon::DragRef drag);
