// Test helper: records run-time error reports instead of showing them, for
// the lifetime of the object.
#pragma once

#include <string>
#include <vector>

#include "core/Assert.h"

class RecordingAssert final : public AssertDelegate {
public:
    struct Report {
        std::string condition;
        std::string message;
    };

    RecordingAssert() : mPrevious(GetCurrentAssertDelegate()) { InstallAssertDelegate(this); }
    ~RecordingAssert() { InstallAssertDelegate(mPrevious); }
    RecordingAssert(const RecordingAssert&) = delete;
    RecordingAssert& operator=(const RecordingAssert&) = delete;

    bool AssertFired(const char*, long, const char* condition, const char* message) override
    {
        reports.push_back({condition ? condition : "", message ? message : ""});
        return true;
    }

    std::vector<Report> reports;

private:
    AssertDelegate* mPrevious;
};
