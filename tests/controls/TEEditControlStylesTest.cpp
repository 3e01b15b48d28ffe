// The TextEdit pane's styles, styled-text exchange and files: the selection
// faces as a table over styled records, the fonts, sizes and colours of
// plain and styled records, GetTextStyle and SetTextAndStyle round trips,
// and files saved and loaded with and without resource forks, checked on
// disk in a scratch folder, through the pane and through FolderItem.
#include <gtest/gtest.h>

#include <ombrix/files.h>
#include <ombrix/windows.h>
#include <ombrix/strings.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/FolderItemImpMac.h"
#include "graphics/fonts/FontLookup.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/AppleDouble.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/ResourceForkLayout.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/StyleScrap.h"
#include "support/ScratchFolder.h"
#include "support/StyleResourceOnDisk.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "text/TextEncoding.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/tepane/TEEditControl.h"
#include "textedit/tepane/TEStyledFiles.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

// Counts the notifications of the panes in a test. The fixture has a single one for them all, and
// Make sets it back to zero, so a count covers what happened since the last Make.
struct Counts final : EditControlDelegate {
    void EditControlTextChange(EditControl*) override { ++textChanges; }
    void EditControlSelChange(EditControl*) override { ++selChanges; }
    int textChanges = 0, selChanges = 0;
};


// Read as binary so that Returns and high bytes arrive unchanged. A file that can't be opened
// reads as empty, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using test_support::StylOnDisk;

// Gives the tests a form shown on a headless window server, panes made by Make and a scratch
// folder. Panes and folder items are kept in lists, so tests use plain pointers and leave the
// cleaning up to the fixture.
class TEPaneStyles : public control_test::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The server goes in before the form is made and shown. The one it replaces is kept in
        // server_ for TearDown to put back.
        server_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        appkit::SetScrapPeer(nullptr);
        control_test::UsePassiveTestFonts();
        form_ = MakeForm({});
        WindowMove(&form_->header, 100, 100, 320, 200);
        RuntimeShowWindow(&form_->header);
    }
    void TearDown() override
    {
        // The panes are closed while the form they were made in still exists, before the base
        // class tears down.
        for (TEEditControl* pane : panes_) pane->Close();
        panes_.clear();
        carbon::CloseAllResourceFiles();
        ControlTest::TearDown();
        // Last, so that the base class's teardown still runs on the headless server.
        appkit::SetWindowServer(std::move(server_));
    }
    // The flag chooses between a styled record, with faces, fonts and colours for runs of bytes,
    // and a plain one, with a single style for the whole text. The fixture closes the pane, so a
    // test must not do so.
    TEEditControl* Make(const char* text, bool styled)
    {
        Window* window = form_->mImp;
        auto* pane = new TEEditControl(styled, &counts_, window, 0, {20, 20, 42, 220}, 1, FontStructure{});
        panes_.push_back(pane);
        // The bytes go in marked as MacRoman, so one such as 0x8E remains a single character and
        // positions in the tests are byte positions. strlen ends the text at the first zero byte.
        pane->SetText(string::FromBytes(text, strlen(text), kEncodingMacRoman));
        // Filling in the text may itself notify, so the counts start after it.
        counts_ = Counts{};
        return pane;
    }
    // Faces of the bytes from..to set directly on the record.
    static void Face(TEEditControl* pane, int from, int to, uint8_t face)
    {
        // Works on the record itself, not through the pane's setters, which are what the tests
        // examine. The range excludes its end, so 1 to 2 is byte 1 alone. The selection is moved,
        // so callers set theirs afterwards.
        carbon::TESetSelect(from, to, pane->Record());
        carbon::TextStyle s;
        s.tsFace = 0;
        carbon::TESetStyle(carbon::doFace, s, false, pane->Record());  // plain first
        s.tsFace = face;
        if (face) carbon::TESetStyle(carbon::doFace, s, false, pane->Record());
    }
    // One number for each byte: "0 1 1 0" is four bytes with the middle two bold. Comparing the
    // whole line also shows a change that spilled outside the selection.
    static std::string Faces(TEEditControl* pane)
    {
        std::string out;
        const int32_t n = int32_t(carbon::TEGetText(pane->Record()).size());
        for (int32_t i = 0; i < n; ++i) out += std::to_string(carbon::TEStyleAt(i, pane->Record()).tsFace) + (i + 1 < n ? " " : "");
        return out;
    }
    // The text as the record holds it, which in password mode is the bullets; HiddenText has the
    // real characters.
    static std::string Shown(TEEditControl* pane) { return std::string(carbon::TEGetText(pane->Record())); }
    // The file need not exist yet: tests use this for files about to be saved and for one that is
    // missing. The item belongs to items_, so the pointer stays good for the rest of the test.
    FolderItemImp* Item(const std::string& path)
    {
        carbon::FSSpec spec{};
        EXPECT_EQ(carbon::FSSpecFromPath(path, spec), carbon::noErr);
        items_.emplace_back(FolderItemImpMac::New(&spec));
        return items_.back().get();
    }

    RuntimeView* form_ = nullptr;
    Counts counts_;
    std::vector<TEEditControl*> panes_;
    std::vector<std::unique_ptr<FolderItemImp>> items_;
    std::unique_ptr<appkit::WindowServer> server_;
    test_support::ScratchFolder dir_{"ombrix-tepanefiles"};
};

// The face operations as a table over a styled record of four bytes whose
// faces are set first; the selection is bytes 1..3.
TEST_F(TEPaneStyles, SelectionFacesAsATable)
{
    using Setter = void (TEEditControl::*)(bool);
    using Toggle = void (TEEditControl::*)();
    // A row sets either set or toggle and leaves the other null; on matters for set alone.
    struct Case {
        const char* what;
        // Faces add up as bits: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow, 32 condensed,
        // 64 extended. So 3 is bold italic, and taking outline from 9 leaves 1.
        uint8_t before1, before2;  // the faces of bytes 1 and 2
        Setter set;
        bool on;
        Toggle toggle;
        // A toggle clears the face if the whole selection has it and otherwise sets it throughout:
        // bold over 1 and 3 gives 0 and 2, but over 1 and 0 it gives 1 and 1. Bytes 0 and 3 lie
        // outside the selection and stay 0.
        const char* after;  // the faces of the four bytes
        // Turning a face on redraws and turning it off through a setter does not, while a toggle
        // redraws in both directions.
        bool redrawn;
    } cases[] = {
        {"bold on over plain", 0, 0, &TEEditControl::setSelectionBold, true, nullptr, "0 1 1 0", true},
        {"bold off over bold italic", 3, 3, &TEEditControl::setSelectionBold, false, nullptr, "0 2 2 0", false},
        {"italic on adds to bold", 1, 0, &TEEditControl::setSelectionItalic, true, nullptr, "0 3 2 0", true},
        {"underline on", 0, 0, &TEEditControl::setSelectionUnderline, true, nullptr, "0 4 4 0", true},
        {"outline off", 8, 9, &TEEditControl::setSelectionOutline, false, nullptr, "0 0 1 0", false},
        {"shadow on", 0, 8, &TEEditControl::setSelectionShadow, true, nullptr, "0 16 24 0", true},
        {"condensed on", 0, 0, &TEEditControl::setSelectionCondensed, true, nullptr, "0 32 32 0", true},
        {"extended off", 64, 65, &TEEditControl::setSelectionExtended, false, nullptr, "0 0 1 0", false},
        {"plain on", 5, 16, &TEEditControl::setSelectionPlain, true, nullptr, "0 0 0 0", true},
        {"plain off", 5, 16, &TEEditControl::setSelectionPlain, false, nullptr, "0 0 0 0", false},
        {"toggle bold over bold", 1, 3, nullptr, false, &TEEditControl::toggleSelectionBold, "0 0 2 0", true},
        {"toggle bold over some bold", 1, 0, nullptr, false, &TEEditControl::toggleSelectionBold, "0 1 1 0", true},
        {"toggle italic over plain", 0, 0, nullptr, false, &TEEditControl::toggleSelectionItalic, "0 2 2 0", true},
        {"toggle underline", 4, 4, nullptr, false, &TEEditControl::toggleSelectionUnderline, "0 0 0 0", true},
        {"toggle outline", 0, 0, nullptr, false, &TEEditControl::toggleSelectionOutline, "0 8 8 0", true},
        {"toggle shadow", 16, 16, nullptr, false, &TEEditControl::toggleSelectionShadow, "0 0 0 0", true},
        {"toggle condensed", 0, 0, nullptr, false, &TEEditControl::toggleSelectionCondensed, "0 32 32 0", true},
        {"toggle extended", 0, 0, nullptr, false, &TEEditControl::toggleSelectionExtended, "0 64 64 0", true},
    };
    for (const Case& c : cases) {
        // A new pane for each row, so no faces or draw counts carry over from the row before.
        TEEditControl* pane = Make("abcd", true);
        Face(pane, 1, 2, c.before1);
        Face(pane, 2, 3, c.before2);
        pane->SetSelection(1, 3);
        // Taken after the faces and the selection are set, so that drawing caused by the
        // preparation doesn't count.
        const uint32_t draws = pane->Record()->drawCount;
        if (c.set) (pane->*c.set)(c.on);
        if (c.toggle) (pane->*c.toggle)();
        EXPECT_EQ(Faces(pane), c.after) << c.what;
        EXPECT_EQ(pane->Record()->drawCount > draws, c.redrawn) << c.what;
        EXPECT_EQ(pane->GetSelStart(), 1) << c.what;
        EXPECT_EQ(pane->GetSelEnd(), 3) << c.what;
    }
}

TEST_F(TEPaneStyles, SelectionFaceQueriesAsATable)
{
    using Getter = bool (TEEditControl::*)();
    // A face counts as present when every selected byte has its bit, whatever else is set: 8 and
    // 24 are both outlined, as 24 is 16 + 8. Plain needs each byte to be 0, which the bits in
    // common can't tell: 1 and 2 share none, yet neither is plain.
    struct Case {
        uint8_t face1, face2;
        Getter get;
        bool answer;
    } cases[] = {
        {1, 1, &TEEditControl::getSelectionBold, true},
        {1, 0, &TEEditControl::getSelectionBold, false},  // not over the whole selection
        {3, 1, &TEEditControl::getSelectionBold, true},
        {3, 1, &TEEditControl::getSelectionItalic, false},
        {2, 2, &TEEditControl::getSelectionItalic, true},
        {4, 4, &TEEditControl::getSelectionUnderline, true},
        {8, 24, &TEEditControl::getSelectionOutline, true},
        {16, 24, &TEEditControl::getSelectionShadow, true},
        {32, 32, &TEEditControl::getSelectionCondensed, true},
        {64, 0, &TEEditControl::getSelectionExtended, false},
        {0, 0, &TEEditControl::getSelectionPlain, true},
        {1, 0, &TEEditControl::getSelectionPlain, false},
        {1, 2, &TEEditControl::getSelectionPlain, false},  // faces that share no bit are no plain text
        {1, 2, &TEEditControl::getSelectionBold, false},
    };
    for (const Case& c : cases) {
        TEEditControl* pane = Make("abcd", true);
        Face(pane, 1, 2, c.face1);
        Face(pane, 2, 3, c.face2);
        pane->SetSelection(1, 3);
        EXPECT_EQ((pane->*c.get)(), c.answer) << int(c.face1) << " " << int(c.face2);
    }
    // A plain record answers from its one face.
    TEEditControl* plain = Make("abcd", false);
    FontStructure bold;
    bold.name = string("DejaVu Sans");
    bold.size = 12;
    bold.bold = true;
    // On a plain record the face comes in with the font of the whole control, so any selection
    // answers bold.
    plain->setFont(bold);
    plain->SetSelection(0, 2);
    EXPECT_TRUE(plain->getSelectionBold());
    EXPECT_FALSE(plain->getSelectionPlain());
    // Faces cannot be set on a plain record's selection: its text has one face.
    plain->setSelectionItalic(true);
    EXPECT_FALSE(plain->getSelectionItalic());
}

TEST_F(TEPaneStyles, APlainRecordsFontSizeAndColourChangeTheWholeText)
{
    TEEditControl* pane = Make("hello", false);
    const int16_t defaultFont = pane->Record()->txFont;
    // One byte is selected on purpose: font and size still change for the whole record, which has
    // a single value of each.
    pane->SetSelection(1, 2);
    pane->setSelectionTextFont(string("DejaVu Serif"));
    EXPECT_EQ(pane->Record()->txFont, LookupFontID(string("DejaVu Serif")));
    EXPECT_NE(pane->Record()->txFont, defaultFont);
    EXPECT_EQ(std::string(pane->getSelectionTextFont().CString()), "DejaVu Serif");
    pane->setSelectionTextSize(18);
    EXPECT_EQ(pane->Record()->txSize, 18);
    EXPECT_EQ(pane->getSelectionTextSize(), 18.0f);
    // The default font is kept: SetText goes back to it.
    EXPECT_EQ(std::string(pane->DefaultFont().name.CString()), "");
    pane->setSelectionTextColor({0xFFFF, 0, 0});
    EXPECT_EQ(pane->CurrentTextColor(), (RGBColor{0xFFFF, 0, 0}));
    // Setting the text drops what the selection setters did and goes back to the control's own
    // font, size and colour.
    pane->SetText(string("again"));
    EXPECT_EQ(pane->Record()->txFont, defaultFont);
    EXPECT_NE(pane->Record()->txSize, 18);
    EXPECT_EQ(pane->CurrentTextColor(), (RGBColor{0, 0, 0}));
    // The colour set for the control is what SetText restores.
    const RGBColor blue{0, 0, 0xFFFF};
    // Unlike setSelectionTextColor, this sets the control's own colour, so it outlasts the next
    // SetText.
    pane->setTextColor(&blue);
    pane->SetText(string("blue"));
    EXPECT_EQ(pane->CurrentTextColor(), blue);
    // A plain record has no style scrap.
    EXPECT_EQ(pane->GetTextStyle().Length(), 0);
}

TEST_F(TEPaneStyles, AStyledRecordsFontSizeAndColourApplyToTheSelection)
{
    TEEditControl* pane = Make("one two", true);
    // Selects "two", bytes 4 to 6. Byte 5 then stands for the changed part and bytes 0 and 1 for
    // the part that must stay as it was.
    pane->SetSelection(4, 7);
    pane->setSelectionTextFont(string("DejaVu Serif"));
    pane->setSelectionTextSize(20.7f);
    pane->setSelectionTextColor({0, 0x8000, 0});
    EXPECT_EQ(carbon::TEStyleAt(5, pane->Record()).tsFont, LookupFontID(string("DejaVu Serif")));
    EXPECT_EQ(carbon::TEStyleAt(5, pane->Record()).tsSize, 20);  // truncated
    EXPECT_EQ(carbon::TEStyleAt(1, pane->Record()).tsSize, carbon::TEStyleAt(0, pane->Record()).tsSize);
    EXPECT_EQ(std::string(pane->getSelectionTextFont().CString()), "DejaVu Serif");
    EXPECT_EQ(pane->getSelectionTextSize(), 20.0f);
    // Starts from a colour that is not expected, so a getter that wrote nothing would be caught.
    RGBColor colour{1, 1, 1};
    pane->getSelectionTextColor(&colour);
    EXPECT_EQ(colour, (RGBColor{0, 0x8000, 0}));
    // Mixed values answer the empty name, 0 and black.
    pane->SetSelection(2, 6);
    EXPECT_EQ(pane->getSelectionTextFont().Length(), 0);
    EXPECT_EQ(pane->getSelectionTextSize(), 0.0f);
    pane->getSelectionTextColor(&colour);
    EXPECT_EQ(colour, (RGBColor{0, 0, 0}));
    // The control's colour colours all of it and keeps the selection.
    const RGBColor red{0xFFFF, 0, 0};
    pane->setTextColor(&red);
    // The first and last bytes are checked although the selection is still 2 to 6, which shows
    // that the colour is not limited to it.
    EXPECT_EQ(carbon::TEStyleAt(0, pane->Record()).tsColor, (carbon::QDColor{0xFFFF, 0, 0}));
    EXPECT_EQ(carbon::TEStyleAt(6, pane->Record()).tsColor, (carbon::QDColor{0xFFFF, 0, 0}));
    EXPECT_EQ(pane->GetSelStart(), 2);
    EXPECT_EQ(pane->GetSelEnd(), 6);
    // setFont sets every byte's font and size, the selection kept.
    FontStructure mono;
    mono.name = string("DejaVu Sans Mono");
    mono.size = 10;
    pane->setFont(mono);
    EXPECT_EQ(carbon::TEStyleAt(5, pane->Record()).tsFont, LookupFontID(string("DejaVu Sans Mono")));
    EXPECT_EQ(carbon::TEStyleAt(0, pane->Record()).tsSize, 10);
    EXPECT_EQ(pane->GetSelStart(), 2);
}

TEST_F(TEPaneStyles, GetTextStyleAndSetTextAndStyleRoundTrip)
{
    // By bytes: "plain " is 0 to 5, "bold" 6 to 9, the Return 10, and "red " with the high byte 11
    // to 15. The ranges below follow from this.
    TEEditControl* source = Make("plain bold\rred \x8E", true);
    Face(source, 6, 10, 1);
    source->SetSelection(11, 16);
    source->setSelectionTextColor({0xFFFF, 0, 0});
    // Moves the selection off the styled parts, so a GetTextStyle that selected the text to read
    // it and failed to put the selection back would show.
    source->SetSelection(3, 4);
    const string style = source->GetTextStyle();
    const string text = source->GetText(kEncodingMacRoman);
    EXPECT_EQ(source->GetSelStart(), 3);  // the selection is as it was
    EXPECT_EQ(source->GetSelEnd(), 4);
    const std::vector<ScrpSTElement> elements =
        DecodeStyleScrap(reinterpret_cast<const uint8_t*>(style.CString()), size_t(style.Length()));
    ASSERT_EQ(elements.size(), 4u);  // plain, bold, the plain Return, red
    EXPECT_EQ(elements[1].scrpStartChar, 6);
    EXPECT_EQ(elements[1].scrpFace, 1);
    EXPECT_GT(elements[1].scrpHeight, 0);
    EXPECT_EQ(elements[3].scrpStartChar, 11);
    EXPECT_EQ(elements[3].scrpColor.red, 0xFFFF);

    // Make sets the shared counts back to zero, so the single text change and selection change
    // expected below belong to the one SetTextAndStyle call, though it sets both text and style.
    TEEditControl* copy = Make("old text", true);
    copy->SetTextAndStyle(text, style);
    EXPECT_EQ(Shown(copy), "plain bold\rred \x8E");  // the bytes as they are
    EXPECT_EQ(copy->Record()->runs, source->Record()->runs);
    EXPECT_EQ(counts_.textChanges, 1);
    EXPECT_EQ(counts_.selChanges, 1);
    EXPECT_EQ(copy->GetTextStyle(), style);

    // No style: the text goes in plain, in the style the cleared record has.
    copy->SetTextAndStyle(string("bare"), string(""));
    EXPECT_EQ(Shown(copy), "bare");
    EXPECT_EQ(copy->Record()->runs.size(), 1u);
    // A bad scrap is ignored.
    const std::string bad = EncodeStyleScrap({elements[0], elements[2], elements[1]});
    copy->SetTextAndStyle(text, string::FromBytes(bad.data(), bad.size(), kEncodingUnknown));
    EXPECT_EQ(Shown(copy), "plain bold\rred \x8E");
    EXPECT_EQ(copy->Record()->runs.size(), 1u);
    // A plain record takes the text alone.
    TEEditControl* plain = Make("", false);
    plain->SetTextAndStyle(text, style);
    EXPECT_EQ(Shown(plain), "plain bold\rred \x8E");
    // In password mode the text stays behind bullets.
    TEEditControl* secret = Make("", true);
    // Password mode is on before the text arrives. The record then gets one bullet, 0xA5 in
    // MacRoman, for each of the three characters, and HiddenText keeps "pin".
    secret->setPasswordMode(true);
    secret->SetTextAndStyle(string("pin"), style);
    EXPECT_EQ(Shown(secret), "\xA5\xA5\xA5");
    EXPECT_EQ(secret->HiddenText(), "pin");
}

TEST_F(TEPaneStyles, FilesWithAndWithoutResourceForksOnDisk)
{
    TEEditControl* styled = Make("plain bold", true);
    Face(styled, 6, 10, 1);
    const std::string path = dir_ / "note";
    ASSERT_TRUE(styled->saveToFile(Item(path), true));
    EXPECT_EQ(ReadFile(path), "plain bold");
    // The resource on disk is the same bytes as the style scrap. The length is passed on because
    // the scrap holds zero bytes, which would end a C string early.
    EXPECT_EQ(StylOnDisk(path), std::string(styled->GetTextStyle().CString(), size_t(styled->GetTextStyle().Length())));

    // Starts with other text, so the load has to replace it, and zeroes the counts, so the load
    // must notify once for the text and once for the selection.
    TEEditControl* loaded = Make("was here", true);
    EXPECT_TRUE(loaded->loadFromFile(Item(path)));
    EXPECT_EQ(Shown(loaded), "plain bold");
    EXPECT_EQ(loaded->Record()->runs, styled->Record()->runs);
    EXPECT_EQ(counts_.textChanges, 1);
    EXPECT_EQ(counts_.selChanges, 1);

    // A plain control writes the text and no resource fork.
    TEEditControl* plain = Make("just text", false);
    const std::string plainPath = dir_ / "plain";
    // Called just as for the styled pane; the plain record alone makes the difference, and no
    // style resource is written.
    ASSERT_TRUE(plain->saveToFile(Item(plainPath), true));
    EXPECT_EQ(ReadFile(plainPath), "just text");
    EXPECT_EQ(StylOnDisk(plainPath), std::nullopt);
    // Without a fork a styled control loads the text plain.
    EXPECT_TRUE(loaded->loadFromFile(Item(plainPath)));
    EXPECT_EQ(Shown(loaded), "just text");
    EXPECT_EQ(loaded->Record()->runs.size(), 1u);
    // A styled file into a plain control: the text.
    EXPECT_TRUE(plain->loadFromFile(Item(path)));
    EXPECT_EQ(Shown(plain), "plain bold");
}

TEST_F(TEPaneStyles, LoadFailuresAndAForkPastTheLimit)
{
    TEEditControl* pane = Make("kept", true);
    counts_ = Counts{};
    // A file that cannot be read leaves the text as it was.
    EXPECT_FALSE(pane->loadFromFile(Item(dir_ / "missing")));
    EXPECT_EQ(Shown(pane), "kept");
    EXPECT_EQ(counts_.textChanges, 0);
    EXPECT_FALSE(pane->loadFromFile(nullptr));
    EXPECT_FALSE(pane->saveToFile(nullptr, true));
    // 40,000 bytes: the first 32,760 load and the answer is false.
    std::string big(40000, 'z');
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load reads them.
    std::ofstream(dir_ / "big", std::ios::binary) << big;
    EXPECT_FALSE(pane->loadFromFile(Item(dir_ / "big")));
    EXPECT_EQ(Shown(pane).size(), size_t(kStyledFileMaxBytes));
    // False doesn't mean that the text is unchanged here: the part up to the limit has replaced
    // it, and that is reported. The failed loads before it added nothing to the count.
    EXPECT_EQ(counts_.textChanges, 1);
    // Password mode keeps a loaded text behind bullets.
    TEEditControl* secret = Make("", false);
    secret->setPasswordMode(true);
    std::ofstream(dir_ / "pin", std::ios::binary) << "1234";
    EXPECT_TRUE(secret->loadFromFile(Item(dir_ / "pin")));
    EXPECT_EQ(Shown(secret), "\xA5\xA5\xA5\xA5");
    EXPECT_EQ(secret->HiddenText(), "1234");
}

// Time stands still, so two clicks have no time between them and count as a double click however
// slowly the test runs.
double FixedClock() { return 500.0; }

TEST_F(TEPaneStyles, ADoubleClickSelectsAWordAndReportsIt)
{
    // The clock is shared by the whole program, so the earlier source is kept and set again at the
    // end; the checks in between don't return early.
    const appkit::ClockSource previous = appkit::SetClockSourceForTesting(&FixedClock);
    TEEditControl* pane = Make("one two three", true);
    // Byte 5 is the "w" of "two", so the click lands inside the word that covers bytes 4 to 6.
    const carbon::QDPoint at = carbon::TEGetPoint(5, pane->Record());
    const int x = at.h + 1, y = at.v + 2;
    // Nothing is scripted for the mouse tracking, so the clicks bring no drag that could widen the
    // selection.
    carbon::ScriptMouseTracking({});
    EXPECT_TRUE(pane->HandleClick(x, y, 0));
    EXPECT_EQ(pane->GetSelLength(), 0);
    EXPECT_TRUE(pane->HandleClick(x, y, 0));
    EXPECT_EQ(pane->GetSelStart(), 4);
    EXPECT_EQ(pane->GetSelEnd(), 7);
    // One for each click: the first places the caret, the second selects the word.
    EXPECT_EQ(counts_.selChanges, 2);
    EXPECT_TRUE(pane->getSelectionPlain());
    // Applies to the word the double click selected, so exactly bytes 4, 5 and 6 turn bold among
    // the thirteen.
    pane->toggleSelectionBold();
    EXPECT_EQ(Faces(pane), "0 0 0 0 1 1 1 0 0 0 0 0 0");
    appkit::SetClockSourceForTesting(previous);
}

TEST_F(TEPaneStyles, FolderItemsOpenAndSaveStyledEditFields)
{
    control_test::TestClasses();
    for (ObjectDefinition* definition : {FolderItemClass(), PermissionsClass()}) {
        addIntrinsicClass(definition);
        // The lookup is done once: a definition already resolved by an earlier test in the same
        // run is left as it is. Both classes have to be ready before the folder item object is
        // made below.
        if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
    }
    RuntimeObject* field = RuntimeNewObject(control_test::Base(EditFieldClass()));
    TEEditControl* pane = Make("from the field", true);
    Face(pane, 0, 4, 2);
    // The field is made without a form, so the pane is put in by hand. It still belongs to the
    // fixture, which closes it in TearDown.
    reinterpret_cast<EditControlObject*>(field)->control.mImp = pane;
    const std::string path = dir_ / "field";
    // Creates an empty file first, so the folder item is made for a file that exists.
    std::ofstream(path, std::ios::binary) << "";
    const string shell(path.c_str());
    RuntimeObject* item = RuntimeGetFolderItem(shell.Storage(), kPathTypeShell);
    ASSERT_NE(item, nullptr);
    FolderItemSaveStyledEditField(item, field);
    EXPECT_EQ(ReadFile(path), "from the field");
    EXPECT_TRUE(StylOnDisk(path).has_value());
    // Changes the text after saving, so the text and the italic checked below can only have come
    // from the file.
    pane->SetText(string("changed"));
    FolderItemOpenStyledEditField(item, field);
    EXPECT_EQ(Shown(pane), "from the field");
    EXPECT_EQ(carbon::TEStyleAt(1, pane->Record()).tsFace, 2);
    // A field without a pane: nothing happens; nil raises.
    reinterpret_cast<EditControlObject*>(field)->control.mImp = nullptr;
    FolderItemOpenStyledEditField(item, field);
    EXPECT_EQ(Shown(pane), "from the field");
    // A nil field raises, unlike a field that merely has no pane, which is passed over quietly.
    EXPECT_EQ(control_test::RaisedBy([&] { FolderItemOpenStyledEditField(item, nullptr); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([&] { FolderItemSaveStyledEditField(item, nullptr); }), "NilObjectException");
    // Gives back the references the test got when it made the two objects.
    RuntimeUnlockObject(item);
    RuntimeUnlockObject(field);
}

} // namespace
