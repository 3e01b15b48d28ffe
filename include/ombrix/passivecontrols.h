/* The passive controls: labels (StaticText), group boxes and the shape
   controls (Rectangle, RoundRectangle, Oval, Line). Their class rows name
   these accessors; compiled code reaches the rest through the rows. */
#ifndef OMBRIX_PASSIVECONTROLS_H
#define OMBRIX_PASSIVECONTROLS_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance sizes compiled code gives its subclasses of the six. */
OMBRIX_API extern const int32_t kStaticTextInstanceSize;
OMBRIX_API extern const int32_t kGroupBoxInstanceSize;
OMBRIX_API extern const int32_t kRectangleInstanceSize;
OMBRIX_API extern const int32_t kRoundRectangleInstanceSize;
OMBRIX_API extern const int32_t kOvalInstanceSize;
OMBRIX_API extern const int32_t kLineInstanceSize;
/* The parameter words the shapes' class rows give their accessors, by class and property. */
OMBRIX_API extern const intptr_t kRectangleFillColorParam;
OMBRIX_API extern const intptr_t kRectangleTopLeftColorParam;
OMBRIX_API extern const intptr_t kRectangleBottomRightColorParam;
OMBRIX_API extern const intptr_t kRectangleBorderWidthParam;
OMBRIX_API extern const intptr_t kOvalFillColorParam;
OMBRIX_API extern const intptr_t kOvalBorderColorParam;
OMBRIX_API extern const intptr_t kOvalBorderWidthParam;
OMBRIX_API extern const intptr_t kLineX1Param;
OMBRIX_API extern const intptr_t kLineX2Param;
OMBRIX_API extern const intptr_t kLineY1Param;
OMBRIX_API extern const intptr_t kLineY2Param;
OMBRIX_API extern const intptr_t kLineBorderWidthParam;
OMBRIX_API extern const intptr_t kLineColorParam;

/* ---- Shapes */
/* The shapes' colours and sizes use the pane property accessors (paneIntGetter and the rest, controls.h). */
/* Line.X1, X2, Y1, Y2: stores the point, moves the pane round the points; nil raises NilObjectException. */
OMBRIX_API void linePosSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* The CreatePane hooks of the shapes. */
OMBRIX_API void RectCreatePane(RuntimeObject* control);
/* RoundRectangle's CreatePane. */
OMBRIX_API void RoundRectCreatePane(RuntimeObject* control);
/* Oval's CreatePane. */
OMBRIX_API void OvalCreatePane(RuntimeObject* control);
/* Line's CreatePane: the pane spans the two points with the pen round them. */
OMBRIX_API void LineCreatePane(RuntimeObject* control);

/* ---- Labels */
/* StaticText.Text and Caption: stores the text, then shows it (without '&' markers) in the pane. */
OMBRIX_API void staticCaptionSetter(RuntimeObject* control, intptr_t param, stringStorage* text);
/* StringInterface.setString of a label: as the Text setter. */
OMBRIX_API void StaticTextSetString(RuntimeObject* control, stringStorage* text);
/* TextAlign: stores the low 16 bits (0 left, 1 centre, 2 right). */
OMBRIX_API void staticTextAlignSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextColor as 0x00RRGGBB. */
OMBRIX_API void staticTextColorSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextFont: the font's name; the pane gets the whole font. */
OMBRIX_API void staticTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* TextSize as a 32-bit float. */
OMBRIX_API float staticTextSizeGetter(RuntimeObject* control, intptr_t param);
/* Stores the size; the pane gets the whole font. */
OMBRIX_API void staticTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
/* Bold, Italic, Underline: the flag at the field offset param; the pane gets the whole font. */
OMBRIX_API void staticAttributeSetter(RuntimeObject* control, intptr_t param, bool value);
/* MultiLine: stores the value; only 1 turns wrapping on. */
OMBRIX_API void StaticTextMultilineSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* DataSource, with a reference. */
OMBRIX_API stringStorage* StaticTextDataSourceGetter(RuntimeObject* control, intptr_t param);
/* DataSource: the old binding goes, then the label binds to the data control of that name. */
OMBRIX_API void StaticTextDataSourceSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* DataField: the column shown; the label binds again. */
OMBRIX_API void StaticTextDataFieldSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* Selectable: the pane's flag when there is a pane. */
OMBRIX_API bool staticSelectableGetter(RuntimeObject* control, intptr_t param);
/* Selectable: whether the person can select the label's text. */
OMBRIX_API void staticSelectableSetter(RuntimeObject* control, intptr_t param, bool value);
/* Whether the label draws no background. */
OMBRIX_API bool StaticTextTransparentGetter(RuntimeObject* control);
/* Sets whether the label draws no background. */
OMBRIX_API void StaticTextTransparentSetter(RuntimeObject* control, bool value);
/* The text unit of the label's font. */
OMBRIX_API int32_t StaticTextUnitGetter(RuntimeObject* control);
/* Sets the text unit; the pane gets the whole font. */
OMBRIX_API void StaticTextUnitSetter(RuntimeObject* control, int32_t unit);
/* StaticText's CreatePane. */
OMBRIX_API void StaticTextCreatePane(RuntimeObject* control);
/* StaticText's finalizer: lets go of Text, the font name, DataSource and DataField. */
OMBRIX_API void StaticTextDestructor(RuntimeObject* control);

/* ---- Group boxes */
/* GroupBox.Caption with a reference; a nil control raises NilObjectException. */
OMBRIX_API stringStorage* groupCaptionGetter(RuntimeObject* control, intptr_t param);
/* Replaces the caption and shows it without '&' markers; a nil control raises NilObjectException. */
OMBRIX_API void groupCaptionSetter(RuntimeObject* control, intptr_t param, stringStorage* caption);
/* GroupBox.TextFont with a reference; nil when none. */
OMBRIX_API stringStorage* groupTextFontGetter(RuntimeObject* control, intptr_t param);
/* Stores the font name; the pane gets the whole font. */
OMBRIX_API void groupTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* GroupBox.TextSize as a 32-bit float. */
OMBRIX_API float groupTextSizeGetter(RuntimeObject* control, intptr_t param);
/* Stores the size; the pane gets the whole font. */
OMBRIX_API void groupTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
/* GroupBox.Bold. */
OMBRIX_API bool groupBoldGetter(RuntimeObject* control, intptr_t param);
/* Stores Bold; the pane gets the whole font. */
OMBRIX_API void groupBoldSetter(RuntimeObject* control, intptr_t param, bool value);
/* GroupBox.Italic. */
OMBRIX_API bool groupItalicGetter(RuntimeObject* control, intptr_t param);
/* Stores Italic; the pane gets the whole font. */
OMBRIX_API void groupItalicSetter(RuntimeObject* control, intptr_t param, bool value);
/* GroupBox.Underline. */
OMBRIX_API bool groupUnderlineGetter(RuntimeObject* control, intptr_t param);
/* Stores Underline; the pane gets the whole font. */
OMBRIX_API void groupUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* The text unit (no class row uses it; for compiled code). */
OMBRIX_API int32_t GroupTextUnitGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void GroupTextUnitSetter(RuntimeObject* control, intptr_t param, int32_t unit);
/* GroupBox's CreatePane. */
OMBRIX_API void GroupBoxCreatePane(RuntimeObject* control);
/* GroupBox's finalizer: lets go of the font name and the caption. */
OMBRIX_API void groupBoxDestructor(RuntimeObject* control);

OMBRIX_END_DECLS

#endif
