#pragma once
// What the tests of saving and checking a declaration share: an
// installation after one run of the data-update program with two
// declarants, a fixed clock, register vouchers, and a new declaration window
// filled as the user would for a complete declaration.

#include "BarradeEstadoQYV.h"
#include "CheckCode.h"
#include "TamblinTest.h"
#include "clock/Clock.h"
#include "frm463.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace prueba {

inline const QString Ruc = QStringLiteral("20100000001");
inline const QString Otro = QStringLiteral("20100000002");

class Declaracion463Test : public TamblinTest {
protected:
    Declaracion463Test()
    {
        actualizada({{Ruc, "EXPORTADORA SUR S.A."}, {Otro, "MINERA NORTE S.A."}});
        hoy(QDate(2019, 3, 20));
    }
    ~Declaracion463Test() override { sysclock::setForTests({}); }

    static void hoy(const QDate& fecha)
    {
        sysclock::setForTests([fecha] { return QDateTime(fecha, QTime(10, 0)); });
    }

    // A register voucher of Ruc with one amount line.
    void comprobante(const QString& periodo, int correl, const char* accion, const char* tipo, const char* serie,
                     const char* numero, const QDate& emision, const char* moneda, const char* venta,
                     const char* igv = "0.00", const QString& ruc = Ruc)
    {
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, "
                                    "num_correl, ind_estado) VALUES (6, ?, ?, ?, '02', ?, ?, ?, ?, '02', '6', "
                                    "'20500000001', ?, '1')"),
                     {ruc, periodo, s(accion), s(tipo), s(serie), s(numero), emision, correl});
        base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                    "num_destino, tip_moneda, mto_venta, mto_igv) VALUES (6, ?, ?, ?, '1', '01', ?, ?, ?)"),
                     {ruc, periodo, correl, s(moneda), s(venta), s(igv)});
    }

    // A new declaration of Ruc for `mesAnho` ("MM/YYYY") as the user leaves
    // it before saving: identification answered, one purchase in soles with
    // IGV, one export of the period with type 09, the summary calculated.
    std::unique_ptr<frm463> nueva(const QString& mesAnho, bool aprobado = true)
    {
        const QString periodo = mesAnho.right(4) + mesAnho.left(2);
        const QDate emision(mesAnho.right(4).toInt(), mesAnho.left(2).toInt(), 5);
        comprobante(periodo, 1, "3", "01", "F001", "0000101", emision, "1", "1000.00", "180.00");
        comprobante(periodo, 2, "4", "01", "E001", "0000201", emision, "1", "5000.00");
        contexto.nModo = 1;
        auto v = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(v->Form_Load());
        base.execute(QStringLiteral("INSERT INTO TMP_F0463COMPRA VALUES (?, ?, 1)"), {Ruc, periodo});
        base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) "
                                    "VALUES (?, ?, 2, '09')"),
                     {Ruc, periodo});
        base.execute(QStringLiteral("INSERT INTO TMP_RESUMEN1 (Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, "
                                    "Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, Ind_VistoBueno, Mto_Cons_Exp) "
                                    "VALUES (?, 1, 180, 1, 1500, 20, 5000, ?, 7)"),
                     {periodo, aprobado ? QStringLiteral("1") : QStringLiteral("0")});
        auto* cmbRuc = control<QComboBox>(*v, "cmbRuc");
        for (int i = 0; i < cmbRuc->count(); ++i)
            if (cmbRuc->itemText(i).startsWith(Ruc))
                cmbRuc->setCurrentIndex(i);
        v->cmbRuc_Click();
        control<QLineEdit>(*v, "mkeperiodo")->setText(mesAnho);
        control<QLineEdit>(*v, "TxtTelefono")->setText(QStringLiteral("4567890"));
        control<QRadioButton>(*v, "optAdquis_1")->click();
        control<QRadioButton>(*v, "optExporta_1")->click();
        v->Carga_Compras(QStringLiteral("TMP_F0463COMPRA"));
        v->Carga_Exporta(QStringLiteral("TMP_F0463EXPORTA"));
        v->Carga_Resumen();
        return v;
    }

    int cuenta(const QString& tabla, const QString& donde = {})
    {
        return base.scalar(QStringLiteral("SELECT count(*) FROM ") + tabla + donde).toInt();
    }

    // Every row of the table, in column order, one text a row.
    QStringList filas(const QString& tabla)
    {
        const int columnas = int(base.columns(tabla).size());
        QStringList orden;
        for (int i = 1; i <= columnas; ++i)
            orden << QString::number(i);
        db::Recordset r = base.query(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY ")
                                     + orden.join(QLatin1Char(',')));
        QStringList resultado;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            QStringList valores;
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << r.text(r.columns()[i].name);
            resultado << valores.join(QLatin1Char('|'));
        }
        return resultado;
    }

    // Each stored row's last column is the check code of the row over k.
    void codigosDe(const QString& tabla, int k)
    {
        db::Recordset r = base.query(QStringLiteral("SELECT * FROM ") + tabla);
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const QString codigo = r.value(r.fieldCount() - 1).toString();
            EXPECT_EQ(codigo.size(), 6) << tabla.toStdString();
            EXPECT_EQ(codigo, ModFuncionesGenerales::Genera_cNumero(r, k)) << tabla.toStdString();
        }
    }

    BarradeEstadoQYV barra;
};

} // namespace prueba
