#pragma once
// The export-detail imports: each line names a sales voucher of the
// declarant by period, type, series and number, checked with the series
// rules of the voucher's period and found among the register's export
// sales, and sets that voucher's row of TMP_F0463EXPORTA of the open
// declaration: exports without detail (".exp"), exports with DUA, types 01
// to 05 (".du1"), and temporary-to-definitive exports, type 12 (".t12").
//
// Every write of a line (the row, the clearing of the columns of its former
// type, the removal of the lodging guests of a former type 08) is one
// transaction: a failure leaves the row as it was.

#include "ImportacionExp.h"
#include "values/Currency.h"

#include <QStringList>

namespace ImportacionExportaciones {

// The voucher types an export line may name; type 12 imports add 34 and 35.
inline const QString TiposCDP = QStringLiteral("01-03-07-08-12-97-98");
inline const QString TiposCDPTipo12 = QStringLiteral("01-03-07-08-12-34-35-97-98");

// The columns of each export kind, emptied when a row takes another kind.
inline const QStringList ColumnasT12 = {QStringLiteral("Num_dua_def"),      QStringLiteral("Mto_Fob_fact_def"),
                                        QStringLiteral("fec_embarque_def"), QStringLiteral("fec_regulariz_def"),
                                        QStringLiteral("Num_dua_tem"),      QStringLiteral("Mto_Fob_fact_tem"),
                                        QStringLiteral("fec_regulariz_tem")};
inline const QStringList ColumnasDUA = {QStringLiteral("Num_Dua"), QStringLiteral("Mto_Fob_Fact"),
                                        QStringLiteral("Mto_Fob_Parte"), QStringLiteral("Por_Particip"),
                                        QStringLiteral("Num_Ruc_Oper")};
inline const QStringList ColumnasSwap = {QStringLiteral("Cod_Banco_Swap"), QStringLiteral("Fec_Ejec_Swap"),
                                         QStringLiteral("Ctd_Metal_Swap"), QStringLiteral("Cod_Unid_Swap"),
                                         QStringLiteral("Num_Ruc_Swap")};
inline const QString ConstanciaSwap = QStringLiteral("Num_const_Swap");
inline const QString TipoCambio = QStringLiteral("Tip_Cambio");
inline const QString EstadoOperador = QStringLiteral("Est_Ruc_Oper");
inline const QString EstadoSwap = QStringLiteral("Est_Ruc_Swap");

// Refuses the field with `codigo`: false, for a check to return.
bool Rechaza(ImportacionExp::EstadoCorrida& estado, const QString& codigo);

// An export kind checked for its line ends and field count, keyed by the
// voucher, that reloads the exports list.
ImportacionExp::Clase Clase_Exportacion(const char* clave, const char* extension, int campos, const char* sufijo,
                                        const char* reporte);

// An amount that passed its test, read exactly ("5." and ".5" too).
Currency Monto(QString texto);

// The series rule of types 01, 03, 07 and 08 for the first day of the
// voucher's period ("YYYYMMDD"); the series already filled to 4.
bool Serie_Valida(const QString& serie, const QString& tipo, const QString& fechaReferencia);

// The voucher a line names, as checked and found: the first four fields of
// every export kind.
class CabeceraComprobante {
public:
    CabeceraComprobante(ContextoExp& contexto, bool mismoPeriodo, QString tipos)
        : contexto_(contexto), mismoPeriodo_(mismoPeriodo), tipos_(std::move(tipos))
    {
    }

    // Checks field 0 (period), 1 (type), 2 (series, filled with zeros to 4
    // but for type 12) or 3 (number, filled to 20 but for type 12); codes
    // "0125" to "0131". After the number the voucher is looked up: "0154"
    // when it is not an export sale of the register.
    bool Valida(QString& dato, int posicion, ImportacionExp::EstadoCorrida& estado);

    // Reads the export sale (any state) with its correlative and issue date
    // and, for a note, the earliest issue date of the vouchers it names.
    bool Existe_Ventas_Externas(const QString& sPeriodo, const QString& sTipoCDP, const QString& sSerieCDP,
                                const QString& sNroCDP);

    // Forgets the line's values.
    void Reinicia();

    const QString& periodo() const { return periodo_; }
    const QString& tipo() const { return tipo_; }
    bool esNota() const { return tipo_ == QLatin1String("07") || tipo_ == QLatin1String("08"); }
    qint64 correlativo() const { return correlativo_; }
    const QString& fechaEmision() const { return fechaEmision_; }       // "dd/mm/yyyy"
    const QString& fechaReferencia() const { return fechaReferencia_; } // "dd/mm/yyyy" or ""

    // The selling rate of the reference date of a note, else of the issue
    // date; "" (code "0169" naming the date) when there is none.
    QString Tipo_Cambio(ImportacionExp::EstadoCorrida& estado);

private:
    ContextoExp& contexto_;
    bool mismoPeriodo_;
    QString tipos_;
    QString fechaReferenciaSerie_;
    QString periodo_;
    QString tipo_;
    QString serie_;
    qint64 correlativo_ = 0;
    QString fechaEmision_;
    QString fechaReferencia_;
};

// What the export kinds share: the voucher head, the customs offices, and
// the writing of the voucher's export row.
class ImportacionExportacion : public ImportacionExp::Importacion {
public:
    ImportacionExportacion(ContextoExp& contexto, bool mismoPeriodo, const QString& tipos)
        : contexto_(contexto), cabecera_(contexto, mismoPeriodo, tipos)
    {
    }
    // Reads the customs offices (catalogue 508) that the DUA numbers name.
    void Inicia(ImportacionExp::EstadoCorrida& estado) override;
    void Inicia_Linea() override { cabecera_.Reinicia(); }

protected:
    // Sets the columns of the voucher's row (added with its keys when
    // missing); an existing row also gets `limpias` emptied and `ceros` set
    // to 0, and loses its lodging guests when its former type was "08". One
    // transaction.
    void Graba_Exportacion(const QList<std::pair<QString, QVariant>>& valores, const QStringList& limpias,
                           const QStringList& ceros);
    // The same writes inside the caller's transaction, the lodging guests
    // kept unless `quitaHospedaje`.
    void Escribe_Exportacion(const QList<std::pair<QString, QVariant>>& valores, const QStringList& limpias,
                             const QStringList& ceros, bool quitaHospedaje);
    // A DUA number of 13 digits whose office is in catalogue 508 and whose
    // year lies from 1900 to this year: the three codes of each failure.
    bool Valida_Numero_DUA(const QString& dua, const QString& largo, const QString& aduana, const QString& anho,
                           ImportacionExp::EstadoCorrida& estado);

    ContextoExp& contexto_;
    CabeceraComprobante cabecera_;
    QStringList aduanas_;
};

// ".exp": period, type, series, number and the export type "07", "09",
// "10" or "11" ("0156"); the period must be the declared one.
class Transferencia_Exp_SIN_DETALLE : public ImportacionExportacion {
public:
    explicit Transferencia_Exp_SIN_DETALLE(ContextoExp& contexto) : ImportacionExportacion(contexto, true, TiposCDP) {}
    const ImportacionExp::Clase& clase() const override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Exportacion(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    bool Valida_Transf_Exportacion(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);
};

// ".du1": the voucher (any period), export type 01 to 05, DUA of the
// declaration's list, invoiced FOB within the DUA's value, and for types 03
// and 04 the declarant's part, share and operator.
class Transferencia_EXP_DUA : public ImportacionExportacion {
public:
    explicit Transferencia_EXP_DUA(ContextoExp& contexto) : ImportacionExportacion(contexto, false, TiposCDP) {}
    const ImportacionExp::Clase& clase() const override;
    void Inicia_Linea() override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Exp_DUA(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    bool Valida_Transf_Exp_DUA(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

private:
    QString tipoExportacion_;
    Currency fobFacturado_;
    QString tipoCambio_;
    bool bNotas_ = false;
    QString numeroDua_;
    QString fechaDua_;
    Currency fobDua_;
};

// ".t12": the voucher (any period, types 34 and 35 too), the definitive DUA
// with its FOB, shipment and regularisation dates, the temporary DUA and its
// regularisation date.
class Transferencia_EXP_Tipo12 : public ImportacionExportacion {
public:
    explicit Transferencia_EXP_Tipo12(ContextoExp& contexto)
        : ImportacionExportacion(contexto, false, TiposCDPTipo12)
    {
    }
    const ImportacionExp::Clase& clase() const override;
    void Inicia_Linea() override;
    bool Valida(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado) override
    {
        return Valida_Transf_Exp_T12(campo, posicion, estado);
    }
    bool Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado) override;

    bool Valida_Transf_Exp_T12(QString& Dato, int Posicion, ImportacionExp::EstadoCorrida& estado);

private:
    QString tipoCambio_;
};

} // namespace ImportacionExportaciones
