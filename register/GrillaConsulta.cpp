/*
 * Builds the widgets that the register's query windows share and hands them back as a struct of
 * raw pointers. Each widget is owned by the dialog or its frame, so Qt frees it with them.
 * Crea_GrillaConsulta installs the dialog's whole layout, stacking the caller's layout above the
 * grid frame and the button row. Crea_Opciones fills a group box with radio options that report
 * their index.
 */
#include "GrillaConsulta.h"

#include "controls/DataControl.h"
#include "ui/Grid.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

GrillaConsulta Crea_GrillaConsulta(QDialog& ventana, QLayout* arriba, const char* nombreGrilla,
                                   const QString& textoImprimir, int anchoCuenta)
{
    // Value-initialized so every pointer starts null; all seven are set below.
    GrillaConsulta g{};
    g.Frame_Registro = new QGroupBox(&ventana);
    g.Frame_Registro->setObjectName(QStringLiteral("Frame_Registro"));
    g.DtaRegistro = new controls::DataControl(&ventana);
    g.DtaRegistro->setObjectName(QStringLiteral("DtaRegistro"));
    g.grilla = new ui::Grid(g.Frame_Registro);
    g.grilla->setObjectName(QLatin1String(nombreGrilla));
    // More columns than the window is wide: the list is read by scrolling.
    g.grilla->setProperty("columnasDesplazables", true);
    g.grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    g.grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.grilla->verticalHeader()->hide();
    g.DtaRegistro->attach(g.grilla);
    g.lblNumRec = new QLabel(g.Frame_Registro);
    g.lblNumRec->setObjectName(QStringLiteral("lblNumRec"));
    g.lblNumRec->setFrameShape(QFrame::Box);
    g.lblNumRec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only a minimum: the label can still grow wider than anchoCuenta.
    g.lblNumRec->setMinimumWidth(anchoCuenta);
    auto* marco = new QVBoxLayout(g.Frame_Registro);
    // Stretch factor 1 gives the grid all extra height in the frame, leaving the count label at
    // its natural height.
    marco->addWidget(g.grilla, 1);
    auto* cuenta = new QHBoxLayout;
    cuenta->addStretch();
    cuenta->addWidget(g.lblNumRec);
    marco->addLayout(cuenta);

    const auto boton = [&ventana](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, &ventana);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    g.CmdVer = boton("CmdVer", QStringLiteral("&Ver Datos"));
    g.CmdImprimir = boton("CmdImprimir", textoImprimir);
    g.CmdSalir = boton("CmdSalir", QStringLiteral("&Salir"));
    g.CmdImprimir->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* comando : {g.CmdVer, g.CmdImprimir, g.CmdSalir})
        botones->addWidget(comando);

    // The layout is installed on the dialog, so the dialog must not have one yet; arriba is taken
    // into it and ends up owned with the dialog.
    auto* disposicion = new QVBoxLayout(&ventana);
    disposicion->addLayout(arriba);
    disposicion->addWidget(g.Frame_Registro, 1);
    disposicion->addLayout(botones);
    return g;
}

void Crea_Opciones(QGroupBox& marco, Qt::Orientation orientacion, QRadioButton** botones, const char* nombre,
                   const QStringList& textos, std::function<void(int)> alElegir)
{
    // The box layout is installed on marco, so marco must not already have a layout.
    QBoxLayout* fila = orientacion == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(&marco))
                                                     : new QVBoxLayout(&marco);
    auto* grupo = new QButtonGroup(&marco);
    for (int i = 0; i < textos.size(); ++i) {
        // The caller's array must hold at least textos.size() pointers.
        botones[i] = new QRadioButton(textos[i], &marco);
        botones[i]->setObjectName(QLatin1String(nombre) + QString::number(i));
        grupo->addButton(botones[i], i);
        fila->addWidget(botones[i]);
    }
    // Requires at least one text, since the first option is checked unconditionally.
    botones[0]->setChecked(true);
    // The button-group id is the position in textos, so a click on the third option passes 2; the
    // connection lasts as long as marco.
    QObject::connect(grupo, &QButtonGroup::idClicked, &marco, std::move(alElegir));
}
