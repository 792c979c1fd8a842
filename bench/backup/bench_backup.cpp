// Backs up an installation whose largest table holds 400 000 rows through
// the shell's backup (table files and archive), and restores it through the
// shell's restore (extraction, checks, every table put back in one
// transaction), each in a fresh process; compares with the sqlite3 tool
// dumping the same tables (.dump) and loading the dump into a new database.
// Goals: each run's peak memory < 100 MB; backup and restore together take
// at most twice the processor time of the dump and the load, and twice its
// instructions (Medida.h), counted on an installation of a tenth of the rows
// (costs grow in a straight line, and cachegrind runs some fifty times
// slower). Exits 1 when a goal is missed.

#include "ContextoShell.h"
#include "Installer.h"
#include "Medida.h"
#include "ModBackup.h"
#include "frmBackup.h"
#include "frmRestaurar.h"
#include "update/Module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString Ruc = QStringLiteral("20512345675");
constexpr int FilasMayores = 400000;
constexpr int FilasContadas = 40000;

QString Base(const QString& raiz) { return raiz + QLatin1Char('/') + install::InstallSettings::delivered().databaseName; }
QString Copias(const QString& raiz) { return raiz + QStringLiteral("/COPIAS/"); }

void Abre(ContextoShell& contexto, const QString& raiz)
{
    contexto.RutaSistema = raiz + QStringLiteral("/");
    contexto.RutaTemporal = raiz + QStringLiteral("/TMP/");
    contexto.CarpetaTemporal = raiz + QStringLiteral("/TMP");
    contexto.Conexion.open(Base(raiz));
    contexto.UsuarioActivo = install::InstallSettings::delivered().adminUser;
}

// Rows as a year of books holds them: `mayores` vouchers and their amounts,
// the parties and the tourists of the exports in proportion, of one
// declarant.
void Llena(ContextoShell& contexto, int mayores)
{
    db::Connection& base = contexto.Conexion;
    const QString filas = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                "VALUES (6, ?, ?, 'COMERCIAL ANDINA S.A.C.', 2)"),
                 {Ruc, contexto.UsuarioActivo});
    base.begin();
    base.execute(filas.arg(mayores) + QStringLiteral(
        "INSERT INTO COMP_VTA SELECT 6, ?, printf('2015%02d', i % 12 + 1), CASE i % 2 WHEN 0 THEN 'C' ELSE 'V' END, "
        "'01', '01', printf('F%03d', i % 50), printf('%08d', i), printf('2015-%02d-%02d', i % 12 + 1, i % 28 + 1), "
        "'02', '6', printf('20%09d', (i * 7919) % 1000000000), i, '0', '0', CASE i % 9 WHEN 0 THEN '1' ELSE '0' END, "
        "NULL, NULL, NULL, printf('%06d', (i * 37) % 1000000) FROM n"),
        {Ruc});
    base.execute(filas.arg(mayores) + QStringLiteral(
        "INSERT INTO VAL_OPE_IMP SELECT 6, ?, printf('2015%02d', i % 12 + 1), i, '01', '01', 'S', "
        "printf('%.2f', (i * 104729 % 1000000) / 100.0), '0.00', printf('%.2f', (i * 104729 % 1000000) * 0.0018), "
        "'0.00', printf('%06d', (i * 41) % 1000000) FROM n"),
        {Ruc});
    base.execute(filas.arg(mayores / 20) + QStringLiteral(
        "INSERT INTO PROVEEDOR SELECT 6, ?, '02', '6', printf('20%09d', i * 7919), NULL, NULL, NULL, NULL, "
        "printf('PROVEEDORA NUMERO %d E.I.R.L.', i), '0', printf('%06d', (i * 43) % 1000000) FROM n"),
        {Ruc});
    base.execute(filas.arg(mayores / 8) + QStringLiteral(
        "INSERT INTO F0463TURISTA SELECT ?, '201512', '0463', printf('2015%02d', i % 12 + 1), i, printf('P%08d', i), "
        "6, '01', 'F001', printf('%08d', i), 'GARCÍA', 'NÚÑEZ', 'MARÍA', 'JOSÉ', 'US', "
        "printf('2015-%02d-01', i % 12 + 1), printf('2015-%02d-02', i % 12 + 1), printf('2015-%02d-09', i % 12 + 1), "
        "(i % 500) + 0.5, 7, 1, 'SI', ?, '2015-12-31 18:45:00', printf('%06d', (i * 47) % 1000000) FROM n"),
        {Ruc, contexto.UsuarioActivo});
    base.commit();
}

// The password window is answered as the user would.
class Confirma : public medida::SinVentanas {
public:
    explicit Confirma(ContextoShell& contexto) : contexto_(contexto) {}
    int modal(QDialog&) override
    {
        contexto_.ClaveConfirmada = true;
        return QDialog::Accepted;
    }

private:
    ContextoShell& contexto_;
};

int Respalda(const QString& raiz)
{
    ContextoShell contexto;
    Abre(contexto, raiz);
    medida::SinVentanas cajas;
    ui::setResponder(&cajas);
    frmBackup ventana(contexto, nullptr);
    ventana.Pone_Carpeta(Copias(raiz));
    const bool hecho = ventana.Genera_Backup(Copias(raiz));
    return hecho && cajas.cajas == 0 ? 0 : 1;
}

int Restaura(const QString& raiz)
{
    ContextoShell contexto;
    Abre(contexto, raiz);
    Confirma cajas(contexto);
    ui::setResponder(&cajas);
    frmRestaurar ventana(contexto, nullptr);
    ventana.Pone_Carpeta(Copias(raiz));
    ventana.findChild<QListWidget*>(QStringLiteral("flListaFiles"))->setCurrentRow(0);
    const bool hecho = ventana.Restaura_Copia(Copias(raiz));
    return hecho && cajas.cajas == 0 ? 0 : 1;
}

// The catalogued tables that the installation has: what both sides copy.
QStringList Tablas(ContextoShell& contexto)
{
    QStringList nombres;
    for (const ModBackup::TablaRespaldo& tabla : ModBackup::Lee_Catalogo(contexto)) {
        if (contexto.Conexion.hasTable(tabla.nombre))
            nombres << tabla.nombre;
    }
    return nombres;
}

// An installation filled with `mayores` rows in its largest table, and the
// runs measured on it: backup, restore, sqlite3's dump and its load.
class Instalacion {
public:
    explicit Instalacion(int mayores)
    {
        medida::avance(QStringLiteral("filling an installation of %1 rows").arg(mayores));
        qputenv("WINDIR", QFile::encodeName(raiz_ + QStringLiteral("/WINDOWS")));
        QDir().mkpath(raiz_ + QStringLiteral("/WINDOWS"));
        install::createInstallation(raiz_);
        QDir().mkpath(Copias(raiz_));
        medida::SinVentanas cajas;
        ui::setResponder(&cajas);
        ContextoShell contexto;
        Abre(contexto, raiz_);
        Module1::Actualiza_Base(contexto);
        Abre(contexto, raiz_);
        Llena(contexto, mayores);
        tablas_ = Tablas(contexto);
        ui::setResponder(nullptr);
    }

    std::vector<std::function<medida::Consumo()>> lados() const
    {
        const QString volcado = raiz_ + QStringLiteral("/volcado.sql");
        const QString nueva = raiz_ + QStringLiteral("/nueva.db");
        const QString raiz = raiz_;
        const QString dump = QStringLiteral(".dump ") + tablas_.join(QLatin1Char(' '));
        return {
            [raiz] {
                for (const QString& viejo : QDir(Copias(raiz)).entryList(QDir::Files))
                    QFile::remove(Copias(raiz) + viejo);
                return medida::ejecutaSubcomando({QStringLiteral("respalda"), raiz});
            },
            [raiz] { return medida::ejecutaSubcomando({QStringLiteral("restaura"), raiz}); },
            [raiz, dump, volcado] { return medida::ejecuta(QStringLiteral("sqlite3"), {Base(raiz), dump}, {}, volcado); },
            [nueva, volcado] {
                QFile::remove(nueva);
                return medida::ejecuta(QStringLiteral("sqlite3"), {nueva}, volcado);
            },
        };
    }

private:
    QTemporaryDir carpeta_;
    QString raiz_ = carpeta_.path();
    QStringList tablas_;
};

int Compara()
{
    bool todas = true;
    {
        const Instalacion cronometrada(FilasMayores);
        const std::vector<medida::Consumo> consumo = medida::medianas(cronometrada.lados());
        medida::detalla("backup (table files and archive)", consumo[0]);
        medida::detalla("restore (extract, check, put back)", consumo[1]);
        medida::detalla("sqlite3 .dump of the same tables", consumo[2]);
        medida::detalla("sqlite3 loading the dump", consumo[3]);
        const double proporcion =
            medida::proporcion(medida::suma(consumo[0], consumo[1]), medida::suma(consumo[2], consumo[3]));
        todas &= medida::informa("backup peak memory", consumo[0].memoriaMB, "MB", "< 100", consumo[0].memoriaMB < 100);
        todas &= medida::informa("restore peak memory", consumo[1].memoriaMB, "MB", "< 100", consumo[1].memoriaMB < 100);
        todas &= medida::informaTiempo("backup + restore / sqlite3 dump + load", proporcion, "x", "<= 2",
                                       proporcion <= 2);
    }
    const Instalacion contada(FilasContadas);
    const std::vector<double> instrucciones = medida::instrucciones(contada.lados());
    const QByteArray meta = "backup + restore / sqlite3, instructions (" + QByteArray::number(FilasContadas) + " rows)";
    todas &= medida::informaInstrucciones(meta.constData(), instrucciones[0] + instrucciones[1],
                                          instrucciones[2] + instrucciones[3], 2);
    return todas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() == 3 && argumentos[1] == QLatin1String("respalda"))
        return Respalda(argumentos[2]);
    if (argumentos.size() == 3 && argumentos[1] == QLatin1String("restaura"))
        return Restaura(argumentos[2]);
    std::printf("backup and restore of %d rows in the largest table\n", FilasMayores);
    return Compara();
}
