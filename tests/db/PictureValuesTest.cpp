// The picture members of DatabaseField (MacPictValue, JPEGValue) and
// DatabaseRecord (MacPictColumn, JPEGColumn) over real database files: what
// is stored is a PICT or a JPEG file (read back with the sqlite3 tool), and
// what is read back is a Picture of the same pixels.
#include <ombrix/graphics.h>
#include <ombrix/pictures.h>

#include <cstdlib>

#include "DatabaseClassesForTests.h"
#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"

using namespace dbtest;

namespace {

// One small picture of known pixels goes into the database through fields and through a record;
// the stored bytes are checked by their first hex digits and then read back as Picture objects
// whose pixels are compared. PICT must come back exactly, while JPEG loses detail and is compared
// with a tolerance. Pictures need runtime classes, which are made once per process inside the
// initialiser of a static, so RedPicture and the tests may call this as often as they like, as
// long as it comes before the first picture is made or read.
void MakePictureClasses()
{
    static const bool done = [] {
        SetUpDatabaseTests();
        InitPictureClass();
        MakeClassLike(PictureClass(), nullptr);
        MakeClassLike(RGBSurfaceClass(), nullptr);
        // Drawing a picture (PicturePacker does) needs the Graphics class.
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = NewStringStorage("Graphics", 8, kEncodingASCII);
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        return true;
    }();
    (void)done;
}

// A 4 × 3 picture: red, with a blue pixel at (3, 2).
Owned RedPicture()
{
    MakePictureClasses();
    Owned picture(newPicture(4, 3, 32));
    Owned surface(pictureRGBSurfaceGetter(picture, 0));
    // The single blue pixel is in the last corner, so a picture that came back mirrored or upside
    // down would fail the exact comparison.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) rgbSurfaceSetPixel(surface, x, y, x == 3 && y == 2 ? 0x0000FF : 0xFF0000);
    return picture;
}

// Compares red, green and blue separately, so a large error in one channel cannot hide behind the
// others. The bytes become int before the subtraction, as unsigned values would wrap below zero.
// With tolerance 40, 0xF01000 is near 0xFF0000: the channels differ by 15, 16 and 0.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
    return true;
}

// The picture is 4 × 3 and draws the red picture's pixels (read through
// PicturePacker, which draws a picture without lent pixels).
void ExpectRedPicture(RuntimeObject* picture, int tolerance)
{
    // A failed ASSERT leaves only this function; the calling test goes on with its next line.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictureWidthGetter(picture, 0), 4);
    EXPECT_EQ(pictureHeightGetter(picture, 0), 3);
    const std::string packed = Take(PicturePacker(picture));
    // Eight bytes come before the pixels, then four bytes for each of the 12 pixels: 56 in all.
    ASSERT_EQ(packed.size(), 8u + 4 * 12);
    auto at = [&](int x, int y) {
        // Pixels lie row by row: (3, 2) starts at 8 + 4 * (2 * 4 + 3) = 52, the last four bytes.
        // The colour is in the last three bytes of each pixel, so p[0] is passed over.
        const auto* p = reinterpret_cast<const uint8_t*>(packed.data()) + 8 + 4 * (y * 4 + x);
        return uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    EXPECT_PRED3(Near, at(0, 0), 0xFF0000u, tolerance);
    EXPECT_PRED3(Near, at(1, 1), 0xFF0000u, tolerance);
    // JPEG blends neighbouring pixels, so a lone blue pixel does not survive it; only the exact
    // format is held to it.
    if (tolerance == 0) {
        EXPECT_EQ(at(3, 2), 0x0000FFu);
    }
}

// Row 1 starts without pictures, and n gives the tests a column whose value is no picture.
const char kTable[] = "CREATE TABLE p (id INTEGER PRIMARY KEY, pict BLOB, jpeg BLOB, n INTEGER);"
                      "INSERT INTO p VALUES (1, NULL, NULL, 5);";

TEST(PictureValuesTest, FieldsStorePICTAndJPEGFilesAndReadThemBackAsPictures)
{
    TestDatabase t(0, kTable);
    Owned picture = RedPicture();
    {
        Owned rs = t.Select("SELECT * FROM p");
        cursorEdit(rs);
        cursorFieldMactPictSetter(FieldOf(rs, "pict"), 0, picture);
        cursorFieldJPEGSetter(FieldOf(rs, "jpeg"), 0, picture);
        // Pending edits read back before Update.
        Owned pending(cursorFieldMactPictGetter(FieldOf(rs, "pict"), 0));
        ExpectRedPicture(pending, 0);
        cursorUpdate(rs);
    }
    // A version 2 picture (its frame 0, 0, 3, 4) and a JPEG file.
    EXPECT_EQ(t.Read("SELECT substr(hex(pict), 5, 24) FROM p"), "0000000000030004001102FF\n");
    // hex() writes two digits per byte, so these are the first three bytes, FF D8 FF, with which a
    // JPEG file begins.
    EXPECT_EQ(t.Read("SELECT substr(hex(jpeg), 1, 6) FROM p"), "FFD8FF\n");

    Owned rs = t.Select("SELECT * FROM p");
    Owned pict(cursorFieldMactPictGetter(FieldOf(rs, "pict"), 0));
    ExpectRedPicture(pict, 0);
    Owned jpeg(cursorFieldJPEGGetter(FieldOf(rs, "jpeg"), 0));
    ExpectRedPicture(jpeg, 40);
    EXPECT_EQ(Owned(cursorFieldMactPictGetter(FieldOf(rs, "n"), 0)).get(), nullptr) << "an integer is no picture";
    EXPECT_EQ(Owned(cursorFieldJPEGGetter(FieldOf(rs, "n"), 0)).get(), nullptr);

    // Nil stores NULL.
    cursorEdit(rs);
    cursorFieldMactPictSetter(FieldOf(rs, "pict"), 0, nullptr);
    cursorFieldJPEGSetter(FieldOf(rs, "jpeg"), 0, nullptr);
    cursorUpdate(rs);
    EXPECT_EQ(t.Read("SELECT pict IS NULL, jpeg IS NULL FROM p"), "1|1\n");
    // The old RecordSet would answer from its pending edits, which last until the next move; a new
    // one reads what was stored.
    Owned again = t.Select("SELECT * FROM p");
    EXPECT_EQ(Owned(cursorFieldMactPictGetter(FieldOf(again, "pict"), 0)).get(), nullptr);
    EXPECT_EQ(Owned(cursorFieldJPEGGetter(FieldOf(again, "jpeg"), 0)).get(), nullptr);
}

TEST(PictureValuesTest, BytesThatAreNoPictureReadAsNil)
{
    // The jpeg bytes begin like a real file, with FFD8FF, and then stop, so a check of the
    // signature alone would not give nil here.
    TestDatabase t(0, "CREATE TABLE p (id INTEGER PRIMARY KEY, pict BLOB, jpeg BLOB);"
                      "INSERT INTO p VALUES (1, x'00ff00ff00ff00ff00ff00ff1101', x'ffd8ff00');");
    MakePictureClasses();
    Owned rs = t.Select("SELECT * FROM p");
    EXPECT_EQ(Owned(cursorFieldMactPictGetter(FieldOf(rs, "pict"), 0)).get(), nullptr);
    EXPECT_EQ(Owned(cursorFieldJPEGGetter(FieldOf(rs, "jpeg"), 0)).get(), nullptr);
    // Without Edit a setter changes nothing.
    Owned picture = RedPicture();
    cursorFieldMactPictSetter(FieldOf(rs, "pict"), 0, picture);
    cursorUpdate(rs);
    // Still the 14 bytes from the setup, although a setter and Update both ran.
    EXPECT_EQ(t.Read("SELECT length(pict) FROM p"), "14\n");
}

TEST(PictureValuesTest, RecordColumnsHoldPictureBytesAndInsertThem)
{
    TestDatabase t(0, kTable);
    Owned picture = RedPicture();
    Owned record = NewObjectOf(DatabaseRecordClass());
    setDatabaseRecordMacPictColumn(record, Str("pict").Storage(), picture);
    setDatabaseRecordJPEGColumn(record, Str("jpeg").Storage(), picture);
    setDatabaseRecordMacPictColumn(record, Str("n").Storage(), nullptr);
    EXPECT_EQ(getDatabaseRecordFieldCount(record), 2) << "a nil picture sets nothing";
    // Picture bytes are kept under the text kind, the same as a string column.
    EXPECT_EQ(GetDatabaseRecordFieldType(record, 0), int32_t(kDBTypeText));
    EXPECT_EQ(GetDatabaseRecordFieldType(record, 1), int32_t(kDBTypeText));

    // Finds the column set as "pict", since names match without case.
    Owned pict(getDatabaseRecordMacPictColumn(record, Str("PICT").Storage()));
    ExpectRedPicture(pict, 0);
    Owned jpeg(getDatabaseRecordJPEGColumn(record, Str("jpeg").Storage()));
    ExpectRedPicture(jpeg, 40);
    EXPECT_EQ(Owned(getDatabaseRecordMacPictColumn(record, Str("absent").Storage())).get(), nullptr);
    EXPECT_EQ(Owned(getDatabaseRecordJPEGColumn(record, Str("absent").Storage())).get(), nullptr);

    databaseInsertRecord(t.db, Str("p").Storage(), record);
    // The record has no id, so SQLite gives the new row the next one, 2. Digit 21 is where byte 11
    // starts, just after the picture's frame; the word 0011 there is the one that follows the
    // frame in the field test too.
    EXPECT_EQ(t.Read("SELECT substr(hex(pict), 21, 4), substr(hex(jpeg), 1, 6) FROM p WHERE id = 2"),
              "0011|FFD8FF\n");
}

TEST(PictureValuesTest, ThePictureRowsArePartOfTheClasses)
{
    MakePictureClasses();
    auto hasProperty = [](ObjectDefinition* defn, const char* name) {
        // Walks the class's linked list of properties. A property of the right name counts only if
        // its type is the Picture class itself.
        for (InstanceVariable* p = defn->GetPropertyListHead(); p; p = p->next)
            if (p->name.Compare(string(name)) == 0) return p->type == PictureClass();
        return false;
    };
    EXPECT_TRUE(hasProperty(DatabaseCursorFieldDeprecatedClass(), "MacPictValue"));
    EXPECT_TRUE(hasProperty(DatabaseCursorFieldDeprecatedClass(), "JPEGValue"));
}

} // namespace
