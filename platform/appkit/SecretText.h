// Storage for a secret typed into a password field: UTF-8 bytes in a buffer
// of its own that is overwritten with zeros before it is given back, when
// the text is replaced, when the buffer grows and when the storage goes.
// Nothing here copies the bytes anywhere else; callers that must hand the
// text on take a view of it (Text) or wipe their own copy (Wipe).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::appkit {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string_view text) { Assign(text); }
    SecretText(const SecretText& other) { Assign(other.Text()); }
    SecretText& operator=(const SecretText& other)
    {
        if (this != &other) Assign(other.Text());
        return *this;
    }
    ~SecretText() { Release(); }

    std::string_view Text() const { return {data_, size_}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Each of these wipes whatever bytes it lets go of.
    void Assign(std::string_view text);
    void Insert(size_t offset, std::string_view text);  // offset limited to the size
    void Erase(size_t offset, size_t count);             // limited to the text
    void Clear();     // zeros the bytes, keeps the buffer
    void Release();   // zeros the bytes and frees the buffer

    // Zeros a copy the caller made (a std::string's whole capacity).
    static void Wipe(std::string& copy);
    static void Wipe(void* bytes, size_t count);

private:
    void Reserve(size_t needed);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace platform::appkit
