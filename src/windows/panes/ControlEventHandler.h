// The per-control event handler of the legacy control layer, over the view
// stand-in's control events: a command carrying the handler's own command
// code becomes action 2000; text input goes character by character to
// HandleUnicodeInput, with command-key shortcuts turned into menu keys; a
// raw command-key press goes to HandleCmdKeyPress. Nothing in the library
// installs it on its own panes; a pane that wants it calls
// InstallMacStandardControlEventHandler.
#pragma once

#include <cstdint>
#include <string>

#include "platform/appkit/ControlEvent.h"

struct SubPane;

// The command code the handler answers: 'oxcc'.
constexpr uint32_t kControlCommandCode = 0x6F786363;

using platform::appkit::ControlEvent;

// Answers 0 when the pane handled the event, -9874 otherwise.
int32_t ControlCarbonEventHandler(SubPane* pane, const ControlEvent& event);
// Installs the handler on the pane's view.
void InstallMacStandardControlEventHandler(SubPane* pane);
