/*
 * Builds one new frm463 window over a freshly updated installation whose only declarant is Ruc,
 * with helpers that write the rows its lists show and read back what it displays. The constructor
 * runs actualizada, adds catalogue 233 entries for voucher types 01 and 07, and loads the window
 * in mode 1. Only after that does it point the context at Ruc and 201806. comprobante writes a
 * registered voucher with its amount lines, and trabajo writes a bare work-table row. celda, filas
 * and etiqueta find controls by object name through control.
 */
#pragma once
// A new declaration window of the declarant Ruc for 201806 over an
// installation after one run of the data-update program, with helpers that
// write registered vouchers and work rows and read the window's lists.

#include "BarradeEstadoQYV.h"
#include "Declaracion463Test.h"
#include "frm463.h"

#include <QLabel>
#include <QTableView>

#include <memory>

namespace prueba {

// One amount line of a voucher; its three texts go to VAL_OPE_IMP's currency, sale and IGV
// columns.
struct Linea {
    const char* moneda;
    const char* venta;
    const char* igv;
};

class Listas463Test : public TamblinTest {
protected:
    Listas463Test()
    {
        actualizada({{Ruc, "EXPORTADORA SUR S.A."}});
        param(QStringLiteral("233"), QStringLiteral("01"), s("FACTURA"));
        param(QStringLiteral("233"), QStringLiteral("07"), s("NOTA DE CREDITO"));
        contexto.nModo = 1;
        ventana = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(ventana->Form_Load());
        // Set after Form_Load, so the load ran on the context as actualizada prepared it; tests
        // from here see Ruc and 201806.
        contexto.sRuc = Ruc;
        contexto.sPeriodo = QStringLiteral("201806");
    }

    // A registered voucher of Ruc with its amount lines (destination "1").
    void comprobante(const char* periodo, int correl, const char* tipo, const char* serie,
                     std::initializer_list<Linea> lineas, const char* accion = "3", const char* registro = "02",
                     const char* estado = "1", const char* destino = "1")
    {
        // The voucher number is 100 plus the correlative, so correlative 3 becomes "103" and a
        // package payment can name it by series and number.
        base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, "
                                    "tip_pago, num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, "
                                    "num_docsel, num_correl, ind_estado) VALUES (6, ?, ?, ?, ?, ?, ?, ?, "
                                    "'2018-06-05', '02', '6', '20500000001', ?, ?)"),
                     {Ruc, s(periodo), s(accion), s(registro), s(tipo), s(serie), QString::number(100 + correl), correl,
                      s(estado)});
        // Destination numbers count from 1 in the order of lineas.
        int numero = 1;
        for (const Linea& l : lineas)
            base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, "
                                        "cod_destino, num_destino, tip_moneda, mto_venta, mto_igv) "
                                        "VALUES (6, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {Ruc, s(periodo), correl, s(destino), QString::number(numero++), s(l.moneda), s(l.venta), s(l.igv)});
    }

    void trabajo(const char* tabla, const char* periodo, int correl)
    {
        // The table name is spliced into the statement; columns other than RUC, period and
        // correlative take the table's defaults.
        base.execute(QStringLiteral("INSERT INTO %1 (Doc_id_d, PeriodoCDP, Num_Correl) VALUES (?, ?, ?)").arg(s(tabla)),
                     {Ruc, s(periodo), correl});
    }

    QString celda(const char* grilla, int fila, int columna)
    {
        auto* g = control<QTableView>(*ventana, grilla);
        return g->model()->index(fila, columna).data().toString();
    }
    int filas(const char* grilla) { return control<QTableView>(*ventana, grilla)->model()->rowCount(); }
    QString etiqueta(const char* nombre) { return control<QLabel>(*ventana, nombre)->text(); }

    BarradeEstadoQYV barra;
    std::unique_ptr<frm463> ventana;
};

} // namespace prueba
