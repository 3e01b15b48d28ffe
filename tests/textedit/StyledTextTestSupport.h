// What the styled-text tests share: the run-time classes compiled code
// makes for the styled-text classes and the exceptions they raise, the
// private font set-up, and helpers to read what a call raised.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/styledtext.h>

#include <functional>
#include <memory>
#include <string>

#include "common/HeldObject.h"
#include "text/String.h"
#include "textedit/StyledTextDelegate.h"

namespace sttest {

// Makes the classes and selects the test fonts, once per process.
void UseStyledTextClasses();

// The class name of what work raised, "" when nothing.
std::string RaisedBy(const std::function<void()>& work);

// A new StyleRun (held) with its text and style.
struct RunSpec {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    uint32_t color = 0;
    std::string font;
    float size = 0;
};
HeldObject MakeRun(const RunSpec& spec);
StyleRunData* AsRun(const HeldObject& held);

// A string of UTF-8 text.
string UTF8(const std::string& text);
std::string Std(const string& s);

enum class StoreKind { Attributed, Portable };
const char* KindName(StoreKind kind);
std::unique_ptr<StyledTextDelegate> MakeStore(StoreKind kind);

// A new StyledText object (held).
HeldObject NewStyledText();

} // namespace sttest
