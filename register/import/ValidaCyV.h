#pragma once
// The record checks of the purchase and sales import: one field of a line
// at a time, by its position (0 to 30) in the line's internal order. A
// check trims the field, may write back a normalised form that the run then
// stores, and answers accepted or refused; a refusal leaves its code (and
// the detail of its message) in the run's state. The checks read the run's
// state (kind, declarant, period, catalogue lists, half UIT) and keep there
// the values that later positions of the same line need; the run checks a
// line from position 0 upwards and stops at its first refused field.
//
// The code of a refusal is that of the last failing test that names one,
// or the position's own. Code lists ("01-03-") are tested by exact
// membership.

#include "ContextoCyV.h"
#include "EstadoCarga.h"
#include "values/Currency.h"

#include <QString>

class ValidaCyV {
public:
    ValidaCyV(ContextoCyV& contexto, EstadoCarga& estado);

    bool Val_Transf_CVS(QString& Dato, int Posicion);

    // The checks of a payment-means line, positions 0 to 11: purchase type,
    // voucher type, series, number, person type, document type, document
    // number, payment means, entity, operation number, operation date and
    // amount. Other positions pass untested.
    bool Val_Transf_Forma_Pagos(QString& Dato, int Posicion);
    // True when catalogue 944 marks the entity as of group 4 (position 126).
    bool EsEdPyme(const QString& sTipBan) const;

    // True when sFecha ("dd/mm/yyyy") is a date not after today and, unless
    // bOPC, not in a month after the run's period.
    bool ValidaFecha(const QString& sFecha, bool bOPC) const;
    // The base that the IGV of an external purchase implies at the line's
    // rate, less the ISC when that does not exceed it, "#########0.00";
    // "0" without IGV or without a rate above zero.
    QString Calcula_Base_imponible(Currency cISC, Currency cIGV) const;

private:
    enum class Rama { Compras01, Compras02, Ventas01, Ventas02 };

    bool tipoRegistro(const QString& Dato);
    bool tipoComprobante(const QString& Dato);
    bool fechaEmision(const QString& Dato);
    bool serie(QString& Dato);
    bool numero(QString& Dato);
    bool tipoPersona(const QString& Dato);
    bool tipoDocumento(const QString& Dato);
    bool numeroDocumento(const QString& Dato);
    bool razonSocial(QString& Dato);
    bool destino(const QString& Dato);
    bool numeroDestino(const QString& Dato);
    bool importe(QString& Dato, int Posicion);
    bool nombres(QString& Dato, int Posicion);
    bool moneda(const QString& Dato);
    bool serieMaquina(QString& Dato);
    bool indicador(const QString& Dato);
    bool tasaDetraccion(QString& Dato);
    bool constancia(QString& Dato);
    bool retencion(QString& Dato);
    bool tipoReferencia(const QString& Dato);
    bool serieReferencia(QString& Dato);
    bool numeroReferencia(QString& Dato);
    bool fechaReferencia(const QString& Dato);
    bool importeReferencia(QString& Dato, int Posicion);
    bool serieExterna(QString& Dato, bool compras02, bool valido);
    bool pagoSerie(QString& Dato);
    bool pagoNumero(QString& Dato);
    bool pagoPersona(const QString& Dato);
    bool pagoDocumento(const QString& Dato);
    bool pagoNumeroDocumento(const QString& Dato);
    bool pagoOperacion(const QString& Dato);
    bool pagoFecha(const QString& Dato);
    bool pagoMonto(QString& Dato);

    bool compra() const { return estado_.esCompra(); }
    bool tipo(std::initializer_list<const char*> tipos) const;
    // Sales of type 03 and type 99 may leave the party empty.
    bool parteLibre() const;
    Rama rama() const;
    bool aplicaIndicador() const;
    bool tasaRegistrada(const QString& fecha);
    bool falla(const char* codigo = nullptr);

    ContextoCyV& contexto_;
    EstadoCarga& estado_;
};
