#pragma once
// The print driver through which a program starts its reports: it sets the
// printer defaults, runs the report of the kind the caller chose, and turns
// any failure while the report is written into one box titled "Impresión".
//
// The report routines that differ between programs (the import-error
// report's page header and body, the declaration with its annexes) are the
// program's: it hands them in as an ImpRep::Reportes. The copies loop of the
// import-error report is the same in every program and lives here.
//
// A report is written whole or not at all: the caller hands in the report's
// registration (Get_ArchivoSpool); when a routine fails, the print file and
// the registration's row are dropped and the driver answers false. Every
// kind writes into the registered print file; no caller sends a report
// straight to the printer, so a destination other than "ARCHIVO" only
// changes the number of copies of kind 1.

#include "ImpLinea.h"
#include "Spool.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace ImpRep {

inline const QString SalidaImpresora = QStringLiteral("IMPRESORA");
// The title of the box of a report that failed.
inline const QString TituloImpresion = QStringLiteral("Impresión");
inline const QString FuenteReporte = QStringLiteral("Courier New");
inline constexpr int AnchoNormal = 104;
inline constexpr int MargenErrores = 15;
// An import run's error file: the document's name and this extension, in the
// run's work folder; one spelling for its writer and the report that reads it.
inline const QString ExtensionErrores = QStringLiteral(".Err");

// Report kinds.
inline constexpr int TipoConfiguracion = 1;    // settings only; the caller writes its report itself
inline constexpr int TipoDeclaracion = 2;      // the declaration with its annexes
inline constexpr int TipoErrores = 3;          // the import-error report

// The report state that a program's report routines share with the driver
// and the writers; one per program. The line writer's part (the open file,
// sheet, line count, position, width, line being built) is EstadoImpresion.
struct EstadoReporte : ImpLinea::EstadoImpresion {
    int iTipoReporte = 0;
    QString sArchivoReporte;        // full path of the print file being written
    int iCopias = 1;
    QString sFuente = FuenteReporte; // printer font, for output straight to the printer
    int nTamFuente = 8;
    bool bNegrita = false;
    QString sMargen;                // left margin of the import-error report
    int iUltimaHoja = 0;            // last sheet that an annex page header used
};

// A failure of a report routine, with the number and text the user reads.
class ErrorImpresion : public std::runtime_error {
public:
    ErrorImpresion(int numero, const QString& descripcion);
    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }

private:
    int numero_;
    QString descripcion_;
};

// Failure numbers the report routines raise.
inline constexpr int ArchivoNoEncontrado = 53;
inline constexpr int ErrorAccesoArchivo = 75;
inline constexpr int ErrorEntradaSalida = 57;
inline constexpr int ArgumentoNoValido = 5;
inline constexpr int ErrorInterno = 51;
inline constexpr int ImpresionCancelada = 20545;
inline constexpr int SinImpresora = 482;
inline constexpr int SinInformacion = 380;

// The report routines of one program. They write through the writers into
// the open print file and throw (ErrorImpresion, db::DbError or any
// std::exception) to end the report.
class Reportes {
public:
    virtual ~Reportes() = default;
    // The import-error report: its page header, and its body, which reads
    // the error file named `nombreArchivo` (without folder and extension).
    virtual void Cabecera_Errores() = 0;
    virtual void Detalle_Errores(const QString& nombreArchivo) = 0;
    // The declaration with its annexes into the registered print file, with
    // a copies loop of its own; a program without declarations writes nothing
    // (and the registration, unused, goes with its row).
    virtual void Imprime_Declaracion(std::optional<ModFuncionesGenerales::RegistroSpool> registro)
    {
        (void)registro;
    }
};

// Writes one report of estado.iTipoReporte. Before the call the caller sets
// the destination (sSalida), the kind and what its report reads, and hands
// in for kinds 2 and 3 the report's registration. True when the report was
// written whole (or the kind writes nothing), its row then kept; false after
// the failure has been shown, its row and file gone.
bool Imprime_Reporte(EstadoReporte& estado, Reportes& reportes, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro = std::nullopt);

// The copies loop of kind 3: opens the registered print file, writes for
// each copy the page header and the body, closes the file. Throws as the
// routines do.
void Imprime_Errores(EstadoReporte& estado, Reportes& reportes, const QString& nombreArchivo,
                     std::optional<ModFuncionesGenerales::RegistroSpool> registro);

// Opens the registered print file of a report of kind 2 or 3: shared line
// text empty, page counter 0. Throws without a registration (380) or when
// the file cannot be created (75).
void Abre_Reporte(EstadoReporte& estado, std::optional<ModFuncionesGenerales::RegistroSpool> registro);
// Closes it, keeping its row; a file not written whole throws (57).
void Cierra_Reporte(EstadoReporte& estado);

// The text of the failure box for a failure number and its description.
QString Mensaje_Falla(int numero, const QString& descripcion);

} // namespace ImpRep
