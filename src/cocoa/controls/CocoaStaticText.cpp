#include "cocoa/controls/CocoaStaticText.h"

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/CocoaFonts.h"
#include "core/util/Assert.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/TextTransforms.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

bool IsSelectionKey(appkit::Event* event)
{
    const char* c = event->charactersIgnoringModifiers()[0] ? event->charactersIgnoringModifiers() : event->characters();
    const unsigned long flags = event->modifierFlags();
    if ((flags & appkit::kCommandKeyMask) && (c[0] == 'a' || c[0] == 'A' || c[0] == 'c' || c[0] == 'C')) return true;
    // The left and right arrows (U+F702, U+F703) with shift.
    const auto* u = reinterpret_cast<const unsigned char*>(c);
    return (flags & appkit::kShiftKeyMask) && u[0] == 0xEF && u[1] == 0x9C && (u[2] == 0x82 || u[2] == 0x83);
}

} // namespace

// ---- OXStaticText

objc::Ref<OXStaticText> OXStaticText::Make(appkit::Rect frame) { return objc::Ref<OXStaticText>::Adopt(new OXStaticText(frame)); }

void OXStaticText::mouseDown(Event* event)
{
    if (isSelectable())
        OXNSTextField::mouseDown(event);
    else
        OXEventAssistant::mouseDown(event, delegate());
}

void OXStaticText::mouseUp(Event* event)
{
    OXEventAssistant::mouseUp(event, delegate());
    if (isSelectable()) TextField::mouseUp(event);
}

void OXStaticText::mouseDragged(Event* event)
{
    OXEventAssistant::mouseDragged(event, delegate());
    if (isSelectable()) TextField::mouseDragged(event);
}

void OXStaticText::keyDown(Event* event)
{
    if (isSelectable() && event && IsSelectionKey(event)) {
        TextField::keyDown(event);
        return;
    }
    OXEventAssistant::keyDown(event, delegate());
}

void OXStaticText::keyUp(Event* event) { OXEventAssistant::keyUp(event, delegate()); }

unsigned long OXStaticText::draggingEntered(appkit::DraggingInfo* info)
{
    return OXEventAssistant::draggingEntered(info, delegate());
}
unsigned long OXStaticText::draggingUpdated(appkit::DraggingInfo* info)
{
    return OXEventAssistant::draggingUpdated(info, delegate());
}
void OXStaticText::draggingExited(appkit::DraggingInfo* info) { OXEventAssistant::draggingExited(info, delegate()); }
bool OXStaticText::prepareForDragOperation(appkit::DraggingInfo* info)
{
    return OXEventAssistant::prepareForDragOperation(info, delegate());
}
bool OXStaticText::performDragOperation(appkit::DraggingInfo* info)
{
    return OXEventAssistant::performDragOperation(info, delegate());
}
void OXStaticText::concludeDragOperation(appkit::DraggingInfo* info)
{
    OXEventAssistant::concludeDragOperation(info, delegate());
}

OX_OBJC_DEFINE_CLASS(OXStaticText, "OXStaticText");

// ---- OXStaticTextController

objc::Ref<OXStaticTextController> OXStaticTextController::Make(appkit::Rect frame, SubPane* owner)
{
    objc::Ref<OXStaticTextController> controller = objc::Ref<OXStaticTextController>::Adopt(new OXStaticTextController);
    controller->setOwner(owner);
    objc::Ref<OXStaticText> field = OXStaticText::Make(frame);
    field->setDelegate(controller.get());
    field->setEditable(false);
    field->setSelectable(true);
    field->setDrawsBackground(false);
    field->setBordered(false);
    field->setWraps(false);
    controller->addSubView(field.get());
    controller->setView(field.get());
    return controller;
}

void OXStaticTextController::setWraps(BOOL wraps)
{
    if (OXStaticText* f = staticText()) f->setWraps(wraps);
}

void OXStaticTextController::setAlignment(short alignment)
{
    OXStaticText* f = staticText();
    if (!f) return;
    switch (alignment) {
    case 0: f->setAlignment(appkit::TextAlignment::Left); break;
    case 1: f->setAlignment(appkit::TextAlignment::Center); break;
    case 2: f->setAlignment(appkit::TextAlignment::Right); break;
    default: break;  // unchanged
    }
}

void OXStaticTextController::setTextOXColor(unsigned long color)
{
    if (OXStaticText* f = staticText()) f->setTextColor(ColorWithOXColor(uint32_t(color)));
}

void OXStaticTextController::setOXFont(const FontStructure* font)
{
    OXStaticText* f = staticText();
    if (!f || !font) return;
    // The stand-in's windows draw one pixel per point: a scale factor of 1.
    f->setFont(&FontWithOXFontStructure(*font, 1.0f));
}

void OXStaticTextController::setSelectable(BOOL selectable)
{
    OXStaticText* f = staticText();
    if (!f) return;
    if (!selectable)
        if (appkit::Window* window = f->window()) window->makeFirstResponder(nullptr);
    f->setSelectable(selectable);
}

OX_OBJC_DEFINE_CLASS(OXStaticTextController, "OXStaticTextController");
OX_OBJC_METHOD(OXStaticTextController, "staticText", &OXStaticTextController::staticText);
OX_OBJC_METHOD(OXStaticTextController, "setWraps:", &OXStaticTextController::setWraps);
OX_OBJC_METHOD(OXStaticTextController, "setAlignment:", &OXStaticTextController::setAlignment);
OX_OBJC_METHOD(OXStaticTextController, "setTextOXColor:", &OXStaticTextController::setTextOXColor);
OX_OBJC_METHOD(OXStaticTextController, "setFont:", &OXStaticTextController::setOXFont);
OX_OBJC_METHOD(OXStaticTextController, "setSelectable:", &OXStaticTextController::setSelectable);

// ---- CocoaStaticText

CocoaStaticText::CocoaStaticText(SubPane* parent, int panelIndex, Rect bounds)
    : StaticTextGeneric(parent, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXStaticTextController> controller = OXStaticTextController::Make(PaneRectInParentView(parent, bounds), this);
    mCocoaDelegate->SetController(controller.get());
}

OXStaticTextController* CocoaStaticText::controller()
{
    auto* c = dynamic_cast<OXStaticTextController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaStaticText", 32, "retval", nullptr);
    return c;
}

OXStaticText* CocoaStaticText::textField()
{
    OXStaticTextController* c = controller();
    return c ? c->staticText() : nullptr;
}

void CocoaStaticText::SetAlignment(short alignment)
{
    objc::AutoreleaseScope pool;
    mAlignment = alignment;
    if (OXStaticTextController* c = controller()) c->setAlignment(alignment);
}

void CocoaStaticText::SetCaption(const string& caption)
{
    mCaption = caption;
    if (OXStaticText* f = textField()) f->SetStringValue(UTF8Bytes(StripAmpersand(caption, nullptr)));
}

void CocoaStaticText::SetFont(const FontStructure* font)
{
    objc::AutoreleaseScope pool;
    mFont = *font;
    if (OXStaticTextController* c = controller()) c->setOXFont(font);
}

void CocoaStaticText::SetMultiline(bool multiline)
{
    objc::AutoreleaseScope pool;
    mMultiline = multiline;
    if (OXStaticTextController* c = controller()) c->setWraps(multiline);
}

void CocoaStaticText::SetTextColor(long color)
{
    objc::AutoreleaseScope pool;
    mTextColor = uint32_t(color);
    if (OXStaticTextController* c = controller()) c->setTextOXColor(uint32_t(color));
}

void CocoaStaticText::SetSelectable(bool selectable)
{
    mSelectable = selectable;
    if (OXStaticTextController* c = controller()) c->setSelectable(selectable);
}
