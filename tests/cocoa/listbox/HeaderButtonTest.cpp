// The AppKit listbox header: truncateForWidth: against the removal loop it
// replaces, the view's shading colours, sort state and resize zones, the
// pane's settings passed to the view, the mouse through the window (a
// press and release inside clicks, outside does not, a press in a resize
// zone goes to the listbox), and the look of a row of headers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cocoa/listbox/CocoaListHeaderButton.h"
#include "cocoa/listbox/NSAttributedStringOXXtra.h"
#include "cocoa/listbox/OXHeaderButton.h"
#include "cocoa/panes/PaneBridgeSupport.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "ListboxGolden.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Window.h"
#include "platform/text/FontManager.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using bridge_test::Log;

objc::Ref<appkit::MutableAttributedString> Text(const std::string& utf8)
{
    appkit::AttributeDictionary a;
    a.Set(appkit::NSFontAttributeName, &platform::text::SystemFontOfSize(13));
    return appkit::MutableAttributedString::Make(UTF16FromUTF8(utf8),
                                                 std::make_shared<const appkit::AttributeDictionary>(a));
}

// The removal loop the bisection replaces, step by step as the header did it.
std::u16string Reference(appkit::MutableAttributedString* s, int n)
{
    if (n < 6) return u"<nil>";
    if (AttributedStringWidth(*s) <= n) return s->string();
    objc::Ref<appkit::MutableAttributedString> copy = appkit::MutableAttributedString::Make();
    copy->appendAttributedString(*s);
    const long m = s->length() - 1;
    long p = m, k = 0;
    while (AttributedStringWidth(*copy) > n) {
        --p;
        ++k;
        if (k >= m) break;
        copy->replaceCharacters(appkit::TextRange{p, 2}, u"\u2026");
    }
    return copy->string();
}

TEST(ListboxTruncation, BisectionGivesTheRemovalLoopsResultAtEveryWidth)
{
    listbox_golden::UseTestFonts();
    for (const char* title : {"Abcdefg", "Modified date", "W", "Wi", "iiiiiiiiiiiiWWWW"}) {
        objc::Ref<appkit::MutableAttributedString> s = Text(title);
        for (int n = 0; n <= 110; ++n) {
            SCOPED_TRACE(std::string(title) + " at " + std::to_string(n));
            objc::Ref<appkit::MutableAttributedString> got = TruncateForWidth(s.get(), n);
            EXPECT_EQ(got ? got->string() : u"<nil>", Reference(s.get(), n));
            if (got && AttributedStringWidth(*s) <= n) {
                EXPECT_EQ(got.get(), s.get());  // the receiver itself
            }
        }
    }
    // Seven characters first lose their last two to one ellipsis, then one
    // more per step, down to the first.
    objc::Ref<appkit::MutableAttributedString> seven = Text("MMMMMMM");
    const int full = int(AttributedStringWidth(*seven));
    EXPECT_EQ(TruncateForWidth(seven.get(), full - 1)->string(), u"MMMMM\u2026");
    EXPECT_EQ(TruncateForWidth(seven.get(), 6)->string(), u"M\u2026");
}

TEST(ListboxTruncation, KeepsAttributesAndNeverSplitsASurrogatePair)
{
    listbox_golden::UseTestFonts();
    objc::Ref<appkit::MutableAttributedString> s = Text("ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "cdefgh");
    for (int n = 6; n < 120; ++n) {
        objc::Ref<appkit::MutableAttributedString> got = TruncateForWidth(s.get(), n);
        ASSERT_TRUE(got);
        const std::u16string& t = got->string();
        for (size_t i = 0; i < t.size(); ++i) {
            const bool high = t[i] >= 0xD800 && t[i] < 0xDC00;
            if (high) {
                ASSERT_TRUE(i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) << n;
            }
        }
        appkit::TextRange range;
        EXPECT_TRUE(got->attributesAtIndex(long(t.size()) - 1, &range)->GetAs<const platform::text::Font*>(
            appkit::NSFontAttributeName));
    }
}

class HeaderView : public testing::Test {
protected:
    void SetUp() override { listbox_golden::UseTestFonts(); }
};

TEST_F(HeaderView, ShadingColoursFollowTheKeyWindowTheSortStateAndThePress)
{
    objc::Ref<appkit::Window> window = appkit::Window::Make({300, 40});
    objc::Ref<OXHeaderButton> b = OXHeaderButton::Make(platform::quartz::MakeRect(0, 0, 100, 20));
    window->contentView()->addSubview(b.get());
    auto middle = [&] { return b->GradientStops().c[1][0]; };
    auto first = [&] { return b->GradientStops().c[0][0]; };
    // Not the key window: white-grey-white whatever the state.
    b->setSort(-1);
    EXPECT_FLOAT_EQ(middle(), 0.9058f);
    window->makeKeyWindow();
    EXPECT_FLOAT_EQ(first(), 0.749f);
    EXPECT_FLOAT_EQ(b->GradientStops().c[2][2], 0.8862f);
    b->setSort(0);
    EXPECT_FLOAT_EQ(middle(), 0.9058f);
    b->setCanSort(false);
    b->setSort(1);  // ignored while sorting is off
    EXPECT_EQ(b->SortState(), 0);
    EXPECT_EQ(b->SortImage(), nullptr);
    b->setCanSort(true);
    b->setSort(1);
    EXPECT_EQ(b->SortImage(), appkit::Image::Named("NSDescendingSortIndicator"));
    b->setSort(-1);
    EXPECT_EQ(b->SortImage(), appkit::Image::Named("NSAscendingSortIndicator"));
    b->setSort(-2);
    EXPECT_EQ(b->SortImage(), nullptr);
}

TEST_F(HeaderView, ResizeZonesLieAtTheEdges)
{
    objc::Ref<OXHeaderButton> b = OXHeaderButton::Make(platform::quartz::MakeRect(0, 0, 100, 20));
    EXPECT_TRUE(b->canResizeRight());
    EXPECT_FALSE(b->canResizeLeft());
    struct Case {
        double x;
        bool left, right;
    } cases[] = {{0, true, false}, {1.5, true, false}, {2, false, false}, {96.9, false, false},
                 {97, false, true}, {98.9, false, true}, {99, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        b->setCanResizeLeft(false);
        b->setCanResizeRight(true);
        EXPECT_EQ(b->isPointInResizeRect({c.x, 10}), c.right);
        b->setCanResizeLeft(true);
        b->setCanResizeRight(false);
        EXPECT_EQ(b->isPointInResizeRect({c.x, 10}), c.left);
    }
}

// The delegate of the headers: what the header reports.
struct Recorder final : BevelButtonDelegate {
    void BevelButtonClicked(BevelButton*) override { Log().push_back("clicked"); }
};

// The listbox stand-in: a pane with a view that routes a press to the
// header button under it, as the listbox's header does.
struct ListPane : bridge_test::ViewPane {
    using ViewPane::ViewPane;
    bool HandleClick(int x, int y, int modifiers) override
    {
        ViewPane::HandleClick(x, y, modifiers);
        for (BevelButton* b : buttons)
            if (b->HandleClick(x, y, modifiers)) return true;
        return true;
    }
    std::vector<BevelButton*> buttons;
};

class HeaderPane : public bridge_test::PaneBridge {
protected:
    void SetUp() override
    {
        PaneBridge::SetUp();
        listbox_golden::UseTestFonts();
        list_ = new ListPane(windowPane_, "list", Rect{20, 10, 120, 290});
        objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
        objc::Ref<OXPaneController> c = OXPaneController::MakeWithControl(view.get(), list_);
        view->setDelegate(c.get());
        list_->mCocoaDelegate->SetController(c.get());
        c->addSubView(view.get());
        c->hasFinishedOpen();
        c->setView(view.get());
    }
    CocoaListHeaderButton* Header(Rect r, const char* title)
    {
        FontStructure font;
        font.name = string("System");
        font.size = 12;
        auto* h = new CocoaListHeaderButton(&recorder_, font, list_, 0, r, string(title), 1);
        list_->buttons.push_back(h);
        return h;
    }
    ListPane* list_ = nullptr;
    Recorder recorder_;
};

TEST_F(HeaderPane, ThePanePassesValueSortAlignmentAndSortabilityToTheView)
{
    CocoaListHeaderButton* h = Header(Rect{20, 10, 41, 110}, "Name");
    OXHeaderButton* v = h->view();
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->title(), "Name");
    h->setValue(1);
    EXPECT_EQ(v->SortState(), -1);  // ascending
    h->setValue(1);                 // pressed again: the direction turns
    EXPECT_EQ(h->mSortDirection, -1);
    EXPECT_EQ(v->SortState(), 1);
    h->setValue(0);
    EXPECT_EQ(v->SortState(), 0);
    struct Case {
        alignmentOptions in;
        appkit::TextAlignment out;
    } cases[] = {{AlignDefault, appkit::TextAlignment::Left},
                 {AlignLeft, appkit::TextAlignment::Left},
                 {AlignCenter, appkit::TextAlignment::Center},
                 {AlignRight, appkit::TextAlignment::Right},
                 {AlignDecimal, appkit::TextAlignment::Left}};
    for (const Case& c : cases) {
        h->SetTextAlignment(c.in, 0);
        EXPECT_EQ(v->alignment(), c.out);
    }
    h->SetSortable(false);
    EXPECT_FALSE(v->canSort());
    EXPECT_FALSE(h->mClickable);
    h->setResizeHeader(1, 0);
    EXPECT_TRUE(v->canResizeLeft());
    EXPECT_FALSE(v->canResizeRight());
    h->setTitle(string("Größe"));
    EXPECT_STREQ(v->title(), "Größe");
}

TEST_F(HeaderPane, APressAndReleaseInsideClicksAndOutsideDoesNot)
{
    CocoaListHeaderButton* h = Header(Rect{20, 10, 41, 110}, "Name");
    Log().clear();
    Mouse(appkit::kLeftMouseDown, 50, 30);
    EXPECT_TRUE(h->view()->IsSelected());
    Mouse(appkit::kLeftMouseUp, 50, 30);
    EXPECT_FALSE(h->view()->IsSelected());
    EXPECT_EQ(Log(), (std::vector<std::string>{"list:click 50,30 0", "clicked"}));
    EXPECT_EQ(h->view()->SortState(), 1);

    Log().clear();
    h->view()->setSort(0);
    Mouse(appkit::kLeftMouseDown, 50, 30);
    Mouse(appkit::kLeftMouseDragged, 50, 80);
    EXPECT_FALSE(h->view()->IsSelected());
    Mouse(appkit::kLeftMouseUp, 50, 80);
    EXPECT_EQ(Log(), std::vector<std::string>{"list:click 50,30 0"});
    EXPECT_EQ(h->view()->SortState(), 0);
}

TEST_F(HeaderPane, APressInTheRightZoneResizesThroughTheListAndDoesNotPress)
{
    CocoaListHeaderButton* h = Header(Rect{20, 10, 41, 110}, "Name");
    Log().clear();
    // The header is 100 wide: its right zone is x 97..98 of the view, 107..108 of the window.
    Mouse(appkit::kLeftMouseDown, 107, 30);
    EXPECT_TRUE(h->view()->IsResizing());
    EXPECT_FALSE(h->view()->IsSelected());
    Mouse(appkit::kLeftMouseDragged, 140, 30);
    Mouse(appkit::kLeftMouseUp, 140, 30);
    EXPECT_FALSE(h->view()->IsResizing());
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "list:click 107,30 0");
    EXPECT_EQ(Log()[1], "list:drag 140,30");
    EXPECT_EQ(Log().back(), "list:up 140,30");
    // At x = w - 1 the header is pressed instead.
    Mouse(appkit::kLeftMouseDown, 109, 30);
    EXPECT_FALSE(h->view()->IsResizing());
    EXPECT_TRUE(h->view()->IsSelected());
    Mouse(appkit::kLeftMouseUp, 109, 30);
}

TEST_F(HeaderPane, ARowOfHeadersLooksRight)
{
    // Sorted ascending, plain, unsortable, a title cut short, and a
    // descending one with a title that fits beside the indicator.
    CocoaListHeaderButton* a = Header(Rect{20, 10, 41, 80}, "Name");
    Header(Rect{20, 79, 41, 150}, "Kind");
    CocoaListHeaderButton* c = Header(Rect{20, 149, 41, 200}, "Size");
    Header(Rect{20, 199, 41, 245}, "Modified date");
    CocoaListHeaderButton* e = Header(Rect{20, 244, 41, 290}, "Tag");
    a->setValue(1);
    c->SetSortable(false);
    e->setValue(1);
    e->setValue(1);
    host_->displayIfNeeded();
    listbox_golden::ExpectMatchesGolden(*host_->BackingContext(), "listbox-headers", 40);
    // Drawn into an offscreen picture, a header shows itself there (and the
    // application goes on).
    {
        OffscreenImage picture(300, 200);
        Graphics* g = picture.NewGraphics();
        a->DrawIntoOffscreen(g);
        g->Release();
        int blue = 0;
        for (int x = 10; x < 80; ++x) blue += (picture.PixelAt(x, 21) & 0xFF) > 0xA0 && (picture.PixelAt(x, 21) >> 16) < 0xD0;
        EXPECT_GT(blue, 30);
        EXPECT_EQ(picture.PixelAt(150, 150), 0xFFFFFFu);
    }
    // In a window that is not key the sorted header turns white-grey-white, its frame stays blue.
    objc::Ref<appkit::Window> other = appkit::Window::Make({10, 10});
    other->makeKeyWindow();
    a->view()->setNeedsDisplay(true);
    e->view()->setNeedsDisplay(true);
    host_->displayIfNeeded();
    listbox_golden::ExpectMatchesGolden(*host_->BackingContext(), "listbox-headers-inactive", 40);
}

} // namespace
