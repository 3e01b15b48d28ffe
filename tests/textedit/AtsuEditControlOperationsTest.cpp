// The edit pane's operations: styles of a plain and a styled pane, range
// styles and colours, alignment answers, styled text in with byte starts,
// copy and paste types, cut and clear, styled files round-tripped in a
// temporary folder (an oversized file refused, a failed save keeping the
// old file) and printing in blocks until EOF.
#include "AtsuPaneSupport.h"

#include <ombrix/atsuedit.h>
#include <ombrix/graphics.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "files/mac/FolderItemImpMac2.h"
#include "graphics/context/Graphics.h"
#include "graphics/fonts/FontLookup.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/appkit/Scrap.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/StyleScrap.h"
#include "support/ScratchFolder.h"

namespace atsupane {
namespace {

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

// Unpacks each four-character code from its high byte down, so 0x54455854 becomes "TEXT". The
// names keep the order of the list, so a comparison with the result checks the order in which
// types are offered as well as which ones are there.
std::vector<std::string> FlavorNames(const SimpleVector<unsigned long>& types)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < types.size(); ++i) {
        const unsigned long t = types[i];
        // The cast to char keeps only the low eight bits of each shifted value, so no mask is
        // needed, even where unsigned long has 64 bits.
        names.push_back(std::string{char(t >> 24), char(t >> 16), char(t >> 8), char(t)});
    }
    return names;
}

TEST_F(PaneTest, APlainPaneStylesTheWholeTextAStyledOneTheRange)
{
    AtsuEditControl* plain = MakePane(false);
    plain->SetText(string("abcdefghijkl"));
    // In the plain pane the range 5 to 8 is not honoured: the whole text turns bold, which is why
    // characters 0 and 1, outside that range, answer bold and unmixed below.
    plain->SetBoldRange(5, 3, true);
    // Starts as true so that the false expected below can only come from the call writing it.
    bool mixed = true;
    EXPECT_TRUE(plain->GetBoldRange(0, 2, &mixed));
    EXPECT_FALSE(mixed);
    // Alignment takes only the range, even in a plain pane.
    plain->SetAlignmentRange(0, 1, 3);
    EXPECT_EQ(plain->GetAlignmentRange(0, 1), 3);

    AtsuEditControl* styled = MakePane(true);
    styled->SetText(string("abcdefghijkl"));
    styled->SetBoldRange(5, 3, true);
    EXPECT_TRUE(styled->GetBoldRange(5, 3, &mixed));
    // Characters 0 to 4 are regular and 5 to 7 bold. A range with both answers false, and only the
    // mixed flag tells it from a range with no bold at all.
    EXPECT_FALSE(styled->GetBoldRange(0, 8, &mixed));
    EXPECT_TRUE(mixed);
    // The mixed flag is optional; a null pointer asks for the answer alone.
    EXPECT_FALSE(styled->GetBoldRange(0, 2, nullptr));
    // Selection styles follow the same rule.
    styled->SetSelection(0, 2);
    styled->toggleSelectionItalic();
    EXPECT_TRUE(styled->getSelectionItalic());
    EXPECT_FALSE(styled->getSelectionPlain());
    styled->SetSelection(2, 4);
    // Characters 2 and 3 lie just past the toggled selection, so this shows that the italic
    // stopped at its end.
    EXPECT_FALSE(styled->getSelectionItalic());
    styled->SetSelection(0, 12);
    // The selection now covers all 12 characters, so plain has to clear both the italic of 0 to 2
    // and the bold of 5 to 8.
    styled->setSelectionPlain(true);
    EXPECT_TRUE(styled->getSelectionPlain());
    EXPECT_FALSE(styled->getSelectionOutline());
    styled->setSelectionShadow(true);
    // Setting shadow does not stick: the getter still answers false after a true.
    EXPECT_FALSE(styled->getSelectionShadow());
}

TEST_F(PaneTest, ColoursSizesFontsAndAlignmentAnswers)
{
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("first\rsecond"));
    pane->SetColorRange(0, 5, 0xFF8000);
    atsui::RGBColor c{};
    pane->GetTextColor(&c, 0, 5);
    EXPECT_EQ(c.red, 65535);
    // An 8-bit component is widened by repeating its byte, that is times 257: 0x80 is 128, and 128
    // * 257 = 32896, while 0xFF gives the full 65535.
    EXPECT_EQ(c.green, 32896);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(pane->GetColorRange(0, 5, nullptr), 0xFF8000u);
    pane->SetSizeRange(0, 5, 18.7f);
    bool mixed = false;
    // The fraction of a size is dropped, not rounded: 18.7 becomes 18.
    EXPECT_EQ(pane->GetSizeRange(0, 5, &mixed), 18.0f);
    EXPECT_FALSE(mixed);
    // The text has 12 characters and only the first five were resized. A range of several sizes
    // has no single answer, so it gives -1 and sets the flag.
    EXPECT_EQ(pane->GetSizeRange(0, 12, &mixed), -1.0f);
    EXPECT_TRUE(mixed);
    pane->SetFontRange(6, 6, string("DejaVu Serif"));
    EXPECT_EQ(std::string(pane->GetFontRange(6, 6, &mixed).CString()), "DejaVu Serif");
    EXPECT_FALSE(mixed);
    // Only the flag is checked here, as the name returned for a range of two fonts is not part of
    // what this test fixes.
    pane->GetFontRange(0, 12, &mixed);
    EXPECT_TRUE(mixed);
    // The engine answers the alignment of the paragraph holding the start
    // (it reports no mixed alignment): centre for the first, left for the second.
    pane->SetAlignmentRange(0, 1, 2);
    pane->SetSelection(0, 12);
    EXPECT_EQ(pane->GetSelAlignment(), 2);
    EXPECT_EQ(pane->GetAlignmentRange(0, 12), 2);
    // The second paragraph starts at 6, after the return at 5, so position 7 is inside it and does
    // not see the centring of the first.
    EXPECT_EQ(pane->GetAlignmentRange(7, 2), 1);
    // The selection still runs from 0 to 12 and touches both paragraphs, so both take the new
    // alignment.
    pane->SetSelAlignment(3);
    EXPECT_EQ(pane->GetAlignmentRange(0, 1), 3);
    EXPECT_EQ(pane->GetAlignmentRange(7, 1), 3);
    // A plain pane answers its own text colour.
    AtsuEditControl* plain = MakePane(false);
    const RGBColor blue{0, 0, 0xFFFF};
    plain->setTextColor(&blue);
    // This pane has no text, so the colour cannot come from a character. The 16-bit 0xFFFF narrows
    // to 0xFF in the packed value.
    EXPECT_EQ(plain->GetColorRange(0, 0, nullptr), 0x0000FFu);
    RGBColor out{};
    plain->getSelectionTextColor(&out);
    EXPECT_EQ(out.blue, 0xFFFF);
}

TEST_F(PaneTest, StyledTextInCountsByteStartsAsCharacters)
{
    AtsuEditControl* pane = MakePane(true);
    // "aé b" in UTF-8 (5 bytes) with runs starting at bytes 0 and 3: the
    // second run, bold, starts at character 2 (the space).
    std::vector<ScrpSTElement> runs(2);
    runs[0].scrpStartChar = 0;
    runs[0].scrpSize = 12;
    // A byte offset: "a" is byte 0, the accented letter bytes 1 and 2, the space byte 3.
    runs[1].scrpStartChar = 3;
    runs[1].scrpSize = 12;
    runs[1].scrpFace = 1;
    const std::string scrap = EncodeStyleScrap(runs);
    const string text = string::FromBytes("a\xC3\xA9 b", 5, kEncodingUTF8);
    pane->SetTextAndStyle(text, string::FromBytes(scrap.data(), scrap.size(), kEncodingUnknown));
    // Five bytes, four characters. Were the start 3 taken as a character index, the space at 2
    // would stay regular and the bold check on 2 to 4 would fail.
    EXPECT_EQ(pane->GetTextLength(), 4);
    EXPECT_FALSE(pane->GetBoldRange(0, 2, nullptr));
    EXPECT_TRUE(pane->GetBoldRange(2, 2, nullptr));
    // And out again: the style string's starts count bytes of the font's encoding.
    const string style = pane->GetTextStyle();
    const std::vector<ScrpSTElement> back =
        DecodeStyleScrap(reinterpret_cast<const uint8_t*>(style.CString()), style.Length());
    // Must stop the test on a mismatch, since the next line indexes the second run.
    ASSERT_EQ(back.size(), 2u);
    // Bit 0 of the face is bold; the mask leaves the other style bits out of the comparison.
    EXPECT_EQ(back[1].scrpFace & 1, 1);
}

TEST_F(PaneTest, CopyAndPasteTypesCutAndClear)
{
    AtsuEditControl* styled = MakePane(true);
    AtsuEditControl* plain = MakePane(false);
    SimpleVector<unsigned long> types;
    // The pane is still empty, so there is nothing selected to offer, whereas the paste types
    // below do not depend on its content.
    styled->GetCopyTypes(types);
    EXPECT_TRUE(FlavorNames(types).empty());
    styled->GetPasteTypes(types);
    EXPECT_EQ(FlavorNames(types), (std::vector<std::string>{"utxt", "TEXT", "ustl", "styl"}));
    // A fresh list, so that the four names already in the first one cannot mix with the plain
    // pane's answer.
    SimpleVector<unsigned long> plainTypes;
    plain->GetPasteTypes(plainTypes);
    EXPECT_EQ(FlavorNames(plainTypes), (std::vector<std::string>{"utxt", "TEXT"}));

    appkit::ClearCurrentScrap();
    // A marker on the scrap: if the refused copy below cleared or replaced it, the next check
    // would show it.
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "kept");
    EXPECT_EQ(styled->ScrapCopy(nullptr), -9874);  // no selection: the scrap stays
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText).value_or(""), "kept");

    styled->SetText(string("cut me here"));
    styled->SetSelection(0, 7);
    SimpleVector<unsigned long> copyTypes;
    styled->GetCopyTypes(copyTypes);
    EXPECT_EQ(FlavorNames(copyTypes).size(), 4u);
    // Styled after the selection was made and before the cut, so that the bold of "cut" has to
    // travel over the scrap to the paste further down.
    styled->SetBoldRange(0, 3, true);
    recorder_.Reset();
    styled->EditCut();
    EXPECT_EQ(Text(styled), "here");
    // A cut both copies and deletes, yet it counts as one text change.
    EXPECT_EQ(recorder_.textChanges, 1);
    EXPECT_TRUE(appkit::GetScrapFlavor(carbon::FourCharCode("styl")).has_value());
    // Pasted into the plain pane: the text without its styles.
    plain->EditPaste();
    EXPECT_EQ(Text(plain), "cut me ");
    EXPECT_FALSE(plain->GetBoldRange(0, 3, nullptr));
    // Into the styled one: with them.
    styled->SetSelection(0, 0);
    // The caret was put at 0, so the pasted "cut me " lands in front of the remaining "here".
    styled->EditPaste();
    EXPECT_EQ(Text(styled), "cut me here");
    EXPECT_TRUE(styled->GetBoldRange(0, 3, nullptr));
    styled->SetSelection(0, 4);
    recorder_.Reset();
    // Removes "cut " (0 to 4) and reports one text change and one selection change, without a
    // second report for the caret collapsing.
    styled->EditClear();
    EXPECT_EQ(Text(styled), "me here");
    EXPECT_EQ(recorder_.textChanges, 1);
    EXPECT_EQ(recorder_.selChanges, 1);
}

TEST_F(PaneTest, StyleRunsInAndOut)
{
    AtsuEditControl* pane = MakePane(true);
    StyleRunData* nothing = nullptr;
    // A null run raises an exception rather than being ignored; RaisedClass runs the call and
    // gives back the name of the exception's class.
    EXPECT_EQ(RaisedClass([&] { pane->InsertStyleRun(nothing, 0); }), "NilObjectException");
    EXPECT_EQ(RaisedClass([&] { pane->AppendStyleRun(nothing); }), "NilObjectException");
    pane->SetText(string("one two"));
    pane->SetBoldRange(4, 3, true);
    // The bold splits the text into "one " and "two". Runs are counted from 0, so run 1 is the
    // bold one.
    EXPECT_EQ(pane->StyleRunCount(), 2);
    StyleRunData* run = pane->GetStyleRun(1);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->bold);
    // Appending adds the run's own text at the end, so the text grows by a second "two".
    pane->AppendStyleRun(run);
    EXPECT_EQ(Text(pane), "one twotwo");
    // GetStyleRun's result is held by the caller, so it is released here, after its last use.
    RuntimeUnlockObject(&run->header);
    // Drops the text of the run together with its style: "one " goes and the two bold pieces
    // remain.
    pane->RemoveStyleRun(0);
    EXPECT_EQ(Text(pane), "twotwo");
}

TEST_F(PaneTest, SizeZeroIsTheThemeSizeOfTheFont)
{
    AtsuEditControl* pane = MakePane(true);
    FontStructure system;
    system.name = string("System");
    pane->setFont(system);
    pane->SetText(string("sized"));
    const float theme = LookupFontSizeByName(string("System"), 0);
    // Without a positive size from the theme the comparisons below would prove nothing, so the
    // test stops here.
    ASSERT_GT(theme, 0);
    // The theme size is cut to whole points, just as an explicit size is.
    EXPECT_EQ(pane->GetSizeRange(0, 5, nullptr), float(int(theme)));
    pane->SetSelection(0, 5);
    pane->setSelectionTextSize(30);
    EXPECT_EQ(pane->getSelectionTextSize(), 30.0f);
    // Zero is not stored as a size: after the explicit 30 it brings the theme size back.
    pane->setSelectionTextSize(0);
    EXPECT_EQ(pane->getSelectionTextSize(), float(int(theme)));
}

TEST_F(PaneTest, LinesRowsAndPositions)
{
    AtsuEditControl* pane = MakePane(true, true, false, true);
    pane->setMultiline(true);
    pane->SetText(string("one\rtwo\rthree"));
    EXPECT_EQ(pane->LineNumAtCharPos(0), 0);
    EXPECT_EQ(pane->LineNumAtCharPos(5), 1);   // the character before: 't' of "two"
    // The text has 13 characters, so 14 is past its end and the last line is answered.
    EXPECT_EQ(pane->LineNumAtCharPos(14), 2);
    EXPECT_EQ(pane->CharPosAtLineNum(1), 5);   // the line's first character, plus 1
    int x = 0, y = 0;
    pane->GetCharXY(5, &x, &y);
    // One pixel right of the character's left edge is still nearest to the insertion point in
    // front of it, so the position goes out and back unchanged.
    EXPECT_EQ(pane->InsertionPosAtXY(x + 1, y + 2), 5);
    EXPECT_EQ(pane->CharPosAtXY(x + 1, y + 2), 6);  // past the character's left edge
    pane->SetScrollRow(1);
    EXPECT_EQ(pane->GetScrollRow(), 1);
    // Scrolling to a row leaves no text position to be revealed, which could otherwise move the
    // view away from that row.
    EXPECT_EQ(pane->mPositionToReveal, -1);
    // Alignment of the whole pane moves the horizontal position with it.
    pane->SetText(string(std::string(300, 'w').c_str()));
    // The 300 letters stand on one long line. Alignment 3 goes to the end of the horizontal range,
    // 2 to its middle by integer division, and 0 back to the start.
    pane->SetAlignment(3);
    EXPECT_EQ(pane->GetScrollPosX(), pane->GetMaxScrollPosition(true));
    EXPECT_EQ(pane->GetAlignmentRange(0, 1), 3);
    pane->SetAlignment(2);
    EXPECT_EQ(pane->GetScrollPosX(), pane->GetMaxScrollPosition(true) / 2);
    pane->SetAlignment(0);
    EXPECT_EQ(pane->GetScrollPosX(), 0);
}

// ---- Files

class PaneFiles : public PaneTest {
protected:
    // Undoes what outlives a single test: the read limit, which is not held by the pane, and the
    // folder's permissions, which must be writable again before the scratch folder member is
    // destroyed. The error_code form keeps a failure here from throwing.
    void TearDown() override
    {
        SetAtsuEditFileReadLimit(0);
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        PaneTest::TearDown();
    }
    // Makes a new item on each call and hands its ownership to the caller. In a call such as
    // loadFromFile(Item(name).get()) the temporary lives until the whole statement ends, so the
    // pointer is valid throughout the load.
    std::unique_ptr<FolderItemImp> Item(const std::string& name)
    {
        return std::unique_ptr<FolderItemImp>(FolderItemImpMac2::ConstructFromPOSIXPath(scratch_ / name));
    }
    // Reads the file's bytes through an ordinary stream, so styles kept in the resource fork do
    // not show. A missing file gives an empty string, the same as an empty one.
    std::string DataFork(const std::string& name)
    {
        std::ifstream in(scratch_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    test_support::ScratchFolder scratch_{"ombrix-atsupane"};
    // Initialised from scratch_, so it has to stay declared after it.
    std::filesystem::path folder_{scratch_.Path()};
};

TEST_F(PaneFiles, AStyledFileRoundTrips)
{
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("Bold start, plain end"));
    pane->SetBoldRange(0, 10, true);
    pane->SetSizeRange(12, 5, 20);
    auto item = Item("doc.txt");
    ASSERT_TRUE(pane->saveToFile(item.get(), false));
    // The data fork holds the bare text, with no trace of the styles.
    EXPECT_EQ(DataFork("doc.txt"), "Bold start, plain end");

    // A second pane that never had these styles, so whatever it answers after loading came from
    // the file.
    AtsuEditControl* other = MakePane(true);
    auto again = Item("doc.txt");
    ASSERT_TRUE(other->loadFromFile(again.get()));
    EXPECT_EQ(Text(other), "Bold start, plain end");
    EXPECT_TRUE(other->GetBoldRange(0, 10, nullptr));
    EXPECT_FALSE(other->GetBoldRange(10, 5, nullptr));
    // Characters 12 to 16 are the word "plain", the range given size 20 before saving.
    EXPECT_EQ(other->GetSizeRange(12, 5, nullptr), 20.0f);

    // Saved again with other styles: the new 'styl' replaces the old one.
    pane->SetBoldRange(0, 21, false);
    ASSERT_TRUE(pane->saveToFile(Item("doc.txt").get(), false));
    ASSERT_TRUE(other->loadFromFile(Item("doc.txt").get()));
    EXPECT_FALSE(other->GetBoldRange(0, 10, nullptr));

    // A file without a resource fork loads as plain text.
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // load.
        std::ofstream(folder_ / "plain.txt") << "just text";
    }
    ASSERT_TRUE(other->loadFromFile(Item("plain.txt").get()));
    EXPECT_EQ(Text(other), "just text");
    // A missing file: false, the text unchanged.
    EXPECT_FALSE(other->loadFromFile(Item("missing.txt").get()));
    EXPECT_EQ(Text(other), "just text");
}

TEST_F(PaneFiles, AResourceForkTheCallerHasOpenStaysOpen)
{
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("abc"));
    pane->SetBoldRange(0, 1, true);
    ASSERT_TRUE(pane->saveToFile(Item("open.txt").get(), false));
    carbon::FSSpec spec{};
    ASSERT_EQ(carbon::FSSpecFromPath(scratch_ / "open.txt", spec), carbon::noErr);
    const carbon::ResFileRefNum mine = carbon::FSpOpenResFile(spec, carbon::fsRdPerm);
    ASSERT_NE(mine, -1);
    AtsuEditControl* other = MakePane(true);
    EXPECT_TRUE(other->loadFromFile(Item("open.txt").get()));
    EXPECT_TRUE(other->GetBoldRange(0, 1, nullptr));
    // A loader that closed the caller's fork would leave 0 here, and one that left its own open
    // would leave 2.
    EXPECT_EQ(carbon::CountOpenForks(), 1);
    // The current resource file is put back too, so the caller's later resource calls still go to
    // its own fork.
    EXPECT_EQ(carbon::CurResFile(), mine);
    carbon::CloseResFile(mine);
    EXPECT_EQ(carbon::CountOpenForks(), 0);
}

TEST_F(PaneFiles, AFileOverTheReadLimitIsRefused)
{
    {
        std::ofstream(folder_ / "big.txt") << std::string(5000, 'x');
    }
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("unchanged"));
    // The file has 5000 bytes, 904 more than this limit; the refusal must come before the pane's
    // text is touched.
    SetAtsuEditFileReadLimit(4096);
    EXPECT_FALSE(pane->loadFromFile(Item("big.txt").get()));
    EXPECT_EQ(Text(pane), "unchanged");
    // The limit is inclusive: a file of exactly 5000 bytes is still read.
    SetAtsuEditFileReadLimit(5000);
    EXPECT_TRUE(pane->loadFromFile(Item("big.txt").get()));
    EXPECT_EQ(pane->GetTextLength(), 5000);
}

TEST_F(PaneFiles, AnEmptyTextReplacesTheOldTextAndStyles)
{
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("old"));
    pane->SetBoldRange(0, 3, true);
    // Puts a text and a bold style on disk first, so that the empty save has something to replace.
    ASSERT_TRUE(pane->saveToFile(Item("e.txt").get(), false));
    pane->SetText(string(""));
    pane->SetBoldRange(0, 0, false);
    pane->saveToFile(Item("e.txt").get(), false);
    EXPECT_EQ(DataFork("e.txt"), "");
    // The old styles went with the old text.
    AtsuEditControl* other = MakePane(true);
    EXPECT_TRUE(other->loadFromFile(Item("e.txt").get()));
    EXPECT_EQ(other->GetTextLength(), 0);
}

TEST_F(PaneFiles, ASaveThatFailsKeepsTheOldFile)
{
    AtsuEditControl* pane = MakePane(true);
    pane->SetText(string("the old content"));
    ASSERT_TRUE(pane->saveToFile(Item("keep.txt").get(), false));
    // The folder refuses new files (a full or read-only disk): the working
    // copy of the safe save cannot be made. Root ignores permissions, so a
    // file in the way of the folder's working copies stands in there.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    pane->SetText(string("new"));
    // Root gets its permissions back and meets directories instead, which hold the names temp_0 to
    // temp_99 so that no file can be made under them.
    if (::geteuid() == 0) {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        for (int i = 0; i < 100; ++i) std::filesystem::create_directory(folder_ / ("temp_" + std::to_string(i)));
    }
    const bool saved = pane->saveToFile(Item("keep.txt").get(), false);
    if (!saved) {
        // Readable even while the folder refuses writes, as its read and execute permissions were
        // kept.
        EXPECT_EQ(DataFork("keep.txt"), "the old content");
    }
    // Has to come before the skip, which leaves the test at once.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    if (saved) GTEST_SKIP() << "the folder could not be made to refuse the working copy";
}

// ---- Printing

TEST_F(PaneTest, ThePrintingObjectDrawsThreeBlocksThenEOF)
{
    // The Graphics class must be known before an object of it is made; the lookup avoids
    // registering it twice.
    if (!LookupObjectDefinition(GraphicsClass())) PluginLookupObjectDefinition(GraphicsClass());
    RuntimeObject* graphics = RuntimeGraphicsNewOffscreen(300, 240);
    ASSERT_TRUE(graphics);
    AtsuEditControl* pane = MakePane(true);
    pane->setMultiline(true);
    const char* text = "First paragraph of the printed text, long enough to wrap.\rSecond paragraph.\r"
                       "Third paragraph here.\rThe last one.";
    pane->SetText(string(text));
    // The text is laid out for a width of 260, so the first paragraph wraps and the four
    // paragraphs take more than four lines.
    RuntimeObject* object = pane->getPrintingObject(graphics, 260);
    ASSERT_TRUE(object);
    auto* printer = reinterpret_cast<StyledPrinterObject*>(object);
    for (int i = 0; i < 3; ++i) {
        // Checked before each block, so the end may be reported only once the third has been
        // drawn.
        EXPECT_FALSE(printer->eof) << i;
        // Each block is 40 high and starts 50 below the last, at 10, 60 and 110, and carries on
        // where the text stopped.
        AtsuStyledPrinterDrawBlock(printer, 20, 10 + 50 * i, 40);
    }
    EXPECT_TRUE(printer->eof);
    // Drawing once more after the end is allowed and leaves the flag set.
    AtsuStyledPrinterDrawBlock(printer, 20, 160, 40);
    EXPECT_TRUE(printer->eof);
    // The pane keeps its text.
    EXPECT_EQ(pane->GetTextLength(), long(std::strlen(text)));
    // The printing object goes first, so the graphics it was made with outlives it.
    RuntimeUnlockObject(object);
    RuntimeUnlockObject(graphics);
}

} // namespace
} // namespace atsupane
