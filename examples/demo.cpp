// A small application written the way compiled code uses the runtime:
// through the public entry points only. It registers its classes, starts
// the application, and reports on the console what happens: objects and
// their events, strings and arrays, exceptions caught and uncaught, shapes
// and text drawn through a Graphics object into an image written as PNG,
// vector shapes and turned text drawn with DrawObject into another, a
// Timer firing through the event loop, the folder beside it listed through
// FolderItems with save information written and read back, a small folder
// tree kept in one virtual-volume file and listed after reopening it, a
// resource written to a file's resource fork and read back, and the quit.
#include <ombrix/application.h>
#include <ombrix/arrays.h>
#include <ombrix/classes.h>
#include <ombrix/clipboard.h>
#include <ombrix/dialogs.h>
#include <ombrix/exceptions.h>
#include <ombrix/files.h>
#include <ombrix/graphics.h>
#include <ombrix/menus.h>
#include <ombrix/classes.h>
#include <ombrix/objects.h>
#include <ombrix/shapes.h>
#include <ombrix/sound.h>
#include <ombrix/pictures.h>
#include <ombrix/plugin.h>
#include <ombrix/printing.h>
#include <ombrix/resourceforks.h>
#include <ombrix/screens.h>
#include <ombrix/streams.h>
#include <ombrix/strings.h>
#include <ombrix/textencodings.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "ExampleClasses.h"
#include "ExampleFiles.h"
#include "ExampleStrings.h"

namespace {

// ---- Classes, registered at start-up as compiled code does ----

using example::MakeClass;

// Fills the class's event names by position, starting at entry 0. The class must have been made
// with at least as many event entries as there are names, because the table is not grown here.
// Position matters as much as the name: main and CounterIncrement reach events by index. The new
// strings are left in the table without an unlock, so the table keeps their reference.
void NameEvents(RuntimeClass* cls, std::initializer_list<const char*> names)
{
    int32_t i = 0;
    for (const char* name : names) cls->events.entries[i++].name = StringFromCString(name);
}

// The callers print the result at once and do not free it.
const char* ClassName(RuntimeObject* object) { return StringToCString(RuntimeClassOf(object)->name); }

// ---- Before the application starts: the object model and exceptions ----

struct CounterObject {
    // The header has to stay the first member, because a RuntimeObject pointer is cast straight to
    // CounterObject and back. main passes sizeof(CounterObject) as the instance size, which gives
    // the object its room for the count.
    RuntimeObject header;
    int32_t count;
};

// Installed as the class's initializer in main, so it runs as part of RuntimeNewObject. Starting
// at 100 makes the two increments that follow report 101 and 102.
void CounterConstructor(RuntimeObject* object)
{
    reinterpret_cast<CounterObject*>(object)->count = 100;
    std::printf("  constructor of %s sets the count to 100\n", ClassName(object));
}

// There is nothing to let go here, since the count is a plain integer. The printed line marks the
// moment the last reference to the counter is released.
void CounterFinalizer(RuntimeObject* object) { std::printf("  finalizer of %s runs\n", ClassName(object)); }

// Must keep the signature void(RuntimeObject*), because CounterIncrement calls it through an
// untyped pointer cast back to exactly that type.
void CounterChanged(RuntimeObject* object)
{
    std::printf("  event Changed of %s: count is now %d\n", ClassName(object),
                reinterpret_cast<CounterObject*>(object)->count);
}

// The counter's method: counts up and fires its event when a handler is installed.
void CounterIncrement(RuntimeObject* object)
{
    // The count goes up before the event fires, so the handler sees the new value: the first call
    // turns 100 into 101 and the handler prints 101.
    ++reinterpret_cast<CounterObject*>(object)->count;
    // Entry 0 is Changed because main names it first for this class. The table is reached through
    // the object, which is how a handler installed on one instance is found.
    RuntimeEvent& changed = object->eventTable[0];
    // The vector is null while no handler is installed, and then the increment passes silently.
    if (changed.vector) reinterpret_cast<void (*)(RuntimeObject*)>(changed.vector)(object);
}

// Returning true tells the runtime that the exception has been dealt with, so the raise returns to
// its caller and the program goes on.
bool ReportUnhandled(RuntimeObject* exception)
{
    std::printf("  unhandled-exception hook: %s reached the top of the stack\n", ClassName(exception));
    return true;
}

// A library-style function: raises on a bad index and returns its neutral result.
int32_t ValueAt(int32_t index)
{
    // The valid indexes are 0 to 2, giving 0, 10 and 20, so -1 cannot be mistaken for a real
    // value.
    if (index < 0 || index > 2) {
        // Under an OMBRIX_TRY the raise leaves this function at once. When the unhandled-exception
        // hook accepts the exception instead, the raise comes back here, and the return below is
        // what keeps the bad index from being used.
        RaiseOutOfBoundsException();
        return -1;
    }
    return index * 10;
}

// Runs before any App object exists, so it relies on nothing but the classes main has registered
// by then: the exception classes and Counter. The references taken on the way are released by
// hand, and the two live-object counts show the effect.
void ObjectsStringsAndArrays(RuntimeClass* counterClass)
{
    stringStorage* greeting = StringFromCString("Hello from the Ombrix runtime");
    std::printf("string: \"%s\" (%u bytes, encoding 0x%X, %d reference)\n", StringToCString(greeting),
                greeting->length, greeting->encoding, greeting->refCount);
    stringStorage* suffix = StringFromCString(", running headless");
    // The sum is a new string with a reference of its own, so three strings have to be unlocked
    // below, not two.
    stringStorage* joined = RuntimeAddString(greeting, suffix);
    std::printf("joined: \"%s\"\n", StringToCString(joined));
    for (stringStorage* s : {greeting, suffix, joined}) RuntimeUnlockString(s);

    std::printf("an object of a class with a constructor and an event:\n");
    RuntimeObject* counter = RuntimeNewObject(counterClass);
    stringStorage* eventName = StringFromCString("Changed");
    // The handler is attached by event name to this one object. The Counter class itself has no
    // Changed handler, so another counter would increment without printing.
    RuntimeInstallInstanceEventHandler(counter, eventName, reinterpret_cast<RuntimeCode>(&CounterChanged));
    RuntimeUnlockString(eventName);
    CounterIncrement(counter);
    CounterIncrement(counter);
    std::printf("  %d live objects\n", CountAllocatedObjects());

    std::printf("an array of strings:\n");
    // An upper bound of -1 means an empty array. The three inserts at 0, 1 and 2 then bring the
    // upper bound to 2.
    RuntimeArrayObject* names = RuntimeArrayCreateSingleDimBoundedArray(kArrayString, -1);
    // The method table holds Insert without a type, as its last parameter depends on the element
    // kind. For a string array it is a stringStorage pointer; an array of another kind needs
    // another cast.
    auto insert = reinterpret_cast<void (*)(RuntimeArrayObject*, int32_t, stringStorage*)>(names->methods->Insert);
    const char* words[] = {"alpha", "beta", "gamma"};
    for (int32_t i = 0; i < 3; ++i) {
        stringStorage* word = StringFromCString(words[i]);
        insert(names, i, word);
        // The array holds its own reference after the insert, so this one can go. The loop below
        // reads the words back after their release here.
        RuntimeUnlockString(word);
    }
    RuntimeArray* array = reinterpret_cast<RuntimeArray*>(names);
    std::printf("  upper bound %d:", RuntimeUBound(array));
    // The upper bound is itself a valid index, hence the <=: with a bound of 2 the loop reads
    // items 0, 1 and 2.
    for (int32_t i = 0; i <= RuntimeUBound(array); ++i) {
        // Reading an element hands over a reference, which has to be unlocked for each word read.
        stringStorage* word = RuntimeDirectReadStringArray(array, i);
        std::printf(" %s", StringToCString(word));
        RuntimeUnlockString(word);
    }
    std::printf("\n");
    RuntimeUnlockArray(array);
    RuntimeUnlockObject(counter);
    std::printf("  released: %d live objects\n", CountAllocatedObjects());

    std::printf("a raise with a handler:\n");
    int32_t value = 0;
    // ValueAt(5) raises before it returns, so the assignment never takes place and value still
    // holds 0 when it is printed after the handler.
    OMBRIX_TRY { value = ValueAt(5); }
    OMBRIX_CATCH(e) { std::printf("  handler caught %s (%d reference)\n", ClassName(e), e.get()->refCount); }
    std::printf("  value left as %d\n", value);

    std::printf("a raise without a handler:\n");
    // The hook has to be in place before the next call, which has no OMBRIX_TRY around it. Its
    // answer of true lets RaiseOutOfBoundsException return, and ValueAt(7) then ends with -1.
    SetUnhandledExceptionHook(ReportUnhandled);
    value = ValueAt(7);
    std::printf("  the raise returned; ValueAt gave its neutral result %d\n", value);
}

// ---- Drawing: shapes and text through a Graphics object ----

void Text(RuntimeObject* g, const char* text, int32_t x, int32_t y, int32_t width = 0, bool condense = false)
{
    stringStorage* s = StringFromCString(text);
    // With the default width of 0 the text stays on one line. Drawing passes 200 to wrap a long
    // line into a column, and 120 with condense set to squeeze and cut one.
    RuntimeGraphicsDrawStringCondensed(g, s, x, y, width, condense);
    RuntimeUnlockString(s);
}

// Sets the family and the size together. Both stay on the Graphics until they are changed, so text
// drawn later uses whatever the last call left.
void Font(RuntimeObject* g, const char* name, int32_t size)
{
    stringStorage* s = StringFromCString(name);
    graphicsTextFontSetter(g, 0, s);
    RuntimeUnlockString(s);
    graphicsTextSizeSetter(g, 0, size);
}

using example::BesideTheProgram;

// Needs the Graphics class registered beforehand. It also has to run before Pictures, which opens
// the demo-drawing.png written here and counts on its size of 360 by 240.
void Drawing()
{
    std::printf("drawing through a Graphics object:\n");
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(360, 240);
    std::printf("  an offscreen Graphics of %d by %d\n", graphicsWidthGetter(g, 0), graphicsHeightGetter(g, 0));
    graphicsForeColorSetter(g, 0, 0xF4F1EA);
    // The ground is painted first because everything later is drawn over it.
    RuntimeGraphicsFillRect(g, 0, 0, 360, 240);

    graphicsForeColorSetter(g, 0, 0x202020);
    Font(g, "System", 18);
    graphicsBoldSetter(g, 0, true);
    Text(g, "Drawn through a Graphics object", 16, 30);
    // Bold is a lasting setting of the Graphics, as italic and the pen width are, so it is
    // switched off again before other text is drawn.
    graphicsBoldSetter(g, 0, false);

    graphicsForeColorSetter(g, 0, 0xC0392B);
    RuntimeGraphicsFillRect(g, 16, 48, 60, 40);
    graphicsForeColorSetter(g, 0, 0x2980B9);
    RuntimeGraphicsFillOval(g, 90, 48, 60, 40);
    graphicsForeColorSetter(g, 0, 0x27AE60);
    RuntimeGraphicsFillRoundRect(g, 164, 48, 80, 40, 16, 16);
    graphicsForeColorSetter(g, 0, 0x202020);
    // The thicker pen is meant for the framed box and its diagonal alone; the width goes back to 1
    // right after them.
    graphicsPenWidthSetter(g, 0, 2);
    RuntimeGraphicsDrawRect(g, 258, 48, 86, 40);
    RuntimeGraphicsDrawLine(g, 258, 48, 344, 88);
    graphicsPenWidthSetter(g, 0, 1);

    // A bound of 6 gives seven slots, 0 to 6. Slot 0 is left unused and the coordinates sit in 1
    // to 6 as x and y pairs, which is why the copy loop writes to i + 1. The corners are (46,
    // 100), (86, 150) and (6, 150).
    RuntimeArrayObject* triangle = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 6);
    const int32_t corners[] = {46, 100, 86, 150, 6, 150};
    // Writing straight into the storage works because the elements are plain 32-bit integers with
    // no references to count.
    auto* values = static_cast<int32_t*>(triangle->data);
    for (int i = 0; i < 6; ++i) values[i + 1] = corners[i];
    graphicsForeColorSetter(g, 0, 0x8E44AD);
    graphicsFillPolygon(g, reinterpret_cast<RuntimeArray*>(triangle));
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(triangle));

    graphicsDrawStopIcon(g, 100, 110);
    graphicsDrawNoteIcon(g, 140, 110);
    graphicsDrawCautionIcon(g, 180, 110);

    // A clipped Graphics: its (0, 0) is (230, 100), and nothing lands outside it.
    RuntimeObject* clipped = RuntimeGraphicsClip(g, 230, 100, 114, 50);
    graphicsForeColorSetter(clipped, 0, 0xF39C12);
    // In the coordinates of g this oval covers x 210 to 310 and y 80 to 180. The clip starts at
    // (230, 100) and is 50 high, so what shows lies within x 230 to 310 and y 100 to 150.
    RuntimeGraphicsFillOval(clipped, -20, -20, 100, 100);
    graphicsForeColorSetter(clipped, 0, 0x202020);
    Font(clipped, "System", 12);
    Text(clipped, "clipped", 50, 30);
    RuntimeUnlockObject(clipped);

    // The colour is set again before drawing goes on in the outer Graphics.
    graphicsForeColorSetter(g, 0, 0x202020);
    Font(g, "DejaVu Serif", 13);
    Text(g, "Text wraps inside a column when DrawString is given a width, as this line shows.", 16, 178, 200);
    Font(g, "System", 12);
    graphicsItalicSetter(g, 0, true);
    Text(g, "Condensed, and cut when it is far too long", 230, 178, 120, true);
    graphicsItalicSetter(g, 0, false);

    stringStorage* sample = StringFromCString("Drawn through a Graphics object");
    // The measures use the font set last, System at 12 points without bold or italic. They
    // describe the sentence at that size, not the bold 18-point title at the top of the picture.
    std::printf("  StringWidth of the title at 12 points: %d, TextHeight %d, TextAscent %d\n",
                RuntimeGraphicsStringWidth(g, sample), RuntimeGraphicsTextHeight(g), RuntimeGraphicsTextAscent(g));
    RuntimeUnlockString(sample);
    // Font numbers start at 0, so even the first name may be asked for only when the count is
    // above 0.
    if (getFontCount() > 0) {
        stringStorage* first = getFontName(0);
        std::printf("  %d font families installed, the first \"%s\"\n", getFontCount(), StringToCString(first));
        RuntimeUnlockString(first);
    }
    const std::string path = BesideTheProgram("demo-drawing.png");
    if (RuntimeGraphicsWriteOffscreenPNG(g, path.c_str()))
        std::printf("  written to %s\n", path.c_str());
    else
        std::printf("  could not write %s\n", path.c_str());
    // Released after the PNG is written, since the pixels belong to this Graphics.
    RuntimeUnlockObject(g);
}

// ---- Vector shapes: a group of shapes and turned text through DrawObject ----

struct ShapeClasses {
    // These are the classes Shapes makes objects from. Object2D, the base of them all, is left out
    // because no object is made from it directly.
    RuntimeClass* rect;
    RuntimeClass* oval;
    RuntimeClass* arc;
    RuntimeClass* text;
    RuntimeClass* group;
};

// The shape classes as compiled code declares them, each subclass's
// initializer after its superclass's.
ShapeClasses MakeShapeClasses()
{
    // A superclass has to exist before a subclass can name it, so the order runs from the base
    // down. ArcShape descends from OvalShape and that from RectShape, which is what lets Shapes
    // set Width and Height on all three through the RectShapeFields offsets.
    RuntimeClass* object2D = MakeClass("Object2D", nullptr, kObject2DInstanceSize);
    object2D->initializer = Object2DConstructor;
    RuntimeClass* rect = MakeClass("RectShape", object2D, kRectShapeInstanceSize);
    rect->initializer = RectShapeConstructor;
    RuntimeClass* oval = MakeClass("OvalShape", rect, kOvalShapeInstanceSize);
    oval->initializer = OvalShapeConstructor;
    RuntimeClass* arc = MakeClass("ArcShape", oval, kArcShapeInstanceSize);
    arc->initializer = ArcShapeConstructor;
    RuntimeClass* text = MakeClass("StringShape", object2D, kStringShapeInstanceSize);
    text->initializer = StringShapeConstructor;
    // StringShape and Group2D get finalizers because they hold on to other things, a text string
    // and the child shapes.
    text->finalizer = StringShapeDestructor;
    RuntimeClass* group = MakeClass("Group2D", object2D, kGroup2DInstanceSize);
    group->initializer = Group2DConstructor;
    group->finalizer = Group2DDestructor;
    return {rect, oval, arc, text, group};
}

// Property offsets, as the class rows give them to compiled code.
constexpr intptr_t kX = offsetof(Object2DFields, X), kY = offsetof(Object2DFields, Y);
// The Object2D offsets serve rectangles, ovals, arcs, text and the group alike, as each of those
// classes descends from Object2D.
constexpr intptr_t kRotation = offsetof(Object2DFields, Rotation), kBorder = offsetof(Object2DFields, Border);
constexpr intptr_t kBorderWidth = offsetof(Object2DFields, BorderWidth);
constexpr intptr_t kFillColor = offsetof(Object2DFields, FillColor);

// Builds a group of five shapes, a separate arc and a turned line of text, and draws them into one
// offscreen image. The group is drawn twice from the same objects, with a rotation applied in
// between.
void Shapes(const ShapeClasses& classes)
{
    std::printf("drawing vector shapes with DrawObject:\n");
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(360, 200);
    graphicsForeColorSetter(g, 0, 0xF4F1EA);
    RuntimeGraphicsFillRect(g, 0, 0, 360, 200);
    RuntimeObject* group = RuntimeNewObject(classes.group);
    Object2DDoubleSetter(group, kX, 130);  // the pivot, before there are children to move
    Object2DDoubleSetter(group, kY, 60);
    const uint32_t colours[] = {0xC0392B, 0x2980B9, 0x27AE60, 0x8E44AD, 0xF39C12};
    for (int i = 0; i < 5; ++i) {
        // Even numbers give rectangles and odd ones ovals, so the row is rectangle, oval,
        // rectangle, oval, rectangle.
        RuntimeObject* shape = RuntimeNewObject(i % 2 ? classes.oval : classes.rect);
        // X runs 30, 85, 140, 195, 250, and Rotation below runs 0, 0.3, 0.6, 0.9, 1.2, so the
        // first shape starts out unturned.
        Object2DDoubleSetter(shape, kX, 30.0 + 55 * i);
        Object2DDoubleSetter(shape, kY, 60);
        Object2DDoubleSetter(shape, kRotation, 0.3 * i);
        doubleSetter(shape, offsetof(RectShapeFields, Width), 44);
        doubleSetter(shape, offsetof(RectShapeFields, Height), 32);
        intSetter(shape, kFillColor, int32_t(colours[i]));
        doublePercentSetter(shape, kBorder, 100);
        doubleSetter(shape, kBorderWidth, 2);
        // The group keeps the shape after the append, which is why the local reference can be
        // unlocked at once and the shape is still there when the group is drawn.
        Group2DAppend(group, shape);
        RuntimeUnlockObject(shape);
    }
    // The arc is not appended to the group, so the group's turn leaves it alone and it needs a
    // draw call of its own.
    RuntimeObject* arc = RuntimeNewObject(classes.arc);
    Object2DDoubleSetter(arc, kX, 300);
    Object2DDoubleSetter(arc, kY, 60);
    doubleSetter(arc, offsetof(RectShapeFields, Width), 60);
    doubleSetter(arc, offsetof(RectShapeFields, Height), 60);
    intSetter(arc, kFillColor, 0x16A085);
    std::printf("  a Group2D of %d shapes, drawn, then turned about its pivot and drawn again lower\n",
                Group2DCount(group, 0));
    RuntimeGraphicsDrawObject(g, group);
    // The turn comes after the first drawing and so shows in the second alone. It goes about the
    // pivot (130, 60) set when the group was still empty.
    Object2DDoubleSetter(group, kRotation, -0.15);
    // The offset of 0 and 90 applies to this one drawing; the group's own X and Y stay as they
    // are.
    RuntimeGraphicsDrawObjectXY(g, group, 0, 90);
    RuntimeGraphicsDrawObject(g, arc);
    RuntimeUnlockObject(arc);

    RuntimeObject* text = RuntimeNewObject(classes.text);
    stringStorage* words = StringFromCString("Turned text");
    stringSetter(text, offsetof(StringShapeFields, Text), words);
    RuntimeUnlockString(words);
    Object2DDoubleSetter(text, kX, 310);
    Object2DDoubleSetter(text, kY, 150);
    Object2DDoubleSetter(text, kRotation, -0.6);
    doubleSetter(text, offsetof(StringShapeFields, TextSize), 20);
    intSetter(text, kFillColor, 0x202020);
    RuntimeGraphicsDrawObject(g, text);
    RuntimeUnlockObject(text);
    std::printf("  Contains(40, 60) on the group's first shape: %s\n",
                [&] {
                    // Group2DGetItem counts from 0 and hands over a reference. The answer is kept
                    // in a variable so that the shape can be released before the function returns.
                    // The question comes after the group's turn, so it concerns the shape as the
                    // turn left it.
                    RuntimeObject* first = Group2DGetItem(group, 0);
                    bool inside = RectShapeContains(first, 40, 60);
                    RuntimeUnlockObject(first);
                    return inside ? "true" : "false";
                }());
    RuntimeUnlockObject(group);
    const std::string path = BesideTheProgram("demo-shapes.png");
    if (RuntimeGraphicsWriteOffscreenPNG(g, path.c_str()))
        std::printf("  written to %s\n", path.c_str());
    RuntimeUnlockObject(g);
}

// ---- Folder items: the folder beside the demo, and save information ----

using example::Take;

// The child need not exist yet: the callers use it to name files and folders they are about to
// create. The caller owns the item returned and must unlock it.
RuntimeObject* ChildNamed(RuntimeObject* folder, const char* name)
{
    stringStorage* s = StringFromCString(name);
    RuntimeObject* child = FolderChild(folder, s);
    RuntimeUnlockString(s);
    return child;
}

// The folder that will hold the file has to exist already, so a caller making a new folder creates
// that first.
void WriteLineTo(RuntimeObject* file, const char* line)
{
    RuntimeObject* stream = FolderItemCreateTextFile(file);
    stringStorage* s = StringFromCString(line);
    TextOutputStreamWriteLine(stream, s);
    RuntimeUnlockString(s);
    // The stream is closed explicitly before its reference is let go, so the line is written by
    // the time the caller goes on.
    TextOutputStreamClose(stream);
    RuntimeUnlockObject(stream);
}

// Lists a folder inside the volume, and its folders below it.
void ListVolumeFolder(RuntimeObject* folder, int depth)
{
    const int32_t count = folderCountGetter(folder, 0);
    // Items are numbered from 1, so the last valid index is count itself.
    for (int32_t i = 1; i <= count; ++i) {
        RuntimeObject* item = FolderItemTrueItem(folder, i);
        const std::string name = Take(fileNameGetter(item, 0));
        if (fileDirectoryGetter(item, 0)) {
            // The star takes the field width from depth * 2 and pads an empty string to it. At
            // depth 2 that adds four spaces to the two at the start of the format.
            std::printf("  %*s%s/\n", depth * 2, "", name.c_str());
            // The item stays held during the recursion, because the call below works on it, and is
            // released at the end of the loop body.
            ListVolumeFolder(item, depth + 1);
        } else {
            // One line is read from each file and shown, which is the whole text for files made by
            // WriteLineTo.
            RuntimeObject* stream = FolderItemOpenAsTextFile(item);
            const std::string line = Take(TextInputStreamReadLine(stream, nullptr));
            RuntimeUnlockObject(stream);
            std::printf("  %*s%s, %llu bytes: \"%s\"\n", depth * 2, "", name.c_str(),
                        static_cast<unsigned long long>(fileLengthGetter(item, 0)), line.c_str());
        }
        RuntimeUnlockObject(item);
    }
}

// A folder tree kept in one file beside the demo, made, let go, reopened and listed.
void VirtualVolumeBesideTheDemo(RuntimeObject* folder)
{
    // The item for the volume's file is kept until the end of the function, as it is needed once
    // to create the volume and again to reopen it.
    RuntimeObject* file = ChildNamed(folder, "demo-volume.vol");
    RuntimeObject* volume = FolderItemCreateVirtualVolume(file);
    if (!volume) {
        std::printf("the virtual volume could not be made\n");
        RuntimeUnlockObject(file);
        return;
    }
    RuntimeObject* root = VirtVolRootGetter(volume, 0);
    RuntimeObject* notes = ChildNamed(root, "Notes");
    // Notes has to be a real folder before today.txt can be created inside it.
    FolderItemCreateAsFolder(notes);
    RuntimeObject* today = ChildNamed(notes, "today.txt");
    WriteLineTo(today, "written inside a virtual volume");
    RuntimeObject* readme = ChildNamed(root, "ReadMe");
    WriteLineTo(readme, "one file holds this whole tree");
    // The items taken from the volume go together with the volume itself. Reopening below relies
    // on none of these references being left.
    for (RuntimeObject* object : {readme, today, notes, root, volume}) RuntimeUnlockObject(object);

    // The last reference gone, the volume wrote its block map and closed; open it again.
    volume = FolderItemOpenAsVirtualVolume(file);
    std::printf("the virtual volume %s, %llu bytes on disk, reopened:\n", Take(fileNameGetter(file, 0)).c_str(),
                static_cast<unsigned long long>(fileLengthGetter(file, 0)));
    // A failed reopening leaves volume null; the root then stays null too and the listing is
    // skipped.
    root = volume ? VirtVolRootGetter(volume, 0) : nullptr;
    if (root) ListVolumeFolder(root, 0);
    RuntimeUnlockObject(root);
    RuntimeUnlockObject(volume);
    RuntimeUnlockObject(file);
}

void FolderBesideTheDemo()
{
    stringStorage* empty = StringFromCString("");
    RuntimeObject* folder = RuntimeGetFolderItem(empty, kPathTypeAbsolute);
    RuntimeUnlockString(empty);
    if (!folder) {
        std::printf("the folder beside the demo cannot be named\n");
        return;
    }
    const int32_t count = folderCountGetter(folder, 0);
    std::printf("the folder beside the demo, %s, holds %d items:\n", Take(folderAbsolutePathGetter(folder, 0)).c_str(),
                count);
    // At most 12 items are listed. With 15 in the folder, the line after the loop says that 3 more
    // follow.
    for (int32_t i = 1; i <= count && i <= 12; ++i) {
        RuntimeObject* item = FolderItemTrueItem(folder, i);
        // An entry that yields no item is passed over, and there is nothing to unlock for it. It
        // still uses up one of the twelve places.
        if (!item) continue;
        if (fileDirectoryGetter(item, 0))
            std::printf("  %-28s folder of %d items\n", Take(fileNameGetter(item, 0)).c_str(), folderCountGetter(item, 0));
        else
            std::printf("  %-28s %llu bytes%s\n", Take(fileNameGetter(item, 0)).c_str(),
                        static_cast<unsigned long long>(fileLengthGetter(item, 0)),
                        fileVisibleGetter(item, 0) ? "" : ", invisible");
        RuntimeUnlockObject(item);
    }
    if (count > 12) std::printf("  ... and %d more\n", count - 12);

    // A reference to the demo's own file, relative to its folder, read back.
    RuntimeObject* self = AppFolderItemGetter(nullptr, 0);
    // The information describes the file in relation to folder, so FolderItemGetRelative below has
    // to be given the same folder to find the file again.
    stringStorage* info = FolderItemGetSaveInfo(self, folder, kSaveInfoDefault);
    std::printf("save information for %s relative to its folder: %u bytes\n", Take(fileNameGetter(self, 0)).c_str(),
                info ? info->length : 0);
    RuntimeObject* found = FolderItemGetRelative(folder, info);
    // Two failures are told apart: no item at all prints "nothing", while an item whose file is
    // not there prints its path with "missing". The test of found comes first so that
    // fileExistsGetter is not called on null.
    std::printf("  read back: %s (%s)\n", found ? Take(fileShellPathGetter(found, 0)).c_str() : "nothing",
                found && fileExistsGetter(found, 0) ? "exists" : "missing");
    RuntimeUnlockObject(found);
    RuntimeUnlockString(info);
    RuntimeUnlockObject(self);

    VirtualVolumeBesideTheDemo(folder);
    RuntimeUnlockObject(folder);
}

// ---- Plug-ins from the "lib" folder beside the demo ----

void PluginsBesideTheDemo()
{
    // main calls this after RuntimeInitExternalClasses. The lookup goes by name, and finding no
    // Greeter is an ordinary outcome that skips the whole section, the Dial part included.
    stringStorage* className = StringFromCString("Greeter");
    RuntimeClass* greeterClass = RuntimeLookupClass(className);
    RuntimeUnlockString(className);
    if (!greeterClass) {
        std::printf("no Greeter plug-in in the lib folder beside the demo\n");
        return;
    }
    std::printf("the Greeter plug-in was loaded from the lib folder beside the demo:\n");
    RuntimeObject* greeter = RuntimeNewObject(greeterClass);

    // Members through the entries compiled code fetches them by.
    stringStorage* entry = StringFromCString("Greeter.Function Greet(name As String) As String");
    // The full declaration text is the lookup key, and the result has no type. The cast has to
    // agree with that declaration, with the object added as first argument: a string goes in and a
    // string comes out.
    auto greet = reinterpret_cast<stringStorage* (*)(RuntimeObject*, stringStorage*)>(
        RuntimeLookupPluginEntrypoint(entry));
    RuntimeUnlockString(entry);
    stringStorage* who = StringFromCString("plug-in world");
    std::printf("  Greet(\"plug-in world\"): %s\n", Take(greet(greeter, who)).c_str());
    RuntimeUnlockString(who);
    who = StringFromCString("again");
    std::printf("  Greet(\"again\"): %s\n", Take(greet(greeter, who)).c_str());
    RuntimeUnlockString(who);

    // A property accessor by its link name, and properties by name.
    auto loudness = reinterpret_cast<int32_t (*)(RuntimeObject*, intptr_t)>(Resolver("Greeter.Loudness.Get"));
    // The getter takes the object and an extra integer, passed as 0, like the runtime's own
    // property getters in this demo. If the link name is not found, -1 is printed instead of
    // calling through null.
    std::printf("  Loudness through the link name Greeter.Loudness.Get: %d\n", loudness ? loudness(greeter, 0) : -1);
    int32_t greeted = 0;
    stringStorage* greeting = nullptr;
    OMBRGetPropValueInt(greeter, "Greeted", &greeted);
    OMBRGetPropValueString(greeter, "Greeting", &greeting);
    std::printf("  by name: Greeted = %d, Greeting = %s\n", greeted, Take(greeting).c_str());

    entry = StringFromCString("Function TheAnswer() As Double");
    // A global method has no class prefix in its entry text and takes no object, so the cast here
    // has an empty parameter list.
    auto answer = reinterpret_cast<double (*)()>(RuntimeLookupPluginEntrypoint(entry));
    RuntimeUnlockString(entry);
    std::printf("  the global method TheAnswer(): %g\n", answer());
    RuntimeUnlockObject(greeter);

    // The Dial control of DialControl.c: a class under RectControl, whose
    // Value the library keeps in the control's plug-in data.
    if (RuntimeObject* dial = PluginNewInstance("Dial")) {
        OMBRSetPropValueInt(dial, "Value", 40);
        // Starting from 0 makes the printed 40 show that the value really came back from the
        // control.
        int32_t value = 0;
        OMBRGetPropValueInt(dial, "Value", &value);
        std::printf("  the Dial control plug-in: a new Dial with Value = %d\n", value);
        RuntimeUnlockObject(dial);
    }
}

// ---- A resource fork: a resource written beside a file and read back ----

stringStorage* In(const char* text) { return StringFromCString(text); }

void ResourceForkOfANote()
{
    // mkdtemp writes the generated name over the six X characters, so this has to be a writable
    // array and not a pointer to a literal. From then on folder holds the real path.
    char folder[] = "/tmp/ombrix-demo-XXXXXX";
    if (!mkdtemp(folder)) return;
    const std::string path = std::string(folder) + "/note.txt";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs("the data fork of the note\n", file);
        std::fclose(file);
    }
    // CreateResourceFork names a registered file type.
    stringStorage* type[4] = {In("text"), In("ttxt"), In("TEXT"), In(".txt")};
    // The four strings stay alive to the end of the function because two are used again: type[0],
    // "text", names the file type when the fork is created, and type[2], "TEXT", serves as the
    // resource's type when it is added and looked up.
    RuntimeRegisterFileType(type[0], type[1], type[2], type[3]);
    stringStorage* shellPath = In(path.c_str());
    RuntimeObject* note = RuntimeGetTrueFolderItem(shellPath, kPathTypeShell);
    RuntimeUnlockString(shellPath);

    RuntimeObject* fork = note ? folderCreateResourceFork(note, type[0]) : nullptr;
    if (fork) {
        stringStorage* data = In("Hello from a resource fork");
        stringStorage* name = In("Greeting");
        resourceForkAddResource(fork, data, type[2], 128, name);
        RuntimeUnlockString(data);
        RuntimeUnlockString(name);
        // Closed before the stat and the reopening below, which both look at what is on disk.
        resourceForkClose(fork);
        RuntimeUnlockObject(fork);
    }
    struct stat sidecar {};
    const std::string sidecarPath = std::string(folder) + "/._note.txt";
    // AppleDouble keeps a file's fork in a companion with "._" before the name, here "._note.txt".
    // The size is read after stat has filled the structure, and -1 is printed when there is no
    // such file.
    std::printf("a resource written to the fork of %s, kept in %s (%lld bytes, AppleDouble)\n", path.c_str(),
                sidecarPath.c_str(), stat(sidecarPath.c_str(), &sidecar) == 0 ? (long long)sidecar.st_size : -1LL);

    fork = note ? folderOpenResourceFork(note) : nullptr;
    if (fork) {
        stringStorage* name = In("Greeting");
        std::printf("  read back: %d type(s); 'TEXT' 128 \"%s\" holds \"%s\"\n", resourceForkTypeCount(fork),
                    Take(resourceForkResourceName(fork, type[2], 0)).c_str(),
                    Take(resourceForkGetNamedResource(fork, type[2], name)).c_str());
        RuntimeUnlockString(name);
        resourceForkClose(fork);
        RuntimeUnlockObject(fork);
    } else {
        std::printf("  the fork could not be opened again\n");
    }
    // The deletion has to come before the rmdir below, which removes a directory only when it is
    // empty.
    if (note) FolderItemDelete(note);  // the sidecar goes with the file
    RuntimeUnlockObject(note);
    for (stringStorage* text : type) RuntimeUnlockString(text);
    rmdir(folder);
}

// ---- The application: its App object and a Timer ----

RuntimeObject* gTimer = nullptr;
// Counts the Timer's firings. It is global because both TimerAction and the exit function
// registered in main, a lambda without captures, read it.
int gTicks = 0;

// Keeps the sound alive after PlayASound returns, so that TimerAction can ask later whether it is
// still playing. It stays null when the file could not be opened.
RuntimeObject* gSound = nullptr;

// The Action handler of TickTimer. The first two firings just print and return; the third stops
// the Timer, reports on the sound and quits.
void TimerAction(RuntimeObject*)
{
    ++gTicks;
    std::printf("  Timer Action %d\n", gTicks);
    if (gTicks < 3) return;
    // Mode 0 turns the Timer off before the quit, so it will not fire a fourth time.
    timerModeSetter(gTimer, 0, 0);
    if (gSound) std::printf("  the sound is %s\n", soundIsPlaying(gSound) ? "still playing" : "over");
    std::printf("  the Timer has fired %d times; Quit\n", gTicks);
    OX_ApplicationQuit(0);
    std::printf("  (not reached: Quit ends the run)\n");
}

// The raise is deliberate and has no handler around it here. It travels up to
// AppUnhandledException, whose answer lets the application go on to its next events.
void AppOpen(RuntimeObject*)
{
    std::printf("App Open\n");
    std::printf("  an exception raised in an event handler and not caught there:\n");
    RaiseNilObjectException();
}

// The answer true means the error has been handled and the application may go on.
bool AppUnhandledException(RuntimeObject*, RuntimeObject* error)
{
    std::printf("  App UnhandledException: %s, handled\n", ClassName(error));
    return true;
}

void AppNewDocument(RuntimeObject*) { std::printf("App NewDocument: the application has launched\n"); }

// The answer is to the question whether to cancel, so false lets the quit proceed and true would
// hold it back.
bool AppCancelClose(RuntimeObject*)
{
    std::printf("App CancelClose: the quit may go on\n");
    return false;
}


// ---- Menus: a menu bar with File and Edit, a handler of the App, a pop-up ----

RuntimeClass* gMenuItemClass = nullptr;
// The menu classes are globals because the menus are built from StartApplication, a callback
// without arguments. main fills them in before the run begins.
RuntimeClass* gMenuBarClass = nullptr;
RuntimeClass* gQuitItemClass = nullptr;

// Returns a borrowed pointer: the item's own reference is given up at the end, and it lives as
// long as its parent holds it. The calls in this demo therefore all pass a parent, and their
// results must not be unlocked.
RuntimeObject* AddMenuItem(RuntimeObject* parent, RuntimeClass* cls, const char* text, const char* name = nullptr,
                           const char* key = nullptr)
{
    RuntimeObject* item = RuntimeNewObject(cls);
    stringStorage* s = StringFromCString(text);
    RuntimeMenuItemTextSetter(item, 0, s);
    RuntimeUnlockString(s);
    if (name) {
        s = StringFromCString(name);
        RuntimeMenuItemNameSetter(item, 0, s);
        RuntimeUnlockString(s);
    }
    if (key) {
        s = StringFromCString(key);
        RuntimeMenuItemCommandKeySetter(item, 0, s);
        RuntimeUnlockString(s);
    }
    // The append has to precede the unlock below, which gives up the reference the item was
    // created with.
    if (parent) RuntimeMenuItemAppend(parent, item);
    RuntimeUnlockObject(item);  // the parent holds it
    return item;
}

// It is registered as a plain void pointer, so the compiler does not check this signature against
// what the runtime calls.
bool FileOpenChosen(RuntimeObject*, int32_t)
{
    std::printf("  File > Open: the App's menu handler ran\n");
    return true;
}

void MenusOfTheApp(RuntimeObject* app)
{
    std::printf("menus: a menu bar with File and Edit\n");
    RuntimeObject* bar = RuntimeNewObject(gMenuBarClass);
    RuntimeObject* file = AddMenuItem(bar, gMenuItemClass, "File");
    // "Open…" is the text shown, while "FileOpen" is the name by which the handler registered
    // below is matched to the item.
    RuntimeObject* open = AddMenuItem(file, gMenuItemClass, "Open…", "FileOpen", "Cmd-O");
    AddMenuItem(file, gMenuItemClass, "-");
    AddMenuItem(file, gQuitItemClass, "Quit", "FileQuit", "Cmd-Q");
    RuntimeObject* edit = AddMenuItem(bar, gMenuItemClass, "Edit");
    AddMenuItem(edit, gMenuItemClass, "Undo", "EditUndo", "Cmd-Z");
    AddMenuItem(edit, gMenuItemClass, "-");
    AddMenuItem(edit, gMenuItemClass, "Cut", "EditCut", "Cmd-X");
    RuntimeObject* copy = AddMenuItem(edit, gMenuItemClass, "Copy", "EditCopy", "Cmd-C");
    AddMenuItem(edit, gMenuItemClass, "Paste", "EditPaste", "Cmd-V");
    AddMenuItem(edit, gMenuItemClass, "Clear", "EditClear");
    AddMenuItem(edit, gMenuItemClass, "Select All", "EditSelectAll", "Cmd-A");
    AppMenuBarSetter(app, 0, bar);
    RuntimeUnlockObject(bar);  // the App holds it
    stringStorage* name = StringFromCString("FileOpen");
    ApplicationAddMenuHandler(app, name, reinterpret_cast<void*>(&FileOpenChosen));
    RuntimeUnlockString(name);
    // Called before the enabled states are read, so that the two lines printed next reflect the
    // handler just added and the current focus.
    enableMenuItems();
    std::printf("  File > Open is %s, Edit > Copy is %s (it goes to the focus, and nothing has it)\n",
                RuntimeMenuItemEnabledGetter(open, 0) ? "enabled" : "disabled",
                RuntimeMenuItemEnabledGetter(copy, 0) ? "enabled" : "disabled");
    // The pointer is borrowed, but the item is still alive: File holds it, the bar holds File and
    // the App holds the bar.
    std::printf("  choosing File > Open: answer %d\n", RuntimeMenuItemClick(open, 0, nullptr));

    // A pop-up menu: on a desktop a person picks (or presses Escape); headless it is dismissed.
    std::printf("  a pop-up menu at (200, 150): pick an item or press Escape\n");
    // A plain menu item without a text serves as the container for the pop-up's choices.
    RuntimeObject* context = RuntimeNewObject(gMenuItemClass);
    AddMenuItem(context, gMenuItemClass, "Say Hello", "SayHello");
    AddMenuItem(context, gMenuItemClass, "Say Goodbye", "SayGoodbye");
    // A choice comes back with a reference of its own, to be unlocked after use; null means that
    // nothing was picked.
    RuntimeObject* chosen = RuntimeMenuItemPopUp(context, 200, 150);
    if (chosen) {
        stringStorage* text = RuntimeMenuItemTextGetter(chosen, 0);
        std::printf("  the pop-up menu's choice: %s\n", StringToCString(text));
        RuntimeUnlockString(text);
        RuntimeUnlockObject(chosen);
    } else {
        std::printf("  the pop-up menu was dismissed\n");
    }
    RuntimeUnlockObject(context);
}

RuntimeClass* gAppClass = nullptr;
RuntimeClass* gTickTimer = nullptr;

// The start callback given to RunFrameworkInitialization. The App object is registered before the
// menus are built, since they are attached to it, and its local reference is let go last.
void StartApplication()
{
    std::printf("the start callback registers the App object\n");
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    MenusOfTheApp(app);
    RuntimeUnlockObject(app);

    // This reference is kept in gTimer and not released here, because the Timer has to outlive the
    // callback to fire from the event loop.
    gTimer = RuntimeNewObject(gTickTimer);
    // The period is set before the mode that starts the Timer. At 20 ms a firing, the third and
    // last comes after about 60 ms.
    timerPeriodSetter(gTimer, 0, 20);
    timerModeSetter(gTimer, 0, 2);
    std::printf("a Timer of 20 ms fires from the event loop:\n");
}

// ---- Pictures: the drawing loaded back, drawn on, saved as PNG and PICT ----

RuntimeObject* ItemBesideTheDemo(const std::string& name)
{
    // BesideTheProgram gives a path in the form fopen takes, so the item is made with
    // kPathTypeShell. The caller owns the result.
    const std::string path = BesideTheProgram(name);
    stringStorage* text = StringFromCString(path.c_str());
    RuntimeObject* item = RuntimeGetFolderItem(text, kPathTypeShell);
    RuntimeUnlockString(text);
    return item;
}

void Pictures()
{
    std::printf("pictures through FolderItems:\n");
    // This is the file Drawing wrote earlier in the same run. Without it the section ends early,
    // after releasing the source item.
    RuntimeObject* source = ItemBesideTheDemo("demo-drawing.png");
    RuntimeObject* picture = source ? FolderItemOpenAsPicture(source) : nullptr;
    if (!picture) {
        std::printf("  demo-drawing.png could not be opened as a picture\n");
        RuntimeUnlockObject(source);
        return;
    }
    std::printf("  opened demo-drawing.png: %d by %d, depth %d\n", pictureWidthGetter(picture, 0),
                pictureHeightGetter(picture, 0), PictureDepthGetter(picture, 0));
    // A stamp drawn over it through its Graphics, and a pixel row through its RGBSurface.
    RuntimeObject* g = pictureGraphicsGetter(picture, 0);
    graphicsForeColorSetter(g, 0, 0x202020);
    // The stamp covers x 232 to 352 and y 202 to 232, inside the 360 by 240 picture and above the
    // pixel row at y 236.
    RuntimeGraphicsFillRoundRect(g, 232, 202, 120, 30, 10, 10);
    graphicsForeColorSetter(g, 0, 0xF4F1EA);
    Font(g, "System", 12);
    Text(g, "loaded and edited", 244, 221);
    RuntimeUnlockObject(g);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    // Gives dashes four pixels long: x 0 to 3 are red, 4 to 7 blue, and so on. The limit of 360 is
    // the width Drawing gave the image.
    for (int32_t x = 0; x < 360; ++x) rgbSurfaceSetPixel(surface, x, 236, x % 8 < 4 ? 0xC0392B : 0x2980B9);
    RuntimeUnlockObject(surface);
    struct Save {
        const char* name;
        int32_t format;
    } saves[] = {{"demo-edited.png", 150}, {"demo-edited.pict", 2}};
    for (const Save& save : saves) {
        RuntimeObject* item = ItemBesideTheDemo(save.name);
        FolderItemSaveAsPicture(item, picture, save.format);
        // Opening the file again is how the save is checked, as the save call's own outcome is not
        // looked at.
        RuntimeObject* back = item ? FolderItemOpenAsPicture(item) : nullptr;
        std::printf("  saved %s and read it back: %s\n", save.name, back ? "a picture of the same size" : "nothing");
        RuntimeUnlockObject(back);
        RuntimeUnlockObject(item);
    }
    RuntimeUnlockObject(picture);
    RuntimeUnlockObject(source);
}


// ---- Printing and sound: a page printed to PDF, a sound played ----

void PrintAPage()
{
    std::printf("printing:\n");
    // The job's PDF goes beside the demo (a print panel would name it).
    const std::string pdf = BesideTheProgram("demo-print.pdf");
    // Has to be set before the printer is opened. The final 1 replaces a value already in the
    // environment, so the PDF goes beside the demo in any case.
    setenv("OMBRIX_PRINT_TO", pdf.c_str(), 1);
    RuntimeObject* g = RuntimeOpenPrinter(nullptr);
    if (!g) {
        std::printf("  no print job could be started\n");
        return;
    }
    std::printf("  a page of %d by %d points, %d copy\n", graphicsWidthGetter(g, 0), graphicsHeightGetter(g, 0),
                graphicsCopiesGetter(g, 0));
    graphicsTextSizeSetter(g, 0, 24);
    stringStorage* title = StringFromCString("Printed by the Ombrix demo");
    RuntimeGraphicsDrawString(g, title, 0, 30, 0);
    RuntimeUnlockString(title);
    const uint32_t colours[] = {0xCC3333, 0x33AA33, 0x3366CC};
    for (int i = 0; i < 3; ++i) {
        graphicsForeColorSetter(g, 0, colours[i]);
        // The circles start at x 40, 160 and 280 and span y 80 to 180. The frame drawn below runs
        // from (20, 60) to (420, 200) and so encloses all three.
        RuntimeGraphicsFillOval(g, 40 + i * 120, 80, 100, 100);
    }
    // Back to black, as the colour is still the blue of the last circle.
    graphicsForeColorSetter(g, 0, 0);
    RuntimeGraphicsDrawRect(g, 20, 60, 400, 140);
    RuntimeUnlockObject(g);  // the last reference ends the job
    std::printf("  printed one page to demo-print.pdf\n");
}

// A short WAVE file beside the demo: 20 ms of a 440 Hz tone.
void PlayASound()
{
    std::printf("sound:\n");
    // The final 0 leaves an existing value alone, so a user can choose another output from the
    // environment.
    setenv("OMBRIX_SOUND_OUTPUT", "null", 0);  // quiet unless asked otherwise
    const std::string wav = BesideTheProgram("demo-tone.wav");
    // 160 frames at 8000 a second last 20 ms.
    const uint32_t rate = 8000, frames = 160;
    std::string bytes = "RIFF";
    // WAVE numbers are little-endian. Shifting out the low byte first gives that order on any
    // machine: 8000, which is 0x1F40, becomes 40 1F 00 00.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(char(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { bytes.push_back(char(v)); bytes.push_back(char(v >> 8)); };
    // The RIFF size counts what follows the first eight bytes: 36 bytes of headers and 320 of
    // samples make 356, in a file of 364 bytes.
    put32(36 + frames * 2);
    bytes += "WAVEfmt ";
    // In order: a format chunk of 16 bytes, PCM, one channel, the sample rate, 16000 bytes a
    // second, 2 bytes a frame and 16 bits a sample. A change to the sample format has to be
    // carried through these fields and both data sizes.
    put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    bytes += "data";
    put32(frames * 2);
    // A square wave. i * 880 / 8000 in whole numbers counts the half periods passed: it is 0 for
    // samples 0 to 9, giving -8000, and 1 for samples 10 to 18, giving 8000. The cast to uint16_t
    // keeps the bits of a negative sample for put16.
    for (uint32_t i = 0; i < frames; ++i) put16(uint16_t(int16_t(((i * 440 * 2 / rate) % 2 ? 8000 : -8000))));
    if (FILE* file = std::fopen(wav.c_str(), "wb")) {
        // The length comes from size() because the data contains zero bytes, at which a C string
        // function would stop.
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    RuntimeObject* item = ItemBesideTheDemo("demo-tone.wav");
    gSound = item ? FolderItemOpenAsSound(item) : nullptr;
    if (item) RuntimeUnlockObject(item);
    if (!gSound) {
        std::printf("  demo-tone.wav could not be opened as a sound\n");
        return;
    }
    SoundVolumeSetter(gSound, 0, 80);
    SoundPanSetter(gSound, 0, -20);
    soundPlay(gSound);
    std::printf("  playing demo-tone.wav at volume %d, pan %d: %s\n", SoundVolumeGetter(gSound, 0),
                SoundPanGetter(gSound, 0), soundIsPlaying(gSound) ? "playing" : "not playing");
}

} // namespace

// ---- The desktop: the clipboard, screens, fonts and a message dialog ----

void Desktop()
{
    std::printf("the desktop:\n");
    RuntimeClass* clipboardClass = MakeClass("Clipboard", nullptr, kClipboardInstanceSize);
    // The initializer has to be installed before the object is made, since it runs at creation.
    clipboardClass->initializer = ClipboardInitializer;
    RuntimeObject* clipboard = RuntimeNewObject(clipboardClass);
    stringStorage* copied = StringFromCString("copied by the demo");
    clipboardSetText(clipboard, copied);
    RuntimeUnlockString(copied);
    // The text comes back as UTF-16 big-endian; this one is ASCII.
    stringStorage* text = clipboardTextGetter(clipboard);
    std::string back;
    const char* units = StringToCString(text);
    // In big-endian order the low byte of each unit comes second, so reading offsets 1, 3, 5 turns
    // 00 63 00 6F into "co". This works for ASCII alone, where the high byte is zero. A null text
    // skips the loop and leaves back empty.
    for (uint32_t i = 1; text && i < text->length; i += 2) back.push_back(units[i]);
    std::printf("  the clipboard holds \"%s\"\n", back.c_str());
    RuntimeUnlockString(text);
    RuntimeUnlockObject(clipboard);

    // Registered ahead of the loop because getScreen returns objects of this class.
    MakeClass("Screen", nullptr, kScreenInstanceSize);
    for (int32_t i = 0; i < getScreenCount(); ++i) {
        RuntimeObject* screen = getScreen(i);
        std::printf("  screen %d: %d x %d at (%d, %d), %d bits\n", int(i), int(screenWidthGetter(screen)),
                    int(screenHeightGetter(screen)), int(screenLeftGetter(screen)), int(screenTopGetter(screen)),
                    int(screenDepthGetter(screen)));
        RuntimeUnlockObject(screen);
    }
    std::printf("  %d font families:", int(getFontCount()));
    // At most four names are printed, and the dots after the loop appear when there are more.
    for (int32_t i = 0; i < getFontCount() && i < 4; ++i) {
        stringStorage* name = getFontName(i);
        std::printf("%s%s", i ? ", " : " ", StringToCString(name));
        RuntimeUnlockString(name);
    }
    std::printf("%s\n", getFontCount() > 4 ? ", ..." : "");

    // MessageDialog and its buttons, as compiled code declares them.
    RuntimeClass* button = MakeClass("MessageDialogButton", nullptr, kMessageDialogButtonInstanceSize);
    // The three button classes share one base and one size. They are registered before the dialog
    // is created, as it hands out button objects.
    for (const char* name : {"_ActionButton", "_CancelButton", "_AlternateActionButton"})
        MakeClass(name, button, kMessageDialogButtonInstanceSize);
    RuntimeClass* dialogClass = MakeClass("MessageDialog", nullptr, kMessageDialogInstanceSize);
    dialogClass->initializer = MessageDialogInitializer;
    dialogClass->finalizer = MessageDialogFinalizer;
    RuntimeObject* dialog = RuntimeNewObject(dialogClass);
    stringStorage* message = StringFromCString("Save the changes to the demo?");
    MDTextSetter(dialog, 0, message);
    RuntimeUnlockString(message);
    RuntimeObject* cancel = MDButtonGetter(dialog, 0);
    MDBBooleanSetter(cancel, 0, true);
    // Only this reference goes; the dialog keeps the button and the setting just made.
    RuntimeUnlockObject(cancel);
    std::printf("  a message dialog asks \"Save the changes to the demo?\"%s\n",
                std::getenv("DISPLAY") ? " (answer it in its window)" : "");
    RuntimeObject* pressed = MessageDialogShowModal(dialog);
    stringStorage* caption = pressed ? MDBCaptionGetter(pressed) : nullptr;
    // No button at all prints "none", and a button without a caption of its own prints "the
    // standard button".
    std::printf("  the answer: %s\n", !pressed ? "none" : caption ? StringToCString(caption) : "the standard button");
    RuntimeUnlockString(caption);
    RuntimeUnlockObject(pressed);
    RuntimeUnlockObject(dialog);
}

// Registers classes in groups and runs the demonstrations that need them right after each group,
// so a section must not be moved above its classes. The drawing, file, picture, desktop, printing
// and sound parts run directly from here; the menus and the Timer wait for StartApplication.
int main()
{
    // The application's classes: the exception classes, Application and
    // the application's App subclass with its handlers.
    RuntimeClass* app = gAppClass = example::MakeApplicationClasses();
    // Handlers go in by position in the event table that MakeApplicationClasses sets up, so these
    // indexes have to follow the order of that table. The casts remove the type check, and each
    // handler's signature must suit its own event.
    app->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&AppOpen);
    app->events.entries[3].vector = reinterpret_cast<RuntimeCode>(&AppNewDocument);
    app->events.entries[8].vector = reinterpret_cast<RuntimeCode>(&AppUnhandledException);
    app->events.entries[9].vector = reinterpret_cast<RuntimeCode>(&AppCancelClose);

    RuntimeClass* counter = MakeClass("Counter", nullptr, sizeof(CounterObject), 0, 1);
    NameEvents(counter, {"Changed"});
    counter->initializer = CounterConstructor;
    counter->finalizer = CounterFinalizer;

    // The Timer class and a subclass with an Action handler.
    RuntimeClass* timer = MakeClass("Timer", nullptr, kTimerInstanceSize, 0, 1);
    NameEvents(timer, {"Action"});
    timer->initializer = RuntimeTimerConstructor;
    timer->finalizer = RuntimeTimerDestructor;
    // The subclass adds no fields and so keeps Timer's instance size. Its handler goes into entry
    // 0, the place Action has in Timer, while Timer itself stays without a handler.
    gTickTimer = MakeClass("TickTimer", timer, kTimerInstanceSize, 0, 1);
    gTickTimer->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&TimerAction);

    ObjectsStringsAndArrays(counter);

    // The Graphics class, as compiled code registers it.
    RuntimeClass* graphics = MakeClass("Graphics", nullptr, kGraphicsInstanceSize);
    graphics->finalizer = RuntimeGraphicsDestructor;
    Drawing();
    Shapes(MakeShapeClasses());

    // The FolderItem and VirtualVolume classes, as compiled code declares them.
    RuntimeClass* folderItem = MakeClass("FolderItem", nullptr, sizeof(FolderItemObject));
    folderItem->finalizer = FolderItemDestructor;
    (void)folderItem;
    RuntimeClass* virtualVolume = MakeClass("VirtualVolume", nullptr, sizeof(VirtVolObject));
    virtualVolume->finalizer = VirtVolDestructor;
    // A text stream keeps its encoding as a TextEncoding object.
    MakeClass("TextEncoding", nullptr, kTextEncodingInstanceSize);
    RuntimeClass* textIn = MakeClass("TextInputStream", nullptr, sizeof(TextInputStreamObject));
    textIn->initializer = TextInputStreamInitializer;
    textIn->finalizer = TextInputStreamDestructor;
    RuntimeClass* textOut = MakeClass("TextOutputStream", nullptr, sizeof(TextOutputStreamObject));
    textOut->initializer = TextOutputStreamInitializer;
    textOut->finalizer = TextOutputStreamDestructor;
    // The ResourceFork class, as compiled code declares it.
    RuntimeClass* resourceFork = MakeClass("ResourceFork", nullptr, sizeof(ResourceForkObject));
    resourceFork->finalizer = ResourceForkDestructor;
    ResourceForkOfANote();
    // Comes after the FolderItem, VirtualVolume, TextEncoding and text stream classes, as it lists
    // folders and writes and reads text files inside a volume.
    FolderBesideTheDemo();

    // The Picture and RGBSurface classes, as compiled code registers them.
    RuntimeClass* pictureClass = MakeClass("Picture", nullptr, kPictureInstanceSize);
    pictureClass->finalizer = RuntimePictureDestructor;
    RuntimeClass* surfaceClass = MakeClass("RGBSurface", nullptr, kRGBSurfaceInstanceSize);
    surfaceClass->finalizer = RGBSurfaceDestructor;
    Pictures();
    Desktop();

    // The PrinterSetup and Sound classes, as compiled code registers them.
    RuntimeClass* printerSetup = MakeClass("PrinterSetup", nullptr, kPrinterSetupInstanceSize);
    printerSetup->initializer = PrinterSetupConstructor;
    printerSetup->finalizer = PrinterSetupDestructor;
    RuntimeClass* sound = MakeClass("Sound", nullptr, kSoundInstanceSize);
    sound->initializer = RuntimeSoundConstructor;
    sound->finalizer = RuntimeSoundDestructor;
    // Relies on the Graphics class registered before Drawing as well, because the printed page is
    // drawn through a Graphics object.
    PrintAPage();
    PlayASound();

    // The menu classes, as compiled code registers them (the quit item's
    // Action is the runtime's own).
    gMenuItemClass = MakeClass("MenuItem", nullptr, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 2);
    NameEvents(gMenuItemClass, {"Action", "EnableMenu"});
    gMenuItemClass->initializer = MenuItemInitializer;
    gMenuItemClass->finalizer = MenuItemFinalizer;
    gMenuBarClass = MakeClass("MenuBar", gMenuItemClass, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 2);
    gMenuBarClass->initializer = MenuBarInitializer;
    gQuitItemClass = MakeClass("QuitMenuItem", gMenuItemClass, OMBRIX_MENU_ITEM_INSTANCE_SIZE, 0, 3);
    // Entries 0 and 1 keep the places of Action and EnableMenu from MenuItem, so this class's own
    // Action event is the third, at index 2.
    gQuitItemClass->events.entries[2].name = StringFromCString("Action");
    // Entry 0 is the Action inherited from MenuItem, and answering it with QuitMenuAction is what
    // makes the item quit.
    gQuitItemClass->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&QuitMenuAction);

    // The application: start callback, platform application, built-in
    // classes, then the run. Quit ends the process from inside the run.
    std::atexit([] { std::printf("the application has ended after %d Timer firings\n", gTicks); });
    std::printf("starting the application\n");
    RunFrameworkInitialization(&StartApplication);
    RuntimeInit();
    RuntimeInitExternalClasses();
    // Placed after the external classes are set up, so that the plug-in lookups can succeed, and
    // before the run, which does not come back here after a Quit.
    PluginsBesideTheDemo();
    RuntimeRun();
    std::printf("the run ended\n");
    // Reached when RuntimeRun returns by itself; the value becomes the exit status of the process.
    return RuntimeExit();
}
