// The voucher list window (FrmRegistro) of a busy month, from a fresh
// process to the first paint of its grid on the offscreen platform, against
// the sqlite3 shell running the list's SELECT on the same rows in the same
// run. The data: a month of mixed purchases (dollar lines with their rates,
// credit notes with references, several destinations) loaded through the
// real import, every voucher of it in the list. Goals: window / sqlite3 <= 2
// and peak memory < 150 MB at 100 000 purchase lines; 10 times the lines
// cost at most 11 times the instructions, and the time grows at most 1.1
// times as fast as sqlite3's. Exits 1 when a goal is missed.
//
// Sub-commands: bench_listas ventana <database>
//               bench_listas prepara <folder> <lines>   (keeps a database to study)

#include "BaseDeCompras.h"
#include "ContextoCyV.h"
#include "FrmRegistro.h"
#include "Medida.h"
#include "ModComprobante.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using medida::Consumo;

constexpr int Pequena = 10000;
constexpr int Grande = 100000;
constexpr int Mes = 12;

QString periodo()
{
    return QStringLiteral("%1%2").arg(comprobantes::Anio).arg(Mes, 2, 10, QLatin1Char('0'));
}

void preparaContexto(ContextoCyV& contexto)
{
    contexto.sRuc = comprobantes::Ruc;
    contexto.sNombre = comprobantes::Nombre;
    contexto.sPeriodo = periodo();
    contexto.sOpcion = QStringLiteral("3");
}

// Ends the event loop once the grid has been painted for the first time.
class PrimeraPintura : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && !pintada) {
            pintada = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objeto, evento);
    }
    bool pintada = false;
};

// The sub-command: the window opened on the month, to its first paint.
int ventana(const QString& base)
{
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);
    ContextoCyV contexto;
    contexto.Conexion.open(base);
    preparaContexto(contexto);
    FrmRegistro registro(contexto, nullptr);
    auto* grilla = registro.findChild<QTableView*>(QStringLiteral("GrdRegistroC"));
    PrimeraPintura pintura;
    grilla->viewport()->installEventFilter(&pintura);
    registro.Form_Load();
    registro.show();
    // A grid never painted fails the run rather than hang it.
    QTimer::singleShot(std::chrono::minutes(5), qApp, &QCoreApplication::quit);
    QApplication::exec();
    const QString cuenta = registro.findChild<QLabel*>(QStringLiteral("lblNumRec"))->text();
    std::fprintf(stderr, "%s\n", qPrintable(cuenta));
    ui::setResponder(nullptr);
    return pintura.pintada && sinVentanas.cajas == 0 ? 0 : 1;
}

// The list's statement as the shell runs it: the values written in place of
// the parameters (the benchmark's own constants).
QString consultaShell()
{
    ContextoCyV contexto;
    preparaContexto(contexto);
    const SentenciaSQL sentencia = ModComprobante::Sentencia_Registro(contexto);
    QString texto;
    int parametro = 0;
    for (const QChar c : sentencia.texto) {
        if (c == QLatin1Char('?'))
            texto += QLatin1Char('\'') + sentencia.parametros.at(parametro++).toString() + QLatin1Char('\'');
        else
            texto += c;
    }
    return texto + QLatin1Char(';');
}

// A database whose month holds `lineas` purchase lines, loaded through the import.
QString creaBase(const QString& carpeta, int lineas)
{
    qint64 numero = 1;
    return comprobantes::baseDeCompras(
        carpeta, {{QStringLiteral("C"), periodo(),
                   comprobantes::detalle::archivoDelMes(true, comprobantes::Anio, Mes, lineas, 0, numero)}});
}

struct Medicion {
    Consumo ventana;
    Consumo shell;
    // The window's, then on the small size sqlite3's.
    std::vector<double> instrucciones;
};

Medicion mide(int lineas)
{
    QTemporaryDir carpeta;
    const QString base = creaBase(carpeta.path(), lineas);
    const QString consulta = consultaShell();
    const std::vector<std::function<Consumo()>> lados = {
        [&] { return medida::ejecutaSubcomando({QStringLiteral("ventana"), base}); },
        [&] { return medida::ejecuta(QStringLiteral("sqlite3"), {base, consulta}); },
    };
    const std::vector<Consumo> medianas = medida::medianas(lados);
    const QByteArray tamano = QString::number(lineas).toLatin1();
    medida::detalla(("list window to first paint, " + tamano).constData(), medianas[0]);
    medida::detalla(("sqlite3, its SELECT, " + tamano).constData(), medianas[1]);
    return {medianas[0], medianas[1], medida::instrucciones(lineas == Pequena ? lados : decltype(lados){lados[0]})};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "ventana") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication aplicacion(argc, argv);
        return ventana(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication aplicacion(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "prepara") == 0) {
        std::printf("%s\n", qPrintable(creaBase(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt())));
        return 0;
    }

    std::printf("bench_listas: purchases list window of a month, fresh process to first paint\n");
    const Medicion pequena = mide(Pequena);
    const Medicion grande = mide(Grande);

    const medida::DosTamanos tamanos{pequena.ventana, pequena.shell, grande.ventana, grande.shell,
                                     pequena.instrucciones.at(0), grande.instrucciones.at(0)};
    const bool todas = medida::informaAnio("window / sqlite3", tamanos, pequena.instrucciones.at(1), 2);
    return todas ? 0 : 1;
}
