/*
 * Asks how many copies of one report to print and leaves the answer in the shared context:
 * cmdImprimir_Click stores the count in iNroCopias and accepts, while cmdCancelar_Click sets
 * bCancelaCopias and rejects. Neither button touches the other's field, so a caller that reads
 * both resets them before showing the dialog, as the spool list does. An event filter on the count
 * box turns Enter into a move to the next control and swallows any printable character other than
 * a digit, "." or a blank.
 */
#include "frmNroCopias.h"

#include "Dialogos.h"
#include "Numero.h"
#include "Ventanas.h"
#include "ui/Application.h"
#include "values/Values.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Four digits keep the count within the 16 bits it always had.
constexpr int LargoCopias = 4;

// The printable characters the count box lets through; every other printable key is swallowed by
// eventFilter.
bool Caracter_Permitido(QChar caracter)
{
    return (caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9')) || caracter == QLatin1Char('.')
        || caracter == QLatin1Char(' ');
}

} // namespace

frmNroCopias::frmNroCopias(ContextoShell& contexto, const QString& descripcion, const QString& numCopias,
                           QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmNroCopias"));
    setWindowTitle(descripcion);

    auto* titulo = new QLabel(QStringLiteral("Imprimir Reporte"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);

    txtNroCopias_ = new QLineEdit(numCopias, this);
    txtNroCopias_->setObjectName(QStringLiteral("txtNroCopias"));
    txtNroCopias_->setMaxLength(LargoCopias);
    // Wide enough for five zeros plus a 12 pixel margin, so the four allowed characters never
    // scroll.
    txtNroCopias_->setFixedWidth(txtNroCopias_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // Routes the box's key presses through eventFilter before the line edit sees them.
    txtNroCopias_->installEventFilter(this);
    auto* etiqueta = new QLabel(QStringLiteral("&Nro. Copias :"), this);
    etiqueta->setObjectName(QStringLiteral("lblNroCopias"));
    etiqueta->setBuddy(txtNroCopias_);

    auto* cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    // No button is auto-default, so Enter clicks nothing by itself; inside the box the filter
    // turns it into a move instead.
    cmdImprimir->setAutoDefault(false);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });

    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(etiqueta);
    fila->addWidget(txtNroCopias_);
    fila->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCancelar);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(titulo);
    ventana->addLayout(fila);
    ventana->addLayout(botones);
    setTabOrder(txtNroCopias_, cmdImprimir);
    setTabOrder(cmdImprimir, cmdCancelar);

    Dialogos::Atajo_Ayuda(*this, contexto_);
    // The width is at least what the caption needs, and the size is fixed, so the window cannot be
    // resized.
    setFixedSize(qMax(sizeHint().width(), ui::widthForTitle(descripcion)), sizeHint().height());
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmNroCopias::cmdImprimir_Click()
{
    // A blank count is not refused: after the beep the box holds "1", and the line below reads
    // that 1 and the dialog still accepts.
    if (txtNroCopias_->text().trimmed().isEmpty()) {
        QApplication::beep();
        txtNroCopias_->setText(QStringLiteral("1"));
        txtNroCopias_->setFocus();
    }
    // Text that Numero::Valor cannot read counts as 0, and zero copies make the caller's print
    // loop run no times.
    contexto_.iNroCopias = Numero::Entero(Numero::Valor(txtNroCopias_->text()).value_or(0.0));
    accept();
}

void frmNroCopias::cmdCancelar_Click()
{
    contexto_.bCancelaCopias = true;
    reject();
}

// Enter moves on to the next control; only digits, ".", the blank and the
// editing keys reach the box.
bool frmNroCopias::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses on the count box are filtered; every other object or event gets the
    // dialog's default handling.
    if (objeto != txtNroCopias_ || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto& tecla = static_cast<const QKeyEvent&>(*evento);
    if (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter) {
        // Focus moves to cmdImprimir, which follows the box in the tab order; returning true keeps
        // the Enter from the line edit.
        focusNextChild();
        return true;
    }
    const QString texto = tecla.text();
    // Editing keys such as Backspace or the arrows have no single printable text, so they reach
    // the box unchanged.
    if (texto.size() != 1 || !texto[0].isPrint())
        return false;
    // True drops the key, so a letter typed here never appears.
    return !Caracter_Permitido(texto[0]);
}
