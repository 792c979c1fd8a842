#include "CampoEntrada.h"

#include "Ventanas.h"
#include "text/Ansi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace CampoEntrada {

namespace {

class Filtro : public QObject {
public:
    Filtro(QWidget& campo, bool enterComoTab, FiltroTecla filtro)
        : QObject(&campo), enterComoTab_(enterComoTab), filtro_(std::move(filtro))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress: return Tecla(objeto, *static_cast<QKeyEvent*>(evento));
        case QEvent::Drop: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
        default: return false;
        }
    }

private:
    bool Tecla(QObject* objeto, QKeyEvent& tecla)
    {
        if (enterComoTab_ && (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter)) {
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        if (tecla.matches(QKeySequence::Paste)
            || (tecla.key() == Qt::Key_Insert && tecla.modifiers().testFlag(Qt::ShiftModifier)))
            return true;
        // Keys that type nothing edit as usual: arrows, Home, and also those
        // whose text is a control character (Backspace, Delete, Ctrl+C,
        // Ctrl+A), which a filter of typed characters must not take away.
        if (!filtro_ || tecla.text().size() != 1 || !tecla.text().at(0).isPrint())
            return false;
        const int codigo = ansi::code(tecla.text().at(0));
        const int resultado = filtro_(codigo);
        if (resultado == 0)
            return true;
        if (resultado == codigo)
            return false;
        if (auto* campo = qobject_cast<QLineEdit*>(objeto))
            campo->insert(ansi::decode(QByteArray(1, char(resultado))));
        return true;
    }

    bool enterComoTab_;
    FiltroTecla filtro_;
};

void Instala(QWidget& campo, bool enterComoTab, FiltroTecla filtro)
{
    campo.setContextMenuPolicy(Qt::NoContextMenu);
    campo.setAcceptDrops(false);
    campo.installEventFilter(new Filtro(campo, enterComoTab, std::move(filtro)));
}

} // namespace

void Configura(QWidget& campo, FiltroTecla filtro)
{
    Instala(campo, true, std::move(filtro));
}

void Rechaza_Pegado(QWidget& campo)
{
    Instala(campo, false, {});
}

} // namespace CampoEntrada
