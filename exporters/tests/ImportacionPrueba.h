#pragma once
// What the import tests share: an installation with the customs offices of
// catalogue 508, the declaration of RUC 20512345671 for 11/2023 on
// 20/11/2023, import files written in Windows-1252 in a folder of the test's
// own, and the bytes of the files a run leaves.

#include "ImportacionExp.h"
#include "TamblinTest.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace prueba {

inline const QString RucImporta = QStringLiteral("20512345671");
inline const QString PeriodoImporta = QStringLiteral("202311");

// A voucher number as the register stores it.
inline QString n20(const char* numero)
{
    return s(numero).rightJustified(20, QLatin1Char('0'));
}

class ImportacionTest : public TamblinTest {
protected:
    ImportacionTest()
    {
        sysclock::setForTests([] { return QDateTime(QDate(2023, 11, 20), QTime(10, 0)); });
        instalacion.prepare(contexto, Administrador);
        param(QStringLiteral("508"), QStringLiteral("118"), s("MARITIMA DEL CALLAO"));
        param(QStringLiteral("508"), QStringLiteral("235"), s("AEREA Y POSTAL EX-AEREA DEL CALLAO"));
        contexto.sRuc = RucImporta;
        contexto.sPeriodo = PeriodoImporta;
        contexto.sRazonSocial = s("EXPORTADORA ANDINA S.A.C.");
    }
    ~ImportacionTest() override { sysclock::setForTests({}); }

    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    // Writes the lines, each ended by `fin`, as Windows-1252.
    void archivo(const QString& nombre, const QStringList& lineas, const QByteArray& fin = "\r\n")
    {
        QByteArray bytes;
        for (const QString& linea : lineas)
            bytes += ansi::encode(linea) + fin;
        escribe(nombre, bytes);
    }
    void escribe(const QString& nombre, const QByteArray& bytes)
    {
        QFile f(ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray bytes(const QString& nombre) const
    {
        QFile f(ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ninguno>");
    }
    QString duas() const
    {
        return QStringLiteral("%1.dua").arg(RucImporta + PeriodoImporta);
    }
    int filasDUA() { return base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463DUA")).toInt(); }

    // Sales vouchers of the register, exchange rates.
    void venta(const char* periodo, const char* tipo, const QString& serie, const QString& numero, int correl,
               const char* fecha, const char* registro = "02", const char* accion = "4", const char* estado = "1")
    {
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl, ind_estado) VALUES (6, ?, ?, ?, ?, ?, ?, ?, ?, '02', '0', "
                                    "'-', ?, ?)"),
                     {RucImporta, s(periodo), s(accion), s(registro), s(tipo), serie, numero, s(fecha), correl, s(estado)});
    }
    void cambio(const char* fecha, const char* venta)
    {
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
                                    "VALUES (6, ?, ?, ?, ?)"),
                     {RucImporta, s(fecha), s(venta), s(venta)});
    }
    // An export row of the declaration with every detail column filled.
    void exporta(int correl, const char* tipo)
    {
        db::Recordset fila = base.newRecord(QStringLiteral("TMP_F0463EXPORTA"));
        const QVector<db::Field> columnas = fila.columns();
        for (int i = 0; i < columnas.size(); ++i)
            fila.setValue(i, columnas[i].type == db::FieldType::Text ? QVariant(QStringLiteral("X")) : QVariant(1));
        fila.setValue(QStringLiteral("Doc_id_d"), RucImporta);
        fila.setValue(QStringLiteral("PeriodoCDP"), QStringLiteral("202311"));
        fila.setValue(QStringLiteral("Num_correl"), correl);
        fila.setValue(QStringLiteral("Tip_Exportacion"), s(tipo));
        base.insert(QStringLiteral("TMP_F0463EXPORTA"), fila);
    }
    // The export row's columns by name; "<null>" for a null, "<none>" without a row.
    QString columna(int correl, const char* nombre)
    {
        const db::Recordset fila = base.query(
            QStringLiteral("SELECT %1 FROM TMP_F0463EXPORTA WHERE Doc_id_d = ? AND PeriodoCDP = '202311' AND "
                           "Num_correl = ?")
                .arg(s(nombre)),
            {RucImporta, correl});
        if (fila.recordCount() == 0)
            return QStringLiteral("<none>");
        const QVariant valor = fila.valueAt(0, 0);
        return valor.isNull() ? QStringLiteral("<null>") : db::Recordset::textOf(valor);
    }

    // Lodging guests of a voucher.
    void huesped(int correl, const char* pasaporte)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso) "
                                    "VALUES ('202311', ?, ?, '2023-11-01')"),
                     {correl, s(pasaporte)});
    }
    int huespedes(int correl)
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463HOSPEDAJE WHERE num_correl = ?"), {correl}).toInt();
    }

    // Runs the kind on the file of the lines, the report question answered No.
    template <typename Clase>
    void corre(const QString& extension, const QStringList& lineas)
    {
        archivo(RucImporta + PeriodoImporta + extension, lineas);
        Clase importacion(contexto);
        ImportacionExp::Ventana ventana;
        ventana.habilita = [](bool) {};
        ventana.etiquetas = [this](const QString& t, const QString& r) { etiquetas = {t, r}; };
        ventana.avance = [] {};
        ventana.recarga = [this](ImportacionExp::Lista lista) { recargas << lista; };
        responder.clear();
        responder.nextAnswer(ui::Answer::No);
        ImportacionExp::Ejecuta(contexto, importacion, carpeta.path(), estado, ventana);
    }
    // The messages of the error file, in order.
    QStringList mensajes(const QString& nombre)
    {
        QStringList resultado;
        for (const QString& linea : ansi::readLines(ruta(nombre)))
            resultado << linea.mid(33);
        return resultado;
    }

    ImportacionExp::EstadoCorrida estado;
    QStringList etiquetas;
    QList<ImportacionExp::Lista> recargas;

    QTemporaryDir carpeta;
};

} // namespace prueba
