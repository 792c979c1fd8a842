/*
 * Imports swap lines (".swp", 10 fields), each naming a voucher, a certificate number, a bank, an
 * execution date, a quantity, a unit and a responsible RUC. Fields 0 to 3 go to the shared voucher
 * head. Bank and unit codes are checked against catalogues 004 and 509, read once in Inicia.
 * Guarda makes the voucher's export row type "06" with the certificate and swap columns. It clears
 * the other kinds' columns through Graba_Exportacion's own transaction.
 */
#include "ImportacionSWP.h"

#include "ModGen01.h"
#include "Utilidades.h"
#include "values/Values.h"

#include <QDate>

namespace ImportacionSWP {

namespace {

using ImportacionExp::EstadoCorrida;
using namespace ImportacionExportaciones;

const QString EtiquetaFecha = QStringLiteral("fecha de ejecución SWAP");
const QString EtiquetaRuc = QStringLiteral("RUC del responsable de la operación");

// The certificate number and the quantity: present, of at most `largo`
// digits, not zero; the four codes in that order.
bool Prueba_Cifra(const QString& dato, int largo, const char* const (&codigos)[4], EstadoCorrida& estado)
{
    // The order of the tests picks the code. For example, "000" passes the presence, length and
    // character tests and gets the fourth code.
    if (dato.isEmpty())
        return Rechaza(estado, QLatin1String(codigos[0]));
    if (dato.size() > largo)
        return Rechaza(estado, QLatin1String(codigos[1]));
    if (!Utilidades::Valida_Caracteres(dato))
        return Rechaza(estado, QLatin1String(codigos[2]));
    if (vb::Val(dato) == 0)
        return Rechaza(estado, QLatin1String(codigos[3]));
    return true;
}

// The bank and the unit: present, two characters, one of the codes.
bool Prueba_Codigo(const QString& dato, const QStringList& codigos, const char* const (&errores)[3],
                   EstadoCorrida& estado)
{
    if (dato.isEmpty())
        return Rechaza(estado, QLatin1String(errores[0]));
    if (dato.size() != 2)
        return Rechaza(estado, QLatin1String(errores[1]));
    // Whole codes: a piece such as "2-" of the joined list is none.
    if (!codigos.contains(dato))
        return Rechaza(estado, QLatin1String(errores[2]));
    return true;
}

QStringList Codigos(ContextoExp& contexto, const char* catalogo)
{
    return ModGen01::Get_Lista_Codigos(contexto, QLatin1String(catalogo), 1, 2).split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

} // namespace

const ImportacionExp::Clase& Transferencia_EXP_SWAP::clase() const
{
    static const ImportacionExp::Clase clase = [] {
        // The shared export settings with 10 fields.
        ImportacionExp::Clase c = Clase_Exportacion("SWAP", ".swp", 10, "SWP", "CDP028");
        // A line without its final "|" fails the field count instead.
        c.pasoFinLinea = false;
        return c;
    }();
    return clase;
}

void Transferencia_EXP_SWAP::Inicia(EstadoCorrida& estado)
{
    (void)estado;
    bancos_ = Codigos(contexto_, "004");
    unidades_ = Codigos(contexto_, "509");
}

bool Transferencia_EXP_SWAP::Valida_Transf_Exp_SWP(QString& Dato, int Posicion, EstadoCorrida& estado)
{
    Dato = Dato.trimmed();
    switch (Posicion) {
    case 0:
    case 1:
    case 2:
    case 3:
        return cabecera_.Valida(Dato, Posicion, estado);
    case 4:
        return Prueba_Cifra(Dato, 8, {"0180", "0181", "0182", "0183"}, estado);
    case 5:
        return Prueba_Codigo(Dato, bancos_, {"0184", "0185", "0186"}, estado);
    case 6: {
        // Set first, so every code this field gives names the execution date.
        estado.sEtiqueta = EtiquetaFecha;
        // Length 10, a real dd/MM/yyyy date and the fixed range all give "0104".
        if (Dato.size() != 10 || !QDate::fromString(Dato, QStringLiteral("dd/MM/yyyy")).isValid()
            || !Utilidades::Fecha_En_Rango(Dato, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
            return Rechaza(estado, QStringLiteral("0104"));
        if (!ModGen01::Valida_Fecha_Sistema(Dato))
            return Rechaza(estado, QStringLiteral("0105"));
        ModGen01::FechasReferencia referencias;
        referencias.emision = cabecera_.fechaEmision();
        // Cleared first, so the text added to "0106" comes only from this check against the
        // voucher's issue date and the declared period.
        contexto_.MensajeValidacion.clear();
        if (!ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, QStringLiteral("SWAP"), Dato, EtiquetaFecha, true,
                                    QString(), referencias))
            return Rechaza(estado, QStringLiteral("0106") + contexto_.MensajeValidacion);
        return true;
    }
    case 7:
        return Prueba_Cifra(Dato, 15, {"0187", "0188", "0189", "0190"}, estado);
    case 8:
        return Prueba_Codigo(Dato, unidades_, {"0191", "0192", "0193"}, estado);
    case 9:
        // Only length and characters refuse the line. The RUC check itself only sets EstadoSwap in
        // Guarda.
        estado.sEtiqueta = EtiquetaRuc;
        if (Dato.size() != 11)
            return Rechaza(estado, QStringLiteral("0194"));
        if (!Utilidades::Valida_Caracteres(Dato))
            return Rechaza(estado, QStringLiteral("0195"));
        return true;
    default:
        return true;
    }
}

bool Transferencia_EXP_SWAP::Guarda(const QStringList& campos, EstadoCorrida& estado)
{
    (void)estado;
    QList<std::pair<QString, QVariant>> valores = {{QStringLiteral("Tip_Exportacion"), QStringLiteral("06")},
                                                   {ConstanciaSwap, campos[4]}};
    // ColumnasSwap lists bank, date, quantity, unit and RUC in the order of fields 5 to 9.
    for (int i = 0; i < ColumnasSwap.size(); ++i)
        valores.append({ColumnasSwap[i], campos[5 + i]});
    // As the export-detail window stores it: 1 for a RUC that fails its check.
    valores.append({EstadoSwap, Utilidades::Valida_Ruc(campos[9]) ? 0 : 1});
    // The certificate's own columns stay as this line sets them.
    Graba_Exportacion(valores, ColumnasT12 + ColumnasDUA + QStringList{TipoCambio}, {EstadoOperador});
    return true;
}

} // namespace ImportacionSWP
