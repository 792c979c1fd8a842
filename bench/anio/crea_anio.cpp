// crea_anio <database> <lines>: a new database holding a year of vouchers
// imported from files of <lines> lines (Comprobantes.h); prints how many
// vouchers the import wrote.

#include "Comprobantes.h"
#include "Medida.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    if (argc != 3)
        return 2;
    medida::SinVentanas sinVentanas(QStringLiteral("Archivo transferido satisfactoriamente"));
    ui::setResponder(&sinVentanas);
    QTemporaryDir archivos;
    const comprobantes::Carga carga =
        comprobantes::creaBaseConAnio(QString::fromLocal8Bit(argv[1]), archivos.path(), QByteArray(argv[2]).toInt());
    ui::setResponder(nullptr);
    std::printf("%d\n", carga.transferidos);
    return sinVentanas.cajas == 0 && carga.rechazados == 0 ? 0 : 1;
}
