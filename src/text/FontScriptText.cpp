// Text in the encoding of the current graphics port's font.
#include "platform/carbon/ScriptManager.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"

string ConvertToFontScript(const string& s)
{
    if (s.Length() == 0 || s.Encoding() == kEncodingASCII || s.Encoding() == kEncodingUnknown) return s;
    return ConvertEncoding(s, GetEncodingFromFont(string(platform::carbon::CurrentFontName())));
}
