/*
 * Gives entry fields their shared behaviour through event filters parented to each field, so they
 * live and die with it. A Filtro eats paste keys, drops and middle-button clicks, and passes each
 * printable character through the caller's key filter. A Seleccion, one per QLineEdit and found
 * again by its object name, applies a requested selection at once and again after the entry's own
 * events. Configura and Rechaza_Pegado both go through Instala and differ only in whether Enter
 * becomes Tab and whether there is a key filter.
 */
#include "CampoEntrada.h"

#include "Ventanas.h"
#include "text/Ansi.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace CampoEntrada {

namespace {

class Filtro : public QObject {
public:
    // Parented to the field, so the field deletes the filter and with it the stored key filter.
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
            // Both the press and the release of the middle button are eaten, so no middle-button
            // paste reaches the field; other buttons pass through.
            return static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton;
        default: return false;
        }
    }

private:
    bool Tecla(QObject* objeto, QKeyEvent& tecla)
    {
        // Return and keypad Enter are both consumed and replaced by a Tab sent through Envia_Tab.
        if (enterComoTab_ && (tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter)) {
            ModFuncionesGenerales::Envia_Tab(QStringLiteral("TAB"));
            return true;
        }
        if (tecla.matches(QKeySequence::Paste)
            || (tecla.key() == Qt::Key_Insert && tecla.modifiers().testFlag(Qt::ShiftModifier)))
            return true;
        const int codigo = Caracter_Tecleado(tecla);
        // With no filter, or a key that types no printable character, the key reaches the field
        // unchanged.
        if (!filtro_ || codigo == 0)
            return false;
        // The filter's answer picks the case: 0 drops the key, the same code lets it through, and
        // any other code is decoded and typed instead, e.g. 97 ('a') answered with 65 makes the
        // field receive 'A' while the original key is eaten.
        const int resultado = filtro_(codigo);
        if (resultado == 0)
            return true;
        if (resultado == codigo)
            return false;
        // Only a QLineEdit gets the substitute character; on any other widget the key is simply
        // eaten.
        if (auto* campo = qobject_cast<QLineEdit*>(objeto))
            campo->insert(ansi::decode(QByteArray(1, char(resultado))));
        return true;
    }

    bool enterComoTab_;
    FiltroTecla filtro_;
};

// The selection a field asked for on entry, made again once the entry is
// over: the field's own focus handling (an input mask places its cursor)
// and the mouse press that brought the focus both undo it.
class Seleccion : public QObject {
public:
    // Selecciona_Texto looks up this name among the field's direct children, so a field gets one
    // Seleccion however often it is entered.
    static constexpr char Nombre[] = "seleccionAlEntrar";

    explicit Seleccion(QLineEdit& campo) : QObject(&campo), campo_(campo)
    {
        setObjectName(QLatin1String(Nombre));
        campo.installEventFilter(this);
    }

    void Pide(int inicio, int largo)
    {
        inicio_ = inicio;
        largo_ = largo;
        pendiente_ = true;
        clic_ = false;
        Aplica();
        // Runs once the events of this entry are served.
        QTimer::singleShot(0, this, [this] { Termina(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // Only a left press while a selection is pending counts; the release then puts the
            // selection back unless the press began a drag.
            clic_ = pendiente_ && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease:
            // A drag that selected part of the text keeps it.
            if (clic_ && !campo_.hasSelectedText())
                Aplica();
            clic_ = false;
            break;
        case QEvent::KeyPress:
            // A key that comes before the entry's events were served.
            Termina();
            break;
        // Losing the focus cancels a pending selection, so a later timer or key does not select in
        // a field that has left.
        case QEvent::FocusOut:
            pendiente_ = false;
            clic_ = false;
            break;
        default: break;
        }
        return false;
    }

private:
    // Reached from the zero timer or from an early key, whichever comes first; while a left click
    // is in progress it leaves the job to the release.
    void Termina()
    {
        if (pendiente_ && !clic_)
            Aplica();
        pendiente_ = false;
    }

    void Aplica()
    {
        // A negative length, the default -1, selects all the text.
        if (largo_ < 0)
            campo_.selectAll();
        else
            campo_.setSelection(inicio_, largo_);
    }

    QLineEdit& campo_;
    int inicio_ = 0;
    int largo_ = -1;
    bool pendiente_ = false;
    bool clic_ = false;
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

int Caracter_Tecleado(const QKeyEvent& tecla)
{
    const QString texto = tecla.text();
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return 0;
    return ansi::code(texto.at(0));
}

void Selecciona_Texto(QLineEdit& campo, int inicio, int largo)
{
    auto* seleccion = dynamic_cast<Seleccion*>(
        campo.findChild<QObject*>(QLatin1String(Seleccion::Nombre), Qt::FindDirectChildrenOnly));
    if (!seleccion)
        seleccion = new Seleccion(campo);
    seleccion->Pide(inicio, largo);
}

void Retoma_Foco(QWidget& campo)
{
    campo.setFocus();
}

} // namespace CampoEntrada
