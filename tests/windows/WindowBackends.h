// The two platform halves a window pane can have, for tests that run over
// both: the in-memory detached window of the windows layer alone, and the
// Cocoa layer's WindowImpCocoa over a fresh headless window server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/appkit/WindowServer.h"
#include "windows/panes/WindowImpServices.h"

struct Window;

namespace window_test {

enum class Backend { kDetached, kCocoa };

// Window panes made while it lives get the back end's platform half.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend backend) : saved_(GetWindowImpServices())
    {
        if (backend == Backend::kDetached)
            GetWindowImpServices() = WindowImpServices{};
        else
            server_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
    }
    ~ScopedBackend()
    {
        GetWindowImpServices() = saved_;
        if (server_) platform::appkit::SetWindowServer(std::move(server_));
    }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    WindowImpServices saved_;
    std::unique_ptr<platform::appkit::WindowServer> server_;
};

// A person drags the window so that its content's top-left corner is at
// (left, top), global: through the server and its events for the Cocoa
// back end, straight into the detached window otherwise.
void PersonMoves(Window* window, int left, int top);

inline std::string BackendName(const testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::kDetached ? "Detached" : "Cocoa";
}

} // namespace window_test

// Runs the TEST_Ps of a suite once per back end.
#define OMBRIX_WINDOW_BACKENDS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                                    \
                             testing::Values(window_test::Backend::kDetached, window_test::Backend::kCocoa), \
                             window_test::BackendName)
