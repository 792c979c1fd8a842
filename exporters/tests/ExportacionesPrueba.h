#pragma once
// What the SWAP and service import tests share: the voucher 96 and the
// invoices 88, 95, 97 and 98 of 11/2023 and 60 of 10/2023 among the
// register's export sales, and a run of the import window with a type
// chosen from its list.

#include "FrmImportar.h"
#include "ImportacionPrueba.h"
#include "WindowCheck.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace prueba {

class DetalleExportacionTest : public ImportacionTest {
protected:
    DetalleExportacionTest()
    {
        for (int correl : {88, 95})
            venta("202311", "01", "F001", n20(QByteArray::number(correl).constData()), correl, "2023-11-03");
        for (int correl : {96, 97, 98})
            venta("202311", "01", "F001", n20(QByteArray::number(correl).constData()), correl, "2023-11-06");
        venta("202310", "01", "F001", n20("60"), 60, "2023-10-03");
    }

    // The import window on the test's folder, its type at `indice` chosen
    // (and the window checked as drawn), and Aceptar pressed; the lists the
    // run reloaded go to `recargas`.
    void importaDesdeVentana(int indice)
    {
        contexto.sAccion.clear();
        FrmImportar ventana(contexto, [this](ImportacionExp::Lista lista) { recargas << lista; });
        ventana.Form_Load();
        ventana.DirDirectorio_Change(carpeta.path());
        control<QComboBox>(ventana, "cmbImportacionEXP")->setCurrentIndex(indice);
        EXPECT_THAT(showAndCheckWindow(ventana), ::testing::IsEmpty());
        QTest::mouseClick(control<QPushButton>(ventana, "cmdTransferir"), Qt::LeftButton);
    }
};

} // namespace prueba
