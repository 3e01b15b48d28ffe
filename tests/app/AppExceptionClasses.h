// The application's exception classes for every test of this binary: the
// one set of tests/common, under the name these tests know it by.
#pragma once

#include "common/LanguageExceptions.h"

namespace apptest {

using ExceptionClasses = test_support::LanguageExceptionClasses;

inline const ExceptionClasses& AppExceptionClasses() { return test_support::InstallLanguageExceptionClasses(); }

} // namespace apptest
