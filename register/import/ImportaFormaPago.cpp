/*
 * Imports payment-means lines into FORMA_PAGO for purchases already registered under the captured
 * RUC and period. The run checks the whole file and loads the catalogue lists, then reads each
 * line field by field. After the seventh field it finds the purchase, and after the twelfth it
 * applies the amount and duplicate rules and writes the row in its own transaction. The lookups
 * share state in a fixed order: Get_Correl_CDP sets sFechaEmisionCDP, which Get_monto_CDP needs
 * for the exchange rate, and Get_monto_CDP sets sMonedaCDP and bCDPMenorMonto, which aplicaPago
 * then reads.
 */
#include "ImportaFormaPago.h"

#include "CheckCode.h"
#include "ImpRepCyV.h"
#include "ImportaCyV.h"
#include "ModCyV.h"
#include "ModImporta.h"
#include "Utilidades.h"
#include "db/DbError.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

namespace {

// Fields per line: the whole-file check requires this many "|" on each line, and a line is
// complete once its twelfth field is read.
const int CamposArchivo = 12;

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// A stored amount; empty or absent counts 0, and a text that is no plain
// amount by its leading number.
Currency montoDe(const QVariant& valor)
{
    const QString leido = texto(valor).trimmed();
    if (leido.isEmpty())
        return {};
    if (const auto monto = Currency::parse(leido))
        return *monto;
    return Currency::fromDouble(vb::Val(leido));
}

// "dd/mm/yyyy" as a date; an invalid date for anything else.
QDate fechaDe(const QString& dia)
{
    return QDate::fromString(dia.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Exact match of the value against any of the codes.
bool en(const QString& valor, std::initializer_list<const char*> codigos)
{
    for (const char* codigo : codigos) {
        if (valor == QLatin1String(codigo))
            return true;
    }
    return false;
}

} // namespace

// sTipoCarga "F" names the run's title and is copied into the context for the error report; the
// file prefix is written separately in the run.
ImportaFormaPago::ImportaFormaPago(ContextoCyV& contexto, const QString& carpeta)
    : contexto_(contexto)
    , carpeta_(carpeta)
    , valida_(contexto, estado_)
{
    estado_.sTipoCarga = QStringLiteral("F");
    estado_.sRuc = contexto.sRucImporta;
    estado_.sNombre = contexto.sNombreImporta;
    estado_.sPeriodo = contexto.sPeriodoImporta;
}

QString ImportaFormaPago::ArchivoLog() const
{
    return ModImporta::Archivo_Log(carpeta_, estado_.sRuc, estado_.sPeriodo);
}

QString ImportaFormaPago::ArchivoErr() const
{
    return ModImporta::Archivo_Err(carpeta_, estado_.sRuc, estado_.sPeriodo);
}

// ---- The run ------------------------------------------------------------------------

void ImportaFormaPago::Transferencia_Forma_de_pago()
{
    // Built with the import's RUC and period and kept alive, by scope, until the run returns on
    // any path.
    const ModImporta::Contexto_Carga importado(contexto_, estado_.sRuc, estado_.sPeriodo);
    transferidos_ = 0;
    rechazados_ = 0;
    estado_.bDetenerCarga = false;
    estado_.bLogIniciado = false;
    estado_.bEnProceso = true;
    contexto_.CarpetaTemporal = QDir::cleanPath(carpeta_);
    contexto_.RutaTemporal = contexto_.CarpetaTemporal + QLatin1Char('/');

    const QString titulo = ModImporta::Titulo_Carga(estado_.sTipoCarga);
    const QString archivo =
        ModImporta::Busca_Archivo(carpeta_, QStringLiteral("F") + estado_.sRuc + estado_.sPeriodo + QStringLiteral(".TXT"));
    // Refuses the whole file: shows the box, zeroes both labels and marks the run as no longer in
    // process; it returns void, so "return rechazaArchivo(...)" also ends the run.
    const auto rechazaArchivo = [&](const QString& mensaje) {
        ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, titulo);
        lblTransferidos_ = QStringLiteral("0          Reg. Transferidos");
        lblRechazados_ = QStringLiteral("0          Reg. Rechazados");
        estado_.bEnProceso = false;
    };
    if (archivo.isEmpty())
        return rechazaArchivo(QStringLiteral("El archivo no se encuentra en el directorio especificado"));
    const ModImporta::ArchivoLeido leido = ModImporta::Lee_Archivo(archivo);
    if (!leido.abierto) {
        ModImporta::Errores_Transferencia(estado_, {53, QStringLiteral("No se ha encontrado el archivo")});
        return;
    }
    if (!leido.rechazo.isEmpty())
        return rechazaArchivo(leido.rechazo);
    const QStringList lineas = ansi::splitLines(leido.bytes);
    // Before any lookup, each line before the first blank one must hold exactly twelve "|" and end
    // in one.
    if (!ImportaCyV::CuentaPye1(lineas, CamposArchivo))
        return rechazaArchivo(QStringLiteral("El archivo de importación no tiene el número de campos correctos"));

    // ImportaCyV is used here only for its catalogue lookups. Catalogue 944 comes from this
    // class's Carga_Param_medio, which keeps only codes marked usable. Any failure ends the run
    // before a single line is read.
    try {
        ImportaCyV listas(contexto_, carpeta_);
        estado_.sListaCDP01 = listas.Carga_CDP(QStringLiteral("01"));
        estado_.sListaCDP02 = listas.Carga_CDP(QStringLiteral("02"));
        estado_.sLista506 = listas.Carga_Param(QStringLiteral("506"));
        estado_.sLista944 = Carga_Param_medio(QStringLiteral("944"));
        estado_.sLista508 = listas.Carga_Param(QStringLiteral("508"));
    } catch (...) {
        ModImporta::Errores_Transferencia(estado_, ModImporta::Fallo_Actual());
        return;
    }
    contexto_.EnTransaccion = false;
    // A false answer ends the run at once, skipping the final counts and termina, so no closing
    // message or report appears.
    for (const QString& linea : lineas) {
        if (!procesaLinea(linea))
            return;
        muestraCuentas();
        if (avance_.debido())
            avance_.informa();
    }
    estado_.bEnProceso = false;
    // The window shows the final counts before the question and the preview.
    muestraCuentas();
    avance_.informa();
    termina(archivo);
}

// False when the run must end after this line.
bool ImportaFormaPago::procesaLinea(const QString& linea)
{
    // The log's sort key is the first seven fields joined by spaces, i.e. the purchase's key; a
    // line without "|" uses its trimmed text.
    QString orden;
    if (linea.contains(QLatin1Char('|'))) {
        QStringList claves;
        for (int campo = 0; campo < 7; ++campo)
            claves << ModCyV::Get_Campo(linea, QString::number(campo));
        orden = claves.join(QLatin1Char(' '));
    } else {
        orden = linea.trimmed();
    }
    // Per-line state is cleared so that codes and the means or bank of the previous line do not
    // carry over.
    estado_.Reinicia_Linea();
    estado_.sMedioPago.clear();
    estado_.sCodBanco.clear();

    // Restored when a failure undoes a row that was already counted inside the transaction.
    const int transferidosAntes = transferidos_;
    try {
        QStringList campos;
        QString resto = linea;
        qint32 correlativo = 0;
        // Each pass takes the text up to the next "|", uppercased and trimmed, and validates it by
        // its position (from 0) before storing it.
        while (!resto.isEmpty()) {
            const qsizetype barra = resto.indexOf(QLatin1Char('|'));
            QString dato;
            if (barra == 0) {
                resto.remove(0, 1);
            } else if (barra > 0) {
                dato = resto.left(barra).toUpper().trimmed();
                resto.remove(0, barra + 1);
            }
            if (!valida_.Val_Transf_Forma_Pagos(dato, int(campos.size())))
                return rechaza(linea, orden);
            campos << dato;
            // Fields 1 to 6 form the purchase key. Serie and number are first turned into their
            // stored form, and campos[5] is passed writable so the document type becomes its key
            // form. A missing purchase is refused with 0311.
            if (campos.size() == 7) {
                QString serie = campos.at(2);
                QString numero = campos.at(3);
                ModImporta::Serie_Numero_Almacenados(true, campos.at(1), serie, numero);
                correlativo = Get_Correl_CDP(campos.at(1), serie, numero, campos.at(4), campos[5], campos.at(6));
                if (correlativo == 0)
                    return rechaza(linea, orden, "0311");
            }
            // An accepted line answers true; a refused one answers rechaza's result, which is
            // false only when the log cannot be written.
            if (campos.size() == CamposArchivo)
                return aplicaPago(correlativo, campos) || rechaza(linea, orden);
        }
        // The line ran out of "|" before twelve fields were read.
        return rechaza(linea, orden, "0463");
    } catch (...) {
        const ModImporta::FalloCarga fallo = ModImporta::Fallo_Actual();
        if (!ModImporta::Errores_Transferencia(estado_, fallo))
            return false;
        transferidos_ = transferidosAntes;
        return rechaza(linea, orden);
    }
}

// The payment rules of a complete line, then its row; false, with the code
// set, when a rule refuses it.
bool ImportaFormaPago::aplicaPago(qint32 correlativo, const QStringList& campos)
{
    const auto falla = [this](const char* codigo) {
        estado_.sCodError = QString::fromLatin1(codigo);
        return false;
    };
    // Pads the means code to three digits, e.g. "9" becomes "009".
    const QString medio = Utilidades::Rellena_Izquierda(campos.at(7), 3, QStringLiteral("0"));
    const Currency monto = montoDe(campos.at(11)).roundHalfAwayFromZero(2);
    const std::optional<Currency> total = Get_monto_CDP(correlativo);
    // No total means no selling rate was found; Get_monto_CDP has already set 0170 with the date,
    // so no code is set here.
    if (!total)
        return false;
    // A purchase at or under the small-amount threshold may only be paid by the listed means; any
    // other means is refused with 0313.
    if (bCDPMenorMonto && !en(medio, {"003", "007", "009", "011", "098"}))
        return falla("0313");
    if (Existe_MEDIO_PAGO(correlativo, medio, campos.at(8), campos.at(9), campos.at(10)))
        return falla("0312");
    // Overwritten by Get_monto_MEDIO_PAGO with the highest stored payment number plus one.
    qint32 siguiente = 1;
    const Currency pagado = Get_monto_MEDIO_PAGO(correlativo, siguiente);
    const bool dolares = sMonedaCDP == QLatin1String("D");
    // A soles purchase's limit is its total. A dollar purchase's limit is its soles total
    // multiplied by Currency::fromScaled(10500) and rounded to four decimals. Example in soles:
    // total 1000, stored 600, new 500 gives 1100 > 1000, so the line is refused with 0315.
    const Currency limite = dolares ? total->multipliedBy(Currency::fromScaled(10500)).roundHalfAwayFromZero(4) : *total;
    // Dollar purchases of payment types 07, 87, 91 and 97 skip the limit check.
    const bool sinLimite = dolares && en(campos.at(1), {"07", "87", "91", "97"});
    if (!sinLimite && pagado + monto > limite)
        return falla("0315");

    // Each accepted line commits alone. transferidos_ is raised inside the transaction, which is
    // why procesaLinea restores it on failure.
    ModCyV::En_Transaccion(contexto_, [&] {
        ++transferidos_;
        db::Recordset fila = contexto_.Conexion.newRecord(QStringLiteral("FORMA_PAGO"));
        const QDate fecha = fechaDe(campos.at(10));
        fila.setValue(QStringLiteral("Tip_doc_d"), ModCyV::TipoRuc);
        fila.setValue(QStringLiteral("Doc_id_d"), estado_.sRuc);
        fila.setValue(QStringLiteral("Periodo"), estado_.sPeriodo);
        fila.setValue(QStringLiteral("Num_correl"), correlativo);
        fila.setValue(QStringLiteral("Num_corr_pago"), siguiente);
        fila.setValue(QStringLiteral("Cod_pago"), medio);
        fila.setValue(QStringLiteral("Cod_banco"), campos.at(8));
        fila.setValue(QStringLiteral("Num_operac"), campos.at(9));
        // A date that is not dd/mm/yyyy is stored as null.
        fila.setValue(QStringLiteral("Fec_operac"), fecha.isValid() ? QVariant(fecha) : QVariant());
        fila.setValue(QStringLiteral("Mto_operac"), monto.toFixed(2));
        // Computed from the row as filled, so every other field must be set before this call.
        fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 5));
        contexto_.Conexion.insert(QStringLiteral("FORMA_PAGO"), fila);
        return true;
    });
    return true;
}

// Without a code, the one left by the validator, aplicaPago or Get_monto_CDP is logged. A false
// answer means the log could not be written, and the caller ends the run.
bool ImportaFormaPago::rechaza(const QString& linea, const QString& orden, const char* codigo)
{
    ++rechazados_;
    if (codigo)
        estado_.sCodError = QString::fromLatin1(codigo);
    if (!ModImporta::GraboLog(estado_, ArchivoLog(), linea, ArchivoErr(), orden))
        return false;
    return true;
}

void ImportaFormaPago::muestraCuentas()
{
    lblTransferidos_ = QString::number(transferidos_) + QStringLiteral(" Transferidos");
    lblRechazados_ = QString::number(rechazados_) + QStringLiteral(" Rechazados");
}

void ImportaFormaPago::termina(const QString& archivo)
{
    // Without refusals only the success box is shown. Otherwise the import is copied back into the
    // context, nTotalLineas is set to the refused count, and the report is built and shown only on
    // Yes.
    if (rechazados_ < 1) {
        ui::MsgBox(QStringLiteral("Archivo : ") + archivo + QStringLiteral(" transferido"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Mensaje"));
        return;
    }
    const ui::Answer respuesta = ui::MsgBox(QStringLiteral("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ")
                                                + ArchivoLog() + QStringLiteral("\n¿Desea Visualizar Reporte de errores?"),
                                            ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmar"), 2);
    contexto_.sTipoImporta = estado_.sTipoCarga;
    contexto_.sRucImporta = estado_.sRuc;
    contexto_.sNombreImporta = estado_.sNombre;
    contexto_.sPeriodoImporta = estado_.sPeriodo;
    contexto_.nTotalLineas = rechazados_;
    ImpRep::Reporte_Errores(contexto_, estado_.sRuc + estado_.sPeriodo, carpeta_, respuesta == ui::Answer::Yes);
}

// ---- Lookups ------------------------------------------------------------------------

QString ImportaFormaPago::Carga_Param_medio(const QString& sNumero)
{
    // Rows come sorted by Argumento and are joined with a trailing "-", e.g. "001-003-".
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT Argumento FROM PARAM WHERE Numero = ? AND substr(Funcion, 113, 1) = '1' ORDER BY Argumento"),
        {sNumero});
    QString lista;
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        lista += texto(filas.valueAt(fila, 0)) + QLatin1Char('-');
    return lista;
}

qint32 ImportaFormaPago::Get_Correl_CDP(const QString& tipPago, const QString& serie, const QString& numero,
                                        const QString& tipPersona, QString& tipDocSel, const QString& numDocSel)
{
    // Reset first, so a miss leaves 01/01/1899 as the date Get_monto_CDP reads. Only purchases
    // with ind_accion '3' match.
    tipDocSel = ModImporta::Tipo_Documento_Clave(tipDocSel);
    sFechaEmisionCDP = QStringLiteral("01/01/1899");
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT Num_correl, strftime('%d/%m/%Y', fec_emision) FROM COMP_VTA WHERE Doc_id_d = ? AND "
                       "Periodo = ? AND ind_accion = '3' AND tip_pago = ? AND num_serie_cdp = ? AND num_cdp = ? AND "
                       "tip_persona = ? AND tip_docsel = ? AND num_docsel = ? LIMIT 1"),
        {estado_.sRuc, estado_.sPeriodo, tipPago, serie, numero, tipPersona, tipDocSel, numDocSel});
    if (filas.recordCount() == 0 || filas.valueAt(0, 0).isNull())
        return 0;
    const qint32 correlativo = filas.valueAt(0, 0).toInt();
    if (correlativo != 0)
        sFechaEmisionCDP = texto(filas.valueAt(0, 1));
    return correlativo;
}

std::optional<Currency> ImportaFormaPago::Get_monto_CDP(qint32 lNum_Correl)
{
    // Reset before any lookup, so a call that fails leaves the purchase neither small nor in
    // dollars.
    bCDPMenorMonto = false;
    sMonedaCDP.clear();
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros FROM VAL_OPE_IMP WHERE Doc_id_d = ? "
                       "AND Periodo = ? AND num_correl = ?"),
        {estado_.sRuc, estado_.sPeriodo, lNum_Correl});
    // A purchase without amount rows answers a zero total, not nothing. Any positive payment then
    // exceeds the soles limit and is refused with 0315.
    if (filas.recordCount() == 0)
        return Currency();
    // tip_moneda "2" selects dollars; the selling rate is taken for sFechaEmisionCDP, so
    // Get_Correl_CDP must run first.
    const bool dolares = texto(filas.valueAt(0, 0)) == QLatin1String("2");
    Currency tasa = Currency::fromInt(1);
    if (dolares) {
        const QString venta = ModCyV::Get_TipoCambio(contexto_, sFechaEmisionCDP, true);
        const auto leida = Currency::parse(venta.trimmed());
        if (!leida) {
            estado_.sDetalleError = sFechaEmisionCDP;
            estado_.sCodError = QStringLiteral("0170");
            return std::nullopt;
        }
        tasa = *leida;
    }
    const QString emision = ModCyV::Get_FechaEmision(contexto_, estado_.sRuc, estado_.sPeriodo, lNum_Correl);
    Currency suma;
    // Adds the four amount columns over every row, then converts the sum with the rate (1 for
    // soles).
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        for (int columna = 1; columna <= 4; ++columna)
            suma += montoDe(filas.valueAt(fila, columna));
    }
    const Currency total = suma.multipliedBy(tasa);
    // Issues from 2008 use the lower thresholds. Dollars compare the unconverted sum against 1000
    // (1500 before 2008); soles compare the total against 3500 (5000 before 2008). Example: a
    // soles total of 3200 issued in 2010 counts as small.
    const bool reciente = Utilidades::Fecha_En_Rango(emision, QStringLiteral("01/01/2008"), QStringLiteral("01/01/2500"));
    if (dolares) {
        sMonedaCDP = QStringLiteral("D");
        bCDPMenorMonto = suma <= Currency::fromInt(reciente ? 1000 : 1500);
    } else {
        bCDPMenorMonto = total <= Currency::fromInt(reciente ? 3500 : 5000);
    }
    return total;
}

Currency ImportaFormaPago::Get_monto_MEDIO_PAGO(qint32 lNum_Correl, qint32& lCorr_FP)
{
    const db::Recordset filas = contexto_.Conexion.query(
        QStringLiteral("SELECT Mto_operac, Num_corr_pago FROM FORMA_PAGO WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND "
                       "Periodo = ? AND Num_correl = ?"),
        {estado_.sRuc, estado_.sPeriodo, lNum_Correl});
    Currency suma;
    qint32 mayor = 0;
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        suma += montoDe(filas.valueAt(fila, 0));
        mayor = std::max(mayor, filas.valueAt(fila, 1).toInt());
    }
    // Stored numbers 1 and 2 give 3; no stored payments give 1.
    lCorr_FP = mayor + 1;
    return suma;
}

bool ImportaFormaPago::Existe_MEDIO_PAGO(qint32 lNum_Correl, const QString& sTip_MEDIOPAGO, const QString& sCodBanco,
                                         const QString& sNroOperacion, const QString& sFechaMEDIOPAGO)
{
    // Duplicate rules: means 011 compares the date, 009 only the means, and others the bank and
    // operation number, plus the date when the bank is "99". "IS ?" lets a null date match a
    // stored null.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGO WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? "
                                 "AND Num_correl = ? AND Cod_pago = ?");
    QVariantList valores = {estado_.sRuc, estado_.sPeriodo, lNum_Correl, sTip_MEDIOPAGO};
    const QString fecha = fechaDe(sFechaMEDIOPAGO).toString(Qt::ISODate);
    const QString porFecha = QStringLiteral(" AND date(Fec_operac) IS ?");
    const QVariant valorFecha = fecha.isEmpty() ? QVariant() : QVariant(fecha);
    if (sTip_MEDIOPAGO == QLatin1String("011")) {
        sql += porFecha;
        valores << valorFecha;
    } else if (sTip_MEDIOPAGO != QLatin1String("009")) {
        sql += QStringLiteral(" AND Cod_banco = ? AND Num_operac = ?");
        valores << sCodBanco << sNroOperacion;
        if (sCodBanco == QLatin1String("99")) {
            sql += porFecha;
            valores << valorFecha;
        }
    }
    return contexto_.Conexion.query(sql, valores).valueAt(0, 0).toInt() > 0;
}
