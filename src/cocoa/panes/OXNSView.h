// The generic pane view: it keeps the pane's controller as its delegate
// (retained) and hands every mouse, key, focus, cursor, menu and drag
// event to OXEventAssistant; drawing asks the controller to draw the pane.
#pragma once

#include "platform/appkit/View.h"

class OXNSView final : public platform::appkit::View {
    OX_OBJC_CLASS(OXNSView, platform::appkit::View)
public:
    using View = platform::appkit::View;
    using Event = platform::appkit::Event;
    using DraggingInfo = platform::appkit::DraggingInfo;

    // "initWithFrame:isPluginView:"; one reference for the caller.
    static platform::objc::Ref<OXNSView> Make(platform::appkit::Rect frame, bool pluginView);

    void setDelegate(platform::objc::Object* controller);
    platform::objc::Object* delegate() const { return mDelegate.get(); }
    void setPluginView(bool plugin) { mPluginView = plugin; }
    bool pluginView() const { return mPluginView; }

    void drawRect(platform::appkit::Rect dirty) override;
    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void mouseDragged(Event* event) override;
    void scrollWheel(Event* event) override;
    void keyDown(Event* event) override;
    void keyUp(Event* event) override;
    void mouseEntered(Event* event) {}
    void mouseExited(Event* event) {}
    platform::objc::Object* menuForEvent(Event* event) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool acceptsFirstResponder() override;
    void resetCursorRects() override;
    unsigned long draggingEntered(DraggingInfo* info) override;
    unsigned long draggingUpdated(DraggingInfo* info) override;
    void draggingExited(DraggingInfo* info) override;
    bool wantsPeriodicDraggingUpdates();
    bool prepareForDragOperation(DraggingInfo* info) override;
    bool performDragOperation(DraggingInfo* info) override;
    void concludeDragOperation(DraggingInfo* info) override;

private:
    OXNSView(platform::appkit::Rect frame, bool pluginView) : View(frame), mPluginView(pluginView) {}
    platform::objc::Ref<platform::objc::Object> mDelegate;
    bool mPluginView;
};
