// The file of one keychain: its items (generic passwords with their
// attributes) and, when it has a password, what checks it. Secrets are kept
// sealed (see SecretBox.h); nothing here ever holds one in the clear.
//
// Layout, every number big-endian:
//   "OXKC", version (u16) 1 or 2,
//   then records of kind (u8), length (u32) and that many bytes:
//     6 wrapped data key (version 2 only, exactly once, first): salt (16
//       bytes) and the keychain's data key sealed under a key derived from
//       its password (nonce, key, tag: 60 bytes);
//     1 password check (version 1 only): salt (16 bytes) and derived key (32
//       bytes), at most once, first;
//     2 next item ID (u32) and the number of items (u32), exactly once, before the items;
//     3 item: ID (u32), then the item's fields as nested records:
//         4 attribute: tag (u32) and its bytes;
//         5 sealed secret, exactly once per item.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::keychain {

struct PasswordCheck {
    std::array<uint8_t, 16> salt{};
    std::array<uint8_t, 32> derived{};
};

// A keychain's data key, sealed under the key its password derives.
struct WrappedKey {
    std::array<uint8_t, 16> salt{};
    std::array<uint8_t, 60> sealed{};
};

struct StoredItem {
    uint32_t id = 0;
    std::map<uint32_t, std::string> attributes;
    std::vector<uint8_t> sealedSecret;
};

// A keychain with a password has a wrapped data key (version 2), whose
// secrets are sealed under that data key; a version-1 file has a password
// check instead, and its secrets, like those of a keychain without a
// password, are sealed under the sealing key.
struct KeychainFile {
    std::optional<WrappedKey> wrappedKey;
    std::optional<PasswordCheck> password;
    uint32_t nextItemID = 1;
    std::vector<StoredItem> items;
};

// Limits that bound what a file may hold.
inline constexpr size_t kMaxAttributeBytes = 64 * 1024;
inline constexpr size_t kMaxSealedSecretBytes = 64 * 1024;
inline constexpr size_t kMaxItems = 100000;
inline constexpr size_t kMaxAttributesPerItem = 64;

// The file's contents, or nothing when the bytes are not a well-formed file.
std::optional<KeychainFile> ParseKeychainFile(const uint8_t* bytes, size_t size);
std::vector<uint8_t> SerializeKeychainFile(const KeychainFile& file);

} // namespace platform::keychain
