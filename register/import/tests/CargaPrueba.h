#pragma once
// What the import tests share: the register's test installation with the
// import's work tables, a folder for the import files, lines written by
// file column, and a run of the import over a file.

#include "ImportaCyV.h"
#include "Instalacion.h"
#include "TestSinSuperusuario.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

namespace prueba {

// A line of an import file: the 30 columns (numbered from 1) with their
// values, each followed by "|".
QString lineaArchivo(const std::map<int, QString>& columnas);

// A purchase line of purchase type 01, invoice "01", party 02/6/20601234567,
// destination 1, soles, base 100.00 and IGV 18.00, no detraction and no
// retention; `cambios` replaces columns.
QString compra(const std::map<int, QString>& cambios = {});
// A sale of sale type 01, invoice "01", same party, destination 1.
QString venta(const std::map<int, QString>& cambios = {});

// Rows as filasDe gives them.
std::string lista(const QStringList& filas);

class CargaTest : public RegistroTest {
protected:
    CargaTest();

    // The import file of the kind, declarant and period in the import folder.
    QString rutaArchivo(const QString& tipo, const QString& periodo, const QString& ruc = RucAndina) const;
    // Writes that file (CR LF, Windows-1252).
    void archivo(const QString& tipo, const QString& periodo, const QStringList& lineas,
                 const QString& ruc = RucAndina);
    // A run over the folder for that import, made and kept in `carga`.
    ImportaCyV& nuevaCarga(const QString& tipo, const QString& periodo, const QString& ruc = RucAndina);
    // Writes the file, runs the import and, when asked, the transfer.
    ImportaCyV& importa(const QString& tipo, const QString& periodo, const QStringList& lineas, bool transfiere = true);

    QString rutaLog(const QString& periodo, const QString& ruc = RucAndina) const;
    QString rutaErr(const QString& periodo, const QString& ruc = RucAndina) const;
    QByteArray contenido(const QString& ruta) const;

    // The rows of a query, each row's columns joined by "|", one row a line.
    std::string filasDe(const QString& sql, const QVariantList& parametros = {});

    QTemporaryDir carpeta;
    std::unique_ptr<ImportaCyV> carga;
};

} // namespace prueba
