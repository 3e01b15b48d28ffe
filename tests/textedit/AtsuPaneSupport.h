// What the edit-pane tests share: a window to hold the pane, a delegate
// that records what the pane reports (and can take typed changes over, as
// a masked field's router does), and the pane made by newAtsuEditControl.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <functional>
#include <string>
#include <vector>

#include "AtsuTestSupport.h"
#include "app/EventQueue.h"
#include "textedit/atsuedit/AtsuEditControl.h"
#include "windows/panes/WindowPane.h"

namespace atsupane {

// Closes the panes still in it when it goes.
struct PaneWindow : Window {
    explicit PaneWindow(Rect bounds) : Window(bounds) {}
    ~PaneWindow() override
    {
        while (!Children().empty()) Children().back()->Close();
    }
};

struct Recorder : EditControlDelegate {
    int textChanges = 0, selChanges = 0, commits = 0, gained = 0, lost = 0;
    std::vector<std::string> changing;  // the texts the pane asked about
    // Answers EditControlTextChanging; nil: false.
    std::function<bool(EditControl*, long, long, long, const string&)> onChanging;
    bool tabbedInto = false;
    bool takeKeys = false;
    bool EditControlTextChanging(EditControl* pane, long start, long length, long position, const string& text,
                                 bool) override
    {
        changing.push_back(text.CString());
        return onChanging && onChanging(pane, start, length, position, text);
    }
    void EditControlTextChange(EditControl*) override { ++textChanges; }
    void EditControlSelChange(EditControl*) override { ++selChanges; }
    void EditControlChange(EditControl*) override { ++commits; }
    void EditControlGainedFocus(EditControl*) override { ++gained; }
    void EditControlLostFocus(EditControl*) override { ++lost; }
    bool EditControlTabbedInto(EditControl*) override { return tabbedInto; }
    bool EditControlHandleKeyPress(EditControl*, unsigned char, unsigned char, short) override { return takeKeys; }
    void Reset() { textChanges = selChanges = commits = gained = lost = 0, changing.clear(); }
};

// A rectangle as "top,left,bottom,right".
inline std::string Str(const Rect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}
inline std::string Str(const AtsuRect& r) { return Str(Rect{int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right)}); }

// The class name of the exception the work raised, "" for none.
template <class Work>
std::string RaisedClass(Work&& work)
{
    std::string name;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { name = StringToCString(e.get()->classPtr->name); }
    return name;
}

class PaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        atsutest::UseEngineFonts();
        InstallEventQueue();
    }
    void TearDown() override { delete window_; }
    // A pane at (10, 10)-(110, 310) in a new window.
    AtsuEditControl* MakePane(bool styled = true, bool border = true, bool vertical = false, bool horizontal = false,
                              Rect bounds = Rect{10, 10, 110, 310})
    {
        if (!window_) window_ = new PaneWindow(Rect{0, 0, 240, 400});
        FontStructure font;
        font.name = string("DejaVu Sans");
        font.size = 12;
        return newAtsuEditControl(&recorder_, window_, 0, bounds, border, font, vertical, styled, horizontal);
    }
    std::string Text(AtsuEditControl* pane)
    {
        return std::string(pane->GetText(kEditEncodingUTF8).CString());
    }
    // Types a character as the pumped event queue delivers it.
    bool Type(AtsuEditControl* pane, char16_t ch, int keyCode = 0, int modifiers = 0)
    {
        return pane->HandleUnicodeInput(long(ch), long(keyCode), short(modifiers));
    }

    PaneWindow* window_ = nullptr;
    Recorder recorder_;
};

} // namespace atsupane
