// Hiding and showing the menu bar: a hidden bar is shown again at the latest
// when the application shuts down, by the "menuShutdown" task.
#include <ombrix/menus.h>

#include "app/ShutdownTask.h"
#include "platform/appkit/MenuBar.h"

namespace {

bool sHidden = false;
bool sHiddenByCall = false;

class MenuShutdownTask;
MenuShutdownTask* sTask = nullptr;

class MenuShutdownTask final : public runShutdownTask {
public:
    MenuShutdownTask() : runShutdownTask("menuShutdown") {}
    ~MenuShutdownTask() override
    {
        sTask = nullptr;
        sHidden = false;
        platform::appkit::SetMenuBarShown(true);
    }
};

void Hide()
{
    if (sHidden) return;
    sHidden = true;
    if (!sTask) sTask = new MenuShutdownTask;
    platform::appkit::SetMenuBarShown(false);
}

void Show()
{
    if (!sHidden) return;
    sHidden = false;
    delete sTask;  // its destructor shows the bar
}

} // namespace

extern "C" {

OMBRIX_API void qmbHideMenuBar(void)
{
    sHiddenByCall = true;
    Hide();
}

OMBRIX_API void qmbShowMenuBar(void)
{
    sHiddenByCall = false;
    Show();
}

OMBRIX_API void qmbSuspendMenuBar(void) { Show(); }

OMBRIX_API void qmbResumeMenuBar(void)
{
    if (sHiddenByCall) Hide();
}

OMBRIX_API bool qmbMenuBarHidden(void) { return sHidden; }

} // extern "C"
