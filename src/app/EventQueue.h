// The application's event layer: the event queue object that holds the
// state panes and windows share (the keyboard focus, the pane that has
// captured the mouse, the focus-change count). One is made at start-up,
// layer 0, and is also the current layer. Its queue of messages is never
// pumped here.
#pragma once

#include <cstdint>

struct PumpedEvent;
struct EventWatcher;
struct SubPane;

// One layer of event handling.
class PumpedEventQueue {
public:
    explicit PumpedEventQueue(int32_t layer) : mLayer(layer) {}
    virtual ~PumpedEventQueue() = default;
    PumpedEventQueue(const PumpedEventQueue&) = delete;
    PumpedEventQueue& operator=(const PumpedEventQueue&) = delete;

    int32_t Layer() const { return mLayer; }

    PumpedEvent* mFirstMessage = nullptr;
    PumpedEvent* mLastMessage = nullptr;
    EventWatcher* mWatchers = nullptr;
    SubPane* mFocusPane = nullptr;
    SubPane* mCapturePane = nullptr;
    bool mFocusChanged = false;
    bool mClearFocusDeferred = false;
    uint32_t mButtonState = 0;

private:
    int32_t mLayer;

public:
    int32_t mFocusChanges = 0;
};

// The application-level layer (layer 0).
class EnvironmentEventQueue final : public PumpedEventQueue {
public:
    EnvironmentEventQueue() : PumpedEventQueue(0) {}
};

// Makes the application's layer and makes it current (start-up); once.
void InstallEventQueue();
// The application's layer, nil before InstallEventQueue.
PumpedEventQueue* EnvironmentQueue();
// The layer that receives posted layer events: the application's.
PumpedEventQueue* CurrentQueue();
