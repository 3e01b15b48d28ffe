/*
 * Wraps an AEDesc in a reference-counted object that Objective-C code sees as
 * NSAppleEventDescriptor. Each object owns one descriptor and disposes of it in its destructor.
 * The factories and getters fill a local descriptor through the Apple Event calls and hand it to
 * Made, which turns it into an autoreleased object or, on an error, nil. Text is UTF-8 in the
 * string objects and big-endian UTF-16 in the descriptors, so it is converted on the way in and
 * out.
 */
#include "platform/appleevents/AppleEventDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/appleevents/AECoercion.h"
#include "platform/appleevents/AEDescriptors.h"

namespace platform::appleevents {
namespace {

// Well-formed UTF-8 (as every NSString is) as UTF-16 big-endian bytes.
std::vector<uint8_t> UTF16BigEndian(std::string_view utf8)
{
    std::vector<uint8_t> out;
    // An upper bound: one UTF-8 byte yields at most one two-byte unit, and a four-byte sequence
    // yields two units.
    out.reserve(utf8.size() * 2);
    auto put = [&](uint32_t unit) {
        out.push_back(uint8_t(unit >> 8));
        out.push_back(uint8_t(unit));
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = uint8_t(utf8[i]);
        const int trail = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // trailing bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t value = trail == 0 ? lead : lead & (0x3F >> trail);
        // The bound on i + k stops a sequence cut short at the end from reading past the text.
        for (int k = 1; k <= trail && i + size_t(k) < utf8.size(); ++k) value = (value << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        i += size_t(trail) + 1;
        if (value >= 0x10000) {
            // Splits the 20 remaining bits over a surrogate pair: U+1F600 leaves 0xF600, giving
            // D83D and DE00.
            value -= 0x10000;
            put(0xD800 | (value >> 10));
            put(0xDC00 | (value & 0x3FF));
        } else {
            put(value);
        }
    }
    return out;
}

// UTF-16 big-endian bytes as UTF-8; an unpaired surrogate or an odd last
// byte becomes U+FFFD.
std::string UTF8FromUTF16BigEndian(const std::vector<uint8_t>& bytes)
{
    std::string out;
    auto put = [&](uint32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    // Rounds down, so an odd last byte is not read as half a unit; it is dealt with after the
    // loop.
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) { return uint32_t(bytes[2 * k]) << 8 | bytes[2 * k + 1]; };
    for (size_t k = 0; k < units; ++k) {
        const uint32_t u = unit(k);
        // A high surrogate counts only with a low one right after it; k + 1 is checked before that
        // unit is read. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            put(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            // The low half is used up; otherwise the next pass would take it for an unpaired one.
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only this unit is replaced, and the next is judged on its own: D83D 0041 becomes
            // U+FFFD and "A".
            put(0xFFFD);
        } else {
            put(u);
        }
    }
    if (bytes.size() % 2) put(0xFFFD);
    return out;
}

// Takes over the descriptor whether the call succeeded or not, so callers must not dispose of it
// afterwards. They must initialise it first, because a failed call may leave it unfilled. It is a
// reference so that the call in the first argument can fill it whatever the order of evaluation.
AppleEventDescriptor* Made(OSErr err, AEDesc& desc)
{
    if (err) {
        AEDisposeDesc(&desc);
        return nullptr;
    }
    return AppleEventDescriptor::WithDescriptor(desc);
}

} // namespace

// The new object takes over the descriptor's data without duplicating it. The result is
// autoreleased, so a caller that keeps it must retain it.
AppleEventDescriptor* AppleEventDescriptor::WithDescriptor(AEDesc desc)
{
    return static_cast<AppleEventDescriptor*>((new AppleEventDescriptor(desc))->autorelease());
}

AppleEventDescriptor::~AppleEventDescriptor() { AEDisposeDesc(&desc_); }

AppleEventDescriptor* AppleEventDescriptor::nullDescriptor()
{
    AEDesc desc;
    AEInitializeDesc(&desc);
    return WithDescriptor(desc);
}

AppleEventDescriptor* AppleEventDescriptor::listDescriptor()
{
    AEDesc desc;
    AEInitializeDesc(&desc);
    return Made(AECreateList(nullptr, 0, false, &desc), desc);
}

AppleEventDescriptor* AppleEventDescriptor::descriptorWithString(objc::String* text)
{
    if (!text) return nullptr;
    // The length is passed on explicitly, so zero characters survive and no terminator is stored.
    // Empty text gives length 0, for which a nil pointer is accepted.
    const std::vector<uint8_t> units = UTF16BigEndian(text->Text());
    return descriptorWithDescriptorType(typeUnicodeText, units.data(), units.size());
}

AppleEventDescriptor* AppleEventDescriptor::descriptorWithDescriptorType(DescType type, const void* bytes,
                                                                        unsigned long length)
{
    // The length is checked against the largest signed 32-bit value before it is cast to Size. Nil
    // bytes are allowed only with length 0.
    if (length > 0x7FFFFFFF || (!bytes && length)) return nullptr;
    AEDesc desc;
    AEInitializeDesc(&desc);
    return Made(AECreateDesc(type, bytes, Size(length), &desc), desc);
}

AppleEventDescriptor* AppleEventDescriptor::appleEventWithEventClass(AEEventClass eventClass, AEEventID eventID,
                                                                    AppleEventDescriptor* target, short returnID,
                                                                    int transactionID)
{
    AEDesc desc;
    AEInitializeDesc(&desc);
    // A nil target is passed on as a nil address. A given target keeps its own descriptor.
    const AEDesc* address = target ? &target->desc_ : nullptr;
    return Made(AECreateAppleEvent(eventClass, eventID, address, returnID, transactionID, &desc), desc);
}

long AppleEventDescriptor::numberOfItems() const
{
    long count = 0;
    // A descriptor whose items cannot be counted reports 0 rather than an error.
    return AECountItems(&desc_, &count) == noErr ? count : 0;
}

void AppleEventDescriptor::insertDescriptor(AppleEventDescriptor* descriptor, long index)
{
    // Unsuitable calls are ignored silently: a nil item, the list itself, or a receiver that is
    // not a plain list.
    if (!descriptor || descriptor == this || desc_.descriptorType != typeAEList) return;
    const long count = numberOfItems();
    // With three items, 0 and 4 append, 1 to 3 insert before that item, and anything else is
    // ignored.
    if (index < 0 || index > count + 1) return;
    if (index == 0 || index == count + 1) {
        AEPutDesc(&desc_, 0, &descriptor->desc_);
        return;
    }
    // Before an existing item: the list is built again with the new item in place.
    AEDesc list;
    // AEPutDesc at an existing index would overwrite that item instead of moving it along.
    AEInitializeDesc(&list);
    OSErr err = AECreateList(nullptr, 0, false, &list);
    for (long i = 1; !err && i <= count; ++i) {
        // The new item goes in just ahead of the old one at its index: inserting X at 2 into A, B,
        // C appends A, then X and B, then C.
        if (i == index) err = AEPutDesc(&list, 0, &descriptor->desc_);
        AEDesc item;
        AEInitializeDesc(&item);
        if (!err) err = AEGetNthDesc(&desc_, i, typeWildCard, nullptr, &item);
        if (!err) err = AEPutDesc(&list, 0, &item);
        // Runs on every pass, also after an error; the item was initialised, so it is null if
        // nothing was fetched.
        AEDisposeDesc(&item);
    }
    // The receiver has not been touched yet, so a failure leaves the old list whole.
    if (err) {
        AEDisposeDesc(&list);
        return;
    }
    // The old data is freed before its handle is overwritten. The new list then belongs to this
    // object and is not disposed of here.
    AEDisposeDesc(&desc_);
    desc_ = list;
}

// The result is a separate copy: changing it does not change the list. An index that AEGetNthDesc
// rejects gives nil.
AppleEventDescriptor* AppleEventDescriptor::descriptorAtIndex(long index) const
{
    AEDesc item;
    AEInitializeDesc(&item);
    return Made(AEGetNthDesc(&desc_, index, typeWildCard, nullptr, &item), item);
}

void AppleEventDescriptor::setParamDescriptor(AppleEventDescriptor* descriptor, AEKeyword keyword)
{
    // Nil is ignored and does not remove an existing parameter; an error from the put is not
    // reported.
    if (descriptor) AEPutParamDesc(&desc_, keyword, &descriptor->desc_);
}

// A keyword that is not found gives nil. To change a parameter, edit the returned copy and set it
// again.
AppleEventDescriptor* AppleEventDescriptor::paramDescriptorForKeyword(AEKeyword keyword) const
{
    AEDesc param;
    AEInitializeDesc(&param);
    return Made(AEGetParamDesc(&desc_, keyword, typeWildCard, &param), param);
}

objc::String* AppleEventDescriptor::stringValue() const
{
    AEDesc text;
    AEInitializeDesc(&text);
    // A null descriptor gives nil without a coercion being tried, as does one that cannot be
    // coerced to text.
    if (desc_.descriptorType == typeNull || AECoerceDesc(&desc_, typeUnicodeText, &text) != noErr) {
        AEDisposeDesc(&text);
        return nullptr;
    }
    // The size is in bytes, two per UTF-16 unit. The bytes are copied out before the coerced
    // descriptor is disposed of.
    std::vector<uint8_t> bytes(size_t(AEGetDescDataSize(&text)));
    AEGetDescData(&text, bytes.data(), Size(bytes.size()));
    AEDisposeDesc(&text);
    // All the text, zero characters included.
    objc::String* string = objc::String::FromUTF8(UTF8FromUTF16BigEndian(bytes));
    return string ? static_cast<objc::String*>(string->autorelease()) : nullptr;
}

// The macros below tie selectors to the C++ methods, factories as class methods and the rest as
// instance methods. A selector has one colon per argument, as in the five of
// appleEventWithEventClass, so changing a method's parameters means changing its selector too.
OX_OBJC_DEFINE_CLASS(AppleEventDescriptor, "NSAppleEventDescriptor");
OX_OBJC_CLASS_METHOD(AppleEventDescriptor, "nullDescriptor", &AppleEventDescriptor::nullDescriptor);
OX_OBJC_CLASS_METHOD(AppleEventDescriptor, "listDescriptor", &AppleEventDescriptor::listDescriptor);
OX_OBJC_CLASS_METHOD(AppleEventDescriptor, "descriptorWithString:", &AppleEventDescriptor::descriptorWithString);
OX_OBJC_CLASS_METHOD(AppleEventDescriptor, "descriptorWithDescriptorType:bytes:length:",
                     &AppleEventDescriptor::descriptorWithDescriptorType);
OX_OBJC_CLASS_METHOD(AppleEventDescriptor, "appleEventWithEventClass:eventID:targetDescriptor:returnID:transactionID:",
                     &AppleEventDescriptor::appleEventWithEventClass);
OX_OBJC_METHOD(AppleEventDescriptor, "descriptorType", &AppleEventDescriptor::descriptorType);
OX_OBJC_METHOD(AppleEventDescriptor, "numberOfItems", &AppleEventDescriptor::numberOfItems);
OX_OBJC_METHOD(AppleEventDescriptor, "insertDescriptor:atIndex:", &AppleEventDescriptor::insertDescriptor);
OX_OBJC_METHOD(AppleEventDescriptor, "descriptorAtIndex:", &AppleEventDescriptor::descriptorAtIndex);
OX_OBJC_METHOD(AppleEventDescriptor, "setParamDescriptor:forKeyword:", &AppleEventDescriptor::setParamDescriptor);
OX_OBJC_METHOD(AppleEventDescriptor, "paramDescriptorForKeyword:", &AppleEventDescriptor::paramDescriptorForKeyword);
OX_OBJC_METHOD(AppleEventDescriptor, "stringValue", &AppleEventDescriptor::stringValue);

} // namespace platform::appleevents
