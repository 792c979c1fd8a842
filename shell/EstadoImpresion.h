#pragma once
// The state of the shell's tagged printer (Main000Imprime.h), one set for the
// whole program, kept in the program context.

#include <QString>

class QIODevice;

namespace Main000 {

inline const QString DestinoImpresora = QStringLiteral("PRINTER");
inline const QString DestinoArchivo = QStringLiteral("ARCHIVO");

class TrabajoImpresion;

struct EstadoImpresion {
    QString sDestinoImpresion = DestinoImpresora;
    QIODevice* iArchivoImpresion = nullptr;   // the open text file of file mode; its opener owns it
    QString sFuenteActual = QStringLiteral("Courier New");
    int iTamFuente = 8;
    bool bNegrita = false;
    bool bCursiva = false;
    bool bSubrayado = false;
    bool bSaltoPendiente = false;             // the next line starts a new page
    TrabajoImpresion* Trabajo = nullptr;      // the printer job of a run of Imprime_Reporte
};

} // namespace Main000
