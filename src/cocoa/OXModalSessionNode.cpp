/*
 * Constructs a modal session's node and registers its four accessors under Objective-C selector
 * names.
 */
#include "cocoa/OXModalSessionNode.h"

// The node holds its own window reference, so the window stays alive at least as long as the node.
OXModalSessionNode::OXModalSessionNode(platform::appkit::ModalSession session, platform::objc::Object* window)
    : mWindow(platform::objc::Ref<platform::objc::Object>::Retain(window)), mSession(session)
{
}

OX_OBJC_DEFINE_CLASS(OXModalSessionNode, "OXModalSessionNode");
OX_OBJC_METHOD(OXModalSessionNode, "window", &OXModalSessionNode::window);
OX_OBJC_METHOD(OXModalSessionNode, "session", &OXModalSessionNode::session);
OX_OBJC_METHOD(OXModalSessionNode, "running", &OXModalSessionNode::running);
OX_OBJC_METHOD(OXModalSessionNode, "setRunning:", &OXModalSessionNode::setRunning);
