#pragma once
// The rules of the voucher window (frmCompras), apart from the window: each
// takes the values the window reads from its controls and the context, and
// answers what the window is to do, with the box to show when a value is
// refused. The window shows the box and moves the focus.
//
// `tipo` is always the two-character voucher-type code (catalogue 233);
// dates are the date field's shown text "dd/mm/yyyy" ("__/__/____" empty);
// months and periods "YYYYMM", compared as text.

#include "ui/MsgBox.h"
#include "values/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace ModCompras {

inline const QString FechaVacia = QStringLiteral("__/__/____");

// The answer of a check. `mensaje` not empty: a box to show (a warning may
// come with an accepted value).
struct Respuesta {
    bool valido = true;
    QString mensaje;
    QString titulo;
    ui::Icon icono = ui::Icon::None;
    // Date checks: the purchase gives no right to the tax credit; the date
    // field takes the focus itself.
    bool fueraPlazo = false;
    bool focoFecha = false;
};

// ---- Voucher types ----

bool Es_Aduanas(const QString& tipo);           // 50, 52, 53, 54
bool Se_Rellena_Numero(const QString& tipo);    // 01 03 04 07 08 23 34 35 37 55
// Whether the reference command serves the voucher type.
bool Habilita_Referencia(bool compra, const QString& operacion, const QString& tipo);

// Maximum lengths of the series and the number for the voucher type.
struct Longitudes {
    int serie = 10;
    int numero = 20;
};
Longitudes Longitudes_Serie_Numero(const QString& tipo, bool compra);

// ---- Zero fills ----

// The number before saving and before the detail windows open: filled to
// `maximo` for the usual types, to 6 for customs vouchers; others, and an
// empty number, as typed. A longer text stays as it is.
QString Rellena_Documento(const QString& tipo, const QString& numero, int maximo);
// The fills when a field is left, each to the field's maximum length.
QString Rellena_Serie(const QString& tipo, const QString& serie, int maximo);
QString Rellena_Numero(const QString& tipo, const QString& numero, int maximo);
QString Rellena_Serie_Percepcion(const QString& tipo, const QString& serie, int maximo);
QString Rellena_Constancia(const QString& numero, int maximo);
QString Rellena_Rango(const QString& numero, int maximo);

// ---- Key filters: the Windows-1252 code to type, or 0 to drop the key ----

int Filtra_Serie(const QString& tipo, const QString& texto, int tecla);
int Filtra_Numero_Documento(const QString& tipo, int tecla);
int Filtra_Serie_Percepcion(const QString& tipo, const QString& texto, int tecla);
int Filtra_Constancia(int tecla);
// `tipoDocumento`: the identity-document code (first character of its item).
int Filtra_Documento_Parte(const QString& tipoDocumento, int tecla);
int Filtra_Serie_Maquina(int tecla);
int Filtra_Nombre_Parte(int tecla);

// ---- Dates, series and numbers ----

struct DatosFecha {
    QString fecha;       // shown text of the date field
    QString etiqueta;    // the date's caption, as the caller words it
    QString titulo;      // the window's caption
    QString sOpcion;     // "3" purchases, "4" sales
    QString sPeriodo;
    QString tipo;
    bool omitePlazo = false;   // purchases: only the period rule; sales: no period rule
    bool avisa = false;        // show the tax-credit warning
};
// The date: present, a real date in range, not after today, and in the
// declared period as the class asks; sets fueraPlazo for purchases.
Respuesta Valida_fecha_emision_pago(const DatosFecha& datos);

// The series by voucher type; `fecha` is the issue date for the structure
// rules of the main voucher types.
Respuesta Valida_Serie(const QString& tipo, const QString& serie, const QString& fecha, bool compra);
// The structure of a four-character series by issue date (also the
// perception document's series).
Respuesta Valida_Estructura_Serie(const QString& serie, const QString& tipo, const QString& fecha);
// The number, or the range of a type "99" voucher.
Respuesta Valida_NumeroDocumento(const QString& tipo, const QString& numero, const QString& desde,
                                 const QString& hasta);

// ---- Layout ----

// The month of a "dd/mm/yyyy" date: "YYYYMM".
QString Mes_De_Fecha(const QString& fecha);

// The detraction and retention frames of an inland purchase for the month.
enum class Marcos { Ocultos, SoloRetencion, Ambos };
Marcos Marcos_Detracc_Ret(const QString& mes);

// The supplier a purchase voucher of that type names by itself (types 24,
// 27, and 54 by the year of its date); empty texts for the others.
struct Parte {
    QString documento;
    QString nombre;
};
Parte Proveedor_Fijo(const QString& tipo, const QString& fecha);

// The payment-form numbers that an import voucher of type 91 or 98 carries
// as its series (the voucher window, the import checks and the payment
// means alike).
bool Es_Formulario_Pago(const QString& serie);

// The document-type position the window selects and locks after a person
// type is chosen: -1 none. `entradas` is how many the list holds.
int Posicion_Tipo_Documento(bool compra, const QString& persona, const QString& operacion, const QString& tipo,
                            int entradas);

// ---- The voucher as it is stored ----

// The series of a voucher that has none.
inline const QString SinSerie = QStringLiteral("XXXXXXXXXXXXXXXXXXXX");

// The series and number under which a voucher is searched and stored: the
// range "desde-hasta" of type 99; the number and the three-character
// customs office of customs vouchers; no series for purchases of types 10
// and 12, the cash-register serial for sales of type 12; a blank series is
// SinSerie. Texts are taken trimmed, so the search and the row agree.
struct Identificacion {
    QString serie;
    QString numero;
};
Identificacion Serie_Numero_Grabado(const QString& tipo, bool compra, const QString& serie, const QString& numero,
                                    const QString& desde, const QString& hasta, const QString& aduana,
                                    const QString& serieMaquina);

// The party columns of the header: a sale of operation 01 and type 03 or
// 99 stores "99" in the three; otherwise the person type, the
// document-type character and the number.
struct ParteGrabada {
    QString persona;
    QString documento;
    QString numero;
};
ParteGrabada Parte_Grabada(bool compra, const QString& operacion, const QString& tipo, const QString& persona,
                           const QString& documento, const QString& numero);

// The maximum length of the party's document number for the document-type
// character: "1" 8, "6" 11, "-" the length it has, any other 12.
int Ancho_de_Documento(const QString& tipoDocumento, int actual);

// ---- The voucher's checks before saving ----

// What the voucher window shows, read from its controls. Codes are read
// from the texts as the window lists them ("code description").
struct DatosComprobante {
    bool compra = true;
    bool modifica = false;
    bool abreReferencia = false;   // the reference command asks: no references demanded yet
    QString sRuc;
    DatosFecha fecha;              // tipo, date, lower-case caption, period, class, window caption
    int indiceOperacion = -1;
    QString operacion;             // Left(cboTipoCompra.Text, 2)
    int indiceTipo = -1;
    QString tipoTexto;             // cboTipoComp.Text
    QString persona;               // Trim(cboTipoPer.Text)
    int indiceDocumento = -1;
    QString documento;             // Trim(cboTipoDoc.Text)
    QString serie;
    QString numero;
    QString desde;
    QString hasta;
    QString serieMaquina;
    int indiceAduana = -1;
    QString numeroParte;
    QString nombre;
    QString nombres[4];            // paternal, maternal surname, first, second name
    bool detraccionHabilitada = false;
    bool detraccionSi = false;
    bool detraccionNo = false;
    int indiceTasa = -1;
    QString seriePercepcion;
    bool seriePercepcionHabilitada = false;
    QString constancia;
    bool retencionHabilitada = false;
    bool retencionSi = false;
    bool retencionNo = false;
};

// What the work tables and the register answer about the voucher.
struct Hechos {
    bool otroDestino = false;        // an amount line of a destination other than 4
    bool tieneISC = false;           // an amount line with ISC
    // The total in soles; none for dollars without an exchange rate.
    std::optional<Currency> total;
    Currency uit;
    bool registrable = true;         // not yet registered (nor inside a cancelled range)
    bool hayImportes = false;
    bool hayReferencias = false;
    bool destino4 = false;
    bool igvCeroReferencia = false;
    bool rucValido = true;           // the party's RUC passes the check, or none applies
    bool rucAceptado = false;        // the user let a refused RUC through
};

struct Validacion {
    bool valido = true;
    // The boxes to show, in order; more than one only where a check lets
    // the sequence run on.
    QList<Respuesta> mensajes;
    // Object name of the field to focus (when enabled); empty keeps it.
    QString foco;
    // The checks stopped at a refused RUC: ask the user, and run them again
    // with rucAceptado on Yes.
    bool preguntaRuc = false;
    // A date check ran: its verdict on the tax credit.
    bool fechaRevisada = false;
    bool fueraPlazo = false;
};

// Every check of a voucher before it is saved, in order; stops at the first
// refusal but for the detraction certificate and the perception series
// length of a locked field, which let the sequence run on.
Validacion Valida_Datos(const DatosComprobante& datos, const Hechos& hechos);

// "El tipo de cambio para la fecha ... no está registrado. ..." for the date.
QString Mensaje_Sin_Tipo_Cambio(const QString& fecha);

// ---- Cancelled ranges of unissued sales vouchers ----

// The series as it is stored: SinSerie for a blank one.
QString Serie_Guardada(const QString& serie);
// The series' maximum length for the voucher type: 4 for the types whose
// series has four characters, 10 for the others.
int Longitud_Serie_Anulada(const QString& tipo);
// Letters and digits for invoices, tickets and notes (01, 03, 07, 08);
// digits for the others.
int Filtra_Serie_Anulada(const QString& tipo, const QString& texto, int tecla);
// Types 01 to 04, 07 and 08 need a series.
Respuesta Valida_Serie_Anulada(const QString& tipo, const QString& serie);
// Both numbers given and not zero, the final one not below the initial one.
Respuesta Valida_Rango(const QString& desde, const QString& hasta);
// The stored number of a range, each end filled to nine digits: 000000101-000000150.
QString Numero_Rango(const QString& desde, const QString& hasta);

// The voucher numbers that a stored num_cdp covers: "inicial-final" for a
// range, one number for a voucher. Each end is read as the system reads a
// number (its leading digits), so a text without digits covers 0.
struct Rango {
    double desde = 0;
    double hasta = 0;
};
Rango Rango_De_Numero(const QString& numero);
bool Se_Cruzan(const Rango& uno, const Rango& otro);

} // namespace ModCompras
