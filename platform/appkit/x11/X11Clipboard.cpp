/*
 * Implements the scrap's peer on xcb, with two threads sharing one connection. The calling thread
 * runs Publish, Fetch and HandOver, while a second thread runs Serve, the one place that reads
 * events. Publish stores a snapshot of the offers and claims the selection; Serve then answers
 * other clients from it through Answer and Continue. A read goes through Convert, which sends a
 * request and blocks in WaitFor until Serve passes the matching event through the inbox.
 */
#include "platform/appkit/x11/X11Clipboard.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/appkit/x11/ClipboardTargets.h"
#include "platform/appkit/x11/SelectionTransfer.h"
#include "platform/appkit/x11/XPropertyDecoders.h"

namespace platform::appkit {
namespace {

// Atomic because the setters at the end of the file may run while the serving thread reads the
// value.
std::atomic<size_t> gChunkSize{size_t(64) << 10};
std::atomic<int> gTimeoutMs{2000};

// Indexes both kAtomNames and atoms_, so a new entry needs its name at the same position, before
// kAtomCount.
enum Atom { CLIPBOARD, TARGETS, TIMESTAMP, MULTIPLE, INCR, UTF8_STRING, CLIPBOARD_MANAGER, SAVE_TARGETS,
            PROPERTY, WAKE, kAtomCount };
constexpr const char* kAtomNames[kAtomCount] = {"CLIPBOARD", "TARGETS", "TIMESTAMP", "MULTIPLE", "INCR",
                                                "UTF8_STRING", "CLIPBOARD_MANAGER", "SAVE_TARGETS",
                                                "OMBRIX_SELECTION", "OMBRIX_WAKE"};

struct Offer {
    xcb_atom_t target;
    xcb_atom_t type;
    // Shared, so Answer can copy the whole offer list under the lock without copying the data.
    std::shared_ptr<const std::string> bytes;
};

// An incremental transfer we serve: the next chunk goes when the requestor
// deletes the property.
struct Outgoing {
    xcb_atom_t type;
    // Keeps the old bytes alive when a new Publish replaces the offers in the middle of a
    // transfer.
    std::shared_ptr<const std::string> bytes;
    size_t offset = 0;
};

using Clock = std::chrono::steady_clock;

// The public methods and the helpers down to Convert belong to one calling thread, which is why
// names_ has no lock. Serve and the helpers after it run on thread_, and outgoing_ is touched by
// them alone. offers_, owner_ and inbox_ cross between the two and need m_. window_ and atoms_ are
// set before the thread starts and do not change afterwards.
class X11ScrapPeer final : public ScrapPeer {
public:
    X11ScrapPeer(xcb_connection_t* c, xcb_screen_t* screen) : c_(c)
    {
        xcb_intern_atom_cookie_t cookies[kAtomCount];
        // All requests go out before the first reply is awaited, so the atoms cost about one round
        // trip instead of one each.
        for (int i = 0; i < kAtomCount; ++i)
            cookies[i] = xcb_intern_atom(c_, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < kAtomCount; ++i) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, cookies[i], nullptr);
            atoms_[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(r);
        }
        window_ = xcb_generate_id(c_);
        // The values must follow the bit order of the mask: override-redirect, then the event
        // mask. Property changes are selected because the chunks of an incremental read are
        // announced that way.
        const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_flush(c_);
        // Started last, when the window and atoms that Serve reads are in place.
        thread_ = std::thread([this] { Serve(); });
    }

    ~X11ScrapPeer() override
    {
        xcb_client_message_event_t wake{};
        wake.response_type = XCB_CLIENT_MESSAGE;
        wake.format = 32;
        wake.window = window_;
        wake.type = atoms_[WAKE];
        // Serve blocks in xcb_wait_for_event, so it takes an event to stop it. With an empty event
        // mask the server delivers this one to the client that created the window, which is this
        // connection.
        xcb_send_event(c_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&wake));
        xcb_flush(c_);
        // The join comes before the disconnect, as the thread still uses the connection, and lets
        // the inbox be freed without the lock.
        thread_.join();
        xcb_destroy_window(c_, window_);
        xcb_disconnect(c_);
        for (xcb_generic_event_t* e : inbox_) free(e);
    }

    void Publish(const std::vector<ScrapItem>& items) override
    {
        std::vector<Offer> offers;
        for (x11::TargetData& t : x11::OfferedTargets(items)) {
            const xcb_atom_t target = AtomOf(t.target);
            // A target whose atom could not be interned is dropped; the others are still offered.
            if (target == XCB_ATOM_NONE) continue;
            offers.push_back({target, target, std::make_shared<const std::string>(std::move(t.bytes))});
        }
        {
            std::lock_guard lock(m_);
            offers_ = std::move(offers);
            // The offers are stored before ownership is requested, so the first request that
            // arrives already finds them.
            owner_ = true;
        }
        xcb_set_selection_owner(c_, window_, atoms_[CLIPBOARD], XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    std::optional<std::vector<ScrapItem>> Fetch() override
    {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_[CLIPBOARD]), nullptr);
        const xcb_window_t owner = r ? r->owner : XCB_NONE;
        free(r);
        // Our own window holds the selection, so nothing is converted; nullopt sets this apart
        // from the empty list returned when there is no owner or no answer to TARGETS.
        if (owner == window_) return std::nullopt;
        {
            std::lock_guard lock(m_);
            // Set here too, since the thread may not have handled the SelectionClear yet.
            owner_ = false;
        }
        if (owner == XCB_NONE) return std::vector<ScrapItem>{};
        std::optional<std::string> targets = Convert(atoms_[TARGETS]);
        if (!targets) return std::vector<ScrapItem>{};
        std::vector<std::string> offered;
        for (uint32_t atom : x11::DecodeAtoms(targets->data(), targets->size(), 32)) {
            std::string name = NameOf(atom);
            if (!name.empty()) offered.push_back(std::move(name));
        }
        std::vector<x11::TargetData> fetched;
        for (const std::string& target : x11::WantedTargets(offered))
            if (std::optional<std::string> bytes = Convert(AtomOf(target))) fetched.push_back({target, std::move(*bytes)});
        return x11::ItemsFromTargets(fetched);
    }

    void HandOver() override
    {
        {
            std::lock_guard lock(m_);
            // With nothing of ours on the clipboard there is nothing to save, and no round trip is
            // made.
            if (!owner_) return;
        }
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atoms_[CLIPBOARD_MANAGER]), nullptr);
        const bool manager = r && r->owner != XCB_NONE;
        free(r);
        if (!manager) return;
        // The manager takes every target from us (the thread serves it)
        // before it answers SAVE_TARGETS.
        DrainInbox();
        xcb_convert_selection(c_, window_, atoms_[CLIPBOARD_MANAGER], atoms_[SAVE_TARGETS], atoms_[PROPERTY],
                              XCB_CURRENT_TIME);
        xcb_flush(c_);
        // The event's content is not looked at: the wait just keeps this client alive while the
        // manager copies the data, and ends at the timeout if no answer comes.
        free(WaitFor(XCB_SELECTION_NOTIFY, Clock::now() + std::chrono::milliseconds(gTimeoutMs.load())));
    }

private:
    xcb_atom_t AtomOf(const std::string& name)
    {
        // NameOf fills the same cache, so the names Fetch has just resolved usually need no
        // further round trip here.
        auto it = names_.find(name);
        if (it != names_.end()) return it->second;
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::min<size_t>(name.size(), 0xFFFF)),
                                                      name.data()), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        if (atom != XCB_ATOM_NONE) names_[name] = atom;
        return atom;
    }

    std::string NameOf(xcb_atom_t atom)
    {
        // A linear search by value, since the map is keyed by name. An atom whose name cannot be
        // read gives an empty string and is not cached.
        for (const auto& [name, a] : names_)
            if (a == atom) return name;
        xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atom), nullptr);
        std::string name;
        if (r) name.assign(xcb_get_atom_name_name(r), size_t(xcb_get_atom_name_name_length(r)));
        free(r);
        if (!name.empty()) names_[name] = atom;
        return name;
    }

    // Called before a new request, so that a late answer to an earlier one that timed out and is
    // already queued is not taken for the new answer.
    void DrainInbox()
    {
        std::lock_guard lock(m_);
        for (xcb_generic_event_t* e : inbox_) free(e);
        inbox_.clear();
    }

    // The next event of that type the thread passed on, nullptr at the deadline.
    xcb_generic_event_t* WaitFor(uint8_t type, Clock::time_point deadline, xcb_atom_t property = XCB_ATOM_NONE)
    {
        std::unique_lock lock(m_);
        for (;;) {
            while (!inbox_.empty()) {
                xcb_generic_event_t* e = inbox_.front();
                inbox_.pop_front();
                // The top bit marks events sent by another client: a SelectionNotify arrives as
                // 0x9F and is compared as 0x1F.
                if ((e->response_type & 0x7F) == type) {
                    if (type != XCB_PROPERTY_NOTIFY) return e;
                    auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                    // Reading our property deletes it, which raises a notify of its own; testing
                    // for a new value skips that one.
                    if (p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE) return e;
                }
                // Events that do not match are discarded, not kept for a later wait. This also
                // removes the notify for the INCR property itself, which comes ahead of the
                // SelectionNotify. The caller owns and must free an event that is returned.
                free(e);
            }
            // An event may arrive just as the time runs out, so the inbox is checked once more
            // before giving up.
            if (cv_.wait_until(lock, deadline) == std::cv_status::timeout && inbox_.empty()) return nullptr;
        }
    }

    // Reads and deletes our property, bounded by the limit left.
    bool ReadProperty(x11::PropertyData& out, xcb_get_property_reply_t*& reply, size_t left)
    {
        // The length counts 4-byte words and is rounded up past the limit: with 10 bytes left, 3
        // words are asked for. A property of 11 bytes then arrives whole and is refused by the
        // reader, while one of 13 leaves bytes_after at 1.
        const uint32_t words = uint32_t(std::min<size_t>(left / 4 + 1, 0x3FFFFFFF));
        reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, window_, atoms_[PROPERTY], XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr);
        if (!reply) return false;
        if (reply->bytes_after) {
            // The server deletes on reading only when nothing remains, so a property that is too
            // large has to be deleted explicitly.
            xcb_delete_property(c_, window_, atoms_[PROPERTY]);
            return false;
        }
        out.type = reply->type;
        out.format = reply->format ? reply->format : 8;
        // Points into the reply, so the caller must keep the reply until the reader has copied the
        // bytes, then free it.
        out.data = xcb_get_property_value(reply);
        // The value's length in bytes (xcb multiplies by the format).
        out.bytes = size_t(std::max(xcb_get_property_value_length(reply), 0));
        return true;
    }

    // Converts the selection to the target and takes the answer; nullopt
    // when refused, malformed, too large or late.
    std::optional<std::string> Convert(xcb_atom_t target)
    {
        if (target == XCB_ATOM_NONE) return std::nullopt;
        // One deadline covers the whole conversion, chunks included; an owner that keeps sending
        // slowly does not extend it.
        const auto deadline = Clock::now() + std::chrono::milliseconds(gTimeoutMs.load());
        DrainInbox();
        // Removes what an earlier transfer may have left, so that it cannot be read as this
        // answer.
        xcb_delete_property(c_, window_, atoms_[PROPERTY]);
        xcb_convert_selection(c_, window_, atoms_[CLIPBOARD], target, atoms_[PROPERTY], XCB_CURRENT_TIME);
        xcb_flush(c_);
        xcb_generic_event_t* e = WaitFor(XCB_SELECTION_NOTIFY, deadline);
        if (!e) return std::nullopt;
        const xcb_atom_t property = reinterpret_cast<xcb_selection_notify_event_t*>(e)->property;
        free(e);
        if (property == XCB_ATOM_NONE) return std::nullopt;
        const size_t limit = ScrapSizeLimit();
        x11::SelectionReader reader(atoms_[INCR], limit);
        x11::PropertyData data;
        xcb_get_property_reply_t* reply = nullptr;
        // Deleting the property also tells the owner of an incremental transfer to send its first
        // chunk, and each later read asks for the next.
        bool ok = ReadProperty(data, reply, limit);
        x11::SelectionReader::State state = ok ? reader.First(data) : x11::SelectionReader::State::Failed;
        free(reply);
        xcb_flush(c_);
        while (state == x11::SelectionReader::State::Incremental) {
            e = WaitFor(XCB_PROPERTY_NOTIFY, deadline, atoms_[PROPERTY]);
            if (!e) return std::nullopt;
            free(e);
            reply = nullptr;
            // The limit applies to the sum of the chunks; the reader never holds more than it, so
            // the difference cannot wrap.
            ok = ReadProperty(data, reply, limit - reader.data().size());
            state = ok ? reader.Chunk(data) : x11::SelectionReader::State::Failed;
            free(reply);
            xcb_flush(c_);
        }
        if (state != x11::SelectionReader::State::Done) return std::nullopt;
        return reader.Take();
    }

    // ---- The thread
    void Serve()
    {
        // The loop also ends when the connection breaks, as xcb then returns null, so the
        // destructor's join does not hang.
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const uint8_t type = e->response_type & 0x7F;
            if (type == XCB_CLIENT_MESSAGE &&
                reinterpret_cast<xcb_client_message_event_t*>(e)->type == atoms_[WAKE]) {
                free(e);
                return;
            }
            switch (type) {
            case XCB_SELECTION_REQUEST:
                Answer(*reinterpret_cast<xcb_selection_request_event_t*>(e));
                free(e);
                break;
            case XCB_SELECTION_CLEAR: {
                std::lock_guard lock(m_);
                owner_ = false;
                free(e);
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
                // A foreign window here is a requestor whose property changes Answer selected; a
                // deletion there means it has taken a chunk.
                if (p->window != window_) {
                    if (p->state == XCB_PROPERTY_DELETE) Continue(p->window, p->atom);
                    free(e);
                    break;
                }
                // Pass hands the event over to the inbox, so unlike in the other cases it must not
                // be freed here.
                Pass(e);
                break;
            }
            case XCB_SELECTION_NOTIFY:
                Pass(e);
                break;
            default:
                free(e);
            }
        }
    }

    void Pass(xcb_generic_event_t* e)
    {
        {
            std::lock_guard lock(m_);
            inbox_.push_back(e);
        }
        cv_.notify_all();
    }

    // Tells the requestor that its request is settled; a property of None means refusal. Answer
    // writes the data first, since the requestor may read it as soon as this arrives.
    void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
    {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(c_);
    }

    void Answer(const xcb_selection_request_event_t& request)
    {
        // Obsolete clients may leave the property as None; the convention is then to use the
        // target's atom as the property.
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        std::vector<Offer> offers;
        {
            std::lock_guard lock(m_);
            if (!owner_ || request.selection != atoms_[CLIPBOARD]) return Notify(request, XCB_ATOM_NONE);
            // A copy, so the lock is not held while the data is sent and Publish may replace the
            // list meanwhile.
            offers = offers_;
        }
        if (request.target == atoms_[TARGETS]) {
            std::vector<xcb_atom_t> list = {atoms_[TARGETS], atoms_[TIMESTAMP]};
            for (const Offer& o : offers) list.push_back(o.target);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(list.size()), list.data());
            return Notify(request, property);
        }
        if (request.target == atoms_[TIMESTAMP]) {
            const uint32_t time = 0;
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32, 1,
                                &time);
            return Notify(request, property);
        }
        auto it = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) { return o.target == request.target; });
        if (it == offers.end()) return Notify(request, XCB_ATOM_NONE);
        const std::string& bytes = *it->bytes;
        // Data of exactly one chunk still goes whole; one byte more makes the transfer
        // incremental.
        if (bytes.size() > gChunkSize.load()) {
            // INCR announces a lower bound, so clamping to 32 bits remains correct for larger
            // data.
            const uint32_t size = uint32_t(std::min<size_t>(bytes.size(), 0xFFFFFFFF));
            const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
            // Selected before the INCR property is written, otherwise the requestor's deletion
            // could come too early to be reported and the transfer would stall.
            xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, mask);
            outgoing_[{request.requestor, property}] = Outgoing{it->type, it->bytes, 0};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, atoms_[INCR], 32, 1, &size);
            return Notify(request, property);
        }
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, it->type, 8,
                            uint32_t(bytes.size()), bytes.data());
        Notify(request, property);
    }

    // The requestor took a chunk: the next one, or the empty one that ends.
    void Continue(xcb_window_t requestor, xcb_atom_t property)
    {
        auto it = outgoing_.find({requestor, property});
        // Deletions of properties that belong to no running transfer end here.
        if (it == outgoing_.end()) return;
        Outgoing& out = it->second;
        // With 65536-byte chunks, 150000 bytes go out as 65536, 65536 and 18928. The next deletion
        // finds nothing left, so n is 0 and the empty property marks the end.
        const size_t n = std::min(gChunkSize.load(), out.bytes->size() - out.offset);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, out.type, 8, uint32_t(n),
                            out.bytes->data() + out.offset);
        out.offset += n;
        if (n == 0) {
            const uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
            xcb_change_window_attributes(c_, requestor, XCB_CW_EVENT_MASK, none);
            // Invalidates out and releases this transfer's share of the bytes, so neither may be
            // used after it.
            outgoing_.erase(it);
        }
        xcb_flush(c_);
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_atom_t atoms_[kAtomCount] = {};
    std::unordered_map<std::string, xcb_atom_t> names_;  // main thread
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Offer> offers_;          // under m_
    bool owner_ = false;                 // under m_
    std::deque<xcb_generic_event_t*> inbox_;  // under m_
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Outgoing> outgoing_;  // the thread's
};

} // namespace

std::unique_ptr<ScrapPeer> MakeX11ScrapPeer(const char* display, std::string& error)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        // xcb returns an object even for a failed connection, and it still has to be released.
        if (c) xcb_disconnect(c);
        error = "cannot connect to the X display";
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the display's default screen. If the number is past the last screen, rem reaches 0
    // and the check below reports it.
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        error = "the X display has no screen";
        return nullptr;
    }
    // The peer takes over the connection and closes it in its destructor.
    return std::make_unique<X11ScrapPeer>(c, it.data);
}

// At least 1, because a chunk size of 0 would make Continue send the empty closing chunk at once,
// with none of the data.
void SetX11ClipboardChunkSize(size_t bytes) { gChunkSize = std::max<size_t>(bytes, 1); }
void SetX11ClipboardTimeout(int milliseconds) { gTimeoutMs = std::max(milliseconds, 1); }

} // namespace platform::appkit
