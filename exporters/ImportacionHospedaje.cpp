/*
 * Checks the 17 fields of each lodging line and stores an accepted one. Fields 0 to 3 go to the
 * voucher head. Field 4 turns the agency checks of fields 5 and 6 on or off. The issue and
 * residence countries are checked against the catalogue 510 codes that Inicia reads once. Fields
 * 14 to 16 keep their dates in members, so field 15 needs 14 checked first and 16 needs both.
 * Inicia_Linea clears these members for each line. Guarda reads the flag and the dates again, and
 * writes the guest and the export row together.
 */
#include "ImportacionHospedaje.h"

#include "ModGen01.h"
#include "ModImportacion.h"
#include "Utilidades.h"
#include "db/Transaction.h"

namespace ImportacionHospedaje {

namespace {

using ImportacionExp::EstadoCorrida;


// Sets the code and gives false, so a case can end with `return Rechaza(...)`.
bool Rechaza(EstadoCorrida& estado, const char* codigo)
{
    estado.sCodError = QString::fromLatin1(codigo);
    return false;
}

} // namespace

const ImportacionExp::Clase& Transferencia_EXP_Hospedaje::clase() const
{
    // Built once, on the first call, and shared by every instance of this class.
    static const ImportacionExp::Clase clase = [] {
        ImportacionExp::Clase c;
        c.clave = QStringLiteral("HOSPEDAJE");
        c.extension = QStringLiteral(".hos");
        c.campos = 17;
        c.camposClave = 4;
        c.pasoFinLinea = true;
        c.codigoReporte = QStringLiteral("CDP017");
        c.lista = ImportacionExp::Lista::Exporta;
        return c;
    }();
    return clase;
}

void Transferencia_EXP_Hospedaje::Inicia(EstadoCorrida& estado)
{
    (void)estado;
    // The catalogue codes come as one '-'-joined string; empty pieces are dropped, so only whole
    // codes are matched.
    paises_ = ModGen01::Get_Lista_Codigos(contexto_, QStringLiteral("510"), 1, 2)
                  .split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

void Transferencia_EXP_Hospedaje::Inicia_Linea()
{
    // Resets the voucher head, then clears the flag and the three dates to null, so no value from
    // the previous line reaches this line's checks or Guarda.
    ImportacionExportacion::Inicia_Linea();
    agencia_ = false;
    ingresoPais_ = ingreso_ = salida_ = QDate();
}

bool Transferencia_EXP_Hospedaje::Valida_Fecha_Campo(const QString& dato, const QString& codigo, QDate& fecha,
                                                    EstadoCorrida& estado)
{
    // The code is set before the test, so a false result, whether from the parse or from the
    // caller's extra comparison, already carries it.
    estado.sCodError = codigo;
    fecha = ImportacionExp::Fecha_Archivo(dato);
    return fecha.isValid() && ModGen01::Valida_Fecha_Sistema(fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

bool Transferencia_EXP_Hospedaje::Valida_Transf_Hospedaje(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    // Trims through the reference, so the caller gets the trimmed text back.
    Dato = Dato.trimmed();
    switch (Posicion) {
    case 0:
    case 1:
    case 2:
    case 3:
        return cabecera_.Valida(Dato, Posicion, estado);
    case 4:
        // Only "1" or "0" is accepted; "1" makes fields 5 and 6 required.
        if (Dato.size() != 1 || !Utilidades::Valida_Caracteres(Dato)
            || (Dato != QLatin1String("1") && Dato != QLatin1String("0")))
            return Rechaza(estado, "0129");
        agencia_ = Dato == QLatin1String("1");
        return true;
    case 5:
        // Without an agency, any text passes here, and Guarda writes an empty value in its place.
        if (agencia_ && (Dato.size() != 11 || !Utilidades::Valida_Caracteres(Dato) || !Utilidades::Valida_Ruc(Dato)))
            return Rechaza(estado, "0132");
        return true;
    case 6:
        if (agencia_ && (Dato.isEmpty() || Dato.size() > 40 || !Utilidades::Es_Alfanumerico(Dato)))
            return Rechaza(estado, "0133");
        return true;
    case 7:
        // An empty document gets its own code, before the length and content code.
        if (Dato.isEmpty())
            return Rechaza(estado, "0155");
        if (Dato.size() > 15 || !ModImportacion::Cadena_Todos(Dato, false))
            return Rechaza(estado, "0135");
        return true;
    case 8: return ImportacionExp::Nombre_Valido(Dato, false) || Rechaza(estado, "0136");
    case 9: return ImportacionExp::Nombre_Valido(Dato, true) || Rechaza(estado, "0137");
    case 10: return ImportacionExp::Nombre_Valido(Dato, false) || Rechaza(estado, "0138");
    // The guest's own code for the second name, apart from the residence
    // country's.
    case 11: return ImportacionExp::Nombre_Valido(Dato, true) || Rechaza(estado, "0202");
    case 12:
    case 13: {
        // Field 12 is the issuing country and field 13 the residence. A well-formed two-character
        // code missing from the catalogue gives 0142 at field 12 and 0140 at field 13.
        const bool emision = Posicion == 12;
        if (Dato.size() != 2 || !Utilidades::Valida_Codigo(Dato))
            return Rechaza(estado, emision ? "0141" : "0139");
        if (!paises_.contains(Dato))
            return Rechaza(estado, emision ? "0142" : "0140");
        return true;
    }
    case 14: return Valida_Fecha_Campo(Dato, QStringLiteral("0153"), ingresoPais_, estado);
    case 15:
        // The arrival may be the day of the entry into the country.
        return Valida_Fecha_Campo(Dato, QStringLiteral("0146"), ingreso_, estado) && ingreso_ >= ingresoPais_;
    case 16:
        // A departure before the country entry fails with "0147".
        if (!Valida_Fecha_Campo(Dato, QStringLiteral("0147"), salida_, estado) || salida_ < ingresoPais_)
            return false;
        if (ingreso_ > salida_)
            return Rechaza(estado, "0148");
        // The whole stay counts, also across the end of a year.
        if (ingresoPais_.daysTo(salida_) > DiasEstadia)
            return Rechaza(estado, "0149");
        return true;
    default:
        return true;
    }
}

bool Transferencia_EXP_Hospedaje::Existe_Turista(const QString& sPeriodo, const QString& sDocumento,
                                                 const QString& sFechaIngreso)
{
    // The voucher is matched by period and the correlative found by the head, not by series and
    // number. The arrival text "yyyyMMdd" becomes a date, and date() compares only the day part of
    // the stored value.
    return contexto_.Conexion
               .scalar(QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? "
                                      "AND Num_correl = ? AND Num_Pasaporte = ? AND date(Fec_Ingreso) = ?"),
                       {sPeriodo, cabecera_.correlativo(), sDocumento,
                        QDate::fromString(sFechaIngreso, QStringLiteral("yyyyMMdd"))})
               .toLongLong()
           > 0;
}

void Transferencia_EXP_Hospedaje::Actualiza_Hospedaje()
{
    using namespace ImportacionExportaciones;
    // The guests stay with their type.
    Escribe_Exportacion({{QStringLiteral("Tip_Exportacion"), QStringLiteral("08")}},
                        ColumnasT12 + ColumnasDUA + QStringList{TipoCambio, ConstanciaSwap} + ColumnasSwap,
                        {EstadoOperador, EstadoSwap}, false);
}

bool Transferencia_EXP_Hospedaje::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    // Checked before the transaction opens, so a duplicate writes nothing.
    if (Existe_Turista(campos[0], campos[7], campos[15]))
        return Rechaza(estado, "0228");
    db::Connection& base = contexto_.Conexion;
    // The insert and the export row update are committed together only at the end.
    db::Transaction transaccion(base);
    // Stores the dates parsed during validation, not the raw field text, and the correlative from
    // the head.
    base.execute(QStringLiteral("INSERT INTO TMP_F0463HOSPEDAJE (PeriodoCDP, Num_Correl, ind_agencia, Num_ruc_agencia, "
                                "Des_agencia, Num_Pasaporte, Des_Ape_Pat, Des_Ape_Mat, Des_Pri_Nom, Des_Seg_Nom, "
                                "Cod_Pais_Emi, Cod_Pais_Res, Fec_IngPais, Fec_Ingreso, Fec_Salida) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {campos[0], cabecera_.correlativo(), campos[4], agencia_ ? campos[5] : QString(),
                  agencia_ ? campos[6] : QString(), campos[7], campos[8], campos[9], campos[10], campos[11],
                  campos[12], campos[13], ingresoPais_, ingreso_, salida_});
    Actualiza_Hospedaje();
    transaccion.commit();
    return true;
}

} // namespace ImportacionHospedaje
