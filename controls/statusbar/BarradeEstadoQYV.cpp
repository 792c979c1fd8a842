/*
 * Builds a fixed-height widget holding one QStatusBar with six label panels laid out from the
 * Disenos table, and fills those panels from six text properties. Each text setter stores its
 * value, emits its signal and then updates its own panel; the document and name setters read EsRuc
 * for their captions, while setEsRuc only stores and signals. The property-bag pair copies the six
 * fields to and from a QVariantMap. A counter raised by the constructor and lowered by the
 * destructor tracks live controls for the library's unload check.
 */
#include "BarradeEstadoQYV.h"

#include "ocx/PropertyBag.h"
#include "ocx/StatusPanel.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include <atomic>

namespace {

// Layouts are given in twips, 15 to a device-independent pixel.
constexpr int pixeles(int twips)
{
    // Integer division rounds down: 365 twips become 24 pixels (24.33) and 1700 become 113.
    return twips / 15;
}

const int AltoControl = pixeles(365);
const int AltoBarra = pixeles(350);
const QSize TamanoDiseno(pixeles(9480), pixeles(360));

const QString TextoAyuda = QStringLiteral("F1: Ayuda");

// Holds constructions minus destructions, that is, the controls alive now; Instancias hands it to
// DllCanUnloadNow.
std::atomic<int> instancias{0};

// One row per panel in panel order: the label's "Key", a width in twips, whether that width is
// exact or a minimum, and the stretch passed to addWidget.
struct DisenoPanel {
    const char* clave;
    int anchoMinimo;   // twips
    bool fijo;
    int estiramiento;
};

// Document widens to fit its text; the name takes what the others leave.
const DisenoPanel Disenos[6] = {
    {"P0001", 1700, false, 0}, {"", 2500, false, 1}, {"P0002", 1500, true, 0},
    {"P0003", 1000, true, 0},  {"P0005", 1000, true, 0}, {"P0008", 770, true, 0},
};

} // namespace

BarradeEstadoQYV::BarradeEstadoQYV(QWidget* parent)
    : QWidget(parent)
{
    ++instancias;
    setObjectName(QStringLiteral("BarradeEstadoQYV"));
    setFixedHeight(AltoControl);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    statFormulario_ = new QStatusBar(this);
    statFormulario_->setObjectName(QStringLiteral("statFormulario"));
    statFormulario_->setSizeGripEnabled(false);
    statFormulario_->setFixedHeight(AltoBarra);
    auto* layout = new QVBoxLayout(this);
    // The bottom margin is 24 − 23 = 1 pixel, so the bar sits at the top of the control with one
    // empty pixel below it.
    layout->setContentsMargins(0, 0, 0, AltoControl - AltoBarra);
    layout->addWidget(statFormulario_);

    for (int i = 0; i < 6; ++i) {
        const DisenoPanel& diseno = Disenos[i];
        // The name is the one text that may not fit: it is cut with an ellipsis.
        auto* panel = new ocx::StatusPanel(statFormulario_, diseno.estiramiento > 0 ? ocx::StatusPanel::Text::Elided
                                                                                  : ocx::StatusPanel::Text::Whole);
        panel->setObjectName(QStringLiteral("statFormulario_%1").arg(i + 1));
        panel->setProperty("Key", QString::fromLatin1(diseno.clave));
        if (i == 5)
            panel->setFrameStyle(QFrame::NoFrame);
        // Fixed rows get exactly their width (1500 twips, 100 pixels). The other two get only a
        // minimum: the document, with stretch 0, grows to its text, and the name, with stretch 1,
        // takes the space left.
        if (diseno.fijo)
            panel->setFixedWidth(pixeles(diseno.anchoMinimo));
        else
            panel->setMinimumWidth(pixeles(diseno.anchoMinimo));
        statFormulario_->addWidget(panel, diseno.estiramiento);
        panels_[i] = panel;
    }
    // Panel is 1-based, so Panel(6) is panels_[5], the frameless P0008 label; no setter of this
    // class rewrites it.
    Panel(6)->setText(TextoAyuda);
    Panel(6)->setToolTip(TextoAyuda);
    Panel(6)->setAlignment(Qt::AlignCenter);
    // The week panel waits for a week to show.
    Panel(5)->setVisible(false);
}

BarradeEstadoQYV::~BarradeEstadoQYV()
{
    --instancias;
}

int BarradeEstadoQYV::Instancias()
{
    return instancias;
}

QSize BarradeEstadoQYV::sizeHint() const
{
    return TamanoDiseno;
}

void BarradeEstadoQYV::setNumDoc(const QString& valor)
{
    m_NumDoc = valor;
    emit NumDocChanged(m_NumDoc);
    Panel(1)->setText((EsRuc() != 0 ? QStringLiteral("RUC : ") : QStringLiteral("Nro.Doc.: ")) + m_NumDoc);
}

void BarradeEstadoQYV::setRazonSocial(const QString& valor)
{
    m_RazonSocial = valor.toUpper();
    emit RazonSocialChanged(m_RazonSocial);
    Panel(2)->setText((EsRuc() != 0 ? QStringLiteral("Razón Social : ") : QStringLiteral("Nombre : "))
                      + m_RazonSocial);
}

// The choice rests on length alone: "2008" reads "Ejercicio : 2008", while "03/2008" (7
// characters), "200" and "" all take "Período : ".
void BarradeEstadoQYV::setPeriodo_Ejercicio(const QString& valor)
{
    m_Periodo_Ejercicio = valor;
    emit Periodo_EjercicioChanged(m_Periodo_Ejercicio);
    // Four characters are a fiscal year "YYYY"; anything else a period.
    Panel(3)->setText((m_Periodo_Ejercicio.size() == 4 ? QStringLiteral("Ejercicio : ") : QStringLiteral("Período : "))
                      + m_Periodo_Ejercicio);
}

void BarradeEstadoQYV::setFormulario(const QString& valor)
{
    m_Formulario = valor;
    emit FormularioChanged(m_Formulario);
    Panel(4)->setText(QStringLiteral("Form. : ") + m_Formulario);
}

void BarradeEstadoQYV::setSemana(const QString& valor)
{
    m_Semana = valor;
    emit SemanaChanged(m_Semana);
    // Visibility is set before the text, so an empty put hides the panel but leaves its old text;
    // the next non-empty put writes a new one.
    Panel(5)->setVisible(!m_Semana.isEmpty());
    if (!m_Semana.isEmpty())
        Panel(5)->setText(QStringLiteral("Semana : ") + m_Semana);
}

short BarradeEstadoQYV::EsRuc() const
{
    bool numero = false;
    // " 1 " reads 1, while "abc", "" and "70000" (beyond 32767) fail the conversion and give 0.
    const short valor = m_EsRuc.trimmed().toShort(&numero);
    return numero ? valor : 0;
}

void BarradeEstadoQYV::setEsRuc(short valor)
{
    m_EsRuc = QString::number(valor);
    emit EsRucChanged(valor);
}

void BarradeEstadoQYV::UserControl_WriteProperties(QVariantMap& PropBag) const
{
    PropBag.insert(QStringLiteral("EsRuc"), m_EsRuc);
    PropBag.insert(QStringLiteral("RazonSocial"), m_RazonSocial);
    PropBag.insert(QStringLiteral("Formulario"), m_Formulario);
    PropBag.insert(QStringLiteral("NumDoc"), m_NumDoc);
    PropBag.insert(QStringLiteral("Periodo_Ejercicio"), m_Periodo_Ejercicio);
    PropBag.insert(QStringLiteral("Semana"), m_Semana);
}

void BarradeEstadoQYV::UserControl_ReadProperties(const QVariantMap& PropBag)
{
    m_EsRuc = ocx::readProperty(PropBag, QStringLiteral("EsRuc"), m_EsRuc);
    m_NumDoc = ocx::readProperty(PropBag, QStringLiteral("NumDoc"), m_NumDoc);
    m_RazonSocial = ocx::readProperty(PropBag, QStringLiteral("RazonSocial"), m_RazonSocial);
    m_Formulario = ocx::readProperty(PropBag, QStringLiteral("Formulario"), m_Formulario);
    m_Periodo_Ejercicio = ocx::readProperty(PropBag, QStringLiteral("Periodo_Ejercicio"), m_Periodo_Ejercicio);
    m_Semana = ocx::readProperty(PropBag, QStringLiteral("Semana"), m_Semana);
}
