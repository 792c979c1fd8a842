#pragma once
// What the library QYVStatBar exports to its hosts.

#include <QtCore/qglobal.h>

#if defined(QYVSTATBAR_LIBRARY)
#define QYVSTATBAR_EXPORT Q_DECL_EXPORT
#else
#define QYVSTATBAR_EXPORT Q_DECL_IMPORT
#endif
