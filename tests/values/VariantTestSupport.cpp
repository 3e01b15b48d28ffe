/*
 * Sets up the process once for the value tests and moves text between std::string and the
 * library's counted strings, releasing the string references it makes or is given.
 */
#include "VariantTestSupport.h"

#include <cstdlib>
#include <ctime>

#include "CompiledClasses.h"
#include "text/StringStorage.h"
#include "values/dates/DateObject.h"

namespace valuetest {

void InstallValueClasses()
{
    static const bool installed = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        MakeExceptionClasses();
        RegisterValueClasses();
        ReloadDateLocale("en_US");
        return true;
    }();
    (void)installed;
}

std::string TakeText(stringStorage* s)
{
    // Copied by length before the release, as the bytes may go with it; null gives an empty text.
    std::string text = s ? std::string(reinterpret_cast<const char*>(StorageBytes(s)), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

RuntimeObject* StringVariant(const std::string& text, uint32_t encoding)
{
    stringStorage* s = NewStringStorage(text.data(), text.size(), encoding);
    RuntimeObject* v = StringToVariant(s);
    RuntimeUnlockString(s);
    return v;
}

std::string ClassNameOf(RuntimeObject* object)
{
    return object && object->classPtr && object->classPtr->name ? StringToCString(object->classPtr->name) : "";
}

} // namespace valuetest
