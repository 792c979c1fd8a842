/*
 * Starts the declarant register and holds the module's small helpers. Main runs its start-up
 * checks in a fixed order (shell user, single copy, configuration) and returns 1 at the first
 * refusal, before any connection exists. Once the checks pass, it sets the help file, connects,
 * loads the list window and shows it modally. The connection and its bConectado flag live in the
 * shared context, so both Main and the list's Salir may close it; the flag keeps the second close
 * from running. The other helpers read CONT and catalogue 044 through that same connection.
 */
#include "Main000.h"

#include "InicioModulo.h"
#include "ModFuncionesGenerales.h"
#include "ModFuncionesGeneralesRostiv.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "frmListContrib.h"
#include "ui/Dialogs.h"
#include "values/Values.h"
#include "Ventanas.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Main000 {

namespace {

const QString MensajeSinShell = QStringLiteral("Debe ejecutar este módulo desde el Torvelin");
const QString MensajeCopia = QStringLiteral("La aplicación ya se encuentra en Ejecución");
const QString TituloCopia = QStringLiteral("Hestral");
const QString MensajeSinCarpeta = QStringLiteral("No se ha encontrado la ruta de acceso");
const QString TituloErrorInicio = QStringLiteral("Error");
const QString ItemBlanco(75, QLatin1Char(' '));
const QString Separador = QStringLiteral("  -  ");
constexpr int AnchoNombreEnLista = 60;

// Turns the catalogue's 1-based position into QString::mid's 0-based index, so position 46 with
// width 2 reads mid(45, 2), and then trims the result.
QString pieza(const QString& funcion, int posicion, int ancho = 1)
{
    return funcion.mid(posicion - 1, ancho).trimmed();
}

QString entradaDeTipo(const QString& argumento, const QString& funcion)
{
    // Trimming the length, data type and length-type pieces drops the catalogue's blank padding,
    // so a length stored as " 8" is shown as "8".
    return vb::Format(argumento.trimmed(), QStringLiteral("00")) + Separador
           + Utilidades::Ajusta_Ancho(funcion.mid(Catalogo044::Nombre - 1, Catalogo044::AnchoNombre), AnchoNombreEnLista)
           + pieza(funcion, Catalogo044::Longitud, Catalogo044::AnchoLongitud) + QLatin1Char(' ')
           + pieza(funcion, Catalogo044::TipoDato) + QLatin1Char(' ') + pieza(funcion, Catalogo044::TipoLongitud);
}

void cierraConexion(ContextoRostiv& contexto)
{
    // Accion_Salir may already have closed the connection and cleared the flag; in that case the
    // close is skipped.
    if (!contexto.bConectado)
        return;
    contexto.Conexion.close();
    contexto.bConectado = false;
}

} // namespace

int Main(ContextoRostiv& contexto)
{
    // Each refusal returns 1 at once, so a later check, the configuration and the connection are
    // never reached.
    if (!InicioModulo::Verifica_Shell(ModFuncionesGenerales::LeeIni(QStringLiteral("SysUser")), MensajeSinShell))
        return 1;
    if (!InicioModulo::Verifica_Copia_Unica(contexto.CopiaUnica, NombrePrograma, MensajeCopia, TituloCopia,
                                             ui::Icon::Information))
        return 1;
    // Carga_Ayuda reads contexto.RutaSistema, so it runs only after the configuration load has
    // succeeded.
    if (!ModFuncionesGenerales::Carga_Ini(contexto)) {
        ui::MsgBox(MensajeSinCarpeta, ui::Buttons::Ok, ui::Icon::Critical, TituloErrorInicio);
        return 1;
    }
    Carga_Ayuda(contexto);
    ModFuncionesGenerales::Conecta_Base(contexto);
    // Setting the flag is what lets cierraConexion here and Accion_Salir in the list close the
    // connection.
    contexto.bConectado = true;

    frmListContrib lista(contexto);
    // Form_Load runs the list's statement. A refused statement is shown, the connection is closed
    // and the program ends with 1 without showing the list.
    try {
        lista.Form_Load();
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_Tecnico(vb::Str(error.number()), error.description(), TituloErrorInicio);
        cierraConexion(contexto);
        return 1;
    }
    // Returns only when the list window has closed.
    ui::showModal(lista);
    // The list's Salir closes the connection; closing the list any other way must too.
    cierraConexion(contexto);
    return 0;
}

void Carga_Ayuda(ContextoRostiv& contexto)
{
    // Plain concatenation with no separator added between the path and the file name.
    contexto.ArchivoAyuda = contexto.RutaSistema + ModFuncionesGenerales::LeeIni(QStringLiteral("SysHelp"));
}

void Muestra_Ayuda(const ContextoRostiv& contexto)
{
    ModFuncionesGenerales::Abre_Ayuda(contexto.ArchivoAyuda);
}

QString Get_UsuarioDeclarante(ProgramContext& contexto, const QString& tipo, const QString& numero)
{
    // vb::Val turns the type text into a number, so " 6" and "06" both match a Tip_doc_d of 6.
    return db::Recordset::textOf(contexto.Conexion.scalar(
        QStringLiteral("SELECT Usuario FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
        {vb::Val(tipo), numero}));
}

void Carga_TiposDocumento(ProgramContext& contexto, QComboBox& combo, int posicionFlag, bool itemBlanco)
{
    // The type's flag is the single character of Funcion at posicionFlag. The RUC is excluded by
    // comparing the integer value of the trimmed code. Rows are sorted by the two-character order
    // piece, with the code breaking ties.
    const db::Recordset tipos = contexto.Conexion.query(
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND substr(Funcion, ?, 1) = '1' "
                       "AND CAST(trim(Argumento) AS INTEGER) <> ? ORDER BY substr(Funcion, ?, ?), Argumento"),
        {Catalogo044::Numero, posicionFlag, Catalogo044::TipoRuc, Catalogo044::Orden, Catalogo044::AnchoOrden});

    // The blocker lasts until the function returns, so the clear, the additions and the final
    // deselection raise no index-change signals.
    const QSignalBlocker callado(combo);
    combo.clear();
    if (itemBlanco)
        combo.addItem(ItemBlanco);
    for (int r = 0; r < tipos.recordCount(); ++r)
        combo.addItem(entradaDeTipo(db::Recordset::textOf(tipos.valueAt(r, 0)), db::Recordset::textOf(tipos.valueAt(r, 1))));
    // Index -1 leaves nothing selected even when the blank entry is present.
    combo.setCurrentIndex(-1);
}

} // namespace Main000
