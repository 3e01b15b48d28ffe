// The window list walks over both back ends: front to back after
// selection, a callback that closes the next window, an early stop.
#include <gtest/gtest.h>

#include <vector>

#include "tests/windows/WindowBackends.h"
#include "windows/panes/WindowPane.h"

namespace {

class WindowList : public testing::TestWithParam<window_test::Backend> {
protected:
    window_test::ScopedBackend backend_{GetParam()};
};

struct Walk {
    std::vector<Window*> seen;
    Window* closeNext = nullptr;  // closed when the first window is visited
    bool answer = true;
};

bool Visit(Window* window, void* refcon)
{
    auto* walk = static_cast<Walk*>(refcon);
    walk->seen.push_back(window);
    if (walk->closeNext) delete std::exchange(walk->closeNext, nullptr);
    return walk->answer;
}

TEST_P(WindowList, WalksFrontToBackOverASnapshot)
{
    Walk empty;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &empty));
    EXPECT_TRUE(empty.seen.empty());

    auto* a = new Window(Rect{10, 10, 110, 110});
    auto* b = new Window(Rect{20, 20, 120, 120});
    auto* c = new Window(Rect{30, 30, 130, 130});
    for (Window* w : {c, a, b}) w->SelectWindow();
    Walk walk;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &walk));
    EXPECT_EQ(walk.seen, (std::vector<Window*>{b, a, c}));
    // Another layer has none of them.
    Walk other;
    EXPECT_TRUE(IterateWindowList(1, &Visit, &other));
    EXPECT_TRUE(other.seen.empty());

    // The window closed by the first callback is skipped, not touched.
    Walk closing;
    closing.closeNext = a;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &closing));
    EXPECT_EQ(closing.seen, (std::vector<Window*>{b, c}));

    Walk stop;
    stop.answer = false;
    EXPECT_FALSE(IterateWindowList(0, &Visit, &stop));
    EXPECT_EQ(stop.seen, std::vector<Window*>{b});
    delete b;
    delete c;
}

OMBRIX_WINDOW_BACKENDS(WindowList);

} // namespace
