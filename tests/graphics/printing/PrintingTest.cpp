// Print jobs end to end: PrinterSetup geometry and SetupString, the panels'
// answers, and the PDF a job writes, read back with poppler's tools.
#include <gtest/gtest.h>

#include <ombrix/graphics.h>
#include <ombrix/pictures.h>
#include <ombrix/printing.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../GraphicsTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/printing/CarbonPrinting.h"
#include "graphics/printing/PrintSession.h"
#include "graphics/printing/PrinterSetup.h"
#include "platform/printing/PrintInfoArchive.h"
#include "platform/printing/PrintPanels.h"
#include "text/String.h"

namespace {

namespace fs = std::filesystem;
using graphics_test::RaisedBy;

// These are the index values printerSetupInfoGetter takes, so their order is fixed. The two
// maximums stand last, which lets a loop from kVRes to kPageHeight cover the geometry without
// them.
enum : intptr_t { kVRes, kHRes, kLeft, kTop, kWidth, kHeight, kPageLeft, kPageTop, kPageWidth, kPageHeight,
                  kMaxVRes, kMaxHRes };

void RegisterPrinterSetupClass()
{
    // The initialiser of a function-local static runs on the first call alone, so SetUp can call
    // this before each test and the class is still made once per process.
    static bool made = [] {
        graphics_test::RegisterLanguageClasses();
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("PrinterSetup");
        // The instance size and the finalizer belong to the same struct that SetupObject's
        // constructor call fills in, so the three must change together.
        c->instanceSize = int32_t(sizeof(PrinterSetupObject));
        c->finalizer = PrinterSetupDestructor;
        return true;
    }();
    (void)made;
}

// A PrinterSetup object as compiled code makes one; released at the end of the scope.
struct SetupObject {
    SetupObject() : object(CreateInstance(PrinterSetupClass())) { PrinterSetupConstructor(object); }
    // This gives up the scope's own reference only. A setup that is still the active print object
    // lives on until ShutdownPrinter or another job lets go of it.
    ~SetupObject() { RuntimeUnlockObject(object); }
    int32_t Info(intptr_t index) const { return printerSetupInfoGetter(object, index); }
    std::string SetupString() const
    {
        string s = string::Adopt(printerSetupStringGetter(object, 0));
        // The length is passed explicitly because setup strings hold zero bytes, such as the high
        // bytes of small numbers, and a plain C string would end at the first of them.
        return std::string(s.CString(), size_t(s.Length()));
    }
    // Returns the name of the exception the setter raised, or an empty string when it accepted the
    // bytes.
    std::string SetSetupString(const std::string& bytes) const
    {
        string s;
        s.ConstructFromBuffer(bytes.data(), bytes.size());
        return RaisedBy([&] { printerSetupStringSetter(object, 0, s.Storage()); });
    }
    RuntimeObject* object;
};

// Returns what the command wrote to its standard output. The exit status is dropped and a pipe
// that fails to open gives an empty string, so callers judge success by the text alone.
std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The shell's "command -v" prints something only for a command it can find, so any output at all
// means the tool is there.
bool HaveTool(const char* name) { return Shell(std::string("command -v ") + name + " 2>/dev/null").size() > 0; }

// The value after "key:" in pdfinfo's report.
std::string PdfInfo(const std::string& path, const std::string& key)
{
    std::istringstream lines(Shell("pdfinfo '" + path + "' 2>/dev/null"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ":", 0) == 0) {
            // The search starts after the colon and skips the padding. For key "Pages" and the
            // line "Pages:           3" it starts at offset 6 and returns "3".
            size_t start = line.find_first_not_of(' ', key.size() + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    // A missing key, an unreadable PDF and a missing tool all end here, so an expectation on the
    // value fails instead of the helper.
    return "";
}

string Text(const char* text) { return string(text); }

// Setups share one process-wide print info, and the panel driver and active print object are
// global too. The fixture puts them back after each test so that no test sees another's
// orientation or output path.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPrinterSetupClass();
        // This is a copy, not a pointer: tests change the shared object in place.
        saved_ = *platform::printing::SharedPrintInfo();
        // The process id and the test name keep runs that go on side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("ombrix-print-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // The driver goes first, since some tests install lambdas that capture their locals by
        // reference, and those locals are gone once the test body has returned.
        platform::printing::SetPanelDriver({});
        // After a cancelled panel the active print object still holds a setup whose SetupObject
        // has already been destroyed. This call drops that last reference.
        ShutdownPrinter();
        *platform::printing::SharedPrintInfo() = saved_;
        // With an error code passed in, remove_all reports a failure there instead of throwing out
        // of TearDown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Panels answer OK and send the job to the file, with the page range and copies given.
    void AnswerPanels(const std::string& path, int copies = 1, int first = 1, int last = 9999)
    {
        // Path, copies and range are captured by value because the driver is called long after
        // this function has returned; only the fixture is reached through its pointer.
        platform::printing::SetPanelDriver([=, this](platform::printing::PanelRequest& request) {
            ++panels_;
            // A page setup panel is also answered OK, but its print info is left as it came.
            if (request.kind == platform::printing::PanelKind::Print) {
                request.info.outputPath = path;
                request.info.copies = copies;
                request.info.firstPage = first;
                request.info.lastPage = last;
            }
            return true;
        });
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }

    platform::printing::PrintInfo saved_;
    fs::path folder_;
    int panels_ = 0;
};

// ---- PrinterSetup

TEST_F(PrintingTest, ANewSetupDescribesTheDefaultPaperAndKeepsItsMaximumResolutions)
{
    SetupObject setup;
    // LC_ALL=C.UTF-8 names A4: 595.28 x 841.89 points less a quarter inch on every side.
    struct Case {
        intptr_t index;
        int32_t portrait;
        int32_t landscape;
    } cases[] = {
        {kVRes, 72, 72},        {kHRes, 72, 72},         {kLeft, 0, 0},          {kTop, 0, 0},
        {kWidth, 559, 805},     {kHeight, 805, 559},     {kPageLeft, -18, -18},  {kPageTop, -18, -18},
        {kPageWidth, 595, 841}, {kPageHeight, 841, 595}, {kMaxVRes, 72, 72},     {kMaxHRes, 72, 72},
    };
    EXPECT_FALSE(printerSetupGetLandscape(setup.object));
    // Sizes are cut to whole points, not rounded: 841.89 less two margins of 18 is 805.89 and
    // reads 805. Coordinates start at the corner of the printable area, so the paper's own corner
    // lies at -18, -18.
    for (const Case& c : cases) EXPECT_EQ(setup.Info(c.index), c.portrait) << c.index;
    printerSetupSetLandscape(setup.object, true);
    EXPECT_TRUE(printerSetupGetLandscape(setup.object));
    // Turning the page swaps widths with heights. The offsets stay the same here because the four
    // margins are equal.
    for (const Case& c : cases) EXPECT_EQ(setup.Info(c.index), c.landscape) << c.index;

    // The maximums are kept as given, with no range check, even when negative or far above what a
    // printer offers.
    printerSetupMaxResSetter(setup.object, kMaxVRes, -5);
    printerSetupMaxResSetter(setup.object, kMaxHRes, 100000);
    EXPECT_EQ(setup.Info(kMaxVRes), -5);
    EXPECT_EQ(setup.Info(kMaxHRes), 100000);
    EXPECT_EQ(setup.Info(kVRes), 72);  // stored only
}

TEST_F(PrintingTest, SetupsShareThePrintInfoUntilASetupStringGivesOneItsOwn)
{
    SetupObject a, b;
    printerSetupSetLandscape(a.object, true);
    EXPECT_TRUE(printerSetupGetLandscape(b.object));  // one shared print info

    SetupObject c;
    // The string is taken while a is landscape. Reading it gives c a print info of its own, so
    // turning a back to portrait afterwards doesn't reach c.
    EXPECT_EQ(c.SetSetupString(a.SetupString()), "");
    printerSetupSetLandscape(a.object, false);
    EXPECT_TRUE(printerSetupGetLandscape(c.object));
}

TEST_F(PrintingTest, ASetupStringRestoresGeometryOrientationAndPages)
{
    SetupObject source;
    // The values differ from the defaults in paper, orientation, copies, range and one margin, so
    // a field that was dropped on the way would show up as its default.
    platform::printing::PrintInfo info = platform::printing::DefaultPrintInfo();
    info.paper = platform::printing::PaperFromMillimetres(216, 279);
    info.orientation = platform::printing::Orientation::Landscape;
    info.copies = 3;
    info.firstPage = 2;
    info.lastPage = 5;
    info.marginLeft = 10.5;
    ASSERT_EQ(source.SetSetupString(platform::printing::ArchivePrintInfo(info)), "");

    SetupObject restored;
    ASSERT_EQ(restored.SetSetupString(source.SetupString()), "");
    // The loop leaves out the two maximum resolutions, which lie after kPageHeight.
    for (intptr_t index = kVRes; index <= kPageHeight; ++index)
        EXPECT_EQ(restored.Info(index), source.Info(index)) << index;
    // In landscape the page width is the paper's long side. 279 mm converts to about 790.87
    // points, so 792 shows that the size was matched to a paper of exactly 11 inches.
    EXPECT_EQ(restored.Info(kPageWidth), 792);
    // The margin of 10.5 is cut toward zero, giving -10 and not -11.
    EXPECT_EQ(restored.Info(kPageLeft), -10);
    EXPECT_TRUE(printerSetupGetLandscape(restored.object));
    // Copies and page range have no index in the info getter, so they are read from the platform
    // object behind the setup.
    const CocoaPrinterSetup* platform = AsPrinterSetup(restored.object)->mCocoaPrinterSetup;
    EXPECT_EQ(platform->GetCopies(), 3u);
    EXPECT_EQ(platform->GetFirstPage(), 2u);
    EXPECT_EQ(platform->GetLastPage(), 5u);
    // Equal bytes after a second trip show that nothing is lost by reading and writing again,
    // including the half point of the margin that the integer getters hide.
    EXPECT_EQ(restored.SetupString(), source.SetupString());
}

TEST_F(PrintingTest, BytesOfAnyOtherFormRaiseUnsupportedFormatAndChangeNothing)
{
    SetupObject setup;
    const std::string good = setup.SetupString();
    // Overwrites bytes in place and keeps the total length, so such a case is refused for the
    // field it changes and not for its size.
    auto with = [&](size_t offset, std::string bytes) { return good.substr(0, offset) + bytes + good.substr(offset + bytes.size()); };
    // Numbers are stored as four bytes, high byte first: 59528 is 0xE888 and becomes 00 00 E8 88.
    auto word = [](int32_t v) {
        return std::string{char(uint32_t(v) >> 24), char(uint32_t(v) >> 16 & 0xFF), char(uint32_t(v) >> 8 & 0xFF),
                           char(v & 0xFF)};
    };
    // Two bytes at offset 6 hold the name's length. The low one is enough here, as names are at
    // most 32 long.
    const size_t n = size_t(good[7]);  // the paper name's length ("A4")
    // Eight bytes of header and the name are followed by six words for paper width, height and
    // margins, then by copies, first page and last page. For "A4" the copies start at 8 + 2 + 24 =
    // 34.
    const size_t pages = 8 + n + 24;
    // Lengths are in hundredths of a point. The height of 200 * 7200 + 1 is one hundredth over 200
    // inches, and a single margin of 59528 already uses up the 595.28 points of A4's width. The
    // name length case passes its size of 2 because its first byte is zero.
    const std::string cases[] = {
        "abc",
        "",
        good.substr(0, good.size() - 1),
        good + "x",
        with(0, "OXPT"),                          // magic
        with(4, std::string(1, '\x02')),          // version
        with(5, std::string(1, '\x02')),          // orientation
        with(6, std::string("\x00\x21", 2)),      // a name longer than 32
        with(8, std::string(1, '\x07')),          // a control character in the name
        with(8 + n, word(0)),                     // no paper width
        with(8 + n + 4, word(200 * 7200 + 1)),    // a paper too tall
        with(8 + n + 8, word(-1)),                // a negative margin
        with(8 + n + 8, word(59528)),             // margins wider than the paper
        with(pages, word(0)),                     // no copies
        with(pages + 4, word(0)),                 // no first page
        with(pages + 8, word(0)),                 // the last page before the first
        with(pages + 8, word(10000)),             // last page past 9999
    };
    const std::string before = setup.SetupString();
    for (const std::string& bytes : cases) {
        EXPECT_EQ(setup.SetSetupString(bytes), "UnsupportedFormatException") << testing::PrintToString(bytes);
        // Checked after each refusal, so a reader that stored some fields before it met the bad
        // one would be caught.
        EXPECT_EQ(setup.SetupString(), before);
    }
}

// ---- Jobs

// A page of text, shapes and a picture, offset by (dx, dy).
void DrawPage(RuntimeObject* g, const char* title, int dx, int dy, RuntimeObject* picture)
{
    graphicsForeColorSetter(g, 0, 0x000000);
    graphicsTextSizeSetter(g, 0, 18);
    RuntimeGraphicsDrawString(g, Text(title).Storage(), dx + 40, dy + 60, 0);
    graphicsForeColorSetter(g, 0, 0xCC0000);
    RuntimeGraphicsFillRect(g, dx + 40, dy + 100, 200, 80);
    graphicsForeColorSetter(g, 0, 0x0000CC);
    RuntimeGraphicsFillOval(g, dx + 300, dy + 100, 120, 120);
    graphicsForeColorSetter(g, 0, 0x000000);
    RuntimeGraphicsDrawLine(g, dx + 40, dy + 260, dx + 500, dy + 260);
    if (picture) RuntimeGraphicsDrawPicture(g, picture, dx + 40, dy + 300, -10000, -10000, 0, 0, -10000, -10000);
}

// A 60 x 40 picture: green with a black band.
RuntimeObject* MakePicture()
{
    RuntimeObject* picture = newPicture(60, 40, 32);
    RuntimeObject* g = pictureGraphicsGetter(picture, 0);
    graphicsForeColorSetter(g, 0, 0x00AA00);
    RuntimeGraphicsFillRect(g, 0, 0, 60, 40);
    graphicsForeColorSetter(g, 0, 0x000000);
    RuntimeGraphicsFillRect(g, 0, 15, 60, 10);
    // The graphics getter hands out a reference that must be released here. The picture's own
    // reference passes to the caller, who unlocks it.
    RuntimeUnlockObject(g);
    return picture;
}

TEST_F(PrintingTest, AThreePageJobWritesAPdfWithItsPagesAndTextsInOrder)
{
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    const std::string pdf = Path("job.pdf");
    // Copies of 2 and a last page of 3 differ from the helper's defaults, so the getters below
    // must have read the panel's answer.
    AnswerPanels(pdf, 2, 1, 3);
    RuntimeObject* picture = MakePicture();
    SetupObject setup;
    RuntimeObject* g = RuntimeOpenPrinterDialog(setup.object, nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(panels_, 1);
    EXPECT_EQ(graphicsCopiesGetter(g, 0), 2);
    EXPECT_EQ(graphicsFirstPageGetter(g, 0), 1);
    EXPECT_EQ(graphicsLastPageGetter(g, 0), 3);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 559);
    EXPECT_EQ(activePrintObject, setup.object);
    const char* titles[] = {"Alpha page", "Bravo page", "Charlie page"};
    for (int page = 0; page < 3; ++page) {
        // The job opens with its first page already begun, so the call comes between pages only:
        // two calls for three pages.
        if (page) RuntimeGraphicsNextPage(g);
        DrawPage(g, titles[page], 0, 0, picture);
    }
    // The document is already on disk while the job is open; the reports below are read only after
    // the job has ended and the file is complete.
    EXPECT_TRUE(fs::exists(pdf));
    RuntimeUnlockObject(g);  // the last reference ends the job
    RuntimeUnlockObject(picture);
    EXPECT_EQ(activePrintObject, nullptr);

    EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
    // The final "-" sends the text to standard output, where Shell picks it up.
    const std::string text = Shell("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    const size_t a = text.find("Alpha page"), b = text.find("Bravo page"), c = text.find("Charlie page");
    // These must stop the test, because npos is the largest size_t and would make the order checks
    // below meaningless.
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

TEST_F(PrintingTest, ALandscapeJobHasWidePages)
{
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    const std::string pdf = Path("wide.pdf");
    // RuntimeOpenPrinter is used without a panel driver, so the path is set directly in the shared
    // print info that the new setup uses. TearDown puts the old value back.
    platform::printing::SharedPrintInfo()->outputPath = pdf;
    SetupObject setup;
    printerSetupSetLandscape(setup.object, true);
    RuntimeObject* g = RuntimeOpenPrinter(setup.object);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 805);
    EXPECT_EQ(graphicsHeightGetter(g, 0), 559);
    RuntimeGraphicsFillRect(g, 0, 0, 100, 100);
    RuntimeUnlockObject(g);
    // One page comes out although RuntimeGraphicsNextPage was never called.
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "841.89 x 595.276 pts (A4)");
}

// The pixels of a binary PPM (P6) file as 0xRRGGBB words.
std::vector<uint32_t> ReadPPM(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // shift each colour channel by one byte.
    in.get();
    std::vector<uint32_t> pixels;
    // Any other header gives an empty vector, though width and height may already have been set
    // from it.
    if (magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) return pixels;
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        pixels.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return pixels;
}

TEST_F(PrintingTest, APrintedPageLooksLikeTheSameDrawingOnAnImage)
{
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
    const std::string pdf = Path("look.pdf");
    AnswerPanels(pdf);
    RuntimeObject* picture = MakePicture();
    RuntimeObject* g = RuntimeOpenPrinterDialog(nullptr, nullptr);
    ASSERT_NE(g, nullptr);
    // The title is empty, so differences in how text is rasterised stay out of the comparison.
    DrawPage(g, "", 0, 0, picture);
    RuntimeUnlockObject(g);

    // The page's drawing starts at the printable area, a quarter inch in.
    graphics_test::Canvas canvas(595, 842);
    RuntimeGraphics* image = NewGraphicsObject(canvas.g());
    DrawPage(&image->header, "", 18, 18, picture);
    RuntimeUnlockObject(&image->header);
    RuntimeUnlockObject(picture);
    canvas.Save("printed-page-reference");

    const std::string prefix = Path("page");
    // At 72 dots per inch one pixel is one point, and the crop gives the size of the canvas, so
    // equal coordinates mean the same spot. With -singlefile the output is named prefix.ppm,
    // without a page number.
    Shell("pdftoppm -r 72 -f 1 -l 1 -x 0 -y 0 -W 595 -H 842 -singlefile '" + pdf + "' '" + prefix + "' 2>/dev/null");
    int width = 0, height = 0;
    std::vector<uint32_t> printed = ReadPPM(prefix + ".ppm", width, height);
    ASSERT_EQ(width, 595);
    ASSERT_EQ(height, 842);
    // This second rendering only leaves a PNG to look at beside the reference; no check reads it.
    Shell("pdftoppm -r 72 -f 1 -l 1 -x 0 -y 0 -W 595 -H 842 -singlefile -png '" + pdf + "' '" +
        graphics_test::ArtifactPath("printed-page") + "' 2>/dev/null");
    int inked = 0, differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t ours = canvas.At(x, y), theirs = printed[size_t(y) * width + x];
            // A pixel counts as inked when either image has colour there, so a shape missing from
            // one of them counts in both totals.
            if (ours != graphics_test::kWhite || theirs != graphics_test::kWhite) ++inked;
            if (!graphics_test::Near(ours, theirs, 96)) ++differing;
        }
    // Guards against two blank pages agreeing. The rectangle covers 16000 pixels, the oval about
    // 11310, the picture 2400 and the line some 460, about 30170 together, so losing any of the
    // three larger shapes falls below the bound.
    EXPECT_GT(inked, 30000);
    // Only anti-aliased edges may differ.
    EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
}

TEST_F(PrintingTest, ACancelledPrintPanelStartsNoDocumentAndKeepsTheSetupActive)
{
    const std::string pdf = Path("never.pdf");
    platform::printing::SetPanelDriver([&](platform::printing::PanelRequest& request) {
        // The path is filled in although the answer is no, so the check that no file exists shows
        // that a refused panel's values start nothing.
        request.info.outputPath = pdf;
        EXPECT_TRUE(request.asSheet);
        return false;
    });
    SetupObject setup;
    SetupObject window;  // any object stands for the window the sheet goes on
    EXPECT_EQ(RuntimeOpenPrinterDialog(setup.object, window.object), nullptr);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(activePrintObject, setup.object);
    // One reference belongs to the SetupObject and one to activePrintObject.
    EXPECT_EQ(setup.object->refCount, 2);
    ShutdownPrinter();
    EXPECT_EQ(setup.object->refCount, 1);
}

TEST_F(PrintingTest, OpeningAnotherJobReleasesTheActivePrintObjectItReplaces)
{
    platform::printing::SetPanelDriver([](platform::printing::PanelRequest&) { return false; });
    SetupObject first, second;
    EXPECT_EQ(RuntimeOpenPrinterDialog(first.object, nullptr), nullptr);
    EXPECT_EQ(first.object->refCount, 2);
    EXPECT_EQ(RuntimeOpenPrinterDialog(second.object, nullptr), nullptr);
    // The global holds one setup at a time: making the second active returns the first to its
    // owner's single reference.
    EXPECT_EQ(first.object->refCount, 1);
    EXPECT_EQ(second.object->refCount, 2);
}

TEST_F(PrintingTest, AJobThatCannotWriteItsDocumentIsCancelled)
{
    // SetUp creates only the test's folder, so the path leads into a directory that does not exist
    // and the file cannot be opened.
    AnswerPanels(Path("missing-folder/job.pdf"));
    // The failure is reported while the printer is being opened, so the capture has to surround
    // that call.
    testing::internal::CaptureStdout();
    RuntimeObject* g = RuntimeOpenPrinterDialog(nullptr, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g, nullptr);
    EXPECT_NE(printed.find("Printing failed: -30870\n"), std::string::npos) << printed;
    EXPECT_EQ(activePrintObject, nullptr);
}

TEST_F(PrintingTest, APageSetupPanelChangesTheSharedPrintInfo)
{
    platform::printing::SetPanelDriver([](platform::printing::PanelRequest& request) {
        EXPECT_EQ(request.kind, platform::printing::PanelKind::PageSetup);
        request.info.orientation = platform::printing::Orientation::Landscape;
        return true;
    });
    SetupObject a, b;
    EXPECT_TRUE(printerSetupPageSetup(a.object, nullptr));
    // The change is read through b, although the panel was opened for a, because both use the
    // shared print info.
    EXPECT_TRUE(printerSetupGetLandscape(b.object));
    platform::printing::SetPanelDriver([](platform::printing::PanelRequest&) { return false; });
    EXPECT_FALSE(printerSetupPageSetup(a.object, nullptr));
}

// ---- The Carbon print classes

TEST_F(PrintingTest, CarbonResolutionsAreTheHighestOfThePrintersNotAboveTheMaximum)
{
    // The steps are 72, 150, 300 and 600. A maximum of zero or less sets no limit and gives 600;
    // one from 1 to 71 still gives 72, the lowest; otherwise the highest step not above it is
    // taken, so 599 gives 300.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-5, 600}, {0, 600},   {1, 72},     {71, 72},     {72, 72},   {149, 72},
        {150, 150}, {299, 150}, {300, 300}, {599, 300}, {600, 600}, {100000, 600},
    };
    for (const auto& [maximum, expected] : cases)
        EXPECT_EQ(CarbonPrinterSetup::ValidateResolution(maximum), expected) << maximum;

    CarbonPrinterSetup setup;
    setup.mMaxHorizontalResolution = 300;
    setup.mMaxVerticalResolution = 200;
    CarbonPrintSession session(&setup);
    EXPECT_EQ(session.HorizontalResolution(), 300);
    EXPECT_EQ(session.VerticalResolution(), 150);
    // Horizontal 300 and vertical 150 are reduced to the smaller one.
    EXPECT_EQ(session.Settings().resolution, 150);  // one resolution both ways, within both maximums
}

TEST_F(PrintingTest, ACarbonSetupStringRestoresItsPageFormatAndRefusesOtherBytes)
{
    CarbonPrinterSetup setup;
    setup.SetIsLandscape(true);
    setup.mPageFormat.copies = 3;
    setup.mPageFormat.firstPage = 2;
    setup.mPageFormat.lastPage = 5;
    CarbonPrinterSetup restored;
    ASSERT_TRUE(restored.Unflatten(setup.Flatten()));
    EXPECT_TRUE(restored.GetIsLandscape());
    EXPECT_EQ(restored.mPageFormat.paper.name, setup.mPageFormat.paper.name);
    EXPECT_NEAR(restored.mPageFormat.PaperWidth(), setup.mPageFormat.PaperWidth(), 0.01);  // kept in hundredths
    EXPECT_EQ(restored.mPageFormat.copies, 3);
    EXPECT_EQ(restored.mPageFormat.lastPage, 5);
    // The Cocoa setup reads the same form.
    SetupObject cocoa;
    // The length comes from the string itself, as the flattened bytes may contain zeros.
    const string flat = setup.Flatten();
    EXPECT_EQ(cocoa.SetSetupString(std::string(flat.CString(), size_t(flat.Length()))), "");
    EXPECT_TRUE(printerSetupGetLandscape(cocoa.object));

    CarbonPrinterSetup other;
    EXPECT_FALSE(other.Unflatten(Text("abc")));
    EXPECT_FALSE(other.GetIsLandscape());
}

TEST_F(PrintingTest, ACarbonSessionPrintsThroughThePanelsAndIsCurrentWhileItLasts)
{
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    const std::string pdf = Path("carbon.pdf");
    std::vector<bool> sheets;
    platform::printing::SetPanelDriver([&](platform::printing::PanelRequest& request) {
        // Records which panels were sheets: the page setup is given a window and the print dialog
        // is not, hence true and then false below.
        sheets.push_back(request.asSheet);
        if (request.kind == platform::printing::PanelKind::PageSetup)
            request.info.orientation = platform::printing::Orientation::Landscape;
        else
            request.info.outputPath = pdf;
        return true;
    });
    CarbonPrinterSetup setup;
    RuntimeObject* window = CreateInstance(PrinterSetupClass());  // any object stands for the sheet's window
    EXPECT_TRUE(setup.DoPageSetup(window));
    EXPECT_TRUE(setup.GetIsLandscape());
    EXPECT_EQ(CarbonPrintSession::Current(), nullptr);
    {
        // The inner scope sets the session's lifetime: it is current from its constructor on, and
        // the check after the closing brace finds none.
        CarbonPrintSession session(&setup);
        EXPECT_EQ(CarbonPrintSession::Current(), &session);
        EXPECT_TRUE(session.DoPrintDialog(nullptr));
        session.BeginDocument();
        // The pages are empty, yet a begun and ended page still counts in the document.
        for (int page = 0; page < 2; ++page) {
            session.BeginPage();
            session.EndPage();
        }
        session.EndDocument();
        EXPECT_FALSE(session.IsCancelled());
    }
    EXPECT_EQ(CarbonPrintSession::Current(), nullptr);
    EXPECT_EQ(sheets, (std::vector<bool>{true, false}));
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
    double width = 0, height = 0;
    // The size is parsed as numbers, since only the proportion matters: wider than high shows that
    // the page setup's landscape reached the print job.
    EXPECT_EQ(std::sscanf(PdfInfo(pdf, "Page size").c_str(), "%lf x %lf", &width, &height), 2);
    EXPECT_GT(width, height) << PdfInfo(pdf, "Page size");
    RuntimeUnlockObject(window);

    // A cancelled panel starts nothing; a job that cannot write its document is cancelled.
    platform::printing::SetPanelDriver([](platform::printing::PanelRequest&) { return false; });
    CarbonPrintSession cancelled(nullptr);
    EXPECT_FALSE(cancelled.DoPrintDialog(nullptr));
    EXPECT_EQ(cancelled.Job(), nullptr);
    platform::printing::SetPanelDriver([&](platform::printing::PanelRequest& request) {
        request.info.outputPath = (folder_ / "missing" / "x.pdf").string();
        return true;
    });
    CarbonPrintSession failing(nullptr);
    // The cancelled session is still alive at this point, so the most recently made session is the
    // current one.
    EXPECT_EQ(CarbonPrintSession::Current(), &failing);
    // The dialog itself succeeds with an unusable path; the failure shows only once the document
    // is begun.
    ASSERT_TRUE(failing.DoPrintDialog(nullptr));
    testing::internal::CaptureStdout();
    failing.BeginDocument();
    failing.BeginPage();
    failing.EndPage();
    failing.EndDocument();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Printing failed: "), std::string::npos);
    EXPECT_TRUE(failing.IsCancelled());
}

} // namespace
