// The print driver: its settings, the kinds it runs and the failures it reports.

#include "ImpRep.h"
#include "RecordingResponder.h"
#include "Spool.h"
#include "TestInstallation.h"
#include "db/DbError.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ImpRep;

// Report routines that write a header and a body line per copy, and fail
// in the body when told to.
class ReportesPrueba : public Reportes {
public:
    // Keeps a reference to the driver's EstadoReporte, so these routines write through the same
    // state the driver prepares and reads.
    explicit ReportesPrueba(EstadoReporte& estado) : estado_(estado) {}

    void Cabecera_Errores() override
    {
        // Records the sheet number and margin as the header sees them, to check what the driver
        // set before calling it.
        cabeceras << QStringLiteral("hoja %1 margen [%2]").arg(estado_.iContHoja).arg(estado_.sMargen);
        ImpLinea::Imprime_Linea(estado_, QStringLiteral("CABECERA"));
    }
    void Detalle_Errores(const QString& nombreArchivo) override
    {
        // The body writes first and then calls falla, so a failure comes after output has reached
        // the file.
        ImpLinea::Imprime_Linea(estado_, QStringLiteral("DETALLE ") + nombreArchivo);
        if (falla)
            falla();
    }
    void Imprime_Declaracion(std::optional<ModFuncionesGenerales::RegistroSpool> registro) override
    {
        // Adds 10 when given a registration and 1 without one, so the total shows both how many
        // calls came and what they received.
        declaraciones += registro ? 10 : 1;
    }

    QStringList cabeceras;
    int declaraciones = 0;
    std::function<void()> falla;

private:
    EstadoReporte& estado_;
};

class ImpRepTest : public ::testing::Test {
protected:
    // Prepares the installation before anything uses the context, and sends output to a file.
    ImpRepTest()
    {
        instalacion.prepare(contexto);
        estado.sSalida = ImpLinea::SalidaArchivo;
    }

    ModFuncionesGenerales::RegistroSpool registro()
    {
        return ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("QMR009"), 6,
                                                       QStringLiteral("20100066603"));
    }
    // Counts the registrations kept in the SPOOL table.
    int filas() { return contexto.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM SPOOL")).toInt(); }
    // The file name the first registration in an empty report folder is expected to get.
    QString primerArchivo() const { return QDir(contexto.RutaReportes).filePath(QStringLiteral("00000001.PRN")); }

    TestInstallation instalacion;
    ProgramContext contexto;
    RecordingResponder responder;
    EstadoReporte estado;
    // Declared after estado, so estado is already constructed when the routines bind to it.
    ReportesPrueba reportes{estado};
};

TEST_F(ImpRepTest, ErrorReportWritesHeaderAndBodyOnceIntoThePrintFile)
{
    estado.iTipoReporte = TipoErrores;
    estado.iCopias = 5;          // the driver sets one copy
    estado.iContHoja = 9;
    estado.sLineaActual = QStringLiteral("resto");

    // The driver must reset the sheet to 1, the margin to 15 blanks and the font defaults, call
    // the header and body once each, and leave the file closed with one SPOOL row.
    ASSERT_TRUE(Imprime_Reporte(estado, reportes, QStringLiteral("20100066603"), registro()));

    EXPECT_EQ(estado.sArchivoReporte, primerArchivo());
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(reportes.cabeceras, QStringList{QStringLiteral("hoja 1 margen [               ]")});
    EXPECT_EQ(ansi::readLines(estado.sArchivoReporte),
              QStringList({QStringLiteral("pPos|10|175|CABECERA|False|8|0|"),
                           QStringLiteral("pPos|10|350|DETALLE 20100066603|False|8|0|")}));
    EXPECT_EQ(estado.iCopias, 1);
    EXPECT_EQ(estado.sFuente, QStringLiteral("Courier New"));
    EXPECT_EQ(estado.nTamFuente, 8);
    EXPECT_FALSE(estado.bNegrita);
    EXPECT_FALSE(estado.Archivo);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ImpRepTest, KindsThatWriteNothingOnlySetTheDefaults)
{
    // The third field is the copies the driver leaves for that output, and the fourth is the
    // expected Imprime_Declaracion total.
    const struct {
        int tipo;
        const char* salida;
        int copias;
        int declaraciones;
    } casos[] = {
        {TipoConfiguracion, "IMPRESORA", 2, 0},
        {TipoConfiguracion, "ARCHIVO", 1, 0},
        {TipoDeclaracion, "ARCHIVO", 1, 10},
        {7, "ARCHIVO", 1, 0},
    };
    for (const auto& caso : casos) {
        EstadoReporte otro;
        ReportesPrueba rutinas(otro);
        otro.iTipoReporte = caso.tipo;
        otro.sSalida = QString::fromLatin1(caso.salida);
        // Each kind must put the width back to AnchoNormal regardless of what is left here.
        otro.iAnchoReporte = 82;   // left by an earlier error report
        // Only the declaration gets a registration, and it must reach Imprime_Declaracion (10, not
        // 1).
        const bool registrado = caso.tipo == TipoDeclaracion;
        EXPECT_TRUE(Imprime_Reporte(otro, rutinas, QString(),
                                    registrado ? std::optional(registro()) : std::nullopt))
            << caso.tipo;
        EXPECT_EQ(otro.iCopias, caso.copias) << caso.tipo << caso.salida;
        EXPECT_EQ(otro.iAnchoReporte, AnchoNormal) << caso.tipo;
        EXPECT_EQ(rutinas.declaraciones, caso.declaraciones) << caso.tipo;
        EXPECT_TRUE(rutinas.cabeceras.isEmpty()) << caso.tipo;
    }
    // The declaration is the exporters' own: the register's routines leave its registration unused.
    EXPECT_EQ(filas(), 0);
    EXPECT_FALSE(QFile::exists(primerArchivo()));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ImpRepTest, AFailureIsShownOnceAndLeavesNoPrintFile)
{
    const struct {
        std::function<void()> falla;
        QString mensaje;
    } casos[] = {
        {[] { throw ErrorImpresion(ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo")); },
         QStringLiteral("Error Técnico : ( 53) No se encontró el archivo")},
        {[] { throw ErrorImpresion(SinImpresora, QString()); }, QStringLiteral("No existe una impresora seleccionada.Verifique.")},
        {[] { throw ErrorImpresion(ImpresionCancelada, QString()); }, QStringLiteral("La Impresión ha sido Cancelada.")},
        {[] { throw ErrorImpresion(SinInformacion, QString()); }, QStringLiteral("No Existe Información a Imprimir.Verifique.")},
        // A database error is shown with the suite's own description of its number.
        {[] { throw db::DbError(3078, QStringLiteral("no such table: X")); },
         QStringLiteral("Error Técnico : ( 3078) ") + db::descriptionOf(3078)},
    };
    for (const auto& caso : casos) {
        // Clears the boxes from the previous case so the count below checks this failure alone.
        responder.clear();
        estado.iTipoReporte = TipoErrores;
        reportes.falla = caso.falla;

        // Every failure returns false and shows exactly one critical box titled "Impresión".
        // Technical errors show "Error Técnico : ( number) description", while the other kinds
        // show their own sentence. The print file is deleted, the file is left closed, and no
        // SPOOL row remains.
        EXPECT_FALSE(Imprime_Reporte(estado, reportes, QStringLiteral("20100066603"), registro())) << caso.mensaje.toStdString();

        ASSERT_EQ(responder.boxes().size(), 1) << caso.mensaje.toStdString();
        EXPECT_EQ(responder.boxes().at(0).text, caso.mensaje);
        EXPECT_EQ(responder.boxes().at(0).title, QStringLiteral("Impresión"));
        EXPECT_EQ(responder.boxes().at(0).icon, ui::Icon::Critical);
        EXPECT_FALSE(QFile::exists(estado.sArchivoReporte)) << caso.mensaje.toStdString();
        EXPECT_FALSE(estado.Archivo) << caso.mensaje.toStdString();
        EXPECT_EQ(filas(), 0) << caso.mensaje.toStdString();
    }
}

TEST_F(ImpRepTest, APrintFileThatCannotBeCreatedIsReported)
{
    estado.iTipoReporte = TipoErrores;
    // Removing the report folder makes creating the print file fail before any routine runs.
    ASSERT_TRUE(QDir(contexto.RutaReportes).removeRecursively());

    EXPECT_FALSE(Imprime_Reporte(estado, reportes, QStringLiteral("20100066603"), registro()));
    ASSERT_EQ(responder.boxes().size(), 1);
    // This is reported as technical error 75, and the header is never called.
    EXPECT_EQ(responder.boxes().at(0).text, QStringLiteral("Error Técnico : ( 75) Error de acceso a la ruta o el archivo"));
    EXPECT_TRUE(reportes.cabeceras.isEmpty());
    EXPECT_EQ(filas(), 0);
}

} // namespace
