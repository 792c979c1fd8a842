#pragma once
// The checks of an export voucher's detail before it is stored: the detail
// as a whole by export type, and the amount and payment checks it shares
// with the fields (FOB against the DUA, owned-part FOB, type 13 vouchers,
// reference invoice of a tourist package, amount paid).
//
// Each check takes the window's values and answers a Resultado: valid, or
// the message still to show with its title, the field (object name) that
// gets the focus when it is enabled, and the page of the service tabs to
// bring forward. Where a check asks the user (RUC questions, package reset)
// or a common check shows its own message (dates, amounts), the box has
// been shown already and the Resultado carries no message. Values that a
// failed check changes (an invalid amount becomes "0.00", a refused
// reference is emptied) are written back into the detail.

#include "ContextoExp.h"
#include "ModuloExp.h"

#include <QString>

class QWidget;

namespace ValidaExportacion {

// Captions of the window's labels that the messages quote.
namespace Etiqueta {
inline const QString FobDolares = QStringLiteral("Valor FOB facturado de la Exportación en Dólares ");
inline const QString FobPartes = QStringLiteral("Valor FOB por la parte de la mercadería que es propietario en Dólares");
inline const QString Porcentaje = QStringLiteral("Porcentaje de participación");
inline const QString RucOperador = QStringLiteral("RUC del Operador");
inline const QString NroConstancia = QStringLiteral("Número de Constancia");
inline const QString BancoSwap = QStringLiteral("Banco interviniente");
inline const QString FechaSwap = QStringLiteral("Fecha de ejecución SWAP");
inline const QString CtdMetal = QStringLiteral("Cantidad de metal");
inline const QString UnidMetal = QStringLiteral("Unidad de metal");
inline const QString RucResponsable = QStringLiteral("RUC del responsable de la Exportación");
inline const QString FechaPagoSE = QStringLiteral("Fecha de Pago");
inline const QString FechaEmbarque = QStringLiteral("Fecha de embarque");
inline const QString FechaRegularizacion = QStringLiteral("Fecha de regularización");
inline const QString MontoPagado = QStringLiteral("Monto pagado");
inline const QString NumeroOperacion = QStringLiteral("Número de operación bancaria");
inline const QString FormaPago = QStringLiteral("Forma de pago");
inline const QString CtdPaq = QStringLiteral("Cantidad de paquetes turísticos consignados en la Factura");
inline const QString NumSerie = QStringLiteral("Serie");
inline const QString NumDoc = QStringLiteral("Número");
} // namespace Etiqueta

// What the export detail window holds when it is accepted. A list or
// combo without a choice is an empty text.
struct DetalleExportacion {
    // The current voucher of the declaration's export list and its
    // emission date "dd/mm/yyyy".
    ModuloExp::ComprobanteExp comprobante;
    QString fechaCDP;

    // The chosen entry of CboExportaciones (it begins with the type code).
    QString tipoExportacion;

    // DUA: the number of lines of LstDUA and the chosen one, the customs
    // office chosen for the notes' line (CboAduanas_2), year, correlative,
    // FOB invoiced, owned-part FOB, percentage and operator RUC.
    int duasListadas = 0;
    QString lineaDUA;
    QString aduanaNotas;
    QString anho;
    QString correlativo;
    QString fobDolares;
    QString fobPartes;
    QString porcentaje;
    QString rucOperador;

    // SWAP certificate.
    QString constancia;
    QString bancoSwap;
    QString fechaSwap;
    QString ctdMetal;
    QString unidadMetal;
    QString rucResponsable;

    // Service export: first page, then the payment page.
    QString detalleServicio;
    QString pais;
    QString sujetoNoDom;
    QString formaPagoSE;
    QString fechaPagoSE;
    QString montoPagadoSE;
    QString numOpeBancaria;
    QString bancoSE;

    // Temporary export turned definitive: index 0 the definitive DUA, 1 the
    // temporary one; the FOB and shipment date of the definitive one.
    QString aduana1[2];
    QString anho1[2];
    QString correlativo1[2];
    QString fechaReg[2];
    QString fobDefinitiva;
    QString fechaEmbarque;

    // Tourist packages: amount paid, bank operation, the index chosen in
    // cboFormaPago (-1 none), "SI" set in optPagaTotalidad, package count
    // and the reference invoice.
    QString montoPagado;
    QString numOperacion;
    int formaPago = -1;
    bool pagaTotalidad = true;
    QString ctdPaq;
    QString numSerie;
    QString numDoc;

    // Left by the validation: the selling rate of the voucher's rate date.
    QString tipoCambioVenta;
};

struct Resultado {
    bool valido = true;
    QString mensaje;   // still to show; empty when nothing is
    QString titulo = QStringLiteral("Error");
    QString campo;     // object name of the field to focus
    int pagina = -1;   // page of STbExporServ to show with the focus
};

// The detail as the window's controls hold it, found by their object names
// (text and masked boxes, combo boxes, the list LstDUA, the option button
// optPagaTotalidad_0); a control the window lacks reads as empty.
DetalleExportacion Lee_Detalle(const QWidget& ventana, const ModuloExp::ComprobanteExp& comprobante,
                               const QString& fechaCDP);
// Writes back into the window the fields that the checks may change.
void Devuelve_Detalle(QWidget& ventana, const DetalleExportacion& detalle);

// Shows the result's box under its title (critical icon), then, when the
// field is enabled, brings its page forward and gives it the focus.
void Presenta(const Resultado& resultado, QWidget& ventana);

// The 13-character DUA of the detail: the office code of the chosen line,
// year and correlative.
QString Numero_DUA(const DetalleExportacion& detalle);

// The checks of the whole detail for its export type, in their order.
Resultado Valida_Datos(ContextoExp& context, DetalleExportacion& detalle);

// The FOB invoiced against the DUA's FOB over the declaration's vouchers.
Resultado Valida_Fob_Total(ContextoExp& context, DetalleExportacion& detalle);
// The owned-part FOB: positive and not above the FOB invoiced.
Resultado Valida_Fob_Partes(DetalleExportacion& detalle);

// Whether the voucher may carry type 13; everything passes while the
// window loads a stored detail.
Resultado validarTipoExp13(const ContextoExp& context, const QString& tipo, const QString& periodoCDP,
                           const QString& periodoDeclarado);

// The reference invoice of a partly paid package invoice: a full-payment
// package invoice of the declaration issued on or after `fechaCDP`. Given
// no series or number it passes. A refusal empties both.
Resultado ValidaFactura(ContextoExp& context, QString& serie, QString& numero, const QString& periodoDeclarado,
                        const QString& ruc, const QString& fechaCDP);

// When package rows name the voucher as their reference invoice, asks and,
// on Yes, takes the tourist-package export off them and the voucher.
Resultado Verifica_Factura_Referenciada(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante);

// The amount paid against the invoice's sale amount less the credit notes
// of its own period that reference it.
Resultado VerificarMontoPagado(ContextoExp& context, const QString& ruc, const QString& periodo,
                               const QString& correlativo, double montoPagado, const QString& serie,
                               const QString& numero);

// The reference fields as they are left: a numeric series as four digits,
// a number filled with zeros to 20.
QString Rellena_Serie(const QString& serie);
QString Rellena_Documento(const QString& numero);

} // namespace ValidaExportacion
