// The AppKit side of the Cocoa edit pane: the controller base that both
// modes share. It owns the views (through OXPaneController), reports what
// the user does to the pane's EditControlDelegate (keys, text and focus
// changes, mouse presses), keeps the length limit, the Tab rule and the
// password buffer, and answers the range messages of a text with one style
// by their whole-text forms. The text-view controller (OXEditControlController)
// and the text-field controller derive from it; what they must supply
// reports through the run-time error alert when a subclass lacks it and
// answers nil or 0.
//
// Attribute codes: 1 underline, 2 shadow. Font traits are AppKit's masks
// (1 italic, 2 bold, 32 expanded, 64 condensed).
#pragma once

#include <string>

#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/AttributedString.h"
#include "platform/appkit/TextView.h"
#include "platform/objc/String.h"
#include "platform/quartz/Color.h"

class EditControlDelegate;
struct EditControl;
struct FontStructure;

namespace platform::text {
class Font;
}

// The AppKit font trait masks the controllers use.
enum : unsigned { kItalicFontMask = 1, kBoldFontMask = 2, kExpandedFontMask = 32, kCondensedFontMask = 64 };
// The controllers' attribute codes.
enum : long { kUnderlineAttributeCode = 1, kShadowAttributeCode = 2 };

class OXTextControlController : public OXPaneController {
    OX_OBJC_CLASS(OXTextControlController, OXPaneController)
public:
    using TextRange = platform::appkit::TextRange;
    using String = platform::objc::String;
    using Color = platform::quartz::Color;
    using Font = platform::text::Font;

    EditControlDelegate* oxDelegate() const { return mOXDelegate; }
    void setOXDelegate(EditControlDelegate* delegate) { mOXDelegate = delegate; }
    BOOL acceptsTabs() const { return mAcceptsTabs; }
    void setAcceptsTabs(BOOL flag) { mAcceptsTabs = flag != 0; }
    unsigned textLimit() const { return mTextLimit; }
    void setTextLimit(unsigned limit) { mTextLimit = limit; }
    BOOL passwordField() const { return mPasswordField; }
    // The typed text of password mode (autoreleased), and setting it (a copy).
    String* buffer() const;
    void setBuffer(String* text);
    const std::u16string& Buffer() const { return mBuf; }
    std::u16string& MutableBuffer() { return mBuf; }
    // The edit pane that owns the controller.
    EditControl* OwnerPane() const;

    // The view when it is a text view, else nil.
    virtual platform::appkit::TextView* fieldEditor();
    virtual TextRange selectedRange();
    void setSelectionFrom_to(long from, long to) { setSelectedRange({from, to - from}); }
    virtual TextRange textRange();

    // ---- Whole-text forms of the range messages
    virtual String* textForRange(TextRange range) { return text(); }
    virtual const Font* fontForRange(TextRange range) { return font(); }
    virtual const platform::appkit::AttributeValue* attribute_range(long code, TextRange range) { return attribute(code); }
    virtual BOOL colorForRange(TextRange range, Color* out);
    virtual BOOL hasFontTrait_range(unsigned trait, TextRange range) { return hasFontTrait(trait); }
    virtual BOOL hasAttribute_range(long code, TextRange range) { return hasAttribute(code); }
    virtual void setFont_range(const Font* font, TextRange range) { setFont(font); }
    virtual void addFontTrait_range(unsigned trait, TextRange range) { addFontTrait(trait); }
    virtual void removeFontTrait_range(unsigned trait, TextRange range) { removeFontTrait(trait); }
    virtual void addAttribute_range(long code, TextRange range) { addAttribute(code); }
    virtual void removeAttribute_range(long code, TextRange range) { removeAttribute(code); }
    virtual void setFontSize_range(float size, TextRange range) { setFontSize(size); }
    virtual void setTextColor_range(Color color, TextRange range) { setTextColor(color); }
    virtual void setAlignment_range(long alignment, TextRange range) { setAlignment(alignment); }
    BOOL hasFontTrait(unsigned trait);
    BOOL hasAttribute(long code) { return attribute(code) != nullptr; }
    void removeFontTrait(unsigned trait);
    void setFontSize(float size);

    // ---- Fonts as FontStructure
    void oxFontStructure_range(FontStructure* out, TextRange range);
    void setOXFontStructure_range(const FontStructure* font, TextRange range);

    // ---- The clipboard, to the field editor
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual void clear();

    // ---- What subclasses supply
    virtual String* text();
    virtual BOOL wordwraps();
    virtual BOOL isFieldEditor();
    virtual BOOL isEditable();
    virtual const Font* font();
    // An attribute's value; nil when absent (and for a code without attribute).
    virtual const platform::appkit::AttributeValue* attribute(long code);
    virtual BOOL textColor(Color* out);
    // The alignment of the range's paragraph style (TextAlignment as a number); -1 when there is none.
    virtual long paragraphStyleForRange(TextRange range);
    virtual BOOL isRichText();
    virtual unsigned long characterIndexForPoint(platform::appkit::Point screenPoint);
    virtual void setText(String* text);
    virtual void setSelectedRange(TextRange range);
    virtual void setWordwraps(BOOL flag);
    virtual void setSelectedWithString(String* text);
    virtual void setEditable(BOOL flag);
    virtual void setFont(const Font* font);
    virtual void setTextColor(Color color);
    virtual void setBackgroundColor(Color color);
    virtual void addFontTrait(unsigned trait);
    virtual void addAttribute(long code);
    virtual void removeAttribute(long code);
    virtual void setAlignment(long alignment);
    virtual void setRichText(BOOL flag);
    virtual void setHasHorizontalScroller(BOOL flag);
    virtual void setHasVerticalScroller(BOOL flag);
    virtual void setFieldEditor(BOOL flag);
    virtual void setBezeled(BOOL flag);
    virtual void appendText(String* text);

    // ---- Reports to the delegate
    // Turning password mode on masks the current text; off shows the buffer again.
    virtual void setPasswordField(BOOL flag);
    BOOL keyDownToDelegate(Event* event) override;
    void textDidChange(platform::objc::Object* notification);
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    // The length limit: a growth past it beeps and is refused.
    BOOL textView_shouldChangeTextInRange_replacementString(platform::objc::Object* view, TextRange range,
                                                            String* replacement);
    bool AllowsChange(TextRange range, long replacementLength, long currentLength);

protected:
    OXTextControlController() = default;
    ~OXTextControlController() override;
    // "initWithOwner:withOXDelegate:".
    void InitWithOwner(SubPane* owner, EditControlDelegate* delegate);
    // The report of a selector a subclass lacks.
    void NotRecognized(const char* selector) const;
    // Overwrites and empties the password buffer.
    void WipeBuffer();

    EditControlDelegate* mOXDelegate = nullptr;
    unsigned mTextLimit = 0;
    bool mAcceptsTabs = false;
    bool mPasswordField = false;
    std::u16string mBuf;
};

// The attributes of the codes: underline 1 and the shadow; nil for other codes.
const platform::appkit::AttributeName* AttributeNameOfCode(long code);
platform::appkit::AttributeValue AttributeValueOfCode(long code);
inline const platform::appkit::AttributeName kShadowAttributeName{"NSShadow"};
