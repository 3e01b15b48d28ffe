// The type records of the built-in types that member rows name.
#include <ombrix/classes.h>

#define OX_NAMED_TYPE(record, name) extern "C" OMBRIX_API const PropertyType record = {kPropertyTypeNamed, {name}, 0};

OX_NAMED_TYPE(stringType, "String")
OX_NAMED_TYPE(integerType, "Integer")
OX_NAMED_TYPE(uint32Type, "UInt32")
OX_NAMED_TYPE(int64Type, "Int64")
OX_NAMED_TYPE(uint64Type, "UInt64")
OX_NAMED_TYPE(int16Type, "Int16")
OX_NAMED_TYPE(uint16Type, "UInt16")
OX_NAMED_TYPE(int8Type, "Int8")
OX_NAMED_TYPE(uint8Type, "UInt8")
OX_NAMED_TYPE(booleanType, "Boolean")
OX_NAMED_TYPE(singleType, "Single")
OX_NAMED_TYPE(doubleType, "Double")
OX_NAMED_TYPE(currencyType, "Currency")
OX_NAMED_TYPE(formType, "Form")
OX_NAMED_TYPE(colourType, "Color")
OX_NAMED_TYPE(externalPtrType, "Ptr")
OX_NAMED_TYPE(externalWindowPtrType, "WindowPtr")
OX_NAMED_TYPE(externalOSTypeType, "OSType")
OX_NAMED_TYPE(externalCStringType, "CString")
OX_NAMED_TYPE(externalPStringType, "PString")
OX_NAMED_TYPE(externalCFStringType, "CFStringRef")
OX_NAMED_TYPE(externalWStringType, "WString")
OX_NAMED_TYPE(externalShortType, "Short")
OX_NAMED_TYPE(classType, "Class")
