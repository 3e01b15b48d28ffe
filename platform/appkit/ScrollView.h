// Scroll views ("NSScrollView"): a clip view ("NSClipView") that shows a
// part of a document view, and optional vertical and horizontal scrollers
// along the right and bottom edges. The scrollers follow the document's
// size and the visible part; working them, the wheel, or the document
// asking to show a rectangle (scrollRectToVisible) moves the visible part.
// The clip view is flipped, so the document's top shows first.
#pragma once

#include "platform/appkit/Scroller.h"
#include "platform/appkit/View.h"

namespace platform::appkit {

class ClipView final : public View {
    OX_OBJC_CLASS(ClipView, View)
public:
    static objc::Ref<ClipView> Make(Rect frame);
    bool isFlipped() const override { return true; }
    View* documentView() const { return document_.get(); }
    void setDocumentView(View* view);
    // The visible part of the document, in its coordinates.
    Rect documentVisibleRect() const;
    // Shows the document from the point (clamped so no empty space shows).
    void scrollToPoint(Point origin);
    Point Origin() const { return origin_; }
    void drawRect(Rect dirty) override;

private:
    explicit ClipView(Rect frame) : View(frame) { setFlipped(true); }
    ~ClipView() override = default;
    objc::Ref<View> document_;
    Point origin_{0, 0};
};

class ScrollView : public View {
    OX_OBJC_CLASS(ScrollView, View)
public:
    // No scrollers, no border; one reference for the caller.
    static objc::Ref<ScrollView> Make(Rect frame);

    ClipView* contentView() const { return clip_.get(); }
    View* documentView() const { return clip_->documentView(); }
    void setDocumentView(View* view);
    Size contentSize() const;
    bool hasVerticalScroller() const { return vertical_.get() != nullptr; }
    void setHasVerticalScroller(bool flag);
    bool hasHorizontalScroller() const { return horizontal_.get() != nullptr; }
    void setHasHorizontalScroller(bool flag);
    Scroller* verticalScroller() const { return vertical_.get(); }
    Scroller* horizontalScroller() const { return horizontal_.get(); }
    long borderType() const { return borderType_; }
    void setBorderType(long type);
    // Autoresizing mask: kept and answered.
    unsigned long autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned long mask) { autoresizing_ = mask; }
    // Moves the visible part so that the rectangle of the document shows.
    void scrollRectToVisible(Rect rect);
    // The document's size or the visible part changed: scrollers follow.
    void reflectScrolledClipView(objc::Object* clip);
    // Places the clip view and scrollers in the bounds again.
    void tile();
    // Sets the frame and tiles.
    void SetFrame(Rect frame);

    bool isFlipped() const override { return true; }
    void scrollWheel(Event* event) override;
    void drawRect(Rect dirty) override;
    // The scrollers' action.
    void scrollerAction(objc::Object* sender);

    // The scroll view that shows a view inside its document, nil when none.
    static ScrollView* Enclosing(const View* view);

protected:
    explicit ScrollView(Rect frame);
    ~ScrollView() override = default;

private:
    objc::Ref<ClipView> clip_;
    objc::Ref<Scroller> vertical_;
    objc::Ref<Scroller> horizontal_;
    long borderType_ = 0;
    unsigned long autoresizing_ = 0;
};

} // namespace platform::appkit
