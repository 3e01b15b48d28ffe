/* The object runtime as C code reaches it (plug-ins, declared functions):
   classes and selectors looked up by name, and message sending. As with the
   platform's runtime, objc_msgSend is cast to the method's own function
   type before the call (receiver and selector first); a nil receiver or a
   selector the receiver has no method for sends nothing and answers zero.
   Methods whose result is a structure returned in memory (a rectangle, say)
   go through objc_msgSend_stret, whose first argument is the result's
   address; nil or a missing method leaves the result untouched. */
#ifndef OMBRIX_OBJCRUNTIME_H
#define OMBRIX_OBJCRUNTIME_H

#include <ombrix/export.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct objc_object* id;
typedef const struct objc_selector* SEL;
typedef struct objc_class* Class;

/* The class of that name, nil when none is registered. */
OMBRIX_API Class objc_getClass(const char* name);
/* The selector of that name, made on first use; nil for nil or "". */
OMBRIX_API SEL sel_registerName(const char* name);
/* The selector's name; "" for nil. */
OMBRIX_API const char* sel_getName(SEL selector);
/* The name of the object's class; "nil" for nil. */
OMBRIX_API const char* object_getClassName(id object);
/* Whether instances of the class answer the selector. */
OMBRIX_API signed char class_respondsToSelector(Class cls, SEL selector);
/* Sends the message: cast to the method's type, e.g. (id (*)(id, SEL))objc_msgSend. */
OMBRIX_API void objc_msgSend(void);
/* Sends a message whose result is a structure returned in memory. */
OMBRIX_API void objc_msgSend_stret(void);

#ifdef __cplusplus
}
#endif

#endif
