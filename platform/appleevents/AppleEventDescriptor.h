// NSAppleEventDescriptor: an object owning one Apple Event Manager
// descriptor (a plain value, a list or an Apple event), with the factories
// and accessors that scripts are run with.
#pragma once

#include "platform/appleevents/AEDataModel.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"

namespace platform::appleevents {

class AppleEventDescriptor final : public objc::Object {
    OX_OBJC_CLASS(AppleEventDescriptor, objc::Object)
public:
    // Takes over the descriptor, which is disposed of with the object;
    // autoreleased.
    static AppleEventDescriptor* WithDescriptor(AEDesc desc);

    // Autoreleased factories; nil when the descriptor cannot be made.
    static AppleEventDescriptor* nullDescriptor();
    static AppleEventDescriptor* listDescriptor();
    // 'utxt': the text as UTF-16, big-endian.
    static AppleEventDescriptor* descriptorWithString(objc::String* text);
    static AppleEventDescriptor* descriptorWithDescriptorType(DescType type, const void* bytes, unsigned long length);
    // An event addressed to a copy of the target's descriptor.
    static AppleEventDescriptor* appleEventWithEventClass(AEEventClass eventClass, AEEventID eventID,
                                                          AppleEventDescriptor* target, short returnID,
                                                          int transactionID);

    DescType descriptorType() const { return desc_.descriptorType; }
    // The number of items of a list or record; 0 for other descriptors.
    long numberOfItems() const;
    // Inserts a copy of the descriptor into a list before the item at the
    // index (counted from 1); 0, or one past the last item, appends.
    // Ignored for a nil descriptor, an index out of range or a receiver
    // that is no list.
    void insertDescriptor(AppleEventDescriptor* descriptor, long index);
    // The item at the index (from 1), autoreleased; nil when there is none.
    AppleEventDescriptor* descriptorAtIndex(long index) const;
    // Stores a copy of the descriptor as the event's parameter for the keyword.
    void setParamDescriptor(AppleEventDescriptor* descriptor, AEKeyword keyword);
    // The parameter for the keyword, autoreleased; nil when there is none.
    AppleEventDescriptor* paramDescriptorForKeyword(AEKeyword keyword) const;
    // The value as text (coerced to 'utxt'), autoreleased; nil when it
    // cannot be coerced.
    objc::String* stringValue() const;

    const AEDesc& Descriptor() const { return desc_; }

protected:
    ~AppleEventDescriptor() override;

private:
    explicit AppleEventDescriptor(AEDesc desc) : desc_(desc) {}
    AEDesc desc_;
};

} // namespace platform::appleevents
