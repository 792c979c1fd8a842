/*
 * Fixture for the entry window's tests. Construction adds the user PEREZ with type 1. abreNuevo
 * opens FrmContrib on an empty row in new mode, loads it and shows it until it is active. Each
 * helper goes through forma, so abreNuevo must run first. The helpers find controls by object name
 * and drive them with keys and clicks.
 */
#pragma once
// The entry window's tests share: the window opened on a new declarant,
// its fields and buttons by name.

#include "FrmContrib.h"
#include "RostivTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class RostivFrmContrib : public RostivTest {
protected:
    // Adds a CLAVES row for PEREZ with Tipo 1.
    RostivFrmContrib() { usuario("PEREZ", 1); }

    FrmContrib& abreNuevo()
    {
        // As in Accion_Nuevo, the mode is set before the window is built.
        contexto.sModoContrib = ContNuevo;
        forma = std::make_unique<FrmContrib>(contexto, FilaContrib{});
        forma->Form_Load();
        muestra(*forma);
        return *forma;
    }

    QLineEdit* campo(const char* nombre) { return control<QLineEdit>(*forma, nombre); }
    void escribe(const char* nombre, const char* texto) { teclea(campo(nombre), s(texto)); }
    void elige(const char* opcion) { RostivTest::elige(control<QRadioButton>(*forma, opcion)); }
    void graba() { QTest::mouseClick(control<QPushButton>(*forma, "cmdGrabar"), Qt::LeftButton); }
    void cancela() { QTest::mouseClick(control<QPushButton>(*forma, "cmdCancelar"), Qt::LeftButton); }
    // A result alone proves nothing; the window must also be hidden, that is, closed.
    bool cerradaCon(QDialog::DialogCode code) const { return forma->isHidden() && forma->result() == code; }

    std::unique_ptr<FrmContrib> forma;
};
