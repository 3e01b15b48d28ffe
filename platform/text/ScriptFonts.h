// Fonts by script: the application font of each script (the family
// fontconfig picks for the script's language) and the script a font family
// writes (a family the system knows by name, else the languages fontconfig
// says the family covers: Japanese, Korean and Chinese before Roman).
#pragma once

#include <cstdint>
#include <string>

namespace platform::text {

// Script codes as the Script Manager numbers them.
constexpr int16_t kScriptRoman = 0;
constexpr int16_t kScriptJapanese = 1;
constexpr int16_t kScriptTradChinese = 2;
constexpr int16_t kScriptKorean = 3;
constexpr int16_t kScriptArabic = 4;
constexpr int16_t kScriptHebrew = 5;
constexpr int16_t kScriptGreek = 6;
constexpr int16_t kScriptCyrillic = 7;
constexpr int16_t kScriptThai = 21;
constexpr int16_t kScriptSimpChinese = 25;

// The family name of the script's application font; "" without fonts.
std::string ScriptAppFontFamily(int16_t script);
// Its family number ("GetFNum"), and its size in points.
int16_t ScriptAppFont(int16_t script);
int16_t ScriptAppFontSize(int16_t script);
// The script of a family number (Roman for an unknown number).
int16_t FontToScript(int16_t family);
int16_t FamilyScript(const std::string& family);
// The family name of a family number; "" for an unknown number.
std::string FamilyOfNumber(int16_t family);

} // namespace platform::text
