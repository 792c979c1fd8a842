#pragma once
// What the library QYVFormaDePago exports to its hosts.

#include <QtCore/qglobal.h>

#if defined(QYVFORMADEPAGO_LIBRARY)
#define QYVFORMADEPAGO_EXPORT Q_DECL_EXPORT
#else
#define QYVFORMADEPAGO_EXPORT Q_DECL_IMPORT
#endif
