/*
 * Builds the update notice, a key image beside wrapped text at a fixed 5400 twips width, and
 * closes it just after it is first shown. showEvent queues Form_Activate so it runs once the modal
 * loop is going. Form_Activate then handles the pending events so the window paints, and ends the
 * dialog as accepted.
 */
#include "frmMensajeInicio.h"

#include "Imagenes.h"
#include "Ventanas.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

frmMensajeInicio::frmMensajeInicio(QWidget* parent, const QString& nombre)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Actualizando Parámetros del Sistema"));
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1"));
    imagen->setPixmap(Imagenes::Llave(32));
    auto* texto = new QLabel(QStringLiteral("El programa actualizador está efectuando modificaciones en el sistema "
                                            "QYV.  Por favor espere..."),
                             this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setWordWrap(true);
    auto* fila = new QHBoxLayout(this);
    fila->addWidget(imagen);
    fila->addWidget(texto, 1);
    // 5400 twips wide.
    const int ancho = 5400 / ModFuncionesGenerales::TwipsPorPixel;
    // The height follows the wrapped text at that width when the layout reports one, otherwise the
    // size hint's.
    setFixedSize(ancho, heightForWidth(ancho) > 0 ? heightForWidth(ancho) : sizeHint().height());
}

void frmMensajeInicio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the modal loop runs, the window paints and goes.
    QMetaObject::invokeMethod(this, &frmMensajeInicio::Form_Activate, Qt::QueuedConnection);
}

void frmMensajeInicio::Form_Activate()
{
    QCoreApplication::processEvents();
    done(QDialog::Accepted);
}
