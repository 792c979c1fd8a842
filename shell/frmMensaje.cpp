#include "frmMensaje.h"

#include "Imagenes.h"
#include "Main000.h"
#include "Ventanas.h"
#include "db/Connection.h"
#include "ui/MsgBox.h"

#include <QHBoxLayout>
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
    Compacta();
    close();
}

void frmMensaje::Compacta()
{
    try {
        db::Connection::compact(contexto_.ArchivoBase, contexto_.RutaSistema + CopiaCompactada);
    } catch (const db::DbError& error) {
        ui::MsgBox(QStringLiteral("No se pudo compactar la base de datos; se conserva como estaba.\n")
                       + Main000::Mensaje_Falla(error.number(), error.description()),
                   ui::Buttons::Ok, ui::Icon::Critical, windowTitle());
    }
}
