// How the keychain stand-in protects what it stores: secrets are sealed with
// AES-256-GCM and bound to the item they belong to. A keychain with a
// password has a data key of its own, kept only wrapped under a key that a
// salted PBKDF2 derives from the password: without the password its secrets
// cannot be read, files and all. A keychain without a password uses the
// sealing key, kept in a file only the user can read (mode 0600) beside the
// keychains. The password itself is never kept.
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

// A fresh random key; nothing when the random source fails.
std::optional<SealingKey> NewRandomKey();
// The data key wrapped for the keychain under a key derived from the
// password with a fresh salt; nothing when randomness or derivation fails.
std::optional<WrappedKey> WrapDataKey(const SealingKey& dataKey, const std::string& keychain,
                                      const std::string& password);
// The data key; nothing when the password (or the keychain) is not the one
// it was wrapped for, or derivation fails.
std::optional<SealingKey> UnwrapDataKey(const WrappedKey& wrapped, const std::string& keychain,
                                        const std::string& password);

// The check of a version-1 keychain's password; nothing when randomness or
// derivation fails.
std::optional<PasswordCheck> MakePasswordCheck(const std::string& password);
bool PasswordMatches(const PasswordCheck& check, const std::string& password);

// Overwrites the bytes so that a secret does not linger in memory.
void Cleanse(std::string& text);

} // namespace platform::keychain
