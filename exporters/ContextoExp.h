#pragma once
// The exporters' module's program context: the common values plus what the
// main window, the declaration list and the declaration window hand each
// other. Created in main() and passed by reference; a command sets what a
// window reads before it opens it.
//
// The common part supplies the rest: `cnBase` is Conexion, `sSQL` TextoSQL,
// `sUsuario` UsuarioActivo, `bTransaccion` EnTransaccion.

#include "ImpRep.h"
#include "ProgramContext.h"
#include "RangoHojas.h"
#include "Utilidades.h"
#include "window/SingleInstance.h"

#include <QString>
#include <array>

struct ContextoExp : ProgramContext {
    // Mode of the declaration windows: 1 new, 2 modify, 3 delete.
    int nModo = 0;

    // The open declaration: declarant, name, period "YYYYMM" (empty while a
    // new one has none) and week (0 the declaration, 9 its payment-receipt
    // variant).
    QString sRuc;
    QString sRazonSocial;
    QString sPeriodo;
    int nSemana = 0;

    // What a dialog is opened for: "NUEVO", "MODIFICA", "ELIMINA",
    // "REFRESCA", "DUA", "BANCOS", "ADUANAS" or empty.
    QString sAccion;

    // The voucher-loading window: "VENTAS" or "COMPRAS", and whether it
    // loaded at least one voucher.
    QString sModoCarga;
    bool bCargaRealizada = false;

    // Program version and its date, shown by the about box.
    QString sVersion;
    QString sFechaVersion;

    // Path of the inconsistency file of the last check.
    QString sArchivoInconsistencias;

    // The report state that the print driver, the report routines and the
    // writers share.
    ImpRep::EstadoReporte Reporte;
    // The font size of the annex being printed, which its headings and
    // detail lines share.
    int iTamFuenteAnexo = 0;

    // The declaration being printed: its order number, control number and
    // submission correlative, and its box values: boxes 1 to 700 (box n at
    // n - 1) and 861 to 999 (box n at n - 861), an empty text where the
    // declaration has no row; and the text of its refund choice (box 508).
    QString sNumeroOrden;
    QString sNumeroControl;
    QString sCorrelativoEnvio;
    static constexpr int PrimeraCasillaAlta = 861;
    std::array<QString, 700> Casillas;
    std::array<QString, 139> CasillasAltas;
    QString sOpcionDevolucion;

    // What the print window asked for: the form sheet, and the annexes
    // ticked, in the order of its check boxes.
    bool bImprimeFormulario = true;
    std::array<bool, 10> AnexosElegidos{};
    // The page range of the preview.
    RangoHojas Rango;

    // The value of box `numero`; an empty text for a box the tables have no
    // place for.
    QString Casilla(int numero) const
    {
        if (numero >= 1 && numero <= int(Casillas.size()))
            return Casillas[std::size_t(numero - 1)];
        if (numero >= PrimeraCasillaAlta && numero < PrimeraCasillaAlta + int(CasillasAltas.size()))
            return CasillasAltas[std::size_t(numero - PrimeraCasillaAlta)];
        return {};
    }
    // What an import run hands its error report: the import kind ("DUA",
    // "DUA1", "SWAP", "HOSPEDAJE", "TIPO 12", "TIPO 07", "SIN DETALLE",
    // "TURISTA"), the report's title, the rejected-line count and the folder
    // of the run's error file.
    QString sTipoImporta;
    QString sTituloErrores;
    int nLineasRechazadas = 0;
    QString RutaTrabajo;

    // The export detail window: loading flag, and the exchange-rate date of
    // a credit note.
    bool bCargandoTipoExp = false;
    QString sFechaCambioNota;

    // The utility component, kept for the whole run.
    Utilidades oUtilidades;

    // The module's help file.
    QString ArchivoAyuda;

    // Held while Tamblin runs, so that a second copy refuses to start.
    window::SingleInstance CopiaUnica;
};
