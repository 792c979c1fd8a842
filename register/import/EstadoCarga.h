#pragma once
// What a voucher import run shares with its record checks, its log writer
// and its lookups, for as long as the run lives: the import captured at its
// start, the code and detail of the last refusal, the run's flags, the
// catalogue code lists read once at its start, and the values that one
// line's checks hand each other.

#include "clock/Clock.h"
#include "values/Currency.h"

#include <QDate>
#include <QString>

struct EstadoCarga {
    // The import, captured at the start: kind "C" purchases, "V" sales,
    // "F" payment means; the declarant's RUC and name; the period "YYYYMM".
    QString sTipoCarga;
    QString sRuc;
    QString sNombre;
    QString sPeriodo;

    // Code of the last refusal (four digits) and the detail its message
    // takes; the log writer turns them into the error file's text.
    QString sCodError;
    QString sDetalleError;

    bool bEnProceso = false;     // a run is under way
    bool bDetenerCarga = false;  // the run must stop (the log files cannot be written)
    bool bLogIniciado = false;   // the run has written its first refused line

    // Half the UIT in force for the period.
    Currency cMediaUIT;

    // Catalogue code lists, each code followed by "-"; "" for an empty
    // catalogue. Purchases: voucher types of purchase types 01 and 02,
    // detraction goods (512), payment means (506), financial entities (944),
    // customs offices (508). Sales: voucher types and rate codes (511).
    QString sListaCDP01;
    QString sListaCDP02;
    QString sLista512;
    QString sLista506;
    QString sLista944;
    QString sLista508;
    QString sListaCDPVenta;
    QString sLista511;

    // Values of one line, reset before each line.
    QString sIndDetracc;
    QString sTipoDocRef;
    QString sTipoCambio;
    Currency cMontoISC;
    Currency cMontoIGV;
    QString sBaseCalculada = QStringLiteral("0");
    // What a line's checks keep for its later positions: record type,
    // voucher type, issue date as written, party, destination, the series
    // of a referenced invoice, and the IGV rate of an external purchase.
    QString sTipRegistro;
    QString sTipPago;
    QString sFecEmision;
    QString sTipPersona;
    QString sTipDocSel;
    QString sNumDocSel;
    QString sDestinoLinea;
    QString sNroDestinoLinea;
    QString sSerieDocRef;
    QString sTasaIGV;
    // Payment means and financial entity of a payment line; the run
    // empties them at each line.
    QString sMedioPago;
    QString sCodBanco;

    // Set by the lookups: the work correlative of the voucher a line
    // belongs to, and whether the purchase being read is registered late.
    qint32 CorrelActual = 0;
    bool FueraPlazo = false;

    // Read in place: the checks ask it several times for every field.
    bool esCompra() const { return sTipoCarga.size() == 1 && sTipoCarga.front() == QLatin1Char('C'); }

    // Today, read from the clock once a run (Inicia_Dia empties it): the
    // clock's time-zone lookup per line cost more than the line's checks.
    const QDate& Hoy()
    {
        if (!dHoy.isValid()) {
            dHoy = sysclock::today();
            sHoy = dHoy.toString(QStringLiteral("yyyyMMdd"));
        }
        return dHoy;
    }
    // Today as "yyyymmdd".
    const QString& Hoy_Texto()
    {
        Hoy();
        return sHoy;
    }
    void Inicia_Dia() { dHoy = QDate(); }

    QDate dHoy;
    QString sHoy;

    void Reinicia_Linea()
    {
        sIndDetracc.clear();
        sTipoDocRef.clear();
        sTipoCambio.clear();
        cMontoISC = {};
        cMontoIGV = {};
        sBaseCalculada = QStringLiteral("0");
        for (QString* valor : {&sTipRegistro, &sTipPago, &sFecEmision, &sTipPersona, &sTipDocSel, &sNumDocSel,
                               &sDestinoLinea, &sNroDestinoLinea, &sSerieDocRef, &sTasaIGV})
            valor->clear();
    }
};
