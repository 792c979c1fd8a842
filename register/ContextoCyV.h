#pragma once
// The register's program context: the common values plus what the
// register's windows hand each other. Created in main() and passed by
// reference; a command sets what a window needs before it opens it, and no
// window takes arguments of its own. Every declarant row of the register is
// stored and looked up with Tip_doc_d 6 (RUC), so there is no variable for
// the document type.
//
// The common part supplies the rest: `cnBase` is Conexion, `sSql` TextoSQL,
// `sUsuario` UsuarioActivo, `bTransaccion` EnTransaccion.

#include "ImpRep.h"
#include "MemoriaCarga.h"
#include "ProgramContext.h"
#include "RangoHojas.h"
#include "window/SingleInstance.h"

#include "values/Currency.h"

#include <QString>

// The month and report sums of the register report and of the individual
// search; kept after a run until the next one resets them.
struct TotalesRegistro {
    Currency cBaseMes, cIscMes, cIgvMes, cOtrosMes;
    Currency cBaseRep, cIscRep, cIgvRep, cOtrosRep;
    // Purchases by destination: bases of AG/OG, AG/DM, AG/ONG, ANG, IGV of the first three.
    Currency cBaseAgOgMes, cBaseAgDmMes, cBaseAgOngMes, cBaseAngMes;
    Currency cIgvAgOgMes, cIgvAgDmMes, cIgvAgOngMes;
    Currency cBaseAgOgRep, cBaseAgDmRep, cBaseAgOngRep, cBaseAngRep;
    Currency cIgvAgOgRep, cIgvAgDmRep, cIgvAgOngRep;

    void Inicia_Mes()
    {
        cBaseMes = cIscMes = cIgvMes = cOtrosMes = Currency();
        cBaseAgOgMes = cBaseAgDmMes = cBaseAgOngMes = cBaseAngMes = Currency();
        cIgvAgOgMes = cIgvAgDmMes = cIgvAgOngMes = Currency();
    }
};

// The report state of the register's reports: what the print driver and the
// line writer share (ImpRep::EstadoReporte; Num_Archivo, Num_Hoja, Num_Linea,
// Pos_Linea, Ancho_Reporte and Linea_Reporte are its Archivo, iContHoja,
// iContLinea, lPosVertical, iAnchoReporte and sLineaActual) and the texts
// of the page header being built. One report is written at a time.
// The register's own report kinds, beside the driver's (ImpRep.h): the kind
// tells the line writer whose page header starts a new sheet.
inline constexpr int TipoOperaciones = 4;   // operations by party
inline constexpr int TipoIndividual = 5;    // individual search

struct EstadoReporteCyV : ImpRep::EstadoReporte {
    // The page header of a register report or query at a sheet break: "1"
    // the register report's, "2" the individual search's, else none. An
    // import-error report (kind 3) always gets its own.
    QString Cabecera_Reporte;
    QString sTitulo;
    QString sFechaReporte;      // "dd/mm/yyyy" of the moment the header runs
    QString sHoraReporte;       // "hh:mm:ss"
    QString sPagina;            // "Pag:" and the page number
    // Folder of the import's error file, which the error report reads.
    QString RutaTrabajo;

    // The register report windows: the period range ("YYYYMM" both ends,
    // and as the months' names for the header), the caption of the chosen
    // order, and whether the sales list shows the annulled vouchers.
    QString sPeriodoIni;
    QString sPeriodoFin;
    QString sRangoPeriodo;
    QString sTextoOrden;
    bool bAnulados = false;
    // Code of the report being written ("QMR007", "QMR008"), and the
    // operations report's detail lines on the sheet (from 1; a new sheet
    // begins when the count passes 54).
    QString sCodigoReporte;
    int iDetalle = 0;
    // The individual search's name and its criterion line, as the window shows them.
    QString sConsulta;
    QString sCriterio;
    // The register report's lines counted on the current page (no 16-bit
    // limit), the month being written, and the sums.
    qint64 iContadorLineas = 0;
    QString sPeriodoMes;
    TotalesRegistro Totales;
};

struct ContextoCyV : ProgramContext {
    // The declarant-period being worked on; empty texts when none is chosen.
    QString sRuc;
    QString sNombre;
    QString sPeriodo;   // "YYYYMM"

    // "3" purchases, "4" sales (the value of ind_accion); "1" while the
    // declarant-period registration is open.
    QString sOpcion;
    // Kind of import: "C" purchases, "V" sales, "F" payment forms, "TC" exchange rates.
    QString sTipoImporta;
    // True once a report window has been opened; never set back.
    bool bReportes = false;

    // Second transaction flag, of the voucher save and the exchange-rate save.
    bool bTransaccionGrabar = false;

    // The voucher window: its mode ("NUEVO" or "MODIFICA") and the state of
    // the voucher it shows ("1" new, else the stored ind_estado; "0" annulled
    // refuses saving), both set by whoever opens it; the correlative of the
    // voucher being saved.
    QString sModo;
    QString sEstadoCdp;
    qint32 nCorrelativo = 0;
    // The voucher changed since it was loaded or saved; the detail windows set it too.
    bool bModificado = false;
    // Validation runs for the reference window, which does not demand references yet.
    bool bAbreReferencia = false;
    // The exchange rate the amounts window used ("" for soles), and the IGV
    // rate of the voucher's month ("" when the catalogue has none).
    QString sTipoCambio;
    QString sTasaIGV;
    // The currency code of the amounts ("1" soles, "2" dollars, "" none), as
    // the purchase amounts window left it with Salir.
    QString sMoneda;
    // The purchase gives no right to the tax credit.
    bool bFueraPlazo = false;
    // Handed to the detail window about to open: the operation type's code;
    // a type code as a number (the voucher type for the amounts window, the
    // operation type for the reference window); and, for the reference
    // window, the note's voucher type as a number and its list position.
    QString sTipoOperacion;
    int nTipo = 0;
    int nTipoComp[2] = {0, 0};
    // "ANULA" while the cancellation of unissued vouchers is open.
    QString sAnula;

    // Mode of the reference and payment detail windows ("NUEVO" or "MODIFICA"),
    // and whether the purchase total stays within the amount limit (set by
    // the purchase amounts window's payment button; the payment means are
    // then narrowed).
    QString sModoDetalle;
    bool bExcedeMonto = false;

    // Declarant and period of an import run.
    QString sRucImporta;
    QString sNombreImporta;
    QString sPeriodoImporta;
    // The last import run's count of refused lines; the error report's
    // header makes its sheet count of it.
    int nTotalLineas = 0;
    // What one voucher import read that the next may use again.
    MemoriaCarga MemoriaImporta;

    // Mode of the exchange-rate entry: "NUEVO" or "MODIFICA".
    QString sModoTC;

    EstadoReporteCyV Reporte;
    // The page range of the register's previews.
    RangoHojas Rango;

    // The register's help file.
    QString ArchivoAyuda;

    // Held while the register runs, so that a second copy refuses to start.
    window::SingleInstance CopiaUnica;
};
