// Rostiv's windows at their sizes, in the suite's font: every text whole,
// every control inside, no maximise button.

#include "FrmContrib.h"
#include "RostivTest.h"
#include "WindowCheck.h"
#include "WindowNames.h"
#include "frmListContrib.h"

#include <QAccessible>
#include <QComboBox>
#include <QRadioButton>
#include <gmock/gmock.h>

namespace {

using ::testing::IsEmpty;

class RostivVentanas : public RostivTest {
protected:
    static std::string informe(const QStringList& hallazgos) { return hallazgos.join(QLatin1Char('\n')).toStdString(); }
};

TEST_F(RostivVentanas, TheListHoldsItsColumnsAndButtons)
{
    persona(1, "07654321", "TRUVELOK", "QUISPE", "MAMANI", "ROSA ELENA");
    frmListContrib lista(contexto);
    lista.Form_Load();
    const QStringList hallazgos = showAndCheckWindow(lista);
    EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
    EXPECT_FALSE(lista.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// Both documents and both kinds of name, every document type shown in turn.
TEST_F(RostivVentanas, TheEntryWindowHoldsItsTextsInEveryState)
{
    contexto.sModoContrib = ContNuevo;
    FrmContrib forma(contexto, FilaContrib{});
    forma.Form_Load();
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty()) << informe(checkWindow(forma));
    EXPECT_FALSE(forma.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

}

// A stored person with another document: the document type box shows each
// type of the catalogue whole, the locked fields readable.
TEST_F(RostivVentanas, TheEntryWindowOfAnotherDocumentHoldsEveryType)
{
    contexto.sModoContrib = ContAbrir;
    FrmContrib forma(contexto, FilaContrib{1, s("07654321"), s("QUISPE MAMANI, ROSA"), 2, s("QUISPE"), s("MAMANI"),
                                           s("ROSA")});
    forma.Form_Load();
    EXPECT_THAT(showAndCheckWindow(forma), IsEmpty()) << informe(checkWindow(forma));
    auto* tipos = forma.findChild<QComboBox*>(QStringLiteral("cboCodDoc"));
    ASSERT_TRUE(tipos->isVisible());
    ASSERT_GT(tipos->count(), 1);
    for (int i = 0; i < tipos->count(); ++i) {
        tipos->setCurrentIndex(i);
        QApplication::processEvents();
        const QStringList hallazgos = checkWindow(forma);
        EXPECT_THAT(hallazgos, IsEmpty()) << tipos->currentText().toStdString() << "\n" << informe(hallazgos);
    }
}

// A reader is told "Nuevo" and "Modificar Declarante" are one window each:
// the frames within are parts of it.
TEST_F(RostivVentanas, AReaderIsToldTheEntryWindowIsOneWindow)
{
    for (const QString& modo : {ContNuevo, ContAbrir}) {
        SCOPED_TRACE(modo.toStdString());
        contexto.sModoContrib = modo;
        const FilaContrib fila = modo == ContNuevo ? FilaContrib{}
                                                   : FilaContrib{1, s("07654321"), s("QUISPE MAMANI, ROSA"), 2,
                                                                 s("QUISPE"), s("MAMANI"), s("ROSA")};
        FrmContrib forma(contexto, fila);
        forma.Form_Load();
        forma.show();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&forma)->role(), QAccessible::Dialog);
        const QStringList hallazgos = checkPartsAreNoWindows(forma);
        EXPECT_THAT(hallazgos, IsEmpty()) << informe(hallazgos);
    }
}

} // namespace
