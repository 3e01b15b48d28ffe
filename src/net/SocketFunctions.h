// The table of BSD socket functions every system call of the socket layer
// goes through. It is bound once per process by BindSocketFunctions; the
// entries stay null until then.
#pragma once

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

struct SocketFunctions {
    decltype(&::close) close = nullptr;
    int (*fcntl)(int, int, ...) = nullptr;
    decltype(&::select) select = nullptr;
    decltype(&::inet_addr) inet_addr = nullptr;
    decltype(&::gethostbyname) gethostbyname = nullptr;
    decltype(&::socket) socket = nullptr;
    decltype(&::connect) connect = nullptr;
    uint16_t (*htons)(uint16_t) = nullptr;
    uint16_t (*ntohs)(uint16_t) = nullptr;
    uint32_t (*htonl)(uint32_t) = nullptr;
    uint32_t (*ntohl)(uint32_t) = nullptr;
    decltype(&::bind) bind = nullptr;
    decltype(&::listen) listen = nullptr;
    decltype(&::getpeername) getpeername = nullptr;
    decltype(&::inet_ntoa) inet_ntoa = nullptr;
    decltype(&::send) send = nullptr;
    decltype(&::recv) recv = nullptr;
    decltype(&::accept) accept = nullptr;
    decltype(&::recvfrom) recvfrom = nullptr;
    decltype(&::sendto) sendto = nullptr;
    decltype(&::getsockname) getsockname = nullptr;
    decltype(&::getsockopt) getsockopt = nullptr;
    decltype(&::setsockopt) setsockopt = nullptr;
    int (*ioctl)(int, unsigned long, ...) = nullptr;
    decltype(&::unlink) unlink = nullptr;
    decltype(&::getifaddrs) getifaddrs = nullptr;
    decltype(&::freeifaddrs) freeifaddrs = nullptr;
    decltype(&::getaddrinfo) getaddrinfo = nullptr;
    decltype(&::freeaddrinfo) freeaddrinfo = nullptr;
    decltype(&::inet_ntop) inet_ntop = nullptr;
    int* (*errnoLocation)() = nullptr;  // the calling thread's errno
    // Linux's readiness set and its forms of accept and poll, used in place
    // of one select() per socket.
    decltype(&::epoll_create1) epoll_create1 = nullptr;
    decltype(&::epoll_ctl) epoll_ctl = nullptr;
    decltype(&::epoll_wait) epoll_wait = nullptr;
    decltype(&::eventfd) eventfd = nullptr;
    decltype(&::poll) poll = nullptr;
    decltype(&::accept4) accept4 = nullptr;
    decltype(&::getnameinfo) getnameinfo = nullptr;
};

extern SocketFunctions gSocketFunctions;

// Binds the table (once; later calls answer the first result): true when
// every required function is present.
bool BindSocketFunctions();
// The errno of the last system call through the table.
inline int SocketErrno() { return *gSocketFunctions.errnoLocation(); }
