// Text fields ("NSTextField") as labels: a control that shows its string
// value in its font, colour and alignment, on one line or wrapped, with an
// optional background and border. It is not editable here (the editing
// fields are the text-editing layer's); a selectable field keeps its own
// selection: a click places it, a drag extends it, a double click takes a
// word, shift with the left or right arrow moves its end, command-A takes
// everything and command-C copies it to the clipboard (the scrap, so other
// programs see it). Selection ranges count UTF-16 units, as AppKit's do.
//
// A label never highlights or sends its action on a click. It accepts first
// responder while selectable; the focused field shows the focus ring.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>

#include "platform/appkit/AttributedString.h"
#include "platform/appkit/Control.h"
#include "platform/appkit/TextView.h"
#include "platform/objc/TypeEncoding.h"
#include "platform/quartz/Color.h"

namespace platform::appkit {

struct Range {
    unsigned long location = 0;
    unsigned long length = 0;
    bool operator==(const Range&) const = default;
};

} // namespace platform::appkit

namespace platform::objc {
template <>
struct TypeEncoding<appkit::Range> {
    static constexpr std::string_view value = "{_NSRange=QQ}";
};
} // namespace platform::objc

namespace platform::appkit {

class TextField : public Control {
    OX_OBJC_CLASS(TextField, Control)
public:
    // A selectable, editable-flagged, bordered field with a background,
    // as AppKit makes one; one reference for the caller.
    static objc::Ref<TextField> Make(Rect frame);

    bool isEditable() const { return editable_; }
    void setEditable(bool flag) { editable_ = flag; }
    bool isSelectable() const { return selectable_; }
    // Turning selection off drops the selection.
    void setSelectable(bool flag);
    bool isBordered() const { return bordered_; }
    void setBordered(bool flag);
    // A bezeled field draws the same frame as a bordered one.
    bool isBezeled() const { return bezeled_; }
    void setBezeled(bool flag);
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool flag);
    quartz::Color backgroundColor() const { return background_; }
    void setBackgroundColor(quartz::Color color);
    quartz::Color textColor() const { return textColor_; }
    void setTextColor(quartz::Color color);
    // Whether the text wraps at the field's width ("the cell's wraps").
    bool wraps() const { return wraps_; }
    void setWraps(bool flag);
    // The delegate is not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }

    void SetStringValue(const std::string& value) override;

    // ---- The value as an attributed string. A field's attributes cover its
    // whole text: the font, and whatever else was set (an underline is
    // drawn); setting one takes its text and the attributes of its first
    // character. One reference for the caller.
    objc::Ref<MutableAttributedString> attributedStringValue() const;
    void setAttributedStringValue(MutableAttributedString* value);
    // The attributes besides the font.
    const AttributesRef& TextAttributes() const { return attributes_; }

    // ---- Selection, in UTF-16 units of the string value
    Range selectedRange() const;
    void setSelectedRange(Range range);
    void selectAll(objc::Object* sender);
    // The selected text, UTF-8.
    std::string SelectedText() const;
    // Puts the selection on the clipboard; nothing without a selection.
    void copy(objc::Object* sender);

    // ---- Editing. An editable field that becomes first responder is edited
    // in the window's field editor (fieldEditor:forObject:), placed over its
    // text and made first responder in its place, all text selected. The
    // editor's delegate is the field: its changes post
    // NSControlTextDidChangeNotification with the editor under
    // "NSFieldEditor"; Return sends the action and selects everything again;
    // Tab and back-tab end editing and move the key view; the editor losing
    // first responder ends editing. While editing, the string value is the
    // editor's text.
    TextView* currentEditor() const { return editor_.get(); }
    bool IsBeingEdited() const { return editor_.get() != nullptr; }
    // Ends editing now, keeping the editor's text (the focus moves on by the caller).
    void EndEditing();
    std::string StringValue() const override;
    // As the field editor's delegate.
    void textDidChange(objc::Object* notification);
    void textDidEndEditing(objc::Object* notification);

    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    void keyDown(Event* event) override;
    bool acceptsFirstResponder() override { return selectable_ && isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void drawRect(Rect dirty) override;

    // "NSFocusRingType": 0 the default ring, 1 none.
    long focusRingType() const { return focusRingType_; }
    void setFocusRingType(long type)
    {
        focusRingType_ = type;
        setNeedsDisplay(true);
    }

    // Where the text is laid out in the bounds (inside the border's inset).
    virtual Rect TextRect() const;
    // The byte offset of the string value nearest to a point of the bounds.
    size_t OffsetAtPoint(Point local) const;

protected:
    explicit TextField(Rect frame);
    ~TextField() override;

    // The text laid out for the field now; kept until the text, the font,
    // the alignment, the wrapping or the width changes. Owned by the field.
    PangoLayout* Layout() const;
    // Where the layout's left edge lies in the bounds, by the alignment.
    double LayoutOriginX(PangoLayout* layout) const;
    // The selection in bytes of the shown text.
    void SelectBytes(size_t anchor, size_t end);
    // Starts editing in the window's field editor; false when it has none.
    bool StartEditing();
    // Whether the field is edited in the window's field editor (a secure
    // field edits itself).
    virtual bool UsesFieldEditor() const { return editable_ && selectable_; }

private:
    void DrawText(cairo_t* cr, Rect textRect) const;

    std::string utf8_;
    AttributesRef attributes_ = EmptyAttributes();
    size_t anchor_ = 0;  // byte offsets of the selection's fixed end and moving end
    size_t end_ = 0;
    objc::Object* delegate_ = nullptr;
    quartz::Color background_ = quartz::Color::White();
    quartz::Color textColor_ = quartz::Color::Black();
    bool editable_ = true;
    bool selectable_ = true;
    bool bordered_ = true;
    bool bezeled_ = false;
    bool drawsBackground_ = true;
    bool wraps_ = false;
    bool selecting_ = false;
    objc::Ref<TextView> editor_;  // the field editor while editing
    long focusRingType_ = 0;
    bool movingOn_ = false;        // Tab or back-tab is moving the focus on
    mutable PangoLayout* layout_ = nullptr;
    mutable const text::Font* layoutFont_ = nullptr;
    mutable TextAlignment layoutAlignment_ = TextAlignment::Natural;
    mutable double layoutWidth_ = -1;
    mutable bool layoutWraps_ = false;
    mutable bool layoutUnderline_ = false;
};

} // namespace platform::appkit
