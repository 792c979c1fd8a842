// The desktop's keyboard in every window: Enter presses a focused button,
// Tab leaves a grid, arrows choose in an option group, an access key of one
// button presses it, Alt never types, the caret's item of a one-choice list
// is the choice, a line chosen by the keyboard is clicked, the arrows choose
// in a closed list, Enter chooses once in an open one, Ctrl+Tab turns a
// tab control's page, a tab's access key takes the focus to its page, the
// letter of a menu's current item runs it, and buttons put last in the Tab
// order come after every field.

#include "WindowCheck.h"
#include "WindowFocusMoves.h"
#include "WindowReaderKeys.h"
#include "WindowReaderNotices.h"
#include "WindowWaysOut.h"
#include "ui/Keyboard.h"
#include "ui/MsgBox.h"
#include "ui/TabOrder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// Three options side by side, the focus moved on by the second's click
// handler, as a window's handler does.
struct Opciones {
    QWidget ventana;
    QRadioButton* opcion[3];
    QLineEdit* siguiente;

    explicit Opciones(bool enGrupo)
    {
        auto* capa = new QVBoxLayout(&ventana);
        auto* grupo = enGrupo ? new QButtonGroup(&ventana) : nullptr;
        for (int i = 0; i < 3; ++i) {
            opcion[i] = new QRadioButton(QStringLiteral("Opción %1").arg(i), &ventana);
            capa->addWidget(opcion[i]);
            if (grupo)
                grupo->addButton(opcion[i], i);
        }
        siguiente = new QLineEdit(&ventana);
        capa->addWidget(siguiente);
        QObject::connect(opcion[1], &QRadioButton::toggled, siguiente, [this](bool elegida) {
            if (elegida)
                siguiente->setFocus();
        });
    }
};

// A window that is no dialog: Qt alone gives its buttons no Enter.
TEST(EnterOnAButton, PressesTheFocusedButtonInAnyWindow)
{
    QWidget ventana;
    auto* disposicion = new QVBoxLayout(&ventana);
    auto* campo = new QLineEdit(&ventana);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    auto* apagado = new QPushButton(QStringLiteral("&Salir"), &ventana);
    for (QWidget* control : {static_cast<QWidget*>(campo), static_cast<QWidget*>(aceptar), static_cast<QWidget*>(apagado)})
        disposicion->addWidget(control);
    apagado->setEnabled(false);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QSignalSpy pulsado(aceptar, &QPushButton::clicked);

    aceptar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aceptar, Qt::Key_Return);
    QTest::keyClick(aceptar, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(pulsado.count(), 2);

    // Enter in a field, or with Ctrl, presses nothing.
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_Return);
    aceptar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aceptar, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(pulsado.count(), 2);
}

// Tab moves on from a grid to the next control, Shift+Tab back to it;
// within it the arrows move among the cells.
TEST(GridTab, TabLeavesAGridAndTheArrowsMoveAmongItsCells)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* antes = new QLineEdit(&ventana);
    auto* grilla = new QTableWidget(2, 2, &ventana);
    auto* despues = new QLineEdit(&ventana);
    for (QWidget* control : {static_cast<QWidget*>(antes), static_cast<QWidget*>(grilla), static_cast<QWidget*>(despues)})
        capa->addWidget(control);
    showActive(ventana);
    EXPECT_FALSE(grilla->tabKeyNavigation());
    grilla->setCurrentCell(0, 0);
    grilla->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grilla, Qt::Key_Right);
    EXPECT_EQ(grilla->currentColumn(), 1);

    QTest::keyClick(grilla, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), despues);
    QTest::keyClick(despues, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grilla);
    EXPECT_EQ(grilla->currentColumn(), 1) << "Tab left the cell as it was";
}

TEST(OptionGroup, AnArrowChoosesTheNextOptionRoundTheGroupPassingDisabledOnes)
{
    const struct {
        bool enGrupo;
        int desde;
        Qt::Key tecla;
        bool segundaApagada;
        int elegida;
    } casos[] = {
        {false, 0, Qt::Key_Down, false, 1},  {false, 0, Qt::Key_Right, false, 1}, {true, 0, Qt::Key_Down, false, 1},
        {false, 2, Qt::Key_Down, false, 0},  {false, 0, Qt::Key_Up, false, 2},    {true, 2, Qt::Key_Left, false, 1},
        {false, 0, Qt::Key_Down, true, 2},   {true, 2, Qt::Key_Up, true, 0},
    };
    for (const auto& caso : casos) {
        Opciones o(caso.enGrupo);
        o.opcion[1]->setEnabled(!caso.segundaApagada);
        showActive(o.ventana);
        // Nothing chosen yet: the arrow chooses all the same.
        o.opcion[caso.desde]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(o.opcion[caso.desde], caso.tecla);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(o.opcion[i]->isChecked(), i == caso.elegida) << caso.desde << " " << caso.tecla << " " << i;
        // The second option's handler sends the focus on; the others keep it.
        QWidget* foco = caso.elegida == 1 ? static_cast<QWidget*>(o.siguiente) : o.opcion[caso.elegida];
        EXPECT_EQ(QApplication::focusWidget(), foco) << caso.desde << " " << caso.tecla;
    }
}

// Tab and Shift+Tab into a group land on its chosen option, chosen by the
// program as well, and wherever the focus last was in the group; with none
// chosen, or the chosen one disabled, on the first option they meet.
TEST(OptionGroup, TabIntoTheGroupLandsOnItsChosenOption)
{
    enum class Antes { Elegida, FocoEnOtra, ElegidaApagada, NingunaElegida };
    const struct {
        Antes antes;
        Qt::Key tecla;
        int foco;
    } casos[] = {
        {Antes::Elegida, Qt::Key_Tab, 2},        {Antes::Elegida, Qt::Key_Backtab, 2},
        {Antes::FocoEnOtra, Qt::Key_Tab, 2},     {Antes::ElegidaApagada, Qt::Key_Tab, 0},
        {Antes::NingunaElegida, Qt::Key_Tab, 0}, {Antes::NingunaElegida, Qt::Key_Backtab, 2},
    };
    for (const bool enGrupo : {false, true}) {
        for (const auto& [antes, tecla, foco] : casos) {
            Opciones o(enGrupo);
            showActive(o.ventana);
            if (antes != Antes::NingunaElegida)
                o.opcion[2]->setChecked(true);
            if (antes == Antes::FocoEnOtra)
                o.opcion[0]->setFocus(Qt::TabFocusReason);
            if (antes == Antes::ElegidaApagada)
                o.opcion[2]->setEnabled(false);
            o.siguiente->setFocus(Qt::TabFocusReason);
            QTest::keyClick(o.siguiente, tecla, tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), o.opcion[foco])
                << enGrupo << " " << int(antes) << " " << (tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        }
    }
}

// Shift+Tab lands on the chosen option, and the first arrow steps from it.
TEST(OptionGroup, AfterShiftTabTheFirstArrowChoosesNextToTheChosenOption)
{
    for (const bool enGrupo : {false, true}) {
        for (const auto& [elegida, tecla, nueva] : {std::tuple{0, Qt::Key_Down, 1}, std::tuple{2, Qt::Key_Up, 1},
                                                    std::tuple{0, Qt::Key_Right, 1}}) {
            Opciones o(enGrupo);
            o.opcion[elegida]->setChecked(true);
            showActive(o.ventana);
            o.siguiente->setFocus(Qt::TabFocusReason);
            QTest::keyClick(o.siguiente, Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QRadioButton*>(foco)) << enGrupo << " " << elegida;
            QTest::keyClick(foco, tecla);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(o.opcion[i]->isChecked(), i == nueva) << enGrupo << " " << elegida << " " << i;
        }
    }
}

TEST(AccessKey, AKeyOfOneButtonPressesItAtOnceAndASharedKeyMovesTheFocus)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* campo = new QLineEdit(&ventana);
    auto* modificar = new QPushButton(QStringLiteral("&Modificar"), &ventana);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), &ventana);
    // A label that only carries the button's key.
    auto* etiqueta = new QLabel(QStringLiteral("&Salir"), &ventana);
    etiqueta->setBuddy(salir);
    auto* seleccionar = new QPushButton(QStringLiteral("S&eleccionar"), &ventana);
    auto* eliminar = new QPushButton(QStringLiteral("&Eliminar"), &ventana);
    for (QWidget* control : {static_cast<QWidget*>(campo), static_cast<QWidget*>(modificar),
                             static_cast<QWidget*>(salir), static_cast<QWidget*>(etiqueta),
                             static_cast<QWidget*>(seleccionar), static_cast<QWidget*>(eliminar)})
        capa->addWidget(control);
    showActive(ventana);
    QSignalSpy modificado(modificar, &QPushButton::clicked);
    QSignalSpy salido(salir, &QPushButton::clicked);
    QSignalSpy seleccionado(seleccionar, &QPushButton::clicked);
    QSignalSpy eliminado(eliminar, &QPushButton::clicked);

    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(modificado.count(), 1);
    for (int vez = 0; vez < 2; ++vez)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(salido.count(), 2);

    // Two buttons of one key: the focus goes from one to the other.
    campo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_E, Qt::AltModifier);
    QWidget* primero = QApplication::focusWidget();
    QTest::keyClick(primero, Qt::Key_E, Qt::AltModifier);
    QWidget* segundo = QApplication::focusWidget();
    EXPECT_TRUE((primero == seleccionar && segundo == eliminar) || (primero == eliminar && segundo == seleccionar));
    EXPECT_EQ(seleccionado.count() + eliminado.count(), 0);
}

// The keys a control met, for a check that a key still reaches it.
class TeclasVistas : public QObject {
public:
    explicit TeclasVistas(QWidget& control) : QObject(&control) { control.installEventFilter(this); }
    QList<int> teclas;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress)
            teclas << static_cast<QKeyEvent*>(evento)->key();
        return false;
    }
};

// What a control shows: its text, its chosen entry or its current cell (a
// cell opened for editing takes the focus).
QString muestra(QWidget* control)
{
    if (auto* campo = qobject_cast<QLineEdit*>(control))
        return campo->text();
    if (auto* lista = qobject_cast<QComboBox*>(control))
        return QString::number(lista->currentIndex()) + lista->currentText();
    auto* grilla = qobject_cast<QTableWidget*>(control);
    return QString::number(grilla->currentRow()) + grilla->currentIndex().data().toString();
}

TEST(AltKey, AltWithAFreeLetterTypesNothingAnywhereAndAccessKeysAndAltGrStillWork)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* campo = new QLineEdit(QStringLiteral("AB"), &ventana);
    auto* editable = new QComboBox(&ventana);
    editable->setEditable(true);
    editable->addItems({QStringLiteral("QUITO"), QStringLiteral("ZARATE")});
    auto* cerrada = new QComboBox(&ventana);
    cerrada->addItems({QStringLiteral("01 DEPOSITO"), QStringLiteral("QUINCENAL"), QStringLiteral("WARRANT")});
    auto* grilla = new QTableWidget(2, 1, &ventana);
    grilla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grilla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("100.00")));
    grilla->setItem(1, 0, new QTableWidgetItem(QStringLiteral("ZINC")));
    grilla->setCurrentCell(0, 0);
    auto* grabar = new QPushButton(QStringLiteral("&Grabar"), &ventana);
    for (QWidget* control : std::initializer_list<QWidget*>{campo, editable, cerrada, grilla, grabar})
        capa->addWidget(control);
    showActive(ventana);
    QSignalSpy grabado(grabar, &QPushButton::clicked);

    for (QWidget* control : std::initializer_list<QWidget*>{campo, editable, cerrada, grilla}) {
        control->setFocus(Qt::TabFocusReason);
        const QString antes = muestra(control);
        const TeclasVistas vistas(*control);
        for (const Qt::Key tecla : {Qt::Key_Z, Qt::Key_Q, Qt::Key_W, Qt::Key_5})
            QTest::keyClick(control, tecla, Qt::AltModifier);
        EXPECT_EQ(muestra(control), antes) << control->metaObject()->className();
        EXPECT_EQ(QApplication::focusWidget(), control) << control->metaObject()->className();
        // The key itself still reaches the control: a window's own handling sees it.
        EXPECT_TRUE(vistas.teclas.contains(Qt::Key_Z)) << control->metaObject()->className();

        QTest::keyClick(control, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(grabado.count(), 1) << control->metaObject()->className();
        grabado.clear();
    }

    // AltGr as Ctrl+Alt types its character.
    campo->setFocus(Qt::TabFocusReason);
    campo->end(false);
    QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(campo->text(), QStringLiteral("AB@"));
}

// Qt ties no Tab order to a control that takes no focus: a label made
// after the last field leaves the buttons where they were.
TEST(LastInTabOrder, ButtonsComeAfterEveryFieldWhenALabelWasMadeLast)
{
    QDialog ventana;
    auto* tipo = new QComboBox(&ventana);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), &ventana);
    auto* importe = new QLineEdit(&ventana);
    (new QLabel(QStringLiteral("&Importe"), &ventana))->setBuddy(importe);
    ui::putLastInTabOrder({aceptar, salir});
    EXPECT_EQ(tabOrder(ventana), (QList<QWidget*>{tipo, importe, aceptar, salir}));
}

TEST(OneChoiceList, TheItemTheCaretStandsOnIsChosenByTheMovingKeys)
{
    for (const Qt::Key tecla : {Qt::Key_Home, Qt::Key_End, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown}) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* antes = new QLineEdit(&ventana);
        auto* lista = new QListWidget(&ventana);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lista->addItem(QStringLiteral("VEQBACKUP20260101.ZIP"));
        capa->addWidget(antes);
        capa->addWidget(lista);
        showActive(ventana);
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), lista);
        ASSERT_NE(lista->currentItem(), nullptr);
        EXPECT_FALSE(lista->currentItem()->isSelected());
        QTest::keyClick(lista, tecla);
        EXPECT_TRUE(lista->item(0)->isSelected()) << tecla;
    }
}

// A line chosen by the keyboard is chosen as by a click: the list's click
// handling runs once per change, in a list and in a folder list alike.
TEST(OneChoiceList, ALineChosenByTheKeyboardIsClickedOncePerChange)
{
    enum class Como { Click, Down, Home, End, Space, Letter, DownOnTheLast };
    const struct {
        Como como;
        int desde;   // the chosen line before, -1 for none (the caret on the first)
        int elegida; // the line chosen after, -1 when the choice stays
    } casos[] = {{Como::Click, 0, 2},  {Como::Down, 0, 1},  {Como::Home, 2, 0},  {Como::End, 0, 2},
                 {Como::Space, -1, 0}, {Como::Letter, 0, 2}, {Como::DownOnTheLast, 2, -1}};
    const QStringList lineas{QStringLiteral("DUA 118-2026-000123"), QStringLiteral("DUA 118-2026-000124"),
                             QStringLiteral("Notas de periodos anteriores")};
    for (const bool carpetas : {false, true}) {
        for (const auto& [como, desde, elegida] : casos) {
            const std::string caso = std::to_string(int(como)) + (carpetas ? " in a folder list" : " in a list");
            QWidget ventana;
            auto* capa = new QVBoxLayout(&ventana);
            QAbstractItemView* lista = nullptr;
            if (carpetas) {
                auto* arbol = new QTreeWidget(&ventana);
                arbol->setHeaderHidden(true);
                for (const QString& linea : lineas)
                    arbol->addTopLevelItem(new QTreeWidgetItem(QStringList{linea}));
                lista = arbol;
            } else {
                auto* simple = new QListWidget(&ventana);
                simple->addItems(lineas);
                lista = simple;
            }
            capa->addWidget(lista);
            QSignalSpy clics(lista, &QAbstractItemView::clicked);
            showActive(ventana);
            lista->setFocus();
            lista->setCurrentIndex(lista->model()->index(qMax(desde, 0), 0));
            if (desde < 0)
                lista->selectionModel()->clearSelection();
            clics.clear();
            switch (como) {
            case Como::Click:
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualRect(lista->model()->index(2, 0)).center());
                break;
            case Como::Down:
            case Como::DownOnTheLast: QTest::keyClick(lista, Qt::Key_Down); break;
            case Como::Home: QTest::keyClick(lista, Qt::Key_Home); break;
            case Como::End: QTest::keyClick(lista, Qt::Key_End); break;
            case Como::Space: QTest::keyClick(lista, Qt::Key_Space); break;
            case Como::Letter: QTest::keyClicks(lista, QStringLiteral("N")); break;
            }
            EXPECT_EQ(clics.size(), elegida < 0 ? 0 : 1) << caso;
            if (elegida >= 0 && !clics.isEmpty()) {
                EXPECT_EQ(clics.constFirst().constFirst().value<QModelIndex>().row(), elegida) << caso;
            }
        }
    }
}

// Ctrl+Tab turns the page; a page's handler that refuses it after a box
// and names a field keeps the focus there, ready to type over, as after a
// click on the tab.
TEST(TabPages, CtrlTabTurnsThePageAndAPageHandlersFocusMoveStays)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* paginas = new QTabWidget(&ventana);
    auto* primera = new QWidget;
    auto* telefono = new QLineEdit(QStringLiteral("01444"), primera);
    new QVBoxLayout(primera);
    primera->layout()->addWidget(telefono);
    paginas->addTab(primera, QStringLiteral("Identificación"));
    paginas->addTab(new QLineEdit, QStringLiteral("Exportaciones"));
    capa->addWidget(paginas);
    bool rechaza = true;
    QObject::connect(paginas, &QTabWidget::currentChanged, &ventana, [&](int pagina) {
        if (pagina == 0 || !rechaza)
            return;
        paginas->setCurrentIndex(0);
        ui::MsgBox(QStringLiteral("Registre el teléfono"), ui::Buttons::Ok, ui::Icon::Critical, QString());
        telefono->setFocus();
    });
    showActive(ventana);
    telefono->setFocus();
    {
        ActivatingResponder respuestas(RecordingResponder::BoxCheck::Unchecked);
        QTest::keyClick(telefono, Qt::Key_Tab, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(respuestas.boxes().size(), 1);
    }
    EXPECT_EQ(paginas->currentIndex(), 0);
    ASSERT_EQ(QApplication::focusWidget(), telefono);
    QTest::keyClicks(telefono, QStringLiteral("014445555"));
    EXPECT_EQ(telefono->text(), QStringLiteral("014445555"));

    rechaza = false;
    QTest::keyClick(telefono, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(paginas->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(paginas->currentIndex(), 0);
}

// Ctrl+Tab and Ctrl+Shift+Tab in a closed drop-down list on a page turn the
// page as from a field, and leave the list's choice as it was: Qt's list
// took the key's tab character as the start of an entry to search for and
// kept the key.
TEST(TabPages, CtrlTabTurnsThePageFromAClosedList)
{
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* como;
    } teclas[] = {{Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
                  {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"}};
    for (const auto& [tecla, modificadores, como] : teclas) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* paginas = new QTabWidget(&ventana);
        auto* exportacion = new QWidget;
        auto* pais = new QComboBox(exportacion);
        pais->setObjectName(QStringLiteral("CboPais"));
        pais->addItems({QStringLiteral("Chile"), QStringLiteral("Perú")});
        pais->setCurrentIndex(1);
        (new QVBoxLayout(exportacion))->addWidget(pais);
        paginas->addTab(exportacion, QStringLiteral("Exportación"));
        auto* monto = new QLineEdit;
        monto->setObjectName(QStringLiteral("txtMontoPagadoSE"));
        paginas->addTab(monto, QStringLiteral("Comprobante de Pago"));
        capa->addWidget(paginas);
        showActive(ventana);
        ventana.findChild<QComboBox*>(QStringLiteral("CboPais"))->setFocus();

        QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
        EXPECT_EQ(paginas->currentIndex(), 1) << como;
        EXPECT_EQ(QApplication::focusWidget(), ventana.findChild<QLineEdit*>(QStringLiteral("txtMontoPagadoSE"))) << como;
        EXPECT_EQ(pais->currentIndex(), 1) << como;
    }
}

// Pages within pages, as the declaration's: "Identi&ficación" with a
// field, "&Documentos" with pages of its own ("&Información de DUAS",
// "Información de &Exportaciones"), and "Salir" below the pages.
struct PaginasAnidadas {
    QWidget ventana;

    PaginasAnidadas()
    {
        auto* capa = new QVBoxLayout(&ventana);
        auto* paginas = new QTabWidget(&ventana);
        paginas->setObjectName(QStringLiteral("paginas"));
        paginas->addTab(pagina("txtTelefono", QStringLiteral("Teléfono")), QStringLiteral("Identi&ficación"));
        auto* documentos = new QWidget;
        auto* internas = new QTabWidget(documentos);
        internas->setObjectName(QStringLiteral("internas"));
        internas->addTab(pagina("txtAduana", QStringLiteral("Aduana")), QStringLiteral("&Información de DUAS"));
        internas->addTab(pagina("txtSerie", QStringLiteral("Serie")), QStringLiteral("Información de &Exportaciones"));
        (new QVBoxLayout(documentos))->addWidget(internas);
        paginas->addTab(documentos, QStringLiteral("&Documentos"));
        capa->addWidget(paginas);
        auto* salir = new QPushButton(QStringLiteral("Salir"), &ventana);
        salir->setObjectName(QStringLiteral("cmdSalir"));
        capa->addWidget(salir);
        showActive(ventana);
    }

    static QWidget* pagina(const char* nombre, const QString& nombreOido)
    {
        auto* pagina = new QWidget;
        auto* campo = new QLineEdit(pagina);
        campo->setObjectName(QLatin1String(nombre));
        campo->setAccessibleName(nombreOido);
        (new QVBoxLayout(pagina))->addWidget(campo);
        return pagina;
    }

    QWidget* control(const char* nombre) const { return ventana.findChild<QWidget*>(QLatin1String(nombre)); }
    QWidget* tira(const char* paginas) const
    {
        return ventana.findChild<QTabWidget*>(QLatin1String(paginas))->findChild<QTabBar*>();
    }
};

// Each key as the user types it, waiting for a late reader to come to what
// it was told.
void pulsa(ReaderNoticeLog& avisos, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
    QCoreApplication::processEvents();
    avisos.catchUp();
}

// Alt with a tab's access key pressed outside the tab control (on a button
// below the pages, on the strip of the pages around it) takes the focus
// along to the page it turns to, heard once by the page's caption with the
// control's name, as a turn from the page turned away is; where the focus
// stayed, a reader heard nothing of the turn. A focused strip keeps the
// focus, heard by its new name.
TEST(TabPages, AnAccessKeyFromOutsideTheTabControlTakesTheFocusToThePageTurnedTo)
{
    const struct {
        ReaderNoticeLog::Pace ritmo;
        const char* como;
    } lectores[] = {{ReaderNoticeLog::Pace::InStep, "reader in step"}, {ReaderNoticeLog::Pace::Late, "late reader"}};
    for (const auto& [ritmo, como] : lectores) {
        PaginasAnidadas w;
        w.control("txtTelefono")->setFocus();
        ReaderNoticeLog avisos;
        const auto oido = [&avisos, pace = ritmo] {
            return avisos.heard(pace).join(QStringLiteral(" | ")).toStdString();
        };
        pulsa(avisos, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.control("cmdSalir")) << como;
        pulsa(avisos, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.tira("internas")) << como;
        pulsa(avisos, Qt::Key_Right);
        pulsa(avisos, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.tira("paginas")) << como;
        pulsa(avisos, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.control("txtAduana")) << como;
        pulsa(avisos, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.control("cmdSalir")) << como;
        pulsa(avisos, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.control("txtTelefono")) << como;
        EXPECT_EQ(toldFocusedIn(w.ventana), QStringList{toldAs(QAccessible::EditableText, "Identificación Teléfono")})
            << como;
        w.tira("paginas")->setFocus();
        pulsa(avisos, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.tira("paginas")) << como;
        EXPECT_EQ(oido(), "Salir | Documentos Información de DUAS | Documentos Información de Exportaciones | "
                          "Documentos | Información de DUAS Aduana | Salir | Identificación Teléfono | "
                          "Identificación | Documentos")
            << como;
    }
}

// A control on a page within a page, named for a turn back to the outer
// page and then for one to its own page, is heard by the later page's
// caption alone, never by both captions, and gets its own name back once
// it is left.
TEST(TabPages, AControlTurnedAwayFromTwiceIsHeardByTheLastPageOnly)
{
    for (const ReaderNoticeLog::Pace ritmo : {ReaderNoticeLog::Pace::InStep, ReaderNoticeLog::Pace::Late}) {
        PaginasAnidadas w;
        w.control("txtTelefono")->setFocus();
        ReaderNoticeLog avisos;
        pulsa(avisos, Qt::Key_D, Qt::AltModifier);
        w.control("txtAduana")->setFocus();
        pulsa(avisos, Qt::Key_F, Qt::AltModifier);
        pulsa(avisos, Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.control("txtAduana"));
        pulsa(avisos, Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.control("txtSerie"));
        pulsa(avisos, Qt::Key_I, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.control("txtAduana"));
        const QStringList oido = avisos.heard(ritmo);
        EXPECT_EQ(oido.mid(oido.size() - 3),
                  (QStringList{QStringLiteral("Documentos Aduana"), QStringLiteral("Información de Exportaciones Serie"),
                               QStringLiteral("Información de DUAS Aduana")}))
            << oido.join(QStringLiteral(" | ")).toStdString();
        pulsa(avisos, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(w.control("txtAduana")->accessibleName(), QStringLiteral("Aduana"));
    }
}

// A window's own handling of a list's keys: none, one that opens the list
// at a plain arrow (as the list opened where it should have chosen), or one
// that keeps every key but Tab (a list chosen with the mouse only).
enum class Filtro { Ninguno, AbreLaLista, GuardaSusTeclas };

class FiltroDeLista : public QObject {
public:
    FiltroDeLista(QComboBox& lista, Filtro filtro) : QObject(&lista), lista_(lista), filtro_(filtro)
    {
        lista.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || filtro_ == Filtro::Ninguno)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (filtro_ == Filtro::AbreLaLista && tecla->modifiers() == Qt::NoModifier
            && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up)) {
            lista_.showPopup();
            return true;
        }
        return filtro_ == Filtro::GuardaSusTeclas && tecla->key() != Qt::Key_Tab;
    }

private:
    QComboBox& lista_;
    Filtro filtro_;
};

// A list whose first entry is blank (no choice) chooses a real entry at the
// first Down, whether or not the key would open it.
TEST(ClosedList, TheFirstDownGoesPastABlankFirstEntry)
{
    for (const Filtro filtro : {Filtro::Ninguno, Filtro::AbreLaLista}) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* lista = new QComboBox(&ventana);
        lista->addItems({QString(), QStringLiteral("001 DEPOSITO"), QStringLiteral("002 GIRO")});
        capa->addWidget(lista);
        new FiltroDeLista(*lista, filtro);
        lista->setCurrentIndex(-1);
        showActive(ventana);
        lista->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(lista->currentIndex(), 1) << int(filtro);
        QTest::keyClick(lista, Qt::Key_Up);
        EXPECT_EQ(lista->currentIndex(), 0) << int(filtro);
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(lista->currentIndex(), 1) << int(filtro);
    }
}

TEST(ClosedList, TheArrowsChooseTheNextOrPreviousEntryAndAltDownOpensIt)
{
    const struct {
        const char* caso;
        Filtro filtro;
        int desde;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int elegida;
        bool abierta;
    } casos[] = {
        {"Down from none", Filtro::Ninguno, -1, Qt::Key_Down, Qt::NoModifier, 0, false},
        {"Down from the first", Filtro::Ninguno, 0, Qt::Key_Down, Qt::NoModifier, 1, false},
        {"Down passes a disabled entry", Filtro::Ninguno, 1, Qt::Key_Down, Qt::NoModifier, 3, false},
        {"Down on the last", Filtro::Ninguno, 3, Qt::Key_Down, Qt::NoModifier, 3, false},
        {"Up from the last", Filtro::Ninguno, 3, Qt::Key_Up, Qt::NoModifier, 1, false},
        {"Up from none", Filtro::Ninguno, -1, Qt::Key_Up, Qt::NoModifier, -1, false},
        {"Alt+Down opens", Filtro::Ninguno, -1, Qt::Key_Down, Qt::AltModifier, -1, true},
        {"F4 opens", Filtro::Ninguno, 1, Qt::Key_F4, Qt::NoModifier, 1, true},
        {"Down from none where it opened", Filtro::AbreLaLista, -1, Qt::Key_Down, Qt::NoModifier, 0, false},
        {"Up where it opened", Filtro::AbreLaLista, 3, Qt::Key_Up, Qt::NoModifier, 1, false},
        {"Down in a list that keeps its keys", Filtro::GuardaSusTeclas, -1, Qt::Key_Down, Qt::NoModifier, -1, false},
    };
    for (const auto& caso : casos) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("01 DEPOSITO"), QStringLiteral("02 GIRO"), QStringLiteral("03 CHEQUE"),
                         QStringLiteral("04 TARJETA")});
        qobject_cast<QStandardItemModel*>(lista->model())->item(2)->setEnabled(false);
        auto* siguiente = new QLineEdit(&ventana);
        capa->addWidget(lista);
        capa->addWidget(siguiente);
        new FiltroDeLista(*lista, caso.filtro);
        lista->setCurrentIndex(caso.desde);
        showActive(ventana);
        lista->setFocus();
        QSignalSpy elegidas(lista, &QComboBox::activated);

        QTest::keyClick(lista, caso.tecla, caso.modificadores);
        EXPECT_EQ(lista->currentIndex(), caso.elegida) << caso.caso;
        EXPECT_EQ(lista->view()->isVisible(), caso.abierta) << caso.caso;
        EXPECT_EQ(elegidas.count(), caso.elegida != caso.desde ? 1 : 0) << caso.caso;
        if (caso.abierta)
            continue;
        // Tab and what is typed next go on, not into the list.
        QTest::keyClick(lista, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), siguiente) << caso.caso;
        QTest::keyClicks(siguiente, QStringLiteral("US"));
        EXPECT_EQ(siguiente->text(), QStringLiteral("US")) << caso.caso;
        EXPECT_EQ(lista->currentIndex(), caso.elegida) << caso.caso;
    }
}

// Enter in the open list chooses its entry once, also while a screen reader
// listens and hands the key back after the list has closed with it.
TEST(OpenList, EnterChoosesOnceAlsoWithAScreenReaderListening)
{
    for (const bool lector : {false, true}) {
        QWidget ventana;
        auto* capa = new QVBoxLayout(&ventana);
        auto* lista = new QComboBox(&ventana);
        lista->addItems({QStringLiteral("01 DEPOSITO"), QStringLiteral("02 GIRO"), QStringLiteral("03 CHEQUE")});
        capa->addWidget(lista);
        lista->setCurrentIndex(-1);
        showActive(ventana);
        lista->setFocus();
        QSignalSpy elegidas(lista, &QComboBox::activated);
        QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(lista->view()->isVisible());
        lista->view()->setCurrentIndex(lista->model()->index(1, 0));

        if (lector) {
            ListeningReader lectorDePantalla;
            typeFromTheKeyboard(Qt::Key_Return, Qt::NoModifier, lista->view());
            lectorDePantalla.answerAll();
        } else
            QTest::keyClick(lista->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(lista->view()->isVisible()) << lector;
        EXPECT_EQ(lista->currentIndex(), 1) << lector;
        EXPECT_EQ(elegidas.count(), 1) << lector;
    }
}

// The letter of an open menu's current item runs it at once, and the item is not made current again (a reader heard it
// twice). The letter of another item runs that one, as Qt does.
TEST(MenuLetter, TheLetterOfTheCurrentItemRunsItWithoutMakingItCurrentAgain)
{
    const struct {
        Qt::Key letra;
        Qt::KeyboardModifiers modificadores;
        int corre;
        bool actualDeNuevo;
    } casos[] = {
        {Qt::Key_U, Qt::NoModifier, 0, false},
        {Qt::Key_D, Qt::NoModifier, 1, true},
    };
    for (const auto& caso : casos) {
        QMenu menu;
        QAction* uno = menu.addAction(QStringLiteral("&Uno"));
        QAction* dos = menu.addAction(QStringLiteral("&Dos"));
        menu.popup(QPoint(100, 100));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.setActiveAction(uno);
        QSignalSpy corridoUno(uno, &QAction::triggered);
        QSignalSpy corridoDos(dos, &QAction::triggered);
        const ReaderNoticeLog oidos;
        QTest::keyClick(&menu, caso.letra, caso.modificadores);
        QCoreApplication::processEvents();
        EXPECT_EQ(corridoUno.count(), caso.corre == 0 ? 1 : 0) << caso.letra << " " << caso.modificadores;
        EXPECT_EQ(corridoDos.count(), caso.corre == 1 ? 1 : 0) << caso.letra << " " << caso.modificadores;
        const bool actual = std::any_of(oidos.notices().cbegin(), oidos.notices().cend(), [&menu](const ReaderNotice& aviso) {
            return aviso.type == QAccessible::Focus && aviso.object == &menu;
        });
        EXPECT_EQ(actual, caso.actualDeNuevo) << caso.letra << " " << caso.modificadores;
        EXPECT_FALSE(menu.isVisible());
    }
}

} // namespace
