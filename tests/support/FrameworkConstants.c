/* A framework whose data a test looks up by name: a variable holding the
   address of a constant, as frameworks export their constant objects. */
static const char kConstantText[] = "the framework's constant";

const void* const OXTestFrameworkConstant = kConstantText;

/* The constant's own address, to compare with what the lookup answers. */
const void* OXTestFrameworkConstantValue(void) { return kConstantText; }
