// The ContextualMenu control's object and its menu context, and the
// contextual-menu services of the event layer.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "text/String.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/menus/RunMenuItem.h"

struct Window;
struct Point;

// A record of a menu added to a context besides its rows; nothing adds one.
struct CMMExtraMenu {
    CMMExtraMenu* next = nullptr;
};

struct CMMContext {
    RuntimeObject* mRoot = nullptr;  // a MenuItem whose children are the rows; one reference
    CMMExtraMenu* mExtraMenus = nullptr;
    intptr_t reserved = 0;
    int32_t mHitIndex = 0;  // the 0-based index of the chosen row
};

// The control object: the control record (ContextualMenu is a Control
// without a pane), then its two fields.
struct ContextualMenuObject {
    RuntimeControl control;
    uint8_t mUseMacCMM;
    CMMContext* mContext;
};

CMMContext* newCMMContext();
void closeCMMContext(CMMContext* ctx);
void addCMMContextItem(CMMContext* ctx, const string& text, RuntimeObject* tag);
void addCMMContextSeparator(CMMContext* ctx);
// Pops the rows up at the mouse; true when a row was chosen (its index in mHitIndex).
bool triggerCMMContext(CMMContext* ctx, bool useCMM, Window* window);
// The chosen row's text, or empty.
string GetCMMHitText(CMMContext* ctx);

// Whether a platform contextual menu manager is installed (never, here).
extern bool bCMMInstalled;
void TryInstallCMM();

// The fields of a classic event record that the contextual test reads.
struct ClassicEventRecord {
    uint16_t what;
    uint32_t message;
    uint32_t when;
    int16_t v, h;
    uint16_t modifiers;
};
// Whether a classic event is a contextual click: a mouse-down with the control key.
bool CheckCMMEvent(const ClassicEventRecord* event);

// A contextual-menu builder; nothing in the system makes one.
class ContextualMenuImp {
public:
    ContextualMenuImp();
    virtual ~ContextualMenuImp();
    virtual RunMenuItem* ShowContextualMenu(Point* where);
    RuntimeObject* Root() const { return mRoot; }

protected:
    intptr_t mReserved = 0;
    RuntimeObject* mRoot;
};

class ContextualMenuImpMac final : public ContextualMenuImp {
public:
    RunMenuItem* ShowContextualMenu(Point* where) override;
    RunMenuItem* FigureOutMenuItemFromResultCode(long result);
};

ContextualMenuImp* CreateContextualMenu();
// A new MenuItem (one reference) with the name and text; the last argument is not used.
RuntimeObject* CreateRunMenuItem(const string& name, const string& text, void* unused);
