/* Visibility and linkage of the entry points that compiled code and plug-ins call. */
#ifndef OMBRIX_EXPORT_H
#define OMBRIX_EXPORT_H

#define OMBRIX_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define OMBRIX_BEGIN_DECLS extern "C" {
#define OMBRIX_END_DECLS }
#else
#define OMBRIX_BEGIN_DECLS
#define OMBRIX_END_DECLS
#endif

#endif
