// Money cells read strictly: an amount the database layer could read comes
// back exact; anything else stops the caller, named by table and column.

#include "LeeImporte.h"
#include "db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(LeeImporte, SoloUnImporteLegibleEsUnImporte)
{
    QTemporaryDir carpeta;
    db::Connection conexion;
    conexion.open(carpeta.filePath(QStringLiteral("importes.db")), db::Connection::OpenMode::CreateIfMissing);
    conexion.execute(QStringLiteral("CREATE TABLE MONTOS (n LONG, mto_pagado CURRENCY)"));
    const struct {
        const char* guardado;   // SQL literal, stored as the column's affinity leaves it
        int error;              // 0: read as `importe`
        qint64 importe;         // ten-thousandths
    } casos[] = {
        {"1250.5", 0, 12505000},
        {"'1250.50'", 0, 12505000},
        {"-3", 0, -30000},
        {"0", 0, 0},
        {"'1,250.50'", 13, 0},
        {"'S/ 10'", 13, 0},
        {"''", 13, 0},
        {"10000000000000000", 6, 0},
        {"950000000000000.5", 6, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        conexion.execute(QStringLiteral("DELETE FROM MONTOS"));
        conexion.execute(QStringLiteral("INSERT INTO MONTOS VALUES (1, %1)").arg(QLatin1String(caso.guardado)));
        db::Recordset fila = conexion.query(QStringLiteral("SELECT * FROM MONTOS"));
        const db::Field campo = fila.field(1);
        if (caso.error == 0) {
            EXPECT_EQ(ModFuncionesGenerales::Lee_Importe(campo, QStringLiteral("MONTOS")).scaled(), caso.importe);
            continue;
        }
        try {
            ModFuncionesGenerales::Lee_Importe(campo, QStringLiteral("MONTOS"));
            ADD_FAILURE() << "leído como importe";
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.number(), caso.error);
            EXPECT_TRUE(error.description().contains(QStringLiteral("columna mto_pagado de la tabla MONTOS")))
                << error.description().toStdString();
        }
    }
}

} // namespace
