/*
 * Paints a column header and turns mouse events into presses, sort clicks or column resizes. The
 * mouse-down position decides which gesture begins, and mResizing and mSelected carry that
 * decision through the drag to the release, which clears both. State setters request a redraw, and
 * drawing derives the colours, indicator and title room from the current state. The controller is
 * reached by selector through mDelegate, and the table at the end exposes the methods here in the
 * same way.
 */
#include "cocoa/listbox/OXHeaderButton.h"

#include <cmath>

#include "cocoa/drawing/ShadingHelpers.h"
#include "cocoa/listbox/NSAttributedStringOXXtra.h"
#include "cocoa/panes/OXEventAssistant.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Cursor.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"
#include "platform/quartz/Shading.h"
#include "platform/text/TextLayout.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace text = platform::text;

namespace {

constexpr float kGrey = 0.9058f;
constexpr float kGreyPressed = 0.8f;

// Left and lower edges count as inside, the far edges do not: a zone from 0 to 2 holds 1.9 but not
// 2.
bool InRect(appkit::Point p, appkit::Rect r)
{
    return p.x >= r.MinX() && p.x < r.MaxX() && p.y >= r.MinY() && p.y < r.MaxY();
}

} // namespace

objc::Ref<OXHeaderButton> OXHeaderButton::Make(Rect frame) { return objc::Ref<OXHeaderButton>::Adopt(new OXHeaderButton(frame)); }

OXHeaderButton::OXHeaderButton(Rect frame) : Control(frame)
{
    updateGradentColors();
    if (appkit::Window* w = window()) w->setAcceptsMouseMovedEvents(true);
    setCanResizeRight(true);
    setAction(objc::SelectorFromString("performClick:"));
}

// ---- State

void OXHeaderButton::setCanSort(bool flag)
{
    // The sort state and its image survive while sorting is off, so turning it on again brings
    // back the old indicator.
    if (flag == mCanSort) return;
    mCanSort = flag;
    setNeedsDisplay(true);
}

void OXHeaderButton::setSort(int value)
{
    // An unsortable header ignores sort changes, so setCanSort(true) has to come before setSort.
    if (!mCanSort || value == mSortState) return;
    mSortState = value;
    // Dropped first so that a value with no indicator, such as 0, leaves no old image behind.
    mSortImage = nullptr;
    if (value > 0)
        mSortImage = objc::Ref<appkit::Image>::Retain(appkit::Image::Named("NSDescendingSortIndicator"));
    else if (value == -1)
        mSortImage = objc::Ref<appkit::Image>::Retain(appkit::Image::Named("NSAscendingSortIndicator"));
    setNeedsDisplay(true);
}

// ---- Resize zones

OXHeaderButton::Rect OXHeaderButton::LeftResizeRect() const
{
    return platform::quartz::MakeRect(0, 0, 2, bounds().size.height);
}

OXHeaderButton::Rect OXHeaderButton::RightResizeRect() const
{
    const Rect b = bounds();
    return platform::quartz::MakeRect(b.size.width - 3, 0, 2, b.size.height);
}

void OXHeaderButton::TurnZoneOn(bool left)
{
    appkit::Cursor* cursor = appkit::Cursor::resizeLeftRightCursor();
    // The cursor rectangle is computed from the bounds at this moment; after a size change it is
    // resetCursorRects that lays it out anew.
    addCursorRect(left ? LeftResizeRect() : RightResizeRect(), cursor);
    (left ? mResizeLeft : mResizeRight) = true;
}

void OXHeaderButton::setCanResizeLeft(bool flag)
{
    if (flag == mResizeLeft) return;
    if (flag) {
        TurnZoneOn(true);
    } else {
        // The flag goes down before the window is told, so that when the cursor rectangles are
        // rebuilt this zone is left out.
        mResizeLeft = false;
        if (appkit::Window* w = window()) w->invalidateCursorRectsForView(this);
    }
}

void OXHeaderButton::setCanResizeRight(bool flag)
{
    if (flag == mResizeRight) return;
    if (flag) {
        TurnZoneOn(false);
    } else {
        mResizeRight = false;
        if (appkit::Window* w = window()) w->invalidateCursorRectsForView(this);
    }
}

void OXHeaderButton::resetCursorRects()
{
    // The flag is lowered first because setCanResizeLeft returns early when nothing changes;
    // without that the rectangle would not be added again. The right zone works alike.
    if (mResizeLeft) {
        mResizeLeft = false;
        setCanResizeLeft(true);
    }
    if (mResizeRight) {
        mResizeRight = false;
        setCanResizeRight(true);
    }
}

bool OXHeaderButton::isPointInResizeRect(Point p) const
{
    if (mResizeRight && InRect(p, RightResizeRect())) return true;
    return mResizeLeft && InRect(p, LeftResizeRect());
}

// ---- Drawing

OXHeaderButton::Stops OXHeaderButton::GradientStops() const
{
    appkit::Window* w = window();
    const bool key = w && w->isKeyWindow();
    // Grey covers a window that is not key, an unsortable header and an unsorted one. The pressed
    // grey needs a key window and a sortable header, so a press elsewhere leaves the shading
    // unchanged. The blue sets below are thus for a sorted header in the key window.
    if (!key || !mCanSort || mSortState == 0) {
        const float g = key && mCanSort && mSelected ? kGreyPressed : kGrey;
        return Stops{{{1, 1, 1}, {g, g, g}, {1, 1, 1}}};
    }
    if (!mSelected) return Stops{{{0.749f, 0.8352f, 0.9176f}, {0.3294f, 0.5921f, 0.8509f}, {0.6784f, 0.8901f, 0.8862f}}};
    return Stops{{{0.6156f, 0.7294f, 0.8431f}, {0.3294f, 0.5921f, 0.8509f}, {0.6196f, 0.8313f, 0.9607f}}};
}

void OXHeaderButton::updateGradentColors()
{
    const Stops s = GradientStops();
    quartz::ColorObjectRef c[3];
    for (int i = 0; i < 3; ++i) {
        // White is AppKit's white colour, the others generic RGB values.
        const bool white = s.c[i][0] == 1 && s.c[i][1] == 1 && s.c[i][2] == 1;
        c[i] = white ? CreateCGColorFromNSColor(quartz::Color::White())
                     : CGColorCreateGenericRGB(s.c[i][0], s.c[i][1], s.c[i][2], 1.0f);
    }
    // The middle colour sits at 0.5, which the axis from -1 to 1 in drawRect places at half the
    // header's height.
    mShadingFunction = CreateShadingFunction(c[0].get(), 0.0f, c[1].get(), 0.5f, c[2].get(), 1.0f);
}

void OXHeaderButton::drawRect(Rect r)
{
    // Rebuilt at every draw, because the colours depend on whether the window is key and no setter
    // here follows that.
    updateGradentColors();
    quartz::GraphicsContext* current = quartz::GraphicsContext::currentContext();
    quartz::Context* cg = current ? current->graphicsPort() : nullptr;
    if (!cg) return;
    const Rect b = bounds();
    const double width = b.size.width, height = b.size.height;

    cg->SaveGState();
    // Maps the square from -1 to 1 onto the bounds: at height 20, y = -1 lands on 0 and y = 1 on
    // 20. The shading can then use fixed end points for any size.
    cg->TranslateCTM(width / 2, height / 2);
    cg->ScaleCTM(width / 2, height / 2);
    cg->ClipToRect(GetSquarePath().BoundingBox());
    if (quartz::ShadingRef shading = quartz::Shading::CreateAxial(GetGenericRGBColorspace(), {0, -1}, {0, 1},
                                                                  mShadingFunction, false, false))
        cg->DrawShading(*shading);
    // Undoes the scaling and the clip before the title, indicator and frame are drawn in plain
    // view coordinates.
    cg->RestoreGState();
    cg->SaveGState();

    double indicatorWidth = 0;
    if (mSortImage) {
        const double sw = mSortImage->width(), sh = mSortImage->height();
        indicatorWidth = sw;
        if (mCanSort) {
            // Upright in the flipped view, as the image would be drawn respecting the flip.
            const double top = std::floor((height - sh) / 2);
            cg->SaveGState();
            if (isFlipped()) {
                // Mirrors the image about its own middle. With height 20 and an image 10 high, top
                // is 5 and the shift 20, so 5 to 15 maps onto itself upside down.
                cg->TranslateCTM(0, 2 * top + sh);
                cg->ScaleCTM(1, -1);
            }
            cg->DrawImage(platform::quartz::MakeRect(width - sw - 2, top, sw, sh), *mSortImage->CGImage());
            cg->RestoreGState();
        }
    }

    if (mHasTitle) {
        // Leaves room for the indicator: at width 100 with an image 9 wide the title gets 85, from
        // x 4 to 89, just where the image begins (100 - 9 - 2).
        const double textWidth = mSortImage ? width - (indicatorWidth + 6) : width - 4;
        text::Font const* font = mFont ? mFont : &appkit::look::DefaultControlFont();
        appkit::AttributeDictionary attributes;
        attributes.Set(appkit::NSForegroundColorAttributeName, quartz::Color::Black());
        attributes.Set(appkit::NSParagraphStyleAttributeName, alignment());
        attributes.Set(appkit::NSFontAttributeName, font);
        objc::Ref<appkit::MutableAttributedString> s = appkit::MutableAttributedString::Make(
            UTF16FromUTF8(mTitle), std::make_shared<const appkit::AttributeDictionary>(attributes));
        // Null comes back when less than 6 is left, and the title is then skipped while the frame
        // is still drawn.
        objc::Ref<appkit::MutableAttributedString> shown = TruncateForWidth(s.get(), int(textWidth));
        if (shown)
            DrawAttributedStringInRect(*cg, isFlipped(), *shown,
                                       platform::quartz::MakeRect(b.MinX() + 4, b.MinY(), textWidth, height));
    }

    // Unlike the shading, the frame stays blue for a sorted header even when its window is not
    // key.
    cg->SetStrokeColor(mCanSort && mSortState != 0 ? quartz::Color{0.3137, 0.4549, 0.749, 1.0}
                                                   : quartz::Color{0.7019, 0.7019, 0.7019, 1.0});
    // Half a pixel in, so that the one-pixel frame covers whole pixels.
    cg->StrokeRect(platform::quartz::MakeRect(b.MinX() + 0.5, b.MinY() + 0.5, width - 1, height - 1));
    cg->RestoreGState();
    (void)r;
}

// ---- Mouse

OXHeaderButton::Point OXHeaderButton::MouseHere() const
{
    appkit::Window* w = window();
    // Without a window the answer is a point outside both resize zones, so callers need no
    // separate check.
    if (!w) return {-1, -1};
    return convertPointFromView(w->mouseLocationOutsideOfEventStream(), nullptr);
}

bool OXHeaderButton::InBounds(Point p) const { return InRect(p, bounds()); }

void OXHeaderButton::mouseDown(Event* event)
{
    const Point p = MouseHere();
    // The zones win over the press: a mouse-down in one starts a resize and does not darken the
    // header.
    if (isPointInResizeRect(p)) {
        mResizing = true;
    } else if (mCanSort) {
        mSelected = true;
        setNeedsDisplay(true);
    }
    // A reference of our own keeps the controller alive through the call, even if handling the
    // event replaces mDelegate. The drag and release handlers do the same.
    objc::Ref<Object> keep = mDelegate;
    OXEventAssistant::mouseDown(event, keep.get());
}

void OXHeaderButton::mouseDragged(Event* event)
{
    objc::Ref<Object> keep = mDelegate;
    if (mResizing) {
        static const objc::SEL kDragged = objc::SelectorFromString("mouseDraggedEvent:");
        if (keep && keep->respondsToSelector(kDragged)) objc::Send<objc::BOOL>(keep.get(), kDragged, event);
        return;
    }
    const bool inside = InBounds(MouseHere());
    // The press follows the pointer in and out of the header, redrawing only when it crosses the
    // edge.
    if (inside != mSelected) {
        mSelected = inside;
        setNeedsDisplay(true);
    }
}

void OXHeaderButton::mouseUp(Event* event)
{
    mSelected = false;
    objc::Ref<Object> keep = mDelegate;
    const bool inside = InBounds(MouseHere());
    // A release that ends a resize does not count as a click, even when it falls inside the
    // header.
    if (!mResizing && inside) {
        static const objc::SEL kClick = objc::SelectorFromString("performClick:");
        if (keep && keep->respondsToSelector(kClick)) objc::Send<void>(keep.get(), kClick, static_cast<Object*>(this));
        // Reads the state after performClick:, so a direction set by the controller during that
        // call counts. An ascending -1 stays; anything else becomes 1, so a first click on an
        // unsorted header shows the descending indicator.
        if (mCanSort) setSort(mSortState == -1 ? -1 : 1);
        setNeedsDisplay(true);
    }
    OXEventAssistant::mouseUp(event, keep.get());
    if (mResizing) {
        // The listbox held the click for the resize: it hears the release,
        // so that it lets the header go (the assistant passes no mouse-up on
        // a mouse-down the controller did not handle).
        static const objc::SEL kUp = objc::SelectorFromString("mouseUpToDelegate:");
        if (keep && keep->respondsToSelector(kUp)) objc::Send<objc::BOOL>(keep.get(), kUp, event);
    }
    // Cleared last, since the click test and the forwarding above both depend on it.
    mResizing = false;
}

// Callers by selector find these methods by the strings, so a C++ rename must leave the spelling
// of the string alone, "updateGradentColors" included.
OX_OBJC_DEFINE_CLASS(OXHeaderButton, "OXHeaderButton");
OX_OBJC_METHOD(OXHeaderButton, "setDelegate:", &OXHeaderButton::setDelegate);
OX_OBJC_METHOD(OXHeaderButton, "delegate", &OXHeaderButton::delegate);
OX_OBJC_METHOD(OXHeaderButton, "setCanSort:", &OXHeaderButton::setCanSort);
OX_OBJC_METHOD(OXHeaderButton, "canSort", &OXHeaderButton::canSort);
OX_OBJC_METHOD(OXHeaderButton, "setSort:", &OXHeaderButton::setSort);
OX_OBJC_METHOD(OXHeaderButton, "setCanResizeLeft:", &OXHeaderButton::setCanResizeLeft);
OX_OBJC_METHOD(OXHeaderButton, "setCanResizeRight:", &OXHeaderButton::setCanResizeRight);
OX_OBJC_METHOD(OXHeaderButton, "canResizeLeft", &OXHeaderButton::canResizeLeft);
OX_OBJC_METHOD(OXHeaderButton, "canResizeRight", &OXHeaderButton::canResizeRight);
OX_OBJC_METHOD(OXHeaderButton, "isPointInResizeRect:", &OXHeaderButton::isPointInResizeRect);
OX_OBJC_METHOD(OXHeaderButton, "updateGradentColors", &OXHeaderButton::updateGradentColors);
OX_OBJC_METHOD(OXHeaderButton, "resetCursorRects", &OXHeaderButton::resetCursorRects);
OX_OBJC_METHOD(OXHeaderButton, "drawRect:", &OXHeaderButton::drawRect);
OX_OBJC_METHOD(OXHeaderButton, "mouseDown:", &OXHeaderButton::mouseDown);
OX_OBJC_METHOD(OXHeaderButton, "mouseDragged:", &OXHeaderButton::mouseDragged);
OX_OBJC_METHOD(OXHeaderButton, "mouseUp:", &OXHeaderButton::mouseUp);
