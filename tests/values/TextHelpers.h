// Helpers that turn string storages into std::string for assertions.
#pragma once

#include <ombrix/strings.h>

#include <string>

#include "text/StringStorage.h"

// The text of a result storage, whose reference the helper releases.
inline std::string Take(stringStorage* s)
{
    std::string text = s ? std::string(reinterpret_cast<const char*>(s->buffer + 1), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

// A borrowed argument that lives as long as the holder.
class Text {
public:
    explicit Text(const std::string& bytes, uint32_t encoding = kEncodingASCII)
        : s_(NewStringStorage(bytes.data(), bytes.size(), encoding))
    {
    }
    ~Text() { RuntimeUnlockString(s_); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator stringStorage*() const { return s_; }

private:
    stringStorage* s_;
};
