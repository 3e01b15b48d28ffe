// Boxes ("NSBox"): a titled frame around a content view. The title stands
// in a gap of the frame's top edge; the content view fills the frame below
// the title, and setFrame: keeps it there. A box is flipped (y down), like
// the controls, so its content keeps the window's top-down order.
#pragma once

#include <string>

#include "platform/appkit/View.h"
#include "platform/text/Font.h"

namespace platform::appkit {

class Box : public View {
    OX_OBJC_CLASS(Box, View)
public:
    // A box titled "Title" with a plain content view; one reference for the caller.
    static objc::Ref<Box> Make(Rect frame);

    const char* title() const { return title_.c_str(); }
    void setTitle(const char* title);
    const text::Font* titleFont() const { return font_; }
    // Fonts live for the process; nil gives the small system font.
    void setTitleFont(const text::Font* font);
    View* contentView() const { return content_.get(); }
    // Replaces the content view (the box retains it) and places it.
    void setContentView(View* view);
    // The content view's frame for the box's bounds now.
    Rect ContentFrame() const;
    // The frame's outline in the bounds (its top runs through the title).
    Rect BorderRect() const;

    void setFrame(Rect frame);
    void drawRect(Rect dirty) override;

protected:
    explicit Box(Rect frame);
    ~Box() override;

private:
    std::string title_ = "Title";
    const text::Font* font_;
    objc::Ref<View> content_;
};

// The font a box's title takes when none is set: the system font at 11 points.
const text::Font& DefaultBoxTitleFont();

} // namespace platform::appkit
