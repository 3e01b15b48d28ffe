/*
 * Turns a control-definition ID into a kind and derives from that kind which features, live
 * dragging and data tags a control has. KindOfProcID runs first, when a control is made, and its
 * result is handed to the other three functions. They keep no state, so the same arguments give
 * the same answer.
 */
#include "platform/carbon/ControlKinds.h"

#include "platform/carbon/Controls.h"

namespace platform::carbon {

ControlKind KindOfProcID(int16_t procID)
{
    switch (procID) {
    case pushButProc:
    // Adding useWFont to a classic ID leaves the kind unchanged, so both forms share a case.
    case pushButProc + useWFont:
    case kControlPushButtonProc: return ControlKind::PushButton;
    case checkBoxProc:
    case checkBoxProc + useWFont:
    case kControlCheckBoxProc: return ControlKind::CheckBox;
    case radioButProc:
    case radioButProc + useWFont:
    case kControlRadioButtonProc: return ControlKind::RadioButton;
    case scrollBarProc:
    case kControlScrollBarProc:
    case kControlScrollBarLiveProc: return ControlKind::ScrollBar;
    case kControlProgressBarProc: return ControlKind::ProgressBar;
    case kControlUserPaneProc: return ControlKind::UserPane;
    case kControlTabLargeProc:
    case kControlTabSmallProc: return ControlKind::Tabs;
    default: break;
    }
    // The variations of a definition are added to its first ID.
    if (procID >= kControlSliderProc && procID < kControlSliderProc + 16) return ControlKind::Slider;
    // The range is half open: the first ID plus 15 is still a bevel button, plus 16 is not.
    if (procID >= kControlBevelButtonSmallBevelProc && procID < kControlBevelButtonSmallBevelProc + 16)
        return ControlKind::BevelButton;
    if (procID >= kControlGroupBoxTextTitleProc && procID < kControlGroupBoxTextTitleProc + 8)
        return ControlKind::GroupBox;
    return ControlKind::Unknown;
}

uint32_t ControlFeaturesOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Root:
    case ControlKind::UserPane: return kControlSupportsEmbedding;
    case ControlKind::GroupBox: return kControlSupportsEmbedding | kControlHasSpecialBackground;
    case ControlKind::Tabs:
        return kControlSupportsEmbedding | kControlHasSpecialBackground | kControlSupportsFocus | kControlWantsActivate;
    case ControlKind::ProgressBar: return kControlWantsIdle;
    case ControlKind::ScrollBar:
    case ControlKind::Slider: return kControlHandlesTracking | kControlWantsActivate;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::BevelButton: return kControlSupportsFocus | kControlWantsActivate;
    default: return 0;
    }
}

bool ControlIsLive(ControlKind kind, int16_t procID)
{
    // A scroll bar is live by its exact ID, while a slider carries the setting as one bit of its
    // offset from the first slider ID.
    if (kind == ControlKind::ScrollBar) return procID == kControlScrollBarLiveProc;
    if (kind == ControlKind::Slider) return (procID - kControlSliderProc) & kControlSliderLiveFeedback;
    return false;
}

bool ControlSupportsData(ControlKind kind, uint32_t tag)
{
    // The size tag is settled before the switch, because the kinds accept it whatever other tags
    // they take; only the root and unknown kinds refuse it.
    if (tag == kControlSizeTag) return kind != ControlKind::Root && kind != ControlKind::Unknown;
    switch (kind) {
    case ControlKind::ProgressBar: return tag == kControlProgressBarIndeterminateTag;
    case ControlKind::PushButton: return tag == kControlPushButtonDefaultTag;
    case ControlKind::BevelButton: return tag == kControlBevelButtonContentTag;
    case ControlKind::Tabs:
        return tag == kControlTabInfoTag || tag == kControlTabEnabledFlagTag || tag == kControlTabContentRectTag;
    default: return false;
    }
}

} // namespace platform::carbon
