/*
 * Runs six fixed individual searches over the declarant's active vouchers in a period range: by
 * amount threshold, by buyer or supplier document, or by emission dates. The combo entry selects a
 * row of Consultas, which sets the voucher class in sOpcion, the report code, and which one of
 * three criteria frames is shown. CmdVer_Click validates the range and the shown criterion.
 * CargaGrillaRegistro then copies the vouchers into TMP_CV in one transaction, fills each row's
 * total, and binds a filtered, ordered SELECT over that table to the grid. CmdImprimir_Click turns
 * the grid rows into a report and presents it. Every input change calls Cambio, so printing waits
 * for a fresh load.
 */
#include "FrmRepIndividual.h"

#include "CampoEntrada.h"
#include "Catalogos.h"
#include "GrillaConsulta.h"
#include "ModCyV.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "ModObjetos.h"
#include "Module1.h"
#include "RangoPeriodos.h"
#include "Spool.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "controls/DataControl.h"
#include "db/DbError.h"
#include "ui/ControlNames.h"
#include "ui/FocusMoves.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPorPixel = ModFuncionesGenerales::TwipsPorPixel;
// Position of the last heading (num_serie_maq) in the grid. The column is hidden whenever the
// class is purchases.
constexpr int ColumnaMaquina = 17;
// What an empty date box displays under the mask "99/99/9999;_".
const QString FechaVacia = QStringLiteral("__/__/____");
// A series that equals this text after trimming shows as blank in the grid.
const QString SerieVacia = QStringLiteral("XXXXXXXXXXXXXXXXXXXX");

// One search. texto is its combo item, marco selects the frame to show, clase becomes sOpcion, and
// codigo becomes the report and spool code.
struct Consulta {
    QString texto;
    int marco;          // 0 amount, 1 document, 2 dates
    QString titulo;     // empty: the frame keeps its caption
    QString rotulo;
    QString clase;
    QString codigo;
};

// Same order as the combo items, so the combo's currentIndex indexes this array.
const Consulta Consultas[6] = {
    {QStringLiteral("Ventas de mayor monto"), 0, QStringLiteral("Ventas de mayor monto"),
     QStringLiteral("Ventas mayores a"), QStringLiteral("4"), QStringLiteral("QMR001")},
    {QStringLiteral("Compras de mayor monto"), 0, QStringLiteral("Compras de mayor monto"),
     QStringLiteral("Compras mayores a"), QStringLiteral("3"), QStringLiteral("QMR002")},
    {QStringLiteral("Ventas a un determinado cliente"), 1, QStringLiteral("Ventas a un determinado cliente"), {},
     QStringLiteral("4"), QStringLiteral("QMR003")},
    {QStringLiteral("Compras a un determinado proveedor"), 1, QStringLiteral("Compras a un determinado Proveedor"), {},
     QStringLiteral("3"), QStringLiteral("QMR004")},
    {QStringLiteral("CDP de ventas emitidos en un determinado rango de fechas"), 2, {}, {}, QStringLiteral("4"),
     QStringLiteral("QMR005")},
    {QStringLiteral("CDP de compras adquiridos en un determinado rango de fechas"), 2, {}, {}, QStringLiteral("3"),
     QStringLiteral("QMR006")},
};

// Each order is led by the period: the report walks the rows period by period.
const QString Ordenes[3] = {QStringLiteral(" Periodo, fec_emision, num_serie_cdp, num_cdp "),
                            QStringLiteral(" Periodo, tip_docsel, num_docsel, fec_emision, num_serie_cdp, num_cdp"),
                            QStringLiteral(" Periodo, CAST(mto_recibo AS REAL) DESC ")};
// Indexed like the OptOrden buttons and Ordenes; the chosen text becomes sTextoOrden.
const QString TextosOrden[3] = {QString::fromUtf8("Fecha de emisión o pago"), QString::fromUtf8("Tipo y Nº de documento"),
                                QStringLiteral("Importe total por CDP")};

// Eighteen headings, one for each column of the grid SELECT, in order.
const QStringList Captions{QString::fromUtf8("Nº de documento del Contribuyente"),
                           QString::fromUtf8("Período"),
                           QStringLiteral("Tipo de Registro"),
                           QString::fromUtf8("Tipo de Operación"),
                           QStringLiteral("Tipo de pago"),
                           QStringLiteral("Comprobante de pago"),
                           QString::fromUtf8("Fecha de emisión/pago"),
                           QString::fromUtf8("Serie / Año de la Póliza"),
                           QString::fromUtf8("Nº de comprobantes de pago / Nº Póliza - Aduana"),
                           QStringLiteral("Tipo de Persona"),
                           QStringLiteral("Tipo de Persona"),
                           QStringLiteral("Tipo de Documento del Proveedor"),
                           QStringLiteral("Tipo de Documento del Proveedor"),
                           QStringLiteral("Correlativo"),
                           QString::fromUtf8("Nº de Documento"),
                           QStringLiteral("Estado"),
                           QStringLiteral("Importe total del CDP"),
                           QString::fromUtf8("Nº de serie de la máquina registradora")};

// "dd/mm/yyyy" as typed, read day, month, year; invalid when it is no date.
QDate fechaTecleada(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// Trims the text and drops thousands commas, then tries an exact parse. If that fails, it falls
// back to the number vb::Val reads. For example, " 1,234.50 " parses exactly as 1234.50.
Currency importe(const QString& texto)
{
    QString limpio = texto.trimmed();
    limpio.remove(QLatin1Char(','));
    if (const auto exacto = Currency::parse(limpio))
        return *exacto;
    return Currency::fromDouble(vb::Val(limpio));
}

} // namespace

FrmRepIndividual::FrmRepIndividual(ContextoCyV& contexto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto), owner_(owner)
{
    setObjectName(QStringLiteral("FrmRepIndividual"));
    // Wraps an action in a slot that ignores the signal's arguments and runs the action inside
    // ModCyV::Protegido.
    const auto protegido = [this](auto accion) {
        return [this, accion](auto&&...) { ModCyV::Protegido(contexto_, [&] { accion(); }); };
    };

    rango_ = new RangoPeriodos(this);
    connect(rango_, &RangoPeriodos::cambiado, this, [this] { Cambio(); });

    auto* consulta = new QGroupBox(QString::fromUtf8("Seleccione opción a consultar"), this);
    CboConsulta_ = new QComboBox(consulta);
    CboConsulta_->setObjectName(QStringLiteral("CboConsulta"));
    ui::nameByFrame(*CboConsulta_);
    // Items are added in Consultas order, which every lookup by currentIndex relies on.
    for (const Consulta& c : Consultas)
        CboConsulta_->addItem(c.texto);
    connect(CboConsulta_, &QComboBox::activated, this, protegido([this] { CboConsulta_Click(); }));
    auto* consultaLayout = new QVBoxLayout(consulta);
    consultaLayout->addWidget(CboConsulta_);

    // The frame starts with the first search's title; CboConsulta_Click retitles it later.
    FrameMonto_ = new QGroupBox(Consultas[0].titulo, this);
    FrameMonto_->setObjectName(QStringLiteral("FrameMonto"));
    LblMonto_ = new QLabel(QStringLiteral("Ventas mayores a :"), FrameMonto_);
    LblMonto_->setObjectName(QStringLiteral("LblMonto"));
    TxtImporte_ = new QLineEdit(FrameMonto_);
    TxtImporte_->setObjectName(QStringLiteral("TxtImporte"));
    // Sixteen characters outside editing. The event filter lowers this to thirteen, or to the
    // current length if longer, while the box has focus.
    TxtImporte_->setMaxLength(16);
    CampoEntrada::Rechaza_Pegado(*TxtImporte_);
    TxtImporte_->installEventFilter(this);
    connect(TxtImporte_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // What is not a number starts over as "0." (a lone "." typed first).
        if (!texto.trimmed().isEmpty() && !vb::IsNumeric(texto)) {
            // Setting "0." re-enters this slot with numeric text, which then reaches Cambio.
            TxtImporte_->setText(QStringLiteral("0."));
            TxtImporte_->setCursorPosition(2);
            return;
        }
        Cambio();
    });
    auto* monto = new QHBoxLayout(FrameMonto_);
    ui::tieLabel(*LblMonto_, *TxtImporte_);
    monto->addWidget(LblMonto_);
    monto->addWidget(TxtImporte_, 1);

    FrameTipoDoc_ = new QGroupBox(Consultas[2].titulo, this);
    FrameTipoDoc_->setObjectName(QStringLiteral("FrameTipoDoc"));
    cboTipoDoc_ = new QComboBox(FrameTipoDoc_);
    cboTipoDoc_->setObjectName(QStringLiteral("cboTipoDoc"));
    TxtNum_doc_ = new QLineEdit(FrameTipoDoc_);
    TxtNum_doc_->setObjectName(QStringLiteral("TxtNum_doc"));
    TxtNum_doc_->setMaxLength(12);
    // Enter moves on; letters go up to upper case, then through the type's filter.
    CampoEntrada::Configura(*TxtNum_doc_, [this](int tecla) {
        tecla = Utilidades::Mayuscula_Tecla(tecla);
        // The filter is chosen on every key, so it follows the document type selected at that
        // moment.
        return Numerico() ? Utilidades::Filtra_Numero(tecla) : Utilidades::Filtra_Alfanumerico(tecla);
    });
    connect(cboTipoDoc_, &QComboBox::activated, this, protegido([this] { TipoDoc_Click(); }));
    connect(TxtNum_doc_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Typed letters go up to upper case.
        if (texto != texto.toUpper()) {
            // The cursor is kept in place while the text is upper-cased. The setText call
            // re-enters the slot with text that is already upper case, so the replacement happens
            // once.
            const int cursor = TxtNum_doc_->cursorPosition();
            TxtNum_doc_->setText(texto.toUpper());
            TxtNum_doc_->setCursorPosition(cursor);
        }
        Cambio();
    });
    // Adds a label and field pair on one grid row, with the label tied to the field.
    const auto fila = [](QGridLayout& rejilla, int n, const QString& rotulo, QWidget* campo) {
        auto* etiqueta = new QLabel(rotulo, campo->parentWidget());
        ui::tieLabel(*etiqueta, *campo);
        rejilla.addWidget(etiqueta, n, 0);
        rejilla.addWidget(campo, n, 1);
    };
    auto* documento = new QGridLayout(FrameTipoDoc_);
    fila(*documento, 0, QStringLiteral("Tipo de documento :"), cboTipoDoc_);
    fila(*documento, 1, QString::fromUtf8("Nº de documento :"), TxtNum_doc_);

    FrameFecha_ = new QGroupBox(QStringLiteral("Rango de fechas"), this);
    FrameFecha_->setObjectName(QStringLiteral("FrameFecha"));
    const auto fecha = [this](const char* nombre) {
        auto* caja = new QLineEdit(FrameFecha_);
        caja->setObjectName(QLatin1String(nombre));
        // Digits only, with "_" for unfilled places. This is what FechaVacia relies on.
        caja->setInputMask(QStringLiteral("99/99/9999;_"));
        CampoEntrada::Rechaza_Pegado(*caja);
        connect(caja, &QLineEdit::textChanged, this, [this] { Cambio(); });
        return caja;
    };
    mskfechaDesde_ = fecha("mskfechaDesde");
    mskfechaHasta_ = fecha("mskfechaHasta");
    // Enter checks the box's date before moving on (an incomplete mask
    // never reaches returnPressed).
    mskfechaDesde_->installEventFilter(this);
    mskfechaHasta_->installEventFilter(this);
    auto* fechas = new QGridLayout(FrameFecha_);
    fila(*fechas, 0, QStringLiteral("Fecha inicial:"), mskfechaDesde_);
    fila(*fechas, 1, QStringLiteral("Fecha final :"), mskfechaHasta_);

    auto* Frame2 = new QGroupBox(QStringLiteral("Ordenado por Periodo y "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Three vertical order buttons; the index of the clicked one reaches OptOrden_Click.
    Crea_Opciones(*Frame2, Qt::Vertical, OptOrden_, "OptOrden", {TextosOrden[0], TextosOrden[1], TextosOrden[2]},
                  [this](int i) { ModCyV::Protegido(contexto_, [this, i] { OptOrden_Click(i); }); });

    auto* criterios = new QVBoxLayout;
    criterios->addWidget(consulta);
    criterios->addWidget(FrameMonto_);
    criterios->addWidget(FrameTipoDoc_);
    criterios->addWidget(FrameFecha_);
    criterios->addStretch();
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(rango_);
    izquierda->addWidget(Frame2);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 1);
    arriba->addLayout(criterios, 1);
    const GrillaConsulta g = Crea_GrillaConsulta(*this, arriba, "GrdRegistroC", QStringLiteral("Vista &Previa"), 220);
    DtaRegistro_ = g.DtaRegistro;
    GrdRegistroC_ = g.grilla;
    lblNumRec_ = g.lblNumRec;
    CmdVer_ = g.CmdVer;
    CmdImprimir_ = g.CmdImprimir;
    connect(CmdVer_, &QPushButton::clicked, this, protegido([this] { CmdVer_Click(); }));
    connect(CmdImprimir_, &QPushButton::clicked, this, protegido([this] { CmdImprimir_Click(); }));
    connect(g.CmdSalir, &QPushButton::clicked, this, protegido([this] { CmdSalir_Click(); }));
    setMinimumSize(11000 / TwipsPorPixel, 7800 / TwipsPorPixel);
}

void FrmRepIndividual::Form_Load(int ayudaActual)
{
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // The window keeps the help the program was showing.
    helpContextId_ = ayudaActual;
    // Blocks CboConsulta_Click while the combo and the document types are set up.
    Cargando_ = true;
    // Starts on the first search: its report code, its class in sOpcion, and the first order.
    reporte.sCodigoReporte = Consultas[0].codigo;
    reporte.Cabecera_Reporte = QStringLiteral("2");
    contexto_.sOpcion = Consultas[0].clase;
    reporte.sTextoOrden = TextosOrden[0];
    ordenSql_ = Ordenes[0];
    CboConsulta_->setCurrentIndex(0);
    Module1::Carga_TipoDocumento(contexto_, QStringLiteral("01"), *cboTipoDoc_, QStringLiteral("044"), true);
    // No type is selected, so a document search cannot run until the user picks one.
    cboTipoDoc_->setCurrentIndex(-1);
    setWindowTitle(QStringLiteral("Consultas y Reportes - Otras consultas y reportes - Busqueda Individual"));
    // The frame is found by its object name, since the constructor keeps no pointer to it.
    ui::setFrameTitle(*findChild<QGroupBox*>(QStringLiteral("Frame_Registro")), QStringLiteral("Comprobantes de ventas"));
    rango_->Inicia(contexto_.sPeriodo);
    Cargando_ = false;
    // Until a search is chosen the first one's frame and captions show.
    CboConsulta_Click();
    if (owner_)
        ModFuncionesGenerales::Centra_Formulario(*owner_, *this);
}

void FrmRepIndividual::Cambio()
{
    CmdVer_->setEnabled(true);
    CmdImprimir_->setEnabled(false);
}

void FrmRepIndividual::CboConsulta_Click()
{
    if (Cargando_)
        return;
    // An index of -1, with no item current, falls back to the first search.
    const int indice = std::max(0, CboConsulta_->currentIndex());
    const Consulta& c = Consultas[indice];
    QGroupBox* marcos[3] = {FrameMonto_, FrameTipoDoc_, FrameFecha_};
    // Only the chosen criterion's frame is visible and enabled, so the other frames' inputs cannot
    // be edited.
    for (int i = 0; i < 3; ++i) {
        marcos[i]->setVisible(i == c.marco);
        marcos[i]->setEnabled(i == c.marco);
    }
    // Date searches have no title, so their frame keeps "Rango de fechas".
    if (!c.titulo.isEmpty())
        marcos[c.marco]->setTitle(c.titulo);
    // Only amount searches carry a caption. For example, index 1 sets "Compras mayores a".
    if (!c.rotulo.isEmpty())
        LblMonto_->setText(c.rotulo);
    contexto_.sOpcion = c.clase;
    contexto_.Reporte.sCodigoReporte = c.codigo;
    // The machine column is hidden for purchases (class "3") and shown for sales.
    GrdRegistroC_->setColumnHidden(ColumnaMaquina, c.clase == QLatin1String("3"));
    QWidget* foco[3] = {TxtImporte_, cboTipoDoc_, mskfechaDesde_};
    // Focus goes to the first field of the shown frame, in the same index order as marcos.
    foco[c.marco]->setFocus();
    Cambio();
}

bool FrmRepIndividual::Numerico() const
{
    // The type's code is the first character of the combo text. Codes "1", "6" and "-" accept
    // digits only.
    const QString codigo = cboTipoDoc_->currentText().left(1);
    return codigo == QLatin1String("1") || codigo == QLatin1String("6") || codigo == QLatin1String("-");
}

void FrmRepIndividual::TipoDoc_Click()
{
    const QString codigo = cboTipoDoc_->currentText().left(1);
    const bool numerico = Numerico();
    // Code "6" allows 11 characters, "1" or "-" allow 8, and any other code allows 12.
    TxtNum_doc_->setMaxLength(codigo == QLatin1String("6") ? 11 : codigo == QLatin1String("1") || codigo == QLatin1String("-") ? 8 : 12);
    // A new validator replaces the previous one on each type change and is owned by the box.
    TxtNum_doc_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(numerico ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9A-Za-z]*")), TxtNum_doc_));
    // A number that breaks the new type's rule is cleared. For example, "AB12" is cleared after
    // switching to type "1".
    if (!TxtNum_doc_->hasAcceptableInput() || TxtNum_doc_->text().size() > TxtNum_doc_->maxLength())
        TxtNum_doc_->clear();
    Cambio();
}

void FrmRepIndividual::OptOrden_Click(int indice)
{
    ordenSql_ = Ordenes[indice];
    contexto_.Reporte.sTextoOrden = TextosOrden[indice];
    Cambio();
}

bool FrmRepIndividual::Valida_fecha_emision(const QString& fecha, bool inicial)
{
    // Checks run in order: empty, outside 1850 to 2500, then later than the system date. Only the
    // first failure is shown. For example, "__/__/____" in the first box gives "Debe registrar la
    // fecha inicial".
    QString mensaje;
    if (fecha == FechaVacia)
        mensaje = QStringLiteral("Debe registrar la fecha ") + (inicial ? QStringLiteral("inicial") : QStringLiteral("final"));
    else if (!Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500")))
        mensaje = QString::fromUtf8("La fecha no es válida");
    else if (!ModGen01::Valida_Fecha_Sistema(fecha))
        mensaje = QStringLiteral("La fecha no puede ser mayor a la fecha del sistema");
    if (mensaje.isEmpty())
        return true;
    ui::MsgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
    return false;
}

void FrmRepIndividual::CmdVer_Click()
{
    if (!rango_->Valida())
        return;
    const int indice = std::max(0, CboConsulta_->currentIndex());
    switch (Consultas[indice].marco) {
    case 0: {
        // Only a negative amount is refused here. An empty box reads as zero and passes.
        if (importe(TxtImporte_->text()) < Currency()) {
            ui::MsgBox(QStringLiteral("Debe ingresar el importe"), ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
            TxtImporte_->setText(QStringLiteral("0.00"));
            TxtImporte_->setFocus();
            return;
        }
        QString monto = TxtImporte_->text().trimmed();
        monto.remove(QLatin1Char(','));
        int decimales = 2;
        // The amount is checked without thousands commas. On failure, focus goes back to the box
        // and nothing loads.
        if (!ModCyV::Valida_Decimales(monto, 10, decimales, QString())) {
            TxtImporte_->setFocus();
            return;
        }
        // A valid amount is rewritten with thousands separators before the load reads it.
        TxtImporte_->setText(vb::Format(importe(monto), QStringLiteral("#,###,###,##0.#0")));
        break;
    }
    case 1:
        // A document search needs a type. The number may stay empty, which matches every document
        // of that type.
        if (cboTipoDoc_->currentIndex() < 0) {
            cboTipoDoc_->setFocus();
            return;
        }
        break;
    default:
        // Each date box is checked in turn, and focus goes to the first one that fails.
        if (!Valida_fecha_emision(mskfechaDesde_->displayText(), true)) {
            mskfechaDesde_->setFocus();
            return;
        }
        if (!Valida_fecha_emision(mskfechaHasta_->displayText(), false)) {
            mskfechaHasta_->setFocus();
            return;
        }
    }
    EstadoReporteCyV& reporte = contexto_.Reporte;
    reporte.sPeriodoIni = rango_->PeriodoInicial();
    reporte.sPeriodoFin = rango_->PeriodoFinal();
    // A database failure has already been shown; the window then closes.
    if (!CargaGrillaRegistro(reporte.sPeriodoIni, reporte.sPeriodoFin)) {
        close();
        return;
    }
    Cuenta_Registros();
    CmdVer_->setEnabled(false);
    CmdImprimir_->setEnabled(true);
}

bool FrmRepIndividual::CargaGrillaRegistro(const QString& periodoIni, const QString& periodoFin)
{
    // Copies the declarant's vouchers of class sOpcion with ind_estado '1' in the period range
    // into TMP_CV. Descriptions are looked up in PARAM, and the first parameter selects the PARAM
    // number for the register description by purchases or sales.
    const QString copia = QStringLiteral(
        "INSERT INTO TMP_CV (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, Fec_emision, "
        "num_serie_cdp, num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado, ind_FueraPlazo, "
        "ind_detracc, tip_tasa, num_const_det, ind_retencion, cnumero, des_registro, des_pago, des_persona, "
        "des_documento) "
        "SELECT Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, fec_emision, num_serie_cdp, "
        "num_cdp, tip_persona, tip_docsel, num_docsel, num_correl, ind_estado, ind_FueraPlazo, ind_detracc, "
        "tip_tasa, num_const_det, ind_retencion, cnumero, "
        "(SELECT substr(Funcion, 1, 20) FROM PARAM WHERE Numero = ? AND Argumento = C.tip_registro), "
        "(SELECT substr(Funcion, 1, 35) FROM PARAM WHERE Numero = '233' AND Argumento = C.tip_pago), "
        "(SELECT substr(Funcion, 1, 50) FROM PARAM WHERE Numero = '502' AND Argumento = C.tip_persona), "
        "(SELECT substr(Funcion, 32, 12) FROM PARAM WHERE Numero = '044' AND Argumento = C.tip_docsel) "
        "FROM COMP_VTA C WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo >= ? AND Periodo <= ? "
        "AND ind_accion = ? AND ind_estado = '1'");
    const bool compras = contexto_.sOpcion == QLatin1String("3");
    try {
        // Clearing, copying and filling totals run as one step inside En_Transaccion. A DbError
        // from any of them is shown, and the grid is emptied.
        ModCyV::En_Transaccion(contexto_, [&] {
            db::Connection& base = contexto_.Conexion;
            // Rows of an earlier search are removed before the copy.
            base.execute(QStringLiteral("DELETE FROM TMP_CV"));
            base.execute(copia, {compras ? QStringLiteral("500") : QStringLiteral("501"), ModCyV::TipoRuc,
                                 contexto_.sRuc, periodoIni, periodoFin, contexto_.sOpcion});
            Graba_Montos();
            return true;
        });
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        DtaRegistro_->model()->setRecordset(db::Recordset());
        return false;
    }

    // The series is blanked when it equals SerieVacia, the state code becomes a word, and the
    // machine series is always empty.
    QString sql = QStringLiteral(
        "SELECT doc_id_d, Periodo, Tip_Registro, Des_Registro, Tip_pago, Des_pago, "
        "strftime('%d/%m/%Y', fec_emision) AS Fecha, "
        "CASE WHEN trim(num_serie_cdp) = ? THEN '' ELSE num_serie_cdp END AS num_serie_cdp, Num_CDP, Tip_persona, "
        "Des_Persona, Tip_DocSel, Des_Documento, Num_correl, Num_DocSel, "
        "CASE Ind_Estado WHEN '0' THEN 'Anulado' WHEN '1' THEN 'Activo' ELSE Ind_Estado END AS Ind_Estado, "
        "mto_recibo, '' AS num_serie_maq FROM TMP_CV ");
    // The first parameter is always the blank series for the CASE above; each criterion appends
    // its own parameters after it.
    QVariantList parametros{SerieVacia};
    const int indice = std::max(0, CboConsulta_->currentIndex());
    switch (Consultas[indice].marco) {
    case 0:
        if (TxtImporte_->text().trimmed().isEmpty())
            TxtImporte_->setText(QStringLiteral("0.00"));
        // Totals in the voucher's own currency, compared as numbers.
        sql += QStringLiteral("WHERE CAST(mto_recibo AS REAL) > CAST(? AS REAL) ");
        // The threshold is bound as text with two decimals. For example, "1,500" becomes
        // "1500.00", and the query casts it to REAL.
        parametros << importe(TxtImporte_->text()).toFixed(2);
        break;
    case 1:
        sql += QStringLiteral("WHERE trim(tip_docsel) = ? ");
        // tip_docsel is compared, after trimming, with the first character of the type's combo
        // text.
        parametros << cboTipoDoc_->currentText().left(1);
        if (!TxtNum_doc_->text().trimmed().isEmpty()) {
            sql += QStringLiteral("AND num_docsel = ? ");
            parametros << TxtNum_doc_->text();
        }
        break;
    default:
        // The typed dd/mm/yyyy dates are turned into yyyy-mm-dd, which is the form that
        // date(fec_emision) yields.
        sql += QStringLiteral("WHERE date(fec_emision) >= ? AND date(fec_emision) <= ? ");
        parametros << fechaTecleada(mskfechaDesde_->displayText()).toString(Qt::ISODate)
                   << fechaTecleada(mskfechaHasta_->displayText()).toString(Qt::ISODate);
    }
    // Each Ordenes entry begins with a space, so the text joins "ORDER BY" cleanly.
    sql += QStringLiteral("ORDER BY") + ordenSql_;
    ModFuncionesGenerales::Conecta_Adodc(contexto_, SentenciaSQL{sql, parametros}, *DtaRegistro_);
    DtaRegistro_->model()->setCaptions(Captions);
    GrdRegistroC_->setColumnHidden(ColumnaMaquina, compras);
    GrdRegistroC_->resizeColumnsToContents();
    return true;
}

void FrmRepIndividual::Graba_Montos()
{
    db::Connection& base = contexto_.Conexion;
    // Reads every copied row's rowid, period, correlative and emission date as dd/mm/yyyy. It must
    // run after the copy, in the same transaction.
    const db::Recordset filas =
        base.query(QStringLiteral("SELECT rowid, Periodo, num_correl, strftime('%d/%m/%Y', fec_emision) FROM TMP_CV"));
    for (int i = 0; i < filas.recordCount(); ++i) {
        // Each row's total comes from Module1::Get_Total_Comprobante. It is stored by rowid as
        // two-decimal text, which the amount filter and order then cast to REAL.
        const QString total = Module1::Get_Total_Comprobante(contexto_, filas.valueAt(i, 1).toString(),
                                                             filas.valueAt(i, 2).toInt(),
                                                             filas.valueAt(i, 3).toString(), true);
        base.execute(QStringLiteral("UPDATE TMP_CV SET mto_recibo = ? WHERE rowid = ?"),
                     {importe(total).toFixed(2), filas.valueAt(i, 0)});
    }
}

int FrmRepIndividual::Registros() const { return DtaRegistro_->recordset().recordCount(); }

void FrmRepIndividual::Cuenta_Registros()
{
    const int n = Registros();
    // The count label shows the number of grid rows; zero shows "0" with a trailing space.
    lblNumRec_->setText(n == 0 ? QStringLiteral("Cantidad de comprobantes : 0 ")
                               : QStringLiteral("Cantidad de comprobantes : ") + QString::number(n));
}

QVector<Mod_Reporte::FilaIndividual> FrmRepIndividual::Filas() const
{
    QVector<Mod_Reporte::FilaIndividual> filas;
    const db::Recordset& registros = DtaRegistro_->recordset();
    for (int i = 0; i < registros.recordCount(); ++i) {
        // Columns are read by their position in the grid SELECT: 1 period, 4 payment type, 6 date,
        // 7 series, 8 number, 9 person type, 11 document type, 13 correlative, 14 document number.
        // Reordering that SELECT changes these rows.
        const auto texto = [&](int columna) { return db::Recordset::textOf(registros.valueAt(i, columna)); };
        filas.append({texto(1), texto(4), texto(6), texto(7), texto(8), texto(9), texto(11),
                      registros.valueAt(i, 13).toInt(), texto(14)});
    }
    return filas;
}

void FrmRepIndividual::CmdImprimir_Click()
{
    EstadoReporteCyV& reporte = contexto_.Reporte;
    // The range, search name and criterion text for the report header come from the inputs as they
    // are now.
    reporte.sRangoPeriodo = rango_->TextoRango();
    const int indice = std::max(0, CboConsulta_->currentIndex());
    reporte.sConsulta = CboConsulta_->currentText();
    reporte.sCriterio = Mod_Reporte::Criterio_Individual(indice, TxtImporte_->text(), cboTipoDoc_->currentText(),
                                                         TxtNum_doc_->text(), mskfechaDesde_->displayText(),
                                                         mskfechaHasta_->displayText());
    ModFuncionesGenerales::RegistroSpool registro =
        ModFuncionesGenerales::Get_ArchivoSpool(contexto_, reporte.sCodigoReporte, ModCyV::TipoRuc, contexto_.sRuc);
    // The file name is read before the spool row is moved into Imprime_Individual.
    const QString archivo = registro.archivo();
    const int hojas = Mod_Reporte::Imprime_Individual(contexto_, Filas(), std::move(registro));
    // A count of zero pages or fewer means nothing was written, so nothing is presented.
    if (hojas <= 0)
        return;
    ModObjetos::Presenta_Reporte(contexto_, contexto_.Rango, archivo, hojas, true, VariantePrevia::Registro);
}

void FrmRepIndividual::CmdSalir_Click() { close(); }

// The date boxes' Enter, and the amount box: plain digits while it is
// edited, at most 13 characters and all selected; back to 16 when it is
// left, where a nil amount reads "0.00".
bool FrmRepIndividual::eventFilter(QObject* objeto, QEvent* evento)
{
    // In the date boxes only Enter is handled. It is always consumed, and focus moves on only when
    // the date passes Valida_fecha_emision.
    if (objeto == mskfechaDesde_ || objeto == mskfechaHasta_) {
        if (evento->type() != QEvent::KeyPress)
            return QDialog::eventFilter(objeto, evento);
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return QDialog::eventFilter(objeto, evento);
        auto* caja = static_cast<QLineEdit*>(objeto);
        if (Valida_fecha_emision(caja->displayText(), caja == mskfechaDesde_))
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return true;
    }
    if (objeto != TxtImporte_)
        return QDialog::eventFilter(objeto, evento);
    // On entry, the amount is rewritten as plain digits with two decimals and without a sign. For
    // example, "1,234.50" becomes "1234.50", and an empty box becomes "0.00".
    if (ui::focusEntered(*evento)) {
        const QString texto = TxtImporte_->text().trimmed();
        const Currency valor = importe(texto);
        const QString editado = texto.isEmpty() ? QStringLiteral("0.00")
                                                : vb::Format(valor < Currency() ? -valor : valor,
                                                             QStringLiteral("#########0.00"));
        TxtImporte_->setText(editado);
        // A longer text keeps its digits: the check of "&Ver Datos" reports it.
        TxtImporte_->setMaxLength(std::max<int>(13, editado.size()));
        CampoEntrada::Selecciona_Texto(*TxtImporte_);
    } else if (ui::focusLeft(*evento)) {
        // On leaving, the limit returns to sixteen unless the text is longer. Any text whose
        // whole-number format is "0" is rewritten in the "0.00" format.
        TxtImporte_->setMaxLength(std::max<int>(16, TxtImporte_->text().size()));
        const QString texto = TxtImporte_->text();
        if (vb::Format(texto, QStringLiteral("#########0")) == QLatin1String("0"))
            TxtImporte_->setText(vb::Format(texto, QStringLiteral("0.00")));
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter is consumed: the amount is checked on a copy, and focus stays in the box.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            QString monto = TxtImporte_->text();
            int decimales = 2;
            ModCyV::Valida_Decimales(monto, 10, decimales, QString());
            return true;
        }
        // Only typed characters are filtered, not editing keys nor shortcuts.
        const int codigo = CampoEntrada::Caracter_Tecleado(*tecla);
        // A second decimal point is refused.
        if (codigo == '.' && TxtImporte_->text().contains(QLatin1Char('.')))
            return true;
        if (codigo != 0)
            return Utilidades::Filtra_Numero(codigo, true) == 0;
    }
    return QDialog::eventFilter(objeto, evento);
}
