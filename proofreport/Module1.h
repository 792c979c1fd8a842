#pragma once
// The proof report program: one run reads the configuration, connects,
// takes the declaration from its argument and writes the proof twice, as a
// text copy for the submission preparer and as a print file registered in
// the report list, then leaves both under the declaration's base name.

#include "ContextoReporte.h"

#include <QString>
#include <stdexcept>

namespace Module1 {

// A failure of the run with the number the technical message shows.
struct ErrorEjecucion : std::runtime_error {
    explicit ErrorEjecucion(int numero) : std::runtime_error("run-time error"), Numero(numero) {}
    int Numero;
};

inline constexpr int ErrOverflow = 6;
inline constexpr int ErrFueraDeIntervalo = 9;
inline constexpr int ErrTiposNoCoinciden = 13;
inline constexpr int ErrAccesoArchivo = 75;
inline constexpr int ErrRutaNoEncontrada = 76;

inline const QString CodigoReporte = QStringLiteral("CDP012");
inline const QString UsuarioAdministrador = QStringLiteral("TRUVELOK");

// The whole run; 0 when both named copies are written, 1 after a failure
// message. A connection that cannot be opened ends the program.
int Main(ContextoReporte& c, const QString& parametros);

// Configuration, connection, argument, taxpayer, boxes, both outputs.
void Genera_Reporte(ContextoReporte& c);
void Lee_Ini(ContextoReporte& c);
bool Conectar_BD(ContextoReporte& c);
void Carga_Casillas(ContextoReporte& c);
// A box's value; empty for a box without a place.
QString Casilla(const ContextoReporte& c, int numero);

// The outputs.
void Genera_Reporte_Texto(ContextoReporte& c, const QString& campoRUC);
void Genera_Reporte_Spool(ContextoReporte& c, const QString& campoRUC);
ModFuncionesGenerales::RegistroSpool Registra_Spool(ContextoReporte& c, const QString& codigo,
                                                    const QString& documento);
void Imprime_Cabecera(ContextoReporte& c, const QString& campoRUC);
void Imprime_Cabecera_Texto(ContextoReporte& c, const QString& campoRUC);
void Imprime_Reporte(ContextoReporte& c);
void Imprime_Reporte_Texto(ContextoReporte& c);
void Imprime_Linea(ContextoReporte& c, const QString& linea);
void Imprime_Linea_Texto(ContextoReporte& c, const QString& linea);

// The trimmed text filled on the left (Derecha) or right (Izquierda) with
// copies of `relleno` up to the width; a longer text stays whole. More than
// 255 copies is an overflow.
QString Alinea_Derecha(const QString& texto, int ancho, const QString& relleno);
QString Alinea_Izquierda(const QString& texto, int ancho, const QString& relleno);

// Adds the step to a 16-bit counter and returns it as text; beyond 16 bits
// it is an overflow.
QString Incrementa(int& contador, int paso);

// The summaries: true when they found rows; they leave their figures in the
// context.
bool Resumen_Compras(ContextoReporte& c);
bool Resumen_Exportaciones(ContextoReporte& c);

// The declarant's selling rate of a date given as "yyyy/mm/dd", as stored;
// "" when the date has no rate or its rate is zero.
QString Lee_Tipo_Cambio(ContextoReporte& c, const QString& fecha);
// The base and IGV in soles of the vouchers a note references; each zero
// when the note has none or their sum is below zero.
void Get_Monto_Referencia(ContextoReporte& c, const QString& periodo, qint32 num_correl, Currency& base,
                          Currency& igv);

} // namespace Module1
