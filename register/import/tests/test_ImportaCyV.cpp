// The purchase and sales import run: whole-file refusals, the internal
// order of a line, stored series and numbers, further lines of a voucher,
// mixed destinations, the log and error files, and the failures that end
// or undo a line.

#include "CargaPrueba.h"
#include "ModCyV.h"
#include "ModImporta.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <sqlite3.h>

using namespace prueba;

namespace {

const QString Compras = QStringLiteral("C");
const QString Ventas = QStringLiteral("V");

// Import fixture with a snapshot of earlier work rows, used to check that refused or failed runs
// leave the work tables as they were.
class ImportaRunTest : public CargaTest {
protected:
    // What an earlier run left in the work tables.
    void corridaAnterior()
    {
        // One header with correlative 1 and one detail row of 7.00, standing for an earlier
        // import's leftovers.
        base.execute(s("INSERT INTO TMPCAR (tip_registro, tip_pago, num_serie_cdp, num_cdp, tip_persona, tip_docsel, "
                       "num_docsel, num_correl) VALUES ('01', '01', '0007', '77', '02', '6', '20601234567', 1)"));
        base.execute(s("INSERT INTO TMPCARDET (num_correl, cod_destino, num_destino, mto_venta) VALUES (1, '1', '1', '7.00')"));
    }
    std::string trabajo()
    {
        // Headers are tagged C and details D and sorted by tag then correlative, so both tables
        // fit in one compared string.
        return filasDe(s("SELECT 'C', num_correl, num_cdp FROM TMPCAR UNION ALL "
                         "SELECT 'D', num_correl, mto_venta FROM TMPCARDET ORDER BY 1, 2"));
    }
    // The string trabajo gives right after corridaAnterior.
    const std::string trabajoAnterior = lista({s("C|1|77"), s("D|1|7.00")});
};

TEST_F(ImportaRunTest, RefusesAWrongFileAsAWhole)
{
    const struct {
        const char* caso;
        QStringList lineas;
        bool crear;
        const char* mensaje;
        const char* titulo;
    } casos[] = {
        {"missing file", {}, false, "El archivo no se encuentra en el directorio especificado",
         "Carga de comprobantes de Compras"},
        {"31 separators", {compra(), compra({{5, s("78")}}) + QStringLiteral("|")}, true,
         "El archivo de importación no tiene el número de campos correctos", "Carga de comprobantes de Compras"},
        {"29 separators", {compra().chopped(1)}, true,
         "El archivo de importación no tiene el número de campos correctos", "Carga de comprobantes de Compras"},
        {"line after a blank one not closed by |", {compra(), QString(), compra({{5, s("78")}}) + QStringLiteral("x")},
         true, "Cada línea del archivo debe terminar con el separador |", "Error en archivo a cargar"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The folder is recreated on each pass so no earlier case's file is found.
        QDir(carpeta.path()).removeRecursively();
        QDir().mkpath(carpeta.path());
        responder.clear();
        if (caso.crear)
            archivo(Compras, s("201105"), caso.lineas);
        ImportaCyV& corrida = nuevaCarga(Compras, s("201105"));
        corrida.Transferencia();
        // Temp_Tablas runs even after the refusal and must transfer nothing.
        corrida.Temp_Tablas();

        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, s(caso.mensaje));
        EXPECT_EQ(ultimaCaja(responder).title, s(caso.titulo));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        EXPECT_EQ(corrida.lblTransferidos(), s("0          Reg. Transferidos"));
        EXPECT_EQ(corrida.lblRechazados(), s("0          Reg. Rechazados"));
        EXPECT_EQ(filasDe(s("SELECT COUNT(*) FROM TMPCAR")), lista({s("0")}));
        EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
        // CORREL_ID stays without rows, so no correlative was taken.
        EXPECT_EQ(filas(s("CORREL_ID"), RucAndina), 0);
        EXPECT_FALSE(QFile::exists(rutaLog(s("201105"))));
    }
}

// The import's file as the test opens it: at its first read, the file on
// disk loses its last bytes or gains one more, as when another program
// writes it meanwhile, or every read fails as on an input/output error.
class ArchivoQueCambia : public QFile {
public:
    enum class Cambio { Acorta, Alarga, Falla };
    ArchivoQueCambia(const QString& ruta, Cambio cambio)
        : QFile(ruta)
        , cambio_(cambio)
    {
    }

protected:
    qint64 readData(char* datos, qint64 maximo) override
    {
        // Every read fails, not only the first.
        if (cambio_ == Cambio::Falla)
            return -1;
        // The file changes only once, at the first read, and later reads see the changed file.
        if (!cambiado_) {
            cambiado_ = true;
            if (cambio_ == Cambio::Acorta) {
                // Ten bytes are cut off, so the file ends before the size the run saw when opening
                // it.
                QFile::resize(fileName(), size() - 10);
            } else {
                // A second handle appends one byte, so the file grows past that size.
                QFile otro(fileName());
                if (otro.open(QIODevice::Append))
                    otro.write("x");
            }
        }
        return QFile::readData(datos, maximo);
    }

private:
    Cambio cambio_;
    bool cambiado_ = false;
};

// Nothing is imported from a file that is not read whole as it was when
// the run opened it, nor from one too large to hold.
TEST_F(ImportaRunTest, AFileNotReadWholeOrTooLargeIsRefusedBeforeAnythingIsImported)
{
    using Cambio = ArchivoQueCambia::Cambio;
    // Writes two purchase lines and reports whether the file now exists.
    const auto lineas = [this](const QString& ruta) {
        archivo(Compras, s("201105"), {compra(), compra({{5, s("78")}})});
        return QFile::exists(ruta);
    };
    const QString cambiado = s("El archivo de importación cambió mientras se leía. "
                               "Vuelva a cargarlo cuando ningún otro programa lo esté modificando");
    const struct {
        const char* caso;
        std::function<bool(const QString&)> crea;
        std::optional<Cambio> cambio;
        QString mensaje;
    } casos[] = {
        {"cut short", lineas, Cambio::Acorta, cambiado},
        {"grown", lineas, Cambio::Alarga, cambiado},
        {"input/output error", lineas, Cambio::Falla, s("No se pudo leer completo el archivo de importación")},
        {"beyond the largest size",
         [](const QString& ruta) {
             QFile archivo(ruta);
             // The file is made only by growing it to one byte past the limit, and no lines are
             // written.
             return archivo.open(QIODevice::WriteOnly) && archivo.resize(ModImporta::TamanoMaximoArchivo + 1);
         },
         std::nullopt, s("El archivo de importación es demasiado grande: su tamaño no debe pasar de 1024 MB")},
    };
    // The opener is reset at scope exit, even when an ASSERT leaves the test early.
    const auto abreElArchivo = qScopeGuard([] { ModImporta::setFileOpenerForTests({}); });
    // The earlier work rows must survive every refusal below.
    corridaAnterior();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QFile::remove(rutaArchivo(Compras, s("201105")));
        ASSERT_TRUE(caso.crea(rutaArchivo(Compras, s("201105"))));
        ModImporta::AbreArchivo abre;
        // Only the three change cases install the altered file; the size case keeps an empty
        // opener.
        if (const std::optional<Cambio> cambio = caso.cambio)
            abre = [cambio](const QString& ruta) { return std::make_unique<ArchivoQueCambia>(ruta, *cambio); };
        ModImporta::setFileOpenerForTests(abre);
        responder.clear();
        ImportaCyV& corrida = nuevaCarga(Compras, s("201105"));
        corrida.Transferencia();
        corrida.Temp_Tablas();

        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, caso.mensaje);
        EXPECT_EQ(ultimaCaja(responder).title, s("Carga de comprobantes de Compras"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        EXPECT_EQ(corrida.lblTransferidos(), s("0          Reg. Transferidos"));
        // The work tables keep the earlier run's rows.
        EXPECT_EQ(trabajo(), trabajoAnterior);
        EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
        EXPECT_EQ(filas(s("CORREL_ID"), RucAndina), 0);
        EXPECT_FALSE(QFile::exists(rutaLog(s("201105"))));
    }
}

// A file changed after it was checked, its size kept, is refused at its
// second reading, and the run takes back what it imported.
TEST_F(ImportaRunTest, AFileChangedBetweenItsCheckAndItsImportIsRefused)
{
    archivo(Compras, s("201105"), {compra(), compra({{5, s("78")}})});
    const QString ruta = rutaArchivo(Compras, s("201105"));
    int aperturas = 0;
    const auto abreElArchivo = qScopeGuard([] { ModImporta::setFileOpenerForTests({}); });
    // The run opens the file twice. At the second opening the file is rewritten with number 79
    // instead of 78, which keeps its size.
    ModImporta::setFileOpenerForTests([&](const QString& abierta) {
        if (++aperturas == 2)
            archivo(Compras, s("201105"), {compra(), compra({{5, s("79")}})});
        return std::make_unique<QFile>(abierta);
    });
    corridaAnterior();
    ImportaCyV& corrida = nuevaCarga(Compras, s("201105"));
    corrida.Transferencia();
    corrida.Temp_Tablas();

    // Two openings, one for the check and one for the import.
    EXPECT_EQ(aperturas, 2);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("El archivo de importación cambió mientras se leía. "
                                            "Vuelva a cargarlo cuando ningún otro programa lo esté modificando"));
    EXPECT_EQ(corrida.lblTransferidos(), s("0          Reg. Transferidos"));
    EXPECT_EQ(trabajo(), trabajoAnterior);
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
    EXPECT_EQ(filas(s("CORREL_ID"), RucAndina), 0);
    // The refused file is left in place.
    EXPECT_TRUE(QFile::exists(ruta));
}

// The lines read in pieces are the file's lines, wherever a piece ends.
TEST(LectorArchivoTest, GivesTheLinesOfTheFileAcrossItsPieces)
{
    QByteArray muchas;
    QList<QByteArray> suyas;
    for (int i = 0; i < 5000; ++i) {
        // Each line is 90 digits and "|", plus CR LF, which makes 93 bytes; 5000 of them give
        // 465000 bytes, so lines cross piece ends.
        suyas << QByteArray::number(i).rightJustified(90, '0') + '|';
        muchas += suyas.constLast() + "\r\n";
    }
    // A 600 KiB line with no line end inside it.
    const QByteArray larga(600 * 1024, 'x');
    const struct {
        const char* caso;
        QByteArray bytes;
        QList<QByteArray> lineas;
    } casos[] = {
        {"empty", "", {}},
        {"CR LF ends", "a|\r\nb|\r\n", {"a|", "b|"}},
        {"LF ends, last line without one", "a\nb", {"a", "b"}},
        {"blank line kept, empty last one left out", "a\n\n\r", {"a", ""}},
        {"lines across pieces", muchas, suyas},
        {"a line longer than a piece", larga + "\r\ny", {larga, "y"}},
    };
    const QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("lineas.txt"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QFile escrito(ruta);
        ASSERT_TRUE(escrito.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(escrito.write(caso.bytes), caso.bytes.size());
        escrito.close();

        ModImporta::LectorArchivo lector(ruta);
        ASSERT_TRUE(lector.abierto());
        QList<QByteArray> leidas;
        QByteArrayView linea;
        // siguiente fills the view with the next line until it returns false at the end.
        while (lector.siguiente(linea))
            leidas << linea.toByteArray();
        EXPECT_TRUE(lector.rechazo().isEmpty());
        EXPECT_EQ(leidas, caso.lineas);

        // A second reading of the same bytes ends with the same digest;
        // with another, the file is refused as changed.
        for (const size_t esperada : {lector.huella(), lector.huella() + 1}) {
            ModImporta::LectorArchivo otra(ruta, esperada);
            while (otra.siguiente(linea)) {
            }
            EXPECT_EQ(otra.rechazo().isEmpty(), esperada == lector.huella());
        }
    }
}

TEST_F(ImportaRunTest, FindsTheFileWithoutRegardToCaseAndPassesAnEmptyOne)
{
    // A lower-case name and no lines: found all the same, and nothing to transfer.
    ASSERT_TRUE(ansi::writeLines(QDir(carpeta.path()).filePath(s("c20100066603201105.txt")), {}));
    ImportaCyV& corrida = nuevaCarga(Compras, s("201105"));
    corrida.Transferencia();
    corrida.Temp_Tablas();
    EXPECT_TRUE(responder.boxes().isEmpty());
    // A run that read the file uses the short label form, not the wide one.
    EXPECT_EQ(corrida.lblTransferidos(), s("0 Transferidos"));
    EXPECT_EQ(corrida.lblRechazados(), s("0 Rechazados"));
    // Nothing to transfer: the counter is not touched.
    EXPECT_EQ(filas(s("CORREL_ID"), RucAndina), 0);
}

TEST_F(ImportaRunTest, StoresSeriesAndNumberByVoucherType)
{
    const struct {
        const char* tipoCompra;
        const char* tipo;
        const char* serie;
        const char* numero;
        const char* serieGuardada;
        const char* numeroGuardado;
    } casos[] = {
        {"01", "01", "7", "310", "0007", "00000000000000000310"},
        {"02", "50", "2352011004567", "", "2011", "004567-235"},
        {"01", "12", "", "4455", "XXXXXXXXXXXXXXXXXXXX", "4455"},
        {"01", "23", "2", "15", "0002", "15"},
        {"01", "08", "3", "9", "0003", "00000000000000000009"},
        {"01", "02", "e001", "25", "E001", "25"},
    };
    // A debit note takes the rate of its day; a customs voucher comes from a
    // non-domiciled party, its base from its IGV.
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-03-15', '2.800', '2.810', '000000')"), {RucAndina});
    QStringList lineas;
    for (const auto& caso : casos) {
        std::map<int, QString> columnas = {{1, s(caso.tipoCompra)}, {2, s(caso.tipo)}, {4, s(caso.serie)}, {5, s(caso.numero)}};
        // Purchase type 02 lines take party 03 "-", an empty document and empty columns 17 and 24.
        if (s(caso.tipoCompra) == QLatin1String("02"))
            columnas.insert({{6, s("03")}, {7, s("-")}, {8, QString()}, {17, QString()}, {24, QString()}});
        lineas << compra(columnas);
    }
    // transfiere is false, so the headers stay in TMPCAR to be read.
    importa(Compras, s("201103"), lineas, false);

    for (const auto& caso : casos) {
        EXPECT_EQ(filasDe(s("SELECT num_serie_cdp || '|' || num_cdp FROM TMPCAR WHERE tip_pago = ?"), {s(caso.tipo)}),
                  lista({s(caso.serieGuardada) + QLatin1Char('|') + s(caso.numeroGuardado)}))
            << caso.tipo;
    }
    // Once stored, a second line of the debit note is found again.
    importa(Compras, s("201103"), {compra({{2, s("08")}, {4, s("3")}, {5, s("9")}}),
                                   compra({{2, s("08")}, {4, s("0003")}, {5, s("09")}})},
            false);
    EXPECT_EQ(carga->Transferidos(), 1);
    EXPECT_EQ(carga->Rechazados(), 1);
}

TEST_F(ImportaRunTest, RebuildsTheLineAndStoresTheHeaderOfASale)
{
    // Names are trimmed and upper-cased, and the trailing spaces after the last "|" are ignored.
    const QString linea = venta({{10, s("  perez ")}, {11, s("gomez")}, {12, s("ana")}, {21, s("1")}, {22, s("02")},
                                 {23, s("12")}, {24, s("345")}}) + QStringLiteral("   ");
    importa(Ventas, s("201103"), {linea}, false);
    // The detraction number is column 23 padded to four and column 24 padded to ten: "0012" and
    // "0000000345".
    EXPECT_EQ(filasDe(s("SELECT tip_registro, tip_pago, fec_emision, num_serie_cdp, num_cdp, tip_persona, tip_docsel, "
                        "num_docsel, num_correl, ap_paterno, ap_materno, nombre1, nombre2, des_nomsel, ind_FueraPlazo, "
                        "ind_detracc, tip_tasa, num_const_det, ind_retencion, cod_destino FROM TMPCAR")),
              lista({s("01|01|15/03/2011|F002|00000000000000001088|02|6|20601234567|1|PEREZ|GOMEZ|ANA||ACME SAC||1|02|"
                            "00120000000345||1")}));
    EXPECT_EQ(filasDe(s("SELECT * FROM TMPCARDET")), lista({s("1|1|1|1|100.00|0.00|18.00|0.00")}));

    // A sales invoice ticket of sale type 01 keeps no party.
    importa(Ventas, s("201103"), {venta({{2, s("03")}})}, false);
    EXPECT_EQ(filasDe(s("SELECT tip_persona, tip_docsel, num_docsel, des_nomsel FROM TMPCAR")),
              lista({s("99|99|99|ACME SAC")}));
}

TEST_F(ImportaRunTest, ARepeatedSaleGoesToTheLogAndErrorFiles)
{
    const QString linea = venta();
    // The default sale rendered, with all 30 separators.
    ASSERT_EQ(linea, s("01|01|15/03/2011|F002|1088|02|6|20601234567|ACME SAC|||||1|1|1|100.00||18.00||0||||||||||"));
    responder.nextAnswer(ui::Answer::No);
    ImportaCyV& corrida = importa(Ventas, s("201103"), {linea, linea});

    // The log holds the refused line in the rebuilt internal order, not as it was read: the name
    // is followed directly by columns 14 to 17.
    EXPECT_EQ(contenido(rutaLog(s("201103"))),
              QByteArray("01|01|15/03/2011|F002|1088|02|6|20601234567|ACME SAC|1|1|100.00||18.00||||||1||0||||||||||\r\n"));
    // The voucher identity "01 F002 1088" is padded to 33 characters before the message.
    EXPECT_EQ(contenido(rutaErr(s("201103"))),
              QByteArray("01 F002 1088") + QByteArray(21, ' ') + QByteArray("El comprobante ya se encuentra registrado\r\n"));
    EXPECT_EQ(corrida.lblTransferidos(), s("1 Transferidos"));
    EXPECT_EQ(corrida.lblRechazados(), s("1 Rechazados"));

    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest caja = ultimaCaja(responder);
    EXPECT_EQ(caja.text, s("Algunos registros han sido rechazados!!\nVerifique Archivo Log: ") + rutaLog(s("201103"))
                             + s("\n¿Desea Visualizar Reporte de errores?"));
    EXPECT_EQ(caja.title, s("Confirmar"));
    EXPECT_EQ(caja.icon, ui::Icon::Question);
    EXPECT_EQ(caja.buttons, ui::Buttons::YesNo);
    // The second button, No, is the default.
    EXPECT_EQ(caja.defaultButton, 2);
    // The accepted sale is registered, without the closing message.
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina, s("201103")), 1);
}

TEST_F(ImportaRunTest, OldLogFilesGiveWayOnlyToANewRefusal)
{
    ASSERT_TRUE(ansi::writeLines(rutaLog(s("201103")), {s("antigua 1"), s("antigua 2")}));
    ASSERT_TRUE(ansi::writeLines(rutaErr(s("201103")), {s("antiguo")}));
    const QByteArray logAntes = contenido(rutaLog(s("201103")));
    const QByteArray errAntes = contenido(rutaErr(s("201103")));

    // A run with no refusal leaves earlier log and error files byte for byte.
    importa(Ventas, s("201103"), {venta()});
    EXPECT_EQ(contenido(rutaLog(s("201103"))), logAntes);
    EXPECT_EQ(contenido(rutaErr(s("201103"))), errAntes);

    // The first sale is accepted and two copies are refused. The error file then holds two lines
    // and the empty piece after the last "\n", so the old lines are gone.
    importa(Ventas, s("201103"), {venta({{5, s("2")}}), venta({{5, s("2")}}), venta({{5, s("2")}})});
    const QList<QByteArray> lineas = contenido(rutaErr(s("201103"))).split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas.at(0).startsWith("01 F002 2 "));
    EXPECT_TRUE(lineas.at(1).startsWith("01 F002 2 "));
    EXPECT_EQ(contenido(rutaLog(s("201103"))).count('\n'), 2);
}

TEST_F(ImportaRunTest, BlankLinesAreSkippedAndAShortLineAfterThemIsRefused)
{
    responder.nextAnswer(ui::Answer::No);
    // The empty and all-space lines are skipped, and the five-field line after them is refused.
    ImportaCyV& corrida =
        importa(Ventas, s("201103"), {venta(), QString(), s("   "), venta({{5, s("2")}}), s("01|03|x|F9|5|")}, false);
    EXPECT_EQ(corrida.Transferidos(), 2);
    EXPECT_EQ(corrida.Rechazados(), 1);
    EXPECT_EQ(contenido(rutaLog(s("201103"))), QByteArray("01|03|x|F9|5|\r\n"));
    EXPECT_EQ(contenido(rutaErr(s("201103"))),
              QByteArray("03 F9 5") + QByteArray(26, ' ') + QByteArray("Faltan campos en su archivo de transferencia\r\n"));
}

TEST_F(ImportaRunTest, FurtherLinesOfAMixedPurchase)
{
    // Destination code 5, with the destination number, currency and base given.
    const auto mixta = [](const char* numeroDestino, const char* moneda, const char* base) {
        return compra({{15, s("5")}, {16, s(numeroDestino)}, {14, s(moneda)}, {17, s(base)}});
    };
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-03-15', '2.800', '2.810', '000000')"), {RucAndina});
    responder.nextAnswer(ui::Answer::No);
    // The lines are: destination 1 in currency 1, accepted; destination 3 in currency 1, joined to
    // it; destination 2 in currency 2, refused for mixed currency; destination 3 again, refused as
    // repeated; then purchase 80, accepted, and its copy, refused. That makes 2 transferred and 3
    // refused.
    ImportaCyV& corrida = importa(Compras, s("201103"),
                                  {mixta("1", "1", "10.00"), mixta("3", "1", "30.00"), mixta("2", "2", "20.00"),
                                   mixta("3", "1", "33.00"), compra({{5, s("80")}}), compra({{5, s("80")}})},
                                  false);
    EXPECT_EQ(corrida.Transferidos(), 2);
    EXPECT_EQ(corrida.Rechazados(), 3);
    // The gaps at destinations 2 and 4 are filled with rows of 0.00 in the voucher's currency.
    EXPECT_EQ(filasDe(s("SELECT num_destino, tip_moneda, mto_venta FROM TMPCARDET WHERE num_correl = 1 "
                        "ORDER BY num_destino")),
              lista({s("1|1|10.00"), s("2|1|0.00"), s("3|1|30.00"), s("4|1|0.00")}));
    const QList<QByteArray> errores = contenido(rutaErr(s("201103"))).split('\n');
    ASSERT_GE(errores.size(), 3) << contenido(rutaErr(s("201103"))).toStdString();
    EXPECT_TRUE(errores.at(0).endsWith(s("Las filas de los CDP con destino mixto deberán tener el mismo tipo de moneda\r").toLatin1()))
        << errores.at(0).toStdString();
    EXPECT_TRUE(errores.at(1).endsWith("El comprobante ya se encuentra registrado\r"));
    EXPECT_TRUE(errores.at(2).endsWith("El comprobante ya se encuentra registrado\r"));
}

TEST_F(ImportaRunTest, MixedSaleIsCompletedInItsOwnCurrency)
{
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-03-15', '2.800', '2.810', '000000')"), {RucAndina});
    // Currency 2, destination code 3 and destination number 2: an empty row 1 is created ahead of
    // the amounts.
    importa(Ventas, s("201103"), {venta({{14, s("2")}, {15, s("3")}, {16, s("2")}})}, false);
    EXPECT_EQ(filasDe(s("SELECT cod_destino, num_destino, tip_moneda, mto_venta, mto_isc, mto_igv, mto_otros "
                        "FROM TMPCARDET ORDER BY num_destino")),
              lista({s("3|1|2|0.00|0.00|0.00|0.00"), s("3|2|2|100.00|0.00|0.00|0.00")}));
}

TEST_F(ImportaRunTest, NotesCarryTheirReferencesAtTheRateOfTheDay)
{
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-02-10', '2.780', '2.790', '000000')"), {RucAndina});
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-03-15', '2.800', '2.810', '000000')"), {RucAndina});
    const auto nota = [](const char* tipo, const char* moneda, const char* serieRef, const char* igv) {
        return venta({{2, s(tipo)}, {14, s(moneda)}, {25, s("01")}, {26, s(serieRef)}, {27, s("55")},
                       {28, s("10/02/2011")}, {29, s("279.00")}, {30, s(igv)}});
    };
    // The two 07 notes are the same voucher, so they share correlative 1; the 08 note is a second
    // voucher.
    importa(Ventas, s("201103"),
            {nota("07", "1", "F001", "50.22"), nota("07", "1", "F003", "9.00"), nota("08", "2", "F001", "18.00")}, false);
    // The soles notes use the reference day's rate 2.790, so 279.00/2.790 = 100.00, 50.22/2.790 =
    // 18.00 and 9.00/2.790 ≈ 3.23. The dollar note uses 2.810, so 279.00×2.810 = 783.99 and
    // 18.00×2.810 = 50.58.
    EXPECT_EQ(filasDe(s("SELECT Num_correl, num_serie_cdp, fec_emision, mto_base_dolares, mto_igv_dolares, "
                        "mto_tip_cambio, mto_base_soles, mto_igv_soles FROM TMP_REFERENCIA ORDER BY Num_correl, "
                        "num_serie_cdp")),
              lista({s("1|F001|10/02/2011|100.00|18.00|2.790|279.00|50.22"),
                           s("1|F003|10/02/2011|100.00|3.23|2.790|279.00|9.00"),
                           s("2|F001|10/02/2011|279.00|18.00|2.810|783.99|50.58")}));
}

TEST_F(ImportaRunTest, ADuplicateKeyUndoesTheLineAndGivesBackItsCorrelative)
{
    // Two amount lines of the same base cannot both be stored.
    base.execute(s("CREATE UNIQUE INDEX PRUEBA_Base ON TMPCARDET (mto_venta)"));
    responder.nextAnswer(ui::Answer::No);
    // The second line's 1.00 clashes with the first; its correlative 2 is given back, so the third
    // line takes 2.
    ImportaCyV& corrida = importa(Ventas, s("201103"),
                                  {venta({{5, s("1")}, {17, s("1.00")}}), venta({{5, s("2")}, {17, s("1.00")}}),
                                   venta({{5, s("3")}, {17, s("3.00")}})},
                                  false);
    EXPECT_EQ(corrida.Transferidos(), 2);
    EXPECT_EQ(corrida.Rechazados(), 1);
    EXPECT_EQ(filasDe(s("SELECT num_correl, num_cdp FROM TMPCAR ORDER BY num_correl")),
              lista({s("1|00000000000000000001"), s("2|00000000000000000003")}));
    EXPECT_TRUE(contenido(rutaErr(s("201103"))).startsWith(QByteArray("01 F002 2") + QByteArray(24, ' ')
                                                           + QByteArray("Registro duplicado\r\n")));
    EXPECT_TRUE(responder.boxes().size() == 1 && ultimaCaja(responder).title == s("Confirmar"));
}

// The voucher of an undone line is not loaded: a later line of it is a new
// voucher, not a further line of the undone one.
TEST_F(ImportaRunTest, AVoucherWhoseLineWasUndoneCanComeAgain)
{
    base.execute(s("CREATE UNIQUE INDEX PRUEBA_Base ON TMPCARDET (mto_venta)"));
    responder.nextAnswer(ui::Answer::No);
    // The third line repeats the undone voucher number 2 with a new amount and is loaded as
    // correlative 2.
    ImportaCyV& corrida = importa(Ventas, s("201103"),
                                  {venta({{5, s("1")}, {17, s("1.00")}}), venta({{5, s("2")}, {17, s("1.00")}}),
                                   venta({{5, s("2")}, {17, s("2.00")}})},
                                  false);
    EXPECT_EQ(corrida.Transferidos(), 2);
    EXPECT_EQ(corrida.Rechazados(), 1);
    EXPECT_EQ(filasDe(s("SELECT C.num_correl, C.num_cdp, D.mto_venta FROM TMPCAR C JOIN TMPCARDET D "
                        "ON D.num_correl = C.num_correl ORDER BY C.num_correl")),
              lista({s("1|00000000000000000001|1.00"), s("2|00000000000000000002|2.00")}));
}

TEST_F(ImportaRunTest, AnyOtherFailureEndsTheRunWithoutTransfer)
{
    corridaAnterior();
    // The trigger aborts the insert of the second line's detail.
    base.execute(s("CREATE TRIGGER PRUEBA_Falla BEFORE INSERT ON TMPCARDET WHEN NEW.mto_venta = '2.00' "
                   "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END"));
    ImportaCyV& corrida = importa(Ventas, s("201103"),
                                  {venta({{5, s("1")}, {17, s("1.00")}}), venta({{5, s("2")}, {17, s("2.00")}}),
                                   venta({{5, s("3")}, {17, s("3.00")}})});
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
    // The box reports technical error 3317 followed by the database's text.
    EXPECT_TRUE(ultimaCaja(responder).text.startsWith(s("Error Tecnico: 3317 "))) << ultimaCaja(responder).text.toStdString();
    EXPECT_FALSE(corrida.Estado().bEnProceso);
    // The label keeps the count reached before the failure.
    EXPECT_EQ(corrida.lblTransferidos(), s("1 Transferidos"));
    // The run is taken back whole: the work tables hold what they held, and
    // nothing reaches the register.
    EXPECT_EQ(trabajo(), trabajoAnterior);
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
}

TEST_F(ImportaRunTest, AnUnwritableFolderEndsTheRunWithoutTransfer)
{
    corridaAnterior();
    archivo(Ventas, s("201103"), {venta(), venta(), venta({{5, s("9")}})});
    // Read and execute only, so no log can be written when the repeated line is refused.
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::ExeOwner);
    ImportaCyV& corrida = nuevaCarga(Ventas, s("201103"));
    {
        const SinSuperusuario sinSuperusuario;
        corrida.Transferencia();
    }
    // Permissions come back before Temp_Tablas and the folder's removal.
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    corrida.Temp_Tablas();

    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::MessageBoxRequest caja = ultimaCaja(responder);
    EXPECT_EQ(caja.title, s("Error"));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_TRUE(caja.text.endsWith(s("\nCierre el Archivo ") + rutaLog(s("201103")) + s("\nIntente nuevamente por favor.")))
        << caja.text.toStdString();
    // This ending uses "Importados" in the label.
    EXPECT_EQ(corrida.lblTransferidos(), s("0 Importados"));
    EXPECT_EQ(corrida.lblRechazados(), s("0 Rechazados"));
    // The run ended at the refused line and was taken back whole.
    EXPECT_EQ(trabajo(), trabajoAnterior);
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina), 0);
}

TEST_F(ImportaRunTest, MessagesOfTheRefusalCodes)
{
    const struct {
        const char* tipo;
        const char* codigo;
        const char* detalle;
        const char* mensaje;
    } casos[] = {
        {"C", "0111", "CARNET EXT.", "El número de documento(CARNET EXT.) no es válido"},
        {"V", "0100", "", "El tipo de venta no es válido"},
        {"C", "0100", "", "El tipo de compra no es válido"},
        {"F", "0100", "", "El tipo de compra no es válido"},
        {"C", "0160", "número", "Registre el número de constancia de la detracción correctamente"},
        {"V", "0160", "número", "Registre el número de la percepción correctamente"},
        {"C", "0158", "retención", "Registre el indicador de retención  correctamente"},
        {"C", "0119", "monto de la operación", "Ingrese el monto de la operación"},
        {"C", "0228", "", "Registro duplicado"},
        {"C", "0999", "", ""},
    };
    for (const auto& caso : casos) {
        // A fresh state for each case, so no code or detail carries over.
        EstadoCarga estado;
        estado.sTipoCarga = s(caso.tipo);
        estado.sCodError = s(caso.codigo);
        estado.sDetalleError = s(caso.detalle);
        EXPECT_EQ(ModImporta::Mensaje_Error(estado), s(caso.mensaje)) << caso.tipo << caso.codigo;
    }
}

TEST_F(ImportaRunTest, IdentifierOfTheErrorFileIsFittedToItsKind)
{
    EstadoCarga estado;
    estado.sTipoCarga = Compras;
    estado.sCodError = s("0265");
    const QString log = rutaLog(s("201103"));
    const QString err = rutaErr(s("201103"));
    // Forty nines are cut to 32 characters and followed by one space.
    ASSERT_TRUE(ModImporta::GraboLog(estado, log, s("a"), err, QString(40, QLatin1Char('9'))));
    ASSERT_TRUE(ModImporta::GraboLog(estado, log, s("b"), err, s("0123456789")));
    estado.sTipoCarga = s("F");
    ASSERT_TRUE(ModImporta::GraboLog(estado, log, s("c"), err, s("x")));
    const QList<QByteArray> lineas = contenido(err).split('\n');
    EXPECT_EQ(lineas.at(0), QByteArray(32, '9') + " El comprobante ya se encuentra registrado\r");
    // A 10-character identity is padded to 33 characters.
    EXPECT_EQ(lineas.at(1), QByteArray("0123456789") + QByteArray(23, ' ') + "El comprobante ya se encuentra registrado\r");
    // For kind F the message starts at byte 55.
    EXPECT_EQ(lineas.at(2).indexOf("El comprobante"), 55);
    EXPECT_EQ(contenido(log), QByteArray("a\r\nb\r\nc\r\n"));

    QString linea = s("01|01|15/03/2011|F002|1088|02|");
    // Returns series and number joined by a space and leaves in linea what starts at the number.
    EXPECT_EQ(ModImporta::CadDev(linea), s("F002 1088"));
    EXPECT_EQ(linea, s("1088|02|"));
}

TEST(TipoDocumentoClave, ADocumentTypeIsKeyedByItsNumber)
{
    const struct {
        const char* tipo;
        const char* clave;
    } casos[] = {{"-", "-"}, {"6", "6"}, {"06", "6"}, {"0", "0"}, {"12", "12"}, {" 6", "6"}, {"A", "0"}, {"", "0"}};
    for (const auto& caso : casos)
        EXPECT_EQ(ModImporta::Tipo_Documento_Clave(QString::fromLatin1(caso.tipo)), QString::fromLatin1(caso.clave))
            << caso.tipo;
}

TEST_F(ImportaRunTest, LateFlagOfAPurchase)
{
    const struct {
        const char* tipo;
        const char* periodo;
        const char* fecha;
        bool valida;
        bool tarde;
    } casos[] = {
        {"C", "200905", "15/01/2009", true, false}, {"C", "200906", "15/01/2009", true, true},
        {"C", "201003", "20/10/2009", true, true},  {"C", "201002", "20/10/2009", true, false},
        {"C", "200812", "15/01/2009", false, false}, {"C", "200905", "__/__/____", false, false},
        {"C", "200905", "31/02/2009", false, false}, {"V", "201003", "20/10/2009", true, false},
    };
    for (const auto& caso : casos) {
        ImportaCyV& corrida = nuevaCarga(s(caso.tipo), s(caso.periodo));
        // Preset to true so each case shows the value the check itself sets.
        corrida.Estado().FueraPlazo = true;
        EXPECT_EQ(corrida.ValidaFechaEmisionPago(s(caso.fecha)), caso.valida) << caso.periodo << caso.fecha;
        EXPECT_EQ(corrida.Estado().FueraPlazo, caso.tarde) << caso.periodo << caso.fecha;
    }
}

TEST_F(ImportaRunTest, LookupsOfTheRun)
{
    // An import form of a non-domiciled party: the party is no part of its key.
    ImportaCyV& corrida = importa(Compras, s("201103"),
                                  {compra(), compra({{1, s("02")}, {2, s("91")}, {4, s("1262")}, {6, s("03")}, {7, s("-")},
                                                     {8, QString()}, {15, s("5")}, {17, QString()}, {24, QString()}})},
                                  false);
    QString documento = s("06");
    // Returns false when the header is found, turns the document "06" into "6" and sets the
    // current correlative to the header's.
    EXPECT_FALSE(corrida.Not_Seek_Cab(s("01"), s("01"), s("0001"), s("00000000000000000077"), s("02"), documento,
                                      s("20601234567")));
    EXPECT_EQ(documento, s("6"));
    EXPECT_EQ(corrida.Estado().CorrelActual, 1);
    documento = s("06");
    // For the non-domiciled import form the party is not part of the key, so the "x" document and
    // the "09" kind still find correlative 2, and the document is left as it was.
    EXPECT_FALSE(corrida.Not_Seek_Cab(s("02"), s("91"), s("1262"), s("77"), s("09"), documento, s("x")));
    EXPECT_EQ(documento, s("06"));
    EXPECT_EQ(corrida.Estado().CorrelActual, 2);
    EXPECT_EQ(filasDe(s("SELECT tip_docsel FROM TMPCAR ORDER BY num_correl")), lista({s("6"), s("-")}));

    EXPECT_EQ(corrida.Get_Moneda(1), s("1"));
    // Correlative 7 has no detail, so the currency is empty.
    EXPECT_EQ(corrida.Get_Moneda(7), QString());
    EXPECT_FALSE(corrida.Not_Seek_Det(1, s("1"), s("1")));
    // Destination number 2 does not exist for correlative 1.
    EXPECT_TRUE(corrida.Not_Seek_Det(1, s("1"), s("2")));
    EXPECT_TRUE(corrida.Not_Seek_NOTA(1, s("01"), s("F001"), s("1")));

    base.execute(s("DELETE FROM PARAM WHERE Numero = '511'"));
    EXPECT_EQ(corrida.Carga_Param(s("511")), QString());
    param(s("512"), s("0370120040101"), s("MADERA"));
    param(s("512"), s("0370220100101"), s("MADERA"));
    // Each code contributes its first five characters followed by "-".
    EXPECT_EQ(corrida.Carga_Param(s("512")), s("03701-03702-"));
    EXPECT_TRUE(corrida.Carga_CDP(s("01")).startsWith(s("00-01-")));
    EXPECT_FALSE(corrida.Carga_CDP(s("01")).contains(s("50-")));
    EXPECT_TRUE(corrida.Carga_CDP(s("02")).contains(s("50-")));

    ImportaCyV& ventas = nuevaCarga(Ventas, s("201103"));
    // For sales the argument makes no difference to the list.
    EXPECT_EQ(ventas.Carga_CDP(s("01")), ventas.Carga_CDP(QString()));
    EXPECT_TRUE(ventas.Carga_CDP(QString()).contains(s("01-")));
    EXPECT_FALSE(ventas.Carga_CDP(QString()).contains(s("04-")));
}

TEST_F(ImportaRunTest, ProgressIsReportedAtMostTenTimesASecondAndWithTheFinalCounts)
{
    QStringList lineas;
    for (int numero = 1; numero <= 400; ++numero)
        lineas << venta({{5, QString::number(numero)}});
    // Refused as a copy of the line before, so the counts end at 400 and 1.
    lineas << venta({{5, s("400")}});   // refused: already loaded
    archivo(Ventas, s("201103"), lineas);
    ImportaCyV& corrida = nuevaCarga(Ventas, s("201103"));
    QStringList informes;
    corrida.setAvance([&] { informes << corrida.lblTransferidos() + s(", ") + corrida.lblRechazados(); });
    QString alPreguntar;
    struct Espia : RecordingResponder {
        ui::Answer messageBox(const ui::MessageBoxRequest& request) override
        {
            if (alPreguntar)
                alPreguntar();
            return RecordingResponder::messageBox(request);
        }
        std::function<void()> alPreguntar;
    } espia;
    // Keeps the last report made before the question box.
    espia.alPreguntar = [&] { alPreguntar = informes.isEmpty() ? QString() : informes.last(); };
    espia.nextAnswer(ui::Answer::No);
    QElapsedTimer reloj;
    reloj.start();
    corrida.Transferencia();
    const qint64 milisegundos = reloj.elapsed();

    // Never one report a line: one on the first line, then one a tenth of a
    // second at most, and the final one before the question.
    EXPECT_LE(informes.size(), 2 + milisegundos / 100) << milisegundos << " ms";
    EXPECT_EQ(alPreguntar, s("400 Transferidos, 1 Rechazados"));
    ASSERT_EQ(espia.boxes().size(), 1);
    EXPECT_EQ(espia.boxes().first().title, s("Confirmar"));
}

TEST_F(ImportaRunTest, TheClockIsReadOncePerRun)
{
    int lecturas = 0;
    sysclock::setForTests([&] {
        ++lecturas;
        return QDateTime(QDate(2011, 6, 15), QTime(10, 0));
    });
    QStringList lineas;
    for (int numero = 1; numero <= 30; ++numero)
        lineas << compra({{3, s("15/03/2011")}, {5, QString::number(numero)}});
    ImportaCyV& corrida = importa(Compras, s("201103"), lineas, false);
    // The real clock comes back before the checks, so a failed expectation does not leave the test
    // clock in place.
    sysclock::setForTests({});
    EXPECT_EQ(corrida.Transferidos(), 30);
    // One clock reading serves all 30 lines.
    EXPECT_EQ(lecturas, 1);
}

TEST_F(ImportaRunTest, TheRateOfADayIsFoundByTheKeyWhateverTheTimeItWasStoredWith)
{
    // The third value is the day followed by "0", so the result names the row: 09 gives "090", 10
    // gives "100" and 11 gives "110".
    for (const char* dia : {"2011-02-09 23:59:59", "2011-02-10 15:20:00", "2011-02-11"})
        base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '2.780', ?, '000000')"),
                     {RucAndina, s(dia), s(dia).mid(8, 2) + s("0")});
    // A year of other days, so that a scan of the declarant's rates would show.
    for (QDate dia(2010, 1, 1); dia.year() == 2010; dia = dia.addDays(1))
        base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, ?, '2.780', '2.790', '000000')"),
                     {RucAndina, dia.toString(Qt::ISODate)});
    nuevaCarga(Compras, s("201102"));
    const ModImporta::Contexto_Carga importado(contexto, RucAndina, s("201102"));
    EXPECT_EQ(ModCyV::Get_TipoCambio(contexto, s("10/02/2011"), true), s("100"));
    EXPECT_EQ(ModCyV::Get_TipoCambio(contexto, s("9/2/2011"), false), s("090"));
    EXPECT_EQ(ModCyV::Get_TipoCambio(contexto, s("11/02/2011"), true), s("110"));
    // No rate is stored for 12 February, so the result is empty.
    EXPECT_EQ(ModCyV::Get_TipoCambio(contexto, s("12/02/2011"), true), QString());

    // The lookup is one statement kept on the connection, and it never walks the table.
    int consultas = 0;
    // Walks every prepared statement on the import's connection and checks only those that read
    // TIPOCAMBIO.
    for (sqlite3_stmt* sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), nullptr); sentencia;
         sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), sentencia)) {
        if (!QString::fromUtf8(sqlite3_sql(sentencia)).contains(s("FROM TIPOCAMBIO")))
            continue;
        ++consultas;
        // No full-scan steps and fewer than 400 steps show the lookup went by the key.
        EXPECT_EQ(sqlite3_stmt_status(sentencia, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0), 0);
        EXPECT_LT(sqlite3_stmt_status(sentencia, SQLITE_STMTSTATUS_VM_STEP, 0), 400);
    }
    EXPECT_EQ(consultas, 1);
}

// The catalogue lists and rates one import reads serve the next import of
// the same connection, but only while nothing but the imports themselves
// has written: a rate or a catalogue code edited between imports, through
// the import's connection or another, is read again.
TEST_F(ImportaRunTest, WhatAnImportReadServesTheNextOnlyWhileNothingElseWrote)
{
    base.execute(s("INSERT INTO TIPOCAMBIO VALUES (6, ?, '2011-02-10', '2.780', '2.790', '000000')"), {RucAndina});
    const QString nota = venta({{2, s("07")}, {25, s("01")}, {26, s("F001")}, {27, s("55")}, {28, s("10/02/2011")},
                                {29, s("279.00")}, {30, s("50.22")}});
    // The rate the note's reference was given, or the refusal of its voucher type.
    const auto importaNota = [&] {
        const ImportaCyV& corrida = importa(Ventas, s("201103"), {nota}, false);
        // "refused" when the note was refused, otherwise the rate stored on its reference.
        return corrida.Rechazados() > 0 ? std::string("refused")
                                         : filasDe(s("SELECT mto_tip_cambio FROM TMP_REFERENCIA"));
    };
    // The times the list of sale voucher types was read from the catalogue.
    const auto lecturasDeTipos = [&] {
        int veces = 0;
        for (sqlite3_stmt* sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), nullptr); sentencia;
             sentencia = sqlite3_next_stmt(contexto.Conexion.handle(), sentencia)) {
            // Adds up the runs of the statement that reads the sale voucher types from the
            // catalogue.
            if (QString::fromUtf8(sqlite3_sql(sentencia)).contains(s("AND Argumento NOT IN (")))
                veces += sqlite3_stmt_status(sentencia, SQLITE_STMTSTATUS_RUN, 0);
        }
        return veces;
    };
    const QString tasa = s("UPDATE TIPOCAMBIO SET mto_venta = ? WHERE Doc_id_d = ?");
    // Rewrites Funcion from its 81st character for catalogue 233 argument 07: "99" takes type 07
    // out, as the refusals show, and "01" puts it back.
    const QString tipoDeCompra =
        s("UPDATE PARAM SET Funcion = substr(Funcion, 1, 80) || ? WHERE Numero = '233' AND Argumento = '07'");

    EXPECT_EQ(importaNota(), lista({s("2.790")}));
    const int lecturas = lecturasDeTipos();
    EXPECT_GT(lecturas, 0);
    EXPECT_EQ(importaNota(), lista({s("2.790")}));
    // The second import reused what the first read, so the run count did not grow.
    EXPECT_EQ(lecturasDeTipos(), lecturas) << "nothing else wrote: the list is not read again";

    contexto.Conexion.execute(tasa, {s("2.850"), RucAndina});
    EXPECT_EQ(importaNota(), lista({s("2.850")})) << "a rate edited through the same connection";
    base.execute(tasa, {s("2.900"), RucAndina});
    EXPECT_EQ(importaNota(), lista({s("2.900")})) << "a rate edited through another connection";

    base.execute(tipoDeCompra, {s("99")});
    EXPECT_EQ(importaNota(), "refused") << "a voucher type taken out through another connection";
    base.execute(tipoDeCompra, {s("01")});
    EXPECT_EQ(importaNota(), lista({s("2.900")}));
    // After the restore, the restored list serves two imports in a row.
    EXPECT_EQ(importaNota(), lista({s("2.900")}));
    contexto.Conexion.execute(tipoDeCompra, {s("99")});
    // An edit through the import's own connection is also seen by the next import.
    EXPECT_EQ(importaNota(), "refused") << "a voucher type taken out through the same connection";
}

} // namespace
