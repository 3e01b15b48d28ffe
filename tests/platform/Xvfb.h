// A private X server for tests: Xvfb on a display it picks itself
// (-displayfd), no TCP, no window manager. Skips when Xvfb is missing.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

class Xvfb {
public:
    // Starts the server with the screen layout given as Xvfb's arguments
    // (one 640 by 480 screen by default) and waits (at most a watchdog's
    // 30 s) until it names its display; Display() is empty when it could
    // not start.
    explicit Xvfb(std::vector<std::string> layout = {"-screen", "0", "640x480x24"});
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A test suite over the fixture Base sharing one private X server: started
// before the suite's first test, stopped after its last.
template <class Base>
class XvfbSuiteOver : public Base {
protected:
    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        xvfb_ = new Xvfb;
    }
    static void TearDownTestSuite()
    {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    static const std::string& Display() { return xvfb_->Display(); }

    static inline Xvfb* xvfb_ = nullptr;
};

// The plain form: SetUp skips when the server did not start.
class XvfbSuite : public XvfbSuiteOver<testing::Test> {
protected:
    void SetUp() override
    {
        if (Display().empty()) GTEST_SKIP() << "Xvfb is not available";
    }
};

} // namespace test_support
