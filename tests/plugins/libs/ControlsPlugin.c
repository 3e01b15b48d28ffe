/* A plug-in of controls: "PlugDial" (record version 9, every callback, drawn
   through the Graphics calls and with Cairo, its properties, a method and an
   event), "PlugOldDial" (version 1, methods through the export table, one
   export index out of range), "PlugFocusless" (version 7: no focus
   callbacks read), "PlugOwnView" (hands back a view of its own) and
   "PlugCloser" (closes its window inside mouse-down). Every callback writes
   a line to a log the tests read through PlugLog; PlugSet turns the
   answers of the callbacks. */
#include <cairo.h>
#include <dlfcn.h>
#include <ombrix/plugin.h>

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* Keeps a function visible to a lookup by name even when the library is built with hidden symbols. */
#define EXPORT __attribute__((visibility("default")))

static char sLog[16384];
/* Index of the log's closing zero, where the next line starts; it stays at or below 16383, the
   last byte of sLog. */
static size_t sLogLength;

static void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));

static void Note(const char* format, ...)
{
    /* A full log drops further lines whole until PlugClearLog empties it. */
    if (sLogLength >= sizeof sLog - 1) return;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(sLog + sLogLength, sizeof sLog - sLogLength, format, args);
    va_end(args);
    if (n < 0) return;
    /* vsnprintf answers the length the text would have had, not what fitted, so the sum can pass
       the end. At 16380, a text of 10 writes 3 characters and a zero; the sum 16390 is cut back to
       16383 and no newline is added. */
    sLogLength += (size_t)n;
    if (sLogLength >= sizeof sLog - 1) sLogLength = sizeof sLog - 1;
    else sLog[sLogLength++] = '\n';
    sLog[sLogLength] = 0;
}

/* The log, and emptying it. */
EXPORT const char* PlugLog(void)
{
    return sLog;
}

EXPORT void PlugClearLog(void)
{
    /* Both steps count: the length sends the next Note to the start, and the zero makes PlugLog
       read as empty before that. */
    sLogLength = 0;
    sLog[0] = 0;
}

/* Answers of the callbacks, turned by the tests. */
static int sMouseDownAnswer = 1;
/* Shared by KeyDown and KeyUp, so the knob "key" turns both answers at once. */
static int sKeyAnswer = 1;
static int sWheelAnswer = 1;
static int sAcceptFocusAnswer = 1;
static int sMenuAnswer = 1;
static void* sOwnView;

/* The knob's name must match exactly; an unknown one changes nothing. A value stays in force until
   it is set again, and PlugClearLog does not reset it. */
EXPORT void PlugSet(const char* knob, int value)
{
    if (!strcmp(knob, "mouseDown")) sMouseDownAnswer = value;
    if (!strcmp(knob, "key")) sKeyAnswer = value;
    if (!strcmp(knob, "wheel")) sWheelAnswer = value;
    if (!strcmp(knob, "acceptFocus")) sAcceptFocusAnswer = value;
    if (!strcmp(knob, "menu")) sMenuAnswer = value;
}

/* The view PlugOwnView hands back as its native handle. */
EXPORT void PlugSetOwnView(void* view)
{
    sOwnView = view;
}

/* The object runtime, found by name in the application as a plug-in on
   the desktop finds it: a view made by class name, and messages to it. */
typedef struct ViewFrame {
    /* Passed by value to initWithFrame:, so the four doubles and their order must match the
       runtime's rectangle of origin and size. */
    double x, y, width, height;
} ViewFrame;

static struct {
    void* (*getClass)(const char*);
    const void* (*sel)(const char*);
    /* Kept without a real signature: each use casts it to the exact types of the message sent,
       since the arguments must be passed as the receiving method expects them. */
    void (*send)(void);
} R;

static int BindRuntime(void)
{
    /* Looks the names up on the first call; while send is still missing, each later call tries
       again. The answer is true only when all three were found. */
    if (!R.send) {
        R.getClass = (void* (*)(const char*))dlsym(RTLD_DEFAULT, "objc_getClass");
        R.sel = (const void* (*)(const char*))dlsym(RTLD_DEFAULT, "sel_registerName");
        R.send = (void (*)(void))dlsym(RTLD_DEFAULT, "objc_msgSend");
    }
    return R.getClass && R.sel && R.send;
}

/* Makes the view PlugOwnView hands back: an NSView of 10 by 10, allocated
   and initialised by name; the plug-in holds its one reference. */
EXPORT void* PlugMakeOwnView(void)
{
    if (!BindRuntime()) return NULL;
    void* cls = R.getClass("NSView");
    void* view = ((void* (*)(void*, const void*))R.send)(cls, R.sel("alloc"));
    ViewFrame frame = {0, 0, 10, 10};
    /* An initialiser may answer another object than the one allocated, so its result replaces the
       pointer from alloc. */
    view = ((void* (*)(void*, const void*, ViewFrame))R.send)(view, R.sel("initWithFrame:"), frame);
    sOwnView = view;
    return view;
}

/* Lets the view go: its reference is released with a message. */
EXPORT void PlugReleaseOwnView(void)
{
    /* With no view stored, nothing is sent. The pointer is cleared in either case, so OwnHandle
       answers null from here on. */
    if (sOwnView && BindRuntime()) ((void (*)(void*, const void*))R.send)(sOwnView, R.sel("release"));
    sOwnView = NULL;
}

/* The library functions this plug-in calls, resolved at start-up. */
static struct {
    void (*getBounds)(RuntimeObject*, OMBRcontrolRect*);
    void* (*graphicsDC)(RuntimeObject*);
    void (*getStyle)(RuntimeObject*, PluginGraphicsStyle*);
    void (*setStyle)(RuntimeObject*, PluginGraphicsStyle*);
    OMBRproc (*loadObjectMethod)(RuntimeObject*, const char*);
    void (*drawString)(RuntimeObject*, stringStorage*, int32_t, int32_t, int32_t);
    stringStorage* (*buildString)(const void*, int32_t);
    void (*unlockString)(stringStorage*);
    void (*invalidate)(RuntimeObject*);
    RuntimeObject* (*controlWindow)(RuntimeObject*);
    void (*registerControl)(void*);
    void (*registerExports)(OMBRexport*);
    stringStorage* (*controlName)(RuntimeObject*);
    const char* (*cString)(stringStorage*);
    void (*closeWindow)(RuntimeObject*);
    void (*drawLine)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t);
} L;

/* The plug-in data of a dial. */
typedef struct DialData {
    /* The rows of sDialProperties point at value, caption and ratio by offset, so the library's
       property access and the callbacks here work on the same memory. */
    int32_t value;
    int32_t pad;
    stringStorage* caption;
    double ratio;
    int32_t drags;
} DialData;

static int32_t sDataOffset(RuntimeObject* control);
static OMBRcontrol sDial;

static DialData* Data(RuntimeObject* control)
{
    /* The data lies inside the control object itself, dataOffset bytes from its start, so the
       pointer is good only as long as the control is. */
    return (DialData*)((char*)control + sDataOffset(control));
}

static const char* Name(RuntimeObject* control);

/* ---- Callbacks */

static void Constructed(RuntimeObject* c)
{
    Note("%s constructor", Name(c));
}

static void Destroyed(RuntimeObject* c)
{
    Note("%s destructor", Name(c));
}

/* The face: a filled rectangle and a caption through the Graphics calls, a
   needle and a ring with Cairo in the control's own space. */
static void Draw(RuntimeObject* c, RuntimeObject* g)
{
    OMBRcontrolRect b;
    L.getBounds(c, &b);
    const int w = b.right - b.left, h = b.bottom - b.top;
    Note("%s draw %dx%d", Name(c), w, h);

    PluginGraphicsStyle style = {0};
    L.getStyle(g, &style);
    /* The style read back carries a reference to its font name, which is given back here. The
       field is then cleared so that setStyle is not handed a string already let go. */
    if (style.fontName) L.unlockString(style.fontName);
    style.fontName = 0;
    style.color = 0x2040A0;
    L.setStyle(g, &style);
    /* The frame through the Graphics object's lines. */
    L.drawLine(g, 0, 0, w - 1, 0);
    /* The last column is w - 1 and the last row h - 1; the four lines run round the edge and end
       where they began, at 0,0. */
    L.drawLine(g, w - 1, 0, w - 1, h - 1);
    L.drawLine(g, w - 1, h - 1, 0, h - 1);
    L.drawLine(g, 0, h - 1, 0, 0);

    style.color = 0x203040;
    style.size = 11;
    style.bold = 1;
    L.setStyle(g, &style);
    DialData* d = Data(c);
    char text[64];
    snprintf(text, sizeof text, "%d", d->value);
    /* The length leaves out the closing zero. The string built here is the plug-in's to unlock
       once it is drawn. */
    stringStorage* s = L.buildString(text, (int32_t)strlen(text));
    L.drawString(g, s, 4, h - 5, 0);
    L.unlockString(s);

    cairo_t* cr = (cairo_t*)L.graphicsDC(g);
    /* Without a Cairo context the frame and the caption are still drawn; only the face, ring and
       needle are left out. */
    if (!cr) return;
    /* The face inside the frame with Cairo, under the caption drawn before. */
    cairo_save(cr);
    cairo_rectangle(cr, 2, 2, w - 4, 12);
    cairo_set_source_rgb(cr, 0xDD / 255.0, 0xE6 / 255.0, 0xF0 / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
    /* The radius is half the shorter side less 4: a control of 40 by 30 gives 11. The ring's line
       of 3 reaches 1.5 further out, to 12.5 of the 15 there are. */
    const double cx = w / 2.0, cy = h / 2.0, r = (w < h ? w : h) / 2.0 - 4;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.85, 0.25, 0.15);
    cairo_set_line_width(cr, 3);
    /* The fill before has emptied the path; with a current point left over, cairo_arc would first
       draw a line from it to the start of the ring. */
    cairo_arc(cr, cx, cy, r, 0, 6.283185307179586);
    cairo_stroke(cr);
    /* Three quarters of a turn, clockwise as y runs down: value 0 gives 0.75 pi (lower left), 50
       gives 1.5 pi (straight up), 100 gives 2.25 pi (lower right). The remainder by 101 brings 101
       back to the start. */
    const double angle = 3.14159265 * (0.75 + 1.5 * (d->value % 101) / 100.0);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.9 * __builtin_cos(angle), cy + r * 0.9 * __builtin_sin(angle));
    cairo_stroke(cr);
    cairo_restore(cr);
}

static bool MouseDown(RuntimeObject* c, int32_t x, int32_t y, int32_t modifiers)
{
    /* Logged before the answer is given, so the log shows the call even when the knob makes the
       control refuse the click. */
    Note("%s mouseDown %d,%d %d", Name(c), x, y, modifiers);
    return sMouseDownAnswer != 0;
}

static void MouseDrag(RuntimeObject* c, int32_t x, int32_t y)
{
    Data(c)->drags++;
    Note("%s mouseDrag %d,%d", Name(c), x, y);
}

static void MouseUp(RuntimeObject* c, int32_t x, int32_t y)
{
    Note("%s mouseUp %d,%d", Name(c), x, y);
}

static void GainedFocus(RuntimeObject* c)
{
    Note("%s gainedFocus", Name(c));
}

static void LostFocus(RuntimeObject* c)
{
    Note("%s lostFocus", Name(c));
}

static bool KeyDown(RuntimeObject* c, int32_t ch, int32_t keyCode, int32_t modifiers)
{
    Note("%s keyDown %d %d %d", Name(c), ch, keyCode, modifiers);
    /* The value changes whatever sKeyAnswer says. Invalidating asks for a redraw, without which
       the caption and the needle would go on showing the old value. */
    if (ch == '+') {
        Data(c)->value++;
        L.invalidate(c);
    }
    return sKeyAnswer != 0;
}

static bool KeyUp(RuntimeObject* c, int32_t ch, int32_t keyCode, int32_t modifiers)
{
    Note("%s keyUp %d %d %d", Name(c), ch, keyCode, modifiers);
    return sKeyAnswer != 0;
}

static void Opened(RuntimeObject* c)
{
    Note("%s open", Name(c));
}

static void Closed(RuntimeObject* c)
{
    Note("%s close", Name(c));
}

static void Idle(RuntimeObject* c)
{
    Note("%s idle", Name(c));
}

static void DrawOffscreen(RuntimeObject* c, RuntimeObject* g)
{
    /* Leaves two lines in the log, this one and the "draw" line of Draw, so an offscreen drawing
       can be told from a plain one. */
    Note("%s drawOffscreen", Name(c));
    Draw(c, g);
}

static void SpecialBackground(RuntimeObject* c)
{
    Note("%s specialBackground", Name(c));
}

static void MouseEnter(RuntimeObject* c)
{
    Note("%s mouseEnter", Name(c));
}

static void MouseExit(RuntimeObject* c)
{
    Note("%s mouseExit", Name(c));
}

static void MouseMove(RuntimeObject* c, int32_t x, int32_t y)
{
    Note("%s mouseMove %d,%d", Name(c), x, y);
}

static void StateChanged(RuntimeObject* c, uint32_t change)
{
    Note("%s stateChanged %u", Name(c), change);
}

static void Action(RuntimeObject* c, uint32_t reserved)
{
    Note("%s action %u", Name(c), reserved);
}

static void* Handle(RuntimeObject* c)
{
    /* The null answer means that the control brings no native view of its own, in contrast to
       OwnHandle. */
    Note("%s handle", Name(c));
    return 0;
}

static void* OwnHandle(RuntimeObject* c)
{
    Note("%s handle", Name(c));
    /* Whatever PlugMakeOwnView or PlugSetOwnView stored last, or null; no reference is added for
       the caller. */
    return sOwnView;
}

static bool Wheel(RuntimeObject* c, int32_t x, int32_t y, int32_t delta)
{
    Note("%s wheel %d,%d %d", Name(c), x, y, delta);
    return sWheelAnswer != 0;
}

static void EnableMenus(RuntimeObject* c)
{
    Note("%s enableMenus", Name(c));
}

static bool MenuAction(RuntimeObject* c, RuntimeObject* item)
{
    /* The item is only tested for null, never read. */
    Note("%s menuAction %s", Name(c), item ? "item" : "nil");
    return sMenuAnswer != 0;
}

static bool AcceptFocus(RuntimeObject* c)
{
    Note("%s acceptFocus", Name(c));
    return sAcceptFocusAnswer != 0;
}

/* Closes the control's window from inside the click. */
static bool CloserMouseDown(RuntimeObject* c, int32_t x, int32_t y, int32_t modifiers)
{
    /* Everything that needs the control, its name and its window, is fetched before the close,
       since the control may be gone when that call returns. The answer is fixed at true and does
       not follow the "mouseDown" knob. */
    Note("%s mouseDown %d,%d %d", Name(c), x, y, modifiers);
    RuntimeObject* window = L.controlWindow(c);
    void (*close)(RuntimeObject*) = L.closeWindow;
    Note("%s closing %s", Name(c), close ? "yes" : "no");
    if (close) close(window);
    return true;
}

/* Filled by position, so the order must follow the header's struct: KeyUp stands last, far from
   KeyDown, and {0, 0} fills a member of two slots in the middle. Swapping two callbacks of the
   same signature would compile without a word. */
static OMBRcontrolCallbacks sAll = {
    Constructed, Destroyed, Draw, MouseDown, MouseDrag, MouseUp, GainedFocus, LostFocus, KeyDown, Opened, Closed,
    Idle, DrawOffscreen, SpecialBackground, {0, 0}, MouseEnter, MouseExit, MouseMove, StateChanged, Action, Handle,
    Wheel, EnableMenus, MenuAction, AcceptFocus, KeyUp};

/* Slots not named here are null by the rules of C, so this control has no drag, key or focus
   callbacks. */
static OMBRcontrolCallbacks sOwnViewCallbacks = {Constructed, Destroyed, Draw, MouseDown, .controlHandleGetter = OwnHandle};

static OMBRcontrolCallbacks sCloserCallbacks = {Constructed, Destroyed, Draw, CloserMouseDown, MouseDrag, MouseUp,
                                                .closeFunction = Closed};

/* ---- PlugDial, version 9 */

static void Bump(RuntimeObject* c, int32_t by)
{
    /* A negative amount lowers the value. Unlike KeyDown this asks for no redraw. */
    Data(c)->value += by;
    Note("%s bump %d", Name(c), by);
}

static int32_t Drags(RuntimeObject* c)
{
    return Data(c)->drags;
}

/* No row has accessor functions; each gives the offset of its field instead. The count 3 in sDial
   must follow the number of rows. */
static OMBRproperty sDialProperties[] = {
    {"", "Value", "Integer", 1, OMBRnoImplementation, OMBRnoImplementation, offsetof(DialData, value), 0, {0, 0}},
    {"", "Caption", "String", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(DialData, caption), 0, {0, 0}},
    {"", "Ratio", "Double", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(DialData, ratio), 0, {0, 0}},
};

/* Each function takes the control first and then the declared parameters. The cast to OMBRproc
   hides the C signature from the compiler, so it and the declaration text must be kept in step by
   hand. */
static OMBRmethodDefinition sDialMethods[] = {
    {(OMBRproc)Bump, 0, "Sub Bump(by As Integer)", 0},
    {(OMBRproc)Drags, 0, "Function Drags() As Integer", 0},
};

static OMBRevent sDialEvents[] = {{"Turned(value As Integer)", 0}};

static OMBRcontrol sDial = {
    9, "PlugDial", sizeof(DialData), OMBR_CONTROL_ACCEPTS_FOCUS | OMBR_CONTROL_FOCUS_RING | OMBR_CONTROL_OPAQUE,
    {0, 0}, {0, 0}, sDialProperties, 3, sDialMethods, 2, sDialEvents, 1, &sAll, 0, 0, 0, 0};

/* ---- PlugFocusless, version 7: the accept-focus and key-up callbacks are not read */

static OMBRcontrol sFocusless = {7, "PlugFocusless", 8, 0, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, 0, &sAll, 0, 0, 0, 0};

/* ---- PlugOwnView and PlugCloser */

static OMBRcontrol sOwnViewControl = {9, "PlugOwnView", 8, 0, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, 0, &sOwnViewCallbacks, 0, 0, 0, 0};
static OMBRcontrol sCloser = {9, "PlugCloser", 8, 0, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, 0, &sCloserCallbacks, 0, 0, 0, 0};

/* ---- PlugOldDial, version 1 */

static int32_t OldTwice(RuntimeObject* c, int32_t x)
{
    (void)c;
    return 2 * x;
}

static int32_t OldValue(RuntimeObject* c)
{
    return *(int32_t*)((char*)c + sDataOffset(c));
}

static void OldReset(RuntimeObject* c)
{
    *(int32_t*)((char*)c + sDataOffset(c)) = 0;
}

/* Rows are known by position from 0, so moving one changes which function a method of sOldMethods
   calls. The row of zeros ends the table, as it is registered without a count. */
static OMBRexport sExports[] = {
    {0, (OMBRproc)OldTwice, 0},
    {0, (OMBRproc)OldValue, 0},
    {0, (OMBRproc)OldReset, 0},
    {0, 0, 0},
};

static OMBRpropertyV1 sOldProperties[] = {
    {"", "Level", "Integer", 0, 0},
    {"", "Lit", "Boolean", 1, 4},
};

/* The leading number is a row of sExports: 0 is OldTwice, 1 OldValue, 2 OldReset. Row 7 does not
   exist, so Missing is declared without a function behind it. */
static OMBRmethodDefinitionV1 sOldMethods[] = {
    {0, "Function Twice(x As Integer) As Integer"},
    {1, "Function Level2() As Integer"},
    {2, "Sub Reset()"},
    {7, "Sub Missing()"},
};

/* The version comes first here as in the newer records, which lets one registration function
   taking a plain pointer tell the layouts apart. */
static OMBRcontrolV1 sOldDial = {1, "PlugOldDial", 8, OMBR_CONTROL_IS_CONTROL, {5, 6}, sOldProperties, 2,
                                 sOldMethods, 4, 0, 0, &sAll, 0};

/* A record of version 2 is ignored. */
static OMBRcontrol sIgnored = {2, "PlugIgnored", 8, 0, {0, 0}, {0, 0}, 0, 0, 0, 0, 0, 0, &sAll, 0, 0, 0, 0};

EXPORT OMBRcontrolV1* PlugOldRecord(void)
{
    return &sOldDial;
}

/* Hands out the live record, not a copy, so a test sees what registration has written into it. */
EXPORT OMBRcontrol* PlugDialRecord(void)
{
    return &sDial;
}

static int32_t sDataOffset(RuntimeObject* control)
{
    (void)control;
    /* Read afresh on each call: the record starts with 0 here and nothing in the plug-in sets it,
       so the value is the library's to fill in. */
    return sDial.dataOffset;
}

/* The control's Name ("-" before it has one), for the log. */
static const char* Name(RuntimeObject* control)
{
    /* One buffer for all calls: the next call overwrites it, so a name must be used up at once and
       two names cannot go into the same Note. */
    static char name[64];
    stringStorage* s = L.controlName(control);
    /* Copied before the string is unlocked; a name longer than 63 bytes is cut. */
    snprintf(name, sizeof name, "%s", s && *L.cString(s) ? L.cString(s) : "-");
    if (s) L.unlockString(s);
    return name;
}

void OMBRPluginMain(OMBRresolver resolver)
{
    /* All functions are resolved before anything is registered, because the callbacks use L and
       every log line needs controlName through Name. */
    L.getBounds = OMBR_RESOLVE(resolver, PluginGetControlBounds);
    L.graphicsDC = OMBR_RESOLVE(resolver, OMBRGraphicsDC);
    L.getStyle = OMBR_RESOLVE(resolver, OMBRGetGraphicsFontStyle);
    L.setStyle = OMBR_RESOLVE(resolver, OMBRSetGraphicsStyle);
    L.loadObjectMethod = OMBR_RESOLVE(resolver, OMBRLoadObjectMethod);
    /* Looked up by its bare name, with the signature written out by hand; the compiler cannot
       check it against the library's function. */
    L.drawString = (void (*)(RuntimeObject*, stringStorage*, int32_t, int32_t, int32_t))resolver("RuntimeGraphicsDrawString");
    L.buildString = OMBR_RESOLVE(resolver, OMBRBuildString);
    L.unlockString = OMBR_RESOLVE(resolver, OMBRUnlockString);
    L.invalidate = OMBR_RESOLVE(resolver, OMBRInvalidateControl);
    L.controlWindow = OMBR_RESOLVE(resolver, getControlWindow);
    L.registerControl = OMBR_RESOLVE(resolver, PluginRegisterControl);
    L.registerExports = OMBR_RESOLVE(resolver, RegisterPluginExports);
    L.controlName = OMBR_RESOLVE(resolver, OMBRGetControlName);
    L.cString = OMBR_RESOLVE(resolver, StringGetCString);
    L.closeWindow = (void (*)(RuntimeObject*))resolver("RuntimeCloseWindow");
    L.drawLine = (void (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t))resolver("RuntimeGraphicsDrawLine");

    /* Goes before the controls because the methods of sOldDial name rows of this table. */
    L.registerExports(sExports);
    /* Registered by address: the records are static because Data goes on reading the offset from
       sDial long after this function has returned. */
    L.registerControl(&sDial);
    L.registerControl(&sFocusless);
    L.registerControl(&sOwnViewControl);
    L.registerControl(&sCloser);
    L.registerControl(&sOldDial);
    L.registerControl(&sIgnored);
}
