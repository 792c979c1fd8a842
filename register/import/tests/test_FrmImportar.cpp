// The voucher import window: its opening by kind, the declarants it lists,
// the period box, the volume and folder lists with the expected file, and
// "&Aceptar" with its checks and its run.

#include "CargaPrueba.h"
#include "FrmImportar.h"
#include "WindowCheck.h"
#include "WindowFocusNotices.h"
#include "WindowFocusMoves.h"
#include "WindowFocusNotices.h"
#include "WindowWaysOut.h"
#include "clock/Clock.h"
#include "text/Ansi.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

using namespace prueba;

// Declared where gtest looks for a printer of QString, so failed expectations show the text in
// quotes rather than raw bytes.
static void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

namespace {

// The kind codes the window is opened with, through contexto.sTipoImporta.
const QString Compras = QStringLiteral("C");
const QString Ventas = QStringLiteral("V");
const QString Pagos = QStringLiteral("F");

// Adds to the import fixture a fixed clock, a second RUC declarant and a declarant by identity
// card, plus helpers that drive the window's controls by object name.
class FrmImportarTest : public CargaTest {
protected:
    FrmImportarTest()
    {
        // With the clock fixed at 15 June 2011, 06/2011 is an accepted period and 07/2011 a
        // refused one in the period test.
        sysclock::setForTests([] { return QDateTime(QDate(2011, 6, 15), QTime(10, 0)); });
        // The second RUC declarant carries "CONTADOR" as its third argument; the listing test
        // shows that user sees only this declarant.
        declarante(RucSur, s("SUR EXPORTA S.A.C."), s("CONTADOR"));
        // A declarant by his identity card is no RUC declarant.
        base.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                       "VALUES (1, '40123456', 'CONTADOR', 'PEREZ ANA', 2)"));
    }

    // The window of the kind, opened and shown.
    FrmImportar& abre(const QString& tipo)
    {
        // The kind is set before the window is built and loaded. Replacing ventana destroys any
        // window an earlier call opened.
        contexto.sTipoImporta = tipo;
        ventana = std::make_unique<FrmImportar>(contexto);
        ventana->Form_Load();
        ventana->show();
        return *ventana;
    }

    template <typename T>
    T* c(const char* nombre)
    {
        // Looks the control up by object name in the window currently held in ventana.
        return control<T>(*ventana, nombre);
    }

    QStringList rucs()
    {
        QStringList items;
        // Item texts are collected in the combo's own order, so the comparison also checks the
        // order.
        for (int i = 0; i < c<QComboBox>("CmbRuc")->count(); ++i)
            items << c<QComboBox>("CmbRuc")->itemText(i);
        return items;
    }

    // Picks the declarant as the user does.
    void eligeRuc(const QString& ruc)
    {
        QComboBox* lista = c<QComboBox>("CmbRuc");
        for (int i = 0; i < lista->count(); ++i) {
            // A prefix match is used because each item is the RUC followed by padding and the
            // name.
            if (lista->itemText(i).startsWith(ruc)) {
                lista->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, which Qt emits only for user picks, so
                // it is emitted by hand to run the window's response to a user's choice.
                emit lista->activated(i);
                return;
            }
        }
        // When no item starts with the RUC, the failure is recorded and the test goes on.
        ADD_FAILURE() << "no " << ruc.toStdString();
    }

    void tecleaPeriodo(const QString& periodo)
    {
        QLineEdit* caja = c<QLineEdit>("MkePeriodo");
        // Focus, clear and cursor at 0 make typed digits fill the mask from the month's first
        // place; keyClicks sends real key events, so the box's own checks run as they do for a
        // user.
        caja->setFocus();
        caja->clear();
        caja->setCursorPosition(0);
        QTest::keyClicks(caja, periodo);
    }

    QStringList archivos()
    {
        QStringList nombres;
        for (int i = 0; i < c<QListWidget>("flListaFiles")->count(); ++i)
            nombres << c<QListWidget>("flListaFiles")->item(i)->text();
        return nombres;
    }

    // Chooses RUC, period and the import folder, then Aceptar.
    void acepta(const QString& ruc, const QString& periodo)
    {
        eligeRuc(ruc);
        tecleaPeriodo(periodo);
        // DirList_Path returns 0 when the folder was opened; the folder is set before the click so
        // the file list holds the expected file.
        ASSERT_EQ(ventana->DirList_Path(carpeta.path()), 0);
        c<QPushButton>("CmdGrabar")->click();
    }

    // One voucher header in the import's work table.
    void cabeceraDeTrabajo()
    {
        // OR IGNORE skips the insert instead of failing when the row would break a constraint of
        // the table.
        base.execute(s("INSERT OR IGNORE INTO TMPCAR (tip_registro, tip_pago, num_serie_cdp, num_cdp, tip_persona, "
                       "tip_docsel, num_docsel, num_correl) VALUES ('01', '01', 'F001', '1', '02', '6', '2060', 1)"));
    }

    // Kept in the fixture so the window outlives abre and c can reach its controls.
    std::unique_ptr<FrmImportar> ventana;
};

TEST_F(FrmImportarTest, OpensByKindAndEmptiesTheWorkHeadersOnly)
{
    // tipo binds by reference to the namespace constants, which outlive the array.
    const struct {
        const QString& tipo;
        const char* titulo;
        int ayuda;
    } casos[] = {{Compras, "Carga de comprobantes de Compras", 1003},
                 {Ventas, "Carga de comprobantes de Ventas e Ingresos", 1004},
                 {Pagos, "Carga de forma de pago", 1005}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        // The work rows are put back on every pass, so each opening proves the emptying afresh.
        cabeceraDeTrabajo();
        base.execute(s("INSERT INTO TMPCARDET (num_correl, cod_destino, num_destino) VALUES (1, '1', '1')"));
        // OR IGNORE matters here: TMP_REFERENCIA is not emptied by the opening, so from the second
        // pass on this row is already there.
        base.execute(s("INSERT OR IGNORE INTO TMP_REFERENCIA (Num_correl, tip_doc_origen, num_serie_cdp, "
                       "num_doc_origen) VALUES (1, '01', 'F001', '5')"));
        FrmImportar& importar = abre(caso.tipo);
        EXPECT_EQ(importar.windowTitle(), s(caso.titulo));
        EXPECT_EQ(importar.HelpContextID(), caso.ayuda);
        // "0|0|1" means the headers and details were emptied while TMP_REFERENCIA kept its row.
        EXPECT_EQ(filasDe(s("SELECT (SELECT COUNT(*) FROM TMPCAR), (SELECT COUNT(*) FROM TMPCARDET), "
                            "(SELECT COUNT(*) FROM TMP_REFERENCIA)")),
                  lista({s("0|0|1")}));
        // Before any run the labels use this wide-spaced form; after a run they read like "2
        // Transferidos".
        EXPECT_EQ(c<QLabel>("lblTransferidos")->text(), s("0          Reg. Transferidos"));
        EXPECT_EQ(c<QLabel>("lblRechazados")->text(), s("0          Reg. Rechazados"));
        EXPECT_EQ(c<QComboBox>("CmbRuc")->currentIndex(), -1);
        EXPECT_TRUE(c<QLineEdit>("TxtPath")->text().isEmpty());
        EXPECT_FALSE(c<QListWidget>("flListaFiles")->isEnabled());
        // The folder starts at the system path, normalised by cleanPath.
        EXPECT_EQ(importar.Carpeta(), QDir::cleanPath(contexto.RutaSistema));
    }
    // Opening in any of the three kinds raises no message box.
    EXPECT_TRUE(responder.boxes().isEmpty());
    // showAndCheckWindow returns the problems it finds in the shown window; none are expected.
    EXPECT_THAT(showAndCheckWindow(*ventana), ::testing::IsEmpty());
}

// The folder list shows its folder as the window opens, while the focus
// rests on the period: a reader is not told that folder first.
TEST_F(FrmImportarTest, TheFolderShownAsTheWindowOpensIsNotReadOut)
{
    contexto.sTipoImporta = Compras;
    ventana = std::make_unique<FrmImportar>(contexto);
    // Attached before Form_Load, so any notice raised while the window loads and fills the folder
    // list is counted.
    const CurrentItemNotices carpeta(*c<QTreeWidget>("DirList"));
    ventana->Form_Load();
    ventana->show();
    ventana->activateWindow();
    QApplication::processEvents();
    // A precondition: with the focus on DirList itself a notice would be expected, and the check
    // would prove nothing.
    ASSERT_NE(ventana->focusWidget(), c<QTreeWidget>("DirList"));
    EXPECT_EQ(carpeta.told(), 0);
}

TEST_F(FrmImportarTest, ListsTheRucDeclarantsTheUserMayChange)
{
    abre(Ventas);
    // The administrator sees every RUC declarant.
    EXPECT_EQ(rucs(), QStringList({RucAndina + QString(5, QLatin1Char(' ')) + s("ANDINA S.A.") + QString(10, QLatin1Char(' ')),
                                   RucSur + QString(5, QLatin1Char(' ')) + s("SUR EXPORTA S.A.C.")
                                       + QString(10, QLatin1Char(' '))}));

    // CONTADOR is registered as a user and made the active one; reopening the window then lists
    // only that user's declarant.
    usuario(s("CONTADOR"), 1);
    contexto.UsuarioActivo = s("CONTADOR");
    abre(Ventas);
    EXPECT_EQ(rucs(),
              QStringList({RucSur + QString(5, QLatin1Char(' ')) + s("SUR EXPORTA S.A.C.") + QString(10, QLatin1Char(' '))}));
}

TEST_F(FrmImportarTest, ThePeriodIsCheckedAtItsLastDigit)
{
    abre(Compras);
    const struct {
        const char* tecleado;
        bool valido;
    } casos[] = {{"00/2010", false}, {"13/2010", false}, {"12/1979", false}, {"07/2011", false},
                 {"01/2012", false}, {"06/2011", true},  {"01/1980", true},  {"12/2010", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        responder.clear();
        QLineEdit* caja = c<QLineEdit>("MkePeriodo");
        // Only the first five digits are typed here, e.g. "13/2010" becomes "13201", and no box
        // may appear before the period is complete.
        tecleaPeriodo(s(caso.tecleado).remove(QLatin1Char('/')).left(5));
        EXPECT_TRUE(responder.boxes().isEmpty());
        caja->setFocus();
        // The last digit is typed alone; the check is expected to fire at exactly this keystroke.
        QTest::keyClicks(caja, s(caso.tecleado).right(1));
        // The mask supplies the slash, so the shown text equals the case as written.
        EXPECT_EQ(caja->displayText(), s(caso.tecleado));
        if (caso.valido) {
            EXPECT_TRUE(responder.boxes().isEmpty());
        } else {
            ASSERT_EQ(responder.boxes().size(), 1);
            EXPECT_EQ(ultimaCaja(responder).text, s("El periodo no es válido."));
            EXPECT_EQ(ultimaCaja(responder).title, s("Carga de comprobantes de Compras"));
            EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        }
    }
}

TEST_F(FrmImportarTest, ThePeriodBoxTakesDigitsOnlyAndEnterMovesOn)
{
    abre(Compras);
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QLineEdit* caja = c<QLineEdit>("MkePeriodo");
    caja->setFocus();
    // Letters, "-" and "/" are dropped, so only 0, 4 and 2 land, giving "04/2___".
    QTest::keyClicks(caja, s("0a4-/x2"));
    EXPECT_EQ(caja->displayText(), s("04/2___"));
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->displayText(), s("04/____"));
    // Enter on an incomplete period moves the focus on, leaves the text as it is, and raises no
    // box.
    QTest::keyClick(caja, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(caja->hasFocus());
    EXPECT_EQ(caja->displayText(), s("04/____"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A click into the empty period box, wherever it lands, types from the
// month's first digit, as Tab does.
TEST_F(FrmImportarTest, AClickIntoTheEmptyPeriodTypesFromItsStart)
{
    abre(Compras);
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QLineEdit* caja = c<QLineEdit>("MkePeriodo");
    // The click lands near the right edge, far from the month's first place, yet typing still
    // starts at the month.
    QTest::mouseClick(caja, Qt::LeftButton, Qt::NoModifier, QPoint(caja->width() - 4, caja->height() / 2));
    ASSERT_TRUE(caja->hasFocus());
    QTest::keyClicks(caja, s("102010"));
    EXPECT_EQ(caja->displayText(), s("10/2010"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_F(FrmImportarTest, TheFileListShowsOnlyTheExpectedFile)
{
    // Each of the other files differs from the expected one in kind letter, period, RUC or whole
    // name, and none of them may be listed.
    for (const char* nombre : {"C20100066603201104.TXT", "V20100066603201104.TXT", "C20100066603201105.TXT",
                               "C20512345678201104.TXT", "otro.txt"})
        ASSERT_TRUE(ansi::writeLines(QDir(carpeta.path()).filePath(s(nombre)), {}));
    // A subfolder must show in the folder tree but never in the file list.
    QDir().mkpath(QDir(carpeta.path()).filePath(s("sub")));
    abre(Compras);
    eligeRuc(RucAndina);
    tecleaPeriodo(s("042011"));
    ASSERT_EQ(ventana->DirList_Path(carpeta.path()), 0);
    // TxtPath always ends in "/" after the normalised folder.
    EXPECT_EQ(c<QLineEdit>("TxtPath")->text(), QDir::cleanPath(carpeta.path()) + QLatin1Char('/'));
    EXPECT_EQ(archivos(), QStringList{s("C20100066603201104.TXT")});

    // Written in lower case it is found all the same.
    QFile::rename(QDir(carpeta.path()).filePath(s("C20100066603201104.TXT")),
                  QDir(carpeta.path()).filePath(s("c20100066603201104.txt")));
    // ArchivoCYV refreshes the list after the rename, and the match ignores case.
    ventana->ArchivoCYV();
    EXPECT_EQ(archivos(), QStringList{s("c20100066603201104.txt")});

    // The folder list shows the subfolders; one chosen by a click or by the
    // keyboard points the file list at it.
    QTreeWidget* carpetas = c<QTreeWidget>("DirList");
    // MatchRecursive is needed because sub is a child of the opened folder's item, not a top-level
    // one.
    const QList<QTreeWidgetItem*> sub = carpetas->findItems(s("sub"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(sub.size(), 1);
    QTreeWidgetItem* abierta = carpetas->currentItem();
    // sub must sit right below the opened folder, so that both Down and End land on it.
    ASSERT_EQ(carpetas->itemBelow(abierta), sub.first());
    // Key_unknown stands for the mouse click in this loop.
    for (const Qt::Key como : {Qt::Key_unknown, Qt::Key_Down, Qt::Key_End}) {
        carpetas->setFocus();
        carpetas->setCurrentItem(abierta);
        // TxtPath is cleared on each pass so the text checked can only come from this selection.
        c<QLineEdit>("TxtPath")->clear();
        if (como == Qt::Key_unknown)
            QTest::mouseClick(carpetas->viewport(), Qt::LeftButton, {}, carpetas->visualItemRect(sub.first()).center());
        else
            QTest::keyClick(carpetas, como);
        EXPECT_EQ(c<QLineEdit>("TxtPath")->text(), QDir(carpeta.path()).filePath(s("sub")) + QLatin1Char('/')) << como;
        // The subfolder holds no files, so the list empties.
        EXPECT_TRUE(archivos().isEmpty()) << como;
    }
    // Enter (or a double click) opens it.
    carpetas->setCurrentItem(sub.first());
    // Selecting only repoints TxtPath and the file list; Enter is what changes Carpeta.
    QTest::keyClick(carpetas, Qt::Key_Return);
    EXPECT_EQ(ventana->Carpeta(), QDir(carpeta.path()).filePath(s("sub")));

    // The root folder ends in a single "/".
    ASSERT_EQ(ventana->DirList_Path(s("/")), 0);
    EXPECT_EQ(c<QLineEdit>("TxtPath")->text(), s("/"));
}

TEST_F(FrmImportarTest, AVolumeOrFolderThatCannotBeReadIsReportedAndLeftAlone)
{
    abre(Ventas);
    ASSERT_EQ(ventana->DirList_Path(carpeta.path()), 0);
    QComboBox* unidades = c<QComboBox>("DrvLst");
    // The current volume is remembered so each refused choice can be shown to put it back.
    const QString volumen = unidades->currentText();
    ASSERT_FALSE(volumen.isEmpty());

    // "desmontada" is never created, while "vacia" exists but is empty; each draws its own
    // message.
    const QString perdida = QDir(carpeta.path()).filePath(s("desmontada"));
    const QString vacia = QDir(carpeta.path()).filePath(s("vacia"));
    QDir().mkpath(vacia);
    const struct {
        QString unidad;
        QString mensaje;
    } casos[] = {
        {perdida, s("Ruta de Directorio no encontrado en Driver:") + perdida
                      + s("\nVerifique el correcto colocado del disquete.\nIntente nuevamente por favor.")},
        // A mount point whose volume is gone is a plain folder.
        {vacia, s("Driver ") + vacia
                    + s(" seleccionado no esta disponible.\nEsta seleccionando un driver que no existe.\n"
                        "Intente nuevamente por favor.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.unidad.toStdString());
        responder.clear();
        // Adding and selecting an entry runs the window's volume check, which raises one critical
        // box, restores the previous volume and leaves Carpeta as it was.
        unidades->addItem(caso.unidad);
        unidades->setCurrentIndex(unidades->count() - 1);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(ultimaCaja(responder).text, caso.mensaje);
        EXPECT_EQ(ultimaCaja(responder).title, s("Carga de comprobantes de Ventas e Ingresos"));
        EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);
        EXPECT_EQ(unidades->currentText(), volumen);
        EXPECT_EQ(ventana->Carpeta(), QDir::cleanPath(carpeta.path()));
    }

    // A folder without permission to read it.
    const QString cerrada = QDir(carpeta.path()).filePath(s("cerrada"));
    QDir().mkpath(cerrada);
    // Only write permission for the owner, so the folder cannot be listed.
    QFile::setPermissions(cerrada, QFile::WriteOwner);
    responder.clear();
    int error = 0;
    {
        // The call runs inside the SinSuperusuario scope and permissions are restored right after,
        // so the temporary folder can still be removed.
        const SinSuperusuario sinSuperusuario;
        error = ventana->DirList_Path(cerrada);
    }
    QFile::setPermissions(cerrada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The window returns error 70 and keeps its previous folder.
    EXPECT_EQ(error, 70);
    EXPECT_EQ(ventana->Carpeta(), QDir::cleanPath(carpeta.path()));
}

TEST_F(FrmImportarTest, AceptarRefusesAMissingRucOrPeriodAndChangesNothing)
{
    abre(Compras);
    // The context's RUC and period and a work header are set first, to show that a refused Aceptar
    // leaves all three as they were.
    contexto.sRuc = RucSur;
    contexto.sPeriodo = s("201012");
    cabeceraDeTrabajo();
    ASSERT_EQ(ventana->DirList_Path(carpeta.path()), 0);

    // No RUC chosen yet, so the first box asks for one.
    c<QPushButton>("CmdGrabar")->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("Seleccione el RUC."));
    EXPECT_EQ(ultimaCaja(responder).title, s("Carga de comprobantes de Compras"));
    EXPECT_EQ(ultimaCaja(responder).icon, ui::Icon::Critical);

    eligeRuc(RucAndina);
    // "0420" leaves the period incomplete, and the second box refuses it; a count of 2 shows one
    // box per click.
    tecleaPeriodo(s("0420"));
    c<QPushButton>("CmdGrabar")->click();
    EXPECT_EQ(ultimaCaja(responder).text, s("El periodo no es válido."));
    EXPECT_EQ(responder.boxes().size(), 2);

    EXPECT_EQ(contexto.sRuc, RucSur);
    EXPECT_EQ(contexto.sPeriodo, s("201012"));
    EXPECT_EQ(filasDe(s("SELECT COUNT(*) FROM TMPCAR")), lista({s("1")}));
    EXPECT_TRUE(c<QPushButton>("CmdCancelar")->isEnabled());
}

TEST_F(FrmImportarTest, AceptarImportsTheChosenFileAndPutsTheContextBack)
{
    // Sales of the import's month; the repeated voucher is refused.
    const std::map<int, QString> abril{{3, s("15/04/2011")}};
    // The first sale is accepted and its three copies are refused as repeated; the fifth, with
    // number 2, is a new voucher, giving 2 transferred and 3 refused.
    archivo(Ventas, s("201104"), {venta(abril), venta(abril), venta(abril), venta(abril),
                                  venta({{3, s("15/04/2011")}, {5, s("2")}})});
    abre(Ventas);
    contexto.sRuc = RucSur;
    contexto.sPeriodo = s("201012");
    // While the run works (it asks "Confirmar") the window is disabled.
    struct Espia : RecordingResponder {
        ui::Answer messageBox(const ui::MessageBoxRequest& request) override
        {
            for (const char* nombre : {"CmbRuc", "MkePeriodo", "DrvLst", "DirList", "CmdGrabar", "CmdCancelar"})
                if (control<QWidget>(*ventana, nombre)->isEnabled())
                    habilitados << QString::fromLatin1(nombre);
            return RecordingResponder::messageBox(request);
        }
        QWidget* ventana = nullptr;
        QStringList habilitados;
    } espia;
    espia.ventana = ventana.get();
    // No to seeing the error report, so no preview form is opened.
    espia.nextAnswer(ui::Answer::No);
    acepta(RucAndina, s("042011"));
    ASSERT_EQ(espia.boxes().size(), 1);
    EXPECT_EQ(espia.boxes().first().title, s("Confirmar"));
    EXPECT_TRUE(espia.habilitados.isEmpty()) << espia.habilitados.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(espia.modalForms().isEmpty());

    EXPECT_EQ(c<QLabel>("lblTransferidos")->text(), s("2 Transferidos"));
    EXPECT_EQ(c<QLabel>("lblRechazados")->text(), s("3 Rechazados"));
    // Both accepted sales reach COMP_VTA for the declarant and period 201104.
    EXPECT_EQ(filas(s("COMP_VTA"), RucAndina, s("201104")), 2);
    EXPECT_EQ(filasDe(s("SELECT CodRep, Doc_id_d FROM SPOOL")), lista({s("CDP011|20100066603")}));

    // The context's own RUC and period are back to their values from before the run.
    EXPECT_EQ(contexto.sRuc, RucSur);
    EXPECT_EQ(contexto.sPeriodo, s("201012"));
    for (const char* nombre : {"CmdGrabar", "CmdCancelar"})
        EXPECT_TRUE(c<QPushButton>(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"CmbRuc", "DrvLst"})
        EXPECT_TRUE(c<QComboBox>(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(c<QLineEdit>("MkePeriodo")->isEnabled());
    EXPECT_TRUE(c<QTreeWidget>("DirList")->isEnabled());
}

// The run disables the window's controls, and the focus Qt passes on from
// "&Aceptar" comes to rest on the read-only "Directorios :" field, the only
// one left. After the run and its box it is back on "&Aceptar", where
// Enter imports again, in either order of the window's activation.
TEST_F(FrmImportarTest, AfterTheRunAndItsBoxTheFocusIsBackOnAceptar)
{
    const std::map<int, QString> abril{{3, s("15/04/2011")}};
    // Two distinct sales and no refusal, so the only box is the success message.
    archivo(Ventas, s("201104"), {venta(abril), venta({{3, s("15/04/2011")}, {5, s("2")}})});
    // The same run is repeated for both orders in which the box gives the window back its
    // activation.
    for (const GiveBack orden : {GiveBack::AfterTheProgramGoesOn, GiveBack::BeforeTheProgramGoesOn}) {
        showActive(abre(Ventas));
        eligeRuc(RucAndina);
        tecleaPeriodo(s("042011"));
        ASSERT_EQ(ventana->DirList_Path(carpeta.path()), 0);
        // Where the focus is as the run shows its box.
        struct Cajas : ActivatingResponder {
            using ActivatingResponder::ActivatingResponder;
            ui::Answer messageBox(const ui::MessageBoxRequest& request) override
            {
                // Captures the focus at the moment the box is raised, before the responder answers
                // it.
                enLaCorrida = QApplication::focusWidget();
                return ActivatingResponder::messageBox(request);
            }
            QWidget* enLaCorrida = nullptr;
        } cajas(RecordingResponder::BoxCheck::Unchecked, orden);
        // The focus starts on Aceptar, as it would after a user's click.
        c<QPushButton>("CmdGrabar")->setFocus();
        // Records focus notices from this point, so only those raised by the run and its box are
        // heard.
        const FocusNotices oidos;
        QTest::mouseClick(c<QPushButton>("CmdGrabar"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes().first().text, s("Archivo transferido satisfactoriamente"));
        EXPECT_EQ(cajas.enLaCorrida, ventana.get()) << "aside in the window while the run has its controls disabled";
        ASSERT_TRUE(ventana->isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), c<QPushButton>("CmdGrabar")) << int(orden);
        // Only Aceptar is heard in the window; the stop on the read-only field while the controls
        // are disabled leaves no notice.
        EXPECT_EQ(oidos.heardIn(*ventana), QList<const QWidget*>{c<QPushButton>("CmdGrabar")}) << int(orden);
    }
}

TEST_F(FrmImportarTest, TheCountsAreFinalBeforeTheQuestionAndThePreview)
{
    // The last line is refused.
    const std::map<int, QString> abril{{3, s("15/04/2011")}};
    // The third line repeats the first and is refused, giving 2 transferred and 1 refused.
    archivo(Ventas, s("201104"), {venta(abril), venta({{3, s("15/04/2011")}, {5, s("2")}}), venta(abril)});
    abre(Ventas);
    const auto cuentas = [&] {
        return c<QLabel>("lblTransferidos")->text() + s(", ") + c<QLabel>("lblRechazados")->text();
    };
    struct Espia : RecordingResponder {
        ui::Answer messageBox(const ui::MessageBoxRequest& request) override
        {
            // Takes the label texts as the question box appears, before it is answered.
            vistas << cuentas();
            return RecordingResponder::messageBox(request);
        }
        std::function<QString()> cuentas;
        QStringList vistas;
    } espia;
    espia.cuentas = cuentas;
    // Yes opens the report; the preview is rejected at once after its labels are taken, so the
    // labels are read at both points.
    espia.nextAnswer(ui::Answer::Yes);
    espia.onNextModal([&](QDialog&) {
        espia.vistas << cuentas();
        return int(QDialog::Rejected);
    });
    acepta(RucAndina, s("042011"));
    ASSERT_EQ(espia.modalForms(), QStringList{s("frmPreview")});
    // Both readings already show the final counts, so the labels were updated before the question.
    EXPECT_EQ(espia.vistas, QStringList({s("2 Transferidos, 1 Rechazados"), s("2 Transferidos, 1 Rechazados")}));
    EXPECT_EQ(cuentas(), s("2 Transferidos, 1 Rechazados"));
}

TEST_F(FrmImportarTest, AFailureTheRunDoesNotExpectLeavesTheWindowUsable)
{
    const std::map<int, QString> abril{{3, s("15/04/2011")}};
    archivo(Ventas, s("201104"), {venta(abril), venta({{3, s("15/04/2011")}, {5, s("2")}}), venta(abril)});
    abre(Ventas);
    // The question after the lines fails.
    responder.nextAnswerFails();
    acepta(RucAndina, s("042011"));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(0).title, s("Confirmar"));
    EXPECT_EQ(ultimaCaja(responder).text, s("Error Tecnico: 51 Error interno"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Error"));
    // Every control is enabled again after the failure.
    for (const char* nombre : {"CmbRuc", "MkePeriodo", "DrvLst", "DirList", "CmdGrabar", "CmdCancelar"})
        EXPECT_TRUE(control<QWidget>(*ventana, nombre)->isEnabled()) << nombre;
    // The window is left as its exit leaves it.
    EXPECT_EQ(c<QLineEdit>("MkePeriodo")->displayText(), s("04/2011"));
    // Escape closes the window, as it does after a normal exit.
    QTest::keyClick(c<QLineEdit>("MkePeriodo"), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(FrmImportarTest, PaymentMeansOpenTheWindowAndRunTheirOwnImport)
{
    // A single field, so the payment file is refused whole.
    archivo(Pagos, s("201104"), {s("x|")});
    abre(Pagos);
    // The reference row is added after opening; its count of 1 afterwards shows the voucher run
    // did not empty it.
    base.execute(s("INSERT OR IGNORE INTO TMP_REFERENCIA (Num_correl, tip_doc_origen, num_serie_cdp, num_doc_origen) "
                   "VALUES (1, '01', 'F001', '5')"));
    acepta(RucAndina, s("042011"));
    EXPECT_EQ(archivos(), QStringList{s("F20100066603201104.TXT")});
    // Their own run: a file of the wrong field count is refused whole.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(ultimaCaja(responder).text, s("El archivo de importación no tiene el número de campos correctos"));
    EXPECT_EQ(ultimaCaja(responder).title, s("Carga de forma de pago"));
    EXPECT_EQ(c<QLabel>("lblTransferidos")->text(), s("0          Reg. Transferidos"));
    // The voucher run does not start for payment means.
    EXPECT_EQ(filasDe(s("SELECT COUNT(*) FROM TMP_REFERENCIA")), lista({s("1")}));
    // The chosen RUC and the typed period 04/2011 reach the context as 201104.
    EXPECT_EQ(contexto.sRucImporta, RucAndina);
    EXPECT_EQ(contexto.sPeriodoImporta, s("201104"));

    // A payment of a registered purchase is stored and counted.
    QString funcion(100, QLatin1Char(' '));
    funcion.replace(80, 2, s("01"));
    param(s("233"), s("01"), funcion);
    param(s("506"), s("009"), s("MEDIO"));
    // A registered purchase with correlative 7, series 0001 and the 20-digit number ending in 45.
    base.execute(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                   "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado, "
                   "cNumero) VALUES (6, ?, '201104', '3', '01', '01', '0001', '00000000000000000045', '2011-04-02', "
                   "'02', '6', '20601234567', 7, '1', '000000')"),
                 {RucAndina});
    base.execute(s("INSERT INTO VAL_OPE_IMP VALUES (6, ?, '201104', 7, '1', '1', '1', '500.00', '', '', '', '000000')"),
                 {RucAndina});
    // The payment line gives series 1 and number 45, and these find the purchase stored as 0001
    // and its padded number.
    archivo(Pagos, s("201104"), {s("01|01|1|45|02|6|20601234567|009||||350.00|")});
    // Cleared so the last box is this second run's.
    responder.clear();
    c<QPushButton>("CmdGrabar")->click();
    EXPECT_EQ(ultimaCaja(responder).title, s("Mensaje"));
    EXPECT_EQ(c<QLabel>("lblTransferidos")->text(), s("1 Transferidos"));
    EXPECT_EQ(c<QLabel>("lblRechazados")->text(), s("0 Rechazados"));
    // The payment is stored under the purchase's correlative 7, as the first payment, with code
    // 009 and amount 350.00.
    EXPECT_EQ(filasDe(s("SELECT Num_correl, Num_corr_pago, Cod_pago, Mto_operac FROM FORMA_PAGO WHERE Periodo = '201104'")),
              "7|1|009|350.00");
    EXPECT_TRUE(c<QPushButton>("CmdGrabar")->isEnabled());
}

} // namespace
