// The idle step's word of pending work: one bit per subsystem that has
// something to do in the step after each event. A subsystem raises its bit
// when it gets work (from any thread) and lowers it only from its own step,
// before it looks at its state for the last time, so a bit that is down
// means that subsystem's step would do nothing. A bit left up needlessly
// costs one call of that step.
#pragma once

#include <atomic>
#include <cstdint>

enum : uint32_t {
    kIdleWorkPollables = 1u << 0,        // the pollable list has entries
    kIdleWorkBackgroundTasks = 1u << 1,  // background tasks exist
    kIdleWorkSerial = 1u << 2,           // Serial objects exist, or a port's input asked for a pass
    kIdleWorkNet = 1u << 3,              // sockets may have work, or the polling set asked for a pass
};

inline std::atomic<uint32_t> gIdleWork{0};

inline uint32_t IdleWork() { return gIdleWork.load(std::memory_order_relaxed); }
// Raised after the state it stands for is stored.
inline void RaiseIdleWork(uint32_t bits) { gIdleWork.fetch_or(bits); }
// Lowered before the subsystem's last look at its state.
inline void LowerIdleWork(uint32_t bits) { gIdleWork.fetch_and(~bits); }
