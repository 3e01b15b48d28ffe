/*
 * Maps scripts to font families and families back to scripts by asking fontconfig about languages,
 * on the configuration of the current font map. ScriptAppFontFamily() and FamilyScript() each keep
 * a cache keyed by font map generation, so answers from an earlier map are not found again. One
 * mutex guards both caches and is not recursive: neither function may call the other while holding
 * it. The number-based functions build on these two and on GetFNum().
 */
#include "platform/text/ScriptFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>

#include <map>
#include <mutex>

#include "platform/encoding/ScriptInfo.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/FontFamilies.h"

namespace platform::text {

namespace {

const char* LanguageOf(int16_t script)
{
    switch (script) {
    case kScriptJapanese: return "ja";
    case kScriptTradChinese: return "zh-tw";
    case kScriptKorean: return "ko";
    case kScriptArabic: return "ar";
    case kScriptHebrew: return "he";
    case kScriptGreek: return "el";
    case kScriptCyrillic: return "ru";
    case kScriptThai: return "th";
    case kScriptSimpChinese: return "zh-cn";
    default: return "en";
    }
}

// The configuration is borrowed from the font map. Null makes fontconfig use its current default
// configuration.
FcConfig* Config()
{
    PangoFontMap* map = FontMap();
    return PANGO_IS_FC_FONT_MAP(map) ? pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(map)) : nullptr;
}

std::mutex sMutex;

} // namespace

std::string ScriptAppFontFamily(int16_t script)
{
    std::lock_guard lock(sMutex);
    static std::map<std::pair<unsigned, int16_t>, std::string> cache;
    auto key = std::make_pair(FontMapGeneration(), script);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string family;
    FcConfig* config = Config();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(LanguageOf(script)));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // FcFontMatch() expects both substitutions first: the configuration's rules turn "sans-serif"
    // into real families, then the defaults fill in what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        // The name points into the match, so it is copied before the match is destroyed.
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // An empty result is cached too, so a failed match is not tried again until the font map
    // changes.
    cache[key] = family;
    return family;
}

int16_t ScriptAppFont(int16_t script)
{
    std::string family = ScriptAppFontFamily(script);
    return family.empty() ? 0 : GetFNum(family);
}

int16_t ScriptAppFontSize(int16_t) { return 12; }

int16_t FamilyScript(const std::string& family)
{
    encoding::TextEncoding known = encoding::UpgradeScriptInfoToTextEncoding(family.c_str(), family.size());
    // A known code up to 32 is taken as the script code itself and returned without asking
    // fontconfig or touching the cache.
    if (known != encoding::kTextEncodingUnknown && known <= 32) return static_cast<int16_t>(known);
    std::lock_guard lock(sMutex);
    static std::map<std::pair<unsigned, std::string>, int16_t> cache;
    auto key = std::make_pair(FontMapGeneration(), family);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Roman stays the answer when the family is not installed or lists no languages.
    int16_t script = kScriptRoman;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_LANG, nullptr);
    if (FcFontSet* fonts = FcFontList(Config(), pattern, objects)) {
        if (fonts->nfont > 0) {
            // The language set belongs to the first listed font, which alone decides; it must not
            // be freed here, nor used after the font set is destroyed.
            FcLangSet* langs = nullptr;
            if (FcPatternGetLangSet(fonts->fonts[0], FC_LANG, 0, &langs) == FcResultMatch && langs) {
                auto has = [&](const char* lang) {
                    // Only an exact match counts. A font for zh-cn asked about zh-tw answers with
                    // a different territory, which would otherwise make it Traditional Chinese.
                    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
                };
                // The order settles fonts that cover several languages: one with both "ja" and
                // "zh-cn" is Japanese, even if it also covers "en".
                constexpr std::pair<const char*, int16_t> first[] = {
                    {"ja", kScriptJapanese}, {"ko", kScriptKorean}, {"zh-tw", kScriptTradChinese},
                    {"zh-cn", kScriptSimpChinese}};
                constexpr std::pair<const char*, int16_t> then[] = {
                    {"ar", kScriptArabic}, {"he", kScriptHebrew}, {"el", kScriptGreek},
                    {"ru", kScriptCyrillic}, {"th", kScriptThai}};
                bool found = false;
                for (auto [lang, s] : first)
                    if (!found && has(lang)) script = s, found = true;
                // These scripts count only for fonts without English: "en" with "ru" stays Roman,
                // while "ru" alone gives Cyrillic.
                if (!found && !has("en"))
                    for (auto [lang, s] : then)
                        if (!found && has(lang)) script = s, found = true;
            }
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    cache[key] = script;
    return script;
}

std::string FamilyOfNumber(int16_t family)
{
    // GetFNum() hands out numbers from 2 up, so 0 and 1 are free to mean the Roman application
    // font.
    if (family == 0 || family == 1) return ScriptAppFontFamily(kScriptRoman);
    for (const std::string& name : FamilyNames())
        if (GetFNum(name) == family) return name;
    return std::string();
}

// Numbers 0 and 1 give the script of the application font's family, found like that of any other
// family.
int16_t FontToScript(int16_t family)
{
    std::string name = FamilyOfNumber(family);
    return name.empty() ? kScriptRoman : FamilyScript(name);
}

} // namespace platform::text
