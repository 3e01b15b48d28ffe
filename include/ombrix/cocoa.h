/* Objective-C objects made and sent messages by name from compiled code (the CocoaObject and CocoaParameter
   classes the language's framework declares), and compiled AppleScript files run with text arguments.
   Arguments travel as a one-dimensional array of variants; results come back as variants. */
#ifndef OMBRIX_COCOA_H
#define OMBRIX_COCOA_H

#include <stdint.h>
#include <ombrix/arrays.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/variants.h>

OMBRIX_BEGIN_DECLS

/* A CocoaObject as compiled code lays it out: the header, then the wrapped object, retained. */
typedef struct CocoaObject {
    RuntimeObject header;
    void* handle;
} CocoaObject;

/* A CocoaParameter, a value passed by reference: the header, then the value, held with a reference. */
typedef struct CocoaParameter {
    RuntimeObject header;
    VariantObject* value;
} CocoaParameter;

/* Sends the class method (loading the framework first unless it is ""); an object answer becomes the handle. */
OMBRIX_API void CocoaObjectConstructor(CocoaObject* self, stringStorage* framework, stringStorage* className,
                                       stringStorage* selector, RuntimeArray* arguments);
/* Retains and stores a non-nil handle; nil changes nothing. */
OMBRIX_API void CocoaObjectConstructorWithHandle(CocoaObject* self, void* handle);
/* Sends the instance method to the handle; the result as a new variant (nil when nothing was sent). */
OMBRIX_API VariantObject* CocoaObjectInvoke(CocoaObject* self, stringStorage* selector, RuntimeArray* arguments);
/* CocoaObjectInvoke without a result. */
OMBRIX_API void CocoaObjectInvokeNoReturnValue(CocoaObject* self, stringStorage* selector, RuntimeArray* arguments);
/* Releases a non-nil handle. */
OMBRIX_API void CocoaObjectDestructor(CocoaObject* self);
/* Sends the class method; the result as a new variant (nil when nothing was sent). */
OMBRIX_API VariantObject* CocoaObjectSharedInvoke(stringStorage* framework, stringStorage* className,
                                                  stringStorage* selector, RuntimeArray* arguments);
/* CocoaObjectSharedInvoke without a result. */
OMBRIX_API void CocoaObjectSharedInvokeNoReturnValue(stringStorage* framework, stringStorage* className,
                                                     stringStorage* selector, RuntimeArray* arguments);
/* The handle. */
OMBRIX_API void* CocoaObjectGetHandle(CocoaObject* self);
/* The object a loaded framework exports under the name, as a new Ptr variant; nil when none exports it. */
OMBRIX_API VariantObject* CocoaObjectGetStringConstant(stringStorage* name, stringStorage* framework);

/* Stores the value with a reference of its own. */
OMBRIX_API void CocoaParameterConstructorWithValue(CocoaParameter* self, VariantObject* value);
/* Gives back the reference on the value (also the finalizer of the CocoaParameter class). */
OMBRIX_API void CocoaParameterDestructor(CocoaParameter* self);
/* The value, borrowed: no reference is added. */
OMBRIX_API VariantObject* CocoaParameterGetHandle(CocoaParameter* self);
/* Replaces the value, holding a reference on the new one. */
OMBRIX_API void CocoaParameterSetHandle(CocoaParameter* self, VariantObject* value);

/* Runs the compiled script file the FolderItem names with the String elements of the arguments (nil for none) as
   its run handler's parameters; a new string: the script's answer as text, or an error text. */
OMBRIX_API stringStorage* ExecuteAppleScriptWithReturn(RuntimeObject* folderItem, RuntimeArray* arguments);
/* ExecuteAppleScriptWithReturn under its other name. */
OMBRIX_API stringStorage* ExecuteAppleScript(RuntimeObject* folderItem, RuntimeArray* arguments);

OMBRIX_END_DECLS

#endif
