// How the keychain stand-in protects what it stores: secrets are sealed with
// AES-256-GCM under a key of its own, kept in a file only the user can read
// (mode 0600) beside the keychains, and bound to the item they belong to; a
// keychain password is kept only as a salted PBKDF2 derivation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/keychain/KeychainStore.h"

namespace platform::keychain {

using SealingKey = std::array<uint8_t, 32>;

// The key in the file at the path, made (with fresh random bytes, mode 0600)
// when there is none; nothing when it cannot be read or made.
std::optional<SealingKey> LoadOrCreateSealingKey(const std::string& path);

// The secret sealed for the item (context names the keychain and item), or
// nothing when sealing fails.
std::optional<std::vector<uint8_t>> SealSecret(const SealingKey& key, const std::string& context,
                                               const std::string& secret);
// The secret, or nothing when the sealed bytes are not intact for this
// context and key.
std::optional<std::string> OpenSecret(const SealingKey& key, const std::string& context,
                                      const std::vector<uint8_t>& sealed);

PasswordCheck MakePasswordCheck(const std::string& password);
bool PasswordMatches(const PasswordCheck& check, const std::string& password);

// Overwrites the bytes so that a secret does not linger in memory.
void Cleanse(std::string& text);

} // namespace platform::keychain
