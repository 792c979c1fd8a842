// The status bar: captions written by each put, the name in upper case, the
// week panel, the property bag, the fixed height.

#include "BarradeEstadoQYV.h"
#include "QYVStatBar.h"
#include "WindowCheck.h"

#include <QApplication>
#include <QLabel>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStatusBar>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Looks a panel up by object name; a missing label yields "<missing>", which fails any text
// comparison instead of dereferencing null.
QString panel(const BarradeEstadoQYV& barra, int indice)
{
    auto* etiqueta = barra.findChild<QLabel*>(u"statFormulario_%1"_s.arg(indice));
    return etiqueta ? etiqueta->text() : u"<missing>"_s;
}

// isVisibleTo(&barra) judges visibility relative to the control, so the answer does not depend on
// whether the control has been shown.
bool panelVisible(const BarradeEstadoQYV& barra, int indice)
{
    return barra.findChild<QLabel*>(u"statFormulario_%1"_s.arg(indice))->isVisibleTo(&barra);
}

// Panels 1 to 5 start empty; panel 4 is visible while panel 5, the week, stays hidden until a
// non-empty week arrives.
TEST(BarradeEstadoQYV, ANewControlShowsOnlyTheHelpHint)
{
    BarradeEstadoQYV barra;
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(panel(barra, i), QString()) << i;
    EXPECT_EQ(panel(barra, 6), u"F1: Ayuda"_s);
    auto* ayuda = barra.findChild<QLabel*>(u"statFormulario_6"_s);
    EXPECT_EQ(ayuda->toolTip(), u"F1: Ayuda"_s);
    EXPECT_EQ(ayuda->property("Key").toString(), u"P0008"_s);
    EXPECT_TRUE(panelVisible(barra, 4));
    EXPECT_FALSE(panelVisible(barra, 5));
    EXPECT_EQ(barra.NumDoc(), QString());
    EXPECT_EQ(barra.EsRuc(), 0);
}

// setEsRuc(1) leaves both captions unchanged; only the following setNumDoc and setRazonSocial
// switch them to "RUC : " and "Razón Social : ".
TEST(BarradeEstadoQYV, DocumentAndNameCaptionsFollowEsRucOnlyAtTheirNextPut)
{
    BarradeEstadoQYV barra;
    barra.setNumDoc(u"20601234567"_s);
    barra.setRazonSocial(u"acme sac"_s);
    EXPECT_EQ(panel(barra, 1), u"Nro.Doc.: 20601234567"_s);
    EXPECT_EQ(panel(barra, 2), u"Nombre : ACME SAC"_s);

    barra.setEsRuc(1);
    EXPECT_EQ(panel(barra, 1), u"Nro.Doc.: 20601234567"_s);
    EXPECT_EQ(panel(barra, 2), u"Nombre : ACME SAC"_s);

    barra.setNumDoc(u"20601234567"_s);
    EXPECT_EQ(panel(barra, 1), u"RUC : 20601234567"_s);
    EXPECT_EQ(panel(barra, 2), u"Nombre : ACME SAC"_s);
    barra.setRazonSocial(u"acme sac"_s);
    EXPECT_EQ(panel(barra, 2), u"Razón Social : ACME SAC"_s);

    // Any non-zero value is a RUC; the host's start empties both under it.
    barra.setEsRuc(-1);
    barra.setNumDoc({});
    barra.setRazonSocial({});
    EXPECT_EQ(panel(barra, 1), u"RUC : "_s);
    EXPECT_EQ(panel(barra, 2), u"Razón Social : "_s);
    // Back at 0, the next document put returns to the "Nro.Doc.: " caption.
    barra.setEsRuc(0);
    barra.setNumDoc(u"07654321"_s);
    EXPECT_EQ(panel(barra, 1), u"Nro.Doc.: 07654321"_s);
}

TEST(BarradeEstadoQYV, TheNameIsKeptInUpperCase)
{
    BarradeEstadoQYV barra;
    barra.setEsRuc(1);
    barra.setRazonSocial(u"compañía andina de exportación s.a.c."_s);
    EXPECT_EQ(barra.RazonSocial(), u"COMPAÑÍA ANDINA DE EXPORTACIÓN S.A.C."_s);
    EXPECT_EQ(panel(barra, 2), u"Razón Social : COMPAÑÍA ANDINA DE EXPORTACIÓN S.A.C."_s);
}

// Each case goes through QObject::setProperty by name, which also checks that the Q_PROPERTY WRITE
// accessor reaches the setter; "200" and "" are not 4 characters long, so they take the period
// caption.
TEST(BarradeEstadoQYV, PeriodFormAndWeekCaptions)
{
    const struct {
        const char* propiedad;
        QString valor;
        int panel;
        QString texto;
    } casos[] = {
        {"Periodo_Ejercicio", u"2008"_s, 3, u"Ejercicio : 2008"_s},
        {"Periodo_Ejercicio", u"03/2008"_s, 3, u"Período : 03/2008"_s},
        {"Periodo_Ejercicio", u""_s, 3, u"Período : "_s},
        {"Periodo_Ejercicio", u"200"_s, 3, u"Período : 200"_s},
        {"Formulario", u"0463"_s, 4, u"Form. : 0463"_s},
        {"Formulario", u""_s, 4, u"Form. : "_s},
        {"Semana", u"2"_s, 5, u"Semana : 2"_s},
    };
    for (const auto& caso : casos) {
        // A fresh control per case keeps one case's text out of the next.
        BarradeEstadoQYV barra;
        ASSERT_TRUE(barra.setProperty(caso.propiedad, caso.valor)) << caso.propiedad;
        EXPECT_EQ(barra.property(caso.propiedad).toString(), caso.valor) << caso.propiedad;
        EXPECT_EQ(panel(barra, caso.panel), caso.texto) << caso.propiedad << " " << caso.valor.toStdString();
    }
}

TEST(BarradeEstadoQYV, AnEmptyWeekHidesItsPanel)
{
    BarradeEstadoQYV barra;
    barra.setSemana(u"2"_s);
    // A non-empty week shows the panel and writes its caption; the empty put hides it again.
    EXPECT_TRUE(panelVisible(barra, 5));
    EXPECT_EQ(panel(barra, 5), u"Semana : 2"_s);
    barra.setSemana({});
    EXPECT_FALSE(panelVisible(barra, 5));
    barra.setSemana(u"4"_s);
    EXPECT_TRUE(panelVisible(barra, 5));
    EXPECT_EQ(panel(barra, 5), u"Semana : 4"_s);
}

TEST(BarradeEstadoQYV, EsRucReadsBackItsNumber)
{
    BarradeEstadoQYV barra;
    // Takes in both ends of the short range, -32768 and 32767, which the text form must carry back
    // unchanged.
    for (short valor : {short(5), short(-1), short(0), short(32767), short(-32768)}) {
        barra.setEsRuc(valor);
        EXPECT_EQ(barra.EsRuc(), valor);
    }
    EXPECT_EQ(barra.property("EsRuc").userType(), QMetaType::Short);

    const struct {
        QVariant guardado;
        short leido;
    } bolsas[] = {
        {u""_s, 0}, {u"1"_s, 1}, {u"-1"_s, -1}, {u"abc"_s, 0}, {u"70000"_s, 0}, {7, 7},
    };
    // "70000" does not fit a short and "abc" is not a number, so both read as 0; the integer 7
    // reads as 7.
    for (const auto& bolsa : bolsas) {
        barra.UserControl_ReadProperties({{u"EsRuc"_s, bolsa.guardado}});
        EXPECT_EQ(barra.EsRuc(), bolsa.leido) << bolsa.guardado.toString().toStdString();
    }
}

TEST(BarradeEstadoQYV, EveryPutNotifiesTheHost)
{
    BarradeEstadoQYV barra;
    QSignalSpy documento(&barra, &BarradeEstadoQYV::NumDocChanged);
    QSignalSpy nombre(&barra, &BarradeEstadoQYV::RazonSocialChanged);
    QSignalSpy ruc(&barra, &BarradeEstadoQYV::EsRucChanged);
    barra.setNumDoc(u"20601234567"_s);
    // Putting the same document twice emits twice, since the setter does not compare with the
    // stored value.
    barra.setNumDoc(u"20601234567"_s);
    barra.setRazonSocial(u"acme"_s);
    barra.setEsRuc(1);
    EXPECT_EQ(documento.count(), 2);
    ASSERT_EQ(nombre.count(), 1);
    // The signal carries the upper-cased name, not the text that was put.
    EXPECT_EQ(nombre.at(0).at(0).toString(), u"ACME"_s);
    ASSERT_EQ(ruc.count(), 1);
    EXPECT_EQ(ruc.at(0).at(0).value<short>(), 1);

    // Loading from the bag is no put.
    barra.UserControl_ReadProperties({{u"NumDoc"_s, u"1"_s}});
    EXPECT_EQ(documento.count(), 2);
}

TEST(BarradeEstadoQYV, ThePropertyBagKeepsTheValuesAndLeavesThePanels)
{
    BarradeEstadoQYV nueva;
    QVariantMap vacia;
    // The keys come out in alphabetical order because QVariantMap sorts by key, whatever order the
    // writer inserts them in.
    nueva.UserControl_WriteProperties(vacia);
    EXPECT_EQ(vacia.keys(), QStringList({u"EsRuc"_s, u"Formulario"_s, u"NumDoc"_s, u"Periodo_Ejercicio"_s,
                                         u"RazonSocial"_s, u"Semana"_s}));
    // A new control saves six empty strings, not missing entries.
    for (const QVariant& valor : vacia)
        EXPECT_EQ(valor, QVariant(QString()));

    BarradeEstadoQYV llena;
    llena.setEsRuc(1);
    llena.setNumDoc(u"20601234567"_s);
    llena.setRazonSocial(u"acme sac"_s);
    llena.setPeriodo_Ejercicio(u"03/2008"_s);
    llena.setFormulario(u"0463"_s);
    llena.setSemana(u"2"_s);
    QVariantMap bolsa;
    llena.UserControl_WriteProperties(bolsa);
    EXPECT_EQ(bolsa.value(u"EsRuc"_s), QVariant(u"1"_s));
    EXPECT_EQ(bolsa.value(u"RazonSocial"_s), QVariant(u"ACME SAC"_s));

    BarradeEstadoQYV cargada;
    cargada.UserControl_ReadProperties(bolsa);
    EXPECT_EQ(cargada.EsRuc(), 1);
    EXPECT_EQ(cargada.NumDoc(), u"20601234567"_s);
    EXPECT_EQ(cargada.RazonSocial(), u"ACME SAC"_s);
    EXPECT_EQ(cargada.Periodo_Ejercicio(), u"03/2008"_s);
    EXPECT_EQ(cargada.Formulario(), u"0463"_s);
    EXPECT_EQ(cargada.Semana(), u"2"_s);
    // Reading the bag fills the fields but leaves panels 1 to 5 empty and the week panel hidden.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(panel(cargada, i), QString()) << i;
    EXPECT_FALSE(panelVisible(cargada, 5));
    EXPECT_EQ(panel(cargada, 6), u"F1: Ayuda"_s);

    // A name loaded as it was saved by hand is not upper-cased; a missing
    // entry keeps what the control holds; the empty bag empties nothing.
    cargada.UserControl_ReadProperties({{u"RazonSocial"_s, u"acme"_s}});
    EXPECT_EQ(cargada.RazonSocial(), u"acme"_s);
    EXPECT_EQ(cargada.NumDoc(), u"20601234567"_s);
    // vacia holds six empty strings, so loading it overwrites NumDoc with an empty string.
    cargada.UserControl_ReadProperties(vacia);
    EXPECT_EQ(cargada.NumDoc(), QString());
}

TEST(BarradeEstadoQYV, KeepsItsHeightAndTakesTheHostsWidth)
{
    // A stretch above the bar pushes it to the bottom of a 900 by 400 host.
    QWidget anfitrion;
    auto* layout = new QVBoxLayout(&anfitrion);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* barra = new BarradeEstadoQYV(&anfitrion);
    layout->addWidget(barra);
    anfitrion.resize(900, 400);
    anfitrion.show();
    layout->activate();
    EXPECT_EQ(barra->height(), 24);   // 365 twips
    EXPECT_EQ(barra->width(), 900);
    EXPECT_EQ(barra->findChild<QStatusBar*>(u"statFormulario"_s)->height(), 23);   // 350 twips

    // The fixed height wins over a direct resize: 200 is asked for, and 24 remains.
    barra->resize(300, 200);
    EXPECT_EQ(barra->height(), 24);
    // 9480 / 15 = 632 and 360 / 15 = 24.
    EXPECT_EQ(barra->sizeHint(), QSize(632, 24));
}

TEST(BarradeEstadoQYV, TheDocumentPanelWidensToFitItsText)
{
    BarradeEstadoQYV barra;
    barra.resize(900, 24);
    barra.show();
    auto* documento = barra.findChild<QLabel*>(u"statFormulario_1"_s);
    auto* nombre = barra.findChild<QLabel*>(u"statFormulario_2"_s);
    barra.setNumDoc(u"20601234567"_s);
    barra.setRazonSocial(u"acme"_s);
    QApplication::processEvents();
    // The minimum width of the document panel is 1700 / 15 = 113 pixels.
    EXPECT_GE(documento->width(), 113);   // 1700 twips
    const int anchoNombre = nombre->width();
    barra.setNumDoc(u"20601234567 20601234567 20601234567"_s);
    QApplication::processEvents();
    // The longer document widens panel 1 to its text's advance; the name panel, the only one with
    // stretch, gives up the width.
    EXPECT_GE(documento->width(), documento->fontMetrics().horizontalAdvance(documento->text()));
    EXPECT_LT(nombre->width(), anchoNombre);
    // Panel 3 stays fixed at 1500 / 15 = 100 pixels whatever the texts.
    EXPECT_EQ(barra.findChild<QLabel*>(u"statFormulario_3"_s)->width(), 100);   // 1500 twips
}

TEST(BarradeEstadoQYV, ShowsEveryTextWholeAtItsDesignWidth)
{
    // At the 632-pixel design width, with all six values put, the check is expected to return an
    // empty list.
    BarradeEstadoQYV barra;
    barra.resize(barra.sizeHint());
    barra.setFormulario(u"0463"_s);
    barra.setEsRuc(1);
    barra.setNumDoc(u"20601234567"_s);
    barra.setRazonSocial(u"acme sac"_s);
    barra.setPeriodo_Ejercicio(u"03/2008"_s);
    barra.setSemana(u"2"_s);
    EXPECT_THAT(showAndCheckWindow(barra), ::testing::IsEmpty());
}

TEST(QYVStatBar, DispatchIdentifiersNameTheProperties)
{
    BarradeEstadoQYV barra;
    const QMetaObject* meta = barra.metaObject();
    // The six dispatch identifiers run consecutively from 0x68030000 to 0x68030005, so the loop
    // visits each one and requires a matching Q_PROPERTY.
    for (int id = QYVStatBar::DispEsRuc; id <= QYVStatBar::DispNumDoc; ++id) {
        const QString nombre = QYVStatBar::Propiedad(id);
        EXPECT_GE(meta->indexOfProperty(nombre.toLatin1().constData()), 0) << nombre.toStdString();
    }
    EXPECT_EQ(QYVStatBar::Propiedad(QYVStatBar::DispNumDoc), u"NumDoc"_s);
    EXPECT_EQ(QYVStatBar::Propiedad(0x68030006), QString());
}

} // namespace
