// The import window: its type list by the date of today, the DUA-only
// layout, the folder and file lists, the refusals before a run, and a DUA
// import from the declaration window through to its reloaded DUA list.

#include "BarradeEstadoQYV.h"
#include "FrmImportar.h"
#include "ImportacionPrueba.h"
#include "WindowCheck.h"
#include "WindowFocusNotices.h"
#include "frm463.h"
#include "update/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString CeroTransferidos = QStringLiteral("0          Registros Transferidos");
const QString CeroRechazados = QStringLiteral("0          Registros Rechazados");

class FrmImportarTest : public ImportacionTest {
protected:
    // The window as the declaration window opens it with the import type.
    std::unique_ptr<FrmImportar> abre(const QString& tipo)
    {
        // The kind goes into the shared context before the window is built and loaded, so
        // Form_Load reads it: an empty kind gives the type list, and "DUA" gives the DUA-only
        // layout, as the tests below check.
        contexto.sAccion = tipo;
        // The callback records every list the window asks the owner to reload, in order, so a test
        // can tell whether a run ended in a reload and which list it named.
        auto ventana = std::make_unique<FrmImportar>(contexto, [this](ImportacionExp::Lista lista) { recargas << lista; });
        // Form_Load is called by hand here, and every check on the opened window depends on what
        // it sets up.
        ventana->Form_Load();
        return ventana;
    }
    static QStringList items(const FrmImportar& ventana)
    {
        QStringList textos;
        // Returns the combo's entries in display order, index 0 first; an empty combo gives an
        // empty list.
        auto* lista = control<QComboBox>(ventana, "cmbImportacionEXP");
        for (int i = 0; i < lista->count(); ++i)
            textos << lista->itemText(i);
        return textos;
    }
    static QStringList archivos(const FrmImportar& ventana)
    {
        QStringList nombres;
        // The names the file list shows, in display order, as the user reads them.
        auto* lista = control<QListWidget>(ventana, "File1");
        for (int i = 0; i < lista->count(); ++i)
            nombres << lista->item(i)->text();
        return nombres;
    }
    static QString texto(const FrmImportar& ventana, const char* nombre)
    {
        return control<QLabel>(ventana, nombre)->text();
    }
    static void aceptar(const FrmImportar& ventana)
    {
        // The click goes through QTest, so the button's clicked path runs as it would for a user
        // instead of a handler being called directly.
        QTest::mouseClick(control<QPushButton>(ventana, "cmdTransferir"), Qt::LeftButton);
    }
    static void fecha(const QDate& dia)
    {
        // Pins the clock to nine in the morning of the given day, so the date-dependent type list
        // is the same on every run; the lambda keeps its own copy of the day.
        sysclock::setForTests([dia] { return QDateTime(dia, QTime(9, 0)); });
    }

    // One entry for each reload request the window sent, in the order it sent them.
    QList<ImportacionExp::Lista> recargas;
};

TEST_F(FrmImportarTest, TheTypeListFollowsTheDateOfToday)
{
    // Before 1 May 2018 the list has six entries, with the combined "07, 09, 10 y 11" entry at
    // index 4. From that day on it has seven, with type 07 at index 4. For example, 2018-04-30
    // gives 6 entries and 2018-05-01 gives 7; the last entry is the tourist type in every case.
    const struct {
        QDate dia;
        int cuantos;
        const char* cuarto;
        const char* ultimo;
    } casos[] = {
        {QDate(2018, 3, 15), 6, "TIPO DE EXPORTACION SIN DETALLE(07, 09, 10 y 11 )",
         "TIPO DE EXPORTACION 13 - RELACION TURISTAS"},
        {QDate(2018, 4, 30), 6, "TIPO DE EXPORTACION SIN DETALLE(07, 09, 10 y 11 )",
         "TIPO DE EXPORTACION 13 - RELACION TURISTAS"},
        {QDate(2018, 5, 1), 7, "TIPO DE EXPORTACION 07 - EXPORTACION DE SERVICIO",
         "TIPO DE EXPORTACION 13 - RELACION TURISTAS"},
        {QDate(2019, 1, 10), 7, "TIPO DE EXPORTACION 07 - EXPORTACION DE SERVICIO",
         "TIPO DE EXPORTACION 13 - RELACION TURISTAS"},
    };
    for (const auto& caso : casos) {
        // Each failure report names the date of its case.
        SCOPED_TRACE(caso.dia.toString().toStdString());
        fecha(caso.dia);
        const auto ventana = abre(QString());
        const QStringList textos = items(*ventana);
        ASSERT_EQ(textos.size(), caso.cuantos);
        EXPECT_EQ(textos[0], s("TIPO DE EXPORTACION CON DUA's ( 01, 02, 03, 04 y 05 )"));
        EXPECT_EQ(textos[4], s(caso.cuarto));
        EXPECT_EQ(textos.last(), s(caso.ultimo));
        // No type is chosen as the window opens, so a run cannot start until the user picks one.
        EXPECT_EQ(control<QComboBox>(*ventana, "cmbImportacionEXP")->currentIndex(), -1);
        EXPECT_EQ(ventana->HelpContextID(), 1004);
        EXPECT_TRUE(control<QGroupBox>(*ventana, "Frame4")->isVisibleTo(ventana.get()));
    }
    // The clock still reads the last case's date, 2019-01-10, so the list has seven entries, and
    // index 5 is the "SIN DETALLE" entry without 07, because 07 now has an entry of its own.
    EXPECT_EQ(items(*abre(QString()))[5], s("TIPO DE EXPORTACION SIN DETALLE(09, 10 y 11 )"));
}

TEST_F(FrmImportarTest, ChoosingATypeSetsTheKindItsFilesAndZeroCounts)
{
    fecha(QDate(2019, 1, 10));
    // Two files carry the declaration's RUC and period and differ only by extension. The other two
    // differ in period or in RUC, and no type may list them.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".SER"), {});
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".exp"), {});
    archivo(RucImporta + QStringLiteral("202310.ser"), {});   // another period
    archivo(QStringLiteral("20100000001") + PeriodoImporta + QStringLiteral(".ser"), {});   // another RUC
    const auto ventana = abre(QString());
    ventana->DirDirectorio_Change(carpeta.path());
    // Until a type is chosen the file list stays empty, even though the folder holds matching
    // files.
    EXPECT_THAT(archivos(*ventana), IsEmpty());

    const struct {
        int indice;
        const char* clave;
        int ayuda;
        const char* archivo;
    } casos[] = {{4, "TIPO 07", 1024, "202311.SER"}, {5, "SIN DETALLE", 1024, "202311.exp"}, {0, "DUA1", 1007, ""},
                 {6, "TURISTA", 1027, ""}, {2, "HOSPEDAJE", 1025, ""}};
    auto* lista = control<QComboBox>(*ventana, "cmbImportacionEXP");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.clave);
        // The labels are set to nonzero counts before each choice, so the zeroing is seen for
        // every case and is not left over from the previous one.
        control<QLabel>(*ventana, "lblTransferidos")->setText(QStringLiteral("3 Transferidos"));
        control<QLabel>(*ventana, "lblRechazados")->setText(QStringLiteral("1 Rechazados"));
        lista->setCurrentIndex(caso.indice);
        EXPECT_EQ(contexto.sAccion, s(caso.clave));
        EXPECT_EQ(ventana->HelpContextID(), caso.ayuda);
        // The expected name is RucImporta plus the case's suffix, which has to match a file
        // written above; an empty suffix means the list must be empty.
        EXPECT_EQ(archivos(*ventana), *caso.archivo ? QStringList{RucImporta + s(caso.archivo)} : QStringList{});
        EXPECT_EQ(texto(*ventana, "lblTransferidos"), CeroTransferidos);
        EXPECT_EQ(texto(*ventana, "lblRechazados"), CeroRechazados);
    }
}

TEST_F(FrmImportarTest, OpenedForDuasTheWindowHasNoTypeList)
{
    fecha(QDate(2019, 1, 10));
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".DUA"), {});
    // The lowercase kind is also checked, and it must give the same layout as "DUA".
    for (const char* tipo : {"DUA", "dua"}) {
        const auto ventana = abre(s(tipo));
        ventana->DirDirectorio_Change(carpeta.path());
        EXPECT_FALSE(control<QGroupBox>(*ventana, "Frame4")->isVisibleTo(ventana.get()));
        EXPECT_FALSE(control<QComboBox>(*ventana, "cmbImportacionEXP")->isEnabled());
        EXPECT_EQ(items(*ventana).size(), 0);
        EXPECT_EQ(ventana->HelpContextID(), 1023);
        EXPECT_THAT(archivos(*ventana), ElementsAre(RucImporta + PeriodoImporta + QStringLiteral(".DUA")));
        // 6315 / 15 is 421 in integer division.
        EXPECT_EQ(ventana->height(), 6315 / 15);
        // Showing the window must produce no findings from the layout check.
        EXPECT_THAT(showAndCheckWindow(*ventana), IsEmpty());
        // The file's whole name, with its extension.
        auto* lista = control<QListWidget>(*ventana, "File1");
        EXPECT_GE(lista->viewport()->width(), lista->sizeHintForColumn(0));
    }
}

TEST_F(FrmImportarTest, TheWindowStartsInTheInstallationFolderAndOpensSubfolders)
{
    const auto ventana = abre(QStringLiteral("DUA"));
    // The window opens at the installation folder, with its path in cleaned form.
    EXPECT_EQ(ventana->Carpeta(), QDir::cleanPath(contexto.RutaSistema));
    EXPECT_THAT(showAndCheckWindow(*ventana), IsEmpty());

    ventana->DirDirectorio_Change(carpeta.path());
    // The subfolder and its file are made after the first listing, and the folder is read again
    // afterwards, so the tree is built with the subfolder in it.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Aduanas")));
    const QString sub = ruta(QStringLiteral("Aduanas"));
    // The temporary QFile creates an empty file with the DUA name inside the subfolder, then
    // closes it at the end of the statement.
    QFile(QDir(sub).filePath(duas())).open(QIODevice::WriteOnly);
    ventana->DirDirectorio_Change(carpeta.path());
    auto* arbol = control<QTreeWidget>(*ventana, "DirDirectorio");
    const QList<QTreeWidgetItem*> hallados = arbol->findItems(QStringLiteral("Aduanas"), Qt::MatchRecursive);
    ASSERT_EQ(hallados.size(), 1);
    // Emitting itemActivated stands in for the user activating the node: the window moves to that
    // subfolder and lists its file.
    emit arbol->itemActivated(hallados.first(), 0);
    EXPECT_EQ(ventana->Carpeta(), sub);
    EXPECT_THAT(archivos(*ventana), ElementsAre(duas()));
}

// The folder list shows the installation folder as the window opens, while
// the focus rests on the type list: a reader is not told that folder first.
TEST_F(FrmImportarTest, TheFolderShownAsTheWindowOpensIsNotReadOut)
{
    contexto.sAccion = QStringLiteral("DUA");
    FrmImportar ventana(contexto, [](ImportacionExp::Lista) {});
    // The counter is attached before Form_Load, so anything the tree announces while the window
    // loads is counted too.
    const CurrentItemNotices carpeta(*control<QTreeWidget>(ventana, "DirDirectorio"));
    ventana.Form_Load();
    ventana.show();
    ventana.activateWindow();
    QApplication::processEvents();
    // This precondition matters: if the tree held the focus, reading out its folder would be
    // expected.
    ASSERT_NE(ventana.focusWidget(), control<QTreeWidget>(ventana, "DirDirectorio"));
    EXPECT_EQ(carpeta.told(), 0);
}

TEST_F(FrmImportarTest, AceptarRefusesWithoutATypeOrWithoutTheKindsFile)
{
    fecha(QDate(2019, 1, 10));
    const auto ventana = abre(QString());
    ventana->DirDirectorio_Change(carpeta.path());
    // With no type chosen, the click gives exactly one box, titled Error, and nothing else.
    aceptar(*ventana);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().last().text, s("Debe seleccionar el tipo de importación que desea procesar."));
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Error"));

    const struct {
        int indice;
        const char* mensaje;
    } casos[] = {
        {1, "El archivo de importación de las exportaciones SWAP no existe en el directorio específicado"},
        {0, "El archivo de importación de los tipos de exportación 01, 02, 03, 04 y 05 no existe en el directorio "
            "específicado"},
        {6, "El archivo de relación de turistas no existe en el directorio específicado"},
    };
    auto* lista = control<QComboBox>(*ventana, "cmbImportacionEXP");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.indice);
        lista->setCurrentIndex(caso.indice);
        aceptar(*ventana);
        const ui::MessageBoxRequest caja = responder.boxes().last();
        EXPECT_EQ(caja.text, s(caso.mensaje));
        EXPECT_EQ(caja.title, QStringLiteral("Importar"));
        EXPECT_EQ(caja.icon, ui::Icon::Critical);
        // Nothing ran: the choice stays.
        EXPECT_EQ(lista->currentIndex(), caso.indice);
        // sTipoImporta stays empty, which shows that no run began.
        EXPECT_TRUE(contexto.sTipoImporta.isEmpty());
    }
    EXPECT_TRUE(recargas.isEmpty());

    // The DUA file of another period is not the declaration's.
    archivo(RucImporta + QStringLiteral("202310.dua"), {s("118|2023|1|02/11/2023|10/11/2023|1|")});
    const auto duas = abre(QStringLiteral("DUA"));
    duas->DirDirectorio_Change(carpeta.path());
    aceptar(*duas);
    EXPECT_EQ(responder.boxes().last().text,
              s("El archivo de importación de DUAS no existe en el directorio específicado"));
    EXPECT_EQ(filasDUA(), 0);
}

TEST_F(FrmImportarTest, AfterARunInListModeTheTypeMustBeChosenAgain)
{
    fecha(QDate(2019, 1, 10));
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".exp"), {});
    const auto ventana = abre(QString());
    ventana->DirDirectorio_Change(carpeta.path());
    auto* lista = control<QComboBox>(*ventana, "cmbImportacionEXP");
    // Index 5 is "SIN DETALLE", and its .exp file is empty. After the run the choice resets to -1
    // and the help topic goes back to 1004, so the next run needs a fresh choice.
    lista->setCurrentIndex(5);
    aceptar(*ventana);
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(ventana->HelpContextID(), 1004);
    EXPECT_EQ(texto(*ventana, "lblTransferidos"), CeroTransferidos);
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdTransferir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmCancelar")->isEnabled());
    EXPECT_TRUE(control<QTreeWidget>(*ventana, "DirDirectorio")->isEnabled());
    EXPECT_EQ(contexto.sTituloErrores, s("REPORTE DE ERRORES DE TRANSFERENCIA - TIPOS DE EXPORTACIÓN SIN DETALLE"));
    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("SIN DETALLE"));
    // The success message names the file by its full path inside the folder.
    EXPECT_EQ(responder.boxes().last().text, s("Archivo : ") + ruta(RucImporta + PeriodoImporta + QStringLiteral(".exp"))
                                                  + s(" transferido satisfactoriamente"));
}

TEST_F(FrmImportarTest, AFailureTheRunDoesNotExpectLeavesTheWindowUsable)
{
    fecha(QDate(2019, 1, 10));
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".exp"), {});
    const auto ventana = abre(QString());
    ventana->show();
    ventana->DirDirectorio_Change(carpeta.path());
    control<QComboBox>(*ventana, "cmbImportacionEXP")->setCurrentIndex(5);
    // The closing message of the run fails.
    responder.nextAnswerFails();
    aceptar(*ventana);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().last().text, s("Error Tecnico: 51 Error interno"));
    EXPECT_EQ(responder.boxes().last().title, s("Error"));
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmdTransferir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*ventana, "cmCancelar")->isEnabled());
    EXPECT_TRUE(control<QTreeWidget>(*ventana, "DirDirectorio")->isEnabled());
    // Escape still closes the window, which shows that it kept responding after the failure.
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(FrmImportarTest, AVolumeThatWentAwayOnlyLosesItsChoice)
{
    const auto ventana = abre(QStringLiteral("DUA"));
    auto* unidades = control<QComboBox>(*ventana, "Drive1");
    const QString antes = ventana->Carpeta();
    // The drive list gets an entry for a path that does not exist. Activating it clears the drive
    // choice, keeps the current folder and shows no message.
    unidades->addItem(ruta(QStringLiteral("no-existe")));
    unidades->setCurrentIndex(unidades->count() - 1);
    emit unidades->activated(unidades->currentIndex());
    EXPECT_EQ(unidades->currentIndex(), -1);
    EXPECT_EQ(ventana->Carpeta(), antes);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// From the declaration window's DUA import to its reloaded list.
class FrmImportarDeclaracionTest : public FrmImportarTest {
protected:
    FrmImportarDeclaracionTest()
    {
        // The schema is brought up to date and the installation is prepared for Administrador.
        // Then the declaration window is loaded in mode 1, and it must load without failing.
        Module1::Actualiza_Base(contexto);
        instalacion.prepare(contexto, Administrador);
        contexto.nModo = 1;
        declaracion = std::make_unique<frm463>(contexto, barra, nullptr);
        EXPECT_TRUE(declaracion->Form_Load());
        // RUC and period are set after the load, so the imports below look for the test's files.
        contexto.sRuc = RucImporta;
        contexto.sPeriodo = PeriodoImporta;
    }

    BarradeEstadoQYV barra;
    std::unique_ptr<frm463> declaracion;
};

TEST_F(FrmImportarDeclaracionTest, ADuaImportReloadsTheDeclarationsDuaList)
{
    // Two DUA lines are written. The labels later show one transferred and one rejected, and the
    // grid shows one row.
    archivo(duas(), {s("118|2023|312|02/11/2023|10/11/2023|2750|"), s("118|2023|12345A|02/11/2023|10/11/2023|900.5|")});
    QStringList etiquetas;
    // The handler takes the place of the modal loop. It drives the window as a user would, records
    // the labels and returns Rejected.
    responder.onNextModal([&](QDialog& dialogo) {
        auto& ventana = static_cast<FrmImportar&>(dialogo);
        EXPECT_EQ(ventana.parentWidget(), declaracion.get());
        ventana.DirDirectorio_Change(carpeta.path());
        aceptar(ventana);
        etiquetas << texto(ventana, "lblTransferidos") << texto(ventana, "lblRechazados");
        return int(QDialog::Rejected);
    });
    // The answer No goes to the closing question titled Confirmar.
    responder.nextAnswer(ui::Answer::No);

    // With "DUA", the window opens as a modal child of the declaration window and shows the
    // DUA-only layout.
    FrmImportar::Importa(contexto, *declaracion, QStringLiteral("DUA"));

    EXPECT_THAT(responder.modalForms(), ElementsAre(QStringLiteral("FrmImportar")));
    EXPECT_EQ(contexto.sAccion, QStringLiteral("DUA"));
    // The labels of the DUA-only layout keep the run's counts.
    EXPECT_THAT(etiquetas, ElementsAre(QStringLiteral("1 Transferidos"), QStringLiteral("1 Rechazados")));
    auto* grilla = control<QTableView>(*declaracion, "GridDUAS");
    // The DUA grid is reloaded with the one accepted line, and the count label agrees with it.
    EXPECT_EQ(grilla->model()->rowCount(), 1);
    EXPECT_EQ(control<QLabel>(*declaracion, "LblCuenta_DUA")->text(), QStringLiteral("Cantidad de registros: 1"));
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Confirmar"));
    EXPECT_EQ(contexto.sTituloErrores, QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA DE DUAS"));
}

TEST_F(FrmImportarDeclaracionTest, ATouristImportReloadsTheTouristListAndItsTotals)
{
    // The country parameter, the sale with correlative 120, its amount record and the rows marking
    // it as type 13 with a tourist package give one tourist line something to match.
    param(QStringLiteral("510"), QStringLiteral("US"), s("ESTADOS UNIDOS"));
    venta("202311", "01", QStringLiteral("F001"), n20("120"), 120, "2023-11-05");
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP (Tip_doc_d, Doc_id_d, Periodo, num_correl, cod_destino, "
                                "num_destino, tip_moneda, mto_venta) VALUES (6, ?, '202311', 120, '01', '1', '1', "
                                "'1000.00')"),
                 {RucImporta});
    base.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, Num_correl, Tip_Exportacion) "
                                "VALUES (?, '202311', 120, '13')"),
                 {RucImporta});
    base.execute(QStringLiteral("INSERT INTO TMP_F0463PAQTURIST (cod_tip_doc_d, num_doc_id_d, per_declaracion, "
                                "cod_formulario, per_cdp, num_correl, val_factura_paq, cnt_paq_vendido) "
                                "VALUES (6, ?, '202311', '0463', '202311', 120, 'SI', 3)"),
                 {RucImporta});
    // The two lines differ in document and in correlative, and one of them is rejected, as
    // nLineasRechazadas shows below.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".pet"),
            {s("P7654321|LEE|KIM|MIN||US|20231108|20231110|20231115|350.5|F001|120|"),
             s("P7654322|LEE|KIM|MIN||US|20231108|20231110|20231115|350.5|F001|999|")});
    responder.onNextModal([&](QDialog& dialogo) {
        auto& ventana = static_cast<FrmImportar&>(dialogo);
        ventana.DirDirectorio_Change(carpeta.path());
        control<QComboBox>(ventana, "cmbImportacionEXP")->setCurrentIndex(6);
        aceptar(ventana);
        return int(QDialog::Rejected);
    });
    responder.nextAnswer(ui::Answer::No);

    // An empty kind gives the type list, and the handler picks index 6, the tourist type.
    FrmImportar::Importa(contexto, *declaracion, QString());

    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("TURISTA"));
    EXPECT_EQ(contexto.sTituloErrores, QStringLiteral("REPORTE DE ERRORES DE IMPORTACION DE TURISTAS"));
    EXPECT_EQ(control<QTableView>(*declaracion, "GrdRegistroRT")->model()->rowCount(), 1);
    // The accepted line's amount, 350.5, is shown with two decimals as 350.50.
    EXPECT_EQ(control<QLabel>(*declaracion, "lblMontoExportado")->text(), QStringLiteral("350.50"));
    EXPECT_EQ(control<QLabel>(*declaracion, "lblNumeroRegistrosNo")->text(), QStringLiteral("0"));
    EXPECT_EQ(contexto.nLineasRechazadas, 1);
    EXPECT_EQ(responder.boxes().last().title, QStringLiteral("Confirmar"));
}

TEST_F(FrmImportarDeclaracionTest, ALodgingImportRunsFromTheTypeList)
{
    param(QStringLiteral("510"), QStringLiteral("US"), s("ESTADOS UNIDOS"));
    venta("202311", "01", QStringLiteral("F001"), n20("98"), 98, "2023-11-03");
    // One lodging line for the sale with correlative 98, chosen from the type list at index 2.
    archivo(RucImporta + PeriodoImporta + QStringLiteral(".hos"),
            {s("202311|01|F001|98|0|||P1234567|SMITH|JONES|ANNA||US|US|20231101|20231102|20231110|")});
    responder.onNextModal([&](QDialog& dialogo) {
        auto& ventana = static_cast<FrmImportar&>(dialogo);
        ventana.DirDirectorio_Change(carpeta.path());
        control<QComboBox>(ventana, "cmbImportacionEXP")->setCurrentIndex(2);
        aceptar(ventana);
        return int(QDialog::Rejected);
    });

    FrmImportar::Importa(contexto, *declaracion, QString());

    EXPECT_EQ(contexto.sTipoImporta, QStringLiteral("HOSPEDAJE"));
    EXPECT_EQ(contexto.sTituloErrores, QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - HOSPEDAJE"));
    // The line lands as one row in the lodging staging table, and the run ends with the success
    // message.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT count(*) FROM TMP_F0463HOSPEDAJE")).toInt(), 1);
    EXPECT_TRUE(responder.boxes().last().text.endsWith(QStringLiteral(" transferido satisfactoriamente")));
}

} // namespace
} // namespace prueba
