// The entry fields of the export detail window: Enter moves on, keys are
// filtered per field, pasting is refused, amounts are edited plain and shown
// grouped once left, FOB values follow the window's rate into soles,
// correlatives are zero-filled, dates are checked on Enter, and the chosen
// DUA line fills the DUA fields.

#include "CampoEntrada.h"
#include "FormatoCeldas.h"
#include "FrmTipoExp.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "text/Ansi.h"
#include "values/Values.h"
#include "ui/FocusMoves.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace {

// Sets up the export detail window's entry fields with key filters, paste refusal and this window
// as their event filter, then sends focus, key and text-change events to handlers for each kind of
// field. Arma_Campos builds the montos_ and fechas_ lists, and Filtra_Campo checks a field against
// those lists to decide whether it is an amount, a date or something else. Amounts change between
// a plain editing form on focus-in and a grouped display form on focus-out. Monto_Change and
// Porcentaje_Change share the ajustando_ flag, so their own setText calls do not run them again.
// LstDUA_Click either opens the DUA fields for typing or fills them from the chosen list line.
const QString PatronEdicion = QStringLiteral("#########0.#0");
const QString PatronSoles = QStringLiteral("#,###,###,##0.00");
constexpr int LargoEdicion = 13;
constexpr int LargoMostrado = 16;
constexpr int LargoPorcentaje = 6;

bool esEnter(const QKeyEvent& tecla)
{
    return tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
}

bool enBlanco(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// The amount as the field shows it while edited: plain and positive.
QString paraEditar(const QString& texto, const QString& patronEntrada, const QString& patronSalida)
{
    // Formats with the input pattern first, then drops a leading minus so the edited text is never
    // negative; the second Format applies the output pattern to the cleaned text.
    QString t = vb::Format(texto, patronEntrada);
    if (t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    ModFuncionesGenerales::Limpia_Numero(t);
    return vb::Format(t, patronSalida);
}

} // namespace

void FrmTipoExp::Arma_Campos()
{
    // One digits-only filter shared by every field in the list below.
    const auto digitos = [](int tecla) { return Utilidades::Filtra_Numero(tecla); };
    for (QLineEdit* campo : {TxtAnho_, TxtCorrelativo_, TxtRUCoperador_, TxtAnho1_[0], TxtAnho1_[1], TxtCorrelativo1_[0],
                             TxtCorrelativo1_[1], TxtNro_Constancia_, TxtCtdMetal_, TxtNum_RUC_Resp_, TxtCtdPaq_})
        CampoEntrada::Configura(*campo, digitos);
    // These three, and the radio options below, get the common setup with no key filter argument.
    CampoEntrada::Configura(*TxtPorcentaje_);
    CampoEntrada::Configura(*txtNumOperacionBancaria_);
    CampoEntrada::Configura(*LstDUA_);
    for (QAbstractButton* opcion : optPagaTotalidad_->buttons())
        CampoEntrada::Configura(*opcion);
    CampoEntrada::Configura(*txtNumDoc_, [](int tecla) {
        const int resultado = Utilidades::Filtra_Numero(tecla);
        // A quote or space that still passes the number filter is mapped to 0, the same value
        // Filtra_Campo treats as a refused key.
        return resultado == '\'' || resultado == ' ' ? 0 : resultado;
    });
    CampoEntrada::Configura(*txtNumSerie_, [this](int tecla) {
        tecla = Utilidades::Mayuscula_Tecla(tecla);
        // Backspace (8) skips the check. Otherwise, once the field holds text, the current text
        // plus the upper-cased new key must be only ASCII letters and digits, or the key becomes
        // 0. An empty field relies on Filtra_Alfanumerico alone.
        if (tecla != 8 && !enBlanco(txtNumSerie_->text())) {
            // The single key byte is decoded so it can be appended to the field's QString.
            const QString texto = txtNumSerie_->text() + ansi::decode(QByteArray(1, char(tecla)));
            for (QChar c : texto)
                if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                    return 0;
        }
        return Utilidades::Filtra_Alfanumerico(tecla);
    });
    CampoEntrada::Configura(*txtNumOpeBancaria_, [this](int tecla) {
        tecla = Utilidades::Mayuscula_Tecla(tecla);
        // The bank "99" takes names, the others letters and digits only.
        const int resultado = CboBanco_->currentText().startsWith(QLatin1String("99")) ? Utilidades::Filtra_Nombre(tecla)
                                                                                         : Utilidades::Filtra_Alfanumerico(tecla);
        // A quote is refused whichever bank is chosen.
        return resultado == '\'' ? 0 : resultado;
    });

    // These six fields get the amount handling in Filtra_Campo, Monto_Change and the focus
    // handlers.
    montos_ = {txtMontoPagado_, txtMontoPagadoSE_, TxtMto_FOB_Fact_Dolares_, TxtMto_FOB_Fact_Dolares1_[0],
               TxtMto_FOB_Fact_Dolares1_[1], TxtMto_FOB_Fact_Partes_};
    // Each entry pairs a date box with the rule and label that Valida_Fecha receives when Enter is
    // pressed in it.
    fechas_ = {{MskFechaSWAP_, QStringLiteral("SWAP"), QStringLiteral("Fecha de ejecución SWAP")},
               {mskFecha_Emb1_, QStringLiteral("EMBARQUE1"), QStringLiteral("Fecha de embarque")},
               {mskFecha_Reg_[0], QStringLiteral("REGULAR"), QStringLiteral("Fecha de regularización")},
               {mskFecha_Reg_[1], QStringLiteral("REGULAR1"), QStringLiteral("Fecha de regularización")}};
    // propios is every field whose focus and key events this window watches.
    QList<QLineEdit*> propios = montos_;
    for (const Fecha& f : fechas_)
        propios << f.caja;
    propios << TxtPorcentaje_ << TxtCorrelativo_ << TxtCorrelativo1_[0] << TxtCorrelativo1_[1] << TxtCtdMetal_
            << TxtCtdPaq_ << txtNumSerie_ << txtNumDoc_ << txtNumOpeBancaria_;
    for (QLineEdit* campo : propios) {
        // Only amount and date boxes refuse paste; the other watched fields still accept it.
        if (montos_.contains(campo) || fechas_.end() != std::find_if(fechas_.begin(), fechas_.end(), [campo](const Fecha& f) {
                return f.caja == campo;
            }))
            CampoEntrada::Rechaza_Pegado(*campo);
        campo->installEventFilter(this);
    }

    for (QLineEdit* monto : montos_)
        connect(monto, &QLineEdit::textChanged, this, [this, monto] { Monto_Change(*monto); });
    connect(TxtPorcentaje_, &QLineEdit::textChanged, this, [this] { Porcentaje_Change(); });
    // Tourist prices: negative ones in parentheses without their sign.
    auto* formato = new FormatoCeldas(GrdRT_);
    formato->Campo("mto_unit", FormatoCeldas::Formato::MontoParentesis);
    GrdRT_->setItemDelegate(formato);
}

bool FrmTipoExp::Filtra_Campo(QObject* objeto, QEvent* evento)
{
    // Events on anything other than a line edit return false and pass through unchanged.
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (!campo)
        return false;
    const bool esMonto = montos_.contains(campo);
    // fecha is fechas_.end() when the field is not a date box.
    const auto fecha = std::find_if(fechas_.begin(), fechas_.end(), [campo](const Fecha& f) { return f.caja == campo; });
    // Focus-in always returns false, so the line edit still gets its own focus handling after the
    // text is prepared.
    if (ui::focusEntered(*evento)) {
        if (esMonto)
            Monto_GotFocus(*campo);
        else if (campo == TxtPorcentaje_)
            Porcentaje_GotFocus();
        else if (campo == txtNumSerie_ || campo == txtNumDoc_) {
            // Focus entering either document field resets both limits: 4 characters for the series
            // and 20 for the number.
            txtNumSerie_->setMaxLength(4);
            txtNumDoc_->setMaxLength(20);
            CampoEntrada::Selecciona_Texto(*campo);
        } else if (campo == txtNumOpeBancaria_) {
            campo->setMaxLength(30);
            CampoEntrada::Selecciona_Texto(*campo);
        } else if (fecha != fechas_.end() && campo != MskFechaSWAP_)
            CampoEntrada::Selecciona_Texto(*campo);
        return false;
    }
    if (ui::focusLeft(*evento)) {
        if (esMonto)
            Monto_LostFocus(*campo);
        else if (campo == TxtPorcentaje_)
            Porcentaje_LostFocus();
        else if ((campo == TxtCorrelativo_ || campo == TxtCorrelativo1_[0] || campo == TxtCorrelativo1_[1])
                 && !campo->text().isEmpty())
            campo->setText(Utilidades::Rellena_Izquierda(campo->text(), campo->maxLength(), QStringLiteral("0")));
        else if (campo == TxtCtdMetal_)
            campo->setText(vb::Format(campo->text(), QStringLiteral("###############")));
        else if (campo == TxtCtdPaq_)
            campo->setText(vb::Format(campo->text(), QStringLiteral("##############0")));
        return false;
    }
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        // In a date box, keys other than Enter pass through. Enter is always consumed, and only a
        // date that validates sends a tab to move on.
        if (fecha != fechas_.end()) {
            if (!esEnter(tecla))
                return false;
            ModGen01::FechasReferencia referencias;
            // Celda(5) supplies the emission date that the check uses as a reference.
            referencias.emision = Celda(5);
            if (ModGen01::Valida_Fecha(contexto_, contexto_.sPeriodo, fecha->regla, campo->displayText(),
                                       fecha->etiqueta.toLower(), false, windowTitle(), referencias))
                ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        // Keys in fields that are neither dates nor amounts are left to the filters set in
        // Arma_Campos.
        if (!esMonto)
            return false;
        if (esEnter(tecla)) {
            QString importe = campo->text();
            int decimales = 2;
            // Enter is consumed even when the amount is rejected, so focus stays on a bad value.
            if (ModGen01::Valida_Importe(contexto_, importe, 10, decimales, QString(), false))
                ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        // A key that types no character, such as an arrow, gives 0 and passes through.
        const int codigo = CampoEntrada::Caracter_Tecleado(tecla);
        if (codigo == 0)
            return false;
        // A second decimal point is swallowed.
        if (codigo == '.' && campo->text().contains(QLatin1Char('.')))
            return true;
        // The key is blocked when Filtra_Numero, called with true, maps it to 0.
        return Utilidades::Filtra_Numero(codigo, true) == 0;
    }
    default: return false;
    }
}

void FrmTipoExp::Monto_GotFocus(QLineEdit& campo)
{
    // An empty amount starts as "0.00"; otherwise it is reformatted plain, with no grouping and no
    // minus.
    const QString texto = campo.text().isEmpty() ? QStringLiteral("0.00") : paraEditar(campo.text(), PatronEdicion, PatronEdicion);
    campo.setText(texto);
    // 13 characters fit a plain "1234567890.00", while display allows 16 for "1,234,567,890.00".
    campo.setMaxLength(LargoEdicion);
    CampoEntrada::Selecciona_Texto(campo);
}

void FrmTipoExp::Monto_Change(QLineEdit& campo)
{
    // setText below fires textChanged again; the flag makes that nested call return at once.
    if (ajustando_)
        return;
    ajustando_ = true;
    // Non-numeric text that is not blank becomes "0." with the cursor after the point, so typing
    // continues in the decimals.
    if (!vb::IsNumeric(campo.text()) && !enBlanco(campo.text())) {
        campo.setText(QStringLiteral("0."));
        campo.setCursorPosition(2);
    }
    // The service payment has no limit of its own here.
    if (&campo != txtMontoPagadoSE_) {
        QString importe = vb::Format(campo.text(), QStringLiteral("#########0.00"));
        int decimales = 2;
        // When Valida_Importe rejects the formatted value, the text is cut to its first 10
        // characters.
        if (!ModGen01::Valida_Importe(contexto_, importe, 10, decimales, QString(), false))
            campo.setText(campo.text().left(10));
    }
    // The flag is cleared before the FOB handlers run, so amounts they set go through Monto_Change
    // normally.
    ajustando_ = false;
    if (&campo == TxtMto_FOB_Fact_Dolares_)
        TxtMto_FOB_Fact_Dolares_Change();
    else if (&campo == TxtMto_FOB_Fact_Partes_)
        TxtMto_FOB_Fact_Partes_Change();
    else if (&campo == TxtMto_FOB_Fact_Dolares1_[0])
        TxtMto_FOB_Fact_Dolares1_Change(0);
    else if (&campo == TxtMto_FOB_Fact_Dolares1_[1])
        TxtMto_FOB_Fact_Dolares1_Change(1);
}

void FrmTipoExp::Monto_LostFocus(QLineEdit& campo)
{
    QString texto = campo.text();
    if (!vb::IsNumeric(texto) && !enBlanco(texto))
        texto = QStringLiteral("0.00");
    campo.setMaxLength(LargoMostrado);
    // A whole part that formats as "0" gets the plain "0.00" pattern and any other the grouped
    // one, e.g. 1250.5 shows as "1,250.50"; empty text stays empty.
    if (!texto.isEmpty())
        texto = vb::Format(texto, vb::Format(texto, QStringLiteral("#########0")) == QLatin1String("0") ? QStringLiteral("0.00")
                                                                                                        : PatronSoles);
    campo.setText(texto);
}

void FrmTipoExp::Porcentaje_GotFocus()
{
    const QString texto = TxtPorcentaje_->text();
    TxtPorcentaje_->setText(texto.isEmpty() ? QStringLiteral("0.00")
                                            : paraEditar(texto, QStringLiteral("#0.##0"), QStringLiteral("#0.#0")));
    // Six characters fit a percentage such as "100.00".
    TxtPorcentaje_->setMaxLength(LargoPorcentaje);
    CampoEntrada::Selecciona_Texto(*TxtPorcentaje_);
}

void FrmTipoExp::Porcentaje_Change()
{
    if (ajustando_)
        return;
    ajustando_ = true;
    if (!vb::IsNumeric(TxtPorcentaje_->text()) && !enBlanco(TxtPorcentaje_->text())) {
        TxtPorcentaje_->setText(QStringLiteral("0."));
        TxtPorcentaje_->setCursorPosition(2);
    }
    QString importe = TxtPorcentaje_->text();
    int decimales = 2;
    // Percentages are checked with 3 in place of the amounts' 10 and are cut to 3 characters on
    // rejection.
    if (!ModGen01::Valida_Importe(contexto_, importe, 3, decimales, QString(), false))
        TxtPorcentaje_->setText(TxtPorcentaje_->text().left(3));
    ajustando_ = false;
}

void FrmTipoExp::Porcentaje_LostFocus()
{
    QString texto = TxtPorcentaje_->text();
    if (!vb::IsNumeric(texto) && !enBlanco(texto))
        texto = QStringLiteral("0.00");
    TxtPorcentaje_->setMaxLength(LargoPorcentaje);
    if (!texto.isEmpty())
        texto = vb::Format(texto, vb::Format(texto, QStringLiteral("#0")) == QLatin1String("0") ? QStringLiteral("0.00")
                                                                                               : QStringLiteral("##0.00"));
    TxtPorcentaje_->setText(texto);
}

void FrmTipoExp::LstDUA_Click()
{
    const QListWidgetItem* item = LstDUA_->currentItem();
    if (!item)
        return;
    const QString linea = item->text();
    // A line starting with "DUA" switches to typing: the three fields are cleared and enabled, the
    // third customs combo replaces the text box, and tab order runs combo, year, correlative, FOB
    // amount.
    if (linea.startsWith(QLatin1String("DUA"))) {
        for (QLineEdit* campo : {TxtAduana_, TxtAnho_, TxtCorrelativo_})
            campo->clear();
        TxtAduana_->setVisible(false);
        Muestra(CboAduanas_[2], true);
        TxtAnho_->setEnabled(true);
        TxtCorrelativo_->setEnabled(true);
        setTabOrder(CboAduanas_[2], TxtAnho_);
        setTabOrder(TxtAnho_, TxtCorrelativo_);
        setTabOrder(TxtCorrelativo_, TxtMto_FOB_Fact_Dolares_);
        return;
    }
    TxtAduana_->setVisible(true);
    Muestra(CboAduanas_[2], false);
    TxtAnho_->setEnabled(false);
    // Any other line fills the fields read-only from its own text.
    TxtCorrelativo_->setEnabled(false);
    // "235  : name filled to 40  -  2017  -  000012"
    const QString p = linea.mid(7).trimmed();
    // After the first 7 characters are dropped, the customs name is the text before the first '-'.
    // The year is the 4 characters starting 3 past that dash. The correlative is the 6 characters
    // starting 12 past the first dash at or after index 10. A missing dash leaves the matching
    // field empty.
    const qsizetype guion = p.indexOf(QLatin1Char('-'));
    const qsizetype otro = p.indexOf(QLatin1Char('-'), 10);
    TxtAduana_->setText(p.left(guion < 0 ? 0 : guion).trimmed());
    TxtAnho_->setText(guion < 0 ? QString() : p.mid(guion + 3, 4).trimmed());
    TxtCorrelativo_->setText(otro < 0 ? QString() : p.mid(otro + 12, 6));
}
