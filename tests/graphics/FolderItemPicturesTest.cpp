// Pictures through the Mac folder items: the format table of SaveAsPicture
// with its errors, saving onto an item not yet on disk, the vector and
// raster routes of OpenAsImage, and ExportPicture's Save As route.
#include <gtest/gtest.h>

#include <ombrix/graphics.h>
#include <ombrix/pictures.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "GraphicsTestSupport.h"
#include <ombrix/files.h>
#include "files/folderitems/FileDialogServices.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/folderitems/MediaFileServices.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/libsystem/Processes.h"
#include "platform/quartz/ImageSource.h"
#include "text/String.h"

using graphics_test::RaisedBy;

namespace {

// Gives each test an empty directory and a 6 × 4 picture whose left half is red. The test
// framework builds a new fixture for each test, so files and picture are not shared between them.
class FolderItemPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphics_test::RegisterLanguageClasses();
        dir_ = std::filesystem::temp_directory_path() / ("ombrix-pictures-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process number may have left. Tests that count
        // files or expect one to be absent depend on an empty directory.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        picture_ = newPicture(6, 4, 32);
        RuntimeObject* g = pictureGraphicsGetter(picture_, 0);
        graphicsForeColorSetter(g, 0, 0xFF0000);
        // Position 0, 0 and size 3 × 4, so columns 0 to 2 are red and columns 3 to 5 keep the
        // background.
        RuntimeGraphicsFillRect(g, 0, 0, 3, 4);
        // The getter handed out a reference of its own, which has to be released separately from
        // the picture.
        RuntimeUnlockObject(g);
    }
    void TearDown() override
    {
        RuntimeUnlockObject(picture_);
        std::filesystem::remove_all(dir_);
    }
    // Builds a new item at each call and gives it to the caller. The file need not exist, which is
    // how the tests save onto new items.
    std::unique_ptr<FolderItemImp> Item(const std::string& name)
    {
        return std::unique_ptr<FolderItemImp>(
            FolderItemImp::ConstructFromShellPath(string((dir_ / name).string().c_str()), false));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string FileSays(const std::string& name)
    {
        // Asks the system's file tool, as a judge independent of our own reader. With -b the
        // output leaves out the file name, so a match can't come from the name.
        platform::libsystem::ProcessCommand command{"file", {"-b", Path(name)}, true};
        return platform::libsystem::RunProcess(command, true, 30000).output;
    }

    std::filesystem::path dir_;
    RuntimeObject* picture_ = nullptr;
};

} // namespace

TEST_F(FolderItemPictures, TheFormatTableWritesEachTypeOntoNewItems)
{
    struct Case {
        int32_t format;
        const char* type;  // what our own reader finds in the file
    } cases[] = {{0, platform::quartz::kTypePICT}, {2, platform::quartz::kTypePICT}, {4, platform::quartz::kTypePICT},
                 {200, platform::quartz::kTypePICT}, {150, platform::quartz::kTypePNG}, {151, platform::quartz::kTypeJPEG},
                 {350, platform::quartz::kTypeBMP}};
    for (const Case& c : cases) {
        std::string name = "saved-" + std::to_string(c.format);
        auto item = Item(name);
        ASSERT_TRUE(item);
        // Making an item creates nothing on disk, so the file found further down was written by
        // SaveAsPicture.
        EXPECT_FALSE(std::filesystem::exists(Path(name)));
        EXPECT_TRUE(item->SaveAsPicture(picture_, ePictureFormat(c.format))) << c.format;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(platform::quartz::ReadWholeFile(Path(name), &bytes, 1 << 20));
        std::string type = platform::quartz::ImageSource::TypeOfData(bytes.data(), bytes.size());
        // An empty type stands for PICT, for which the reader names no type. Since that alone
        // would let unknown bytes through, the file is opened again below and its pixels are
        // checked.
        EXPECT_EQ(type.empty() ? platform::quartz::kTypePICT : type, c.type) << c.format;
        // Read back through the raster route: red on the left.
        RuntimeObject* back = item->OpenAsImage(kOpenAsPicture);
        ASSERT_NE(back, nullptr) << c.format;
        EXPECT_EQ(pictureWidthGetter(back, 0), 6);
        RuntimeObject* surface = pictureRGBSurfaceGetter(back, 0);
        // Pixel (1, 1) lies inside the three red columns. The allowance of 30 is there for JPEG,
        // which doesn't return colours exactly.
        EXPECT_TRUE(graphics_test::Near(rgbSurfaceGetPixel(surface, 1, 1), 0xFF0000, 30)) << c.format;
        RuntimeUnlockObject(surface);
        RuntimeUnlockObject(back);
    }
    EXPECT_NE(FileSays("saved-150").find("PNG image data"), std::string::npos);
    // Saves onto the file the loop has already written, so this call also covers an item that
    // exists.
    EXPECT_TRUE(Item("saved-151")->SaveAsJPEG(picture_));
}

TEST_F(FolderItemPictures, FormatsNotWrittenRaiseWithTheirNumber)
{
    auto item = Item("refused");
    for (int32_t format : {100, 250, 300, 301, 5}) {
        // Declared inside the loop, so a format that raises nothing leaves an empty message and
        // fails, and can't pass on the text of the round before.
        std::string message;
        OMBRIX_TRY { item->SaveAsPicture(picture_, ePictureFormat(format)); }
        OMBRIX_CATCH(e) { message = string(e.fields()->Message).CString(); }
        EXPECT_EQ(message, "SaveAsPicture doesn't support format " + std::to_string(format) + " on the Macintosh");
    }
    // An unsupported format is refused without leaving an empty or partial file.
    EXPECT_FALSE(std::filesystem::exists(Path("refused")));
    std::string message;
    // The item's file doesn't exist, yet the unknown format is what gets reported. A missing file
    // opened with a known format gives null instead.
    OMBRIX_TRY { item->OpenAsImage(eOpenPictureFormat(7)); }
    OMBRIX_CATCH(e) { message = string(e.fields()->Message).CString(); }
    EXPECT_EQ(message, "OpenAsPicture doesn't support format 7 on the Macintosh");
    EXPECT_EQ(RaisedBy([&] { FolderItemSaveAsPicture(nullptr, nullptr, 0); }), "NilObjectException");
    // The format is a supported one here, so the exception comes from the null picture.
    EXPECT_EQ(RaisedBy([&] { item->SaveAsPicture(nullptr, kSaveAsDefault); }), "NilObjectException");
}

TEST_F(FolderItemPictures, AnExistingFileIsReplacedWholeAndKeepsItsMode)
{
    std::string path = Path("existing.png");
    { std::ofstream(path) << "old"; }
    // Owner may read and write, the group may read. The inner block above has closed the stream by
    // now, so the mode is set on a finished file.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    EXPECT_TRUE(Item("existing.png")->SaveAsPicture(picture_, ePictureFormat(150)));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0640));
    // The old content was 3 bytes long, so a larger file can't be the untouched one.
    EXPECT_GT(std::filesystem::file_size(path), 3u);
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);  // no working copy left behind
}

TEST_F(FolderItemPictures, AVectorOpenOfAnImageFallsBackToPixels)
{
    ASSERT_TRUE(Item("image.png")->SaveAsPicture(picture_, ePictureFormat(150)));
    RuntimeObject* opened = Item("image.png")->OpenAsImage(kOpenAsVectorPicture);
    ASSERT_NE(opened, nullptr);
    // A drawable in the picture means it holds pixels, although a vector picture was asked for.
    EXPECT_NE(AsPicture(opened)->drawable, nullptr);
    RuntimeUnlockObject(opened);
    // A file that isn't there gives null and no exception.
    EXPECT_EQ(Item("missing.png")->OpenAsImage(kOpenAsPicture), nullptr);
    // A picture is neither a sound nor a movie.
    EXPECT_EQ(Item("image.png")->OpenAsSound(), nullptr);
    EXPECT_EQ(Item("image.png")->OpenAsMovie(), nullptr);
}

TEST_F(FolderItemPictures, ExportPictureSavesWhereTheSaveAsDialogPoints)
{
    // Keeps a copy of the shared services, whose saveDialog is replaced twice below.
    FileDialogServices saved = GetFileDialogServices();
    // Static, because a lambda without captures can still reach static locals. Both strings
    // therefore outlive the test, and the target is set afresh in each run.
    static std::string sTarget;
    static std::string sSuggested;
    sTarget = Item("exported")->GetAbsolutePath().CString();  // the colon path
    GetFileDialogServices().saveDialog = [](const string&, const string& suggested) -> RuntimeObject* {
        sSuggested = suggested.CString();
        return FolderItemFromPath(sTarget.c_str());
    };
    bool exported = exportPicture(picture_);
    // A dialog that returns no item stands for the user cancelling, which makes exportPicture
    // return false and raise nothing.
    GetFileDialogServices().saveDialog = [](const string&, const string&) -> RuntimeObject* { return nullptr; };
    bool cancelled = exportPicture(picture_);
    // Restored before the expectations, so that later tests don't meet the replaced dialog.
    GetFileDialogServices() = saved;
    EXPECT_EQ(sSuggested, "Untitled Image");
    EXPECT_TRUE(exported);
    EXPECT_TRUE(std::filesystem::exists(Path("exported")));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(RaisedBy([] { exportPicture(nullptr); }), "NilObjectException");
}
