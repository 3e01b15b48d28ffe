// The scrap: the legacy clipboard interface of four-character flavours
// over the general pasteboard. A flavour is stored on the pasteboard under
// its pasteboard type name ("CorePasteboardFlavorType 0x54455854" for
// 'TEXT'); its bytes are kept as written ("utxt" is UTF-16 big-endian).
//
// A scrap peer shares the flavours beyond the process (the X clipboard):
// writing publishes them to it, reading first takes what another client
// holds. Without a peer the scrap lives in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::appkit {

constexpr uint32_t kScrapFlavorText = 0x54455854;     // 'TEXT', the system encoding
constexpr uint32_t kScrapFlavorUnicode = 0x75747874;  // 'utxt', UTF-16 big-endian
constexpr uint32_t kScrapFlavorPicture = 0x50494354;  // 'PICT'
// A PNG image of a picture: a pasteboard type without a scrap flavour.
inline constexpr const char* kPNGPboardType = "public.png";

// The pasteboard type name of a flavour.
std::string ScrapTypeName(uint32_t flavor);
// The flavour of a pasteboard type name, nullopt for other names.
std::optional<uint32_t> ScrapFlavorOfTypeName(const std::string& name);

// Empties the scrap (the general pasteboard).
void ClearCurrentScrap();
// Adds or replaces a flavour.
void PutScrapFlavor(uint32_t flavor, const std::string& bytes);
// The flavour's bytes, nullopt when absent.
std::optional<std::string> GetScrapFlavor(uint32_t flavor);
// The same without a copy: nullptr when absent; valid until the scrap changes.
const std::string* ScrapFlavorBytes(uint32_t flavor);
// Any pasteboard type of the scrap, by name.
void PutScrapType(const std::string& type, const std::string& bytes);
std::optional<std::string> GetScrapType(const std::string& type);

// A type name and its bytes.
using ScrapItem = std::pair<std::string, std::string>;

class ScrapPeer {
public:
    virtual ~ScrapPeer();
    // The scrap changed here: the peer now offers these items.
    virtual void Publish(const std::vector<ScrapItem>& items) = 0;
    // What another client holds, by our type names; nullopt when the
    // process itself holds the clipboard or nobody answers.
    virtual std::optional<std::vector<ScrapItem>> Fetch() = 0;
    // At quit: hands what we hold to a clipboard manager, when one runs.
    virtual void HandOver() = 0;
};

// Installs the peer (nullptr: in memory); returns the previous one. Without
// a call the first scrap use installs the X clipboard when the process's
// window server is X11.
std::unique_ptr<ScrapPeer> SetScrapPeer(std::unique_ptr<ScrapPeer> peer);
// Hands the scrap to a clipboard manager (application quit).
void HandOverScrap();

// The largest flavour taken from another client, in bytes (64 MiB unless set).
size_t ScrapSizeLimit();
void SetScrapSizeLimit(size_t bytes);

} // namespace platform::appkit
