// Constant strings that the stand-ins export by name, as the platform's
// frameworks export theirs: each is a variable holding an NSString, made on
// first use and kept for the life of the process, and listed among the data
// of the platform's own framework (platform/corefoundation/CFBundle.h).
//
//   In a header:  platform::objc::String* const& NSDefaultRunLoopMode();
//   In a source:  OX_OBJC_EXPORT_STRING(NSDefaultRunLoopMode, "kCFRunLoopDefaultMode");
#pragma once

#include "platform/corefoundation/CFBundle.h"
#include "platform/objc/String.h"

#define OX_OBJC_EXPORT_STRING(Name, text)                                                                   \
    ::platform::objc::String* const& Name()                                                                 \
    {                                                                                                       \
        static ::platform::objc::String* const value = ::platform::objc::String::FromUTF8(text);            \
        return value;                                                                                       \
    }                                                                                                       \
    [[maybe_unused]] static const bool oxExportedString_##Name =                                            \
        ::platform::corefoundation::CFBundleExportPlatformData(#Name, [] {                                  \
            return const_cast<void*>(static_cast<const void*>(&Name()));                                    \
        })
