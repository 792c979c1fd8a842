/*
 * Builds the proof report for one argument and publishes it under the base name. Main stores the
 * argument and calls Genera_Reporte, which reads the configuration, connects, splits the argument
 * into fields, deletes the previous named copies, finds the taxpayer, loads the box values and
 * writes the text and print reports. Main then copies both files under the base name and deletes
 * the temporary text file. Every file written along the way is recorded in the context, so a
 * failure can remove it through Limpia before the error is shown.
 */
#include "Module1.h"

#include "Constancia.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "profile/Profile.h"
#include "runtime/ProgramEnd.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Module1 {

namespace {

const QString ArchivoGrupoTrabajo = QStringLiteral("QMR000.MDW");

// Drops only trailing blanks and keeps leading ones; for example "20100 " becomes "20100".
QString SinBlancosFinales(QString texto)
{
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

// No taxpayer row: the run stops with its own message.
struct SinDatos {};

// A file that is already missing is not an error; only a file that exists but cannot be removed
// makes the run fail.
void Elimina(const QString& ruta)
{
    if (QFile::exists(ruta) && !QFile::remove(ruta))
        throw ErrorEjecucion(ErrAccesoArchivo);
}

QString CopiaImpresion(const ContextoReporte& c)
{
    return QDir(c.RutaReportes).filePath(c.NombreBase + Constancia::ExtensionImpresion);
}

QString CopiaTexto(const ContextoReporte& c)
{
    return QDir(c.CarpetaTemporal).filePath(c.NombreBase + Constancia::ExtensionTexto);
}

// The copy is written under a temporary name and renamed over the old one,
// so the preparer never finds half a file under the base name.
void Copia(ContextoReporte& c, const QString& origen, const QString& destino)
{
    // The whole source is read into memory before the destination is opened.
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErrorEjecucion(entrada.exists() ? ErrAccesoArchivo : 53);
    const QByteArray bytes = entrada.readAll();
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(bytes) != bytes.size())
        throw ErrorEjecucion(ErrAccesoArchivo);
    // The destination is recorded before the commit, so Limpia removes it even when the commit
    // fails.
    c.CopiasEscritas << destino;
    if (!salida.commit())
        throw ErrorEjecucion(ErrAccesoArchivo);
}

// A failed run leaves no half-written file, no report-list row without its
// file, and no named copy a preparer could take for this run's.
void Limpia(ContextoReporte& c)
{
    // The writers are released first, so their files are closed before any of them is removed.
    c.Impresion.Archivo.reset();
    c.Impresion.Registro.reset();
    c.ArchivoTexto.reset();
    if (!c.ArchivoTemporal.isEmpty())
        QFile::remove(c.ArchivoTemporal);
    for (const QString& copia : std::as_const(c.CopiasEscritas))
        QFile::remove(copia);
    c.CopiasEscritas.clear();
}

void Muestra_Error(int numero, const QString& descripcion)
{
    ModGen01::Muestra_Error_Tecnico(vb::Str(qint64(numero)), ModGen01::Descripcion_Error(numero, descripcion),
                                    QStringLiteral("Mensaje"));
}

} // namespace

int Main(ContextoReporte& c, const QString& parametros)
{
    c.ParametrosConstancia = parametros;
    try {
        Genera_Reporte(c);
        // The print copy goes to the reports folder and the text copy goes to the temporary
        // folder.
        Copia(c, c.ArchivoImpresion, CopiaImpresion(c));
        Copia(c, c.ArchivoTemporal, CopiaTexto(c));
        Elimina(c.ArchivoTemporal);
        // Clearing these lists means a later Limpia leaves the finished copies and the already
        // deleted temporary file alone.
        c.ArchivoTemporal.clear();
        c.CopiasEscritas.clear();
        return 0;
    } catch (const runtime::ProgramEnded&) {
        throw;
    } catch (const SinDatos&) {
        Limpia(c);
        ModGen01::Mensaje_Error(QStringLiteral("No existe data para generar el reporte de envío\r\n\n"),
                                QStringLiteral("Error"));
    } catch (const ErrorEjecucion& error) {
        Limpia(c);
        Muestra_Error(error.Numero, QString());
    } catch (const db::DbError& error) {
        Limpia(c);
        Muestra_Error(error.number(), error.description());
    } catch (const std::overflow_error&) {
        Limpia(c);
        Muestra_Error(ErrOverflow, QString());
    }
    // Any handled failure returns 1; only a complete run returns 0.
    return 1;
}

void Genera_Reporte(ContextoReporte& c)
{
    Lee_Ini(c);
    Conectar_BD(c);
    // Both flags are set to true again, so a value left by an earlier run on the same context does
    // not carry over.
    c.Hay_Compras = true;
    c.Hay_Exportaciones = true;

    const QString& p = c.ParametrosConstancia;
    // The argument must hold at least 36 characters: the RUC is at 2 to 16, the period at 21 to
    // 26, the week at 27 and the control number at 28 to 35.
    c.Semana = p.mid(27, 1);
    c.NumeroControl = p.mid(28, 8);
    c.CampoRUC = p.mid(2, 15);
    c.CampoPeriodo = p.mid(21, 6);
    c.NombreBase = Constancia::Nombre_Base(p);
    c.RUC = c.CampoRUC.trimmed();
    c.Periodo = c.CampoPeriodo.trimmed();

    // The named copies of an earlier run go first: from here on they are
    // either this run's or absent.
    Elimina(CopiaImpresion(c));
    Elimina(CopiaTexto(c));

    // The number is compared without the blanks that fill its field, so an
    // ordinary RUC finds its row.
    db::Recordset contribuyente =
        c.Conexion.query(QStringLiteral("SELECT Nombre FROM CONT WHERE Doc_id_d = ? AND Tip_doc_d = 6"),
                         {SinBlancosFinales(c.CampoRUC)});
    if (contribuyente.isEmpty())
        throw SinDatos{};
    contribuyente.moveFirst();
    c.NombreContribuyente = contribuyente.text(QStringLiteral("Nombre"));

    // The page length is set on every run, whatever an earlier run left in it.
    c.LineasPorHoja = 80;
    Carga_Casillas(c);
    Genera_Reporte_Texto(c, c.CampoRUC);
    Genera_Reporte_Spool(c, c.CampoRUC);
}

void Lee_Ini(ContextoReporte& c)
{
    if (!ModFuncionesGenerales::Carga_Ini(c))
        throw ErrorEjecucion(ErrRutaNoEncontrada);
    c.RutaBase = ModFuncionesGenerales::Con_Separador_Final(ModFuncionesGenerales::LeeIni(QStringLiteral("DBPath")));
    // When no user is configured, the administrator user is used.
    if (c.UsuarioActivo.isEmpty())
        c.UsuarioActivo = UsuarioAdministrador;
}

bool Conectar_BD(ContextoReporte& c)
{
    // The work-group file in the database folder is written to the configuration before the
    // connection is opened.
    profile::writeString(ModFuncionesGenerales::ArchivoIni, ModFuncionesGenerales::SeccionIni,
                         QStringLiteral("SystemDB"), c.RutaBase + ArchivoGrupoTrabajo);
    try {
        c.Conexion.open(c.ArchivoBase);
    } catch (const db::DbError& error) {
        ModFuncionesGenerales::Muestra_Error_Conexion(error);
        // A failed connection ends the program after its message, so this function returns only
        // true.
        runtime::endProgram(1);
    }
    return true;
}

void Carga_Casillas(ContextoReporte& c)
{
    c.Casillas1.fill(QString());
    c.Casillas2.fill(QString());
    // Rows of week 0 before those of week 9, so the later declaration's
    // value of a box is the one kept.
    db::Recordset filas = c.Conexion.query(
        QStringLiteral("SELECT Casilla, I_VALOR FROM DET WHERE Doc_id_d = ? AND Periodo = ? AND Formulario = '0463' "
                       "ORDER BY Tip_doc_d, Semana, Casilla"),
        {SinBlancosFinales(c.CampoRUC), c.CampoPeriodo});
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        // Boxes 721, 722 and 790 are skipped. Any other value must be a whole number in one of the
        // two ranges, otherwise the run fails; "12.5" or 700 would both fail.
        const double valor = vb::Val(filas.text(QStringLiteral("Casilla")));
        if (valor == 721 || valor == 722 || valor == 790)
            continue;
        const QString texto = filas.text(QStringLiteral("I_VALOR"));
        // Box n is kept at index n, so index 0 is unused. Box 865 is stored at index 865 − 861 =
        // 4, and box 999 at index 138, the last slot.
        if (valor >= 1 && valor <= 600 && valor == int(valor))
            c.Casillas1[std::size_t(valor)] = texto;
        else if (valor >= 861 && valor <= 999 && valor == int(valor))
            c.Casillas2[std::size_t(valor - 861)] = texto;
        else
            throw ErrorEjecucion(ErrFueraDeIntervalo);
    }
}

QString Casilla(const ContextoReporte& c, int numero)
{
    if (numero >= 1 && numero <= 600)
        return c.Casillas1[std::size_t(numero)];
    if (numero >= 861 && numero <= 999)
        return c.Casillas2[std::size_t(numero - 861)];
    // Box numbers outside both ranges, such as 0 or 700, give an empty value.
    return QString();
}

} // namespace Module1
