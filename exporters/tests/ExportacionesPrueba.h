#pragma once
// What the export-detail import tests share: the declarant's export sales
// in the register (four invoices of 11/2023 and one of 10/2023, a credit
// note naming two invoices), the rate of 03/11/2023, a DUA of the
// declaration's list; export rows and lodging guests made to order; a run
// of a kind over lines written to its file, with the counts, reloads and
// error messages it leaves.

#include "FrmImportar.h"
#include "ImportacionExp.h"
#include "ImportacionPrueba.h"
#include "WindowCheck.h"
#include "db/Recordset.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {

inline QString n20(const char* numero)
{
    return s(numero).rightJustified(20, QLatin1Char('0'));
}

class ExportacionesTest : public ImportacionTest {
protected:
    ExportacionesTest()
    {
        venta("202311", "01", "F001", n20("88"), 88, "2023-11-03");
        venta("202311", "01", "F001", n20("95"), 95, "2023-11-03");
        venta("202311", "01", "F001", n20("101"), 101, "2023-11-03");
        venta("202311", "01", "F001", n20("102"), 102, "2023-11-03");
        venta("202310", "01", "F001", n20("60"), 60, "2023-10-03");
        venta("202311", "07", "F001", n20("7"), 7, "2023-11-05");
        base.execute(QStringLiteral("INSERT INTO CDP_REFERENC (Tip_doc_d, Doc_id_d, Periodo, Num_Correl, tip_doc_origen, "
                                    "num_serie_cdp, num_doc_origen, fec_emision) VALUES "
                                    "(6, ?, '202311', 7, '01', 'F001', '1', '2023-11-06'), "
                                    "(6, ?, '202311', 7, '01', 'F001', '2', '2023-11-03')"),
                     {RucImporta, RucImporta});
        cambio("2023-11-03", "3.71");
        base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, fec_embarque, fec_dua, Mto_FOB) "
                                    "VALUES ('1182023000101', '2023-11-02', '2023-11-10', '5000.00')"));
    }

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
    // The import window on the test's folder, its type at `indice` chosen
    // (and the window checked as drawn), and Aceptar pressed; the lists the
    // run reloaded go to `recargas`.
    void importaDesdeVentana(int indice)
    {
        contexto.sAccion.clear();
        FrmImportar ventana(contexto, [this](ImportacionExp::Lista lista) { recargas << lista; });
        ventana.Form_Load();
        ventana.DirDirectorio_Change(carpeta.path());
        control<QComboBox>(ventana, "cmbImportacionEXP")->setCurrentIndex(indice);
        EXPECT_THAT(showAndCheckWindow(ventana), ::testing::IsEmpty());
        QTest::mouseClick(control<QPushButton>(ventana, "cmdTransferir"), Qt::LeftButton);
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
};

} // namespace prueba
