/*
 * Connects report windows to the preview and the page-range dialog. Both windows are built on the
 * stack and shown modally, so each call returns only after its window closes. Presenta_Reporte
 * chooses by page count and sets rango.bRangoHojas before either window reads it.
 */
#include "ModObjetos.h"

#include "frmImpxPag.h"
#include "frmPreview.h"
#include "ui/Dialogs.h"

#include <QApplication>

namespace ModObjetos {

void Muestra_Reporte(const ProgramContext& contexto, const RangoHojas& rango, const QString& sNombreArchivo,
                     const QString& sTipo, VariantePrevia variante)
{
    frmPreview frm(contexto, rango, variante, QApplication::activeWindow());
    frm.sRut = sNombreArchivo;
    // Any other sTipo hands the file straight to pDesencripta; the window is then neither loaded
    // nor shown.
    if (sTipo == Vprevia) {
        frm.Form_Load();
        ui::showModal(frm);
    } else {
        frm.pDesencripta(sNombreArchivo, sTipo);
    }
}

void Presenta_Reporte(const ProgramContext& contexto, RangoHojas& rango, const QString& sNombreArchivo,
                      int nHojas, bool paginaFinalEsTotal, VariantePrevia variante)
{
    // A report of 15 pages still goes straight to the preview; one of 16 pages opens the dialog.
    if (nHojas > MaximoHojasPrevia) {
        rango.bRangoHojas = true;
        frmImpxPag dialogo(contexto, rango, variante, QApplication::activeWindow());
        dialogo.Presenta_Total(nHojas, sNombreArchivo, paginaFinalEsTotal);
        ui::showModal(dialogo);
    } else {
        rango.bRangoHojas = false;
        Muestra_Reporte(contexto, rango, sNombreArchivo, Vprevia, variante);
    }
}

} // namespace ModObjetos
