// The print information of the printing stand-in ("NSPrintInfo"): the
// paper, the printable (imageable) area, orientation, copies, page range,
// resolution and where the job's PDF goes. One shared instance stands for
// the application's shared print info; a job works on a copy.
//
// Geometry is in points (72 per inch) with the origin at the paper's top
// left. The paper comes from the locale's LC_PAPER, else A4; the printable
// area leaves the same margin on every side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::printing {

enum class Orientation : uint8_t { Portrait = 0, Landscape = 1 };

struct PaperSize {
    std::string name;  // "A4", "Letter", "Legal" or "Custom"
    double width;      // upright, in points
    double height;
};

// The paper of a size in millimetres, named when it is a known one.
PaperSize PaperFromMillimetres(int width, int height);
// The paper of the environment's LC_PAPER (through LC_ALL, LC_PAPER, LANG), else A4.
PaperSize DefaultPaper();

struct PrintRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct PrintInfo {
    static constexpr double kDefaultMargin = 18;  // a quarter inch
    static constexpr int32_t kAllPages = 9999;    // LastPage when the person asks for all

    PaperSize paper;
    double marginLeft = kDefaultMargin;  // the parts of the oriented paper the printer cannot reach
    double marginTop = kDefaultMargin;
    double marginRight = kDefaultMargin;
    double marginBottom = kDefaultMargin;
    Orientation orientation = Orientation::Portrait;
    int32_t copies = 1;
    int32_t firstPage = 1;
    int32_t lastPage = kAllPages;
    double resolution = 72;  // dots per inch, both ways
    // Where a job goes: a printer queue of lp when printerName is set (and
    // lp exists), else the PDF file at outputPath; with neither, the file
    // named by OMBRIX_PRINT_TO, else a new "print<n>.pdf" in the private
    // temporary folder.
    std::string printerName;
    std::string outputPath;

    // The paper as it lies: width and height swapped in landscape.
    double PaperWidth() const;
    double PaperHeight() const;
    // The printable area of the oriented paper.
    PrintRect ImageableBounds() const;
};

// The resolutions the printer offers, in dots per inch (both ways), lowest first.
const std::vector<int32_t>& PrinterResolutions();

// A print info on the default paper, portrait, one copy, all pages.
PrintInfo DefaultPrintInfo();

// The application's shared print info, made on first use.
std::shared_ptr<PrintInfo> SharedPrintInfo();

} // namespace platform::printing
