/*
 * Builds the two rows of the period range and reads them back as "YYYYMM" periods. Each row has a
 * year box, a scroll bar kept at minus the year, and a month list. Moving a bar writes its year
 * into its row's box, but typing in a box does not move the bar. The listo_ flag keeps cambiado
 * silent while Inicia sets both rows, and it stays false until Inicia first runs, so no change is
 * signalled before then. Valida compares the periods as numbers, with today's year and month from
 * the system clock as the upper bound.
 */
#include "RangoPeriodos.h"

#include "CampoEntrada.h"
#include "ModGen01.h"
#include "clock/Clock.h"
#include "values/Values.h"
#include "ui/ControlNames.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// The earliest year the bars reach. Because their range is negated, this is the bar's upper value,
// -1950.
constexpr int AnioMinimo = 1950;
const QString TituloMensaje = QStringLiteral("Mensaje");

QString periodo(const QLineEdit& anio, const QComboBox& mes)
{
    // The month index is zero-based, so index 0 gives "01" and index 11 gives "12". The year is
    // taken as typed, so a box holding "14" with January gives "1401".
    return anio.text() + QStringLiteral("%1").arg(mes.currentIndex() + 1, 2, 10, QLatin1Char('0'));
}

// The number the period's leading digits give, as Val reads them.
double numero(const QString& periodo) { return vb::Val(periodo); }

// Shows the refusal, moves the focus to the offending box and returns false, so a check can end
// with `return falla(...)`.
bool falla(const QString& mensaje, QLineEdit* foco)
{
    ModGen01::Mensaje_Info(mensaje, TituloMensaje);
    foco->setFocus();
    return false;
}

} // namespace

// Built on the first call. Index i is month i + 1, which periodo relies on.
const QStringList& RangoPeriodos::Meses()
{
    static const QStringList meses{
        QStringLiteral("Enero"),  QStringLiteral("Febrero"),   QStringLiteral("Marzo"),   QStringLiteral("Abril"),
        QStringLiteral("Mayo"),   QStringLiteral("Junio"),     QStringLiteral("Julio"),   QStringLiteral("Agosto"),
        QStringLiteral("Setiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return meses;
}

// The span never ends before 2026 and grows with the clock's year.
int RangoPeriodos::AnioMaximo() { return std::max(2026, sysclock::today().year()); }

RangoPeriodos::RangoPeriodos(QWidget* parent) : QGroupBox(QStringLiteral("Rango de periodos"), parent)
{
    setObjectName(QStringLiteral("FRAPERIODO"));
    auto* rejilla = new QGridLayout(this);
    const auto fila = [this, rejilla](int n, const QString& periodo, const char* anio, const char* barra,
                                      const char* mes, QLineEdit*& caja, QScrollBar*& scroll, QComboBox*& lista) {
        auto* etiqueta = new QLabel(periodo + QStringLiteral(" :"), this);
        etiqueta->setObjectName(QStringLiteral("Label3_%1").arg(n + 1));
        caja = new QLineEdit(this);
        caja->setObjectName(QLatin1String(anio));
        caja->setMaxLength(4);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        CampoEntrada::Rechaza_Pegado(*caja);
        scroll = new QScrollBar(Qt::Vertical, this);
        scroll->setObjectName(QLatin1String(barra));
        // The range is negated: with 2026 as the maximum it runs from -2026 to -1950. The top of a
        // vertical bar is its minimum, the latest year, so the upper arrow raises the year.
        scroll->setRange(-AnioMaximo(), -AnioMinimo);
        // Set before the bar is connected below, so the year box stays empty here until Inicia
        // fills it.
        scroll->setValue(-1998);
        scroll->setFixedHeight(caja->sizeHint().height());
        // The row's caption names its year box; the month list, which a
        // reader names only by what it is tied to, gets a frame of its own
        // that says it is the row's month.
        ui::tieLabel(*etiqueta, *caja);
        QGroupBox* marcoMes = ui::questionFrame(*this, periodo + QStringLiteral(" mes"));
        lista = new QComboBox(marcoMes);
        lista->setObjectName(QLatin1String(mes));
        lista->addItems(Meses());
        auto* enMarco = new QHBoxLayout(marcoMes);
        enMarco->setContentsMargins(0, 0, 0, 0);
        enMarco->addWidget(lista);
        rejilla->addWidget(etiqueta, n, 0);
        rejilla->addWidget(caja, n, 1);
        rejilla->addWidget(scroll, n, 2);
        rejilla->addWidget(marcoMes, n, 3);
        // A copy of the pointer for the lambda, since `caja` is a reference to the member this row
        // fills.
        QLineEdit* const destino = caja;
        // std::abs undoes the negation: a value of -2014 writes "2014" into the box.
        connect(scroll, &QScrollBar::valueChanged, this,
                [destino](int valor) { destino->setText(QString::number(std::abs(valor))); });
        connect(caja, &QLineEdit::textChanged, this, [this] {
            // While listo_ is false, programmatic changes made by the constructor and by Inicia
            // emit nothing.
            if (listo_)
                emit cambiado();
        });
        connect(lista, &QComboBox::currentIndexChanged, this, [this] {
            if (listo_)
                emit cambiado();
        });
    };
    fila(0, QString::fromUtf8("Período inicial"), "TxtPerIni", "VScroll1", "CboMesInicial", TxtPerIni_, VScroll1_,
         CboMesInicial_);
    fila(1, QString::fromUtf8("Período final"), "TxtPerFin", "VScroll2", "CboMesFinal", TxtPerFin_, VScroll2_,
         CboMesFinal_);
    // The stretch in the empty fifth column keeps the four used columns at their natural widths on
    // the left.
    rejilla->setColumnStretch(4, 1);
}

void RangoPeriodos::Inicia(const QString& periodoActual)
{
    // Cleared first, so the bar moves, the box texts and the month changes below emit no cambiado.
    listo_ = false;
    const QString anio = periodoActual.left(4);
    for (QScrollBar* barra : {VScroll1_, VScroll2_})
        barra->setValue(-int(vb::Val(anio)));
    // A year outside the bars' span still starts the boxes at the current period.
    TxtPerIni_->setText(anio);
    TxtPerFin_->setText(anio);
    const int mes = int(vb::Val(periodoActual.mid(4, 2))) - 1;
    // A month outside 1 to 12 falls back to index 11, December. For example, "201313" gives 12,
    // which is not below 12.
    const int posicion = mes >= 0 && mes < 12 ? mes : 11;
    CboMesInicial_->setCurrentIndex(posicion);
    CboMesFinal_->setCurrentIndex(posicion);
    listo_ = true;
}

QString RangoPeriodos::PeriodoInicial() const { return periodo(*TxtPerIni_, *CboMesInicial_); }
QString RangoPeriodos::PeriodoFinal() const { return periodo(*TxtPerFin_, *CboMesFinal_); }

QString RangoPeriodos::TextoRango() const
{
    return CboMesInicial_->currentText() + QStringLiteral(" de ") + TxtPerIni_->text() + QStringLiteral(" HASTA ")
           + CboMesFinal_->currentText() + QStringLiteral(" de ") + TxtPerFin_->text();
}

bool RangoPeriodos::Valida()
{
    // Only the length is checked, so four non-digit characters reach the numeric comparisons
    // below.
    if (TxtPerIni_->text().trimmed().size() != 4)
        return falla(QString::fromUtf8("Registre el período inicial"), TxtPerIni_);
    if (TxtPerFin_->text().trimmed().size() != 4)
        return falla(QString::fromUtf8("Registre el período final"), TxtPerFin_);
    // Both periods become YYYYMM numbers, March 2014 being 201403, so numeric order is period
    // order.
    const double inicial = numero(PeriodoInicial());
    const double final_ = numero(PeriodoFinal());
    const QDate hoy = sysclock::today();
    // Today as the same kind of number: year times 100 plus month.
    const double actual = hoy.year() * 100.0 + hoy.month();
    // The order of the checks decides which message and focus the user sees when several fail.
    if (inicial > final_)
        return falla(QString::fromUtf8("El período final no puede ser menor que el período inicial "), TxtPerFin_);
    if (actual < inicial)
        return falla(QString::fromUtf8("Período inicial no puede ser mayor al Sistema"), TxtPerIni_);
    if (actual < final_)
        return falla(QString::fromUtf8("El período final no puede ser mayor al sistema"), TxtPerFin_);
    return true;
}
