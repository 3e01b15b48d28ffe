// Catches run-time check reports for the length of a test: installs itself as
// the assertion reporter (answering "Continue") and swallows the console copy
// (in a death test's child, whose standard error the parent already takes,
// the copy goes there).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Assert.h"

class AssertRecorder final : public AssertDelegate {
public:
    AssertRecorder() : mPrevious(GetCurrentAssertDelegate())
    {
        InstallAssertDelegate(this);
        if (mCapturing) testing::internal::CaptureStderr();
    }
    ~AssertRecorder()
    {
        if (mCapturing) testing::internal::GetCapturedStderr();
        InstallAssertDelegate(mPrevious);
    }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    bool AssertFired(const char*, long, const char* condition, const char* message) override
    {
        conditions.push_back(condition ? condition : "");
        messages.push_back(message ? message : "");
        return true;
    }

    // The condition texts reported so far, then forgets them.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(conditions);
        return taken;
    }

    std::vector<std::string> conditions;
    std::vector<std::string> messages;

private:
    AssertDelegate* mPrevious;
    bool mCapturing = !testing::internal::InDeathTestChild();
};
