/* A plug-in control the demo loads from the "lib" folder beside it: "Dial",
   a RectControl that draws a frame, a scale and its value through the
   Graphics calls, turns with a click or a drag (left to right), with "+"
   and "-" when it has the focus and with the mouse wheel, and reports each
   change through its Turned event. Plain C against <ombrix/plugin.h> alone. */
#include <ombrix/plugin.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* Each control keeps one integer inside its own object; mouse, key and wheel input pass through
   Turn, which limits the value, stores it, asks for a repaint and raises the event. Draw reads the
   stored value back. The callbacks reach the library through the table L, so OMBRPluginMain fills
   that table before it registers sDial. */
typedef struct DialData {
    int32_t value; /* 0 to 100 */
} DialData;

/* A tentative definition, which C allows: Data and Turn need the name here, while the initialized
   definition below needs the callbacks that use them. */
static OMBRcontrol sDial;
static struct {
    void (*bounds)(RuntimeObject*, OMBRcontrolRect*);
    void (*invalidate)(RuntimeObject*);
    void (*setStyle)(RuntimeObject*, PluginGraphicsStyle*);
    void (*drawLine)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t);
    void (*drawString)(RuntimeObject*, stringStorage*, int32_t, int32_t, int32_t);
    stringStorage* (*buildString)(const void*, int32_t);
    void (*unlockString)(stringStorage*);
    OMBRproc (*eventInstance)(RuntimeObject*, ObjectHook*);
} L;

static DialData* Data(RuntimeObject* control)
{
    return (DialData*)((char*)control + sDial.dataOffset);
}

static void Turn(RuntimeObject* control, int32_t value)
{
    if (value < 0) value = 0;
    if (value > 100) value = 100;
    /* A value unchanged after the limits ends here, so a drag held past the right edge at 100
       causes no further repaint or event. */
    if (value == Data(control)->value) return;
    Data(control)->value = value;
    L.invalidate(control);
    /* Hook 0 is the first entry of sEvents, and the cast has to agree with the signature written
       there. The new value is already stored when the handler runs. */
    void (*turned)(RuntimeObject*, int32_t) =
        (void (*)(RuntimeObject*, int32_t))L.eventInstance(control, sDial.events[0].hook);
    if (turned) turned(control, value);
}

/* The value of a point in window coordinates: its place across the control. */
static int32_t ValueAt(RuntimeObject* control, int32_t x)
{
    OMBRcontrolRect b;
    L.bounds(control, &b);
    /* One less than the width, so that the last pixel gives 100: with bounds 10 to 111, x = 60
       gives 50. The floor of 1 avoids a division by zero; points outside the control are left for
       Turn to limit. */
    const int32_t width = b.right - b.left > 1 ? b.right - b.left - 1 : 1;
    return (x - b.left) * 100 / width;
}

static void Draw(RuntimeObject* control, RuntimeObject* g)
{
    OMBRcontrolRect b;
    L.bounds(control, &b);
    const int32_t w = b.right - b.left, h = b.bottom - b.top;
    PluginGraphicsStyle style = {0};
    style.size = 11;
    style.color = 0x404040;
    L.setStyle(g, &style);
    L.drawLine(g, 0, 0, w - 1, 0);
    L.drawLine(g, w - 1, 0, w - 1, h - 1);
    L.drawLine(g, w - 1, h - 1, 0, h - 1);
    L.drawLine(g, 0, h - 1, 0, 0);
    for (int32_t tick = 0; tick <= 10; ++tick) {
        /* At w = 105 the ticks stand 10 pixels apart, from 2 to 102; ticks 0, 5 and 10 are the
           taller ones. */
        const int32_t x = 2 + tick * (w - 5) / 10;
        L.drawLine(g, x, h - 4, x, h - (tick % 5 ? 8 : 12));
    }
    style.color = 0xC03020;
    L.setStyle(g, &style);
    /* The same scale as the ticks: 50 at w = 105 lands on 52, the middle tick. */
    const int32_t needle = 2 + Data(control)->value * (w - 5) / 100;
    L.drawLine(g, needle, 3, needle, h - 4);
    L.drawLine(g, needle + 1, 3, needle + 1, h - 4);
    char text[16];
    snprintf(text, sizeof text, "%d", Data(control)->value);
    stringStorage* s = L.buildString(text, (int32_t)strlen(text));
    style.color = 0x202020;
    style.bold = 1;
    L.setStyle(g, &style);
    L.drawString(g, s, 4, 14, 0);
    L.unlockString(s);
}

static bool MouseDown(RuntimeObject* control, int32_t x, int32_t y, int32_t modifiers)
{
    (void)y;
    (void)modifiers;
    Turn(control, ValueAt(control, x));
    return true; /* follow the drag */
}

static void MouseDrag(RuntimeObject* control, int32_t x, int32_t y)
{
    (void)y;
    Turn(control, ValueAt(control, x));
}

static bool KeyDown(RuntimeObject* control, int32_t ch, int32_t keyCode, int32_t modifiers)
{
    (void)keyCode;
    (void)modifiers;
    if (ch == '+' || ch == '-') {
        Turn(control, Data(control)->value + (ch == '+' ? 5 : -5));
        return true;
    }
    return false;
}

static bool Wheel(RuntimeObject* control, int32_t x, int32_t y, int32_t delta)
{
    (void)x;
    (void)y;
    /* A positive delta lowers the value: 50 with delta 3 becomes 47. */
    Turn(control, Data(control)->value - delta);
    return true;
}

static OMBRcontrolCallbacks sCallbacks = {
    .drawFunction = Draw, .mouseDownFunction = MouseDown, .mouseDragFunction = MouseDrag,
    .keyDownFunction = KeyDown, .mouseWheelFunction = Wheel};

static OMBRproperty sProperties[] = {
    {"Behavior", "Value", "Integer", 1, OMBRnoImplementation, OMBRnoImplementation, offsetof(DialData, value), 0, {0, 0}},
};

static OMBRevent sEvents[] = {{"Turned(value As Integer)", 0}};

/* The initializer is positional, so its order must follow the struct; the 1 after sProperties and
   the 1 after sEvents are entry counts and change with those arrays. */
static OMBRcontrol sDial = {
    9, "Dial", sizeof(DialData), OMBR_CONTROL_ACCEPTS_FOCUS | OMBR_CONTROL_FOCUS_RING,
    {0, 0}, {0, 0}, sProperties, 1, 0, 0, sEvents, 1, &sCallbacks, 0, 0, 0, 0};

void OMBRPluginMain(OMBRresolver resolver)
{
    L.bounds = OMBR_RESOLVE(resolver, PluginGetControlBounds);
    L.invalidate = OMBR_RESOLVE(resolver, OMBRInvalidateControl);
    L.setStyle = OMBR_RESOLVE(resolver, OMBRSetGraphicsStyle);
    /* Looked up by plain name, so the cast must match the library function's real signature. */
    L.drawLine = (void (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t))resolver("RuntimeGraphicsDrawLine");
    L.drawString = (void (*)(RuntimeObject*, stringStorage*, int32_t, int32_t, int32_t))resolver("RuntimeGraphicsDrawString");
    L.buildString = OMBR_RESOLVE(resolver, OMBRBuildString);
    L.unlockString = OMBR_RESOLVE(resolver, OMBRUnlockString);
    L.eventInstance = OMBR_RESOLVE(resolver, GetEventInstance);
    OMBR_RESOLVE(resolver, PluginRegisterControl)(&sDial);
}
