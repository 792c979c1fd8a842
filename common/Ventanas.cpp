#include "Ventanas.h"

#include "ui/Application.h"
#include "ui/FocusMoves.h"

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

#include <cmath>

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
    // A window not yet shown is placed at the size it will show with: the
    // one its layout gives it.
    if (ventana.isWindow() && !ventana.isVisible()) {
        if (ventana.layout())
            ventana.layout()->activate();
        if (!ventana.testAttribute(Qt::WA_Resized))
            ventana.adjustSize();
    }
    const QSize main = principal.frameGeometry().size();
    const QSize size = ventana.frameGeometry().size();
    const int left = int(std::floor((main.width() - size.width()) / 2.0));
    const int top = qRound((main.height() - size.height()) / 2.0);
    const QPoint origin = !ventana.isWindow()        ? QPoint()
                          : principal.isWindow()     ? principal.frameGeometry().topLeft()
                                                     : principal.mapToGlobal(QPoint());
    ventana.move(origin + QPoint(left, top));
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
