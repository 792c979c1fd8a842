// Opens a stored declaration over a year of vouchers in the declaration
// window (modify mode) on the offscreen platform, from a fresh process to
// the window's first paint, and compares it with the sqlite3 shell running
// the same statements on the same rows in one transaction: the emptying of
// the work tables, the copies of the stored rows into them and the two
// voucher lists. The statements are the window's own, recorded from a run
// that is not measured, with their values in place.
// Goals at 100 000 lines: window / sqlite3 <= 2; peak memory < 150 MB;
// 100 000 lines cost at most 11 times 10 000 in instructions, and the time
// grows at most 1.1 times as fast as sqlite3's. Exits 1 when one is missed.

#include "BarradeEstadoQYV.h"
#include "Declaracion463.h"
#include "Medida.h"
#include "frm463.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

// Stops the wait at the window's first paint.
class PrimeraPintura : public QObject {
public:
    bool pintada = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            pintada = true;
        return QObject::eventFilter(objeto, evento);
    }
};

// The statements the shell repeats: the work tables emptied and filled, and
// the voucher lists; with their values written in.
struct Registro {
    QFile archivo;

    static int traza(unsigned tipo, void* contexto, void* sentencia, void*)
    {
        if (tipo != SQLITE_TRACE_STMT)
            return 0;
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(sentencia));
        if (!sql)
            return 0;
        const QByteArray texto(sql);
        sqlite3_free(sql);
        const bool copia = texto.startsWith("DELETE FROM") || texto.startsWith("INSERT INTO");
        const bool lista = texto.startsWith("SELECT") && texto.contains(" UNION ALL ");
        if (copia || lista)
            static_cast<Registro*>(contexto)->archivo.write(texto + ";\n");
        return 0;
    }
};

// The measured run: the window as the declaration list opens it.
int abreVentana(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);

    ContextoExp contexto;
    contexto.Conexion.open(QString::fromLocal8Bit(argv[2]));
    Registro registro;
    if (argc > 3) {
        registro.archivo.setFileName(QString::fromLocal8Bit(argv[3]));
        if (!registro.archivo.open(QIODevice::WriteOnly))
            return 3;
        registro.archivo.write("BEGIN;\n");
        sqlite3_trace_v2(contexto.Conexion.handle(), SQLITE_TRACE_STMT, &Registro::traza, &registro);
    }
    contexto.nModo = 2;
    contexto.sRuc = declaracion463::Ruc;
    contexto.sRazonSocial = declaracion463::RazonSocial;
    contexto.sPeriodo = declaracion463::Periodo;
    contexto.nSemana = 0;

    BarradeEstadoQYV barra;
    frm463 ventana(contexto, barra);
    if (!ventana.Form_Load())
        return 2;
    PrimeraPintura pintura;
    ventana.installEventFilter(&pintura);
    ventana.show();
    while (!pintura.pintada)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (registro.archivo.isOpen()) {
        sqlite3_trace_v2(contexto.Conexion.handle(), 0, nullptr, nullptr);
        registro.archivo.write("COMMIT;\n");
    }
    ui::setResponder(nullptr);
    return sinVentanas.cajas == 0 ? 0 : 4;
}

using declaracion463::Muestra;

// The sub-command "prepara": the sample's database, and the statements of a
// run of the window that is not measured, which also leaves the work tables
// as every measured run finds them.
int preparaMuestra(char** argv)
{
    int argc = 1;
    QCoreApplication aplicacion(argc, argv);
    declaracion463::prepara(QString::fromLocal8Bit(argv[2]), QByteArray(argv[4]).toInt());
    medida::ejecutaSubcomando({QStringLiteral("ventana"), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])});
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "ventana") == 0)
        return abreVentana(argc, argv);
    if (argc >= 5 && std::strcmp(argv[1], "prepara") == 0)
        return preparaMuestra(argv);

    QCoreApplication aplicacion(argc, argv);
    return declaracion463::mideMuestras(
        "ventana", "bench_declaracion: declaration window (modify) to first paint, a year of vouchers", "window",
        "sqlite3 copies and lists");
}
