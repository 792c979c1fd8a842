/*
 * Sets up and takes down what every exporter test shares, and adds helpers that write catalogue
 * and placeholder rows. The constructor points the window registry at the test's own temporary
 * folder, turns a program end into a thrown runtime::ProgramEnded, stores the administrator as
 * SysUser and opens the test's connection. The destructor withdraws the shell's entry and clears
 * both overrides for the next test.
 */
#include "TamblinTest.h"

#include "runtime/ProgramEnd.h"
#include "update/Module1.h"
#include "window/WindowRegistry.h"

namespace prueba {

namespace {
const QString IdShell = QStringLiteral("shell");
}

TamblinTest::TamblinTest()
{
    window::setRegistryFolderForTests(carpetaRegistro.path());
    // A test can then catch the program's end as an exception carrying the exit code instead of
    // the process stopping.
    runtime::setEndHandler([](int codigo) { throw runtime::ProgramEnded(codigo); });
    instalacion.setIni(QStringLiteral("SysUser"), Administrador);
    base = instalacion.connect();
}

TamblinTest::~TamblinTest()
{
    window::withdraw(IdShell);
    window::setRegistryFolderForTests(QString());
    runtime::setEndHandler({});
}

void TamblinTest::publicaShell(const QString& usuario, bool visible)
{
    window::publish(IdShell, QStringLiteral("Torvelin - JXW"), visible, usuario);
}

void TamblinTest::param(const QString& numero, const QString& argumento, const QString& funcion)
{
    // Under INSERT OR REPLACE, a row clashing on a unique key of PARAM replaces the old one
    // instead of failing.
    base.execute(QStringLiteral("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                "VALUES (?, ?, ?, '')"),
                 {numero, argumento, funcion});
}

void TamblinTest::actualizada(std::initializer_list<std::pair<QString, const char*>> declarantes)
{
    instalacion.prepare(contexto, Administrador);
    Module1::Actualiza_Base(contexto);
    instalacion.prepare(contexto, Administrador);
    // The update's declarants are deleted so CONT holds exactly the ones given, each with document
    // type 6 and owned by the administrator.
    base.execute(QStringLiteral("DELETE FROM CONT"));
    for (const auto& [ruc, nombre] : declarantes)
        base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                    "VALUES (6, ?, ?, ?, 2)"),
                     {ruc, Administrador, s(nombre)});
}

void TamblinTest::filaCualquiera(const QString& tabla, std::initializer_list<std::pair<const char*, QString>> valores)
{
    db::Recordset fila = base.newRecord(tabla);
    const QVector<db::Field> columnas = fila.columns();
    for (int i = 0; i < columnas.size(); ++i) {
        // Text and memo columns get "1", dates 2 May 2016 and every other type 1; valores then
        // overwrite by column name.
        switch (columnas[i].type) {
        case db::FieldType::Text:
        case db::FieldType::Memo: fila.setValue(i, QStringLiteral("1")); break;
        case db::FieldType::DateTime: fila.setValue(i, QDate(2016, 5, 2)); break;
        default: fila.setValue(i, 1); break;
        }
    }
    for (const auto& [columna, valor] : valores)
        fila.setValue(QString::fromLatin1(columna), valor);
    base.insert(tabla, fila);
}

ui::MessageBoxRequest ultimaCaja(const RecordingResponder& responder)
{
    return responder.boxes().isEmpty() ? ui::MessageBoxRequest{} : responder.boxes().last();
}

} // namespace prueba
