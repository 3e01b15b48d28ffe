// A tab panel's TabDefinition on arbitrary bytes (every kind of line end,
// zero bytes, invalid UTF-8): split into captions, then made into the
// tabs of a live tab panel.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cocoa/controls/CocoaTabPanel.h"
#include "controls/panels/TabDefinition.h"
#include "fuzz/FuzzSupport.h"
#include "text/String.h"

namespace {

// Applies the visibility on every tab change, as the router does.
class Enforcer final : public TabPanelDelegate {
public:
    void tabPanelChanged(TabPanel* pane) override { pane->SetTabPanelVisible(pane->IsTrulyVisible()); }
};

CocoaTabPanel* Panel()
{
    static Enforcer enforcer;
    static SubPane* parent = new SubPane(nullptr, 0, {0, 0, 200, 300});
    static CocoaTabPanel* panel = new CocoaTabPanel(&enforcer, FontStructure{}, parent, 0, {10, 10, 190, 290}, false);
    return panel;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Long enough for any designed panel; beyond it the tab view's layout only slows the run.
    if (size > 4096) size = 4096;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> captions = SplitTabDefinition(text);
    size_t bytes = 0, ends = 0;
    for (char c : text) ends += c == '\r' || c == '\n' || c == '\0';
    for (std::string_view caption : captions) {
        bytes += caption.size();
        fuzz_support::Check(caption.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
        fuzz_support::Check(caption.data() >= text.data() && caption.data() + caption.size() <= text.data() + size);
    }
    // Every byte is in a caption or ends one.
    fuzz_support::Check(bytes + ends == size);
    fuzz_support::Check(captions.size() <= ends + 1);

    CocoaTabPanel* panel = Panel();
    panel->resetPanels();
    for (std::string_view caption : captions)
        panel->addPanel(string::FromBytes(caption.data(), caption.size(), kEncodingUTF8));
    fuzz_support::Check(size_t(panel->GetCount()) == captions.size());
    if (!captions.empty()) {
        fuzz_support::Check(panel->getValue() == 1);
        panel->setValue(int(captions.size()));
        fuzz_support::Check(size_t(panel->getValue()) == captions.size());
        const long at = panel->TabClickedOn(long(data[0]) * 2, long(size % 40));
        fuzz_support::Check(at >= -1 && at < long(captions.size()));
    }
    return 0;
}
