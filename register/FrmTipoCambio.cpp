/*
 * Shows the current declarant's exchange rates in a read-only grid fed by a data control, and
 * opens the entry, modify and import windows over it. The constructor builds the grid, the buttons
 * and their wiring. Form_Load must run before the window is shown, as it fills the grid through
 * Carga_Grilla and centers the window on its owner. The data control's recordset position is the
 * current row: Posiciona moves grid and recordset together, and Columna and CmdModifica_Click read
 * from it. Each command runs inside ModCyV::Protegido with the shared ContextoCyV, whose sModoTC
 * tells the entry window whether it adds or modifies.
 */
#include "FrmTipoCambio.h"

#include "FrmRegTipoC.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "frmImportarTC.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/Grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Sizes are written in twips and divided by this factor to give pixels, so 8400 twips wide becomes
// 8400 / TwipsPorPixel pixels.
constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
// The query puts Fecha and the two averages first; every column from this index on stays hidden
// yet readable through Columna.
constexpr int ColumnasVisibles = 3;

} // namespace

FrmTipoCambio::FrmTipoCambio(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(QStringLiteral("FrmTipoCambio"));
    setWindowTitle(QStringLiteral("Tipo de cambio"));

    auto* FrameRegistro = new QGroupBox(QStringLiteral("Detalle del tipo de cambio"), this);
    FrameRegistro->setObjectName(QStringLiteral("FrameRegistro"));
    DtaTipoCambio_ = new controls::DataControl(this);
    DtaTipoCambio_->setObjectName(QStringLiteral("DtaTipoCambio"));
    GrdTipoCambio_ = new ui::Grid(FrameRegistro);
    GrdTipoCambio_->setObjectName(QStringLiteral("GrdTipoCambio"));
    ui::nameByFrame(*GrdTipoCambio_);
    GrdTipoCambio_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdTipoCambio_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdTipoCambio_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdTipoCambio_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GrdTipoCambio_->horizontalHeader()->setStretchLastSection(true);
    GrdTipoCambio_->verticalHeader()->hide();
    // Binding here means each later query loaded into DtaTipoCambio_ shows in the grid with no
    // further wiring.
    DtaTipoCambio_->attach(GrdTipoCambio_);
    auto* marco = new QVBoxLayout(FrameRegistro);
    marco->addWidget(GrdTipoCambio_);

    const auto boton = [this](const char* nombre, const QString& titulo) {
        auto* nuevo = new QPushButton(titulo, this);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setAutoDefault(false);
        return nuevo;
    };
    auto* CmdImportar = boton("CmdImportar", QStringLiteral("Importar"));
    auto* CmdNuevo = boton("CmdNuevo", QStringLiteral("Nuevo"));
    auto* CmdModifica = boton("CmdModifica", QStringLiteral("Modificar"));
    auto* CmdSalir = boton("CmdSalir", QStringLiteral("Salir"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* comando : {CmdImportar, CmdNuevo, CmdModifica, CmdSalir})
        botones->addWidget(comando);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(FrameRegistro, 1);
    ventana->addLayout(botones);
    setFixedSize(8400 / TwipsPorPixel, 5400 / TwipsPorPixel);

    Conecta(CmdImportar, &FrmTipoCambio::CmdImportar_Click);
    Conecta(CmdNuevo, &FrmTipoCambio::CmdNuevo_Click);
    Conecta(CmdModifica, &FrmTipoCambio::CmdModifica_Click);
    Conecta(CmdSalir, &FrmTipoCambio::CmdSalir_Click);
    // A double click on a row acts as pressing Modificar, under the same protection as the
    // buttons.
    connect(GrdTipoCambio_, &QTableView::doubleClicked, this,
            [this] { ModCyV::Protegido(contexto_, [this] { CmdModifica_Click(); }); });
}

// Wraps each handler so that a failure inside it goes to ModCyV::Protegido with the context
// instead of escaping the Qt signal.
void FrmTipoCambio::Conecta(QPushButton* boton, void (FrmTipoCambio::*manejador)())
{
    connect(boton, &QPushButton::clicked, this,
            [this, manejador] { ModCyV::Protegido(contexto_, [this, manejador] { (this->*manejador)(); }); });
}

void FrmTipoCambio::Form_Load()
{
    Carga_Grilla();
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void FrmTipoCambio::Carga_Grilla()
{
    // The shown columns first, under their captions; the table's own after them.
    const SentenciaSQL tasas{
        QStringLiteral("SELECT strftime('%d/%m/%Y', fec_cambio) AS \"Fecha\", mto_compra AS \"Promedio ponderado compra\", "
                       "mto_venta AS \"Promedio ponderado venta\", Tip_doc_d, Doc_id_d, fec_cambio, cNumero "
                       "FROM TIPOCAMBIO WHERE Tip_doc_d = ? AND Doc_id_d = ? ORDER BY fec_cambio"),
        {ModCyV::TipoRuc, contexto_.sRuc}};
    // Binds the query to the data control, with the fixed RUC type and sRuc as its two parameters,
    // replacing any rows loaded before.
    ModFuncionesGenerales::Conecta_Adodc(contexto_, tasas, *DtaTipoCambio_);
    // Hides by position, so the visible count holds only while the SELECT keeps its shown columns
    // first.
    for (int columna = 0; columna < DtaTipoCambio_->model()->columnCount(); ++columna)
        GrdTipoCambio_->setColumnHidden(columna, columna >= ColumnasVisibles);
    Posiciona(0);
}

void FrmTipoCambio::Posiciona(int fila)
{
    // Out-of-range rows are ignored, including row 0 of an empty list, which leaves the selection
    // and the recordset where they were.
    if (fila < 0 || fila >= Registros())
        return;
    GrdTipoCambio_->setCurrentIndex(DtaTipoCambio_->model()->index(fila, 0));
    // Grid and recordset move together because Columna reads the recordset, not the grid
    // selection.
    DtaTipoCambio_->recordset().setPosition(fila);
}

int FrmTipoCambio::Registros() const
{
    return DtaTipoCambio_->recordset().recordCount();
}

QString FrmTipoCambio::Columna(int columna) const
{
    const db::Recordset& filas = DtaTipoCambio_->recordset();
    // Before the first row or past the last there is no current record, so an empty string is
    // returned instead of a value.
    if (filas.eof() || filas.bof())
        return {};
    return db::Recordset::textOf(filas.value(columna));
}

void FrmTipoCambio::CmdImportar_Click()
{
    frmImportarTC importar(contexto_, this);
    importar.Form_Load();
    ui::showModal(importar);
}

void FrmTipoCambio::CmdNuevo_Click()
{
    // The entry window reads the mode from the shared context.
    contexto_.sModoTC = QStringLiteral("NUEVO");
    FrmRegTipoC registro(contexto_, *this);
    registro.Form_Load();
    ui::showModal(registro);
}

void FrmTipoCambio::CmdModifica_Click()
{
    // An empty list gets a message and opens nothing.
    if (Registros() <= 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para modificar"), QStringLiteral("Mensaje"));
        return;
    }
    contexto_.sModoTC = QStringLiteral("MODIFICA");
    // Taken before the modal dialog, because a save there reloads the list and moves the position
    // back to 0.
    const int fila = DtaTipoCambio_->recordset().position();
    FrmRegTipoC registro(contexto_, *this);
    registro.Form_Load();
    ui::showModal(registro);
    // A save reloads the list at its first row; the date cannot change, so
    // the same row comes back.
    if (fila > 0)
        Posiciona(fila);
}

void FrmTipoCambio::CmdSalir_Click()
{
    reject();
}
