// The portable editor in a window, written the way compiled code writes
// one, through the public entry points only: a window whose CreateControls
// lays out two controls shown with the portable editor's edit pane. When
// the window opens, the first gets a text with a bold word and is saved as
// a styled file (its text in the data fork, its styles as 'styl' 128 in
// the resource fork); the second opens that file. The program prints both
// texts and whether the bold word came back bold, draws the window into
// atsupane-window.png beside the program, and quits.
//
//   atsupane [file]   (without a file: one in a temporary folder, removed at the end)
#include <ombrix/application.h>
#include <ombrix/atsuedit.h>
#include <ombrix/canvas.h>
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "ExampleStrings.h"
#include "ExampleWindows.h"

namespace {

enum { kLayout = 0, kCreateControls = 1, kOpen = 4 };
constexpr int kWidth = 420, kHeight = 260;

std::string gPath;
std::string gFolder;  // made for the run, removed at its end
RuntimeClass *gAppClass = nullptr, *gWindowClass = nullptr, *gEditorClass = nullptr;
RuntimeObject *gWindow = nullptr, *gEditor = nullptr, *gReopened = nullptr;  // the controls are held by the window

using example::Code;
using example::MakeClass;

using example::Take;

void WindowLayout(RuntimeObject* self)
{
    stringStorage* title = StringFromCString("Portable editor");
    windowTitleSetter(self, 0, title);
    RuntimeUnlockString(title);
    for (auto [which, value] : {std::pair{0, 100}, {1, 100}, {2, kWidth}, {3, kHeight}}) windowPosSetter(self, which, value);
}

RuntimeObject* AddEditor(RuntimeObject* window, const char* name, int top)
{
    RuntimeObject* o = RuntimeNewObject(gEditorClass);
    for (auto [which, value] : {std::pair{0, 10}, {1, top}, {2, kWidth - 20}, {3, 110}}) ctlPosSetter(o, which, value);
    ControlVisibleSetter(o, 0, true);
    controlEnabledSetter(o, 0, true);
    stringStorage* key = StringFromCString(name);
    WindowAddControl(window, key, o);
    RuntimeUnlockString(key);
    RuntimeUnlockObject(o);
    return o;
}

void WindowCreateControls(RuntimeObject* self)
{
    gEditor = AddEditor(self, "Editor", 10);
    gReopened = AddEditor(self, "Reopened", 135);
}

void WindowOpen(RuntimeObject* self)
{
    stringStorage* text = StringFromCString("The portable editor keeps its styles\rin a styled file.");
    AtsuEditControlTextSetter(gEditor, text);
    RuntimeUnlockString(text);
    AtsuEditControlSetBold(gEditor, 4, 8, true);  // "portable"
    stringStorage* path = StringFromCString(gPath.c_str());
    const bool saved = AtsuEditControlSaveFile(gEditor, path);
    const bool opened = AtsuEditControlOpenFile(gReopened, path);
    RuntimeUnlockString(path);
    std::printf("saved %s: %s\n", gPath.c_str(), saved ? "yes" : "no");
    std::printf("reopened: %s\n", opened ? "yes" : "no");
    std::string shown = Take(AtsuEditControlTextGetter(gReopened));
    for (char& c : shown)
        if (c == '\r') c = '/';
    std::printf("text: %s\n", shown.c_str());
    std::printf("\"portable\" bold: %s, \"editor\" bold: %s\n", AtsuEditControlIsBold(gReopened, 4, 8) ? "yes" : "no",
                AtsuEditControlIsBold(gReopened, 13, 6) ? "yes" : "no");
    example::WriteWindowPNG(self, kWidth, kHeight, "atsupane-window.png", "");
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder);
    OX_ApplicationQuit(saved && opened ? 0 : 1);
}

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);
    gWindow = RuntimeNewObject(gWindowClass);
    WindowDefaultConstructor(gWindow);
}

void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();
    example::MakeGraphicsClass();
    RuntimeClass* window = example::MakeWindowClass();
    gWindowClass = MakeClass("EditorWindow", window, kWindowInstanceSize, 0, example::kWindowEventCount);
    gWindowClass->events.entries[kLayout].vector = Code(&WindowLayout);
    gWindowClass->events.entries[kCreateControls].vector = Code(&WindowCreateControls);
    gWindowClass->events.entries[kOpen].vector = Code(&WindowOpen);
    // A RectControl whose CreatePane is the portable editor's pane.
    RuntimeClass* rect = example::MakeRectControlClass(kCanvasInstanceSize);
    gEditorClass = MakeClass("PortableEditor", rect, kCanvasInstanceSize, 0, example::kRectControlEventCount);
    gEditorClass->events.entries[0].vector = Code(&AtsuEditControlCreatePane);
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1) {
        gPath = argv[1];
    } else {
        char folder[] = "/tmp/atsupane-XXXXXX";
        if (!mkdtemp(folder)) {
            std::perror("mkdtemp");
            return 1;
        }
        gFolder = folder;
        gPath = gFolder + "/styled.txt";
    }
    MakeClasses();
    return example::RunApplication(&StartApplication);
}
