// Packs a declaration whose table files total 50 MB through the submission
// preparer's own packing (zip and encryption of each file, the final
// archive, its digest and name) and compares the processor time with zip,
// openssl enc -aes-256-cbc and sha1sum doing the same on copies of the same
// files. Goals: packing / tools <= 1.5; peak memory < 200 MB. Each side
// keeps its quickest of a few runs. Exits 1 when a goal is missed.

#include "ContextoPakrun.h"
#include "Installer.h"
#include "Medida.h"
#include "PrepararEnvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using medida::cpuDeHijos;
using medida::cpuPropio;

const ModPreparaEnvio::Declaracion Decl{QStringLiteral("0463"), QStringLiteral("202311"), QStringLiteral("06"),
                                        QStringLiteral("20512345671"), QStringLiteral("0")};
const QStringList Extensiones = {QStringLiteral("SER"), QStringLiteral("TUR"), QStringLiteral("PTU"),
                                 QStringLiteral("CON"), QStringLiteral("TXT")};
constexpr qint64 Total = 50LL * 1024 * 1024;

// Lines of a table file: repeated but varied, as rows of a register are.
void escribe(const QString& ruta, qint64 bytes, int semilla)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(ruta));
    qint64 escritos = 0;
    for (int i = 0; escritos < bytes; ++i) {
        const QByteArray linea = QStringLiteral("20512345671|202311|0463|202311|%1|6|%2|US|CLIENTE %3 LLC|%4.%5|001|"
                                                "OP%6|02|20231120|TRUVELOK|20231120|%7|\r\n")
                                     .arg(i)
                                     .arg(i % 17, 2, 10, QLatin1Char('0'))
                                     .arg((i * 7919 + semilla) % 5000)
                                     .arg((i * 104729) % 1000000)
                                     .arg(i % 100, 2, 10, QLatin1Char('0'))
                                     .arg(i * 31 + semilla)
                                     .arg((i * 37) % 1000000, 6, 10, QLatin1Char('0'))
                                     .toLatin1();
        archivo.write(linea);
        escritos += linea.size();
    }
}

void archivos(const QString& carpeta)
{
    for (int i = 0; i < Extensiones.size(); ++i)
        escribe(carpeta + QStringLiteral("0463202311.") + Extensiones[i], Total / Extensiones.size(), i);
}

void corre(const QString& programa, const QStringList& argumentos, const QString& carpeta)
{
    QProcess proceso;
    proceso.setWorkingDirectory(carpeta);
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0)
        qFatal("%s failed", qPrintable(programa));
}

struct Tiempos {
    double propio = 0;
    double herramientas = 0;
};

Tiempos mide()
{
    QTemporaryDir raiz;
    const QString sistema = raiz.path() + QStringLiteral("/");
    const QString base = sistema + QStringLiteral("jxw.db");
    install::createDatabase(base);
    ContextoPakrun contexto;
    contexto.Conexion.open(base);
    contexto.RutaSistema = sistema;
    contexto.RutaTemporal = sistema + QStringLiteral("TMP/");
    const QString destino = sistema + QStringLiteral("ENVIOS/");
    const QString herramientas = sistema + QStringLiteral("HERR/");
    for (const QString& carpeta : {contexto.RutaTemporal, destino, herramientas})
        QDir().mkpath(carpeta);
    contexto.Conexion.execute(QStringLiteral("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, "
                                             "Casilla, I_VALOR) VALUES (6, ?, '202311', '0463', 0, '721', '2.5')"),
                              {Decl.ruc});
    archivos(contexto.RutaTemporal);
    archivos(herramientas);
    const QString clave = ModPreparaEnvio::Clave_Declaracion(Decl);

    Tiempos t;
    double inicio = cpuPropio();
    for (const QString& extension : Extensiones) {
        ModPreparaEnvio::Empaqueta_Archivo(contexto.RutaTemporal + QStringLiteral("0463202311_") + extension
                                               + QStringLiteral(".ZIP"),
                                           contexto.RutaTemporal + QStringLiteral("0463202311.") + extension, clave);
    }
    const QString final = ModPreparaEnvio::Archivo_Final(contexto, Decl, QString(), destino);
    t.propio = cpuPropio() - inicio;
    if (!QFile::exists(final))
        qFatal("no final archive");

    const QString claveHex = QString::fromLatin1(clave.toLatin1().toHex());
    inicio = cpuDeHijos();
    for (const QString& extension : Extensiones) {
        const QString texto = QStringLiteral("0463202311.") + extension;
        const QString zip = QStringLiteral("0463202311_") + extension + QStringLiteral(".ZIP");
        corre(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-3"), zip, texto}, herramientas);
        corre(QStringLiteral("openssl"),
              {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), claveHex,
               QStringLiteral("-iv"), QStringLiteral("00000000000000000000000000000000"), QStringLiteral("-in"), zip,
               QStringLiteral("-out"), texto},
              herramientas);
        QFile::remove(herramientas + zip);
    }
    corre(QStringLiteral("zip"),
          QStringList{QStringLiteral("-q"), QStringLiteral("-3"), QStringLiteral("final.zip")}
              + QDir(herramientas).entryList({QStringLiteral("0463202311.*")}),
          herramientas);
    corre(QStringLiteral("sha1sum"), {QStringLiteral("final.zip")}, herramientas);
    t.herramientas = cpuDeHijos() - inicio;
    contexto.Conexion.close();
    return t;
}

bool informa(const char* nombre, double valor, const char* unidad, const char* meta, bool cumple)
{
    std::printf("  %-34s %10.2f %-3s goal %-7s %s\n", nombre, valor, unidad, meta, cumple ? "met" : "MISSED");
    return cumple;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);

    Tiempos mejor = mide();
    for (int vez = 1; vez < 3; ++vez) {
        const Tiempos otro = mide();
        mejor.propio = std::min(mejor.propio, otro.propio);
        mejor.herramientas = std::min(mejor.herramientas, otro.herramientas);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double memoria = double(uso.ru_maxrss) / 1024.0;

    std::printf("bench_submission: packing of 50 MB of table files\n");
    std::printf("  processor time: packing %.2f s, zip + openssl + sha1sum %.2f s\n", mejor.propio,
                mejor.herramientas);
    bool cumple = true;
    const double proporcion = mejor.propio / mejor.herramientas;
    cumple &= informa("packing / tools", proporcion, "", "<= 1.5", proporcion <= 1.5);
    cumple &= informa("peak memory", memoria, "MB", "< 200", memoria < 200);
    cumple &= informa("boxes shown", sinVentanas.cajas, "", "0", sinVentanas.cajas == 0);
    ui::setResponder(nullptr);
    return cumple ? 0 : 1;
}
