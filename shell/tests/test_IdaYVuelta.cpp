// A backup taken through the backup window and put back through the restore
// window onto a fresh installation gives back every row of every table it
// carries, as an ordinary user and as an administrator.
//
// The only differences allowed are those of the table files' line format:
// - a date-time cell keeps its date and loses its time of day;
// - an empty text may come back Null (an empty field is read as Null);
// - yes/no and decimal cells are written as empty fields and come back Null
//   (the delivered tables have none).
// Rows that carry a record check code still pass it after the restore.

#include "ShellPrueba.h"

#include "CheckCode.h"
#include "ModBackup.h"
#include "frmBackup.h"
#include "frmRestaurar.h"
#include "update/Module1.h"
#include "values/Values.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

const QString Ruc1 = QStringLiteral("20512345675");
const QString Ruc2 = QStringLiteral("20100066603");
const QString RucAjeno = QStringLiteral("20999999999");
const QString Usuario = QStringLiteral("USU01");
const QString Administrador = QStringLiteral("TRUVELOK");

struct DeclaranteDePrueba {
    QString ruc;
    QString usuario;
};
const DeclaranteDePrueba Declarantes[] = {{Ruc1, Usuario}, {Ruc2, Usuario}, {RucAjeno, QStringLiteral("USU02")}};

// A whole installation: the delivered database and one run of the
// data-update program, which adds its own tables.
void Actualiza(const TestInstallation& instalacion, ContextoShell& contexto)
{
    instalacion.prepare(contexto);
    Module1::Actualiza_Base(contexto);
    instalacion.prepare(contexto);
}

void Agrega_Usuario_En(ContextoShell& contexto, const QString& usuario, const QString& clave)
{
    contexto.Conexion.execute(
        QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, ?, 1, 1)"),
        {usuario, crypto::hashPassword(clave)});
}

bool Es_Codigo_De_Control(const QString& columna)
{
    return columna.compare(QLatin1String("cNumero"), Qt::CaseInsensitive) == 0
        || columna.compare(QLatin1String("num_control"), Qt::CaseInsensitive) == 0;
}

// The columns a check code covers as its key, from the catalogue row.
int Columnas_Clave(ContextoShell& contexto, const QString& tabla)
{
    const QString funcion = contexto.Conexion
                                .scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = '996' AND "
                                                       "trim(substr(Funcion, 1, 15)) = ?"),
                                        {tabla})
                                .toString()
                                .trimmed();
    return funcion.section(QLatin1Char(' '), -1).toInt();
}

QSet<QString> Columnas_De_La_Clave(ContextoShell& contexto, const QString& tabla)
{
    QSet<QString> nombres;
    const db::Recordset filas
        = contexto.Conexion.query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0"), {tabla});
    for (int r = 0; r < filas.recordCount(); ++r)
        nombres << filas.valueAt(r, 0).toString().toUpper();
    return nombres;
}

// A realistic value of a column for row `n` (1 or 2) of a declarant; the
// second row carries the values the format must take care with.
QVariant Valor(const db::Field& columna, int n, int c, bool enClave)
{
    const bool especial = n == 2 && !enClave;
    switch (columna.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo: {
        if (especial && c % 3 == 0)
            return QString();
        const QString texto = especial ? QStringLiteral("%1 Ñandú Pérez ").arg(n)
                                       : QStringLiteral("%1%2ÁREA").arg(n).arg(c);
        return columna.size > 0 ? texto.left(columna.size) : texto;
    }
    case db::FieldType::Byte: return n + c % 5;
    case db::FieldType::Short: return especial ? -(100 + c) : 100 * n + c;
    case db::FieldType::Long:
    case db::FieldType::Counter: return especial ? -(100000 + c) : 100000 * n + c;
    case db::FieldType::Currency:
        return QVariant::fromValue(*Currency::parse(especial ? QStringLiteral("-0.25") : QStringLiteral("1250.5")));
    case db::FieldType::Single: return especial ? 0.5f : 12.25f;
    case db::FieldType::Double: return especial ? -0.125 : 1500.75;
    case db::FieldType::DateTime:
        return n == 2 ? QVariant(QDate(2015, 2, 28)) : QVariant(QDateTime(QDate(2015, 3, 9), QTime(14, 30)));
    default: return {};
    }
}

// Two rows of each declarant in every catalogued table but CLAVES and CONT,
// each with its check code where the table keeps one.
void Llena(ContextoShell& contexto)
{
    for (const DeclaranteDePrueba& d : Declarantes) {
        contexto.Conexion.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                                 "VALUES (6, ?, ?, ?, 2)"),
                                  {d.ruc, d.usuario, QStringLiteral("EMPRESA ") + d.ruc});
    }
    for (const ModBackup::TablaRespaldo& tabla : ModBackup::Lee_Catalogo(contexto)) {
        if (!contexto.Conexion.hasTable(tabla.nombre) || tabla.nombre == QLatin1String("CLAVES")
            || tabla.nombre == QLatin1String("CONT"))
            continue;
        db::Recordset fila = contexto.Conexion.newRecord(tabla.nombre);
        const QVector<db::Field> columnas = fila.columns();
        const ModBackup::ColumnasDeclarante declarante = ModBackup::Columnas_Declarante(columnas);
        ASSERT_TRUE(declarante.existen()) << tabla.nombre.toStdString();
        const QSet<QString> clave = Columnas_De_La_Clave(contexto, tabla.nombre);
        const bool conCodigo = Es_Codigo_De_Control(columnas.last().name);
        for (const DeclaranteDePrueba& d : Declarantes) {
            for (int n = 1; n <= 2; ++n) {
                for (int c = 0; c < columnas.size(); ++c)
                    fila.setValue(c, Valor(columnas[c], n, c, clave.contains(columnas[c].name.toUpper())));
                fila.setValue(declarante.tipo, 6);
                fila.setValue(declarante.numero, d.ruc);
                if (conCodigo) {
                    fila.setValue(int(columnas.size()) - 1, QVariant());
                    fila.setValue(int(columnas.size()) - 1,
                                  ModFuncionesGenerales::Genera_cNumero(fila, Columnas_Clave(contexto, tabla.nombre)));
                }
                contexto.Conexion.insert(tabla.nombre, fila);
            }
        }
    }
}

// The text of a cell as the comparison sees it: a date-time by its date, an
// empty text as Null.
QString Celda(const QVariant& valor)
{
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        return QStringLiteral("<null>");
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(Qt::ISODate);
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(Qt::ISODate);
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return vb::numberText(valor.value<Currency>());
    return valor.toString();
}

// Every row of the table that belongs to one of `rucs`, in a stable order.
QStringList Filas(ContextoShell& contexto, const QString& tabla, const QStringList& rucs)
{
    const db::Recordset filas = contexto.Conexion.query(QStringLiteral("SELECT * FROM ") + tabla);
    const ModBackup::ColumnasDeclarante declarante = ModBackup::Columnas_Declarante(filas.columns());
    QStringList textos;
    for (int r = 0; r < filas.recordCount(); ++r) {
        if (!rucs.contains(filas.valueAt(r, declarante.numero).toString()))
            continue;
        QStringList celdas;
        for (int c = 0; c < filas.fieldCount(); ++c)
            celdas << Celda(filas.valueAt(r, c));
        textos << celdas.join(u'|');
    }
    textos.sort();
    return textos;
}

class IdaYVuelta : public ShellPrueba {
protected:
    IdaYVuelta()
    {
        Reloj(QDateTime(QDate(2015, 3, 9), QTime(9, 0, 0)));
        Actualiza(instalacion, contexto);
        Agrega_Usuario_En(contexto, Usuario, QStringLiteral("U1"));
        Agrega_Usuario_En(contexto, QStringLiteral("USU02"), QStringLiteral("U2"));
        Llena(contexto);
        EXPECT_TRUE(carpeta.isValid());
    }

    // A whole-user backup of `usuario` into `carpeta`, through the window.
    void Respalda(const QString& usuario)
    {
        contexto.UsuarioActivo = usuario;
        frmBackup ventana(contexto, nullptr);
        ventana.Form_Load();
        ventana.show();
        ventana.Pone_Carpeta(carpeta.path());
        respuestas.nextAnswer(ui::Answer::Yes);
        QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
        ASSERT_FALSE(respuestas.boxes().isEmpty());
        ASSERT_EQ(respuestas.boxes().last().text, QStringLiteral("El backup ha terminado satisfactoriamente."));
        respuestas.clear();
    }

    // Restores the backup of `carpeta` onto `destino` as `usuario`.
    void Restaura(ContextoShell& destino, const QString& usuario, const QString& clave)
    {
        destino.UsuarioActivo = usuario;
        frmRestaurar ventana(destino, nullptr);
        ventana.Form_Load();
        ventana.show();
        ventana.Pone_Carpeta(carpeta.path());
        ventana.findChild<QListWidget*>(QStringLiteral("flListaFiles"))->setCurrentRow(0);
        respuestas.nextAnswer(ui::Answer::Ok);
        respuestas.onNextModal([clave](QDialog& dialogo) {
            dialogo.show();
            QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("Txtclave")), clave);
            static_cast<FrmClave&>(dialogo).cmdAceptar_Click();
            return dialogo.result();
        });
        QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
        ASSERT_FALSE(respuestas.boxes().isEmpty());
        ASSERT_EQ(respuestas.boxes().last().text,
                  QStringLiteral("La restauración de la información ha terminado satisfactoriamente."));
    }

    // Every table the backup carries holds the same rows of `rucs` in both
    // installations, and the restored rows pass their check codes.
    void Compara(ContextoShell& destino, const QStringList& rucs)
    {
        int comparadas = 0;
        for (const ModBackup::TablaRespaldo& tabla : ModBackup::Lee_Catalogo(contexto)) {
            if (!contexto.Conexion.hasTable(tabla.nombre) || tabla.nombre == QLatin1String("CLAVES"))
                continue;
            const QStringList origen = Filas(contexto, tabla.nombre, rucs);
            EXPECT_EQ(origen.size(), tabla.nombre == QLatin1String("CONT") ? rucs.size() : 2 * rucs.size())
                << tabla.nombre.toStdString();
            EXPECT_EQ(Filas(destino, tabla.nombre, rucs), origen) << tabla.nombre.toStdString();
            ++comparadas;

            const db::Recordset restauradas = destino.Conexion.query(QStringLiteral("SELECT * FROM ") + tabla.nombre);
            if (!Es_Codigo_De_Control(restauradas.columns().last().name))
                continue;
            db::Recordset fila = restauradas;
            for (fila.moveFirst(); !fila.eof(); fila.moveNext()) {
                EXPECT_EQ(ModFuncionesGenerales::Genera_cNumero(fila, Columnas_Clave(destino, tabla.nombre)),
                          fila.value(fila.fieldCount() - 1).toString())
                    << tabla.nombre.toStdString() << " row " << fila.position();
            }
        }
        // The delivered catalogue and the data-update program's tables.
        EXPECT_GE(comparadas, 25);
    }

    QTemporaryDir carpeta;
};

TEST_F(IdaYVuelta, AnOrdinaryUsersBackupBringsBackEveryRowOfHisDeclarants)
{
    Respalda(Usuario);
    TestInstallation nueva;
    ContextoShell destino;
    Actualiza(nueva, destino);
    Agrega_Usuario_En(destino, Usuario, QStringLiteral("U1"));
    Restaura(destino, Usuario, QStringLiteral("U1"));
    Compara(destino, {Ruc1, Ruc2});
    // Nothing of the other user's declarant travels.
    EXPECT_EQ(destino.Conexion.scalar(QStringLiteral("SELECT count(*) FROM F0463TURISTA WHERE num_doc_id_d = ?"),
                                      {RucAjeno})
                  .toInt(),
              0);
}

TEST_F(IdaYVuelta, AnAdministratorsBackupBringsBackEveryRow)
{
    Respalda(Administrador);
    TestInstallation nueva;
    ContextoShell destino;
    Actualiza(nueva, destino);
    Restaura(destino, Administrador, QStringLiteral("truvelok"));
    Compara(destino, {Ruc1, Ruc2, RucAjeno});
}

} // namespace
