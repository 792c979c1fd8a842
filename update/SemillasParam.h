#pragma once
// The catalogue rows that the update writes into PARAM, in the order it
// writes them. Funcion is laid out at the fixed positions its readers use.

#include <QString>
#include <QVector>

namespace Module1 {

struct SemillaParam {
    QString numero;
    QString argumento;
    QString funcion;
    QString correlParam;
};

const QVector<SemillaParam>& Semillas_Param();

} // namespace Module1
