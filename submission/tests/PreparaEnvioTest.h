/*
 * Test fixture for the submission run, built on PakrunTest. It fixes the control version and the
 * clock, then creates the two staging tables and the 0463 service-export table that the run reads.
 * Helpers run SQL and scalars, count rows, add ENVIO_T rows of form 0463, and compute a row's
 * check code. Others dump rows as the run writes them, or decrypt an output file and read its
 * single zip entry. The clock hook set here is removed in the destructor.
 */
#pragma once
// The submission run's tests share: a declaration of form 0463, the staging
// and service-export tables, ENVIO_T rows, and readers of the rows and of an
// encrypted file.

#include "CheckCode.h"
#include "ModPreparaEnvio.h"
#include "PakrunTest.h"
#include "archive/Archive.h"
#include "clock/Clock.h"
#include "crypto/FileCipher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <functional>

using ModPreparaEnvio::Declaracion;

inline const QString Ruc = QStringLiteral("20512345671");
// The 32-character key abreControl decrypts with unless a test passes another.
inline const QString Clave = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUV");
// The fixed moment the clock returns for every test of this fixture.
inline const QDateTime Ahora(QDate(2026, 12, 12), QTime(10, 20, 30));

// Fields in Declaracion's order: form, period, the fixed "06", the RUC and the week.
inline Declaracion decl(const char* periodo = "202311", const char* semana = "0")
{
    return {s("0463"), s(periodo), s("06"), Ruc, s(semana)};
}

class PreparaEnvio : public PakrunTest {
protected:
    PreparaEnvio()
    {
        contexto.VersionControl = s("2.0");
        // Every call to the clock returns Ahora, so timestamps the run writes are known in
        // advance.
        sysclock::setForTests([] { return Ahora; });
        // The staging copies that the data-update program makes.
        sql("CREATE TABLE COMP_VTA1 (Tip_doc_d BYTE NOT NULL, Doc_id_d TEXT(15) COLLATE NOCASE NOT NULL, "
            "Periodo TEXT(6) COLLATE NOCASE NOT NULL, ind_accion TEXT(1) COLLATE NOCASE NOT NULL, "
            "tip_registro TEXT(2) COLLATE NOCASE, tip_pago TEXT(2) COLLATE NOCASE NOT NULL, "
            "num_serie_cdp TEXT(20) COLLATE NOCASE NOT NULL, num_cdp TEXT(20) COLLATE NOCASE NOT NULL, "
            "fec_emision DATETIME, tip_persona TEXT(2) COLLATE NOCASE NOT NULL, "
            "tip_docsel TEXT(2) COLLATE NOCASE NOT NULL, num_docsel TEXT(15) COLLATE NOCASE NOT NULL, "
            "num_correl LONG, ind_estado TEXT(1) COLLATE NOCASE, ind_FueraPlazo TEXT(1) COLLATE NOCASE, "
            "ind_detracc TEXT(2) COLLATE NOCASE, tip_tasa TEXT(5) COLLATE NOCASE, "
            "num_const_det TEXT(15) COLLATE NOCASE, ind_retencion TEXT(2) COLLATE NOCASE, "
            "cNumero TEXT(6) COLLATE NOCASE, PRIMARY KEY (Doc_id_d, Periodo, ind_accion, tip_pago, "
            "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel))");
        sql("CREATE TABLE PROVEEDOR1 (Tip_doc_d BYTE, Doc_id_d TEXT(11), tip_persona TEXT(2), "
            "tip_documento TEXT(2), num_docsel TEXT(15), ap_paterno TEXT(20), ap_materno TEXT(20), "
            "nombre1 TEXT(20), nombre2 TEXT(20), Des_nomsel TEXT(50), ind_incons TEXT(1), cnumero TEXT(6), "
            "PRIMARY KEY (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel))");
        sql("CREATE TABLE F0463EXPSER (num_doc_id_d TEXT(11), per_declaracion TEXT(6), cod_formulario TEXT(4), "
            "per_cdp TEXT(6), num_correl LONG, cod_tip_doc_d SHORT, cod_det_serv TEXT(2), cod_pais TEXT(2), "
            "nom_nodom TEXT(100), mto_pagado CURRENCY, cod_forma_pag TEXT(3), num_operacion TEXT(30), "
            "cod_banco TEXT(2), fec_pago TEXT(10), cod_usuario TEXT(8), fec_act DATETIME, num_control TEXT(6), "
            "PRIMARY KEY (cod_tip_doc_d, num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl))");
    }
    ~PreparaEnvio() override { sysclock::setForTests({}); }

    void sql(const QString& texto, const QVariantList& valores = {}) { contexto.Conexion.execute(texto, valores); }
    QVariant valor(const QString& texto, const QVariantList& valores = {})
    {
        return contexto.Conexion.scalar(texto, valores);
    }
    // The table name is pasted into the SQL text, not bound as a value.
    int cuenta(const QString& tabla) { return valor(s("SELECT COUNT(*) FROM ") + tabla).toInt(); }

    // ENVIO_T row of form 0463: Indice and the seven flags in table order.
    void envio(const char* tablaO, const char* tablaD, const char* ext, int indice, std::array<int, 7> marcas)
    {
        // marcas[0] to marcas[6] fill C_Tip_Doc_d to C_Semana in the order the columns are listed.
        // For example, {1, 1, 1, 1, 0, 0, 0} marks only the first four. Obliga is always 1.
        sql(s("INSERT INTO ENVIO_T (Formulario, Tabla_O, Tabla_D, Tabla_Ext, Indice, Obliga, C_Tip_Doc_d, C_Doc_Id_d, "
              "C_Formulario, C_Periodo, C_Estado, C_Envio, C_Semana) VALUES ('0463', ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
            {s(tablaO), s(tablaD), s(ext), indice, marcas[0], marcas[1], marcas[2], marcas[3], marcas[4], marcas[5],
             marcas[6]});
    }

    // The check code that the stored row, or the row changed by `cambia`, has over k columns.
    QString codigo(const QString& consulta, const QVariantList& valores, int k,
                   const std::function<void(db::Recordset&)>& cambia = {})
    {
        db::Recordset fila = contexto.Conexion.query(consulta, valores);
        // Expects exactly one matching row; the code is computed even when that fails.
        EXPECT_EQ(fila.recordCount(), 1) << consulta.toStdString();
        // Lets a test edit the fetched row first, so the code of a changed row can be compared
        // with the stored one.
        if (cambia)
            cambia(fila);
        return ModFuncionesGenerales::Genera_cNumero(fila, k);
    }

    // Every row of the table (that the condition selects), as text, in
    // insertion order.
    QStringList volcado(const QString& tabla, const QString& condicion = s("1"))
    {
        QStringList filas;
        // The default condition "1" keeps every row; the condition is inserted as SQL text.
        db::Recordset r = contexto.Conexion.query(s("SELECT * FROM ") + tabla + s(" WHERE ") + condicion
                                                  + s(" ORDER BY rowid"));
        for (r.moveFirst(); !r.eof(); r.moveNext())
            filas << ModPreparaEnvio::Linea_Envio(r, tabla);
        return filas;
    }

    QByteArray abreControl(const QString& ruta, const QString& entrada, const QString& clave = Clave)
    {
        // The folder is deleted when the function returns, so the entry is read before then.
        QTemporaryDir carpeta;
        const QString zip = QDir(carpeta.path()).filePath(s("c.zip"));
        // The file at ruta is written out as c.zip using mode "D" and the given key.
        EXPECT_EQ(crypto::aesFile(ruta, zip, s("D"), clave), crypto::CipherDone);
        const QList<archive::Entry> entradas = archive::entries(zip);
        EXPECT_EQ(entradas.size(), 1);
        // Guarded so first() is never called on an empty list.
        if (entradas.size() == 1) {
            EXPECT_EQ(entradas.first().name, entrada);
        }
        archive::Extractor extractor;
        extractor.archiveName(zip);
        extractor.extractTo(carpeta.path());
        EXPECT_EQ(extractor.extract(), 1);
        QFile archivo(QDir(carpeta.path()).filePath(entrada));
        // An empty array when the entry was not extracted.
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
};
