// Saving the open declaration: the header, the boxes and the form tables,
// all in one transaction, with the state that the silent check decides.

#include "GrabaDeclaracion.h"

#include "Catalogos.h"
#include "CheckCode.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "frm463.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "values/Values.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

namespace GrabaDeclaracion {

namespace {

// Writes the open declaration to the database. GrabarForm runs the silent check first. Then,
// inside one db::Transaction, it deletes the declaration's DET boxes, writes each box through
// GrabarCasilla, rebuilds the form tables from their work tables through Graba_Tablas, and inserts
// or updates the CAB header with a state taken from the check. Each write group runs through
// juntas, whose savepoint is rolled back on any exception before it rethrows, so a failure unwinds
// to GrabarForm before the commit. A scope guard there puts back the key and the transaction flag
// when the save does not finish.
const QString Formulario = QStringLiteral("0463");
const QString PuntoGrabacion = QStringLiteral("graba_declaracion");
const QString MascaraFecha = QStringLiteral("________");
const QString PatronEntero = QStringLiteral("###########0");

// Boxes whose value is stored as given; every other one as a whole number.
bool casillaTexto(int casilla)
{
    static const int Textos[] = {5, 12, 101, 113, 125, 137, 149, 668, 678, 721, 790, 871};
    // For example, box 512 keeps "1250.50" as given, while box 722, outside both sets, is passed
    // through PatronEntero.
    return (casilla >= 500 && casilla <= 515) || std::find(std::begin(Textos), std::end(Textos), casilla) != std::end(Textos);
}

// Declaracion keys rows by Doc_id_d, Periodo and Formulario, fills the first four columns itself
// and checks with cNumero. Nueva uses num_doc_id_d, per_declaracion and cod_formulario, with
// num_control as the check column.
enum class Clave { Declaracion, Nueva };

// A table unknown to the connection throws TableNotFound, so only existing table names, quoted,
// are put into the SQL text.
QString nombreSeguro(db::Connection& conexion, const QString& tabla)
{
    if (!conexion.hasTable(tabla))
        throw db::DbError(db::DbError::TableNotFound, tabla);
    return db::Connection::quoteIdentifier(tabla);
}

// Runs the writes as one: alone as their own transaction, inside the
// caller's as part of it.
template <typename Escritura>
void juntas(db::Connection& conexion, Escritura escritura)
{
    // On any exception the writes since the savepoint are undone and the savepoint is released
    // before rethrowing; on success it is only released.
    conexion.savepoint(PuntoGrabacion);
    try {
        escritura();
    } catch (...) {
        conexion.rollbackToSavepoint(PuntoGrabacion);
        conexion.releaseSavepoint(PuntoGrabacion);
        throw;
    }
    conexion.releaseSavepoint(PuntoGrabacion);
}

// Replaces the declaration's rows of `sTabla` by the rows of `sTemporal`:
// work columns `primera` to `ultima` except `omitidas`, then the check code
// over the first `indice` columns into the table's last column.
void copia(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int indice, int primera, int ultima,
           Clave clave, std::initializer_list<int> omitidas = {})
{
    db::Connection& conexion = context.Conexion;
    const QString tabla = nombreSeguro(conexion, sTabla);
    const QString temporal = nombreSeguro(conexion, sTemporal);
    const QString condicion = clave == Clave::Declaracion
        ? QStringLiteral(" WHERE Doc_id_d = ? AND Periodo = ? AND Formulario = ?")
        : QStringLiteral(" WHERE num_doc_id_d = ? AND per_declaracion = ? AND cod_formulario = ?");
    const QString columnaControl = clave == Clave::Declaracion ? QStringLiteral("cNumero") : QStringLiteral("num_control");

    juntas(conexion, [&] {
        // The delete binds the RUC, period and form code under the column names chosen above, and
        // the delete and all inserts share one savepoint.
        conexion.execute(QStringLiteral("DELETE FROM ") + tabla + condicion, {context.sRuc, context.sPeriodo, Formulario});
        db::Recordset filas = conexion.query(QStringLiteral("SELECT * FROM ") + temporal);
        for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
            db::Recordset fila = conexion.newRecord(sTabla);
            int destino = primera;
            // Declaracion rows get 6, RUC, period and form in columns 0 to 3, and copied values
            // start at column 4. Nueva rows take copied values from column `primera` on. For
            // example, Graba_Exporta's work columns 1 to 24 land in columns 4 to 27.
            if (clave == Clave::Declaracion) {
                fila.setValue(0, 6);
                fila.setValue(1, context.sRuc);
                fila.setValue(2, context.sPeriodo);
                fila.setValue(3, Formulario);
                destino = 4;
            }
            for (int columna = primera; columna <= ultima; ++columna) {
                // Skipped columns do not advance destino, so later ones shift left;
                // Graba_DefTemporal over 0 to 7 without 4 and 5 writes 0, 1, 2, 3, 6 and 7 into
                // columns 4 to 9.
                if (std::find(omitidas.begin(), omitidas.end(), columna) == omitidas.end())
                    fila.setValue(destino++, filas.value(columna));
            }
            // The check column must be the row's last: the code reads it so.
            if (fila.indexOf(columnaControl) != fila.fieldCount() - 1)
                throw db::DbError(db::DbError::UnknownField, columnaControl);
            // The check code is computed only after every other column of the row is set.
            fila.setValue(columnaControl, ModFuncionesGenerales::Genera_cNumero(fila, indice));
            conexion.insert(sTabla, fila);
        }
    });
}

} // namespace

void Graba_Definitivas(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                       int iCampoInicial, int iCampoFinal)
{
    // Declaration key, and no work column is skipped.
    copia(context, sTabla, sTemporal, iIndice, iCampoInicial, iCampoFinal, Clave::Declaracion);
}

void Graba_DefTemporal(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                       int iCampoInicial, int iCampoFinal)
{
    // The summary's two FOB amounts have no place in the older table.
    copia(context, sTabla, sTemporal, iIndice, iCampoInicial, iCampoFinal, Clave::Declaracion, {4, 5});
}

void Graba_DefTemporal13(ContextoExp& context, const QString& sTabla, const QString& sTemporal, int iIndice,
                         int iCampoInicial, int iCampoFinal)
{
    // No key columns are written here; copied values start at column `primera`.
    copia(context, sTabla, sTemporal, iIndice, iCampoInicial, iCampoFinal, Clave::Nueva);
}

// The work table's Doc_id_d is not copied: the declaration's key replaces it.
void Graba_Compras(ContextoExp& context)
{
    Graba_Definitivas(context, QStringLiteral("F0463COMPRAS"), QStringLiteral("TMP_F0463COMPRA"), 5, 1, 2);
}

void Graba_Exporta(ContextoExp& context)
{
    Graba_Definitivas(context, QStringLiteral("F0463EXPORTA"), QStringLiteral("TMP_F0463EXPORTA"), 6, 1, 24);
}

void Graba_Tablas(ContextoExp& context)
{
    // Each call deletes and rebuilds one table. TMP_RESUMEN1 feeds two of them: F0463RESUMEN1
    // takes its columns 0 to 8, and F0463RESUMEN takes 0 to 7 without 4 and 5.
    Graba_Definitivas(context, QStringLiteral("F0463DUA"), QStringLiteral("TMP_F0463DUA"), 4, 0, 3);
    Graba_Definitivas(context, QStringLiteral("F0463HOSPED"), QStringLiteral("TMP_F0463HOSPEDAJE"), 7, 0, 14);
    Graba_Definitivas(context, QStringLiteral("F0463RESUMEN1"), QStringLiteral("TMP_RESUMEN1"), 4, 0, 8);
    Graba_DefTemporal(context, QStringLiteral("F0463RESUMEN"), QStringLiteral("TMP_RESUMEN1"), 4, 0, 7);
    Graba_Compras(context);
    Graba_Exporta(context);
    Graba_DefTemporal13(context, QStringLiteral("F0463PAQTURISTI"), QStringLiteral("TMP_F0463PAQTURIST"), 6, 0, 17);
    Graba_DefTemporal13(context, QStringLiteral("F0463TURISTA"), QStringLiteral("TMP_F0463TURISTA"), 7, 0, 23);
    Graba_DefTemporal13(context, QStringLiteral("F0463EXPSER"), QStringLiteral("TMP_F0463EXPSER"), 6, 0, 16);
}

bool GrabarCasilla(ContextoExp& context, const QString& pcasilla, const QString& ps_valor, const QString& ps_numruc,
                   const QString& ps_periodo)
{
    const QString limpio = ps_valor.trimmed();
    // A blank value, or one that is all mask underscores, writes nothing and returns false, and
    // the old row for that box is left in place.
    if (limpio.isEmpty() || limpio == MascaraFecha)
        return false;
    db::Connection& conexion = context.Conexion;
    // Trimming applies to the key and to the blank test; the stored value is ps_valor as given or
    // formatted.
    const QVariantList clave = {ps_numruc.trimmed(), ps_periodo.trimmed(), Formulario, context.nSemana, pcasilla};
    juntas(conexion, [&] {
        conexion.execute(QStringLiteral("DELETE FROM DET WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? "
                                        "AND Formulario = ? AND Semana = ? AND Casilla = ?"),
                         clave);
        // "028" gives 28; text that is not a number gives 0.
        const int casilla = pcasilla.toInt();
        db::Recordset fila = conexion.newRecord(QStringLiteral("DET"));
        fila.setValue(QStringLiteral("Tip_doc_d"), 6);
        fila.setValue(QStringLiteral("Doc_id_d"), clave[0]);
        fila.setValue(QStringLiteral("Periodo"), clave[1]);
        fila.setValue(QStringLiteral("Formulario"), Formulario);
        fila.setValue(QStringLiteral("Semana"), context.nSemana);
        fila.setValue(QStringLiteral("Casilla"), pcasilla);
        fila.setValue(QStringLiteral("I_VALOR"), casillaTexto(casilla) ? ps_valor : vb::Format(ps_valor, PatronEntero));
        fila.setValue(QStringLiteral("idcasilla"),
                      casilla == 669 || casilla == 679 ? QStringLiteral("05") : QStringLiteral("01"));
        fila.setValue(QStringLiteral("Estado"), 0);
        // cNumero is set last because it is computed from the row's other fields.
        fila.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(fila, 6));
        conexion.insert(QStringLiteral("DET"), fila);
    });
    return true;
}

void Graba_CasillaParam(ContextoExp& context, const QString& formulario, const QString& ruc, const QString& periodo)
{
    const QVariant funcion = context.Conexion.scalar(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = '856' AND Argumento = ?"), {formulario});
    // No PARAM value means no box is written.
    if (funcion.isNull())
        return;
    const QString texto = funcion.toString();
    // Fixed positions: the box number is the 3 characters from index 19, and its value the 10
    // characters from index 4.
    const QString casilla = texto.mid(19, 3).trimmed();
    if (!casilla.isEmpty())
        GrabarCasilla(context, casilla, texto.mid(4, 10), ruc, periodo);
}

} // namespace GrabaDeclaracion

// ---- The save of the declaration window ----

namespace {

const QString MsgGrabado = QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente.");
const QString MsgInconsistente = QStringLiteral("La información del formulario fue grabada con inconsistencias.\n"
                                                "En estas condiciones no podrá ser enviado a KERVO.");

// "1"/"0" for the answer "S&i"/"&No" of a question, empty when unanswered.
QString respuesta(const QButtonGroup& grupo)
{
    const int elegido = grupo.checkedId();
    // checkedId is -1 when nothing is checked, which gives an empty string that GrabarCasilla
    // skips.
    return elegido < 0 ? QString() : QString::number(elegido);
}

// An amount caption as the box keeps it: "1,250.50" gives "1250.50", a
// negative shown in parentheses keeps its sign; empty stays empty.
QString montoCasilla(const QLabel& leyenda)
{
    static const QString Patron = QStringLiteral("##########0.00");
    const QString texto = leyenda.text().trimmed();
    // "(1,250.50)" becomes "-1,250.50" and is then formatted to "-1250.50".
    if (texto.startsWith(QLatin1Char('(')) && texto.endsWith(QLatin1Char(')')))
        return vb::Format(QStringLiteral("-") + texto.mid(1, texto.size() - 2), Patron);
    return texto.isEmpty() ? QString() : vb::Format(texto, Patron);
}

} // namespace

void frm463::GrabarForm()
{
    using namespace GrabaDeclaracion;
    // A failed identification check returns before any state changes.
    if (!ValIdent(QStringLiteral("1")))
        return;
    const ModFuncionesGenerales::CursorEspera espera;
    // A save that fails leaves the window as it was, the declaration's key
    // included.
    const QString rucAnterior = contexto_.sRuc;
    const QString periodoAnterior = contexto_.sPeriodo;
    // Mode 1 takes the chosen RUC, and any other mode takes the text box.
    contexto_.sRuc = contexto_.nModo == 1 ? RucElegido() : txtNumRuc_->text();
    const QString periodo = PeriodoTexto().trimmed();
    // The key period is the last four characters of the period text followed by its first two.
    contexto_.sPeriodo = periodo.right(4).trimmed() + periodo.left(2).trimmed();
    const QString& ruc = contexto_.sRuc;
    const QString& per = contexto_.sPeriodo;
    db::Connection& conexion = contexto_.Conexion;

    bool consistente = false;
    bool grabado = false;
    // Runs on every exit, including the DbError return and any exception that escapes, and
    // restores only when the commit did not happen.
    const auto restaura = qScopeGuard([&] {
        if (grabado)
            return;
        contexto_.EnTransaccion = false;
        contexto_.sRuc = rucAnterior;
        contexto_.sPeriodo = periodoAnterior;
    });
    try {
        // The silent check reads only the window's lists and work tables,
        // which the save does not change; it runs first because its count
        // boxes wait for the user, and no box may wait while the save holds
        // the database's write lock against the suite's other programs.
        consistente = ValidaTodo(QStringLiteral("2"));
        // EnTransaccion is passed to Muestra_Error_BD if a database error follows.
        db::Transaction transaccion(conexion);
        contexto_.EnTransaccion = true;
        const QVariantList clave = {ruc, per, QStringLiteral("0463"), contexto_.nSemana};
        // All boxes are deleted first, so a box now blank, which GrabarCasilla skips, keeps no old
        // value.
        conexion.execute(QStringLiteral("DELETE FROM DET WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? "
                                        "AND Formulario = ? AND Semana = ?"),
                         clave);

        const QDate hoy = sysclock::today();
        const QString rectifica = optRectifica_->checkedId() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        const auto casilla = [&](const char* numero, const QString& valor) {
            GrabarCasilla(contexto_, QLatin1String(numero), valor, ruc, per);
        };
        casilla("028", TxtTelefono_->text());
        // Box 872 is "1" when today's yyyyMMdd text sorts at or after a fixed date text, else "0".
        casilla("872", hoy.toString(QStringLiteral("yyyyMMdd")) >= QLatin1String("20180501") ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
        // The rectification answer fills both 871 and 005.
        casilla("871", rectifica);
        casilla("005", rectifica);
        casilla("002", ruc);
        casilla("007", per);
        casilla("721", QStringLiteral("2.4"));
        casilla("722", vb::numberText(ModFuncionesGenerales::Get_Suma_Control_Param(contexto_)));
        casilla("508", respuesta(*OptDeclara_));
        casilla("507", respuesta(*optDUAS_));
        casilla("512", montoCasilla(*LblIGVSoles_));
        casilla("513", montoCasilla(*LblIGVDolares_));
        casilla("514", respuesta(*optAdquis_));
        casilla("515", respuesta(*optExporta_));
        Graba_CasillaParam(contexto_, QStringLiteral("0463"), ruc, per);

        // Tables are written after the boxes, each copy inside its own savepoint within the
        // transaction.
        Graba_Tablas(contexto_);

        // The voucher boxes follow the lists the user sees.
        if (!DatCompras_->recordset().isEmpty()) {
            casilla("501", per);
            casilla("500", per);
        }
        if (!DatExporta_->recordset().isEmpty()) {
            casilla("503", per);
            casilla("502", per);
        }

        db::Recordset cabecera = conexion.query(
            QStringLiteral("SELECT * FROM CAB WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? AND Formulario = ? "
                           "AND Semana = ?"),
            clave);
        // The header is looked up with the same key as the boxes; a missing one is built here with
        // its key fields.
        const bool nueva = cabecera.isEmpty();
        if (nueva) {
            cabecera = conexion.newRecord(QStringLiteral("CAB"));
            cabecera.setValue(QStringLiteral("Tip_doc_d"), 6);
            cabecera.setValue(QStringLiteral("Doc_id_d"), ruc);
            cabecera.setValue(QStringLiteral("Periodo"), per);
            cabecera.setValue(QStringLiteral("Formulario"), QStringLiteral("0463"));
            cabecera.setValue(QStringLiteral("Semana"), contexto_.nSemana);
        }
        // moveFirst puts an existing header on its first row before the fields are set.
        cabecera.moveFirst();
        cabecera.setValue(QStringLiteral("fec_pro"), hoy);
        // The payment-receipt variant is never a rectification.
        cabecera.setValue(QStringLiteral("rectifica"), contexto_.nSemana == 9 ? QStringLiteral("0") : rectifica);
        // 0 when the silent check passed, 9 otherwise; the closing message follows the same flag.
        cabecera.setValue(QStringLiteral("Estado"), consistente ? 0 : 9);
        cabecera.setValue(QStringLiteral("cNumero"), ModFuncionesGenerales::Genera_cNumero(cabecera, 5));
        if (nueva)
            conexion.insert(QStringLiteral("CAB"), cabecera);
        else
            conexion.execute(QStringLiteral("UPDATE CAB SET fec_pro = ?, rectifica = ?, Estado = ?, cNumero = ? "
                                            "WHERE Tip_doc_d = 6 AND Doc_id_d = ? AND Periodo = ? AND Formulario = ? "
                                            "AND Semana = ?"),
                             QVariantList{cabecera.value(QStringLiteral("fec_pro")),
                                          cabecera.value(QStringLiteral("rectifica")),
                                          cabecera.value(QStringLiteral("Estado")),
                                          cabecera.value(QStringLiteral("cNumero"))}
                                 + clave);
        transaccion.commit();
        // grabado is set only after the commit, so the guard keeps the new RUC and period.
        grabado = true;
        contexto_.EnTransaccion = false;
    } catch (const db::DbError& error) {
        // Any other failure goes on to the handler that called, after the
        // same rollback and restore.
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return;
    }

    ui::MsgBox(consistente ? MsgGrabado : MsgInconsistente, ui::Buttons::Ok, ui::Icon::Exclamation, windowTitle());
    Fija_Modificado(false);
    // Closing after the save also clears the period; otherwise the window reloads in mode 2.
    if (cerrarAlGrabar_) {
        contexto_.sPeriodo.clear();
        close();
        return;
    }
    contexto_.nModo = 2;
    CargaIdent();
    // Cleared again after CargaIdent reloads the fields.
    Fija_Modificado(false);
    ui::markSaved(*this);
}
