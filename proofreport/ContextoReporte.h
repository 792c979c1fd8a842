#pragma once
// Everything one run of the proof report needs: configuration, connection,
// the argument's fields, the taxpayer, the declaration's boxes, the figures
// of the two summaries and the state of the two writers.

#include "ImpLinea.h"
#include "ProgramContext.h"
#include "values/Currency.h"

#include <QFile>
#include <QString>
#include <array>
#include <memory>

struct ContextoReporte : ProgramContext {
    // Configuration: DBPath as configured, with its closing separator.
    QString RutaBase;

    // The argument and its fields.
    QString ParametrosConstancia;
    QString Semana;
    QString NumeroControl;
    QString CampoRUC;       // 15 characters, blanks kept
    QString CampoPeriodo;   // 6 characters
    QString NombreBase;     // "0463" + period + week + control number
    QString RUC;            // trimmed
    QString Periodo;        // trimmed
    QString NombreContribuyente;

    // Box values of the declaration: boxes 1 to 600 and 861 to 999.
    std::array<QString, 601> Casillas1;
    std::array<QString, 139> Casillas2;

    // Figures left by the summaries.
    bool Hay_Compras = true;
    bool Hay_Exportaciones = true;
    Currency Base_Internas, IGV_Internas, Base_Importaciones, IGV_Importaciones;
    Currency Base_NoDomiciliados, IGV_NoDomiciliados, Base_NotasCredito, IGV_NotasCredito;
    Currency Tot_ExpDefinitiva, Tot_Swap, Tot_Servicios, Tot_Hospedaje, Tot_ZonaInternacional;
    Currency Tot_NotasCredito, Tot_TemporalDefinitiva, Tot_PaqueteTuristico, Tot_Otros;

    // Report state.
    int LineasPorHoja = 80;
    int NumeroHoja = 1;
    int ContadorLineas = 0;
    int PosicionVertical = 0;
    QString LineaActual;
    ImpLinea::EstadoImpresion Impresion;   // the print file and its report-list row
    std::unique_ptr<QFile> ArchivoTexto;   // the text copy while it is written
    QString ArchivoImpresion;              // full name of the written print file
    QString ArchivoTemporal;               // full name of the temporary text file

    // Named copies written by this run, removed again when the run fails.
    QStringList CopiasEscritas;
};
