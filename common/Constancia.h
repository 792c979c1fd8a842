#pragma once
// The proof of submission of form 0463: where its program lies and the names
// of the files it leaves, shared by the program that writes them and the
// submission preparer that starts it and takes the text copy.
//
// The argument is one text of fixed columns: document type (1-2), document
// number (3-17), form (18-21), period (22-27), week (28), control number
// (29-36). A shorter argument gives shorter fields.

#include <QString>

namespace Constancia {

// The program below the installation folder.
inline const QString Programa = QStringLiteral("0463/0463REP");

// Extensions of the named print file and of the text copy.
inline const QString ExtensionImpresion = QStringLiteral(".PRN");
inline const QString ExtensionTexto = QStringLiteral(".txt");

// "0463", the period, the week and the control number of the argument,
// joined (19 characters for a full argument).
inline QString Nombre_Base(const QString& parametros)
{
    return QStringLiteral("0463") + parametros.mid(21, 6) + parametros.mid(27, 1) + parametros.mid(28, 8);
}

} // namespace Constancia
