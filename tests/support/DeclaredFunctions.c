/* Functions a test program declares in an external library. */
#include <stdint.h>

int32_t DeclaredTestAdd(int32_t a, int32_t b) { return a + b; }

/* Looked up as "_DeclaredTestPlain" as well: the leading underscore of a
   declaration is dropped on a second try. */
int32_t DeclaredTestPlain(void) { return 42; }

/* Names that differ only in letter case are different functions. */
int32_t DeclaredTestCase(void) { return 1; }
int32_t declaredtestcase(void) { return 2; }
