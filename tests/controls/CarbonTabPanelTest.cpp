// The two tab panels that no factory builds: the Carbon one over the tabs
// control (captions, deletes past the end, small tabs keeping the selection
// and every child, setValue reporting, clicks, the draw handler's clip) and
// the drawn one (bevels, fills and caption placement in pixels; clicks on
// tabs, gaps and below the strip from scripted input).
#include <gtest/gtest.h>

#include <ombrix/windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/carbon/CarbonButtons.h"
#include "controls/carbon/CarbonTabPanel.h"
#include "controls/carbon/DrawnTabPanel.h"
#include "controls/native/AppearanceSupport.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/TabsLook.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace carbon = platform::carbon;

struct TabLog final : TabPanelDelegate {
    void tabPanelChanged(TabPanel* p) override { changes.push_back(p->getValue()); }
    void TabPanelGotFocus(TabPanel*) override { focus.push_back("got"); }
    std::vector<int> changes;
    std::vector<std::string> focus;
};

struct NoPush final : PushButtonDelegate {};

carbon::MouseStep At(int x, int y, bool down = true) { return {{int16_t(y), int16_t(x)}, down, nullptr}; }

std::string Title(carbon::ControlRef tabs, int16_t tab)
{
    carbon::ControlTabInfoRec info;
    if (carbon::GetControlData(tabs, tab, carbon::kControlTabInfoTag, sizeof info, &info, nullptr) != carbon::noErr)
        return "?";
    return std::string(reinterpret_cast<char*>(info.name + 1), info.name[0]);
}

class TabPanels : public control_test::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        server_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
        ResetAppearanceFlags();
        AppearanceSetup();
        control_test::UsePassiveTestFonts();
        form_ = MakeForm({});
        WindowMove(&form_->header, 100, 100, 420, 300);
        RuntimeShowWindow(&form_->header);
    }
    void TearDown() override
    {
        carbon::ScriptMouseTracking({});
        carbon::ResetGestaltAnswers();
        ResetAppearanceFlags();
        ControlTest::TearDown();
        platform::appkit::SetWindowServer(std::move(server_));
    }
    Window* Win() { return form_->mImp; }
    OSTabPanelContainer* Carbon(std::vector<const char*> tabs, unsigned char small = 0)
    {
        auto* panel = new OSTabPanelContainer(&log_, FontStructure{}, Win(), 0, {20, 20, 220, 380}, small);
        for (const char* t : tabs) panel->addPanel(string(t));
        log_.changes.clear();
        return panel;
    }
    carbon::ControlRef Tabs(OSTabPanelContainer* panel) { return panel->mWorker->MacControl(); }

    RuntimeView* form_ = nullptr;
    TabLog log_;
    NoPush noPush_;
    std::unique_ptr<platform::appkit::WindowServer> server_;
};

TEST_F(TabPanels, CarbonCaptionsAreTheRecordsWithoutTheirMarkers)
{
    OSTabPanelContainer* panel = Carbon({"&General", "Co&lours", "Advanced"});
    EXPECT_EQ(panel->GetCount(), 3);
    EXPECT_EQ(carbon::GetControl32BitMaximum(Tabs(panel)), 3);
    EXPECT_EQ(Title(Tabs(panel), 1), "General");
    EXPECT_EQ(Title(Tabs(panel), 2), "Colours");
    EXPECT_EQ(panel->getValue(), 1);
    EXPECT_EQ(panel->GetWorkerPane(), panel->mWorker);
    EXPECT_EQ(panel->mWorker->GetOwnerPane(), panel);
    // SetCaption keeps the selected tab across the rebuild.
    panel->setValue(3);
    panel->SetCaption(0, string("&Main"));
    EXPECT_EQ(Title(Tabs(panel), 1), "Main");
    EXPECT_EQ(panel->getValue(), 3);
    // Before 10.1 the tabs take the older record.
    carbon::SetGestaltAnswer(0x73797376, 0x1004);
    panel->SetCaption(1, string::FromBytes("Caf\xC3\xA9", 5, kEncodingUTF8));
    EXPECT_EQ(Title(Tabs(panel), 2), "Caf\x8E");
    panel->Close();
}

TEST_F(TabPanels, CarbonDeletesPastTheEndRemoveNothingButRebuild)
{
    OSTabPanelContainer* empty = Carbon({});
    empty->DeleteTab(0);  // no tabs: nothing
    EXPECT_EQ(empty->GetCount(), 0);
    empty->Close();
    OSTabPanelContainer* panel = Carbon({"A", "B"});
    carbon::SetControl32BitMaximum(Tabs(panel), 5);  // out of step on purpose
    panel->DeleteTab(7);
    EXPECT_EQ(panel->GetCount(), 2);
    EXPECT_EQ(carbon::GetControl32BitMaximum(Tabs(panel)), 2);  // rebuilt from the records
    panel->DeleteTab(0);
    EXPECT_EQ(panel->GetCount(), 1);
    EXPECT_EQ(Title(Tabs(panel), 1), "B");
    panel->resetPanels();
    EXPECT_EQ(carbon::GetControl32BitMaximum(Tabs(panel)), 0);
    panel->Close();
}

TEST_F(TabPanels, CarbonSetValueAndClicksReportTheTab)
{
    OSTabPanelContainer* panel = Carbon({"One", "Two", "Three"});
    panel->setValue(1);  // the current tab still reports
    panel->setValue(2);
    EXPECT_EQ(log_.changes, (std::vector<int>{1, 2}));
    // A click on the third tab, released there.
    carbon::TabsLayout layout = carbon::LayoutTabs({20, 20, 220, 380}, {"One", "Two", "Three"}, 0);
    const carbon::QDRect& third = layout.tabs[2];
    const int x = (third.left + third.right) / 2, y = (third.top + third.bottom) / 2;
    log_.changes.clear();
    carbon::ScriptMouseTracking({At(x, y, false)});
    EXPECT_TRUE(panel->mWorker->HandleClick(x, y, 0));
    EXPECT_EQ(panel->getValue(), 3);
    EXPECT_EQ(log_.changes, std::vector<int>{3});
    // Focus goes to the delegate with the container.
    panel->GainedFocus();
    EXPECT_EQ(log_.focus, std::vector<std::string>{"got"});
    panel->Close();
}

TEST_F(TabPanels, CarbonSmallTabsKeepTheSelectionAndEveryChild)
{
    OSTabPanelContainer* panel = Carbon({"One", "Two"});
    panel->setValue(2);
    auto* ok = new OSPushButtonContainer(&noPush_, FontStructure{}, panel, 1, {60, 40, 80, 120}, string("OK"));
    auto* other = new OSPushButtonContainer(&noPush_, FontStructure{}, panel, 2, {90, 40, 110, 120}, string("Other"));
    carbon::ControlRef parent = nullptr;
    carbon::GetSuperControl(ok->mWorker->MacControl(), &parent);
    EXPECT_EQ(parent, Tabs(panel));  // embedded in the tabs control
    OSTabPanel* before = panel->mWorker;
    panel->setSmallTabs(0);  // the stored value: nothing
    EXPECT_EQ(panel->mWorker, before);
    EXPECT_EQ(panel->mWorker->ProcID(), carbon::kControlTabLargeProc);
    const size_t live = carbon::CountLiveControls();
    panel->setSmallTabs(1);  // a new worker (perhaps at the old one's address)
    EXPECT_EQ(panel->mWorker->ProcID(), carbon::kControlTabSmallProc);
    EXPECT_EQ(panel->getValue(), 2);
    EXPECT_EQ(panel->GetCount(), 2);
    EXPECT_EQ(Title(Tabs(panel), 2), "Two");
    EXPECT_EQ(carbon::CountLiveControls(), live);  // the children's controls live on
    for (OSPushButtonContainer* b : {ok, other}) {
        carbon::GetSuperControl(b->mWorker->MacControl(), &parent);
        EXPECT_EQ(parent, Tabs(panel));
        EXPECT_EQ(b->Embedder(), panel);
    }
    // The page rule keeps the worker shown with the panel.
    panel->SetTabPanelVisible(true);
    EXPECT_TRUE(panel->mWorker->mTabPanelVisible);
    EXPECT_TRUE(other->mTabPanelVisible);
    EXPECT_FALSE(ok->mTabPanelVisible);
    panel->Close();
}

TEST_F(TabPanels, CarbonSmallTabsWithoutARootControlReportAndKeepTheWorker)
{
    // A panel outside any window: there is no root control to park in.
    SubPane loose(nullptr, 0, {0, 0, 200, 300});
    control_test::AlertRecorder alerts;
    auto* panel = new OSTabPanelContainer(&log_, FontStructure{}, &loose, 0, {0, 0, 200, 300}, 0);
    alerts.messages.clear();
    OSTabPanel* before = panel->mWorker;
    panel->setSmallTabs(1);
    EXPECT_EQ(panel->mWorker, before);
    EXPECT_EQ(panel->mSmallTabs, 0);
    ASSERT_FALSE(alerts.messages.empty());
    panel->Close();
}

TEST_F(TabPanels, CarbonDrawHandlerClipsTheContentOutExceptInTheWorkersRedraw)
{
    OSTabPanelContainer* panel = Carbon({"General", "Colours", "Advanced"});
    auto* ok = new OSPushButtonContainer(&noPush_, FontStructure{}, panel, 1, {120, 60, 142, 150}, string("OK"));
    panel->SetTabPanelVisible(true);
    carbon::QDRect content;
    carbon::GetTabContentRect(Tabs(panel), &content);
    const int cx = content.left + 250, cy = content.top + 60;  // inside the content, away from the button
    {
        // Drawn as the window draws a control (not the worker's Redraw): the content is left alone.
        control_test::Canvas canvas(400, 240);
        panel->mWorker->DrawIntoOffscreen(canvas.g());
        EXPECT_EQ(canvas.At(cx, cy), 0xFFFFFFu);
        EXPECT_GT(canvas.Count(0xFFFFFF, {20, 20, int16_t(content.top), 380}, 0), 0);
        EXPECT_LT(canvas.Count(0xFFFFFF, {20, 20, int16_t(content.top), 380}, 0), 360 * (content.top - 20));
    }
    {
        // The worker's own Redraw paints the content area too, the button over it.
        control_test::Canvas canvas(400, 240);
        panel->mWorker->Redraw(canvas.g());
        ok->mWorker->DrawIntoOffscreen(canvas.g());
        const carbon::QDColor pane = carbon::TabPaneColor(true);
        EXPECT_EQ(canvas.At(cx, cy), uint32_t(pane.red >> 8) << 16 | uint32_t(pane.green >> 8) << 8 | (pane.blue >> 8));
        ASSERT_TRUE(canvas.WritePNG(control_test::ArtifactPath("carbon-tab-panel.png")));
    }
    panel->Close();
}

// ---- The drawn tab panel

class DrawnTabs : public TabPanels {
protected:
    // At the window's top left by default, so that a canvas shows it in its own coordinates.
    ImplementTabPanel* Drawn(std::vector<const char*> tabs, Rect bounds = {0, 0, 120, 300})
    {
        auto* panel = new ImplementTabPanel(&log_, FontStructure{}, Win(), 0, bounds, 0);
        for (const char* t : tabs) panel->addPanel(string(t));
        log_.changes.clear();
        return panel;
    }
    // The tab's left edge and width as the panel lays it out in g.
    static std::pair<int, int> TabSpan(ImplementTabPanel* panel, Graphics* g, int index)
    {
        int x = 0;
        for (int i = 0; i < index; ++i) x += int(g->StringWidth(panel->GetCaption(i), false)) + 16;
        return {x, int(g->StringWidth(panel->GetCaption(index), false)) + 12};
    }
};

uint32_t GreyPixel(int v) { return uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

TEST_F(DrawnTabs, BevelsFillsAndCaptionsInPixels)
{
    ImplementTabPanel* panel = Drawn({"One", "Second"});
    control_test::Canvas canvas(300, 120);
    // The canvas is the pane's own coordinates once the panel sets its origin.
    panel->Redraw(canvas.g());
    EXPECT_EQ(canvas.g()->mOriginX, 0);  // the origin is put back
    const int w = 300, h = 120;
    struct Probe {
        const char* what;
        int x, y;
        int grey;
    } probes[] = {
        {"the frame's top", 150, 19, 0},       {"the frame's left", 0, 60, 0},
        {"the content fill", 150, 60, 238},    {"the outer light left", 1, 60, 205},
        {"the inner light left", 2, 60, 255},  {"the outer dark bottom", 150, h - 2, 154},
        {"the inner dark bottom", 150, h - 3, 187}, {"the outer dark right", w - 2, 60, 154},
        {"the inner dark right", w - 3, 60, 187},
    };
    for (const Probe& p : probes) EXPECT_EQ(canvas.At(p.x, p.y), GreyPixel(p.grey)) << p.what;
    auto [x1, w1] = TabSpan(panel, canvas.g(), 0);
    auto [x2, w2] = TabSpan(panel, canvas.g(), 1);
    EXPECT_EQ(x2, x1 + w1 + 4);
    EXPECT_EQ(canvas.At(x1, 10), GreyPixel(0));            // the selected tab's outline
    EXPECT_EQ(canvas.At(x1 + w1 + 1, 10), GreyPixel(0));
    EXPECT_EQ(canvas.At(x1 + 5, 21), GreyPixel(238));      // its face joins the content
    EXPECT_EQ(canvas.At(x2 + 4, 6), GreyPixel(205));       // the other tab's face
    EXPECT_EQ(canvas.At(x2 + 4, 20), GreyPixel(205));      // ... which stops above the frame's light line
    EXPECT_EQ(canvas.At(x2 + 2, 10), GreyPixel(221));      // its second left edge
    EXPECT_EQ(canvas.At(x2 + w2, 10), GreyPixel(154));     // its right edge
    // Each caption lies centred in its tab, between the faces' top and the strip's bottom.
    for (auto [x, tw] : {std::pair{x1, w1}, std::pair{x2, w2}}) {
        const Rect inside{5, int16_t(x + 3), 19, int16_t(x + tw - 1)};
        const Rect ink = [&] {
            Rect r{32767, 32767, -1, -1};
            for (int yy = inside.top; yy < inside.bottom; ++yy)
                for (int xx = inside.left; xx < inside.right; ++xx) {
                    const uint32_t p = canvas.At(xx, yy);
                    if ((p & 0xFF) < 120) {
                        r.top = std::min<int16_t>(r.top, int16_t(yy));
                        r.bottom = std::max<int16_t>(r.bottom, int16_t(yy));
                        r.left = std::min<int16_t>(r.left, int16_t(xx));
                        r.right = std::max<int16_t>(r.right, int16_t(xx));
                    }
                }
            return r;
        }();
        ASSERT_LE(ink.left, ink.right);
        EXPECT_LE(std::abs((ink.left - x) - (x + tw - ink.right)), 3) << "centred";
        EXPECT_GE(ink.top, 5);
        EXPECT_LE(ink.bottom, 18);
    }
    ASSERT_TRUE(canvas.WritePNG(control_test::ArtifactPath("drawn-tab-panel.png")));
    panel->Close();
}

TEST_F(DrawnTabs, APanelWithoutTabsDrawsOnlyTheContentFrame)
{
    ImplementTabPanel* panel = Drawn({});
    control_test::Canvas canvas(300, 120);
    panel->Redraw(canvas.g());
    EXPECT_EQ(canvas.Count(0xFFFFFF, {0, 0, 19, 300}, 0), 19 * 300);
    EXPECT_EQ(canvas.At(150, 60), GreyPixel(238));
    panel->Close();
}

TEST_F(DrawnTabs, ClicksOnTabsGapsAndBelowTheStrip)
{
    ImplementTabPanel* panel = Drawn({"One", "Two", "Three"}, {40, 30, 160, 330});
    // Neither the panel nor (on this back end) its window has graphics: the
    // panel measures its captions with an offscreen context, as here.
    ASSERT_EQ(Win()->getGraphics(), nullptr);
    Graphics* g = (new OffscreenImage(1, 1))->NewGraphics();
    g->mOwnsPane = true;
    auto [x2, w2] = TabSpan(panel, g, 1);
    auto [x3, w3] = TabSpan(panel, g, 2);
    g->Release();
    const int left = 30, top = 40;
    struct Case {
        const char* what;
        int px, py;
        std::vector<carbon::MouseStep> steps;
        bool handled;
        int tab;
        std::vector<int> reported;
    } cases[] = {
        {"the second tab, released far away", x2 + 5, 10, {At(500, 500), At(500, 500, false)}, true, 2, {2}},
        {"the current tab", x2 + 5, 10, {}, true, 2, {}},
        {"the gap after the second tab", x2 + w2 + 1, 10, {}, true, 2, {}},
        {"right of the last tab", x3 + w3 + 10, 10, {}, true, 2, {}},
        {"below the strip", x3 + 5, 21, {}, false, 2, {}},
        {"the third tab", x3 + 2, 3, {At(left + x3 + 2, top + 3, false)}, true, 3, {3}},
    };
    for (const Case& c : cases) {
        log_.changes.clear();
        carbon::ScriptMouseTracking(c.steps);
        EXPECT_EQ(panel->HandleClick(left + c.px, top + c.py, 0), c.handled) << c.what;
        EXPECT_EQ(panel->getValue(), c.tab) << c.what;
        EXPECT_EQ(log_.changes, c.reported) << c.what;
    }
    panel->Close();
}

TEST_F(DrawnTabs, ValuesAndTheTabList)
{
    ImplementTabPanel* panel = Drawn({"&One", "Two"});
    EXPECT_EQ(panel->getValue(), 1);
    panel->setValue(1);  // the current tab still reports
    panel->setValue(7);  // clamped to the last tab
    panel->setValue(-3);
    EXPECT_EQ(log_.changes, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(panel->GetCaption(0).CompareWithCase(string("&One")), 0);  // addPanel keeps the markers
    panel->SetCaption(0, string("&Uno"));
    EXPECT_EQ(panel->GetCaption(0).CompareWithCase(string("Uno")), 0);   // SetCaption strips them
    panel->DeleteTab(5);  // past the last: only invalidates
    EXPECT_EQ(panel->GetCount(), 2);
    panel->DeleteTab(0);  // the first
    EXPECT_EQ(panel->GetCount(), 1);
    EXPECT_EQ(panel->GetCaption(0).CompareWithCase(string("Two")), 0);
    panel->resetPanels();
    panel->DeleteTab(0);  // no tabs: nothing
    EXPECT_EQ(panel->GetCount(), 0);
    panel->setFont(FontStructure{});
    panel->setSmallTabs(1);
    EXPECT_EQ(panel->getControlHandle(), nullptr);
    panel->Close();
}

} // namespace
