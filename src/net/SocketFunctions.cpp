/*
 * Fills the global table of system calls and reports whether the required ones are present. The
 * first call to BindSocketFunctions does the work and later calls return the stored answer. It
 * must run before any other use of the table, SocketErrno included, because that too calls through
 * an entry.
 */
#include "net/SocketFunctions.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

SocketFunctions gSocketFunctions;

namespace {

// The platform may define these conversions as macros, so real functions give the table an address
// to hold. On a little-endian machine port 80 (0x0050) becomes 0x5000.
uint16_t HostToNet16(uint16_t value) { return htons(value); }
uint16_t NetToHost16(uint16_t value) { return ntohs(value); }
uint32_t HostToNet32(uint32_t value) { return htonl(value); }
uint32_t NetToHost32(uint32_t value) { return ntohl(value); }
// errno is separate for each thread, so the table holds a function that finds it on each call, not
// a fixed address.
int* ErrnoLocation() { return &errno; }

// The functions are linked directly; binding fills the table with them.
bool DoBind()
{
    SocketFunctions& f = gSocketFunctions;
    f.close = &::close;
    f.fcntl = &::fcntl;
    f.select = &::select;
    f.inet_addr = &::inet_addr;
    f.gethostbyname = &::gethostbyname;
    f.socket = &::socket;
    f.connect = &::connect;
    f.htons = &HostToNet16;
    f.ntohs = &NetToHost16;
    f.htonl = &HostToNet32;
    f.ntohl = &NetToHost32;
    f.bind = &::bind;
    f.listen = &::listen;
    f.getpeername = &::getpeername;
    f.inet_ntoa = &::inet_ntoa;
    f.send = &::send;
    f.recv = &::recv;
    f.accept = &::accept;
    f.recvfrom = &::recvfrom;
    f.sendto = &::sendto;
    f.getsockname = &::getsockname;
    f.getsockopt = &::getsockopt;
    f.setsockopt = &::setsockopt;
    f.ioctl = &::ioctl;
    f.unlink = &::unlink;
    f.getifaddrs = &::getifaddrs;
    f.freeifaddrs = &::freeifaddrs;
    f.getaddrinfo = &::getaddrinfo;
    f.freeaddrinfo = &::freeaddrinfo;
    f.inet_ntop = &::inet_ntop;
    f.errnoLocation = &ErrnoLocation;
    f.epoll_create1 = &::epoll_create1;
    f.epoll_ctl = &::epoll_ctl;
    f.epoll_wait = &::epoll_wait;
    f.eventfd = &::eventfd;
    f.poll = &::poll;
    f.accept4 = &::accept4;
    f.getnameinfo = &::getnameinfo;
    return f.inet_addr && f.gethostbyname && f.socket && f.connect && f.htons && f.htonl && f.bind && f.listen &&
           f.getpeername && f.inet_ntoa && f.select && f.close && f.fcntl && f.send && f.recv && f.accept &&
           f.recvfrom && f.sendto && f.getsockname && f.getsockopt && f.setsockopt && f.ioctl && f.epoll_create1 &&
           f.epoll_ctl && f.epoll_wait && f.eventfd && f.poll && f.accept4;
}

} // namespace

bool BindSocketFunctions()
{
    // A local static is initialised once even when several threads arrive together; the others
    // wait for the result.
    static const bool bound = DoBind();
    return bound;
}
