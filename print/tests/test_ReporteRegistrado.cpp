// A report from its registration through the writing of its file to the
// preview: the row in the report list stays exactly when the file was
// written, with no further call from the report routine.

#include "ImpLinea.h"
#include "ModObjetos.h"
#include "RangoHojas.h"
#include "RecordingResponder.h"
#include "Spool.h"
#include "TestInstallation.h"
#include "frmPreview.h"

#include <QDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace ImpLinea;

// A report routine as the modules write one: it registers the report, opens
// its file, writes a page and closes the file; nothing else. `alEscribir`
// runs after each line written, for a test to disturb the writing.
QString Reporte_Prueba(ProgramContext& contexto, EstadoImpresion& estado, const QStringList& lineas,
                       const std::function<void(int)>& alEscribir = {})
{
    auto registro = ModFuncionesGenerales::Get_ArchivoSpool(contexto, QStringLiteral("CDP012"), 6,
                                                            QStringLiteral("20123456786"));
    const QString archivo = registro.archivo();
    if (!Abre_Archivo(estado, std::move(registro)))
        return {};
    estado.sSalida = SalidaArchivo;
    estado.iAnchoReporte = 104;
    estado.iContHoja = 1;
    estado.iContLinea = 0;
    estado.lPosVertical = 0;
    Imprime_Linea(estado, QStringLiteral("<!font!>Courier New<!/font!>"));
    for (int i = 0; i < lineas.size(); ++i) {
        Imprime_Linea(estado, lineas[i]);
        if (alEscribir)
            alEscribir(i);
    }
    return Cierra_Archivo(estado) ? archivo : QString();
}

// Files that grow beyond `bytes` fail to be written while it is in force.
class LimiteDeArchivo {
public:
    explicit LimiteDeArchivo(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArchivo() { Levanta(); }
    void Levanta()
    {
        if (activo_) {
            setrlimit(RLIMIT_FSIZE, &anterior_);
            std::signal(SIGXFSZ, senal_);
            activo_ = false;
        }
    }

private:
    rlimit anterior_{};
    void (*senal_)(int) = nullptr;
    bool activo_ = true;
};

class ReporteRegistrado : public ::testing::Test {
protected:
    ReporteRegistrado() { instalacion.prepare(contexto); }

    int Filas_Spool()
    {
        return contexto.Conexion.scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt();
    }

    QStringList Archivos_Reporte() const
    {
        return QDir(contexto.RutaReportes).entryList(QDir::Files | QDir::Hidden);
    }

    // The texts of the first page as the preview shows them.
    QStringList Textos_En_Previa(const QString& archivo)
    {
        QStringList textos;
        responder.onNextModal([&](QDialog& dialogo) {
            auto* frm = qobject_cast<frmPreview*>(&dialogo);
            EXPECT_NE(frm, nullptr);
            if (frm) {
                for (const ArchivoReporte::Comando& comando : frm->picPrevia(0).hoja().comandos)
                    textos << comando.texto;
            }
            return int(QDialog::Accepted);
        });
        ModObjetos::Muestra_Reporte(contexto, rango, archivo, ModObjetos::Vprevia);
        return textos;
    }

    TestInstallation instalacion;
    ProgramContext contexto;
    RangoHojas rango;
    RecordingResponder responder;
    EstadoImpresion estado;   // goes before the connection it registered on
};

TEST_F(ReporteRegistrado, AWrittenReportKeepsItsRowAndFileAndPreviews)
{
    const QStringList lineas = {QStringLiteral("REGISTRO DE VENTAS"), QStringLiteral("  Total 1,250.00")};
    const QString archivo = Reporte_Prueba(contexto, estado, lineas);

    ASSERT_EQ(archivo, QStringLiteral("00000001.PRN"));
    const db::Recordset fila = contexto.Conexion.query(QStringLiteral("SELECT CodRep, Archivo FROM SPOOL"));
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.text(QStringLiteral("CodRep")), QStringLiteral("CDP012"));
    EXPECT_EQ(fila.text(QStringLiteral("Archivo")), archivo);
    EXPECT_EQ(Archivos_Reporte(), QStringList{archivo});

    EXPECT_EQ(Textos_En_Previa(archivo), lineas);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(ReporteRegistrado, AReportWhoseWritingFailsLeavesNeitherRowNorFile)
{
    // Enough lines that the file is written out while the limit holds.
    QStringList lineas;
    for (int i = 0; i < 400; ++i)
        lineas << QStringLiteral("Linea %1 ").arg(i) + QString(90, QLatin1Char('x'));
    std::optional<LimiteDeArchivo> limite;
    const QString archivo = Reporte_Prueba(contexto, estado, lineas, [&](int i) {
        if (i == 0)
            limite.emplace(4096);
        else if (i == lineas.size() - 1)
            limite->Levanta();
    });

    EXPECT_TRUE(archivo.isEmpty());
    EXPECT_EQ(Filas_Spool(), 0);
    EXPECT_TRUE(Archivos_Reporte().isEmpty()) << Archivos_Reporte().join(QLatin1Char(' ')).toStdString();

    // The next report takes the number the failed one had.
    EXPECT_EQ(Reporte_Prueba(contexto, estado, {QStringLiteral("otra vez")}), QStringLiteral("00000001.PRN"));
    EXPECT_EQ(Filas_Spool(), 1);
}

// A report routine that ends on an error before it closes its file: the
// next report drops it with its row, and its name previews as a missing file.
TEST_F(ReporteRegistrado, AnUnclosedReportIsDroppedByTheNext)
{
    const auto interrumpido = [&] {
        ASSERT_TRUE(Abre_Archivo(estado, ModFuncionesGenerales::Get_ArchivoSpool(
                                             contexto, QStringLiteral("CDP012"), 6, QStringLiteral("20123456786"))));
        Imprime_Linea(estado, QStringLiteral("a medias"));
    };
    interrumpido();
    EXPECT_EQ(Filas_Spool(), 1);

    const QString siguiente = Reporte_Prueba(contexto, estado, {QStringLiteral("siguiente")});
    EXPECT_EQ(siguiente, QStringLiteral("00000002.PRN"));
    const db::Recordset filas = contexto.Conexion.query(QStringLiteral("SELECT Archivo FROM SPOOL"));
    ASSERT_EQ(filas.recordCount(), 1);
    EXPECT_EQ(filas.text(QStringLiteral("Archivo")), siguiente);
    EXPECT_EQ(Archivos_Reporte(), QStringList{siguiente});

    Textos_En_Previa(QStringLiteral("00000001.PRN"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, QStringLiteral("Archivo Físico del Reporte no Existe"));
}

TEST_F(ReporteRegistrado, AReportLeftUnclosedAtTheEndLeavesNothing)
{
    {
        EstadoImpresion propio;
        ASSERT_TRUE(Abre_Archivo(propio, ModFuncionesGenerales::Get_ArchivoSpool(
                                             contexto, QStringLiteral("CDP012"), 6, QStringLiteral("20123456786"))));
        Imprime_Linea(propio, QStringLiteral("a medias"));
        EXPECT_EQ(Filas_Spool(), 1);
    }
    EXPECT_EQ(Filas_Spool(), 0);
    EXPECT_TRUE(Archivos_Reporte().isEmpty());
}

} // namespace
