/*
 * Encrypts and authenticates small secrets with AES-256-GCM and manages the keys they are sealed
 * under. A sealed buffer holds a 12-byte nonce, the ciphertext and a 16-byte tag; SealSecret
 * writes that layout and OpenSecret takes it apart. Wrapping a data key is the same sealing
 * applied to the key's own bytes, under a key that Derive computes from the password and a stored
 * salt. Failures come back as an empty optional or false.
 */
#include "platform/keychain/SecretBox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::keychain {

namespace {

constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr int kPasswordIterations = 200000;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

bool ReadExactly(int fd, uint8_t* bytes, size_t count)
{
    while (count) {
        ssize_t n = read(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= size_t(n);
    }
    return true;
}

bool WriteExactly(int fd, const uint8_t* bytes, size_t count)
{
    while (count) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= size_t(n);
    }
    return true;
}

// Accepts only a file of exactly 32 bytes: a shorter one makes ReadExactly fail, and a longer one
// lets the one-byte read into extra return 1 instead of 0. O_NOFOLLOW makes open fail when the
// last path component is a symbolic link.
std::optional<SealingKey> ReadKey(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    SealingKey key{};
    uint8_t extra;
    const bool ok = ReadExactly(fd, key.data(), key.size()) && read(fd, &extra, 1) == 0;
    close(fd);
    if (!ok) {
        OPENSSL_cleanse(key.data(), key.size());
        return std::nullopt;
    }
    return key;
}

} // namespace

// Making a key never replaces a file already at the path: link fails when the name exists, so a
// file that ReadKey rejects stays there and the result is empty.
std::optional<SealingKey> LoadOrCreateSealingKey(const std::string& path)
{
    if (auto key = ReadKey(path)) return key;
    SealingKey key{};
    if (RAND_bytes(key.data(), int(key.size())) != 1) return std::nullopt;
    // Written under a temporary name and linked into place, so that another
    // process never reads a half-written key and the first one made wins.
    const std::string temporary = path + ".new." + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    // The bytes are flushed before link gives them their final name, so that name does not appear
    // ahead of the flushed contents.
    const bool written = WriteExactly(fd, key.data(), key.size()) && fsync(fd) == 0;
    close(fd);
    const bool linked = written && link(temporary.c_str(), path.c_str()) == 0;
    unlink(temporary.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    if (!linked && errno != EEXIST) return std::nullopt;
    // Read back from the path rather than returned from memory, because another process may have
    // linked its key first and both must end up using that one.
    return ReadKey(path);
}

std::optional<std::vector<uint8_t>> SealSecret(const SealingKey& key, const std::string& context,
                                               const std::string& secret)
{
    std::vector<uint8_t> sealed(kNonceBytes + secret.size() + kTagBytes);
    // A GCM nonce must not repeat under one key, so each call draws a new one; it is stored
    // unencrypted at the front because OpenSecret needs it again.
    if (RAND_bytes(sealed.data(), kNonceBytes) != 1) return std::nullopt;
    CipherContext cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    // The update with a null output feeds the context in as authenticated data: the tag covers it
    // but the result does not contain it, so the opener must supply the same string. The tag can
    // be fetched only after the final call.
    if (!cipher || EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1 ||
        EVP_EncryptUpdate(cipher.get(), nullptr, &length, reinterpret_cast<const uint8_t*>(context.data()),
                          int(context.size())) != 1 ||
        EVP_EncryptUpdate(cipher.get(), sealed.data() + kNonceBytes, &length,
                          reinterpret_cast<const uint8_t*>(secret.data()), int(secret.size())) != 1 ||
        EVP_EncryptFinal_ex(cipher.get(), sealed.data() + kNonceBytes + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                            sealed.data() + kNonceBytes + secret.size()) != 1)
        return std::nullopt;
    return sealed;
}

std::optional<std::string> OpenSecret(const SealingKey& key, const std::string& context,
                                      const std::vector<uint8_t>& sealed)
{
    // The smallest valid input is a nonce and a tag around no text, 28 bytes; checking this first
    // keeps the subtraction below from wrapping around.
    if (sealed.size() < size_t(kNonceBytes + kTagBytes)) return std::nullopt;
    const size_t textLength = sealed.size() - kNonceBytes - kTagBytes;
    std::string secret(textLength, '\0');
    std::vector<uint8_t> tag(sealed.end() - kTagBytes, sealed.end());
    CipherContext cipher(EVP_CIPHER_CTX_new());
    int length = 0;
    const bool ok =
        cipher && EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) == 1 &&
        EVP_DecryptUpdate(cipher.get(), nullptr, &length, reinterpret_cast<const uint8_t*>(context.data()),
                          int(context.size())) == 1 &&
        EVP_DecryptUpdate(cipher.get(), reinterpret_cast<uint8_t*>(secret.data()), &length,
                          sealed.data() + kNonceBytes, int(textLength)) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(cipher.get(), reinterpret_cast<uint8_t*>(secret.data()) + length, &length) == 1;
    // GCM decryption writes plaintext before the final call has checked the tag, so the buffer may
    // hold unverified text here and is wiped instead of returned.
    if (!ok) {
        Cleanse(secret);
        return std::nullopt;
    }
    return secret;
}

namespace {

// The same salt and password give the same 32 bytes, which lets UnwrapDataKey and PasswordMatches
// repeat the derivation from the stored salt. Each call runs all 200000 iterations.
std::optional<std::array<uint8_t, 32>> Derive(const std::array<uint8_t, 16>& salt, const std::string& password)
{
    std::array<uint8_t, 32> derived{};
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), kPasswordIterations,
                          EVP_sha256(), int(derived.size()), derived.data()) != 1) {
        OPENSSL_cleanse(derived.data(), derived.size());
        return std::nullopt;
    }
    return derived;
}

// What a wrapped data key is bound to: its keychain.
std::string WrappingContext(const std::string& keychain) { return "OXKC data key\0" + keychain; }

} // namespace

std::optional<SealingKey> NewRandomKey()
{
    SealingKey key{};
    if (RAND_bytes(key.data(), int(key.size())) != 1) return std::nullopt;
    return key;
}

std::optional<WrappedKey> WrapDataKey(const SealingKey& dataKey, const std::string& keychain,
                                      const std::string& password)
{
    WrappedKey wrapped;
    if (RAND_bytes(wrapped.salt.data(), int(wrapped.salt.size())) != 1) return std::nullopt;
    std::optional<SealingKey> passwordKey = Derive(wrapped.salt, password);
    if (!passwordKey) return std::nullopt;
    std::string keyBytes(reinterpret_cast<const char*>(dataKey.data()), dataKey.size());
    std::optional<std::vector<uint8_t>> sealed = SealSecret(*passwordKey, WrappingContext(keychain), keyBytes);
    Cleanse(keyBytes);
    OPENSSL_cleanse(passwordKey->data(), passwordKey->size());
    // The destination's size must equal the sealed length, 12 + 32 + 16 = 60 bytes, or the copy
    // would not fit it exactly.
    if (!sealed || sealed->size() != wrapped.sealed.size()) return std::nullopt;
    std::copy(sealed->begin(), sealed->end(), wrapped.sealed.begin());
    return wrapped;
}

std::optional<SealingKey> UnwrapDataKey(const WrappedKey& wrapped, const std::string& keychain,
                                        const std::string& password)
{
    std::optional<SealingKey> passwordKey = Derive(wrapped.salt, password);
    if (!passwordKey) return std::nullopt;
    std::optional<std::string> keyBytes = OpenSecret(
        *passwordKey, WrappingContext(keychain), std::vector<uint8_t>(wrapped.sealed.begin(), wrapped.sealed.end()));
    OPENSSL_cleanse(passwordKey->data(), passwordKey->size());
    if (!keyBytes) return std::nullopt;
    std::optional<SealingKey> key;
    if (keyBytes->size() == SealingKey().size()) {
        key.emplace();
        std::memcpy(key->data(), keyBytes->data(), key->size());
    }
    Cleanse(*keyBytes);
    return key;
}

std::optional<PasswordCheck> MakePasswordCheck(const std::string& password)
{
    PasswordCheck check;
    if (RAND_bytes(check.salt.data(), int(check.salt.size())) != 1) return std::nullopt;
    std::optional<std::array<uint8_t, 32>> derived = Derive(check.salt, password);
    if (!derived) return std::nullopt;
    check.derived = *derived;
    OPENSSL_cleanse(derived->data(), derived->size());
    return check;
}

bool PasswordMatches(const PasswordCheck& check, const std::string& password)
{
    std::optional<std::array<uint8_t, 32>> derived = Derive(check.salt, password);
    if (!derived) return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the timing does not show how
    // much of the value matched.
    const bool same = CRYPTO_memcmp(derived->data(), check.derived.data(), derived->size()) == 0;
    OPENSSL_cleanse(derived->data(), derived->size());
    return same;
}

void Cleanse(std::string& text)
{
    // OPENSSL_cleanse is not optimized away as a plain memset could be, and it must come before
    // clear, after which the size is zero.
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

} // namespace platform::keychain
