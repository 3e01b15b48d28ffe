// The least of the pane base that drawing stands on: the current drawing
// pane, yielding, pages and updates.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "windows/Pane.h"

using graphics_test::RecordingGraphics;

namespace {

// Checks how panes take and give up the drawing surface, and how pages and updates reach a
// context. SurfacePane writes its surface and redraw hooks to a shared log, so the tests can
// compare their order, and keeps the last context it handed out for inspection. Pane::currentPane
// and currentGraphics are global state, so a test that selects a pane must leave no current pane
// behind for the next one.
struct SurfacePane : Pane {
    SurfacePane(std::vector<std::string>* log, const char* name) : Pane(Rect{10, 20, 30, 60}), log(log), name(name) {}
    void EstablishDrawingSurface() override { log->push_back(std::string("establish ") + name); }
    void ResetDrawingSurface() override { log->push_back(std::string("reset ") + name); }
    Graphics* getGraphics() override
    {
        auto* g = new RecordingGraphics(this);
        ApplyFont(g);
        if (given) given->Release();
        given = g;
        // One reference goes to the caller and this one stays with the pane, until the next call
        // or the destructor releases it.
        g->Retain();  // kept to look at
        return g;
    }
    void Redraw(Graphics* g) override { log->push_back(std::string("redraw ") + name); }
    std::vector<std::string>* log;
    const char* name;
    RecordingGraphics* given = nullptr;
    ~SurfacePane() override
    {
        if (given) given->Release();
    }
};

// A context that records being deselected.
struct Selectable : Graphics {
    explicit Selectable(int* deselected) : Graphics(nullptr), deselected(deselected) {}
    void DeselectGraphics() override { ++*deselected; }
    int* deselected;
};

TEST(Panes, KnowTheirBoundsAndSizes)
{
    Pane pane(Rect{10, 20, 30, 60});
    // Rect runs top, left, bottom, right, so the width is 60 - 20 and the height 30 - 10.
    EXPECT_EQ(pane.mWidth, 40);
    EXPECT_EQ(pane.mHeight, 20);
    EXPECT_EQ(pane.mOldBounds.left, 20);
    EXPECT_EQ(pane.mFontSize, 12.0f);
    EXPECT_FALSE(pane.isSubPane());
    EXPECT_FALSE(pane.IsDrawablePane());
    EXPECT_EQ(pane.getGraphics(), nullptr);
    pane.NextPage();  // without a context: nothing
    pane.Update();
}

TEST(Panes, SelectingTheCurrentPaneOnlyDeselectsAPendingContext)
{
    std::vector<std::string> log;
    SurfacePane a(&log, "a"), b(&log, "b");
    int deselected = 0;
    Selectable pending(&deselected);
    a.SelectPane();
    b.SelectPane();
    // The old pane is reset before the new one is established.
    EXPECT_EQ(log, (std::vector<std::string>{"establish a", "reset a", "establish b"}));
    log.clear();
    currentGraphics = &pending;
    // b is already current, so its surface is left alone; only the pending context is deselected
    // and cleared.
    b.SelectPane();
    EXPECT_EQ(deselected, 1);
    EXPECT_EQ(currentGraphics, nullptr);
    EXPECT_TRUE(log.empty());
    // Set again because the selection above cleared it.
    currentGraphics = &pending;
    Pane::AboutToYield();
    EXPECT_EQ(deselected, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"reset b"}));
    EXPECT_EQ(Pane::currentPane, nullptr);
}

TEST(Panes, ADyingCurrentPaneEndsDrawing)
{
    std::vector<std::string> log;
    {
        SurfacePane a(&log, "a");
        a.SelectPane();
    }
    // Leaving the scope destroys the selected pane, and the global pointer must not outlive it.
    EXPECT_EQ(Pane::currentPane, nullptr);
}

TEST(Panes, PagesEraseTheBoundsAndUpdatesRedrawWithThePanesFont)
{
    std::vector<std::string> log;
    SurfacePane pane(&log, "p");
    pane.mFontName = string("DejaVu Serif");
    pane.mFontSize = 9;
    pane.mTextStyle = 0x105;  // the style's low byte is the face
    pane.mFontUnit = 2;
    pane.NextPage();
    EXPECT_EQ(pane.given->calls, (std::vector<std::string>{"EraseRect 10 20 30 60"}));
    EXPECT_STREQ(pane.given->mFontName.CString(), "DejaVu Serif");
    EXPECT_EQ(pane.given->mTextSize, 9.0f);
    // 0x105 keeps only its low byte, 0x05; the 0x100 bit doesn't reach the face.
    EXPECT_EQ(pane.given->mTextFace, 5);
    EXPECT_EQ(pane.given->mTextUnit, 2);
    pane.Update();
    EXPECT_EQ(log.back(), "redraw p");
}

} // namespace
