// The menu shortcut normaliser and the command-key parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/appkit/Menu.h"
#include "windows/menus/MenuShortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string normal = NormaliseMenuShortcut(text);
    // Modifier words and a key taken from the input: never longer than both together.
    fuzz_support::Check(normal.size() <= size + sizeof("Ctrl+Shift+Alt+Page Down"));
    fuzz_support::Check(text.empty() == normal.empty());

    const MenuCommandKey key = ParseMenuCommandKey(text);
    fuzz_support::Check(key.key.size() <= 4);
    fuzz_support::Check(text.empty() == key.key.empty());
    fuzz_support::Check((key.modifierMask & ~platform::appkit::kMenuModifierKeys) == 0);
    return 0;
}
