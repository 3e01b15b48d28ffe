/*
 * Keeps clipboard flavours on the general pasteboard and mirrors them to one optional peer. A
 * write changes the pasteboard and then publishes its whole content; a read first fetches from the
 * peer and, if it answers, replaces what the pasteboard holds. The peer slot is process-wide and
 * is settled once, by SetScrapPeer or by the first use.
 */
#include "platform/appkit/Scrap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"

namespace platform::appkit {
namespace {

constexpr const char kFlavorPrefix[] = "CorePasteboardFlavorType 0x";

struct PeerSlot {
    std::unique_ptr<ScrapPeer> peer;
    bool chosen = false;
};

PeerSlot& Slot()
{
    static PeerSlot slot;
    return slot;
}

ScrapPeer* Peer()
{
    PeerSlot& slot = Slot();
    if (!slot.chosen) {
        // Set before the attempt, so a failed connection is reported once and not retried on each
        // use.
        slot.chosen = true;
        if (std::strcmp(TheWindowServer().Name(), "x11") == 0) {
            std::string error;
            slot.peer = MakeX11ScrapPeer(nullptr, error);
            if (!slot.peer) std::fprintf(stderr, "ombrix: the X clipboard is not available: %s\n", error.c_str());
            // At exit what we hold goes to a running clipboard manager.
            else std::atexit([] { HandOverScrap(); });
        }
    }
    return slot.peer.get();
}

Pasteboard& General() { return *Pasteboard::generalPasteboard(); }

void Publish()
{
    ScrapPeer* peer = Peer();
    if (!peer) return;
    std::vector<ScrapItem> items;
    // The peer gets the complete list each time, not just the change; types without data are left
    // out.
    for (const std::string& type : General().types())
        if (auto bytes = General().dataForType(type)) items.emplace_back(type, std::move(*bytes));
    peer->Publish(items);
}

// Takes what another client holds onto the pasteboard.
void Refresh()
{
    ScrapPeer* peer = Peer();
    if (!peer) return;
    std::optional<std::vector<ScrapItem>> items = peer->Fetch();
    // No answer leaves the pasteboard as it is, whereas an empty list goes on to clear it.
    if (!items) return;
    std::vector<std::string> types;
    for (const ScrapItem& item : *items) types.push_back(item.first);
    General().declareTypes(types);
    for (const ScrapItem& item : *items) General().setData(item.second, item.first);
}

size_t& SizeLimit()
{
    static size_t limit = size_t(64) << 20;
    return limit;
}

} // namespace

ScrapPeer::~ScrapPeer() = default;

std::string ScrapTypeName(uint32_t flavor)
{
    // The sizeof counts the terminating zero, so the prefix and eight hex digits fit exactly.
    char name[sizeof kFlavorPrefix + 8];
    std::snprintf(name, sizeof name, "%s%08x", kFlavorPrefix, flavor);
    return name;
}

std::optional<uint32_t> ScrapFlavorOfTypeName(const std::string& name)
{
    const size_t prefix = sizeof kFlavorPrefix - 1;
    // Only the exact form ScrapTypeName writes is accepted: eight digits, lower case.
    if (name.size() != prefix + 8 || name.compare(0, prefix, kFlavorPrefix) != 0) return std::nullopt;
    uint32_t flavor = 0;
    for (size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        flavor = flavor << 4 | uint32_t(digit);
    }
    return flavor;
}

void ClearCurrentScrap()
{
    General().declareTypes({});
    Publish();
}

void PutScrapType(const std::string& type, const std::string& bytes)
{
    General().setData(bytes, type);
    Publish();
}

std::optional<std::string> GetScrapType(const std::string& type)
{
    Refresh();
    return General().dataForType(type);
}

void PutScrapFlavor(uint32_t flavor, const std::string& bytes) { PutScrapType(ScrapTypeName(flavor), bytes); }

std::optional<std::string> GetScrapFlavor(uint32_t flavor) { return GetScrapType(ScrapTypeName(flavor)); }

// A later read may refresh the pasteboard too, so the pointer should not be kept across any other
// scrap call.
const std::string* ScrapFlavorBytes(uint32_t flavor)
{
    Refresh();
    return General().BytesForType(ScrapTypeName(flavor));
}

std::unique_ptr<ScrapPeer> SetScrapPeer(std::unique_ptr<ScrapPeer> peer)
{
    PeerSlot& slot = Slot();
    // Marks the choice as made even for nullptr, which keeps Peer() from installing the X
    // clipboard later.
    slot.chosen = true;
    std::swap(slot.peer, peer);
    return peer;
}

void HandOverScrap()
{
    // Looks at the slot directly, since Peer() could create a peer merely to quit.
    if (Slot().peer) Slot().peer->HandOver();
}

size_t ScrapSizeLimit() { return SizeLimit(); }
void SetScrapSizeLimit(size_t bytes) { SizeLimit() = bytes; }

} // namespace platform::appkit
