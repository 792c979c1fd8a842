/*
 * Sets up one declaration for every test of the export detail window. The constructor fixes the
 * clock, prepares the installation as administrator before and after Module1::Actualiza_Base,
 * fills the catalogue parameters and opens a new declaration window for RUC 20100000001 and period
 * 201710. The helpers write rows straight into the declaration's tables, and abre reloads the
 * export grid and opens FrmTipoExp on the chosen voucher. Rows therefore have to be added before
 * abre is called. The remaining helpers choose an export type, report which detail frames are
 * visible and read back stored values and the message boxes shown.
 */
#pragma once
// The export detail window's tests share one declaration: the export types,
// customs offices, banks, units, payment forms, countries, currencies and
// services of the catalogues, the declaration window open on period 201710
// with an approved summary, and helpers that add vouchers, rates, DUAs,
// packages, tourists and lodged tourists and open the window on a voucher.

#include "BarradeEstadoQYV.h"
#include "FrmTipoExp.h"
#include "TamblinTest.h"
#include "WindowCheck.h"
#include "clock/Clock.h"
#include "frm463.h"
#include "update/Module1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {

inline const QString Ruc = QStringLiteral("20100000001");
// The message text that tests look for among textos() after a save.
inline const QString Grabado = QStringLiteral("La información fue grabada satisfactoriamente. ");
// The group boxes that marcosVisibles checks, in the order it reports them.
inline const QStringList Marcos = {QStringLiteral("FrameDUA"),  QStringLiteral("FrameSWAP"),    QStringLiteral("FrameTemDef"),
                            QStringLiteral("FramePaq"),  QStringLiteral("FrameRT"),      QStringLiteral("FrameExpoServ"),
                            QStringLiteral("FrameHospedaje")};

class FrmTipoExpTest : public TamblinTest {
protected:
    FrmTipoExpTest()
    {
        // The clock is fixed at 2017-11-20 09:00, in the month after the declaration's period.
        fijaReloj(QDate(2017, 11, 20));
        instalacion.prepare(contexto, Administrador);
        Module1::Actualiza_Base(contexto);
        instalacion.prepare(contexto, Administrador);
        const char* tipos[] = {"DUA", "DUA EMBARQUE", "TERCEROS", "PARTE PROPIA", "OPERADOR", "SWAP", "SERVICIOS",
                               "HOSPEDAJE", "NINGUNA", "OTRA", "MAS", "TEMPORAL A DEFINITIVA", "PAQUETES"};
        // The thirteen export types get two-digit codes: i = 0 gives "01" for DUA, and i = 12
        // gives "13" for PAQUETES.
        for (int i = 0; i < 13; ++i)
            param(QStringLiteral("507"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), s(tipos[i]));
        param(QStringLiteral("508"), QStringLiteral("235"), s("MARITIMA DEL CALLAO"));
        param(QStringLiteral("508"), QStringLiteral("118"), s("PAITA"));
        // The bank name is padded to 59 characters, so the trailing '1' sits at position 60 of the
        // value.
        param(QStringLiteral("004"), QStringLiteral("02"), s("BANCO CENTRAL").leftJustified(59) + QLatin1Char('1'));
        param(QStringLiteral("004"), QStringLiteral("11"), s("BANCO NORTE").leftJustified(59) + QLatin1Char('1'));
        param(QStringLiteral("509"), QStringLiteral("01"), s("ONZAS"));
        param(QStringLiteral("509"), QStringLiteral("02"), s("GRAMOS"));
        param(QStringLiteral("506"), QStringLiteral("001"), s("DEPOSITO EN CUENTA"));
        param(QStringLiteral("506"), QStringLiteral("098"), s("PAGO PENDIENTE"));
        param(QStringLiteral("510"), QStringLiteral("US"), s("ESTADOS UNIDOS"));
        param(QStringLiteral("313"), QStringLiteral("2"), s("DOLARES"));
        param(QStringLiteral("999"), QStringLiteral("01"), s("CONSULTORIA"));
        // Mode 1 opens the window for a new declaration.
        contexto.nModo = 1;
        declaracion = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(declaracion->Form_Load());
        // The context's RUC and period are set after Form_Load, for FrmTipoExp and the helpers to
        // use.
        contexto.sRuc = Ruc;
        contexto.sPeriodo = QStringLiteral("201710");
        // The period's summary is marked with Ind_VistoBueno '1'.
        base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ind_VistoBueno) VALUES ('201710', '1')"));
    }
    ~FrmTipoExpTest() override { sysclock::setForTests({}); }

    void fijaReloj(QDate dia)
    {
        sysclock::setForTests([dia] { return QDateTime(dia, QTime(9, 0)); });
    }

    // A registered export voucher in the declaration's work table.
    void comprobante(int correl, const char* tipo, const char* periodo = "201710", const char* emision = "2017-10-14",
                     const char* serie = "F001")
    {
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl, ind_estado) VALUES (6, ?, ?, '3', '02', ?, ?, ?, ?, "
                                    "'02', '6', '20500000001', ?, '1')"),
                     {Ruc, s(periodo), s(tipo), s(serie), QString::number(70 + correl), s(emision), correl});
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                    "num_destino, tip_moneda, mto_venta, mto_igv) VALUES (6, ?, ?, ?, '1', '1', '2', '100', '0')"),
                     {Ruc, s(periodo), correl});
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) "
                                    "VALUES (?, ?, ?, '')"),
                     {Ruc, s(periodo), correl});
    }

    void detalle(int correl, const QString& asignaciones, const QVariantList& valores)
    {
        // The assignments are SQL text and their values are bound in order, with the correlative
        // appended last to fill the WHERE placeholder.
        base.execute(QStringLiteral("UPDATE TMP_F0463EXPORTA SET ") + asignaciones + QStringLiteral(" WHERE Num_correl = ?"),
                     valores + QVariantList{correl});
    }

    void tasa(const char* dia, const char* venta)
    {
        // The same rate is stored as both the buying and the selling rate of the day.
        base.execute(QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, mto_venta) "
                                    "VALUES (6, ?, ?, ?, ?)"),
                     {Ruc, s(dia), s(venta), s(venta)});
    }

    void dua(const char* numero, const char* fob = "5000")
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, fec_dua, Mto_FOB) VALUES (?, '2017-10-20', ?)"),
                     {s(numero), s(fob)});
    }

    void paquete(int correl, const char* valor, const char* serieRef = "", const char* docRef = "")
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (cod_tip_doc_d, num_doc_id_d, per_declaracion, "
                                    "cod_formulario, per_cdp, num_correl, val_factura_paq, num_serie_ref, num_doc_ref) "
                                    "VALUES (6, ?, '201710', '0463', '201710', ?, ?, ?, ?)"),
                     {Ruc, correl, s(valor), s(serieRef), s(docRef)});
    }

    void turista(int correl, const char* pasaporte)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463TURISTA (cod_tip_doc_d, num_doc_id_d, per_declaracion, "
                                    "cod_formulario, per_cdp, num_correl, num_id_turista) "
                                    "VALUES (6, ?, '201710', '0463', '201710', ?, ?)"),
                     {Ruc, correl, s(pasaporte)});
    }

    void hospedado(int correl, const char* pasaporte)
    {
        base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, num_correl, Num_Pasaporte, Fec_Ingreso) "
                                    "VALUES ('201710', ?, ?, '2017-10-02')"),
                     {correl, s(pasaporte)});
    }

    // Opens the window on the export row of the correlative.
    std::unique_ptr<FrmTipoExp> abre(int correl)
    {
        declaracion->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
        auto* grilla = control<QTableView>(*declaracion, "GrdRegistroV");
        // The row is matched on column 6 of the grid. When no row matches, none is selected; when
        // several match, the last one stays selected.
        for (int fila = 0; fila < grilla->model()->rowCount(); ++fila)
            if (grilla->model()->index(fila, 6).data().toInt() == correl)
                grilla->selectRow(fila);
        // The window is opened on the declaration window, with its grid row selected.
        auto ventana = std::make_unique<FrmTipoExp>(contexto, *declaracion);
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }

    void elige(FrmTipoExp& v, const char* tipo)
    {
        auto* combo = control<QComboBox>(v, "CboExportaciones");
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(s(tipo))) {
                combo->setCurrentIndex(i);
                // The signal is emitted by hand because setCurrentIndex does not emit activated,
                // which the window reacts to.
                emit combo->activated(i);
                return;
            }
        // No item starts with the given text, so the test is marked failed and the combo box is
        // left as it was.
        ADD_FAILURE() << tipo;
    }

    QStringList marcosVisibles(const FrmTipoExp& v)
    {
        QStringList visibles;
        for (const QString& marco : Marcos)
            if (v.findChild<QGroupBox*>(marco)->isVisible())
                visibles << marco;
        return visibles;
    }

    void texto(FrmTipoExp& v, const char* nombre, const char* valor) { control<QLineEdit>(v, nombre)->setText(s(valor)); }
    void clic(FrmTipoExp& v, const char* nombre) { QTest::mouseClick(control<QPushButton>(v, nombre), Qt::LeftButton); }

    QVariant exporta(int correl, const char* columna)
    {
        // The column name is formatted into the query text, while the correlative is bound.
        return base.scalar(QStringLiteral("SELECT %1 FROM TMP_F0463EXPORTA WHERE Num_correl = ?").arg(s(columna)), {correl});
    }
    qint64 cuenta(const char* tabla)
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(s(tabla))).toLongLong();
    }
    QStringList textos() const
    {
        QStringList t;
        // The texts of the message boxes the responder recorded, in the order they were shown.
        for (const ui::MessageBoxRequest& caja : responder.boxes())
            t << caja.text;
        return t;
    }

    BarradeEstadoQYV barra;
    std::unique_ptr<frm463> declaracion;
};

} // namespace prueba
