/*
 * Registers the runtime classes that the styled-text tests need and builds the runs, stores and
 * objects they work on. Registration runs once in a process and has to come before anything here
 * creates an instance. Objects are handed out in a HeldObject that owns their reference, while
 * AsRun only lends the pointer inside one. Raised exceptions are turned into class names, so a
 * test can compare them as text.
 */
#include "StyledTextTestSupport.h"

#include <ombrix/objects.h>

#include "common/ExceptionClassMaker.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "platform/text/FontConfiguration.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextBaseImp.h"
#include "textedit/StyledTextClasses.h"

namespace sttest {

namespace {

// Registers the definition first, then asks the two lookups in turn; the second runs when the
// first gives null.
RuntimeClass* Make(ObjectDefinition* definition)
{
    addIntrinsicClass(definition);
    if (RuntimeClass* cls = LookupObjectDefinition(definition)) return cls;
    return PluginLookupObjectDefinition(definition);
}

} // namespace

void UseStyledTextClasses()
{
    // The static initializer does the work on the first call. The base exception comes first
    // because the other two are made with it as their parent.
    static const bool sDone = [] {
        auto make = test_support::MakeExceptionClass;
        RuntimeClass* root = make("RuntimeException", nullptr);
        SetExceptionClass(root);
        SetNilObjectExceptionClass(make("NilObjectException", root));
        SetOutOfBoundsExceptionClass(make("OutOfBoundsException", root));
        Make(ObjectClass());
        Make(StyleRunClass());
        Make(RangeClass());
        Make(ParagraphClass());
        Make(StyledTextClass());
        Make(StyledTextPrinterClass());
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        return true;
    }();
    (void)sDone;
}

std::string RaisedBy(const std::function<void()>& work)
{
    // Stays empty when nothing is raised, which a comparison with a class name then reports.
    std::string raised;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    return raised;
}

string UTF8(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingUTF8); }

std::string Std(const string& s)
{
    const string utf8 = s.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

HeldObject MakeRun(const RunSpec& spec)
{
    StyleRunData* run = NewStyleRun(UTF8(spec.text));
    run->bold = spec.bold;
    run->italic = spec.italic;
    run->underline = spec.underline;
    run->textColor = spec.color;
    run->size = spec.size;
    SetRunFont(run, UTF8(spec.font));
    return HeldObject::Adopt(&run->header);
}

StyleRunData* AsRun(const HeldObject& held) { return reinterpret_cast<StyleRunData*>(held.get()); }

const char* KindName(StoreKind kind) { return kind == StoreKind::Attributed ? "attributed" : "portable"; }

std::unique_ptr<StyledTextDelegate> MakeStore(StoreKind kind)
{
    if (kind == StoreKind::Attributed) return std::make_unique<CocoaStyledText>();
    return std::make_unique<StyledTextBaseImp>();
}

HeldObject NewStyledText() { return HeldObject::Adopt(CreateInstance(StyledTextClass())); }

} // namespace sttest
