/*
 * Draws a print job into a PDF file and, when a printer is named and lp is found, hands that file
 * to lp. The calls go BeginDocument, then BeginPage and EndPage for each page, then EndDocument;
 * context_ and inPage_ record where the job stands. A call out of order fails the job, and the
 * first error is kept in error_ and returned by later calls. Fail and the destructor throw away an
 * unfinished document together with its file.
 */
#include "platform/printing/PrintJob.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <cerrno>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/carbon/PrivateTemporaryFolder.h"

// Declared at global scope to name the C library's variable; inside the namespace it would be a
// different one.
extern char** environ;

namespace platform::printing {

namespace {

// A new file in the private temporary folder; empty when none can be made.
std::string NewTemporaryPDF()
{
    auto file = carbon::CreateNumberedTemporaryFile("print", ".pdf", 10000);
    if (!file) return {};
    // Only the name is needed: the file stays on disk to hold it, and the PDF is later written by
    // path.
    close(file->fd);
    return file->path;
}

bool RunSpooler(const std::vector<std::string>& arguments)
{
    // argv borrows the strings of arguments, which outlive the spawn. No shell is involved, so a
    // printer name with spaces stays one argument.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string DefaultOutputPath()
{
    const char* named = std::getenv("OMBRIX_PRINT_TO");
    if (named && *named) return named;
    return NewTemporaryPDF();
}

bool PrinterSpoolerPresent()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/lp";
        // An empty PATH entry is skipped; it would otherwise test for lp in the root folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

PrintJob::~PrintJob()
{
    if (context_) Discard();
}

int32_t PrintJob::Fail(int32_t code)
{
    if (error_ == 0) error_ = code;
    if (context_) Discard();
    return code;
}

void PrintJob::Discard()
{
    context_.reset();
    inPage_ = false;
    if (!documentPath_.empty()) unlink(documentPath_.c_str());
}

int32_t PrintJob::BeginDocument()
{
    if (error_) return error_;
    // A second begin while a document is open also discards the open one, through Fail.
    if (context_) return Fail(kPrintNotInDocument);
    // Decided once and followed by EndDocument. Without lp a named printer is passed over, and the
    // PDF goes to outputPath or the default.
    spoolToPrinter_ = !info_.printerName.empty() && PrinterSpoolerPresent();
    if (spoolToPrinter_)
        documentPath_ = NewTemporaryPDF();
    else
        documentPath_ = !info_.outputPath.empty() ? info_.outputPath : DefaultOutputPath();
    if (documentPath_.empty()) return Fail(kPrintGeneralError);
    context_ = quartz::Context::CreatePDF(documentPath_, info_.PaperWidth(), info_.PaperHeight());
    if (!context_) {
        // Nothing was written: the path stays as it was.
        documentPath_.clear();
        return Fail(kPrintGeneralError);
    }
    return kPrintNoError;
}

int32_t PrintJob::BeginPage()
{
    if (error_) return error_;
    if (!context_ || inPage_) return Fail(kPrintNotInDocument);
    inPage_ = true;
    return kPrintNoError;
}

int32_t PrintJob::EndPage()
{
    if (error_) return error_;
    if (!context_ || !inPage_) return Fail(kPrintNotInDocument);
    context_->EndPage();
    inPage_ = false;
    ++pagesEnded_;
    return kPrintNoError;
}

int32_t PrintJob::EndDocument()
{
    if (error_) return error_;
    if (!context_) return Fail(kPrintNotInDocument);
    if (inPage_) EndPage();
    cairo_surface_t* surface = cairo_get_target(context_->Cairo());
    // cairo writes the end of the PDF on finish, so a write error may show only afterwards. The
    // status is read before context_ is reset, since the surface is borrowed from it.
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    context_.reset();
    if (!written) {
        // context_ is already gone, so Fail will not call Discard and the file has to be removed
        // here.
        unlink(documentPath_.c_str());
        return Fail(kPrintGeneralError);
    }
    if (spoolToPrinter_) {
        // The "--" ends lp's options. For a printer named Office and two copies this runs lp -d
        // Office -n 2 -- followed by the path.
        const bool spooled = RunSpooler({"lp", "-d", info_.printerName, "-n", std::to_string(info_.copies), "--",
                                         documentPath_});
        unlink(documentPath_.c_str());
        if (!spooled) return Fail(kPrintSpoolError);
    }
    return kPrintNoError;
}

} // namespace platform::printing
