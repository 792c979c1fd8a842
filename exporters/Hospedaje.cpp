/*
 * Lists the lodging rows of one export voucher from TMP_F0463HOSPEDAJE in a grid and the voucher's
 * tourists from TMP_F0463TURISTA. Sentencia_Hospedaje fixes the column order, and the Columna
 * positions, Arregla_Grilla and Fila_Actual all depend on that order. Carga_Hospedaje binds the
 * grid and fills the count label. Elimina_Hospedaje is given the row that Fila_Actual returns, so
 * the passport and the "dd/mm/yyyy" entry date it matches come from that same statement.
 */
#include "Hospedaje.h"

#include "ModFuncionesGenerales.h"
#include "ModuloExp.h"
#include "controls/DataControl.h"
#include "db/Transaction.h"
#include "ui/GridDelegate.h"
#include "ui/MsgBox.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace Hospedaje {

namespace {

// The work table whose rows Cuenta_Registros counts for the label; the statements below name it
// directly.
const QString Tabla = QStringLiteral("TMP_F0463HOSPEDAJE");

// The agency answer as the list shows it.
class DelegadoAgencia : public ui::GridDelegate {
public:
    using ui::GridDelegate::GridDelegate;
    // Stored "1" and "0", with spaces trimmed, show as "SI" and "NO"; anything else, such as an
    // empty or null value, falls back to the base delegate's text.
    QString displayText(const QVariant& valor, const QLocale& locale) const override
    {
        const QString texto = valor.toString().trimmed();
        if (texto == QLatin1String("1"))
            return QStringLiteral("SI");
        if (texto == QLatin1String("0"))
            return QStringLiteral("NO");
        return ui::GridDelegate::displayText(valor, locale);
    }
};

// Reads the grid's "dd/MM/yyyy" text; text in any other shape gives an invalid QDate.
QDate comoFecha(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// strftime returns each date as "dd/mm/yyyy" text, and each country code is joined to its name in
// catalogue 510 of PARAM, so the list carries both the codes and the names. Ordering by passport,
// then by entry date, keeps the stays of one passport together.
SentenciaSQL Sentencia_Hospedaje(const ModuloExp::ComprobanteExp& comprobante)
{
    return {QStringLiteral(
                "SELECT h.Num_ruc_agencia AS Num_Ruc_agencia, h.Des_agencia AS Des_Agencia, h.Num_Pasaporte,"
                " h.Des_Ape_Pat, h.Des_Ape_Mat, h.Des_Pri_Nom, h.Des_Seg_Nom, '' AS Num_Dias, h.Cod_Pais_Emi,"
                " h.Cod_Pais_Res AS Cod_Pais_res, strftime('%d/%m/%Y', h.Fec_Ingreso) AS Fec_Ingreso1,"
                " strftime('%d/%m/%Y', h.Fec_Salida) AS Fec_Salida1,"
                " (SELECT Funcion FROM PARAM WHERE Numero = '510' AND Argumento = h.Cod_Pais_Emi) AS Des_pais1,"
                " (SELECT Funcion FROM PARAM WHERE Numero = '510' AND Argumento = h.Cod_Pais_Res) AS Des_pais2,"
                " strftime('%d/%m/%Y', h.Fec_IngPais) AS Fec_ingPais, h.ind_agencia"
                " FROM TMP_F0463HOSPEDAJE h WHERE h.PeriodoCDP = ? AND h.Num_correl = ?"
                " ORDER BY h.Num_Pasaporte, h.Fec_Ingreso"),
            {comprobante.periodoCDP, comprobante.correlativo}};
}

void Carga_Hospedaje(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante,
                     controls::DataControl& datHospedaje, QLabel& cuenta)
{
    ModFuncionesGenerales::Conecta_Adodc(context, Sentencia_Hospedaje(comprobante), datHospedaje);
    // The captions follow the statement's column order, one for each of the 16 columns.
    datHospedaje.model()->setCaptions(
        {QStringLiteral("Número de RUC de la agencia de viajes"), QStringLiteral("Nombre de la agencia de viajes"),
         QStringLiteral("Número de pasaporte"), QStringLiteral("Apellido paterno"), QStringLiteral("Apellido materno"),
         QStringLiteral("Primer nombre"), QStringLiteral("Segundo nombre"),
         QStringLiteral("Número de días de permanencia en el país"), QStringLiteral("Cod_Pais_Emi"),
         QStringLiteral("Cod_Pais_res"), QStringLiteral("Fecha de ingreso al establecimiento de hospedaje"),
         QStringLiteral("Fecha de salida del establecimiento de hospedaje"), QStringLiteral("País de origen"),
         QStringLiteral("País de residencia"), QStringLiteral("Fecha de ingreso al país según pasaporte"),
         QStringLiteral("¿Interviene la agencia de viajes?")});
    const int filas = ModuloExp::Cuenta_Registros(context, Tabla, QStringLiteral("HOSPEDAJE"), comprobante);
    // A count of 0 clears the label instead of showing "Cantidad de registros: 0"; a count of 3
    // shows "Cantidad de registros: 3".
    cuenta.setText(filas == 0 ? QString() : QStringLiteral("Cantidad de registros: ") + QString::number(filas));
}

void Arregla_Grilla(QTableView& grilla)
{
    // Placed by position, so that arranging the list again changes nothing.
    static constexpr Columna Orden[] = {IndAgencia, RucAgencia, DesAgencia, Pasaporte,  ApePat,
                                        ApeMat,     PriNom,     SegNom,     Dias,       DesPaisEmi,
                                        DesPaisRes, FecIngreso, FecSalida,  FecIngPais, PaisEmi,
                                        PaisRes};
    QHeaderView& cabecera = *grilla.horizontalHeader();
    // Fewer than 16 header sections means the grid is not bound to the lodging statement, so no
    // column is moved.
    if (cabecera.count() < Columnas)
        return;
    // Each logical column is found at its current visual place and moved to its slot. For example,
    // the first pass takes IndAgencia (logical 15) from visual 15 to visual 0, and the other
    // columns shift right by one.
    for (int posicion = 0; posicion < Columnas; ++posicion)
        cabecera.moveSection(cabecera.visualIndex(Orden[posicion]), posicion);
    grilla.setColumnHidden(PaisEmi, true);
    grilla.setColumnHidden(PaisRes, true);
    // The delegate is installed only on the first call; later calls keep it rather than create
    // another one owned by the grid.
    if (!grilla.itemDelegateForColumn(IndAgencia))
        grilla.setItemDelegateForColumn(IndAgencia, new DelegadoAgencia(&grilla));
}

QStringList Fila_Actual(controls::DataControl& datHospedaje)
{
    db::Recordset& filas = datHospedaje.recordset();
    // With no rows, or with the cursor before the first row or past the last, there is no current
    // row to read.
    if (filas.recordCount() == 0 || filas.eof() || filas.bof())
        return {};
    QStringList fila;
    // Columns are read by position, which matches Columna because the values come from the select
    // list of Sentencia_Hospedaje.
    for (int columna = 0; columna < Columnas; ++columna)
        fila << db::Recordset::textOf(filas.value(columna));
    return fila;
}

bool Elimina_Hospedaje(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante, bool& bBorra,
                       const QStringList& fila)
{
    // bBorra false means one stay, asked about first; bBorra true means the whole voucher is
    // cleared with no question.
    const bool uno = !bBorra;
    if (uno) {
        if (ui::MsgBox(QStringLiteral("¿Está seguro de Eliminar?. Esta información no podrá ser recuperada"),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Eliminar Registro"))
            != ui::Answer::Yes)
            return false;
        // Setting bBorra on Yes lets the caller see that the question was answered.
        bBorra = true;
    }
    QString sql = QStringLiteral("DELETE FROM TMP_F0463HOSPEDAJE WHERE PeriodoCDP = ? AND Num_Correl = ?");
    QVariantList valores{comprobante.periodoCDP, comprobante.correlativo};
    if (uno) {
        // Only the selected stay: a passport may have several on the voucher.
        sql += QStringLiteral(" AND Num_Pasaporte = ? AND date(Fec_Ingreso) = ?");
        // The entry date is turned from "dd/mm/yyyy" into ISO "yyyy-mm-dd" text to compare with
        // date(Fec_Ingreso). Text that does not parse gives an empty string, which matches no row.
        valores << fila.value(Pasaporte) << comoFecha(fila.value(FecIngreso)).toString(Qt::ISODate);
    }
    try {
        db::Transaction transaccion(context.Conexion);
        // EnTransaccion tells Ejecuta_SQL that it runs inside this transaction; the flag is
        // cleared right after so that later statements run on their own.
        context.EnTransaccion = true;
        const bool hecho = ModFuncionesGenerales::Ejecuta_SQL(context, sql, valores);
        context.EnTransaccion = false;
        // Only a statement that ran is committed; otherwise the transaction leaves scope with no
        // commit.
        if (hecho)
            transaccion.commit();
        return hecho;
    } catch (const db::DbError& error) {
        // The exception skips the reset above, so the flag is cleared here before the error is
        // shown.
        context.EnTransaccion = false;
        ModuloExp::Muestra_Error_Consulta(error);
        return false;
    }
}

void Carga_RT(ContextoExp& context, const ModuloExp::ComprobanteExp& comprobante, controls::DataControl& datRT)
{
    // The parameters are the correlative first, then the period, following this WHERE clause,
    // which is the reverse of the lodging statement's order.
    ModFuncionesGenerales::Conecta_Adodc(
        context,
        {QStringLiteral("SELECT num_id_turista, des_ape_pat, des_ape_mat, des_pri_nom, des_seg_nom, cod_pais_res,"
                        " strftime('%d/%m/%Y', fec_ing_pais) AS fec_ing_pais2,"
                        " strftime('%d/%m/%Y', fec_ini_paq) AS fec_ini_paq2,"
                        " strftime('%d/%m/%Y', fec_fin_paq) AS fec_fin_paq2, mto_unit"
                        " FROM TMP_F0463TURISTA WHERE num_correl = ? AND per_cdp = ? ORDER BY num_id_turista"),
         {comprobante.correlativo, comprobante.periodoCDP}},
        datRT);
    datRT.model()->setCaptions({QStringLiteral("Número de Pasaporte"), QStringLiteral("Apellido Paterno"),
                                QStringLiteral("Apellido Materno"), QStringLiteral("Primer Nombre"),
                                QStringLiteral("Segundo Nombre"), QStringLiteral("País de Residencia"),
                                QStringLiteral("Fecha Ingreso País"), QStringLiteral("Fecha Inicio Paquete"),
                                QStringLiteral("Fecha Fin Paquete"), QStringLiteral("Precio Unitario Paq Turístico (S/.)")});
}

} // namespace Hospedaje
