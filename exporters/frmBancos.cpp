/*
 * Shows one PARAM catalogue, chosen by contexto_.sAccion, as a read-only grid of code and
 * description. The constructor creates the grid, its data control and the exit button at the
 * designed size; Form_Load then resizes the window for banks, builds the parameterised statement
 * and binds it through Conecta_Adodc. Each time the window is shown, showEvent calls Form_Activate
 * to focus the grid. An sAccion matching neither value leaves the grid empty under the title
 * "Consultas".
 */
#include "frmBancos.h"

#include "ModFuncionesGenerales.h"
#include "SentenciaSQL.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "ui/Application.h"
#include "ui/Grid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;

// Rounds to the nearest pixel; at 15 twips per pixel, 6405 twips give 427 pixels.
int pixeles(int twips)
{
    return qRound(double(twips) / TwipsPorPixel);
}

// Margins and the button's size, in twips.
constexpr int Margen = 120;
constexpr int AnchoBoton = 1095;
constexpr int AltoBoton = 375;

// The window as designed (customs offices) and as the banks need it.
constexpr int AnchoDisenado = 6405, AltoDisenado = 4140, GrillaDisenada = 5595, SalirDisenado = 4620;
constexpr int AnchoBancos = 7065, AltoBancos = 4140, GrillaBancos = 6250, SalirBancos = 5250;

// Banks that are no longer listed.
const QStringList BancosOcultos = {QStringLiteral("05"), QStringLiteral("12"), QStringLiteral("16"),
                                   QStringLiteral("22"), QStringLiteral("25"), QStringLiteral("39"),
                                   QStringLiteral("40")};

// The catalogue's rows but its header "00": the first `ancho` characters of
// the code and 36 of the description, in code order.
SentenciaSQL Consulta(const QString& catalogo, int ancho)
{
    // The header row is left out by its trimmed code; the catalogue number is bound as the one
    // parameter, and ancho is 2 for banks and 3 for customs offices.
    return {QStringLiteral("SELECT substr(Argumento, 1, %1) AS codigo, substr(Funcion, 1, 36) AS descrip "
                           "FROM PARAM WHERE Numero = ? AND trim(Argumento) <> '00'")
                .arg(ancho),
            {catalogo}};
}

} // namespace

frmBancos::frmBancos(ContextoExp& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      principal_(principal)
{
    setObjectName(QStringLiteral("frmBancos"));
    setWindowTitle(QStringLiteral("Consultas"));

    Dta1_ = new controls::DataControl(this);
    Dta1_->setObjectName(QStringLiteral("Dta1"));
    grdBancos_ = new ui::Grid(this);
    grdBancos_->setObjectName(QStringLiteral("grdBancos"));
    grdBancos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBancos_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBancos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBancos_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdBancos_->horizontalHeader()->setStretchLastSection(true);
    grdBancos_->verticalHeader()->hide();
    // The grid is attached before the captions are set.
    Dta1_->attach(grdBancos_);
    Dta1_->model()->setCaptions({QStringLiteral("Código"), QStringLiteral("Descripción")});

    CmdSalir_ = new QPushButton(QStringLiteral("&Salir"), this);
    CmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    connect(CmdSalir_, &QPushButton::clicked, this, [this] { CmdSalir_Click(); });

    Dimensiona(AnchoDisenado, AltoDisenado, GrillaDisenada, SalirDisenado);
}

// The button sits Margen above the bottom edge, and the grid runs from Margen down to two margins
// above the button: with the designed height of 4140, the button's top is 4140 − 120 − 375 = 3645
// and the grid is 3645 − 240 = 3405 twips high.
void frmBancos::Dimensiona(int ancho, int alto, int anchoGrilla, int izquierdaSalir)
{
    ui::setFixedWindow(*this, pixeles(ancho), pixeles(alto));
    const int arribaBoton = alto - Margen - AltoBoton;
    grdBancos_->setGeometry(pixeles(Margen), pixeles(Margen), pixeles(anchoGrilla),
                            pixeles(arribaBoton - 2 * Margen));
    CmdSalir_->setGeometry(pixeles(izquierdaSalir), pixeles(arribaBoton), pixeles(AnchoBoton), pixeles(AltoBoton));
}

void frmBancos::Form_Load()
{
    // Keeps the wait cursor until Form_Load returns, including when it returns through an
    // exception.
    const ModFuncionesGenerales::CursorEspera espera;
    SentenciaSQL sentencia;
    if (contexto_.sAccion == Bancos) {
        Dimensiona(AnchoBancos, AltoBancos, GrillaBancos, SalirBancos);
        setWindowTitle(QStringLiteral("Consulta de Bancos"));
        sentencia = Consulta(QStringLiteral("004"), 2);
        // Seven placeholders, one for each of the seven codes in BancosOcultos; the two counts
        // must stay equal.
        sentencia.texto += QStringLiteral(" AND Argumento NOT IN (?, ?, ?, ?, ?, ?, ?)");
        for (const QString& codigo : BancosOcultos)
            sentencia.parametros << codigo;
    } else if (contexto_.sAccion == Aduanas) {
        setWindowTitle(QStringLiteral("Consulta de Aduanas"));
        sentencia = Consulta(QStringLiteral("508"), 3);
    }
    // The list has no caption of its own: the title says what it lists.
    grdBancos_->setAccessibleName(windowTitle());
    // With no statement built, nothing is bound and the grid stays empty.
    if (!sentencia.texto.isEmpty()) {
        // The original engine listed the rows in key order.
        sentencia.texto += QStringLiteral(" ORDER BY Argumento");
        ModFuncionesGenerales::Conecta_Adodc(contexto_, sentencia, *Dta1_);
    }
    if (principal_)
        ModFuncionesGenerales::Centra_Formulario(*principal_, *this);
}

void frmBancos::Form_Activate()
{
    // Focus goes to the grid only when it is enabled.
    if (grdBancos_->isEnabled())
        grdBancos_->setFocus();
}

void frmBancos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmBancos::CmdSalir_Click()
{
    reject();
}
