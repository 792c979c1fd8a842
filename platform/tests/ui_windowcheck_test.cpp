// The window check finds cut texts and titles, stray controls, hidden menus
// and columns, unreadable colours, keyboard traps and controls heard by no
// name of their own, and passes a window whose controls hold their texts and
// let the user through by keyboard; the application font is the one the
// windows are sized for.

#include "RecordingResponder.h"
#include "WindowCheck.h"
#include "ui/Application.h"
#include "ui/ControlNames.h"
#include "ui/MsgBox.h"
#include "ui/TabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

template <typename T>
T* placeUnnamed(QWidget& window, const QString& name, const QString& text, QRect where)
{
    auto* control = new T(text, &window);
    control->setObjectName(name);
    control->setGeometry(where);
    return control;
}

// The controls of the tests of other findings are heard by a name of their
// own, so that those tests find only what they are about.
template <typename T>
T* place(QWidget& window, const QString& name, const QString& text, QRect where)
{
    T* control = placeUnnamed<T>(window, name, text, where);
    control->setAccessibleName(name);
    return control;
}

// A grid filled from the model; the suite's grids let Tab move on.
QTableView* placeGrid(QWidget& window, const QString& name, QStandardItemModel& model, QRect where)
{
    auto* grid = new QTableView(&window);
    grid->setObjectName(name);
    grid->setAccessibleName(name);
    grid->setGeometry(where);
    grid->setModel(&model);
    return grid;
}

TEST(AppFont, IsTheSuitesSansSerifOfElevenPixels)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

// Qt's own dialogs (the printer set-up among them) speak Spanish.
TEST(AppFont, ALargerFontGrowsWhetherItsSizeIsInPixelsOrPoints)
{
    const QFont pixels = ui::largerFont(ui::applicationFont(), 6);
    EXPECT_EQ(pixels.pixelSize(), 11 + 8);

    QFont puntos;
    puntos.setPointSize(8);
    EXPECT_EQ(ui::largerFont(puntos, 4).pointSize(), 12);
}

TEST(AppFont, QtsOwnDialogsAreInSpanish)
{
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST(WindowCheck, PassesControlsThatHoldTheirTexts)
{
    QWidget window;
    window.resize(300, 200);
    place<QLabel>(window, QStringLiteral("lblNombre"), QStringLiteral("Nombre:"), {10, 10, 120, 20});
    place<QLabel>(window, QStringLiteral("lblDos"), QStringLiteral("Una\nDos"), {10, 35, 120, 40});
    place<QCheckBox>(window, QStringLiteral("chkActivo"), QStringLiteral("Activo"), {10, 110, 120, 20});
    place<QPushButton>(window, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), {10, 80, 100, 25});
    EXPECT_THAT(showAndCheckWindow(window), IsEmpty());
}

TEST(WindowCheck, FindsEachCutOrStrayControl)
{
    QWidget window;
    window.resize(300, 200);
    place<QLabel>(window, QStringLiteral("lblLargo"), QStringLiteral("Un rótulo demasiado largo"), {10, 10, 40, 20});
    place<QLabel>(window, QStringLiteral("lblBajo"), QStringLiteral("Uno\nDos\nTres"), {10, 35, 100, 15});
    place<QCheckBox>(window, QStringLiteral("chkCorto"), QStringLiteral("Incluir anulados"), {10, 90, 40, 20});
    place<QLabel>(window, QStringLiteral("lblFuera"), QStringLiteral("x"), {280, 190, 40, 20});
    auto* combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("cboDoc"));
    place<QLabel>(window, QStringLiteral("lblDoc"), QStringLiteral("Documento:"), {100, 120, 80, 20})->setBuddy(combo);
    combo->addItems({QStringLiteral("RUC"), QStringLiteral("LIBRETA ELECTORAL (DNI)")});
    combo->setGeometry(10, 120, 70, 21);
    place<QPushButton>(window, QStringLiteral("cmdCorto"), QStringLiteral("Grabar los cambios"), {10, 60, 40, 25});

    const QStringList findings = showAndCheckWindow(window);
    const QString all = findings.join(QLatin1Char('\n'));
    EXPECT_THAT(findings, SizeIs(6)) << all.toStdString();
    for (const char* name : {"lblLargo", "lblBajo", "cmdCorto", "chkCorto", "lblFuera", "cboDoc"})
        EXPECT_THAT(all.toStdString(), HasSubstr(name));
    EXPECT_THAT(all.toStdString(), HasSubstr("LIBRETA ELECTORAL (DNI)"));
}

TEST(WindowCheck, FindsCutColumnHeadersAndTabs)
{
    QWidget window;
    window.resize(400, 300);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("RUC"), QStringLiteral("Apellidos y nombres o razón social")});
    auto* grid = placeGrid(window, QStringLiteral("grdContrib"), model, {10, 10, 380, 150});
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 60);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabDatos"));
    tabs->setGeometry(10, 170, 380, 120);
    tabs->addTab(new QWidget, QStringLiteral("General"));

    const QStringList findings = showAndCheckWindow(window);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("Apellidos y nombres o razón social"));
}

// A test's few rows never show the grid's vertical scroll bar; the rows of
// use do, and the column that stretches gives up the bar's width.
TEST(WindowCheck, FindsAHeadingCutOnceTheRowsFillTheGrid)
{
    QWidget window;
    window.resize(400, 200);
    QStandardItemModel model(2, 2);
    const QString name = QStringLiteral("Nombre / Razón Social");
    model.setHorizontalHeaderLabels({QStringLiteral("RUC"), name});
    auto* grid = placeGrid(window, QStringLiteral("grdContrib"), model, {10, 10, 300, 150});
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    ASSERT_THAT(showAndCheckWindow(window), IsEmpty());
    // The heading with a few pixels to spare, fewer than the bar takes.
    QFont bold = header->font();
    bold.setBold(true);
    const int heading = QFontMetrics(bold).horizontalAdvance(name)
                        + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    grid->resize(grid->width() + heading - header->sectionSize(1), grid->height());
    QApplication::processEvents();
    ASSERT_EQ(header->sectionSize(1), heading);

    const QStringList findings = checkWindow(window);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("cuts column \"Nombre / Razón Social\" once its rows fill it"));
    EXPECT_EQ(header->sectionSize(1), heading) << "the grid is left as it was";
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

    grid->resize(grid->width() + grid->verticalScrollBar()->sizeHint().width(), grid->height());
    QApplication::processEvents();
    EXPECT_THAT(checkWindow(window), IsEmpty());
}

TEST(WindowCheck, FindsMenusHiddenBehindTheOverflowButton)
{
    QMainWindow window;
    window.setFixedSize(120, 80);
    for (const char* title : {"&Archivo", "&Mantenimiento", "&Reportes", "A&yuda"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    const QStringList findings = showAndCheckWindow(window);
    const QString all = findings.join(QLatin1Char('\n'));
    EXPECT_THAT(all.toStdString(), HasSubstr("overflow"));
    EXPECT_THAT(all.toStdString(), HasSubstr("Ayuda"));

    window.setFixedSize(400, 80);
    QApplication::processEvents();
    EXPECT_THAT(checkWindow(window), IsEmpty());
}

// A small form: a name, an amount and its buttons, all reachable by Tab;
// "Aceptar" closes the form, "Cancelar" is its exit.
struct Formulario : QWidget {
    Formulario()
    {
        resize(300, 140);
        setWindowTitle(QStringLiteral("Datos"));
        nombre = place<QLineEdit>(*this, QStringLiteral("txtNombre"), QString(), {100, 10, 150, 20});
        importe = place<QLineEdit>(*this, QStringLiteral("txtImporte"), QString(), {100, 40, 150, 20});
        aceptar = place<QPushButton>(*this, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), {10, 100, 90, 25});
        cancelar =
            place<QPushButton>(*this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), {110, 100, 90, 25});
        QObject::connect(aceptar, &QPushButton::clicked, this, &QWidget::close);
    }
    QLineEdit* nombre;
    QLineEdit* importe;
    QPushButton* aceptar;
    QPushButton* cancelar;
};

// Keeps every key but the printable ones it likes: Tab among them.
struct FiltroQueAtrapa : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab;
    }
};

// Leaving an empty name asks for it and keeps the focus there, as a form
// that validates on leaving a field does.
struct NombreObligatorio : QObject {
    QLineEdit* campo;
    explicit NombreObligatorio(QLineEdit* campo) : campo(campo) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && campo->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Ingrese el nombre"));
            campo->setFocus();
        }
        return false;
    }
};

// Two option buttons that exclude each other are one stop of the tab order.
TEST(WindowCheckKeyboard, PassesAFormWalkedByTabBothWaysAndPutsTheFocusBack)
{
    Formulario forma;
    QWidget* moneda = ui::questionFrame(forma, QStringLiteral("Moneda"));
    moneda->setGeometry(0, 70, 200, 20);
    place<QRadioButton>(*moneda, QStringLiteral("optSoles"), QStringLiteral("Soles"), {10, 0, 80, 20})->setChecked(true);
    place<QRadioButton>(*moneda, QStringLiteral("optDolares"), QStringLiteral("Dólares"), {100, 0, 80, 20});
    ui::putLastInTabOrder({forma.aceptar, forma.cancelar});
    forma.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
    forma.importe->setFocus();
    EXPECT_THAT(checkWindow(forma), IsEmpty());
    EXPECT_EQ(forma.focusWidget(), forma.importe);
}

TEST(WindowCheckKeyboard, FindsAFieldThatKeepsTab)
{
    Formulario forma;
    FiltroQueAtrapa filtro;
    forma.importe->installEventFilter(&filtro);
    const QStringList findings = showAndCheckWindow(forma);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("txtImporte keeps the focus on Tab"));
}

TEST(WindowCheckKeyboard, FindsAControlLeftOutOfTheTabOrderAndABoxOnTheWay)
{
    Formulario forma;
    forma.importe->setFocusPolicy(Qt::ClickFocus);
    auto* lista = new QTableView(&forma);
    lista->setObjectName(QStringLiteral("grdLista"));
    lista->setGeometry(260, 10, 30, 30);
    lista->setFocusPolicy(Qt::ClickFocus);
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty()) << "controls taken out of the tab order on purpose";

    RecordingResponder respuestas;
    NombreObligatorio obligatorio(forma.nombre);
    forma.nombre->installEventFilter(&obligatorio);
    const QString all = checkWindow(forma).join(QLatin1Char('\n'));
    EXPECT_THAT(all.toStdString(), HasSubstr("Tab on QLineEdit txtNombre shows \"Ingrese el nombre\""));
    EXPECT_THAT(all.toStdString(), HasSubstr("txtNombre keeps the focus on Tab"));
    EXPECT_THAT(respuestas.boxes(), IsEmpty()) << "the walk's boxes are its own";

    forma.nombre->setText(QStringLiteral("ALFA SAC"));
    EXPECT_THAT(checkWindow(forma), IsEmpty()) << "with sample text the field lets the user on";
}

// A button that closes the window or saves its fields comes after the
// fields it acts on, whatever its caption; a button that opens another
// window or does something else may stand among them, and a frame with its
// own buttons keeps them to its own fields.
TEST(WindowCheckKeyboard, FindsAClosingButtonReachedBeforeAFieldItActsOn)
{
    enum class Hace { Otra, Cierra, CierraEnSuManejador, Graba };
    struct Caso {
        const char* boton;       // caption of the button made after the form's own
        Hace hace;               // what its click does
        bool enMarco;            // the button and a field of its own in a frame
        bool alFinal;            // the form's buttons put last in the Tab order
        QStringList hallazgos;   // none: the window passes
    };
    const QString antesDelCampo = QStringLiteral("Tab reaches QPushButton %1 (%2) before the field QCheckBox chkCampo");
    const Caso casos[] = {
        {"&Grabar", Hace::Otra, false, false,
         {antesDelCampo.arg(QStringLiteral("cmdAceptar"), QStringLiteral("its click closes the window")),
          antesDelCampo.arg(QStringLiteral("cmdCancelar"), QStringLiteral("the window's exit"))}},
        // A "Grabar" that saves and keeps the window open, told by its mark.
        {"&Grabar", Hace::Graba, false, true,
         {antesDelCampo.arg(QStringLiteral("cmdOtro"), QStringLiteral("it saves the fields"))}},
        // A caption tells nothing: this "Grabar" neither closes nor saves.
        {"&Grabar", Hace::Otra, false, true, {}},
        {"&Seleccionar", Hace::Cierra, false, true,
         {antesDelCampo.arg(QStringLiteral("cmdOtro"), QStringLiteral("its click closes the window"))}},
        // What a handler does shows only when the button is clicked.
        {"&Cargar Datos", Hace::CierraEnSuManejador, false, true, {}},
        {"&Forma de pago", Hace::Otra, false, true, {}},
        {"&Seleccionar", Hace::Cierra, true, true, {}},
        {"&Grabar", Hace::Graba, true, true, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        Formulario forma;
        QPushButton* otro = nullptr;
        if (caso.enMarco) {
            // A frame's field and its own button, then a field of the window.
            auto* marco = new QWidget(&forma);
            marco->setGeometry(10, 65, 300, 30);
            place<QCheckBox>(*marco, QStringLiteral("chkCampo"), QString(), {0, 0, 20, 20});
            otro = place<QPushButton>(*marco, QStringLiteral("cmdOtro"), QString::fromUtf8(caso.boton), {40, 0, 100, 25});
            place<QLineEdit>(forma, QStringLiteral("txtNota"), QString(), {260, 10, 40, 20});
        } else {
            otro = place<QPushButton>(forma, QStringLiteral("cmdOtro"), QString::fromUtf8(caso.boton), {200, 100, 110, 25});
            place<QCheckBox>(forma, QStringLiteral("chkCampo"), QString(), {10, 70, 20, 20});
        }
        if (caso.hace == Hace::Cierra)
            QObject::connect(otro, &QPushButton::clicked, &forma, &QWidget::close);
        else if (caso.hace == Hace::CierraEnSuManejador)
            QObject::connect(otro, &QPushButton::clicked, &forma, [&forma] { forma.close(); });
        else if (caso.hace == Hace::Graba)
            ui::setSavesFields(*otro);
        if (caso.alFinal)
            ui::putLastInTabOrder({forma.aceptar, forma.cancelar});
        forma.resize(320, 140);
        const QStringList findings = showAndCheckWindow(forma);
        EXPECT_THAT(findings, ::testing::UnorderedElementsAreArray(caso.hallazgos))
            << findings.join(QLatin1Char('\n')).toStdString();
    }
}

// A button whose handler closes the window is found by its click, made by
// the test as by the user: at once when Tab reached it before a field, and
// at every later check of the window. A click on a window already hidden
// closes nothing.
TEST(WindowCheckKeyboard, FindsAButtonWhoseClickClosedItsWindow)
{
    const auto conCargar = [](Formulario& forma, bool alFinal) {
        auto* cargar =
            place<QPushButton>(forma, QStringLiteral("cmdCargar"), QStringLiteral("&Cargar Datos"), {200, 100, 110, 25});
        QObject::connect(cargar, &QPushButton::clicked, &forma, [&forma] { forma.close(); });
        place<QCheckBox>(forma, QStringLiteral("chkCampo"), QString(), {10, 70, 20, 20});
        if (alFinal)
            ui::putLastInTabOrder({cargar, forma.aceptar, forma.cancelar});
        else
            ui::putLastInTabOrder({forma.aceptar, forma.cancelar});
        forma.resize(320, 140);
        return cargar;
    };

    Formulario forma;
    QPushButton* cargar = conCargar(forma, false);
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty()) << "no click has been seen yet";
    forma.hide();
    cargar->click();
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty());
    EXPECT_NONFATAL_FAILURE(cargar->click(), "window check: QPushButton cmdCargar closed its window when clicked, and "
                                             "Tab reaches it before the field QCheckBox chkCampo");
    EXPECT_FALSE(forma.isVisible());
    EXPECT_THAT(showAndCheckWindow(forma),
                ::testing::ElementsAre(QStringLiteral("Tab reaches QPushButton cmdCargar (its click closed the window) "
                                                      "before the field QCheckBox chkCampo")));

    // After the fields, it closes the window as it should.
    Formulario alFinal;
    cargar = conCargar(alFinal, true);
    EXPECT_THAT(showAndCheckWindow(alFinal), IsEmpty());
    cargar->click();
    EXPECT_FALSE(alFinal.isVisible());
    EXPECT_THAT(showAndCheckWindow(alFinal), IsEmpty());
}

// A dialog's default button is the one its window chose, which Enter in a
// field presses, whether it keeps auto-default or not; the auto-default
// button that Qt makes the default of a dialog without one is not, nor one
// that is the default only while it has the focus.
TEST(WindowCheckKeyboard, FindsTheDefaultButtonAndAButtonWiredToAcceptReachedBeforeAField)
{
    QDialog ventana;
    ventana.resize(320, 140);
    ventana.setWindowTitle(QStringLiteral("Datos"));
    place<QLineEdit>(ventana, QStringLiteral("txtNombre"), QString(), {100, 10, 150, 20});
    const auto boton = [&ventana](const char* nombre, const char* titulo, int izquierda) {
        return place<QPushButton>(ventana, QLatin1String(nombre), QString::fromUtf8(titulo), {izquierda, 40, 90, 25});
    };
    QPushButton* examinar = boton("cmdExaminar", "&Examinar...", 10);
    QPushButton* imprimir = boton("cmdImprimir", "&Imprimir", 110);
    QPushButton* seleccionar = boton("cmdSeleccionar", "&Seleccionar", 210);
    place<QLineEdit>(ventana, QStringLiteral("txtRuta"), QString(), {100, 70, 150, 20});
    imprimir->setAutoDefault(false);
    seleccionar->setAutoDefault(false);
    EXPECT_THAT(showAndCheckWindow(ventana), IsEmpty());
    EXPECT_TRUE(examinar->isDefault()) << "Qt's own choice";

    imprimir->setDefault(true);
    QObject::connect(seleccionar, &QPushButton::clicked, &ventana, &QDialog::accept);
    const QString antesDeRuta = QStringLiteral("Tab reaches QPushButton %1 (%2) before the field QLineEdit txtRuta");
    EXPECT_THAT(checkWindow(ventana),
                ::testing::UnorderedElementsAre(
                    antesDeRuta.arg(QStringLiteral("cmdImprimir"), QStringLiteral("the window's default button")),
                    antesDeRuta.arg(QStringLiteral("cmdSeleccionar"), QStringLiteral("its click closes the window"))));
    // The check pressed nothing, and asking left the button wired as it was.
    EXPECT_TRUE(ventana.isVisible());
    QSignalSpy cerrada(&ventana, &QDialog::finished);
    seleccionar->click();
    EXPECT_EQ(cerrada.count(), 1);

    // Chosen before it is shown, and left auto-default as Qt makes it.
    QDialog otra;
    otra.resize(320, 140);
    otra.setWindowTitle(QStringLiteral("Datos"));
    place<QLineEdit>(otra, QStringLiteral("txtNombre"), QString(), {100, 10, 150, 20});
    auto* aceptar = place<QPushButton>(otra, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), {10, 40, 90, 25});
    place<QPushButton>(otra, QStringLiteral("cmdExaminar"), QStringLiteral("&Examinar..."), {110, 40, 90, 25});
    place<QLineEdit>(otra, QStringLiteral("txtRuta"), QString(), {100, 70, 150, 20});
    aceptar->setDefault(true);
    ASSERT_TRUE(aceptar->autoDefault());
    EXPECT_THAT(showAndCheckWindow(otra),
                ::testing::ElementsAre(antesDeRuta.arg(QStringLiteral("cmdAceptar"),
                                                       QStringLiteral("the window's default button"))));
}

TEST(WindowCheck, FindsALabelDrawnAgainstTheFieldBesideIt)
{
    Formulario forma;
    auto* rotulo = place<QLabel>(forma, QStringLiteral("LblFecha"), QStringLiteral("Fecha de Emisión"), {10, 70, 89, 20});
    auto* fecha = place<QLineEdit>(forma, QStringLiteral("mskfecha"), QString(), {96, 70, 80, 20});
    ui::putLastInTabOrder({forma.aceptar, forma.cancelar});
    QStringList findings = showAndCheckWindow(forma);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("LblFecha draws \"Fecha de Emisión\" against QLineEdit mskfecha"));

    fecha->move(106, 70);
    rotulo->resize(92, 20);
    EXPECT_THAT(checkWindow(forma), IsEmpty());
}

// Each control Tab reaches is heard by a name of its own: a field by the
// label tied to it beside it or its accessible name, never only by its group
// box's caption; a grid by its accessible name; an option within a frame that
// names its question; no two fields by one name.
TEST(WindowCheckNames, FindsAControlHeardOnlyByItsGroupOrByNoNameOfItsOwn)
{
    const auto grupo = [](QWidget& window, const QString& title) {
        auto* marco = new QGroupBox(title, &window);
        marco->setGeometry(10, 10, 380, 180);
        return marco;
    };
    const auto campo = [](QWidget& padre, const char* nombre, int arriba) {
        return placeUnnamed<QLineEdit>(padre, QLatin1String(nombre), QString(), {150, arriba, 120, 20});
    };
    const auto rotulo = [](QWidget& padre, const char* texto, int arriba, QWidget* control) {
        placeUnnamed<QLabel>(padre, QStringLiteral("lbl"), QString::fromUtf8(texto), {10, arriba, 130, 20})->setBuddy(control);
    };
    const auto lista = [](QWidget& padre) {
        auto* nueva = new QComboBox(&padre);
        nueva->setObjectName(QStringLiteral("cboMoneda"));
        nueva->addItem(QStringLiteral("S SOLES"));
        nueva->setGeometry(150, 30, 120, 22);
        return nueva;
    };
    const auto grilla = [](QWidget& padre) {
        auto* nueva = new QTableView(&padre);
        nueva->setObjectName(QStringLiteral("grdDetalle"));
        nueva->setGeometry(10, 60, 300, 120);
        return nueva;
    };
    struct Caso {
        const char* caso;
        std::function<void(QWidget&)> arma;
        QStringList hallazgos;   // none: the window passes
    };
    const Caso casos[] = {
        {"a field in a group box", [&](QWidget& w) { campo(*grupo(w, QStringLiteral("Datos")), "txtRuc", 30); },
         {QStringLiteral("QLineEdit txtRuc is heard only by its group's caption \"Datos\": tie its label to it or name "
                         "it")}},
        {"a field with its label tied to it",
         [&](QWidget& w) {
             QGroupBox* datos = grupo(w, QStringLiteral("Datos"));
             rotulo(*datos, "Nº de R.U.C.:", 30, campo(*datos, "txtRuc", 30));
         },
         {}},
        {"a field named", [&](QWidget& w) { campo(w, "txtRuc", 30)->setAccessibleName(QStringLiteral("RUC")); }, {}},
        // Qt ties a label to the field beside it only.
        {"a field whose label lies in another frame",
         [&](QWidget& w) {
             QGroupBox* datos = grupo(w, QStringLiteral("Datos"));
             datos->move(10, 40);
             rotulo(w, "RUC:", 10, campo(*datos, "txtRuc", 30));
         },
         {QStringLiteral("QLineEdit txtRuc is heard only by its group's caption \"Datos\": tie its label to it or name "
                         "it")}},
        {"a date box with its label tied to it",
         [&](QWidget& w) {
             auto* fecha = new QDateEdit(&w);
             fecha->setObjectName(QStringLiteral("dtpFecha"));
             fecha->setGeometry(150, 30, 120, 20);
             rotulo(w, "Fecha de emisión:", 30, fecha);
         },
         {}},
        {"two fields heard as one",
         [&](QWidget& w) {
             campo(w, "txtBase1", 30)->setAccessibleName(QStringLiteral("Base imponible"));
             campo(w, "txtBase2", 60)->setAccessibleName(QStringLiteral("Base imponible"));
         },
         {QStringLiteral("QLineEdit txtBase1 and QLineEdit txtBase2 are both heard as \"Base imponible\"")}},
        {"a drop-down list with no label", [&](QWidget& w) { lista(w); }, {QStringLiteral("QComboBox cboMoneda is a drop-down list with no label of its own tied to it (a label whose "
                         "buddy it is, or a group box that frames it alone): a reader hears its entry alone")}},
        // Qt on Linux hands a reader a list's entry as its name.
        {"a drop-down list named, with no label", [&](QWidget& w) { lista(w)->setAccessibleName(QStringLiteral("Moneda")); },
         {QStringLiteral("QComboBox cboMoneda is a drop-down list with no label of its own tied to it (a label whose "
                         "buddy it is, or a group box that frames it alone): a reader hears its entry alone")}},
        {"a drop-down list with its label tied to it",
         [&](QWidget& w) { rotulo(w, "Moneda:", 30, lista(w)); },
         {}},
        {"a drop-down list alone in its group box", [&](QWidget& w) { lista(*grupo(w, QStringLiteral("Moneda"))); },
         {}},
        {"a drop-down list in a group box with a field",
         [&](QWidget& w) {
             QGroupBox* datos = grupo(w, QStringLiteral("Datos"));
             lista(*datos);
             campo(*datos, "txtImporte", 60)->setAccessibleName(QStringLiteral("Importe"));
         },
         {QStringLiteral("QComboBox cboMoneda is a drop-down list with no label of its own tied to it (a label whose "
                         "buddy it is, or a group box that frames it alone): a reader hears its entry alone")}},
        {"options with no question",
         [&](QWidget& w) {
             placeUnnamed<QRadioButton>(w, QStringLiteral("optSi"), QStringLiteral("Si"), {10, 30, 60, 20});
             placeUnnamed<QRadioButton>(w, QStringLiteral("optNo"), QStringLiteral("No"), {80, 30, 60, 20});
         },
         {QStringLiteral("QRadioButton optSi \"Si\" is tied to no question it is heard within")}},
        // Qt ties an option to no frame but a titled group box: a name alone
        // is never heard with it.
        {"options in a frame with a name only",
         [&](QWidget& w) {
             auto* pregunta = new QWidget(&w);
             pregunta->setGeometry(10, 10, 380, 60);
             pregunta->setAccessibleName(QStringLiteral("¿Incluir anulados?"));
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optSi"), QStringLiteral("Si"), {10, 30, 60, 20});
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optNo"), QStringLiteral("No"), {80, 30, 60, 20});
         },
         {QStringLiteral("QRadioButton optSi \"Si\" is tied to no question it is heard within")}},
        // Its title, heard and not drawn, needs no room.
        {"options in a question frame narrower than its question",
         [&](QWidget& w) {
             QWidget* pregunta = ui::questionFrame(w, QStringLiteral("¿El Comprobante de pago está sujeto a retención?"));
             pregunta->setGeometry(10, 10, 150, 20);
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optSi"), QStringLiteral("Si"), {0, 0, 60, 20});
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optNo"), QStringLiteral("No"), {70, 0, 60, 20});
         },
         {}},
        {"options within their question",
         [&](QWidget& w) {
             QGroupBox* pregunta = grupo(w, QStringLiteral("¿Incluir anulados?"));
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optSi"), QStringLiteral("Si"), {10, 30, 60, 20});
             placeUnnamed<QRadioButton>(*pregunta, QStringLiteral("optNo"), QStringLiteral("No"), {80, 30, 60, 20});
         },
         {}},
        {"a check box with no caption",
         [&](QWidget& w) { placeUnnamed<QCheckBox>(w, QStringLiteral("chkAnulados"), QString(), {10, 30, 20, 20}); },
         {QStringLiteral("QCheckBox chkAnulados has no caption or name to be heard by")}},
        // Qt names a grid by its accessible name alone.
        {"a grid with a label tied to it",
         [&](QWidget& w) { rotulo(w, "Detalle:", 30, grilla(w)); },
         {QStringLiteral("QTableView grdDetalle has no name: name it by its caption or label")}},
        {"a grid named", [&](QWidget& w) { grilla(w)->setAccessibleName(QStringLiteral("Detalle")); },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QWidget window;
        window.resize(400, 240);
        caso.arma(window);
        const QStringList findings = showAndCheckWindow(window);
        EXPECT_THAT(findings, ::testing::UnorderedElementsAreArray(caso.hallazgos))
            << findings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(WindowCheckContrast, FindsGreyOnGreyInTheControlsPresentState)
{
    Formulario forma;
    QPalette gris = forma.importe->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        gris.setColor(grupo, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        gris.setColor(grupo, QPalette::Text, QColor(0xBE, 0xBE, 0xBE));
    }
    forma.importe->setPalette(gris);
    forma.importe->setText(QStringLiteral("F001"));
    forma.importe->setReadOnly(true);
    QStringList findings = showAndCheckWindow(forma);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("txtImporte shows #bebebe text on #c0c0c0"));

    forma.importe->setEnabled(false);
    findings = checkWindow(forma);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();

    QPalette legible = forma.importe->palette();
    legible.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    forma.importe->setPalette(legible);
    EXPECT_THAT(checkWindow(forma), IsEmpty());
}

// The suite's palette greys a disabled control's text, readably.
TEST(WindowCheckContrast, PassesDisabledControlsInTheSuitesPalette)
{
    Formulario forma;
    place<QLabel>(forma, QStringLiteral("lblNombre"), QStringLiteral("Nombre:"), {10, 10, 80, 20})->setEnabled(false);
    forma.nombre->setText(QStringLiteral("ALFA SAC"));
    for (QWidget* control : forma.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(false);
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty());
}

TEST(WindowCheckColumns, FindsAGridThatHidesColumnsBehindAHorizontalScroll)
{
    QWidget window;
    window.resize(300, 200);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("RUC"), QStringLiteral("Nombre"), QStringLiteral("Período")});
    auto* grid = placeGrid(window, QStringLiteral("grdPeriodos"), model, {10, 10, 280, 150});
    for (int column = 0; column < 3; ++column)
        grid->setColumnWidth(column, 110);
    QStringList findings = showAndCheckWindow(window);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("grdPeriodos hides columns behind a horizontal scroll"));

    grid->setProperty(ScrolledColumnsProperty, true);
    EXPECT_THAT(checkWindow(window), IsEmpty()) << "a grid read by scrolling on purpose";
}

TEST(WindowCheckTitle, FindsAMessageBoxWhoseTitleIsCutAndPassesTheSeamsBoxes)
{
    const ui::MessageBoxRequest terminado{QStringLiteral("El backup ha terminado satisfactoriamente."),
                                          QStringLiteral("Generar Copia de Seguridad"), ui::Icon::Information};
    EXPECT_THAT(checkMessageBox(terminado), IsEmpty());
    const ui::MessageBoxRequest pregunta{QStringLiteral("¿Desea continuar?"),
                                         QStringLiteral("Eliminar Declarante y todos sus datos asociados del sistema"),
                                         ui::Icon::Question, ui::Buttons::YesNo, 2};
    EXPECT_THAT(checkMessageBox(pregunta), IsEmpty());

    QMessageBox angosta(QMessageBox::Information, terminado.title, QStringLiteral("Listo."));
    angosta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&angosta));
    angosta.setFixedWidth(150);
    QApplication::processEvents();
    const QStringList findings = checkWindow(angosta);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("cuts its title \"Generar Copia de Seguridad\""));
}

// The title bar draws in its own font, wider than the windows' bold: the
// measure holds the titles that openbox cut (its default: bold sans of 8
// points at 100 dots per inch, beside its icon and three buttons), and a box
// wide enough for its title only in the windows' own bold is found cut.
TEST(WindowCheckTitle, HoldsTitlesAgainstTheTitleBarsFont)
{
    QFont barra(QStringLiteral("Sans Serif"));
    barra.setStyleHint(QFont::SansSerif);
    barra.setBold(true);
    barra.setPixelSize(11);
    const QStringList titulos = {QStringLiteral("Ingrese su código de envio"), QStringLiteral("Generar Copia de Seguridad"),
                                 QStringLiteral("Restaurar Copia de Seguridad"), QStringLiteral("Nuevo Declarante"),
                                 QStringLiteral("Detalle del documento de referencia"),
                                 QStringLiteral("Administrador de Reportes")};
    for (const QString& titulo : titulos)
        EXPECT_GE(ui::widthForTitle(titulo), QFontMetrics(barra).horizontalAdvance(titulo) + 90) << titulo.toStdString();

    const QString titulo = titulos.at(4);
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const int anchoPropio = QFontMetrics(negrita).horizontalAdvance(titulo) + 100;
    ASSERT_LT(anchoPropio, ui::widthForTitle(titulo));
    QMessageBox caja(QMessageBox::Information, titulo, QStringLiteral("Listo."));
    caja.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caja));
    caja.setFixedWidth(anchoPropio);
    QApplication::processEvents();
    const QStringList findings = checkWindow(caja);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("cuts its title \"Detalle del documento de referencia\""));

    caja.setFixedWidth(ui::widthForTitle(caja));
    QApplication::processEvents();
    EXPECT_THAT(checkWindow(caja), IsEmpty());
}

// A list narrowed on purpose shows the start of its chosen item; its items
// are held against its drop-down, which must show them whole.
TEST(WindowCheckLists, HoldsANarrowedListsItemsAgainstItsDropDown)
{
    QWidget window;
    window.resize(400, 100);
    auto* list = new QComboBox(&window);
    list->setObjectName(QStringLiteral("cboTipoComp"));
    place<QLabel>(window, QStringLiteral("lblTipoComp"), QStringLiteral("Tipo:"), {140, 10, 60, 20})->setBuddy(list);
    list->addItems({QStringLiteral("12 TICKET O CINTA EMITIDO POR MAQUINA REGISTRADORA"), QStringLiteral("01 FACTURA")});
    list->setGeometry(10, 10, 120, 22);
    list->setProperty(NarrowedListProperty, true);
    QStringList findings = showAndCheckWindow(window);
    ASSERT_THAT(findings, SizeIs(1)) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(findings.at(0).toStdString(), HasSubstr("cboTipoComp cuts \"12 TICKET"));

    list->view()->setMinimumWidth(list->fontMetrics().horizontalAdvance(list->itemText(0)) + 60);
    EXPECT_THAT(checkWindow(window), IsEmpty());
}

} // namespace
