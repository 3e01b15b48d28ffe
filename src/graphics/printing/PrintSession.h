// A print job of the language: the session over the printing stand-in's
// job (a copy of the setup's print info taken when it is made), the page
// pane a job's Graphics draws on, and the making of that Graphics.
//
// A failed step cancels the job: IsCancelled answers true from then on,
// drawing stops, and no document is delivered.
#pragma once

#include <ombrix/objects.h>

#include <memory>

#include "core/util/Rect.h"
#include "platform/printing/PrintJob.h"
#include "windows/Pane.h"

class CocoaPrinterSetup;
class Graphics;

class CocoaPrintSession {
public:
    explicit CocoaPrintSession(CocoaPrinterSetup* setup);

    // The print panel on the session's copy (a sheet when a window is given); true for OK.
    bool DoPrintDialog(RuntimeObject* window);
    void BeginDocument();
    void EndDocument();
    void BeginPage();
    void EndPage();
    // A new context drawing on the page, with the origin at the printable
    // area's top left and y growing downwards; nil without a document.
    Graphics* getGraphics(Pane* pane);
    // The printable area, in points from the paper's top left.
    void GetDrawingRect(Rect* outRect) const;
    bool IsCancelled() const;

    const platform::printing::PrintInfo& Info() const { return *mPrintInfo; }
    platform::printing::PrintJob* Job() const { return mJob.get(); }

private:
    std::shared_ptr<platform::printing::PrintInfo> mPrintInfo;  // nil after EndDocument
    std::unique_ptr<platform::printing::PrintJob> mJob;
    int32_t mError = 0;
};

// The pane of a printed page: its bounds are the drawing rectangle, and it
// owns its session.
class PrintPane final : public Pane {
public:
    PrintPane(Rect bounds, CocoaPrintSession* session);
    // Ends the page and the document, deletes the session and lets go of
    // the active print object.
    ~PrintPane() override;

    Graphics* getGraphics() override;
    void NextPage() override;
    bool HasCancelled() const;
    void getSize(int& width, int& height) const;
    CocoaPrintSession* Session() const { return mPrintSession; }

    int32_t mHorizontalResolution = 72;
    int32_t mVerticalResolution = 72;

private:
    CocoaPrintSession* mPrintSession;
};

// Prints a non-zero result code as "Printing failed: %i\n".
void CheckErr(long code);

// Begins the document and its first page and answers the job's Graphics
// object (which owns the page pane); takes the session.
RuntimeObject* CocoaCreatePrintGraphics(CocoaPrintSession* session);

// Whether the page pane's job was cancelled (the Graphics class asks).
bool PrintPaneHasCancelled(Pane* pane);

// The PrinterSetup object of the running job (one reference), or nil.
extern RuntimeObject* activePrintObject;
