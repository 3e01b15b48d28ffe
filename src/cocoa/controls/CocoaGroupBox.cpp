/*
 * Wraps an AppKit box as a group box pane, with the caption and font kept in the box. The
 * controller is delegate to both the box and its content view, so events from either arrive in one
 * place. The pane's constructor installs the controller first, because the caption and font
 * setters find the box through it. On the way out removeRefs cuts the content view's link as well.
 */
#include "cocoa/controls/CocoaGroupBox.h"

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/CocoaFonts.h"
#include "cocoa/panes/OXNSView.h"
#include "core/util/Assert.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/TextTransforms.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

objc::Ref<OXNSBox> OXNSBox::Make(appkit::Rect frame) { return objc::Ref<OXNSBox>::Adopt(new OXNSBox(frame)); }

OX_OBJC_DEFINE_CLASS(OXNSBox, "OXNSBox");
OX_CONTROL_VIEW_METHODS(OXNSBox);
OX_OBJC_METHOD(OXNSBox, "mouseDragged:", &OXNSBox::mouseDragged);

// Builds the box around the given frame and then a content view sized from the box itself, so the
// box must exist first.
objc::Ref<OXGroupBoxController> OXGroupBoxController::Make(appkit::Rect frame, GroupBox* owner)
{
    objc::Ref<OXGroupBoxController> controller = objc::Ref<OXGroupBoxController>::Adopt(new OXGroupBoxController);
    controller->setOwner(owner);
    objc::Ref<OXNSBox> box = OXNSBox::Make(frame);
    box->setDelegate(controller.get());
    controller->addSubView(box.get());
    controller->setView(box.get());
    // The content view is a pane view of the same controller; the box holds it.
    objc::Ref<OXNSView> content = OXNSView::Make(box->ContentFrame(), false);
    content->setDelegate(controller.get());
    box->setContentView(content.get());
    return controller;
}

OX_OBJC_DEFINE_CLASS(OXGroupBoxController, "OXGroupBoxController");
OX_OBJC_METHOD(OXGroupBoxController, "groupbox", &OXGroupBoxController::groupbox);
OX_OBJC_METHOD(OXGroupBoxController, "becomeFirstResponderToDelegate", &OXGroupBoxController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXGroupBoxController, "resignFirstResponderToDelegate", &OXGroupBoxController::resignFirstResponderToDelegate);

CocoaGroupBox::CocoaGroupBox(GroupBoxControl* control, int panelIndex, Rect bounds, const string& caption,
                             const FontStructure& font)
    : GroupBox(control->control.mWindowPane, panelIndex, bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXGroupBoxController> controller =
        OXGroupBoxController::Make(PaneRectInParentView(control->control.mWindowPane, bounds), this);
    mCocoaDelegate->SetController(controller.get());
    // Caption and font can be set only now: both setters go through controller(), which would
    // raise its alert if SetController had not run.
    setCaption(caption);
    setFont(font);
}

void OXGroupBoxController::removeRefs()
{
    // The base class knows nothing of the inner view, so its delegate is cleared here, before the
    // base clean-up, while the box can still be reached through view(). The cast skips a content
    // view of another class.
    if (OXNSBox* box = groupbox())
        if (auto* content = dynamic_cast<OXNSView*>(box->contentView())) content->setDelegate(nullptr);
    OXPaneController::removeRefs();
}

OXGroupBoxController* CocoaGroupBox::controller()
{
    // A missing platform delegate, a missing controller and one of another class all end as null,
    // which is returned after the alert, so callers test the result.
    auto* c = dynamic_cast<OXGroupBoxController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaGroupBox", 26, "retval", nullptr);
    return c;
}

string CocoaGroupBox::getCaption()
{
    OXGroupBoxController* c = controller();
    OXNSBox* box = c ? c->groupbox() : nullptr;
    // The title is the only store of the caption, so a caption set as "&Options" is read back as
    // "Options". Without a box the answer is an empty string.
    return box ? string(box->title()) : string();
}

void CocoaGroupBox::setCaption(const string& caption)
{
    OXGroupBoxController* c = controller();
    // The '&' markers come out before the conversion to UTF-8, which is what the box takes.
    if (OXNSBox* box = c ? c->groupbox() : nullptr) box->setTitle(UTF8Bytes(StripAmpersand(caption, nullptr)).c_str());
}

void CocoaGroupBox::setFont(const FontStructure& font)
{
    OXGroupBoxController* c = controller();
    if (OXNSBox* box = c ? c->groupbox() : nullptr) box->setTitleFont(&FontWithOXFontStructure(font, 1.0f));
}
