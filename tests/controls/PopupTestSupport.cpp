/*
 * Builds the language classes, handlers and scripted data that the popup and combo box tests run
 * on. One shared PopupScript steers it all: PopupInit reads it when a control is created, the
 * event handlers when an event arrives, and the provider when rows are asked for. What happens is
 * written to the shared Log() as "name:event". The fixture resets the script around each test,
 * while the classes are built once and kept. Strings made here carry one reference that somebody
 * has to release, either the fixture through S() or the caller.
 */
#include "tests/controls/PopupTestSupport.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "controls/DataBindClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/View.h"
#include "tests/controls/LanguageClassBuilder.h"
#include "tests/controls/PassiveControlSupport.h"
#include "values/VariantBoxes.h"

namespace popup_test {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::NameOf;

namespace {


void Note(RuntimeObject* o, const std::string& what) { Log().push_back(NameOf(o) + ":" + what); }

// Logs before it runs any scripted work, so an outer Change stands ahead of whatever that work
// causes. The index is read back from the control, so the log shows the selection as the handler
// finds it.
void OnChange(RuntimeObject* o)
{
    Note(o, "Change " + std::to_string(RuntimeComboBoxSelectionGetter(o, 0)));
    // The work is taken out of the script before it runs, so a Change raised by the work itself
    // would not run it again. A moved-from std::function has no promised state, hence the explicit
    // nullptr.
    if (auto work = std::move(Script().inChange)) {
        Script().inChange = nullptr;
        work(o);
    }
}
// The answer decides what follows: with true the program keeps the click and the menu stays shut.
bool OnMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    Note(o, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return Script().mouseDownTakes;
}
bool OnMouseUp(RuntimeObject* o, int32_t x, int32_t y)
{
    Note(o, "MouseUp " + std::to_string(x) + "," + std::to_string(y));
    return false;
}
void OnGotFocus(RuntimeObject* o) { Note(o, "GotFocus"); }
void OnLostFocus(RuntimeObject* o) { Note(o, "LostFocus"); }
void OnTextChanged(RuntimeObject* o) { Note(o, "TextChanged " + Take(RuntimeComboBoxTextGetter(o, 0))); }
bool OnKeyDown(RuntimeObject* o, stringStorage* key)
{
    Note(o, "KeyDown " + std::string(key ? StringToCString(key) : ""));
    return Script().keyDownTakes;
}

// Runs while the control is being created, so later changes to rows, listIndex or autoComplete in
// the script do not reach a control that already exists.
void PopupInit(RuntimeObject* o)
{
    ComboBoxControl* c = reinterpret_cast<ComboBoxControl*>(o);
    const PopupScript& s = Script();
    // hasInitialValue allows an InitialValue that is present but empty, which an empty list of
    // rows could not express: without the flag it leaves the field nil.
    if (s.hasInitialValue || !s.initialRows.empty()) {
        std::string joined;
        // The separator goes in front of every row but the first, so a, b, c becomes "a\rb\rc"
        // with no return at the end.
        for (size_t i = 0; i < s.initialRows.size(); ++i) joined += (i ? "\r" : "") + s.initialRows[i];
        // The reference made by Str passes to the control.
        c->mInitialValue = Str(joined);
    }
    c->mListIndex = s.listIndex;
    c->mAutoComplete = s.autoComplete;
}

// ---- The list provider and its rows

struct RowObject {
    // The header has to stay the first member, because the functions below cast between
    // RuntimeObject* and RowObject*.
    RuntimeObject header;
    std::vector<std::string>* fields;
};

int32_t RowFieldCount(RuntimeObject* o) { return int32_t(reinterpret_cast<RowObject*>(o)->fields->size()); }
// Fields count from 1 here: 1 gives the first, and 0 or a number past the end gives nil. The
// string returned is new and belongs to the caller.
stringStorage* RowField(RuntimeObject* o, int32_t i)
{
    auto* fields = reinterpret_cast<RowObject*>(o)->fields;
    return i >= 1 && size_t(i) <= fields->size() ? Str((*fields)[size_t(i - 1)]) : nullptr;
}
// The runtime creates the object as plain memory, so the vector sits behind a pointer that this
// makes and RowFinal deletes. Each needs the other.
void RowInit(RuntimeObject* o) { reinterpret_cast<RowObject*>(o)->fields = new std::vector<std::string>; }
void RowFinal(RuntimeObject* o) { delete reinterpret_cast<RowObject*>(o)->fields; }

// Counts the nil rows too, so a caller that loops up to this number has to cope with nil from
// ProviderRow.
int32_t ProviderCount(RuntimeObject*) { return int32_t(Script().rows.size()); }
// Rows also count from 1, and a number out of range gives nil. The new row copies its fields, so
// it stays valid when the script is reset.
RuntimeObject* ProviderRow(RuntimeObject*, int32_t i)
{
    if (i < 1 || size_t(i) > Script().rows.size()) return nullptr;
    const std::vector<std::string>& fields = Script().rows[size_t(i - 1)];
    // An empty field list stands for a nil row.
    if (fields.empty()) return nullptr;
    RuntimeObject* row = RuntimeNewObject(Classes().row);
    *reinterpret_cast<RowObject*>(row)->fields = fields;
    return row;
}

// A subclass with the definition's methods (a ComboBox's, then the
// PopupMenu's it inherits) after the base's, and the handlers.
RuntimeClass* PopupSubclass(const char* name, ObjectDefinition* defn,
                            const std::vector<std::pair<const char*, RuntimeCode>>& handlers)
{
    std::vector<ObjectDefinition*> methodsOf{defn};
    if (defn == ComboBoxClass()) methodsOf.push_back(PopupMenuClass());
    return control_test::SubclassWithMethods(name, defn, methodsOf, handlers);
}

// The link names compiled code gives the methods of a built-in class; the
// conversions of variants find their targets by them.
void GiveLinkNames(RuntimeClass* cls, ObjectDefinition* defn)
{
    // Pairs each method of the built class with its definition by the address of its code, not by
    // name, so overloads sharing a name are not mixed up.
    for (int32_t i = 0; i < cls->methods.count; ++i) {
        RuntimeMethod& entry = cls->methods.entries[i];
        if (!entry.name) continue;
        for (const ObjectMethod* m = defn->methods; m; m = m->next) {
            if (m->row.method.toc != entry.function) continue;
            // The return type becomes a short code, with "?" for a type not listed. A method Foo
            // returning an integer on a class Bar gets the link name Foo%i4%o<Bar>.
            const char* code = m->row.returnType == &stringType    ? "s"
                               : m->row.returnType == &integerType ? "i4"
                               : m->row.returnType == &booleanType ? "b"
                               : m->row.returnType == &doubleType  ? "f8"
                                                                   : "?";
            const std::string link = std::string(TextOf(m->name)) + "%" + code + "%o<" + defn->className.CString() + ">";
            // The entry owns its link name, so the old one is released before it is replaced.
            RuntimeUnlockString(entry.linkName);
            entry.linkName = StringFromCString(link.c_str());
            break;
        }
    }
}

} // namespace

PopupScript& Script()
{
    // A single instance for handlers and tests alike. The handlers are plain functions with no
    // other way to reach a test's settings.
    static PopupScript script;
    return script;
}

// Takes the length from the std::string, so the text need not end at a zero byte. The caller owns
// the one reference in the result.
stringStorage* Str(const std::string& text)
{
    return string::FromBytes(text.data(), text.size(), kEncodingUTF8).ExtractStringStorage();
}


const PopupClasses& Classes()
{
    // Built on the first call and kept for the life of the program. The tests share these classes,
    // so whatever differs between tests belongs in the script.
    static const PopupClasses classes = [] {
        button_test::Classes();
        // The interfaces come first because the classes below name them in their interface lists.
        for (ObjectDefinition* interface : {StringProviderClass(), DataNotifierClass(), DataAvailableProviderClass(),
                                            ListInterfaceClass(), BindingPartInterfaceClass(), ListDataProviderClass(),
                                            TupleInterfaceClass(), DataNotificationReceiverClass()})
            binding_test::ClassOf(interface);
        binding_test::ClassOf(PopupRowTagClass());
        // String row tags are Variants, converted through their link names.
        GiveLinkNames(binding_test::ClassOf(StringClass()), StringClass());
        // Popup and combo get the same handlers, including TextChanged and KeyDown. That lets a
        // test show that an event is not raised, since it would have been logged.
        const std::vector<std::pair<const char*, RuntimeCode>> events = {
            {"Change", RuntimeCode(&OnChange)},         {"MouseDown", RuntimeCode(&OnMouseDown)},
            {"MouseUp", RuntimeCode(&OnMouseUp)},       {"GotFocus", RuntimeCode(&OnGotFocus)},
            {"LostFocus", RuntimeCode(&OnLostFocus)},   {"TextChanged", RuntimeCode(&OnTextChanged)},
            {"KeyDown", RuntimeCode(&OnKeyDown)}};
        PopupClasses c{};
        c.popup = PopupSubclass("Popup", PopupMenuClass(), events);
        c.combo = PopupSubclass("Combo", ComboBoxClass(), events);
        c.popup->initializer = &PopupInit;
        c.combo->initializer = &PopupInit;
        c.row = binding_test::MakeClass({
            .name = "Row",
            .base = binding_test::ClassOf(ObjectClass()),
            .instanceSize = int32_t(sizeof(RowObject)),
            .initializer = &RowInit,
            .finalizer = &RowFinal,
            .methods = {{"FieldCount", binding_test::Code(&RowFieldCount)},
                        {"getIndString", binding_test::Code(&RowField)}},
            .interfaces = {binding_test::ClassOf(TupleInterfaceClass())},
        });
        c.provider = binding_test::MakeClass({
            .name = "Provider",
            .base = binding_test::ClassOf(ObjectClass()),
            .methods = {{"GetCount", binding_test::Code(&ProviderCount)},
                        {"GetRow", binding_test::Code(&ProviderRow)}},
            .interfaces = {binding_test::ClassOf(ListDataProviderClass())},
        });
        // Claims the list interface but leaves out GetCount, for the case of a provider that
        // cannot say how many rows it has.
        c.bare = binding_test::MakeClass({
            .name = "Bare",
            .base = binding_test::ClassOf(ObjectClass()),
            .methods = {{"GetRow", binding_test::Code(&ProviderRow)}},
            .interfaces = {binding_test::ClassOf(ListDataProviderClass())},
        });
        return c;
    }();
    return classes;
}

RuntimeObject* NewProvider() { return RuntimeNewObject(Classes().provider); }

// The classes have to exist before a test opens a form, and the script starts from its defaults so
// nothing carries over from the test before. The menu driver goes in last and stays until scope_
// is reset.
void PopupTest::SetUp()
{
    Classes();
    control_test::UsePassiveTestFonts();
    ButtonTest::SetUp();
    Script() = PopupScript{};
    scope_.emplace(&driver_);
}

stringStorage* PopupTest::S(const std::string& text)
{
    // The fixture keeps the reference, so a test can pass S("x") straight into a call and forget
    // it. The string lives until TearDown; code that wants it longer has to take its own
    // reference.
    held_.push_back(Str(text));
    return held_.back();
}

void PopupTest::TearDown()
{
    for (stringStorage* s : held_) RuntimeUnlockString(s);
    held_.clear();
    scope_.reset();
    // Cleared before the base teardown, so a handler that runs while things close finds no work
    // left over from the test, whose local variables are gone by then.
    Script() = PopupScript{};
    ButtonTest::TearDown();
}

std::vector<std::string> PopupTest::Rows(RuntimeObject* popup)
{
    std::vector<std::string> rows;
    // Each row read comes with a reference, which Take releases after copying the text.
    for (int32_t i = 0; i < RuntimeComboBoxCountGetter(popup, 0); ++i) rows.push_back(Take(RuntimeComboBoxGetRow(popup, i)));
    return rows;
}

appkit::Point PopupTest::At(RuntimeView* form, const char* name, double x, double y)
{
    auto* view = dynamic_cast<appkit::View*>(Get(form, name)->mImp->getControlHandle());
    // A null target view means the window's own coordinates, which is what mouse events carry. x
    // and y are given in the control's native view.
    return view->convertPointToView({x, y}, nullptr);
}

void ExpectPNGMatchesGolden(const std::string& drawn, const std::string& name, int tolerance)
{
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/" + name + ".png";
    // Setting this variable, to any value, replaces the golden image with the new drawing and
    // skips the comparison, so such a run proves nothing about the picture.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        std::filesystem::copy_file(drawn, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    cairo_surface_t* a = cairo_image_surface_create_from_png(drawn.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    // The loop below uses the size of a to index both images, so a size mismatch has to stop the
    // test before it starts.
    ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    long differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            // Rows are found through each surface's own stride, since Cairo may pad a row beyond
            // its visible pixels.
            const uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                                 y * cairo_image_surface_get_stride(a))[x];
            const uint32_t q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                                 y * cairo_image_surface_get_stride(b))[x];
            // Compares the three low bytes, the color channels, and leaves out the top one. With a
            // tolerance of 2, 0x80 against 0x82 passes and 0x80 against 0x83 does not.
            for (int shift = 0; shift <= 16; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) {
                    // A pixel counts once, however many of its channels are off.
                    ++differing;
                    break;
                }
        }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    // One differing pixel is enough to fail. The message names the drawing so that it can be
    // opened next to the golden image.
    EXPECT_EQ(differing, 0) << name << ": the drawing is at " << drawn;
}

} // namespace popup_test
