// The view of a listbox column header ("OXHeaderButton", an NSControl):
// it paints itself (a three-stop vertical shading whose colours follow the
// key window, the sort state and the press, the title cut to its width
// with an ellipsis, the sort indicator and a frame) and keeps a resize zone
// at each edge with the left-right resize cursor. A mouse-down outside the
// zones presses a sortable header; a mouse-up inside clicks it through its
// controller's performClick:. Drags that began in a zone go straight to
// the controller, which hands them to the listbox.
#pragma once

#include "platform/appkit/Control.h"
#include "platform/appkit/Image.h"
#include "platform/quartz/Function.h"

class OXHeaderButton final : public platform::appkit::Control {
    OX_OBJC_CLASS(OXHeaderButton, platform::appkit::Control)
public:
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;
    using Rect = platform::appkit::Rect;
    using Point = platform::appkit::Point;

    // "initWithFrame:": not sorted, sortable, titled "Untitled", the right
    // resize zone on; one reference for the caller.
    static platform::objc::Ref<OXHeaderButton> Make(Rect frame);

    void setDelegate(Object* delegate) { mDelegate = platform::objc::Ref<Object>::Retain(delegate); }
    Object* delegate() const { return mDelegate.get(); }
    // Nil takes the title away: nothing is drawn for it.
    void setTitle(const char* title)
    {
        mHasTitle = title != nullptr;
        mTitle = title ? title : "";
    }
    const char* title() const { return mHasTitle ? mTitle.c_str() : nullptr; }
    void setHeaderFont(const platform::text::Font* font) { mFont = font; }
    const platform::text::Font* HeaderFont() const { return mFont; }
    void setCanSort(bool flag);
    bool canSort() const { return mCanSort; }
    // 0 none, -1 the ascending indicator, above 0 the descending one.
    void setSort(int value);
    int SortState() const { return mSortState; }
    platform::appkit::Image* SortImage() const { return mSortImage.get(); }
    bool IsSelected() const { return mSelected; }
    bool IsResizing() const { return mResizing; }
    void setCanResizeLeft(bool flag);
    void setCanResizeRight(bool flag);
    bool canResizeLeft() const { return mResizeLeft; }
    bool canResizeRight() const { return mResizeRight; }
    bool isPointInResizeRect(Point p) const;
    // The zones in the view's bounds: left x 0..2, right x w-3..w-1, full height.
    Rect LeftResizeRect() const;
    Rect RightResizeRect() const;

    // The three colours of the shading for the state now (RGB, alpha 1),
    // and the function made of them ("updateGradentColors").
    struct Stops {
        float c[3][3];
    };
    Stops GradientStops() const;
    void updateGradentColors();

    void drawRect(Rect dirty) override;
    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    void resetCursorRects() override;
    bool acceptsFirstResponder() override { return false; }

private:
    explicit OXHeaderButton(Rect frame);
    ~OXHeaderButton() override = default;
    // The mouse now, from the window, in the view's coordinates.
    Point MouseHere() const;
    bool InBounds(Point p) const;
    void TurnZoneOn(bool left);

    platform::objc::Ref<Object> mDelegate;
    platform::quartz::FunctionRef mShadingFunction;
    int mSortState = 0;
    bool mCanSort = true;
    bool mSelected = false;
    platform::objc::Ref<platform::appkit::Image> mSortImage;
    std::string mTitle = "Untitled";
    bool mHasTitle = true;
    bool mResizeLeft = false;
    bool mResizeRight = false;
    bool mResizing = false;
    const platform::text::Font* mFont = nullptr;
};
