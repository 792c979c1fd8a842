/*
 * Runs the declarant entry window: the constructor builds the controls and wires their handlers,
 * Form_Load fills the document-type list and, in ContAbrir, the list's current row, and the first
 * show calls Form_Activate to set the title, focus and name choice for the mode. The handlers
 * share two flags: contexto_.bModificado records unsaved changes, and bCargando stops the handlers
 * that programmatic selections fire from marking changes or moving the focus. Form_Activate relies
 * on the choices Form_Load made, so Form_Load must run before the window is shown. Typed keys pass
 * through one event filter, and Grabar runs validation and then the write.
 */
#include "FrmContrib.h"
#include "ui/Application.h"
#include "ui/ControlNames.h"
#include "ui/Palette.h"

#include "CampoEntrada.h"
#include "Main000.h"
#include "ModFuncionesGenerales.h"
#include "ModFuncionesGeneralesRostiv.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "mod_Combo.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "ui/WindowExit.h"
#include "ui/TabOrder.h"
#include "values/Values.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString TituloDiseno = QStringLiteral("Nuevo Contribuyente");
const QString TituloNuevo = QStringLiteral("Nuevo Declarante");
const QString TituloModificar = QStringLiteral("Modificar Declarante");
const QString TituloErrorGrabar = QStringLiteral("Error");
const QString MensajeRucIncorrecto = QStringLiteral("El RUC ingresado NO es correcto. Favor ingresar nuevamente");
const QString MensajeDuplicado = QStringLiteral("El Declarante que desea registrar, ya fue registrado por el usuario: ");
const QString MensajeRazonSocial = QStringLiteral("Ingrese Razón Social");
const QString PreguntaGuardar =
    QStringLiteral("¿Los Datos del Declarante han sido modificados, desea guardar los cambios?");

// Texts of the table ERROR.
constexpr int ErrorRuc = 1;
constexpr int ErrorNombrePersona = 8;
constexpr int ErrorTipoDocumento = 9;
constexpr int ErrorNumeroDocumento = 10;

constexpr int LargoRuc = 11;
constexpr int LargoRazonSocial = 40;
constexpr int LargoNombre = 20;
constexpr int AnchoListaTipos = 40;   // characters of the drop-down list
// Where the entries of the document-type list keep their pieces (from 0).
constexpr int AnchoCodigo = 2;
constexpr int InicioDescripcion = 4, AnchoDescripcion = 30;
constexpr int InicioLongitud = 67, AnchoLongitud = 2;

constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27;

// In pixels, from the window's 6210 x 5130 twips.
constexpr int Ancho = 6210 / ModFuncionesGenerales::TwipsPorPixel;
// Integer division drops any remainder of the twip size.
constexpr int Alto = 5130 / ModFuncionesGenerales::TwipsPorPixel;

// A length of 0 in the catalogue sets no limit, as an unlimited field had.
int limiteDeLargo(int largo)
{
    // Zero and negative lengths both give 32767, QLineEdit's default limit; for example 0 gives
    // 32767 and 8 gives 8.
    return largo > 0 ? largo : 32767;
}

QLineEdit* campo(const char* nombre, int largo, QWidget* padre)
{
    auto* edit = new QLineEdit(padre);
    edit->setObjectName(QLatin1String(nombre));
    edit->setMaxLength(largo);
    return edit;
}

QFrame* marcoSinBorde(const char* nombre, QWidget* padre)
{
    auto* marco = new QFrame(padre);
    marco->setObjectName(QLatin1String(nombre));
    marco->setFrameShape(QFrame::NoFrame);
    return marco;
}

QChar caracterDeCodigo(int codigo)
{
    // Codes below 256 are decoded as one ANSI byte, and larger codes are taken as a UTF-16 unit as
    // they stand.
    return codigo < 256 ? ansi::decode(QByteArray(1, char(codigo))).at(0) : QChar(char16_t(codigo));
}

bool esTeclaDeControl(int codigo)
{
    return codigo == Backspace || codigo == Tab || codigo == Enter || codigo == Escape;
}

void enfoca(QWidget* control)
{
    // A locked field, such as txtNumRuc in ContAbrir, keeps the focus where it is.
    if (control->isEnabled())
        control->setFocus();
}

} // namespace

FrmContrib::FrmContrib(ContextoRostiv& contexto, FilaContrib fila, QWidget* parent)
    : QDialog(parent), contexto_(contexto), fila_(std::move(fila))
{
    // Construye_Controles must run before Conecta_Eventos, because the connections need the widget
    // pointers it creates. The design title stays only until Form_Activate replaces it for the
    // mode.
    ui::setHoldsRecord(*this);
    ui::setExitAsks(*this);
    setObjectName(QStringLiteral("FrmContrib"));
    setWindowTitle(TituloDiseno);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::setFixedWindow(*this, Ancho, Alto);
    Construye_Controles();
    Conecta_Eventos();
}

void FrmContrib::Construye_Controles()
{
    Frame1 = new QGroupBox(QStringLiteral("Documento"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    // Only one document frame is visible at a time: fraDocumento_1 holds the RUC and
    // fraDocumento_0 holds the other document types.
    fraDocumento_1 = marcoSinBorde("fraDocumento_1", Frame1);
    txtNumRuc = campo("txtNumRuc", LargoRuc, fraDocumento_1);
    txtNumRuc->setAlignment(Qt::AlignRight);
    auto* formaRuc = new QFormLayout(fraDocumento_1);
    formaRuc->setContentsMargins(0, 0, 0, 0);
    formaRuc->addRow(QStringLiteral("Número de RUC :"), txtNumRuc);

    fraDocumento_0 = marcoSinBorde("fraDocumento_0", Frame1);
    cboCodDoc = new QComboBox(fraDocumento_0);
    cboCodDoc->setObjectName(QStringLiteral("cboCodDoc"));
    // 32767 sets no practical limit; for TxtNumDoc, cboCodDoc_Click replaces it with the
    // catalogue's length.
    txtDescDoc = campo("txtDescDoc", 32767, fraDocumento_0);
    txtDescDoc->setEnabled(false);
    TxtNumDoc = campo("TxtNumDoc", 32767, fraDocumento_0);
    TxtNumDoc->setAlignment(Qt::AlignRight);
    // Fields that a stored declarant locks stay readable.
    for (QWidget* bloqueable : std::initializer_list<QWidget*>{txtNumRuc, txtDescDoc, TxtNumDoc, cboCodDoc})
        ui::setLockedLook(*bloqueable);
    auto* formaOtro = new QFormLayout(fraDocumento_0);
    formaOtro->setContentsMargins(0, 0, 0, 0);
    formaOtro->addRow(QStringLiteral("Cod. Doc. :"), cboCodDoc);
    formaOtro->addRow(QStringLiteral("Descripción de Documento :"), txtDescDoc);
    formaOtro->addRow(QStringLiteral("Número de Documento :"), TxtNumDoc);
    fraDocumento_0->hide();

    // The document kind is never shown: only the load of a stored declarant
    // of another type chooses the second.
    optTipoDoc_0 = new QRadioButton(QStringLiteral("RUC"), Frame1);
    optTipoDoc_0->setObjectName(QStringLiteral("optTipoDoc_0"));
    optTipoDoc_1 = new QRadioButton(QStringLiteral("Otros Documentos"), Frame1);
    optTipoDoc_1->setObjectName(QStringLiteral("optTipoDoc_1"));
    // These buttons are checked before Conecta_Eventos runs, so no handler fires here.
    optTipoDoc_0->setChecked(true);
    for (QRadioButton* opcion : {optTipoDoc_0, optTipoDoc_1}) {
        opcion->setEnabled(false);
        opcion->hide();
    }
    auto* documento = new QVBoxLayout(Frame1);
    documento->addWidget(fraDocumento_1);
    documento->addWidget(fraDocumento_0);

    fraDesc = new QGroupBox(QStringLiteral("Nombre o Razón Social"), this);
    fraDesc->setObjectName(QStringLiteral("fraDesc"));
    // A reader hears each kind of name within the frame's question.
    fraTipos = ui::questionFrame(*fraDesc, fraDesc->title());
    fraTipos->setObjectName(QStringLiteral("fraTipos"));
    optDesc_0 = new QRadioButton(QStringLiteral("Razón Social"), fraTipos);
    optDesc_0->setObjectName(QStringLiteral("optDesc_0"));
    optDesc_1 = new QRadioButton(QStringLiteral("Nombre "), fraTipos);
    optDesc_1->setObjectName(QStringLiteral("optDesc_1"));
    auto* tipos = new QHBoxLayout(fraTipos);
    tipos->setContentsMargins(0, 0, 0, 0);
    tipos->addWidget(optDesc_0);
    tipos->addWidget(optDesc_1);

    fraDescripcion_0 = marcoSinBorde("fraDescripcion_0", fraDesc);
    TxtRazon = campo("TxtRazon", LargoRazonSocial, fraDescripcion_0);
    auto* formaRazon = new QFormLayout(fraDescripcion_0);
    formaRazon->setContentsMargins(0, 0, 0, 0);
    formaRazon->addRow(QStringLiteral("Razón Social :"), TxtRazon);

    fraDescripcion_1 = marcoSinBorde("fraDescripcion_1", fraDesc);
    TxtApePat = campo("TxtApePat", LargoNombre, fraDescripcion_1);
    txtApeMat = campo("txtApeMat", LargoNombre, fraDescripcion_1);
    txtNombre1 = campo("txtNombre1", LargoNombre, fraDescripcion_1);
    auto* formaPersona = new QFormLayout(fraDescripcion_1);
    formaPersona->setContentsMargins(0, 0, 0, 0);
    formaPersona->addRow(QStringLiteral("Apellido Paterno :"), TxtApePat);
    formaPersona->addRow(QStringLiteral("Apellido Materno :"), txtApeMat);
    formaPersona->addRow(QStringLiteral("Nombres :"), txtNombre1);

    auto* nombre = new QVBoxLayout(fraDesc);
    nombre->addWidget(fraTipos);
    nombre->addWidget(fraDescripcion_0);
    nombre->addWidget(fraDescripcion_1);

    cmdGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    ui::setSavesFields(*cmdGrabar);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Only a business name makes Grabar the default button (TxtRazon_Change).
    cmdGrabar->setAutoDefault(false);
    cmdCancelar->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdCancelar);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1);
    ventana->addWidget(fraDesc);
    ventana->addStretch();
    ventana->addLayout(botones);
}

void FrmContrib::Conecta_Eventos()
{
    connect(cmdGrabar, &QPushButton::clicked, this, &FrmContrib::cmdGrabar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmContrib::cmdCancelar_Click);
    // toggled fires both for the button that is unchecked and for the one that is checked. Only
    // the checked one calls the handler, so each switch runs it once with that button's index.
    const auto alElegir = [this](QRadioButton* opcion, auto manejador, int index) {
        connect(opcion, &QRadioButton::toggled, this, [this, manejador, index](bool elegida) {
            if (elegida)
                (this->*manejador)(index);
        });
    };
    alElegir(optDesc_0, &FrmContrib::optDesc_Click, 0);
    alElegir(optDesc_1, &FrmContrib::optDesc_Click, 1);
    alElegir(optTipoDoc_0, &FrmContrib::optTipoDoc_Click, 0);
    alElegir(optTipoDoc_1, &FrmContrib::optTipoDoc_Click, 1);
    connect(cboCodDoc, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo reports -1 when it is cleared or emptied, and that change is skipped.
        if (index >= 0)
            cboCodDoc_Click();
    });
    connect(TxtRazon, &QLineEdit::textChanged, this, &FrmContrib::TxtRazon_Change);
    for (QLineEdit* nombre : {TxtApePat, txtApeMat, txtNombre1})
        connect(nombre, &QLineEdit::textChanged, this, &FrmContrib::Nombre_Change);

    // Event filters run newest first: a key meets the paste refusal, then
    // the key filters.
    for (QLineEdit* entrada : {txtNumRuc, TxtRazon, TxtApePat, txtApeMat, txtNombre1}) {
        entrada->installEventFilter(this);
        CampoEntrada::Rechaza_Pegado(*entrada);
    }
    // TxtNumDoc gets the paste refusal but no key filter, so its typed characters are not
    // filtered.
    CampoEntrada::Rechaza_Pegado(*TxtNumDoc);

    auto* ayuda = new QShortcut(QKeySequence::HelpContents, this);
    connect(ayuda, &QShortcut::activated, this, [this] { Main000::Muestra_Ayuda(contexto_); });
}

void FrmContrib::Form_Load()
{
    const ModFuncionesGenerales::CursorEspera espera;
    // Filling the list can fire currentIndexChanged and so cboCodDoc_Click. With RUC checked, that
    // click enables the name choices, which the ContNuevo branch then disables again.
    Main000::Carga_TiposDocumento(contexto_, *cboCodDoc, Catalogo044::ParaDeclarante, false);
    mod_Combo::Fija_Ancho_Combo(*this, *cboCodDoc, AnchoListaTipos);

    // In ContNuevo, both name frames stay hidden and the choice stays disabled until Form_Activate
    // enables it and checks Razón Social.
    if (contexto_.sModoContrib == ContNuevo) {
        bCargando = false;
        fraDocumento_1->show();
        fraDocumento_0->hide();
        fraDescripcion_0->hide();
        fraDescripcion_1->hide();
        fraDesc->setEnabled(true);
        optDesc_0->setEnabled(false);
        optDesc_1->setEnabled(false);
    } else if (contexto_.sModoContrib == ContAbrir) {
        // Stays true for the whole of Carga_Declarante, so the setChecked and setText calls inside
        // it neither mark changes nor move the focus.
        bCargando = true;
        Carga_Declarante();
    }
    // Load-time changes never count as user edits, so Cancelar closes without asking until the
    // user changes something.
    contexto_.bModificado = false;
    bCargando = false;
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget()->window(), *this);
}

// Fills the window with the list's current row; the handlers that the
// selections fire neither move the focus nor count as changes.
void FrmContrib::Carga_Declarante()
{
    // Checking optTipoDoc_1 runs optTipoDoc_Click(1), which enables the combo and the number. The
    // lines after it lock them again, so this order must stay.
    if (fila_.Tip_doc_d != Catalogo044::TipoRuc) {
        optTipoDoc_1->setChecked(true);
        optTipoDoc_0->setEnabled(false);
        optTipoDoc_1->setEnabled(false);
        // The code is padded to two digits and matched against the first AnchoCodigo characters of
        // each entry; for example, type 6 looks for "06". The selection fires cboCodDoc_Click,
        // which sets the catalogue length and clears TxtNumDoc, so the number can only be set
        // after this call.
        ModFuncionesGenerales::Selecciona_Combo(*cboCodDoc, vb::Format(qint64(fila_.Tip_doc_d), QStringLiteral("00")),
                                                AnchoCodigo);
        cboCodDoc->setEnabled(false);
        // A stored number is shown whole, even when the catalogue's length shrank.
        TxtNumDoc->setMaxLength(std::max(TxtNumDoc->maxLength(), int(fila_.Doc_id_d.size())));
        TxtNumDoc->setText(fila_.Doc_id_d);
        TxtNumDoc->setEnabled(false);
        fraDocumento_0->show();
        fraDocumento_1->hide();
    } else {
        // optTipoDoc_0 is already checked from construction, so no toggled signal fires and
        // optTipoDoc_Click does not run.
        optTipoDoc_0->setChecked(true);
        optTipoDoc_0->setEnabled(false);
        optTipoDoc_1->setEnabled(false);
        txtNumRuc->setText(fila_.Doc_id_d);
        txtNumRuc->setEnabled(false);
        fraDocumento_1->show();
        fraDocumento_0->hide();
    }

    // Only Tipo_ingreso 1 loads a business name; any other value loads the person's name fields.
    if (fila_.Tipo_ingreso != 1) {
        optDesc_1->setChecked(true);
        TxtApePat->setText(fila_.Apellido_p);
        txtApeMat->setText(fila_.Apellido_m);
        txtNombre1->setText(fila_.Nombre_1);
    } else {
        optDesc_0->setChecked(true);
        TxtRazon->setText(fila_.Nombre);
    }
}

void FrmContrib::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Later show events, for example after the window is hidden and shown again, leave the title,
    // focus and change flag as they are.
    if (!activada_) {
        activada_ = true;
        Form_Activate();
    }
}

void FrmContrib::Form_Activate()
{
    if (contexto_.sModoContrib == ContNuevo) {
        setWindowTitle(TituloNuevo);
        optDesc_0->setEnabled(true);
        optDesc_1->setEnabled(true);
        // Checking this button runs optDesc_Click(0) with bCargando false, which focuses TxtRazon
        // and sets bModificado. The next lines move the focus back to the RUC and clear the flag,
        // so they must follow this call.
        optDesc_0->setChecked(true);
        txtNumRuc->setFocus();
        txtNumRuc->setMaxLength(LargoRuc);
        contexto_.bModificado = false;
    } else if (contexto_.sModoContrib == ContAbrir) {
        setWindowTitle(TituloModificar);
        (optDesc_0->isChecked() ? TxtRazon : TxtApePat)->setFocus();
    }
}

void FrmContrib::optDesc_Click(int index)
{
    if (index == 0) {
        fraDescripcion_0->show();
        fraDescripcion_0->setEnabled(true);
        fraDescripcion_1->hide();
        TxtRazon->setEnabled(true);
        // Outside a load, choosing a kind of name counts as a change and moves to its first field.
        if (!bCargando) {
            enfoca(TxtRazon);
            contexto_.bModificado = true;
        }
    } else {
        fraDescripcion_0->hide();
        fraDescripcion_1->show();
        fraDescripcion_1->setEnabled(true);
        for (QLineEdit* nombre : {TxtApePat, txtApeMat, txtNombre1})
            nombre->setEnabled(true);
        if (!bCargando) {
            TxtApePat->setFocus();
            contexto_.bModificado = true;
        }
    }
}

void FrmContrib::optTipoDoc_Click(int index)
{
    if (index == 0) {
        fraDocumento_1->show();
        fraDocumento_1->setEnabled(true);
        fraDocumento_0->hide();
        txtNumRuc->setEnabled(true);
        if (!bCargando)
            txtNumRuc->setFocus();
        fraTipos->show();
        optDesc_0->setEnabled(true);
        optDesc_1->setEnabled(true);
        txtNumRuc->setMaxLength(LargoRuc);
    } else {
        fraDocumento_1->hide();
        fraDocumento_0->show();
        fraDocumento_0->setEnabled(true);
        cboCodDoc->setEnabled(true);
        TxtNumDoc->setEnabled(true);
        if (!bCargando)
            cboCodDoc->setFocus();
        optDesc_1->setChecked(true);
        optDesc_0->setEnabled(false);
        optDesc_1->setEnabled(false);
    }
    if (!bCargando)
        contexto_.bModificado = true;
}

void FrmContrib::cboCodDoc_Click()
{
    mod_Combo::Fija_Ancho_Combo(*this, *cboCodDoc, AnchoListaTipos);
    const QString entrada = cboCodDoc->currentText();
    // The entry text keeps fixed-position pieces: the code in characters 0 and 1, the description
    // from 4, and the length in 67 and 68. For example, "08" at 67 gives a limit of 8, and text
    // that reads as 0 leaves the field unlimited. The number is cleared because its old limit no
    // longer applies.
    TxtNumDoc->setMaxLength(limiteDeLargo(int(vb::Val(entrada.mid(InicioLongitud, AnchoLongitud)))));
    TxtNumDoc->clear();
    txtDescDoc->setText(entrada.mid(InicioDescripcion, AnchoDescripcion));
    fraDesc->setEnabled(true);
    // The name choice is offered only under RUC; any other document type shows the person frame.
    const bool conRuc = optTipoDoc_0->isChecked();
    optDesc_0->setEnabled(conRuc);
    optDesc_1->setEnabled(conRuc);
    if (!conRuc) {
        fraDescripcion_0->hide();
        fraDescripcion_1->show();
    }
}

void FrmContrib::TxtRazon_Change(const QString& texto)
{
    if (!bCargando)
        contexto_.bModificado = true;
    // Grabar is the default only while a business name is present. Because Tecla_Presionada checks
    // isDefault, Enter in any field then saves, while the person's name fields never change the
    // default.
    cmdGrabar->setDefault(!texto.isEmpty());
}

void FrmContrib::Nombre_Change()
{
    if (!bCargando)
        contexto_.bModificado = true;
}

bool FrmContrib::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses on the filtered line edits are handled here; a true answer consumes the
    // key.
    if (evento->type() == QEvent::KeyPress) {
        if (auto* entrada = qobject_cast<QLineEdit*>(objeto))
            return Tecla_Presionada(*entrada, *static_cast<QKeyEvent*>(evento));
    }
    return QDialog::eventFilter(objeto, evento);
}

// The key-press handling of the text boxes: Enter saves while Grabar is
// the default button and moves to the next field otherwise; the other
// characters go through the field's key filter. True when the key was
// handled here and must not reach the box.
bool FrmContrib::Tecla_Presionada(QLineEdit& entrada, const QKeyEvent& tecla)
{
    // Keys without text, such as arrows and function keys, reach the box unchanged.
    if (tecla.text().isEmpty())
        return false;
    const int codigo = ansi::code(tecla.text().at(0));
    if (codigo == Enter && cmdGrabar->isDefault()) {
        cmdGrabar_Click();
        return true;
    }
    // Control shortcuts (copy, select all) stay; the paste is refused apart.
    if (codigo < ' ' && !esTeclaDeControl(codigo))
        return false;

    // queda is the filter's answer: the same code keeps the key as typed, 0 drops it, and any
    // other code is inserted in place of the typed character.
    int queda = 0;
    if (&entrada == txtNumRuc) {
        // Moving on or leaving changes nothing.
        const bool cambia = codigo != Tab && codigo != Enter && codigo != Escape;
        if (!bCargando && cambia)
            contexto_.bModificado = true;
        queda = Utilidades::Filtra_Numero(codigo);
    } else {
        queda = Utilidades::Filtra_Nombre(Utilidades::Mayuscula_Tecla(codigo));
    }

    // Enter is never inserted: after the filters run, it moves to the next field and is consumed.
    if (codigo == Enter) {
        ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
        return true;
    }
    if (queda == codigo)
        return false;
    if (queda != 0)
        entrada.insert(QString(caracterDeCodigo(queda)));
    return true;
}

bool FrmContrib::Valida_Datos()
{
    // Only Carga_Declarante checks optTipoDoc_1, so this block applies only to a stored declarant
    // with a document other than RUC. The checks run in order, and the first failure shows its
    // message and stops.
    if (!optTipoDoc_0->isChecked()) {
        // The type and number are read-only here: the focus stays.
        if (TxtNumDoc->text().trimmed().isEmpty()) {
            Mensaje_Codigo(ErrorNumeroDocumento);
            return false;
        }
        if (Codigo_Tipo().trimmed().isEmpty()) {
            Mensaje_Codigo(ErrorTipoDocumento);
            return false;
        }
        if (!ModFuncionesGenerales::Valida_Documento(contexto_, Codigo_Tipo(), TxtNumDoc->text())) {
            Mensaje_Codigo(ErrorNumeroDocumento);
            return false;
        }
    }

    // In ContNuevo, the RUC must pass three checks in turn: the catalogue's rules for type RUC,
    // Valida_Ruc, and absence from CONT. Each failure returns focus to txtNumRuc.
    if (contexto_.sModoContrib == ContNuevo) {
        if (!ModFuncionesGenerales::Valida_Documento(contexto_, QString::number(Catalogo044::TipoRuc),
                                                     txtNumRuc->text())) {
            Mensaje_Codigo(ErrorRuc);
            enfoca(txtNumRuc);
            return false;
        }
        if (!Utilidades::Valida_Ruc(txtNumRuc->text().trimmed())) {
            Mensaje(MensajeRucIncorrecto);
            enfoca(txtNumRuc);
            return false;
        }
        if (ModFuncionesGenerales::Existe_Declarante(contexto_, Catalogo044::TipoRuc, txtNumRuc->text())) {
            Mensaje_Duplicado();
            enfoca(txtNumRuc);
            return false;
        }
    }

    // A business name is required unless the person's name is chosen. For a person, the paternal
    // surname and the first names are required, and the maternal surname may stay empty.
    if (!optDesc_1->isChecked() && TxtRazon->text().trimmed().isEmpty()) {
        Mensaje(MensajeRazonSocial);
        enfoca(TxtRazon);
        return false;
    }
    if (optDesc_1->isChecked()
        && (TxtApePat->text().trimmed().isEmpty() || txtNombre1->text().trimmed().isEmpty())) {
        Mensaje_Codigo(ErrorNombrePersona);
        enfoca(TxtApePat);
        return false;
    }
    return true;
}

void FrmContrib::cmdGrabar_Click()
{
    // No exception escapes the click, and the window stays open with the entry as typed after a
    // failure.
    try {
        if (Valida_Datos())
            Graba();
    } catch (const db::DbError& error) {
        ModGen01::Muestra_Error_Tecnico(vb::Str(error.number()), error.description(), TituloErrorGrabar);
    } catch (const std::exception& error) {
        // Errors that do not come from the database are reported with number 0.
        ModGen01::Muestra_Error_Tecnico(vb::Str(0), QString::fromUtf8(error.what()), TituloErrorGrabar);
    }
}

void FrmContrib::Graba()
{
    // The name is read from the fields before the wait cursor starts, and the cursor ends with the
    // inner block.
    const ModContrib::NombreDeclarante nombre = Nombre_Ingresado();
    {
        const ModFuncionesGenerales::CursorEspera espera;
        if (contexto_.sModoContrib == ContNuevo) {
            // A false answer is reported as a duplicate, and the window stays open.
            if (!ModContrib::Graba_Nuevo(contexto_, txtNumRuc->text(), nombre)) {
                Mensaje_Duplicado();
                enfoca(txtNumRuc);
                return;
            }
        } else {
            // The stored key, not the list entry: a type that the list no
            // longer offers leaves another entry chosen, and the change must
            // never reach another declarant's row.
            ModContrib::Graba_Cambio(contexto_, fila_.Tip_doc_d, fila_.Doc_id_d, nombre);
        }
    }
    // Cleared before closing, so the change flag left in the context does not show unsaved
    // changes.
    contexto_.bModificado = false;
    done(QDialog::Accepted);
}

ModContrib::NombreDeclarante FrmContrib::Nombre_Ingresado() const
{
    if (optDesc_1->isChecked())
        return ModContrib::Persona(TxtApePat->text(), txtApeMat->text(), txtNombre1->text());
    // Chooses the business name or the person's three fields from the optDesc_1 choice alone.
    return ModContrib::Razon_Social(TxtRazon->text());
}

QString FrmContrib::Codigo_Tipo() const
{
    // For example, an entry starting "06" gives "06"; an empty combo gives an empty string, which
    // Valida_Datos refuses.
    return cboCodDoc->currentText().left(AnchoCodigo);
}

void FrmContrib::cmdCancelar_Click()
{
    // An unchanged window closes at once. After a Yes, a save that fails validation or the write
    // leaves the window open.
    if (!contexto_.bModificado) {
        done(QDialog::Rejected);
        return;
    }
    if (ui::MsgBox(PreguntaGuardar, ui::Buttons::YesNo, ui::Icon::Question, windowTitle(), 1) == ui::Answer::Yes)
        cmdGrabar_Click();
    else
        done(QDialog::Rejected);
}

void FrmContrib::reject()
{
    // Unsaved changes are asked about here before the window closes.
    cmdCancelar_Click();
}

void FrmContrib::Mensaje(const QString& texto)
{
    ui::MsgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
}

void FrmContrib::Mensaje_Codigo(int codigo)
{
    Mensaje(ModFuncionesGenerales::Get_MensajeError(contexto_, codigo));
}

void FrmContrib::Mensaje_Duplicado()
{
    // Appends to the message the user under whom the typed RUC, trimmed, was already registered.
    Mensaje(MensajeDuplicado + Main000::Get_UsuarioDeclarante(contexto_, QString::number(Catalogo044::TipoRuc),
                                                             txtNumRuc->text().trimmed()));
}
