#include "frmMensaje.h"

#include "Imagenes.h"
#include "Main000.h"
#include "Ventanas.h"
#include "db/Connection.h"
#include "ui/MsgBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QThread>
#include <QWindow>

#include <exception>
#include <QLabel>

namespace {

const QString CopiaCompactada = QStringLiteral("CBase.mdb");

} // namespace

frmMensaje::frmMensaje(ContextoShell& contexto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto)
{
    setObjectName(QStringLiteral("frmMensaje"));
    setWindowTitle(QStringLiteral("Cerrando el sistema"));
    setWindowModality(Qt::ApplicationModal);
    // 5640 x 690 twips.
    setFixedSize(5640 / ModFuncionesGenerales::TwipsPorPixel, 690 / ModFuncionesGenerales::TwipsPorPixel);

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1"));
    imagen->setPixmap(Imagenes::Llave(28));
    auto* texto = new QLabel(QStringLiteral("Por ningún motivo interrumpa este proceso ya que puede ocasionar "
                                            "pérdida de información. Espere mientras se cierra el sistema..."),
                             this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setWordWrap(true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(4, 2, 4, 2);
    fila->addWidget(imagen);
    fila->addWidget(texto, 1);
}

void frmMensaje::Form_Activate()
{
    Muestra_Pintada();
    Compacta();
    close();
}

// The window is on the screen, text and all, before the compaction begins:
// the window system maps it in its own time, so wait (briefly) until it is
// exposed, then paint it at once.
void frmMensaje::Muestra_Pintada()
{
    show();
    QElapsedTimer espera;
    espera.start();
    while (windowHandle() && !windowHandle()->isExposed() && espera.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmMensaje::closeEvent(QCloseEvent* event)
{
    // Nothing may interrupt the compaction.
    if (compactando_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmMensaje::Compacta()
{
    // The copy runs on a thread of its own, so this window keeps painting
    // while it runs; the user's input waits, as nothing else may start now.
    std::exception_ptr falla;
    compactando_ = true;
    QEventLoop espera;
    QThread* copia = QThread::create([&] {
        try {
            db::Connection::compact(contexto_.ArchivoBase, contexto_.RutaSistema + CopiaCompactada);
        } catch (...) {
            falla = std::current_exception();
        }
    });
    connect(copia, &QThread::finished, &espera, &QEventLoop::quit);
    copia->start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    copia->wait();
    delete copia;
    compactando_ = false;
    try {
        if (falla)
            std::rethrow_exception(falla);
    } catch (const db::DbError& error) {
        ui::MsgBox(QStringLiteral("No se pudo compactar la base de datos; se conserva como estaba.\n")
                       + Main000::Mensaje_Falla(error.number(), error.description()),
                   ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
    }
}
