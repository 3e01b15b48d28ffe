// What the socket layer needs of the language socket classes that own its
// sockets: the class test, the events and LastErrorCode. Each entry stays
// null until the classes exist; a null entry makes the step do nothing
// (no language object is then a TCPSocket, and no event fires).
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

// The language object behind a socket.
typedef RuntimeObject SocketCoreControl;
typedef RuntimeObject SocketControl;

enum class SocketEvent : int32_t { Connected, DataAvailable, SendComplete, Error };

struct SocketControlServices {
    bool (*isTCPSocket)(SocketCoreControl* control) = nullptr;
    // Fires a language event without arguments beyond the object, or
    // SendComplete with the user-aborted flag.
    void (*fireEvent)(SocketCoreControl* control, SocketEvent event, bool userAborted) = nullptr;
    // Fires SendProgress and answers its Boolean result (true: abort the send).
    bool (*fireSendProgress)(SocketCoreControl* control, uint32_t bytesSent, uint32_t bytesLeft) = nullptr;
    void (*setLastErrorCode)(SocketCoreControl* control, int32_t code) = nullptr;
};

SocketControlServices& GetSocketControlServices();
