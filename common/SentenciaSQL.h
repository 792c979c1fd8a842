#pragma once
// A statement with its values: the text holds "?" where each value goes,
// and the values travel apart, so no value can change the statement.

#include <QString>
#include <QVariantList>

struct SentenciaSQL {
    QString texto;
    QVariantList parametros;
};
