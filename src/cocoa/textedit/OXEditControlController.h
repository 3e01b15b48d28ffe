// The text-view controller of the Cocoa edit pane (styled and multi-line
// fields): its view is a scroll view whose document is an OXNSTextView, and
// every message works on that text view and its text storage, a style run
// at a time where the text has several. Password mode shows a bullet per
// character while the text stays in the storage, and refuses cut, copy
// and undo; turning it off shows the text again.
#pragma once

#include "cocoa/textedit/OXNSTextView.h"
#include "cocoa/textedit/OXTextControlController.h"

class OXEditControlController final : public OXTextControlController {
    OX_OBJC_CLASS(OXEditControlController, OXTextControlController)
public:
    // "initWithFrame:withOwner:withOXDelegate:": the views made and put in the
    // owner's parent view; one reference for the caller.
    static platform::objc::Ref<OXEditControlController> Make(platform::appkit::Rect frame, SubPane* owner,
                                                             EditControlDelegate* delegate);

    // The text view stops naming the controller as its delegate.
    void removeRefs() override;
    OXNSTextView* oxTextView() const;
    OXNSScrollView* oxScrollView() const;
    // The text view becomes the first responder (not the scroll view around it).
    BOOL setFocus();
    platform::appkit::TextView* fieldEditor() override { return nullptr; }

    String* text() override;
    String* textForRange(TextRange range) override;
    TextRange textRange() override;
    TextRange selectedRange() override;
    BOOL wordwraps() override;
    BOOL isFieldEditor() override;
    BOOL isEditable() override;
    const Font* font() override;
    BOOL isRichText() override;
    const platform::appkit::AttributeValue* attribute(long code) override;
    BOOL textColor(Color* out) override;
    void setSelectedRange(TextRange range) override;
    void setSelectedWithString(String* text) override;
    void setText(String* text) override;
    void appendText(String* text) override;
    void setEditable(BOOL flag) override;
    void setFieldEditor(BOOL flag) override;
    void setBackgroundColor(Color color) override;
    void setRichText(BOOL flag) override;
    void setFont(const Font* font) override;
    void setFont_range(const Font* font, TextRange range) override;
    void setTextColor(Color color) override;
    void setTextColor_range(Color color, TextRange range) override;
    void addAttribute(long code) override;
    void removeAttribute(long code) override;
    void addAttribute_range(long code, TextRange range) override;
    void removeAttribute_range(long code, TextRange range) override;
    void addFontTrait(unsigned trait) override;
    void setAlignment(long alignment) override;
    void setAlignment_range(long alignment, TextRange range) override;
    void setHasHorizontalScroller(BOOL flag) override;
    void setHasVerticalScroller(BOOL flag) override;
    void setWordwraps(BOOL flag) override;
    void setBezeled(BOOL) override {}
    void cut() override;
    void copy() override;
    void paste() override;
    void clear() override;
    void setFrame(platform::appkit::Rect frame) override;
    unsigned long characterIndexForPoint(platform::appkit::Point screenPoint) override;
    void setPasswordField(BOOL flag) override;

    // ---- The style runs of a range
    const Font* fontForRange(TextRange range) override;
    const platform::appkit::AttributeValue* attribute_range(long code, TextRange range) override;
    BOOL hasAttribute_range(long code, TextRange range) override;
    BOOL colorForRange(TextRange range, Color* out) override;
    long paragraphStyleForRange(TextRange range) override;
    BOOL hasFontTrait_range(unsigned trait, TextRange range) override;
    void setFontSize_range(float size, TextRange range) override;
    void addFontTrait_range(unsigned trait, TextRange range) override;
    void removeFontTrait_range(unsigned trait, TextRange range) override;

    // ---- Text view delegate
    BOOL textView_shouldChangeTextInRange_replacementString(platform::objc::Object* view, TextRange range,
                                                            String* replacement);
    void textViewDidChangeSelection(platform::objc::Object* notification);

private:
    OXEditControlController() = default;
    ~OXEditControlController() override;
    // The text view without the class assertions (nil when there is none).
    OXNSTextView* TextViewIfAny() const;
    // Calls f(run range, font) for each font run of the range, in order.
    template <class F>
    void ForEachFontRun(TextRange range, F f);
};
