// The payment-method control on a fresh installation: its own configuration
// file naming the delivered database, the bank list of catalogue 004, the
// cascading rules of its properties and fields, the cheque-number keys.

#include "FormaDePagoQYV.h"
#include "ModMain.h"
#include "QYVFormaDePago.h"
#include "RecordingResponder.h"
#include "TestControlLibrary.h"
#include "TestInstallation.h"
#include "WindowCheck.h"
#include "profile/Profile.h"
#include "ocx/ControlRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The colour of an open field, as Pinta_Fondo paints it.
const QColor Blanco(255, 255, 255);
// The colour the tests expect of a locked field.
const QColor Gris(192, 192, 192);

class FormaDePagoTest : public ::testing::Test {
protected:
    FormaDePagoTest()
    {
        // Every test starts from a configuration that names the delivered database in the system
        // folder.
        escribeVantor(instalacion.systemFolder(), instalacion.systemFolder(), u"JXW.MDB"_s);
    }

    void escribeVantor(const QString& sistema, const QString& carpetaBase, const QString& nombreBase)
    {
        // A control reads these keys when it is constructed, so rewrite them before creating the
        // control a case is about.
        profile::writeString(ModMain::ArchivoIni, u"Options"_s, u"SysPath"_s, sistema);
        profile::writeString(ModMain::ArchivoIni, u"Options"_s, u"DBPath"_s, carpetaBase);
        profile::writeString(ModMain::ArchivoIni, u"Options"_s, u"DBName"_s, nombreBase);
    }

    // A control as a host has it after loading its (empty) property bag.
    std::unique_ptr<FormaDePagoQYV> control()
    {
        // Construction reads the configuration; the empty load then opens the database and fills
        // the banks, and may show the connection message.
        auto nuevo = std::make_unique<FormaDePagoQYV>();
        nuevo->UserControl_ReadProperties({});
        return nuevo;
    }

    template <typename T>
    static T* campo(const FormaDePagoQYV& pago, const char* nombre)
    {
        T* encontrado = pago.findChild<T*>(QString::fromLatin1(nombre));
        // A non-fatal failure that names the missing object.
        EXPECT_NE(encontrado, nullptr) << nombre;
        return encontrado;
    }
    static QRadioButton* efectivo(const FormaDePagoQYV& pago) { return campo<QRadioButton>(pago, "OptPago_0"); }
    static QRadioButton* cheque(const FormaDePagoQYV& pago) { return campo<QRadioButton>(pago, "OptPago_1"); }
    static QComboBox* bancos(const FormaDePagoQYV& pago) { return campo<QComboBox>(pago, "cboBanco"); }
    static QLineEdit* numero(const FormaDePagoQYV& pago) { return campo<QLineEdit>(pago, "TxtNumCheque"); }
    // The Base role, which Pinta_Fondo sets white on open fields.
    static QColor fondo(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

    // Bank and cheque number locked as the rules lock them.
    static void esperaBloqueado(const FormaDePagoQYV& pago)
    {
        EXPECT_FALSE(bancos(pago)->isEnabled());
        EXPECT_FALSE(numero(pago)->isEnabled());
        EXPECT_EQ(fondo(bancos(pago)), Gris);
        EXPECT_EQ(fondo(numero(pago)), Gris);
        // Locking also erases the number.
        EXPECT_EQ(numero(pago)->text(), QString());
    }

    // Matches by suffix, as Codigo_Banco does; -1 when no entry ends in the code.
    int indiceBanco(const FormaDePagoQYV& pago, const QString& codigo)
    {
        for (int i = 0; i < bancos(pago)->count(); ++i)
            if (bancos(pago)->itemText(i).endsWith(codigo))
                return i;
        return -1;
    }

    TestInstallation instalacion;
    RecordingResponder respuestas;
};

TEST_F(FormaDePagoTest, ANewControlShowsCashWithTheFieldsOpen)
{
    FormaDePagoQYV pago;
    // Cash is checked before the handlers are connected, so bank and number are still open and
    // white.
    EXPECT_TRUE(efectivo(pago)->isChecked());
    EXPECT_FALSE(cheque(pago)->isChecked());
    EXPECT_TRUE(bancos(pago)->isEnabled());
    EXPECT_TRUE(numero(pago)->isEnabled());
    EXPECT_EQ(fondo(bancos(pago)), Blanco);
    EXPECT_EQ(fondo(numero(pago)), Blanco);
    // No load yet, so no entries, not even the no-bank one.
    EXPECT_EQ(bancos(pago)->count(), 0);
    auto* total = campo<QLineEdit>(pago, "TxtTotal");
    EXPECT_FALSE(total->isEnabled());
    EXPECT_EQ(fondo(total), Gris);
    EXPECT_TRUE(total->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(campo<QLabel>(pago, "Label6")->text(), u"Importe Total a Pagar :"_s);
    for (const char* propiedad : {"Importe", "FormaPago", "Banco", "NumCheque", "Habilitado"})
        EXPECT_EQ(pago.property(propiedad), QVariant(QString())) << propiedad;
    // Creating the control opens nothing.
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(FormaDePagoTest, TheBankListHoldsTheCatalogueBanksByName)
{
    auto pago = control();
    db::Connection base = instalacion.connect();
    const db::Recordset esperados = base.query(
        u"SELECT Funcion, Argumento FROM PARAM WHERE Numero = '004' AND Argumento <> '00' ORDER BY Funcion"_s);
    // More than ten banks, so the comparison covers a real list.
    ASSERT_GT(esperados.recordCount(), 10);

    QComboBox* lista = bancos(*pago);
    // One more for the no-bank entry, which comes first.
    ASSERT_EQ(lista->count(), esperados.recordCount() + 1);
    EXPECT_EQ(lista->itemText(0), QString(137, u' ') + u"XX"_s);
    for (int fila = 0; fila < esperados.recordCount(); ++fila) {
        const QString entrada = lista->itemText(fila + 1);
        EXPECT_EQ(entrada, esperados.valueAt(fila, 0).toString().left(37) + QString(100, u' ')
                               + esperados.valueAt(fila, 1).toString());
        EXPECT_EQ(FormaDePagoQYV::Codigo_Banco(entrada), esperados.valueAt(fila, 1).toString());
    }
    // The row with argument "00" is left out.
    EXPECT_EQ(indiceBanco(*pago, u"00"_s), -1);   // the catalogue's header row
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(pago->Banco(), QString());          // filling the list is no choice
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // SystemDB is written on every open attempt.
    EXPECT_EQ(profile::getString(ModMain::ArchivoIni, u"Options"_s, u"SystemDB"_s),
              instalacion.systemFolder() + u"Vantor0.MDW"_s);

    // Every load reads the catalogue again.
    base.execute(u"INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '98', 'AAA BANCO NUEVO')"_s);
    pago->UserControl_ReadProperties({});
    EXPECT_EQ(lista->count(), esperados.recordCount() + 2);
    EXPECT_EQ(lista->itemText(1), u"AAA BANCO NUEVO"_s + QString(100, u' ') + u"98"_s);
}

TEST_F(FormaDePagoTest, ChequeNeedsAnAmountThatIsNotZero)
{
    // Amounts that round to 0, empty and non-numeric ones fall back to cash; 0.5, grouped
    // thousands and negative amounts keep cheque.
    const struct {
        QString importe;
        QString formaPago;
    } casos[] = {
        {u"0.4"_s, u"E"_s}, {u""_s, u"E"_s}, {u"abc"_s, u"E"_s}, {u"0"_s, u"E"_s},
        {u"0.5"_s, u"C"_s}, {u"1250.00"_s, u"C"_s}, {u"1,250.00"_s, u"C"_s}, {u"-3"_s, u"C"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.importe.toStdString());
        auto pago = control();
        pago->setImporte(caso.importe);
        EXPECT_EQ(campo<QLineEdit>(*pago, "TxtTotal")->text(), caso.importe);
        // A click toggles the button, which runs OptPago_Click(1).
        cheque(*pago)->click();
        EXPECT_EQ(pago->FormaPago(), caso.formaPago);
        const bool esCheque = caso.formaPago == u"C"_s;
        EXPECT_EQ(cheque(*pago)->isChecked(), esCheque);
        EXPECT_EQ(efectivo(*pago)->isChecked(), !esCheque);
        EXPECT_EQ(campo<QLabel>(*pago, "Label4")->isEnabled(), esCheque);
        if (esCheque) {
            EXPECT_TRUE(bancos(*pago)->isEnabled());
            EXPECT_TRUE(numero(*pago)->isEnabled());
            EXPECT_EQ(fondo(numero(*pago)), Blanco);
        } else {
            esperaBloqueado(*pago);
            // Index 0 is the no-bank entry; cboBanco_Click turns its selection into Banco "XX".
            EXPECT_EQ(bancos(*pago)->currentIndex(), 0);
            EXPECT_EQ(pago->Banco(), u"XX"_s);
        }
    }
}

TEST_F(FormaDePagoTest, ACashPaymentByChequeWithItsBankAndNumber)
{
    auto pago = control();
    pago->setImporte(u"1250.00"_s);
    // The cash handler runs even though cash is already checked.
    pago->setFormaPago(u"E"_s);
    esperaBloqueado(*pago);
    EXPECT_EQ(pago->Banco(), u"XX"_s);

    cheque(*pago)->click();
    EXPECT_EQ(pago->FormaPago(), u"C"_s);
    // Switching to cheque keeps the no-bank selection.
    EXPECT_EQ(bancos(*pago)->currentIndex(), 0);   // still no bank
    // Without a bank the number is erased as it is typed.
    QTest::keyClicks(numero(*pago), u"123"_s);
    EXPECT_EQ(numero(*pago)->text(), QString());

    bancos(*pago)->setCurrentIndex(indiceBanco(*pago, u"02"_s));
    EXPECT_EQ(pago->Banco(), u"02"_s);
    // Letters are upper-cased, while '/' and the space are rejected: "ab-12/ 3" gives "AB-123".
    QTest::keyClicks(numero(*pago), u"ab-12/ 3"_s);
    EXPECT_EQ(numero(*pago)->text(), u"AB-123"_s);
    EXPECT_EQ(pago->NumCheque(), u"AB-123"_s);

    // Choosing no bank again empties the number.
    bancos(*pago)->setCurrentIndex(0);
    EXPECT_EQ(pago->Banco(), u"XX"_s);
    EXPECT_EQ(pago->NumCheque(), QString());

    // An amount that drops to zero takes the payment back to cash.
    bancos(*pago)->setCurrentIndex(indiceBanco(*pago, u"11"_s));
    pago->setNumCheque(u"000123"_s);
    // TxtTotal_Change sees a zero amount, checks cash and locks the fields.
    pago->setImporte(u"0.00"_s);
    EXPECT_TRUE(efectivo(*pago)->isChecked());
    EXPECT_FALSE(cheque(*pago)->isChecked());
    EXPECT_EQ(pago->FormaPago(), u"E"_s);
    EXPECT_EQ(pago->Banco(), u"XX"_s);
    EXPECT_EQ(pago->NumCheque(), QString());
    esperaBloqueado(*pago);
}

TEST_F(FormaDePagoTest, FormaPagoPuts)
{
    auto pago = control();
    // OptPago_Click(1) falls back to cash because the amount is still empty.
    pago->setFormaPago(u"C"_s);   // no amount yet
    EXPECT_EQ(pago->FormaPago(), u"E"_s);
    EXPECT_TRUE(efectivo(*pago)->isChecked());

    pago->setImporte(u"80"_s);
    pago->setFormaPago(u"C"_s);
    EXPECT_EQ(pago->FormaPago(), u"C"_s);
    EXPECT_TRUE(cheque(*pago)->isChecked());
    bancos(*pago)->setCurrentIndex(indiceBanco(*pago, u"18"_s));
    pago->setNumCheque(u"CH-1"_s);

    // An unknown text is stored as given, yet neither option stays checked.
    pago->setFormaPago(u"X"_s);
    EXPECT_EQ(pago->FormaPago(), u"X"_s);
    EXPECT_FALSE(efectivo(*pago)->isChecked());
    EXPECT_FALSE(cheque(*pago)->isChecked());
    EXPECT_FALSE(campo<QLabel>(*pago, "Label4")->isEnabled());
    EXPECT_FALSE(campo<QLabel>(*pago, "Label5")->isEnabled());
    esperaBloqueado(*pago);
    EXPECT_EQ(pago->NumCheque(), QString());
    EXPECT_EQ(pago->Banco(), u"XX"_s);

    // "E" while cash is already selected still runs the cash handling.
    pago->setFormaPago(u"E"_s);
    EXPECT_TRUE(efectivo(*pago)->isChecked());
    // Lowercase "e" is not "E", so both options are unchecked; the next "E" checks cash through
    // setChecked.
    pago->setFormaPago(u"e"_s);
    EXPECT_FALSE(efectivo(*pago)->isChecked());
    pago->setFormaPago(u"E"_s);
    EXPECT_EQ(pago->FormaPago(), u"E"_s);
    EXPECT_TRUE(efectivo(*pago)->isChecked());
}

TEST_F(FormaDePagoTest, BancoPuts)
{
    auto pago = control();
    pago->setImporte(u"80"_s);
    pago->setFormaPago(u"C"_s);
    pago->setBanco(u"03"_s);
    EXPECT_EQ(bancos(*pago)->currentIndex(), indiceBanco(*pago, u"03"_s));
    EXPECT_EQ(pago->Banco(), u"03"_s);
    pago->setNumCheque(u"555"_s);

    // An unknown code is stored, while the selection and the number are kept.
    pago->setBanco(u"77"_s);   // not in the list
    EXPECT_EQ(bancos(*pago)->currentIndex(), indiceBanco(*pago, u"03"_s));
    EXPECT_EQ(pago->Banco(), u"77"_s);
    EXPECT_EQ(pago->NumCheque(), u"555"_s);

    // The no-bank selection runs cboBanco_Click, which erases the number.
    pago->setBanco(u"XX"_s);
    EXPECT_EQ(bancos(*pago)->currentIndex(), 0);
    EXPECT_EQ(pago->NumCheque(), QString());

    pago->setBanco(u"03"_s);
    // An empty code moves the selection to no bank, and the handler stores "XX".
    pago->setBanco(QString());
    EXPECT_EQ(bancos(*pago)->currentIndex(), 0);
    EXPECT_EQ(pago->Banco(), u"XX"_s);
}

TEST_F(FormaDePagoTest, TheChequeNumberKeys)
{
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    // Inside a window with a following field, so that focus has somewhere to go.
    auto* pago = new FormaDePagoQYV(&ventana);
    layout->addWidget(pago);
    auto* siguiente = new QLineEdit(&ventana);
    siguiente->setObjectName(u"siguiente"_s);
    layout->addWidget(siguiente);
    pago->UserControl_ReadProperties({});
    pago->setImporte(u"10"_s);
    pago->setFormaPago(u"C"_s);
    pago->setBanco(u"02"_s);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    QLineEdit* caja = numero(*pago);
    caja->setFocus();
    // Only 'x' (as 'X') and '9' pass; '/', space, '_' and '.' are rejected.
    QTest::keyClicks(caja, u"x/ _.9"_s);
    // Accented letters fall outside A-Z and are dropped as well.
    QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_Eacute, u"é"_s, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_Ntilde, u"ñ"_s, Qt::NoModifier);
    EXPECT_EQ(caja->text(), u"X9"_s);
    // "X9" plus 13 letters reaches the 15-character limit; the rest is not taken.
    QTest::keyClicks(caja, u"abcdefghijklmnopq"_s);
    EXPECT_EQ(caja->text(), u"X9ABCDEFGHIJKLM"_s);   // 15 characters
    // Backspace (8) passes the filter and leaves 14 characters.
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(pago->NumCheque(), u"X9ABCDEFGHIJKL"_s);

    // A paste is refused and the clipboard kept.
    QApplication::clipboard()->setText(u"PEGADO"_s);
    // Both paste shortcuts must leave the number unchanged.
    QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), u"X9ABCDEFGHIJKL"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"PEGADO"_s);
    EXPECT_EQ(caja->contextMenuPolicy(), Qt::NoContextMenu);

    // Enter moves on.
    QTest::keyClick(caja, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_EQ(caja->text(), u"X9ABCDEFGHIJKL"_s);
}

TEST_F(FormaDePagoTest, HabilitadoLocksTheChoice)
{
    const struct {
        QString valor;
        bool habilitado;
    } casos[] = {{u"1"_s, true}, {u""_s, false}, {u"0"_s, false}, {u"S"_s, false}, {u" 1"_s, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor.toStdString());
        auto pago = control();
        // Cash locks bank and number first, then "0" locks the choice, so each case starts from
        // the same state.
        pago->setFormaPago(u"E"_s);   // cash locks bank and number
        pago->setHabilitado(u"0"_s);
        pago->setHabilitado(caso.valor);
        EXPECT_EQ(pago->Habilitado(), caso.valor);
        EXPECT_EQ(efectivo(*pago)->isEnabled(), caso.habilitado);
        EXPECT_EQ(cheque(*pago)->isEnabled(), caso.habilitado);
        EXPECT_EQ(bancos(*pago)->isEnabled(), caso.habilitado);
        EXPECT_EQ(numero(*pago)->isEnabled(), caso.habilitado);
        EXPECT_EQ(fondo(bancos(*pago)), caso.habilitado ? Blanco : Gris);
        // setHabilitado repaints only the list, so the number stays grey even when enabled.
        EXPECT_EQ(fondo(numero(*pago)), Gris);                 // left as it was
        EXPECT_TRUE(efectivo(*pago)->isChecked());             // the choice stays
        // The labels are not touched by Habilitado.
        EXPECT_FALSE(campo<QLabel>(*pago, "Label4")->isEnabled());
    }
}

TEST_F(FormaDePagoTest, ThePropertyBagKeepsTheValuesWithoutShowingThem)
{
    auto nuevo = control();
    QVariantMap vacia;
    nuevo->UserControl_WriteProperties(vacia);
    // A new control writes all five keys, each with an empty text.
    EXPECT_EQ(vacia.size(), 5);
    for (const QVariant& valor : vacia)
        EXPECT_EQ(valor, QVariant(QString()));

    FormaDePagoQYV cargado;
    // The loaded values are only stored; the fields keep the new control's display.
    cargado.UserControl_ReadProperties({{u"Importe"_s, u"500.00"_s}, {u"FormaPago"_s, u"C"_s},
                                        {u"Banco"_s, u"02"_s}, {u"NumCheque"_s, u"A-1"_s},
                                        {u"Habilitado"_s, u"0"_s}});
    EXPECT_EQ(cargado.Importe(), u"500.00"_s);
    EXPECT_EQ(cargado.FormaPago(), u"C"_s);
    EXPECT_EQ(cargado.Banco(), u"02"_s);
    EXPECT_EQ(cargado.NumCheque(), u"A-1"_s);
    EXPECT_EQ(cargado.Habilitado(), u"0"_s);
    // The display is still the new control's.
    EXPECT_TRUE(efectivo(cargado)->isChecked());
    EXPECT_EQ(campo<QLineEdit>(cargado, "TxtTotal")->text(), QString());
    EXPECT_EQ(bancos(cargado)->currentIndex(), -1);
    EXPECT_EQ(numero(cargado)->text(), QString());
    EXPECT_TRUE(cheque(cargado)->isEnabled());
    // The load also filled the list from the database.
    EXPECT_GT(bancos(cargado)->count(), 1);

    QVariantMap guardada;
    cargado.UserControl_WriteProperties(guardada);
    EXPECT_EQ(guardada.value(u"FormaPago"_s), QVariant(u"C"_s));
    EXPECT_EQ(guardada.value(u"NumCheque"_s), QVariant(u"A-1"_s));

    // A missing entry keeps what the control holds.
    cargado.UserControl_ReadProperties({{u"Importe"_s, u"1"_s}});
    EXPECT_EQ(cargado.FormaPago(), u"C"_s);
}

TEST_F(FormaDePagoTest, EveryPutNotifiesTheHost)
{
    auto pago = control();
    QSignalSpy importe(pago.get(), &FormaDePagoQYV::ImporteChanged);
    QSignalSpy forma(pago.get(), &FormaDePagoQYV::FormaPagoChanged);
    pago->setImporte(u"10"_s);
    EXPECT_GE(importe.count(), 1);
    EXPECT_EQ(importe.last().at(0).toString(), u"10"_s);
    // The handler stores "C" without emitting FormaPagoChanged.
    cheque(*pago)->click();   // the user's choice is stored without a notice
    EXPECT_EQ(forma.count(), 0);
    // The amount is 10, so there is no fallback to cash and exactly one notice.
    pago->setFormaPago(u"C"_s);
    EXPECT_EQ(forma.count(), 1);
}

TEST_F(FormaDePagoTest, ShowsEveryTextWhole)
{
    auto pago = control();
    pago->setImporte(u"1250.00"_s);
    pago->setFormaPago(u"C"_s);
    pago->setBanco(u"02"_s);
    // A bank's code stands beyond the list's width on purpose.
    const QStringList hallazgos =
        showAndCheckWindow(*pago).filter(QRegularExpression(u"^(?!QComboBox cboBanco cuts )"_s));
    EXPECT_TRUE(hallazgos.isEmpty()) << hallazgos.join(u'\n').toStdString();
    // The open list shows every bank's whole name.
    QComboBox* lista = bancos(*pago);
    for (int i = 0; i < lista->count(); ++i)
        EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->itemText(i).left(37).trimmed()), lista->view()->minimumWidth())
            << lista->itemText(i).toStdString();
}

TEST_F(FormaDePagoTest, KeepsItsSize)
{
    FormaDePagoQYV pago;
    // 8955 / 15 = 597 and 1725 / 15 = 115.
    EXPECT_EQ(pago.size(), QSize(597, 115));   // 8955 x 1725 twips
    pago.resize(200, 400);
    EXPECT_EQ(pago.size(), QSize(597, 115));
    QWidget anfitrion;
    auto* layout = new QVBoxLayout(&anfitrion);
    layout->addWidget(new FormaDePagoQYV(&anfitrion));
    anfitrion.resize(1000, 600);
    anfitrion.show();
    layout->activate();
    // Even a large layout leaves the fixed size in place.
    EXPECT_EQ(anfitrion.findChild<FormaDePagoQYV*>()->size(), QSize(597, 115));
}

TEST_F(FormaDePagoTest, AFailedConnectionIsShownAndTheHostGoesOn)
{
    const struct {
        QString carpeta;
        QString nombre;
    } casos[] = {
        {instalacion.systemFolder(), u"NOEXISTE.MDB"_s},
        {QString(), QString()},                         // no database keys at all
        {instalacion.systemFolder(), QString()},        // a folder, no file
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        respuestas.clear();
        escribeVantor(instalacion.systemFolder(), caso.carpeta, caso.nombre);
        auto pago = control();
        // Exactly one message for each failed open.
        ASSERT_EQ(respuestas.boxes().size(), 1);
        const ui::MessageBoxRequest& caja = respuestas.boxes().first();
        EXPECT_EQ(caja.title, u"Error de Conección"_s);
        EXPECT_EQ(caja.icon, ui::Icon::None);
        EXPECT_EQ(caja.buttons, ui::Buttons::Ok);
        EXPECT_EQ(caja.text, u"La ruta de acceso a la base de datos no es válida.\n 3044"_s);
        // Only the choice of no bank; nothing from a database that did not open.
        ASSERT_EQ(bancos(*pago)->count(), 1);
        EXPECT_EQ(FormaDePagoQYV::Codigo_Banco(bancos(*pago)->itemText(0)), u"XX"_s);
        // SystemDB is written before the open is tried, so a failure still leaves it behind.
        EXPECT_EQ(profile::getString(ModMain::ArchivoIni, u"Options"_s, u"SystemDB"_s),
                  instalacion.systemFolder() + u"Vantor0.MDW"_s);
    }
}

TEST_F(FormaDePagoTest, AFailedOpenKeepsTheDatabaseOpenedBefore)
{
    auto primero = control();
    ASSERT_TRUE(ModMain::Contexto().BaseDatos.isOpen());
    escribeVantor(instalacion.systemFolder(), instalacion.systemFolder(), u"NOEXISTE.MDB"_s);
    // The second open fails, and the first connection stays in the shared context.
    auto segundo = control();
    EXPECT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(ModMain::Contexto().BaseDatos.isOpen());
    EXPECT_EQ(ModMain::Contexto().BaseDatos.path(), instalacion.databasePath());
}

TEST_F(FormaDePagoTest, ConfigurationWithoutAnInstallationFolder)
{
    const QString actual = QDir::currentPath();
    // The folder does not exist, so setCurrent fails quietly, yet the database opens through its
    // own path.
    escribeVantor(instalacion.root() + u"/no/such/folder"_s, instalacion.systemFolder(), u"JXW.MDB"_s);
    auto pago = control();
    EXPECT_EQ(QDir::currentPath(), actual);
    EXPECT_GT(bancos(*pago)->count(), 1);

    escribeVantor(instalacion.systemFolder(), instalacion.systemFolder(), u"JXW.MDB"_s);
    // With a valid folder, construction makes it the current folder.
    FormaDePagoQYV otro;
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(instalacion.systemFolder()).canonicalPath());
}

TEST(QYVFormaDePago, RegistersAndUnregistersTheBuiltLibrary)
{
    TestInstallation instalacion;
    Comprueba_Biblioteca_Control(QStringLiteral(CONTROL_LIBRARY_FILE),
                                 QStringLiteral("{C396C9CD-5653-11D4-B366-005004D077B1}"),
                                 QStringLiteral("QYVFormaDePago.FormaDePagoQYV"), "FormaPago");
    EXPECT_EQ(QYVFormaDePago::Propiedad(QYVFormaDePago::DispHabilitado), u"Habilitado"_s);
    // The number just after the last dispatch identifier names no property.
    EXPECT_EQ(QYVFormaDePago::Propiedad(0x68030005), QString());
}

} // namespace
