/*
 * Keeps one current drawing context per thread and a stack of earlier ones, and registers the
 * class and its selectors. setCurrentContext opens and closes the drawing brackets, so the pop
 * goes through it instead of assigning the slot. Pushes and pops have to be paired on the same
 * thread.
 */
#include "platform/quartz/GraphicsContext.h"

#include <vector>

namespace platform::quartz {

namespace {

struct ThreadContexts {
    objc::Ref<GraphicsContext> current;
    std::vector<objc::Ref<GraphicsContext>> pushed;  // may hold nil entries
};

ThreadContexts& Contexts()
{
    thread_local ThreadContexts contexts;
    return contexts;
}

} // namespace

GraphicsContext* GraphicsContext::graphicsContextWithGraphicsPort(ContextRef port, bool flipped)
{
    if (!port) return nullptr;
    auto* context = new GraphicsContext(std::move(port), flipped);
    // The pool takes over the reference from new, so a caller that keeps the context has to retain
    // it.
    context->autorelease();
    return context;
}

objc::Ref<GraphicsContext> GraphicsContext::Make(ContextRef port, bool flipped)
{
    if (!port) return nullptr;
    return objc::Ref<GraphicsContext>::Adopt(new GraphicsContext(std::move(port), flipped));
}

GraphicsContext* GraphicsContext::currentContext() { return Contexts().current.get(); }

void GraphicsContext::setCurrentContext(GraphicsContext* context)
{
    ThreadContexts& contexts = Contexts();
    // Setting the same context again must not open its bracket a second time.
    if (contexts.current.get() == context) return;
    // The local reference keeps the outgoing context alive until its EndDrawing has run.
    objc::Ref<GraphicsContext> old = std::move(contexts.current);
    contexts.current = objc::Ref<GraphicsContext>::Retain(context);
    if (context) context->port_->BeginDrawing();
    if (old) old->port_->EndDrawing();
}

void GraphicsContext::PushGraphicsState()
{
    ThreadContexts& contexts = Contexts();
    // A nil entry records that nothing was current, so the matching pop clears the current context
    // again.
    contexts.pushed.push_back(contexts.current);
    if (contexts.current) contexts.current->saveGraphicsState();
}

void GraphicsContext::PopGraphicsState()
{
    ThreadContexts& contexts = Contexts();
    // A pop without a push leaves the current context as it is.
    if (contexts.pushed.empty()) return;
    objc::Ref<GraphicsContext> context = std::move(contexts.pushed.back());
    contexts.pushed.pop_back();
    setCurrentContext(context.get());
    // This undoes the save made by the matching push, on the same context; one made current in
    // between keeps its own state.
    if (context) context->restoreGraphicsState();
}

void GraphicsContext::saveGraphicsState() { port_->SaveGState(); }

void GraphicsContext::restoreGraphicsState() { port_->RestoreGState(); }

OX_OBJC_DEFINE_CLASS(GraphicsContext, "NSGraphicsContext");
OX_OBJC_CLASS_METHOD(GraphicsContext, "currentContext", &GraphicsContext::currentContext);
OX_OBJC_CLASS_METHOD(GraphicsContext, "setCurrentContext:", &GraphicsContext::setCurrentContext);
// The class and instance selectors share names but differ: the class pair also pushes and pops the
// current context, the instance pair touches just the port's state.
OX_OBJC_CLASS_METHOD(GraphicsContext, "saveGraphicsState", &GraphicsContext::PushGraphicsState);
OX_OBJC_CLASS_METHOD(GraphicsContext, "restoreGraphicsState", &GraphicsContext::PopGraphicsState);
OX_OBJC_METHOD(GraphicsContext, "saveGraphicsState", &GraphicsContext::saveGraphicsState);
OX_OBJC_METHOD(GraphicsContext, "restoreGraphicsState", &GraphicsContext::restoreGraphicsState);
OX_OBJC_METHOD(GraphicsContext, "graphicsPort", &GraphicsContext::graphicsPort);
OX_OBJC_METHOD(GraphicsContext, "isFlipped", &GraphicsContext::isFlipped);
OX_OBJC_METHOD(GraphicsContext, "flushGraphics", &GraphicsContext::flushGraphics);

} // namespace platform::quartz
