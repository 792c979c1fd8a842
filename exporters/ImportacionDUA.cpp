/*
 * Imports the DUA register, one customs declaration per line, into TMP_F0463DUA, and serves the
 * DUA lookups of other imports. Clase_DUA describes the kind to the generic run. Inicia loads the
 * customs-office codes and clears the kept shipment date. Valida_Transf_DUA then checks the fields
 * in position order, keeping a passed shipment date (field 3) as the reference for the
 * regularisation-date check (field 4). Guarda refuses a DUA number already stored, otherwise
 * inserts the row. Each refusal leaves its code in estado.sCodError for the log.
 */
#include "ImportacionDUA.h"

#include "Catalogos.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "db/Transaction.h"
#include "values/Values.h"

#include <QDate>

namespace ImportacionDUA {

namespace {

// Qt pattern of exactly 10 characters, for example "05/03/2024".
const QString FormatoFecha = QStringLiteral("dd/MM/yyyy");
// Existe_DUA reads the columns by position, so their order here is the order of its outputs.
const QString SelectDUA = QStringLiteral("SELECT fec_embarque, fec_dua, Mto_fob FROM TMP_F0463DUA WHERE num_dua = ?");

// Returns false so a check can refuse with a single "return Rechaza(...)".
bool Rechaza(ImportacionExp::EstadoCorrida& estado, const QString& codigo)
{
    estado.sCodError = codigo;
    return false;
}

// Anything but 10 characters, such as "5/3/2024", gives an invalid date without being parsed.
QDate Fecha(const QString& texto)
{
    return texto.size() == 10 ? QDate::fromString(texto, FormatoFecha) : QDate();
}

// An empty field fails here whatever Es_Numerico would say of it.
bool Digitos(const QString& texto)
{
    return !texto.isEmpty() && ModGen01::Es_Numerico(texto);
}

// The year of the DUA against the declared period: December admits the
// next year, January the previous one.
bool Valida_Anho(const QString& anho, const QString& periodo, ImportacionExp::EstadoCorrida& estado)
{
    // Example with period "202412": "2024" and "2025" pass and "2023" gives 0110. With "202401",
    // "2023" passes. With "202406", anything but "2024" gives 0111.
    if (!Digitos(anho) || anho.size() != 4)
        return Rechaza(estado, QStringLiteral("0109"));
    const int valor = anho.toInt();
    const int declarado = periodo.left(4).toInt();
    const QString mes = periodo.mid(4, 2);
    if (mes == QLatin1String("12")) {
        if (valor != declarado && valor != declarado + 1)
            return Rechaza(estado, QStringLiteral("0110"));
    } else if (mes == QLatin1String("01")) {
        if (valor != declarado && valor != declarado - 1)
            return Rechaza(estado, QStringLiteral("0124"));
    } else if (valor != declarado) {
        return Rechaza(estado, QStringLiteral("0111"));
    }
    return true;
}

} // namespace

// Built once, on the first call, and shared by every Transferencia through clase().
const ImportacionExp::Clase& Clase_DUA()
{
    static const ImportacionExp::Clase clase = [] {
        ImportacionExp::Clase c;
        c.clave = QStringLiteral("DUA");
        c.extension = QStringLiteral(".dua");
        c.campos = 6;
        c.camposClave = 3;
        c.pasoFinLinea = true;
        c.cuentaCampos = false;
        c.codigoReporte = QStringLiteral("CDP016");
        c.lista = ImportacionExp::Lista::DUA;
        return c;
    }();
    return clase;
}

void Transferencia::Inicia(ImportacionExp::EstadoCorrida& estado)
{
    (void)estado;
    // Catalogue 508 comes back as one dash-separated text; empty pieces are dropped so they never
    // match an office code.
    aduanas_ = ModGen01::Get_Lista_Codigos(contexto_, QStringLiteral("508"), 1, 3)
                   .split(QLatin1Char('-'), Qt::SkipEmptyParts);
    // Without this, a shipment date from an earlier run could serve as the reference for the first
    // line's regularisation date.
    fechaEmbarque_.clear();
}

bool Transferencia::Valida_Fecha(const QString& campo, const QString& regla, const QString& etiqueta,
                                 ImportacionExp::EstadoCorrida& estado)
{
    // The label is set before any refusal so Mensaje_Codigo can put it into messages such as 0104.
    estado.sEtiqueta = etiqueta;
    if (!Fecha(campo).isValid())
        return Rechaza(estado, QStringLiteral("0104"));
    ModGen01::FechasReferencia referencias;
    referencias.embarque = fechaEmbarque_;
    // Cleared so that a refusal carries only this check's text after "0106", which Mensaje_Codigo
    // shows instead of a catalogue message.
    contexto_.MensajeValidacion.clear();
    if (!ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, regla, campo, etiqueta, true, QString(), referencias))
        return Rechaza(estado, QStringLiteral("0106") + contexto_.MensajeValidacion);
    return true;
}

bool Transferencia::Valida_Transf_DUA(QString& campo, int posicion, ImportacionExp::EstadoCorrida& estado)
{
    // Trimmed in place, so Guarda stores the trimmed value.
    campo = campo.trimmed();
    switch (posicion) {
    case 0:
        if (!Digitos(campo) || campo.size() != 3)
            return Rechaza(estado, QStringLiteral("0101"));
        if (!aduanas_.contains(campo))
            return Rechaza(estado, QStringLiteral("0102"));
        return true;
    case 1:
        return Valida_Anho(campo, contexto_.sPeriodo, estado);
    case 2:
        if (!Digitos(campo) || campo.size() > 6)
            return Rechaza(estado, QStringLiteral("0103"));
        return true;
    case 3:
        // Cleared first so that a refused shipment date leaves no reference for the check at 4.
        fechaEmbarque_.clear();
        if (!Valida_Fecha(campo, QStringLiteral("EMBARQUE"), QStringLiteral("Fecha de Embarque"), estado))
            return false;
        fechaEmbarque_ = campo;
        return true;
    case 4:
        return Valida_Fecha(campo, QStringLiteral("DUA"), QStringLiteral("Fecha de regularización"), estado);
    case 5: {
        estado.sEtiqueta = QStringLiteral("Valor FOB ");
        // Up to 10 integer digits; an empty code means the amount passed.
        const QString codigo = ImportacionExp::Prueba_Importe(campo, 10);
        return codigo.isEmpty() || Rechaza(estado, codigo);
    }
    default:
        return true;
    }
}

bool Transferencia::Guarda(const QStringList& campos, ImportacionExp::EstadoCorrida& estado)
{
    // The duplicate check uses the same composed number that is stored as num_dua, so "123" and
    // "000123" count as the same DUA.
    if (!Not_Seek(contexto_, campos[0], campos[1], campos[2]))
        return Rechaza(estado, ImportacionExp::Duplicado);
    const QString aduana =
        ModFuncionesGenerales::Get_Funcion_Param(contexto_, QStringLiteral("508"), campos[0], 30, 1);
    // If execute throws, commit is skipped and the exception reaches Procesa_Linea, where a
    // duplicate key becomes a rejection.
    db::Transaction transaccion(contexto_.Conexion);
    contexto_.Conexion.execute(
        QStringLiteral("INSERT INTO TMP_F0463DUA (num_dua, fec_embarque, fec_dua, Mto_FOB, Aduana) VALUES (?, ?, ?, ?, ?)"),
        {Numero_DUA(campos[0], campos[1], campos[2]), Fecha(campos[3]), Fecha(campos[4]),
         vb::Format(campos[5], QStringLiteral("#########0.00")), aduana});
    transaccion.commit();
    return true;
}

QString Numero_DUA(const QString& aduana, const QString& anho, const QString& correlativo)
{
    // Example: "118", "2024" and "123" give "1182024000123".
    return aduana + anho + Utilidades::Rellena_Izquierda(correlativo, 6, QStringLiteral("0"));
}

bool Not_Seek(ContextoExp& contexto, const QString& aduana, const QString& anho, const QString& correlativo)
{
    return contexto.Conexion
               .scalar(QStringLiteral("SELECT count(*) AS nReg FROM TMP_F0463DUA WHERE num_dua = ?"),
                       {Numero_DUA(aduana, anho, correlativo)})
               .toLongLong()
           == 0;
}

bool Existe_DUA(ContextoExp& contexto, const QString& numero, QString& fechaEmbarque, QString& fechaDua,
                Currency& fob)
{
    // Only the first row is read; with none, the output arguments are left untouched.
    const db::Recordset fila = contexto.Conexion.query(SelectDUA, {numero});
    if (fila.recordCount() == 0)
        return false;
    fechaEmbarque = vb::Format(fila.valueAt(0, 0).toDate(), QStringLiteral("dd/mm/yyyy"));
    fechaDua = vb::Format(fila.valueAt(0, 1).toDate(), QStringLiteral("dd/mm/yyyy"));
    // A FOB value whose text does not parse gives a default Currency.
    fob = Currency::parse(db::Recordset::textOf(fila.valueAt(0, 2))).value_or(Currency());
    return true;
}

} // namespace ImportacionDUA
