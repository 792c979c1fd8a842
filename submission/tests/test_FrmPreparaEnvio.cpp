// The declaration window: the declarant's list, the checks of "&Enviar",
// a removable target and its space, the target folder, the code dialog and
// the outcome of the run.

#include "DeclaracionesPrueba.h"
#include "ListaCarpetas.h"
#include "WindowCheck.h"
#include "WindowFocusNotices.h"
#include "drive/Drive.h"
#include "frmpin.h"
#include "ui/ControlNames.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <vector>

using ::testing::IsEmpty;

namespace {

// Only the two rows with Estado 0 and 1 are listed: Estado 9 and the form-0621 declaration are
// left out. Column 11 shows the period as mm/yyyy, column 1 the document type, and column 4 is
// hidden.
TEST_F(PakrunDeclaraciones, ListsTheSendableInformativeDeclarationsNewestFirst)
{
    abre();
    // checkWindow returns one string per problem; an empty join means none were found.
    EXPECT_EQ(checkWindow(*ventana).join(s("|")).toStdString(), "");
    ventana->grab().save(s("/tmp/i49_preparaenvio.png"));
    ASSERT_EQ(lista()->model()->rowCount(), 2);
    EXPECT_EQ(celda(0, 11), s("11/2023"));
    EXPECT_EQ(celda(1, 11), s("10/2023"));
    EXPECT_EQ(celda(0, 1).trimmed(), s("RUC"));
    EXPECT_TRUE(lista()->isColumnHidden(4));
    EXPECT_TRUE(lista()->isEnabled());
    EXPECT_EQ(ventana->Carpeta(), QDir::cleanPath(unidad.path()));
}

// The folder list shows its folder as the window loads and becomes active,
// while the focus rests elsewhere: a reader is not told that folder first.
TEST_F(PakrunDeclaraciones, TheFolderShownAsTheWindowOpensIsNotReadOut)
{
    // Built by hand rather than through abre(), so the notice recorder is attached before
    // Form_Load and show.
    ventana = std::make_unique<FrmPreparaEnvio>(contexto, 6, s("20512345671"));
    const CurrentItemNotices carpeta(*control<QTreeWidget>(*ventana, "Dir1"));
    ventana->Form_Load();
    ventana->Carga_Unidades({unidad.path()});
    ventana->show();
    ventana->activateWindow();
    QApplication::processEvents();
    // Precondition: if the focus were on the folder list, announcing its folder would be expected.
    ASSERT_NE(ventana->focusWidget(), control<QTreeWidget>(*ventana, "Dir1"));
    EXPECT_EQ(carpeta.told(), 0);
}

// The folder list and the declaration list are heard by captions the
// window draws, as a sighted user reads them.
TEST_F(PakrunDeclaraciones, EachListIsHeardByACaptionTheWindowDraws)
{
    abre();
    QStringList dibujados;
    // Collects what a sighted user can read: label captions as drawn and group-box titles.
    for (const QLabel* etiqueta : ventana->findChildren<QLabel*>())
        dibujados << ui::drawnCaption(*etiqueta).simplified();
    for (const QGroupBox* marco : ventana->findChildren<QGroupBox*>())
        dibujados << marco->title().simplified();
    for (const char* nombre : {"Dir1", "grdContrib"}) {
        auto* lista = control<QAbstractItemView>(*ventana, nombre);
        const QString oido = QAccessible::queryAccessibleInterface(lista)->text(QAccessible::Name);
        EXPECT_TRUE(!oido.isEmpty() && dibujados.contains(oido)) << nombre << " heard as " << oido.toStdString();
    }
}

TEST_F(PakrunDeclaraciones, TheSubmissionStateShowsAsAPicture)
{
    abre();
    // Nothing selected or current, so the selection colour cannot add or hide red pixels.
    lista()->clearSelection();
    lista()->setCurrentIndex({});
    ASSERT_EQ(celda(0, 0), s("0"));
    ASSERT_EQ(celda(1, 0), s("1"));
    const auto pinta = [this](int fila) {
        return lista()->viewport()->grab(lista()->visualRect(lista()->model()->index(fila, 0))).toImage();
    };
    // Counts strongly red pixels: red above 150 with green and blue below 60.
    const auto rojos = [](const QImage& imagen) {
        int cuenta = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor color = imagen.pixelColor(x, y);
                cuenta += color.red() > 150 && color.green() < 60 && color.blue() < 60;
            }
        return cuenta;
    };
    const QImage nuncaEnviada = pinta(0);
    const QImage preparada = pinta(1);
    EXPECT_GT(rojos(preparada), 10);
    EXPECT_EQ(rojos(nuncaEnviada), 0);
    // A picture, not a digit: the envelope covers much of the cell.
    int pintados = 0;
    // Counts pixels that differ from the top-left one. More than 150 means a drawn picture, which
    // a single digit would not reach.
    for (int y = 0; y < nuncaEnviada.height(); ++y)
        for (int x = 0; x < nuncaEnviada.width(); ++x)
            pintados += nuncaEnviada.pixel(x, y) != nuncaEnviada.pixel(0, 0);
    EXPECT_GT(pintados, 150);
    EXPECT_GE(lista()->columnWidth(0), 24);
}

TEST_F(PakrunDeclaraciones, OnlyVoidDeclarationsGiveAnEmptyDisabledListAndEnviarDoesNothing)
{
    // This declarant has only an Estado 9 declaration, so the list is empty and disabled, and
    // "&Enviar" neither shows a box nor runs.
    abre("20100070970");
    EXPECT_EQ(lista()->model()->rowCount(), 0);
    EXPECT_FALSE(lista()->isEnabled());
    QTest::mouseClick(boton(0), Qt::LeftButton);
    EXPECT_THAT(responder.boxes(), IsEmpty());
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST_F(PakrunDeclaraciones, NoneOrTwoSelectedRowsAreRefused)
{
    abre();
    // First click with nothing selected, then with two rows; each gives its own box, in that
    // order.
    QTest::mouseClick(boton(0), Qt::LeftButton);
    selecciona(0);
    selecciona(1);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].text, s("Debe Seleccionar por lo menos una declaración"));
    EXPECT_EQ(responder.boxes()[0].title, s("Generar Declaraciones para KERVO - Seleccionar Declaraciones"));
    EXPECT_EQ(responder.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(responder.boxes()[1].text, s("Este tipo de envío solamente permite enviar un requerimiento a la vez"));
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_TRUE(boton(0)->isEnabled());
}

TEST_F(PakrunDeclaraciones, RemovableDriveQuestionAndSpaceRule)
{
    // removible makes the fixture's folder report a removable drive, so a prompt to insert the
    // medium comes first. No stops there with the window still usable.
    removible = true;
    abre();
    selecciona(0);
    responder.nextAnswer(ui::Answer::No);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].text, s("Coloque el disquete formateado, el CD o la memoria USB en el Driver ")
                                             + unidad.path() + s("\nSi está listo continue por favor."));
    EXPECT_EQ(responder.boxes()[0].defaultButton, 2);
    EXPECT_EQ(responder.boxes()[0].title, s("Generar Declaraciones para KERVO"));
    EXPECT_TRUE(boton(0)->isEnabled() && boton(1)->isEnabled() && ventana->bEnvio());

    // After Yes the space check runs: 700000 free bytes with 512-byte clusters is refused. The
    // three boxes are the first prompt, the repeated prompt and the space message.
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_TRUE(responder.boxes()[2].text.startsWith(s("El disquete ") + unidad.path()
                                                     + s(" no cuenta con el espacio mínimo requerido.\n")));
    EXPECT_TRUE(responder.boxes()[2].text.endsWith(s("\nCambie de disquete e intente nuevamente por favor.")));
    EXPECT_TRUE(boton(0)->isEnabled() && boton(1)->isEnabled() && ventana->bEnvio());
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST_F(PakrunDeclaraciones, LargeClustersPassAndTheTargetIsTheDriveRoot)
{
    removible = true;
    // With 2048-byte clusters the same free space passes. On a removable drive the target is the
    // drive root plus "/", even though ENVIOS was opened.
    cluster = 2048;
    abre();
    ASSERT_TRUE(ventana->Dir1_Path(QDir(unidad.path()).filePath(s("ENVIOS"))));
    selecciona(0);
    responder.nextAnswer(ui::Answer::Yes);
    codigo(s("A1B2C3D4E5F6"));
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].destino, unidad.path() + s("/"));
    EXPECT_EQ(llamadas[0].tipo, 2);
    EXPECT_EQ(llamadas[0].codigo, s("A1B2C3D4E5F6"));
    ASSERT_EQ(llamadas[0].declaraciones.size(), 1);
    EXPECT_EQ(llamadas[0].declaraciones[0].periodo, s("202311"));
    EXPECT_EQ(llamadas[0].declaraciones[0].ruc, s("20512345671"));
    // The code is in the context during the run, as the recorded call shows, and empty once it
    // ends.
    EXPECT_TRUE(contexto.sCodigoEnvio.isEmpty());
    EXPECT_EQ(textos().last(), s("Generación de Declaraciones para KERVO ha concluído satisfactoriamente"));
}

TEST_F(PakrunDeclaraciones, FixedDriveFolderIsTheTargetAndAFailedRunSaysSo)
{
    // On a fixed drive the target is the opened folder plus "/". resultado false makes the
    // recorder report a failed run.
    resultado = false;
    abre();
    ASSERT_TRUE(ventana->Dir1_Path(QDir(unidad.path()).filePath(s("ENVIOS"))));
    selecciona(1);
    codigo(s("A1B2C3D4E5F6"));
    // Changed before the click, so seeing it in column 8 afterwards proves the list was reloaded.
    contexto.Conexion.execute(s("UPDATE CAB SET Fec_Env = '2024-03-15 14:05:09' WHERE Periodo = '202310'"));
    QTest::mouseClick(boton(0), Qt::LeftButton);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].destino, QDir(unidad.path()).filePath(s("ENVIOS/")));
    EXPECT_EQ(llamadas[0].declaraciones[0].periodo, s("202310"));
    EXPECT_EQ(textos().last(), s("No se generó el envío. "));
    // The list is read again after the run.
    EXPECT_EQ(celda(1, 8), s("15/03/2024 02:05:09 PM"));
    EXPECT_TRUE(boton(0)->isEnabled() && boton(1)->isEnabled() && ventana->bEnvio());
}

TEST_F(PakrunDeclaraciones, AFolderRemovedBeforeEnviarIsReportedAsAMissingPath)
{
    removible = true;
    abre();
    const QString envios = QDir(unidad.path()).filePath(s("ENVIOS"));
    ASSERT_TRUE(ventana->Dir1_Path(envios));
    // The folder is removed after it was chosen, so the removable-drive path reports it missing
    // and never runs.
    QDir(envios).removeRecursively();
    selecciona(0);
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    EXPECT_EQ(textos().last(), s("Ruta de Directorio no encontrado en Driver:") + unidad.path()
                                   + s("\nVerifique el correcto colocado del disquete.\nIntente nuevamente por favor."));
    EXPECT_EQ(responder.boxes().last().title, s("Generar Declaraciones para KERVO"));
    EXPECT_TRUE(boton(0)->isEnabled() && boton(1)->isEnabled() && ventana->bEnvio());
    EXPECT_TRUE(llamadas.isEmpty());
}

// The folder list shows the chain from the drive down, so the keyboard goes
// up it and down again; Alt+E is Enviar and Escape is Salir.
TEST_F(PakrunDeclaraciones, TheKeyboardWalksTheFolderListAndLeaves)
{
    // The subfolder makes a three-level chain: drive, ENVIOS, 2023.
    QDir(unidad.path()).mkpath(s("ENVIOS/2023"));
    abre();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    const QString envios = QDir(unidad.path()).filePath(s("ENVIOS"));
    ASSERT_TRUE(ventana->Dir1_Path(QDir(envios).filePath(s("2023"))));
    auto* carpetas = control<QTreeWidget>(*ventana, "Dir1");
    ASSERT_EQ(carpetas->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = carpetas->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QDir::cleanPath(unidad.path()));
    ASSERT_EQ(raiz->childCount(), 1);
    EXPECT_EQ(raiz->child(0)->text(0), s("ENVIOS"));
    ASSERT_EQ(raiz->child(0)->childCount(), 1);
    EXPECT_EQ(carpetas->currentItem(), raiz->child(0)->child(0));
    EXPECT_EQ(carpetas->currentItem()->text(0), s("2023"));

    // Up to the drive, then down into ENVIOS.
    carpetas->setFocus(Qt::TabFocusReason);
    // Home moves to the top item, the drive, and Return opens it, which makes the drive the
    // current folder.
    QTest::keyClick(carpetas, Qt::Key_Home);
    QTest::keyClick(carpetas, Qt::Key_Return);
    EXPECT_EQ(ventana->Carpeta(), QDir::cleanPath(unidad.path()));
    QTest::keyClick(carpetas, Qt::Key_Down);
    EXPECT_EQ(carpetas->currentItem()->text(0), s("ENVIOS"));
    QTest::keyClick(carpetas, Qt::Key_Return);
    EXPECT_EQ(ventana->Carpeta(), envios);
    EXPECT_EQ(carpetas->currentItem()->text(0), s("ENVIOS"));

    // Alt+E reaches "&Enviar" from the folder list. With nothing selected, only the selection box
    // appears.
    QTest::keyClick(carpetas, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(textos(), QStringList{s("Debe Seleccionar por lo menos una declaración")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(llamadas.isEmpty());
}

// The highlighted folder is the target; Enter or a double-click opens it,
// and only the opened chain shows the open folder's picture.
TEST_F(PakrunDeclaraciones, TheHighlightedFolderIsTheTargetAndEnterOpensIt)
{
    const QDir raiz(unidad.path());
    raiz.mkpath(s("ENVIOS/2023"));
    raiz.mkpath(s("ENVIOS/out/viejos"));
    const QString envios = raiz.filePath(s("ENVIOS"));
    const QString out = raiz.filePath(s("ENVIOS/out"));
    using Gesto = std::function<void(QTreeWidget&)>;
    // Turns a list of keys into a gesture that presses them on the folder list in order.
    const auto teclas = [](std::vector<Qt::Key> lista) {
        return [lista](QTreeWidget& carpetas) {
            for (const Qt::Key tecla : lista)
                QTest::keyClick(&carpetas, tecla);
        };
    };
    // Finds the single "out" item and applies the given mouse gesture at its centre.
    const auto sobreOut = [](auto gesto) {
        return [gesto](QTreeWidget& carpetas) {
            const QList<QTreeWidgetItem*> items = carpetas.findItems(s("out"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            gesto(carpetas.viewport(), Qt::LeftButton, Qt::NoModifier, carpetas.visualItemRect(items[0]).center());
        };
    };
    const struct {
        const char* nombre;
        Gesto gesto;
        QString destino;
        QString abierta; // the folder the chain ends at
    } casos[] = {
        {"the arrows", teclas({Qt::Key_Down, Qt::Key_Down}), out, envios},
        {"the arrow up", teclas({Qt::Key_Up}), QDir::cleanPath(unidad.path()), envios},
        {"its name typed", [](QTreeWidget& c) { QTest::keyClicks(&c, s("out")); }, out, envios},
        {"a click", sobreOut([](auto... a) { QTest::mouseClick(a...); }), out, envios},
        {"Enter", teclas({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}), out, out},
        // As the window system delivers it: a click, then the double-click.
        {"a double-click",
         sobreOut([](auto... a) {
             QTest::mouseClick(a...);
             QTest::mouseDClick(a...);
         }),
         out, out},
    };
    // Drawn by the list itself, so they differ at a glance whatever the style.
    const QImage abierta = ListaCarpetas::Imagen_Abierta().pixmap(16).toImage();
    const QImage cerrada = ListaCarpetas::Imagen_Cerrada().pixmap(16).toImage();
    ASSERT_EQ(abierta.size(), cerrada.size());
    int distintos = 0;
    for (int y = 0; y < abierta.height(); ++y)
        for (int x = 0; x < abierta.width(); ++x)
            distintos += abierta.pixel(x, y) != cerrada.pixel(x, y);
    EXPECT_GT(distintos, abierta.width() * abierta.height() / 4);

    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets a fresh window, because abre() replaces the previous one.
        abre();
        ASSERT_TRUE(ventana->Dir1_Path(envios));
        auto* carpetas = control<QTreeWidget>(*ventana, "Dir1");
        carpetas->setFocus(Qt::TabFocusReason);
        caso.gesto(*carpetas);
        EXPECT_EQ(ventana->Carpeta().toStdString(), caso.destino.toStdString());
        EXPECT_EQ(ListaCarpetas::Carpeta_De(*carpetas->currentItem()).toStdString(), caso.destino.toStdString());

        // The chain down to the opened folder is open, everything below it closed.
        QTreeWidgetItem* item = carpetas->topLevelItem(0);
        QString fin;
        // Walks down from the top item through the one expanded child of each level. Items on that
        // chain must show the open picture and every other child the closed one. The walk ends at
        // the opened folder.
        while (item != nullptr) {
            EXPECT_EQ(item->icon(0).pixmap(16).toImage(), abierta) << item->text(0).toStdString();
            fin = ListaCarpetas::Carpeta_De(*item);
            QTreeWidgetItem* siguiente = nullptr;
            for (int i = 0; i < item->childCount(); ++i) {
                if (item->child(i)->isExpanded())
                    siguiente = item->child(i);
                else
                    EXPECT_EQ(item->child(i)->icon(0).pixmap(16).toImage(), cerrada)
                        << item->child(i)->text(0).toStdString();
            }
            item = siguiente;
        }
        EXPECT_EQ(fin.toStdString(), caso.abierta.toStdString());
    }
}

TEST_F(PakrunDeclaraciones, LeavingTheCodeDialogWhenObligatoryGivesNoRun)
{
    // With form 0463 among the obligatory forms, the context marks the code as obligatory. Leaving
    // the code dialog and confirming therefore gives no run.
    contexto.sObligatorios = s("0463-");
    abre();
    selecciona(0);
    responder.onNextModal([](QDialog& d) {
        dynamic_cast<frmpin&>(d).cmdBoton_Click(1);
        return int(d.result());
    });
    responder.nextAnswer(ui::Answer::Yes);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    EXPECT_TRUE(contexto.bCodigoObligatorio);
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_EQ(textos().last(), s("No se generó el envío. "));
    EXPECT_TRUE(boton(0)->isEnabled() && ventana->bEnvio());
}

TEST_F(PakrunDeclaraciones, AFailureTheRunDoesNotExpectLeavesTheWindowUsable)
{
    abre();
    // The replacement throws an int, a type the run does not expect; the window must report it and
    // stay usable, with the code cleared.
    ventana->PrepararEnvio = [](ContextoPakrun&, const QList<ModPreparaEnvio::Declaracion>&, const QString&,
                                int) -> bool { throw 7; };
    ASSERT_TRUE(ventana->Dir1_Path(QDir(unidad.path()).filePath(s("ENVIOS"))));
    selecciona(0);
    codigo(s("A1B2C3D4E5F6"));
    QTest::mouseClick(boton(0), Qt::LeftButton);
    EXPECT_EQ(textos().last(), s("Error Tecnico: 51 Error interno"));
    EXPECT_EQ(responder.boxes().last().title, s("Error"));
    EXPECT_TRUE(boton(0)->isEnabled() && boton(1)->isEnabled() && ventana->bEnvio());
    EXPECT_TRUE(contexto.sCodigoEnvio.isEmpty());
}

TEST_F(PakrunDeclaraciones, NoDrivesLeavesTheFolderListEmptyAndEnviarReportsError68)
{
    abre();
    // Reloading with a path that does not exist leaves no drive and no folder, so "&Enviar"
    // reports the drive as unavailable.
    ventana->Carga_Unidades({unidad.path() + s("/no-such-volume")});
    EXPECT_TRUE(ventana->Carpeta().isEmpty());
    selecciona(0);
    QTest::mouseClick(boton(0), Qt::LeftButton);
    EXPECT_TRUE(textos().last().startsWith(s("Driver ") + unidad.path() + s("/no-such-volume seleccionado no esta disponible.")));
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST(PakrunErrores, SystemErrorsMapToTheirNumbers)
{
    // ENOENT maps differently depending on the second argument; each other errno maps to the one
    // number asserted.
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENOENT, false), 53);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENOENT, true), 76);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENOTDIR, true), 76);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(EIO, true), 57);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENOSPC, true), 61);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENXIO, true), 68);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(EROFS, true), 70);
    EXPECT_EQ(FrmPreparaEnvio::Numero_Error(ENOMEDIUM, true), 71);
}

} // namespace

namespace {

// The replacement checks from inside the run that "&Enviar" is locked and both buttons disabled.
// It then double-clicks the list, and only one call must be recorded, with bEnvio restored
// afterwards.
TEST_F(PakrunDeclaraciones, ADoubleClickDuringARunDoesNothing)
{
    abre("20512345671");
    ventana->PrepararEnvio = [this](ContextoPakrun&, const QList<ModPreparaEnvio::Declaracion>&, const QString& d,
                                    int) {
        llamadas << Llamada{{}, d, 2, {}};
        EXPECT_FALSE(ventana->bEnvio());
        EXPECT_FALSE(boton(0)->isEnabled());
        EXPECT_FALSE(boton(1)->isEnabled());
        ventana->grdContrib_DblClick();
        return true;
    };
    selecciona(0);
    codigo(s("A1B2C3D4E5F6"));
    ventana->grdContrib_DblClick();
    EXPECT_EQ(llamadas.size(), 1);
    EXPECT_TRUE(ventana->bEnvio());
}

} // namespace
