/*
 * Runs a print job from its first page to its delivery. CocoaCreatePrintGraphics begins the
 * document and a page, hands the session to a PrintPane and makes the Graphics that draws on it.
 * NextPage closes one page and opens the next, and the pane's destructor closes the last page and
 * the document. A session's print info goes away with its document, so Info() must not be used
 * after EndDocument.
 */
#include "graphics/printing/PrintSession.h"

#include <ombrix/printing.h>

#include <cstdio>

#include "core/util/Assert.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/printing/PrinterSetup.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "platform/printing/PrintPanels.h"
#include "platform/quartz/GraphicsContext.h"

namespace {
// Drops the fraction towards zero, so 18.9 becomes 18. The value has to fit an int32_t, as the
// conversion from double is undefined beyond that.
int16_t Short(double value) { return int16_t(int32_t(value)); }
} // namespace

void CheckErr(long code)
{
    if (code != 0) std::printf("Printing failed: %i\n", int(code));
}

// ---- CocoaPrintSession

CocoaPrintSession::CocoaPrintSession(CocoaPrinterSetup* setup)
    : mPrintInfo(std::make_shared<printing::PrintInfo>(setup ? *setup->mPrintInfo : printing::DefaultPrintInfo()))
{
}

bool CocoaPrintSession::DoPrintDialog(RuntimeObject* window)
{
    return mPrintInfo && printing::RunPanel(printing::PanelKind::Print, *mPrintInfo, window != nullptr);
}

void CocoaPrintSession::BeginDocument()
{
    if (!mPrintInfo) return;
    mJob = std::make_unique<printing::PrintJob>(*mPrintInfo);
    CheckErr(mJob->BeginDocument());
}

void CocoaPrintSession::BeginPage()
{
    if (mJob) CheckErr(mJob->BeginPage());
}

void CocoaPrintSession::EndPage()
{
    if (mJob) CheckErr(mJob->EndPage());
}

void CocoaPrintSession::EndDocument()
{
    if (mJob) {
        CheckErr(mJob->EndDocument());
        mError = mJob->Error();
        mJob.reset();
    }
    // Dropped even when no job ran. BeginDocument returns early without it, so an ended session
    // cannot begin another document.
    mPrintInfo = nullptr;
}

bool CocoaPrintSession::IsCancelled() const { return mJob ? mJob->Error() != 0 : mError != 0; }

void CocoaPrintSession::GetDrawingRect(Rect* outRect) const
{
    if (!OX_CHECK_TEXT(outRect, "outRect")) return;
    const printing::PrintRect b = mPrintInfo ? mPrintInfo->ImageableBounds() : printing::PrintRect{};
    outRect->top = Short(b.y);
    outRect->left = Short(b.x);
    // Adds the height to the edge already truncated: y 18.5 and height 700.7 give top 18 and
    // bottom 718.
    outRect->bottom = Short(outRect->top + b.height);
    outRect->right = Short(outRect->left + b.width);
}

Graphics* CocoaPrintSession::getGraphics(Pane* pane)
{
    if (!mJob || !mJob->Context() || !pane) return nullptr;
    auto context = quartz::GraphicsContext::Make(mJob->Context(), false);
    // The pane's own coordinates start at the printable area's top left;
    // the page's Quartz space starts at the paper's bottom left.
    const printing::PrintRect b = mPrintInfo->ImageableBounds();
    // Maps (x, y) to (b.x + x, PaperHeight - b.y - y). On paper 792 high with b.y at 18, y = 0
    // lands at 774 and y = 100 at 674.
    const quartz::AffineTransform transform{1, 0, 0, -1, b.x, mPrintInfo->PaperHeight() - b.y};
    return new CocoaGraphics(pane, new CocoaGraphicsSimpleBacking(context.get(), transform, quartz::Color::White()));
}

// ---- PrintPane

PrintPane::PrintPane(Rect bounds, CocoaPrintSession* session) : Pane(bounds), mPrintSession(session) {}

PrintPane::~PrintPane()
{
    if (mPrintSession) {
        // The page must end first: EndDocument drops the job, and EndPage would then do nothing.
        mPrintSession->EndPage();
        mPrintSession->EndDocument();
        delete mPrintSession;
        mPrintSession = nullptr;
    }
    ShutdownPrinter();
}

Graphics* PrintPane::getGraphics()
{
    Graphics* graphics = mPrintSession ? mPrintSession->getGraphics(this) : nullptr;
    if (graphics) ApplyFont(graphics);
    return graphics;
}

void PrintPane::NextPage()
{
    SelectPane();
    if (!OX_CHECK_TEXT(mPrintSession, "mPrintSession")) return;
    mPrintSession->EndPage();
    mPrintSession->BeginPage();
}

// A pane without a session counts as cancelled.
bool PrintPane::HasCancelled() const { return !mPrintSession || mPrintSession->IsCancelled(); }

void PrintPane::getSize(int& width, int& height) const
{
    width = int(mBounds.right) - mBounds.left;
    height = int(mBounds.bottom) - mBounds.top;
}

bool PrintPaneHasCancelled(Pane* pane)
{
    // The cast gives null for nil and for other kinds of pane, which then answer false.
    auto* page = dynamic_cast<PrintPane*>(pane);
    return page && page->HasCancelled();
}

// ---- The job's Graphics

RuntimeObject* CocoaCreatePrintGraphics(CocoaPrintSession* session)
{
    if (!OX_CHECK_TEXT(session && activePrintObject, "session && activePrintObject")) {
        // The session was handed over with the call, so it is deleted on this path too.
        delete session;
        return nullptr;
    }
    session->BeginDocument();
    session->BeginPage();
    Rect rect{};
    session->GetDrawingRect(&rect);
    auto* pane = new PrintPane(rect, session);
    Graphics* context = pane->getGraphics();
    if (!context) {
        // No document could be begun: the job is over before it started.
        delete pane;
        return nullptr;
    }
    context->SetIsPrintContext(true);
    context->mOwnsPane = true;
    RuntimeGraphics* graphics = NewGraphicsObject(context);
    context->Release();  // the object holds its own reference
    if (!graphics) return nullptr;
    // The copy the job prints from, with what the print panel changed.
    const printing::PrintInfo& info = session->Info();
    graphics->copies = int32_t(uint32_t(info.copies));
    graphics->firstPage = int32_t(uint32_t(info.firstPage));
    graphics->lastPage = int32_t(uint32_t(info.lastPage));
    return &graphics->header;
}
