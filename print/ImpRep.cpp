/*
 * Runs one report under an hourglass cursor. Imprime_Reporte resets the printer defaults in the
 * shared state, dispatches on iTipoReporte, and catches every failure in one place. Each handler
 * goes through Muestra_Falla, which discards the half-written file and the registration before it
 * shows the box, so a failed report leaves neither file nor row. Imprime_Errores opens the file
 * with Abre_Reporte, runs the program's page header and body once per copy, and closes it with
 * Cierra_Reporte; both of those throw, so their failures also land in Imprime_Reporte's handlers.
 */
#include "ImpRep.h"

#include "db/DbError.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>

namespace ImpRep {

namespace {

// The hourglass for the whole report, the arrow again however it ends.
class CursorEspera {
public:
    CursorEspera()
    {
        // The override cursor needs a QGuiApplication. Under a plain QCoreApplication nothing is
        // set and activo_ stays false, so the destructor restores only a cursor it set itself.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            activo_ = true;
        }
    }
    ~CursorEspera()
    {
        if (activo_)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool activo_ = false;
};

// A failed report leaves no part of its file behind, nor its row.
void Descarta_Archivo(EstadoReporte& estado)
{
    if (estado.Archivo) {
        // Cancelling the file and then freeing it leaves the target file untouched. Resetting the
        // registration while it is unconfirmed drops its row, as Cierra_Archivo does on failure.
        estado.Archivo->cancelWriting();
        estado.Archivo.reset();
    }
    estado.Registro.reset();
}

void Muestra_Falla(EstadoReporte& estado, int numero, const QString& descripcion)
{
    Descarta_Archivo(estado);
    ui::MsgBox(Mensaje_Falla(numero, descripcion), ui::Buttons::Ok, ui::Icon::Critical, TituloImpresion);
}

} // namespace

ErrorImpresion::ErrorImpresion(int numero, const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), numero_(numero), descripcion_(descripcion)
{
}

QString Mensaje_Falla(int numero, const QString& descripcion)
{
    switch (numero) {
    case SinImpresora: return QStringLiteral("No existe una impresora seleccionada.Verifique.");
    case ImpresionCancelada: return QStringLiteral("La Impresión ha sido Cancelada.");
    case SinInformacion: return QStringLiteral("No Existe Información a Imprimir.Verifique.");
    // Any other number, such as 75, reads "Error Técnico : (", then vb::Str of the number, then ")
    // " and the description.
    default: return QStringLiteral("Error Técnico : (") + vb::Str(qint64(numero)) + QStringLiteral(") ") + descripcion;
    }
}

bool Imprime_Reporte(EstadoReporte& estado, Reportes& reportes, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    CursorEspera espera;
    try {
        // The defaults are reset on every call, so settings from the previous report never carry
        // over.
        estado.iAnchoReporte = AnchoNormal;
        estado.iCopias = 1;
        estado.sFuente = FuenteReporte;
        estado.nTamFuente = 8;
        estado.bNegrita = false;

        switch (estado.iTipoReporte) {
        case TipoConfiguracion:
            // Only kind 1 changes the copy count, so reports reached through this driver otherwise
            // run with one copy.
            if (estado.sSalida == SalidaImpresora)
                estado.iCopias = 2;
            break;
        case TipoDeclaracion:
            reportes.Imprime_Declaracion(std::move(registro));
            break;
        case TipoErrores:
            Imprime_Errores(estado, reportes, nombreArchivo, std::move(registro));
            break;
        default:
            break;
        }
        // Kind 1, unknown kinds, and a declaration that the program does not write all count as
        // success.
        return true;
    } catch (const ErrorImpresion& falla) {
        Muestra_Falla(estado, falla.numero(), falla.descripcion());
    } catch (const db::DbError& falla) {
        Muestra_Falla(estado, falla.number(), falla.description());
    } catch (const std::exception& falla) {
        // Any other exception is shown as failure 51, with the text from what().
        Muestra_Falla(estado, ErrorInterno, QString::fromLocal8Bit(falla.what()));
    }
    return false;
}

void Abre_Reporte(EstadoReporte& estado, std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    estado.sLineaActual.clear();
    if (!registro)
        throw ErrorImpresion(SinInformacion, QString());
    // The path is read before the registration is moved into the line writer's state.
    estado.sArchivoReporte = registro->rutaArchivo();
    if (!ImpLinea::Abre_Archivo(estado, std::move(*registro)))
        throw ErrorImpresion(ErrorAccesoArchivo, QStringLiteral("Error de acceso a la ruta o el archivo"));
    // The page counter is left at 0 here; Imprime_Errores sets it to 1 at the start of each copy.
    estado.iContHoja = 0;
}

void Cierra_Reporte(EstadoReporte& estado)
{
    if (!ImpLinea::Cierra_Archivo(estado))
        throw ErrorImpresion(ErrorEntradaSalida, QStringLiteral("Error de E/S en el dispositivo"));
}

void Imprime_Errores(EstadoReporte& estado, Reportes& reportes, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro)
{
    Abre_Reporte(estado, std::move(registro));

    // Each copy restarts the line and page counters, so the sheet index starts over at 0 for every
    // copy in the same file.
    for (int copia = 1; copia <= estado.iCopias; ++copia) {
        estado.iContLinea = 0;
        estado.iContHoja = 1;
        estado.sMargen = QString(MargenErrores, QLatin1Char(' '));
        reportes.Cabecera_Errores();
        reportes.Detalle_Errores(nombreArchivo);
    }

    Cierra_Reporte(estado);
    // This gives the event loop a turn to handle pending events before the caller continues.
    QCoreApplication::processEvents();
}

} // namespace ImpRep
