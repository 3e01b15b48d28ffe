// The control events a view of the stand-in hands to the control handler
// installed on it (the legacy per-control handler): a command with its
// code, text input, a raw key press, a request to draw. The handler answers
// 0 when it handled the event and -9874 (not handled) otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::appkit {

struct ControlEvent {
    enum Kind { Command, TextInput, RawKeyDown, Draw } kind = Command;
    uint32_t command = 0;    // Command
    std::string text;        // TextInput: UTF-8
    uint8_t character = 0;   // RawKeyDown
    uint8_t keyCode = 0;
    int16_t modifiers = 0;   // Carbon bits
};

using ControlEventHandler = std::function<int32_t(const ControlEvent&)>;
constexpr int32_t kControlEventNotHandled = -9874;

} // namespace platform::appkit
