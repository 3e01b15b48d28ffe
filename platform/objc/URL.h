// NSURL: the file URLs of local paths, over the CoreFoundation URL stand-in.
#pragma once

#include "platform/corefoundation/CFURL.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"

namespace platform::objc {

class URL final : public Object {
    OX_OBJC_CLASS(URL, Object)
public:
    // An autoreleased "file://" URL of an absolute path; nil for nil, a
    // relative path or a path with a zero byte.
    static URL* fileURLWithPath(String* path);

    // The unescaped path of a file URL (autoreleased); nil for other URLs.
    String* path() const;
    std::string DescriptionText() const override;

protected:
    ~URL() override;

private:
    explicit URL(CFURLRef url) : url_(url) {}
    CFURLRef url_;
};

} // namespace platform::objc
