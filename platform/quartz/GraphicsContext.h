// The current drawing destination ("NSGraphicsContext"): a Quartz context
// and whether its user space is flipped (y growing downwards). One context
// is current per thread; the class-level save and restore push and pop the
// current context together with its graphics state.
//
// A context that becomes current is put in its drawing bracket
// (Context::BeginDrawing) until another takes its place, so the pixels of
// a bitmap are exact whenever its context is not current.
#pragma once

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Context.h"

namespace platform::quartz {

class GraphicsContext final : public objc::Object {
    OX_OBJC_CLASS(GraphicsContext, objc::Object)
public:
    // A new context on the Quartz context (autoreleased).
    static GraphicsContext* graphicsContextWithGraphicsPort(ContextRef port, bool flipped);
    // The same with one reference for the caller.
    static objc::Ref<GraphicsContext> Make(ContextRef port, bool flipped);

    static GraphicsContext* currentContext();
    // Makes the context current (nil: none); it is retained while current.
    static void setCurrentContext(GraphicsContext* context);
    // Class "saveGraphicsState": pushes the current context and saves its state.
    static void PushGraphicsState();
    // Class "restoreGraphicsState": restores the state of the context pushed
    // last and makes it current again.
    static void PopGraphicsState();

    // The state of this context's Quartz context.
    void saveGraphicsState();
    void restoreGraphicsState();

    Context* graphicsPort() const { return port_.get(); }
    const ContextRef& Port() const { return port_; }
    bool isFlipped() const { return flipped_; }
    void flushGraphics() { port_->Flush(); }

protected:
    ~GraphicsContext() override = default;

private:
    GraphicsContext(ContextRef port, bool flipped) : port_(std::move(port)), flipped_(flipped) {}
    ContextRef port_;
    bool flipped_;
};

} // namespace platform::quartz
