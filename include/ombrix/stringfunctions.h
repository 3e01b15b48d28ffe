/* The language's string built-ins: counting and cutting characters, searching and comparing,
   replacing, fields, splitting and joining, case, trimming and escapes, and line endings.

   Every function borrows its string arguments and returns a new reference the caller releases
   (nil is the empty string). The names without B count characters of the text's encoding: UTF-8
   code points, UTF-16 code units, one- and two-byte characters of double-byte encodings, bytes
   otherwise; the B forms count bytes. Positions are 1-based. Searching ignores letter case; the
   B forms and StrComp do not. */
#ifndef OMBRIX_STRINGFUNCTIONS_H
#define OMBRIX_STRINGFUNCTIONS_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeArray RuntimeArray;

/* ---- Characters ---- */

/* LenB: the byte length. */
OMBRIX_API int32_t StringLen(stringStorage* s);
/* Len: the length in characters. */
OMBRIX_API int32_t StringDBCSLen(stringStorage* s);
/* AscB: the first byte, 0 for the empty string. */
OMBRIX_API int32_t StringAsc(stringStorage* s);
/* Asc: the code of the first character, 0 for the empty string. */
OMBRIX_API int32_t StringDBCSAsc(stringStorage* s);
/* ChrB: one byte, the low 8 bits of value (ASCII up to 127, else unlabelled). */
OMBRIX_API stringStorage* StringChr(int32_t value);
/* Chr: two bytes (high, low) for values above 255, unlabelled; else as ChrB. */
OMBRIX_API stringStorage* StringDBCSChr(int32_t value);
/* LeftB / Left: the first count bytes / characters. */
OMBRIX_API stringStorage* StringLeft(stringStorage* s, int32_t count);
OMBRIX_API stringStorage* StringDBCSLeft(stringStorage* s, int32_t count);
/* RightB / Right: the last count bytes / characters. */
OMBRIX_API stringStorage* StringRight(stringStorage* s, int32_t count);
OMBRIX_API stringStorage* StringDBCSRight(stringStorage* s, int32_t count);
/* MidB / Mid: from start to the end, in bytes / characters. */
OMBRIX_API stringStorage* StringMid2(stringStorage* s, int32_t start);
OMBRIX_API stringStorage* StringDBCSMid2(stringStorage* s, int32_t start);
/* MidB / Mid: length bytes / characters from start. */
OMBRIX_API stringStorage* StringMid3(stringStorage* s, int32_t start, int32_t length);
OMBRIX_API stringStorage* StringDBCSMid3(stringStorage* s, int32_t start, int32_t length);

/* ---- Searching and comparing ---- */

/* InStr: position of find in source from start (0 or 1: the beginning), 0 when absent; an empty
   find gives start. */
OMBRIX_API int32_t StringInStr(int32_t start, stringStorage* source, stringStorage* find);
/* InStr with the source first. */
OMBRIX_API int32_t StringExtendsInStr(stringStorage* source, int32_t start, stringStorage* find);
/* InStr with byte positions for UTF-8 text. */
OMBRIX_API int32_t StringInStrWithUTF8ByteOffsets(int32_t start, stringStorage* source, stringStorage* find);
/* InStr in characters on a system whose font script is double-byte; InStr elsewhere. */
OMBRIX_API int32_t StringDBCSInStr(int32_t start, stringStorage* source, stringStorage* find);
/* InStrB: exact bytes, byte positions. */
OMBRIX_API int32_t StringInStrB(int32_t start, stringStorage* source, stringStorage* find);
OMBRIX_API int32_t StringExtendsInStrB(stringStorage* source, int32_t start, stringStorage* find);
/* StrComp: -1, 0 or 1; mode 0 compares raw bytes, other modes the text (with case). */
OMBRIX_API int32_t StringStrCompare(stringStorage* a, stringStorage* b, int32_t mode);
/* The string comparison operators and sorts: -1, 0 or 1, ignoring case. */
OMBRIX_API int32_t RuntimeStringCompare(stringStorage* a, stringStorage* b);

/* ---- Replace, fields, split and join ---- */

/* Replace / ReplaceAll: the first / every occurrence of find (ignoring case) replaced. */
OMBRIX_API stringStorage* StringReplace(stringStorage* source, stringStorage* find, stringStorage* replacement);
OMBRIX_API stringStorage* StringReplaceAll(stringStorage* source, stringStorage* find, stringStorage* replacement);
/* ReplaceB / ReplaceAllB: the same on exact bytes. */
OMBRIX_API stringStorage* StringReplaceB(stringStorage* source, stringStorage* find, stringStorage* replacement);
OMBRIX_API stringStorage* StringReplaceAllB(stringStorage* source, stringStorage* find, stringStorage* replacement);
/* NthField / NthFieldB: field index (from 1) between separators. */
OMBRIX_API stringStorage* StringNthField(stringStorage* source, stringStorage* separator, int32_t index);
OMBRIX_API stringStorage* StringNthFieldB(stringStorage* source, stringStorage* separator, int32_t index);
/* CountFields / CountFieldsB: separators found + 1; 0 for the empty string. */
OMBRIX_API int32_t StringCountFields(stringStorage* source, stringStorage* separator);
OMBRIX_API int32_t StringCountFieldsB(stringStorage* source, stringStorage* separator);
/* Split / SplitB: a new String array of the pieces between delimiters (characters for an empty
   delimiter). The language's default delimiter " " is supplied by the caller. */
OMBRIX_API RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter);
OMBRIX_API RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter);
/* Join: the elements of a String array with the delimiter between them. */
OMBRIX_API stringStorage* StringJoin(RuntimeArray* fields, stringStorage* delimiter);

/* ---- Case, trimming and escapes ---- */

/* Uppercase / Lowercase / Titlecase. */
OMBRIX_API stringStorage* StringUCase(stringStorage* s);
OMBRIX_API stringStorage* StringLCase(stringStorage* s);
OMBRIX_API stringStorage* StringTitleCase(stringStorage* s);
/* Trim / LTrim / RTrim: white space removed from both ends / the start / the end. */
OMBRIX_API stringStorage* runTrim(stringStorage* s);
OMBRIX_API stringStorage* runLTrim(stringStorage* s);
OMBRIX_API stringStorage* runRTrim(stringStorage* s);
/* Backslash escapes: decoded (labelled UTF-8) and encoded (labelled ASCII). */
OMBRIX_API stringStorage* DecodeBackslashEscapeString(stringStorage* s);
OMBRIX_API stringStorage* EncodeBackslashEscapeString(stringStorage* s);

/* ---- Line endings ---- */

/* EndOfLine: a new EndOfLine object. */
OMBRIX_API RuntimeObject* RuntimeGetEndOfLineObject(void);
/* ReplaceLineEndings: every CR LF, CR and LF of source replaced by replaceWith. */
OMBRIX_API stringStorage* RuntimeReplaceLineEndings(stringStorage* source, stringStorage* replaceWith);
/* The EndOfLine class's properties Macintosh (CR), Windows (CR LF) and UNIX (LF). */
OMBRIX_API stringStorage* getMacEndOfLine(RuntimeObject* endOfLine, intptr_t param);
OMBRIX_API stringStorage* getWin32EndOfLine(RuntimeObject* endOfLine, intptr_t param);
OMBRIX_API stringStorage* getUNIXEndOfLine(RuntimeObject* endOfLine, intptr_t param);
/* EndOfLine as a string: a new CR labelled ASCII. */
OMBRIX_API stringStorage* RuntimeEndOfLine(RuntimeObject* endOfLine);
/* EndOfLine + value, value + EndOfLine. */
OMBRIX_API stringStorage* RuntimeEndOfLineAdd(RuntimeObject* endOfLine, stringStorage* value);
OMBRIX_API stringStorage* RuntimeEndOfLineAddRight(RuntimeObject* endOfLine, stringStorage* value);
/* CR compared with value, with case: negative, 0 or positive. */
OMBRIX_API int32_t RuntimeEndOfLineCompare(RuntimeObject* endOfLine, stringStorage* value);

OMBRIX_END_DECLS

#endif
