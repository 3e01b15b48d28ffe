// Assertion reporting: the classic abort-on-failure form and the run-time
// error form that goes through the current AssertDelegate.
#pragma once

#include <ombrix/assert.h>

// A reporter of failed checks. Returns true when the reporting code may go on.
class AssertDelegate {
public:
    virtual bool AssertFired(const char* file, long line, const char* condition, const char* message) = 0;

protected:
    ~AssertDelegate() = default;
};

// Writes the report to standard error.
class ConsoleAssert final : public AssertDelegate {
public:
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override;
};

// Shows the report in a caution alert with "Continue" and "Quit" (the default).
class GUIAssert final : public AssertDelegate {
public:
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override;
};

void InstallAssertDelegate(AssertDelegate* delegate);
AssertDelegate* GetCurrentAssertDelegate();

// The error code every run-time check reports with.
constexpr long kRuntimeAssertCode = 131;

// The classic form: prints "file:line: failed assertion `cond'" and aborts.
[[noreturn]] void ClassicAssertFailed(const char* file, unsigned line, const char* condition);

// Run-time check with an explicit condition text; evaluates to whether the
// condition held, so callers can bail out after a "Continue".
#define OX_CHECK_TEXT(cond, text)                                                        \
    (__builtin_expect(!!(cond), 1) ? true                                                \
            : (DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, text, \
                                        nullptr),                                        \
               false))
#define OX_CHECK(cond) OX_CHECK_TEXT(cond, #cond)

#define OX_CLASSIC_ASSERT_TEXT(cond, text)                     \
    do {                                                       \
        if (!(cond)) ClassicAssertFailed(__FILE__, __LINE__, text); \
    } while (0)
#define OX_CLASSIC_ASSERT(cond) OX_CLASSIC_ASSERT_TEXT(cond, #cond)
