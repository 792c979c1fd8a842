#pragma once
// A fresh installation to update, the message-box responder, a fixed clock
// and the means to run the update and read back what it left.

#include "CheckCode.h"
#include "Module1.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"
#include "clock/Clock.h"
#include "runtime/ProgramEnd.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

class Actualizacion : public ::testing::Test {
protected:
    Actualizacion()
    {
        runtime::setEndHandler([](int code) { throw runtime::ProgramEnded(code); });
        fijaFecha(QDate(2018, 5, 1));
    }
    ~Actualizacion() override
    {
        sysclock::setForTests({});
        runtime::setEndHandler({});
    }

    static void fijaFecha(const QDate& dia)
    {
        sysclock::setForTests([dia] { return QDateTime(dia, QTime(9, 30)); });
    }

    // Runs the program as Dellow does, configuration and connection included.
    int corre()
    {
        ProgramContext context;
        return Module1::Main(context);
    }

    // A context connected to the installation, for running single steps.
    void prepara(ProgramContext& context) { instalacion.prepare(context); }

    void ejecuta(const QString& sql, const QVariantList& parametros = {})
    {
        db::Connection base = instalacion.connect();
        base.execute(sql, parametros);
    }

    QVariant valor(const QString& sql, const QVariantList& parametros = {})
    {
        db::Connection base = instalacion.connect();
        return base.scalar(sql, parametros);
    }

    int cuenta(const QString& sql, const QVariantList& parametros = {}) { return valor(sql, parametros).toInt(); }

    QString funcion(const QString& numero, const QString& argumento)
    {
        return valor(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"), {numero, argumento})
            .toString();
    }

    // The first column of every row the statement reads, as text.
    QStringList lista(const QString& sql, const QVariantList& parametros = {})
    {
        db::Connection base = instalacion.connect();
        const db::Recordset filas = base.query(sql, parametros);
        QStringList valores;
        for (int fila = 0; fila < filas.recordCount(); ++fila)
            valores << filas.valueAt(fila, 0).toString();
        return valores;
    }

    // The table's primary-key columns, in key order.
    QStringList clave(const QString& tabla)
    {
        return lista(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {tabla});
    }

    // Every row of the table as text, sorted, to compare runs.
    QStringList volcado(const QString& tabla)
    {
        db::Connection base = instalacion.connect();
        const db::Recordset filas = base.query(QStringLiteral("SELECT * FROM ") + db::Connection::quoteIdentifier(tabla));
        QStringList lineas;
        for (int fila = 0; fila < filas.recordCount(); ++fila) {
            QStringList campos;
            for (int columna = 0; columna < filas.fieldCount(); ++columna)
                campos << db::Recordset::textOf(filas.valueAt(fila, columna));
            lineas << campos.join(QLatin1Char('|'));
        }
        lineas.sort();
        return lineas;
    }

    // The check code that the row found by the statement ("SELECT * FROM
    // ..." with its condition) should carry over its first k columns.
    QString codigoEsperado(const QString& sql, const QVariantList& parametros, int k)
    {
        db::Connection base = instalacion.connect();
        const db::Recordset fila = base.query(sql, parametros);
        return ModFuncionesGenerales::Genera_cNumero(fila, k);
    }

    // The failure box of the steps that stop on their own, with its second part.
    void esperaErrorActualizacion(const QString& detalle)
    {
        ASSERT_EQ(respuestas.boxes().size(), 1);
        EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Error en la actualización del JXW \n") + detalle);
        EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("ERROR:"));
        EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    }

    QString archivoEnvio() const { return instalacion.systemFolder() + QStringLiteral("TMP/") + Module1::ArchivoEnvio; }

    void escribeEnvio(const QByteArray& contenido) const
    {
        QFile archivo(archivoEnvio());
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(contenido);
    }

    TestInstallation instalacion;
    RecordingResponder respuestas;
};
