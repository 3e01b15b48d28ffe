// One print job of the printing stand-in ("the Printing Manager session"):
// its pages are drawn into a Cairo PDF surface of the oriented paper, and
// the finished document goes where the job's print info says (a file, or
// lp with an argument vector when a printer is named and lp exists).
//
// Every step answers a result code: 0, or one of the codes below. A job
// whose step failed keeps that code as its error and ends without output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/printing/PrintInfo.h"
#include "platform/quartz/Context.h"

namespace platform::printing {

constexpr int32_t kPrintNoError = 0;
constexpr int32_t kPrintGeneralError = -30870;   // the document cannot be written
constexpr int32_t kPrintNotInDocument = -30878;  // a page step outside a document or page
constexpr int32_t kPrintSpoolError = -30879;     // lp failed

class PrintJob {
public:
    explicit PrintJob(PrintInfo info) : info_(std::move(info)) {}
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    int32_t BeginDocument();
    int32_t BeginPage();
    int32_t EndPage();
    // Finishes the PDF and delivers it; a job with an error delivers nothing.
    int32_t EndDocument();

    // The first error of any step, 0 while all went well.
    int32_t Error() const { return error_; }
    // The page's drawing context while a document is open (Quartz space:
    // origin at the paper's bottom left); nil otherwise.
    const quartz::ContextRef& Context() const { return context_; }
    const PrintInfo& Info() const { return info_; }
    int32_t PagesEnded() const { return pagesEnded_; }
    // The file the PDF is written to while the document is open.
    const std::string& DocumentPath() const { return documentPath_; }

private:
    int32_t Fail(int32_t code);
    void Discard();

    PrintInfo info_;
    quartz::ContextRef context_;
    std::string documentPath_;
    bool spoolToPrinter_ = false;  // the document is a temporary file for lp
    bool inPage_ = false;
    int32_t pagesEnded_ = 0;
    int32_t error_ = 0;
};

// Where a job on the info would write its PDF when no printer takes it.
std::string DefaultOutputPath();
// Whether lp can be run (found on the PATH).
bool PrinterSpoolerPresent();

} // namespace platform::printing
