#include "Ventanas.h"

#include "ui/Application.h"
#include "ui/FocusMoves.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace ModFuncionesGenerales {

namespace {

int pixeles(int twips)
{
    return qRound(double(twips) / TwipsPorPixel);
}

// Open: not closed or hidden itself, whether or not the main window shows.
bool abierta(const QMdiSubWindow* child)
{
    return child && !child->isHidden();
}

// The active child, or else the most recently active one still open.
QMdiSubWindow* siguienteHija(QMdiArea& area, const QList<QMdiSubWindow*>& rechazadas)
{
    QMdiSubWindow* current = area.currentSubWindow();
    if (abierta(current) && !rechazadas.contains(current))
        return current;
    const QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (abierta(*it) && !rechazadas.contains(*it))
            return *it;
    }
    return nullptr;
}

// A window not yet shown is placed at the size it will show with: the one
// its layout gives it.
void Dimensiona(QWidget& ventana)
{
    if (ventana.isVisible())
        return;
    if (ventana.layout())
        ventana.layout()->activate();
    if (!ventana.testAttribute(Qt::WA_Resized))
        ventana.adjustSize();
}

} // namespace

void Envia_Tab(const QString& comando)
{
    if (comando != QLatin1String("TAB"))
        return;
    // Right after a box the window has yet to get the activation back: the
    // Tab goes to its control all the same and moves the focus on there.
    QWidget* target = ui::focusedControl();
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier,
                                                      QStringLiteral("\t")));
}

void Toma_El_Foco(QWidget& principal)
{
    principal.setFocus(Qt::ActiveWindowFocusReason);
}

void Posiciona_Ventana(QWidget& ventana, int izquierda, int arriba, int alto, int ancho)
{
    ventana.setWindowState(ventana.windowState()
                           & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    ventana.move(pixeles(izquierda), pixeles(arriba));
    ventana.resize(pixeles(ancho), pixeles(alto));
}

void Cierra_Formularios(QMdiArea& area)
{
    QList<QMdiSubWindow*> rechazadas;
    while (QMdiSubWindow* child = siguienteHija(area, rechazadas)) {
        QPointer<QMdiSubWindow> guard(child);
        try {
            child->close();
        } catch (...) {
            // A child's closing handler must not stop the others from closing.
        }
        if (abierta(guard))
            rechazadas << child;
    }
}

void Centra_Formulario(const QWidget& principal, QWidget& ventana)
{
    if (ventana.isWindow()) {
        Dimensiona(ventana);
        ui::keepCentred(ventana, &principal);
        return;
    }
    // A child widget is centred inside its parent, not kept on the screen.
    ventana.move(ui::centredPlace(QRect(QPoint(), principal.frameGeometry().size()), ventana.frameGeometry().size(),
                                  QMargins(), QRect()));
}

void Centra_Pantalla(QWidget& ventana)
{
    Dimensiona(ventana);
    ui::keepCentred(ventana, nullptr);
}

int Ancho_Titulo(const QWidget& ventana)
{
    return ui::widthForTitle(ventana);
}

void Abre_Ayuda(const QString& archivoAyuda)
{
    if (QFileInfo(archivoAyuda).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(archivoAyuda));
}

CursorEspera::CursorEspera()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}

} // namespace ModFuncionesGenerales
