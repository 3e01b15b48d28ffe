// Inline input of the TextEdit pane: the Text Services glue edits the
// record itself and calls these two procedures around every update. The
// pre-update gives the input the keyboard script's font (TSMTE 1.0 did not
// itself) and saves the drawing state, shared by every pane since only one
// update runs at a time; the post-update puts it back and reports the change.
#include <ombrix/exceptions.h>

#include "controls/native/AppearanceSupport.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/KeyScript.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/QuickDrawPort.h"
#include "platform/text/ScriptFonts.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;

namespace {

constexpr int32_t kTSMTEVersion1 = 0x100;

AppearanceThemeStateSaver* sSavedState = nullptr;
bool sHasSavedState = false;

TEEditControl* PaneOfRefCon(long refCon)
{
    if (!refCon) RaiseNilObjectException();
    return reinterpret_cast<TEEditControl*>(refCon);
}

} // namespace

void MyTSMTEPreUpdateProc(carbon::TEHandle record, long refCon)
{
    TEEditControl* pane = PaneOfRefCon(refCon);
    if (!pane) return;
    pane->SelectPane();
    int32_t version = 0;
    if (record && carbon::Gestalt(carbon::FourCharCode("tmTV"), &version) == 0 && version == kTSMTEVersion1) {
        int16_t mode = carbon::doFont;
        carbon::TextStyle style;
        const bool continuous = carbon::TEContinuousStyle(&mode, &style, record) && (mode & carbon::doFont);
        const int16_t keyScript = int16_t(carbon::GetScriptManagerVariable(carbon::smKeyScript));
        if (!continuous || platform::text::FontToScript(style.tsFont) != keyScript) {
            carbon::TextStyle font;
            font.tsFont = platform::text::ScriptAppFont(keyScript);
            carbon::TESetStyle(carbon::doFont, font, false, record);
        }
    }
    if (!sSavedState) sSavedState = new AppearanceThemeStateSaver;
    sSavedState->StoreState();
    sHasSavedState = true;
    const RGBColor& back = pane->BackgroundColor();
    carbon::RGBBackColor({back.red, back.green, back.blue});
}

void MyTSMTEPostUpdateProc(carbon::TEHandle, long, long, long, long, long, long refCon)
{
    TEEditControl* pane = PaneOfRefCon(refCon);
    if (!pane) return;
    if (sHasSavedState) {
        sSavedState->RestoreState();
        sHasSavedState = false;
    }
    pane->ReportTextThenSelection();
}
