// Pasteboards ("NSPasteboard"): named stores of typed data. A type holds
// bytes, a string, or a property list of strings (the file-name list);
// strings and property lists are also readable as their UTF-8 bytes. Types
// are declared in order; the pasteboard answers the first of a list it has.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

// Pasteboard type names.
inline constexpr const char* kStringPboardType = "NSStringPboardType";
inline constexpr const char* kTIFFPboardType = "NSTIFFPboardType";
inline constexpr const char* kFilenamesPboardType = "NSFilenamesPboardType";
inline constexpr const char* kGeneralPboard = "Apple CFPasteboard general";
inline constexpr const char* kDragPboard = "Apple CFPasteboard drag";

class Pasteboard final : public objc::Object {
    OX_OBJC_CLASS(Pasteboard, objc::Object)
public:
    // The pasteboard of that name, made on first use and kept.
    static Pasteboard* pasteboardWithName(const std::string& name);
    static Pasteboard* generalPasteboard() { return pasteboardWithName(kGeneralPboard); }

    // Forgets everything and declares the types; answers the change count.
    long declareTypes(const std::vector<std::string>& types);
    long addTypes(const std::vector<std::string>& types);
    const std::vector<std::string>& types() const { return types_; }
    // The first type of the list the pasteboard has, nullopt when none.
    std::optional<std::string> availableTypeFromArray(const std::vector<std::string>& types) const;
    bool HasType(const std::string& type) const;

    // Setting adds the type when it was not declared.
    bool setData(const std::string& bytes, const std::string& type);
    bool setString(const std::string& text, const std::string& type);
    bool setPropertyList(const std::vector<std::string>& list, const std::string& type);
    std::optional<std::string> dataForType(const std::string& type) const;
    // The bytes a type was set with, without a copy (nullptr for a type
    // without bytes); valid until the pasteboard changes.
    const std::string* BytesForType(const std::string& type) const;
    std::optional<std::string> stringForType(const std::string& type) const;
    std::optional<std::vector<std::string>> propertyListForType(const std::string& type) const;
    long changeCount() const { return changeCount_; }

private:
    Pasteboard() = default;
    struct Item {
        std::optional<std::string> bytes;
        std::optional<std::vector<std::string>> list;
    };
    std::vector<std::string> types_;
    std::map<std::string, Item> items_;
    long changeCount_ = 0;
};

} // namespace platform::appkit
