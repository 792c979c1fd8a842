/*
 * Builds the purchases or sales voucher query dialog: a period range, an order choice and, for
 * sales, a filter for registered or other vouchers, all above a result grid. Any change to these
 * inputs calls Cambio, which enables "Ver" and disables the text-file button, so a file can only
 * be written after the grid is reloaded for the current choice. CmdVer_Click validates the range,
 * stores it in the report state shared through ContextoCyV, and binds the grid through
 * Mod_Reporte::CargaGrillaRegistro. CmdImprimir_Click reserves a spool row, renames its file, and
 * writes the grid's rows, keeping the row only on success. Form_Load must run after sOpcion is
 * set, because it hides the filter for purchases and picks titles and help.
 */
#include "FrmRepCompra.h"

#include "GrillaConsulta.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "RangoPeriodos.h"
#include "Spool.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "ui/ControlNames.h"
#include "ui/MsgBox.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
// Value of sOpcion that means purchases. Any other value is treated as sales, and only "4" also
// enables the registered/other filter.
const QString Compras = QStringLiteral("3");
// Spool codes passed to Get_ArchivoSpool; CmdImprimir_Click picks one by the purchases test.
const QString CodigoCompras = QStringLiteral("CYV001");
const QString CodigoVentas = QStringLiteral("CYV002");

// Headings for the first thirteen grid columns. CargaGrillaRegistro hides every column past this
// count.
const QStringList Captions{QStringLiteral("Nº de documento del Contribuyente"),
                           QStringLiteral("Período"),
                           QStringLiteral("Tipo de Registro"),
                           QStringLiteral("Tipo de Operación"),
                           QStringLiteral("Tipo de pago"),
                           QStringLiteral("Comprobante de pago"),
                           QStringLiteral("Fecha de emisión/pago"),
                           QStringLiteral("Serie / Año de la Póliza"),
                           QStringLiteral("Nº de comprobantes de pago / Nº Póliza - Aduana"),
                           QStringLiteral("Tipo de Persona"),
                           QStringLiteral("Tipo de Persona"),
                           QStringLiteral("Tipo de Documento del Proveedor"),
                           QStringLiteral("Tipo de Documento del Proveedor")};

// Indexed like the OptOrden buttons. The chosen text is stored as sTextoOrden for the report
// header.
const QString TextosOrden[2] = {QStringLiteral("Fecha de emisión o pago"), QStringLiteral("Tipo y Nº de documento")};

} // namespace

FrmRepCompra::FrmRepCompra(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(QStringLiteral("FrmRepCompra"));
    setWindowTitle(QStringLiteral("Consultas y Reportes - Comprobantes de compras"));

    rango_ = new RangoPeriodos(this);
    connect(rango_, &RangoPeriodos::cambiado, this, [this] { Cambio(); });

    // Builds a two-button horizontal group inside the frame and stores the buttons in the given
    // array. Each click's index is passed to the member function, run inside ModCyV::Protegido.
    const auto opciones = [this](QGroupBox* marco, QRadioButton** botones, const char* nombre,
                                 const QString (&textos)[2], void (FrmRepCompra::*manejador)(int)) {
        Crea_Opciones(*marco, Qt::Horizontal, botones, nombre, {textos[0], textos[1]}, [this, manejador](int i) {
            ModCyV::Protegido(contexto_, [this, manejador, i] { (this->*manejador)(i); });
        });
    };
    auto* Frame2 = new QGroupBox(QStringLiteral("Ordenado por Periodo y "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    opciones(Frame2, OptOrden_, "OptOrden", TextosOrden, &FrmRepCompra::OptOrden_Click);
    FrameAnulados_ = new QGroupBox(QStringLiteral("Mostrar"), this);
    FrameAnulados_->setObjectName(QStringLiteral("FrameAnulados"));
    // The braced list in the helper copies these texts, so this local array need not outlive the
    // constructor.
    const QString TextosAnulados[2] = {QStringLiteral("No anulados"), QStringLiteral("Anulados")};
    opciones(FrameAnulados_, OptAnulados_, "OptAnulados", TextosAnulados, &FrmRepCompra::OptAnulados_Click);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Frame2);
    derecha->addWidget(FrameAnulados_);
    derecha->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(rango_, 1);
    arriba->addLayout(derecha, 1);

    // The shared grid section is laid out under the upper row. Its widgets are kept as members for
    // the load, count and file steps.
    const GrillaConsulta g =
        Crea_GrillaConsulta(*this, arriba, "GrdRegistroC", QStringLiteral("&Archivo de Texto"), 220);
    Frame_Registro_ = g.Frame_Registro;
    ui::setFrameTitle(*Frame_Registro_, QStringLiteral("Registro de compras"));
    DtaRegistro_ = g.DtaRegistro;
    GrdRegistroC_ = g.grilla;
    lblNumRec_ = g.lblNumRec;
    CmdVer_ = g.CmdVer;
    CmdImprimir_ = g.CmdImprimir;
    // Every button click runs its handler inside ModCyV::Protegido.
    const auto conecta = [this](QPushButton* b, void (FrmRepCompra::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ModCyV::Protegido(contexto_, [this, m] { (this->*m)(); }); });
    };
    conecta(CmdVer_, &FrmRepCompra::CmdVer_Click);
    conecta(CmdImprimir_, &FrmRepCompra::CmdImprimir_Click);
    conecta(g.CmdSalir, &FrmRepCompra::CmdSalir_Click);
    setFixedSize(9255 / TwipsPorPixel, 6165 / TwipsPorPixel);
}

void FrmRepCompra::Form_Load()
{
    const bool compras = contexto_.sOpcion == Compras;
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // This report's header kind. Form_Load sets it on every open.
    reporte.Cabecera_Reporte = QStringLiteral("1");
    // The order stays Carga until an order button is clicked.
    orden_ = Mod_Reporte::OrdenRegistro::Carga;
    // For purchases the filter is disabled and hidden. Anulados already returns false for any
    // sOpcion other than "4".
    if (compras) {
        for (QRadioButton* opcion : OptAnulados_)
            opcion->setEnabled(false);
        FrameAnulados_->setEnabled(false);
        FrameAnulados_->hide();
    }
    helpContextId_ = compras ? 1011 : 1012;
    reporte.sTextoOrden = TextosOrden[0];
    if (contexto_.sOpcion == QLatin1String("4")) {
        setWindowTitle(QStringLiteral("Consultas y Reportes - Comprobantes de ventas"));
        ui::setFrameTitle(*Frame_Registro_, QStringLiteral("Comprobantes de ventas"));
    }
    // The range starts from the declarant's current period.
    rango_->Inicia(contexto_.sPeriodo);
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

bool FrmRepCompra::Anulados() const
{
    // True only for sales with the second button ("Anulados") checked. For purchases, the button
    // state is ignored.
    return contexto_.sOpcion == QLatin1String("4") && OptAnulados_[1]->isChecked();
}

void FrmRepCompra::Cambio()
{
    // Marks the loaded list as stale: a new "Ver" is needed before a file can be written.
    CmdVer_->setEnabled(true);
    CmdImprimir_->setEnabled(false);
}

void FrmRepCompra::OptOrden_Click(int indice)
{
    // Index 0 orders by date, index 1 by document.
    orden_ = indice == 0 ? Mod_Reporte::OrdenRegistro::Fecha : Mod_Reporte::OrdenRegistro::Documento;
    contexto_.Reporte.sTextoOrden = TextosOrden[indice];
    Cambio();
}

void FrmRepCompra::OptAnulados_Click(int) { Cambio(); }

void FrmRepCompra::CmdVer_Click()
{
    // An invalid range leaves the grid and the buttons as they were.
    if (!rango_->Valida())
        return;
    EstadoReporteCyV& reporte = contexto_.Reporte;
    reporte.sPeriodoIni = rango_->PeriodoInicial();
    reporte.sPeriodoFin = rango_->PeriodoFinal();
    const bool cargo = CargaGrillaRegistro(reporte.sPeriodoIni, reporte.sPeriodoFin);
    // The count runs even after a failed load; the grid is then empty and the label reads 0.
    Cuenta_Registros();
    // On success, "Ver" is disabled until an input changes. On failure it stays enabled so the
    // user can retry, and no file can be written.
    CmdVer_->setEnabled(!cargo);
    CmdImprimir_->setEnabled(cargo);
}

bool FrmRepCompra::CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin)
{
    // The file is written for the choice of the grid on screen.
    contexto_.Reporte.bAnulados = Anulados();
    try {
        ModFuncionesGenerales::Conecta_Adodc(
            contexto_, Mod_Reporte::CargaGrillaRegistro(contexto_, periodoIni, periodoFin, Anulados(), orden_),
            *DtaRegistro_);
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        // An empty recordset keeps the count and the file writer from using rows of an earlier
        // load.
        DtaRegistro_->model()->setRecordset(db::Recordset());
        return false;
    }
    DtaRegistro_->model()->setCaptions(Captions);
    // Columns past the headings are hidden. For example, with 17 columns in the model, columns 13
    // through 16 are hidden.
    for (int columna = Captions.size(); columna < DtaRegistro_->model()->columnCount(); ++columna)
        GrdRegistroC_->hideColumn(columna);
    GrdRegistroC_->resizeColumnsToContents();
    return true;
}

int FrmRepCompra::Registros() const { return DtaRegistro_->recordset().recordCount(); }

void FrmRepCompra::Cuenta_Registros()
{
    const int n = Registros();
    // Any count of zero or less shows "0", with a trailing space.
    lblNumRec_->setText(n <= 0 ? QStringLiteral("Cantidad de comprobantes : 0 ")
                               : QStringLiteral("Cantidad de comprobantes : ") + QString::number(n));
}

void FrmRepCompra::CmdImprimir_Click()
{
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // The registration numbers the text file, then names it, so the report
    // list shows and prints the file written; the row stays once it is.
    const bool compras = contexto_.sOpcion == Compras;
    ModFuncionesGenerales::RegistroSpool registro = ModFuncionesGenerales::Get_ArchivoSpool(
        contexto_, compras ? CodigoCompras : CodigoVentas, ModCyV::TipoRuc, contexto_.sRuc);
    // The name is "RC" or "RV", then sRuc, then the context's current period, not the chosen
    // range, then the last eight characters of the spool file's name.
    const QString nombre = (compras ? QStringLiteral("RC") : QStringLiteral("RV")) + contexto_.sRuc
                           + contexto_.sPeriodo + registro.archivo().right(8);
    registro.renombrar(nombre);
    // The full path in RutaReportes, which Imprime_Registro writes to and the message below shows.
    reporte.sArchivoReporte = QDir(contexto_.RutaReportes).filePath(nombre);
    reporte.sRangoPeriodo = rango_->TextoRango();
    db::Recordset lista = DtaRegistro_->recordset();
    // Imprime_Registro receives the grid's current recordset. If it fails, the spool row is
    // abandoned, so no listing entry remains.
    if (!Mod_Reporte::Imprime_Registro(contexto_, lista)) {
        registro.abandonar();
        return;
    }
    registro.confirmar();
    // The path is shown with the platform's native separators.
    ui::MsgBox(QStringLiteral("El archivo de texto se ha generado en el directorio ") + QDir::toNativeSeparators(reporte.sArchivoReporte)
                   + QStringLiteral(" para su posterior impresión. "),
               ui::Buttons::Ok, ui::Icon::Information, ModCyV::TituloPrograma);
}

void FrmRepCompra::CmdSalir_Click() { close(); }
