/*
 * Creates empty text storages for text views and registers their class as NSTextStorage.
 */
#include "platform/appkit/TextStorage.h"

namespace platform::appkit {

objc::Ref<TextStorage> TextStorage::Make() { return objc::Ref<TextStorage>::Adopt(new TextStorage()); }

} // namespace platform::appkit

using platform::appkit::TextStorage;
OX_OBJC_DEFINE_CLASS(TextStorage, "NSTextStorage");
