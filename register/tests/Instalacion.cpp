/*
 * Sets up the shared fixture for the register's tests. The constructor points the window registry
 * at the test's temporary folder, turns a program end into a thrown runtime::ProgramEnded, and
 * opens the fixture's own connection to the installation. The destructor undoes each of these and
 * also clears any clock override a test left behind. The remaining helpers write fixture rows
 * through that connection with bound parameters, and count the rows a declarant owns, optionally
 * within one period. prepara must still be called by the test itself to load the configuration.
 */
#include "Instalacion.h"

#include "ModCyV.h"
#include "clock/Clock.h"
#include "runtime/ProgramEnd.h"
#include "window/WindowRegistry.h"

namespace prueba {

namespace {
// The id under which publicaShell publishes the shell and the destructor withdraws it.
const QString IdShell = QStringLiteral("shell");
}

RegistroTest::RegistroTest()
{
    // The members are built before this body runs, so the temporary folder already exists when the
    // registry is pointed at it.
    window::setRegistryFolderForTests(carpetaRegistro.path());
    // Any call that ends the program reaches the test as a ProgramEnded exception carrying the
    // exit code, so the test can catch it.
    runtime::setEndHandler([](int codigo) { throw runtime::ProgramEnded(codigo); });
    // The connection is opened here, before any prepara call, so the row helpers can be used in
    // any test, prepared or not.
    base = instalacion.connect();
}

RegistroTest::~RegistroTest()
{
    // The withdraw runs even when no shell was published. It comes before the folder reset, while
    // the registry still points at the test's folder.
    window::withdraw(IdShell);
    window::setRegistryFolderForTests(QString());
    runtime::setEndHandler({});
    // Tests fix the clock with setForTests; an empty function clears that override so the next
    // test sees the real time.
    sysclock::setForTests({});
}

void RegistroTest::publicaShell(const QString& usuario)
{
    // The third argument publishes the window as visible, and the last one names the logged-in
    // user, TRUVELOK by default.
    window::publish(IdShell, QStringLiteral("Torvelin - JXW"), true, usuario);
}

void RegistroTest::prepara()
{
    // The installation is prepared with the shared context and the administrator user.
    instalacion.prepare(contexto, Administrador);
}

void RegistroTest::usuario(const QString& nombre, int tipo)
{
    // Every user gets the password 'x' and is marked available. Only the name and the type vary.
    base.execute(QStringLiteral("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, 'x', ?, 1)"),
                 {nombre, tipo});
}

void RegistroTest::declarante(const QString& ruc, const QString& nombre, const QString& usuario)
{
    // The document type is fixed at 6 and the entry type at 2. The bound values follow the column
    // order: ruc, then usuario, then nombre.
    base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                                "VALUES (6, ?, ?, ?, 2)"),
                 {ruc, usuario, nombre});
}

void RegistroTest::periodo(const QString& ruc, const QString& periodo)
{
    // The period row carries the same '000000' cNumero that the voucher rows below use.
    base.execute(QStringLiteral("INSERT INTO DATA_CONTRIB (Tip_doc_d, Doc_id_d, Periodo, cNumero) VALUES (6, ?, ?, '000000')"),
                 {ruc, periodo});
}

void RegistroTest::comprobante(const QString& ruc, const QString& periodo, int correlativo)
{
    // The width pads but never truncates: correlativo 7 gives "F007", while 1234 gives "F1234".
    const QString serie = QStringLiteral("F%1").arg(correlativo, 3, 10, QLatin1Char('0'));
    // This is the voucher header. Everything except ruc, periodo, the series and the correlative
    // is fixed, so vouchers differ only in those.
    base.execute(QStringLiteral("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, "
                                "num_serie_cdp, num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, "
                                "ind_estado, cNumero) VALUES (6, ?, ?, '3', '01', '07', ?, '0000123', '2009-03-10', "
                                "'02', '6', '20444444441', ?, '1', '000000')"),
                 {ruc, periodo, serie, correlativo});
    // This insert and the next two have no column list. They bind ruc, periodo and correlativo to
    // the table's second to fourth columns, by position.
    base.execute(QStringLiteral("INSERT INTO VAL_OPE_IMP VALUES (6, ?, ?, ?, '1', '1', '1', '100.00', '0.00', '19.00', "
                                "'0.00', '000000')"),
                 {ruc, periodo, correlativo});
    base.execute(QStringLiteral("INSERT INTO CDP_REFERENC VALUES (6, ?, ?, ?, '01', 'F001', '0000045', '2009-02-01', "
                                "'0.00', '0.00', '0.000', '50.00', '9.50', '000000')"),
                 {ruc, periodo, correlativo});
    base.execute(QStringLiteral("INSERT INTO FORMA_PAGO VALUES (6, ?, ?, ?, 1, '001', '02', '778899', '2009-03-12', "
                                "'119.00', '000000')"),
                 {ruc, periodo, correlativo});
    // OR REPLACE lets a second voucher of the same period overwrite the counter row instead of
    // failing on its key.
    base.execute(QStringLiteral("INSERT OR REPLACE INTO CORREL_ID VALUES (6, ?, ?, ?)"), {ruc, periodo, correlativo});
    // The period counter is always reset to '00000001', whatever correlativo is.
    base.execute(QStringLiteral("INSERT OR REPLACE INTO CORRELATIVO VALUES (6, ?, ?, '00000001')"), {ruc, periodo});
    // OR IGNORE keeps the first party row for a declarant, so later vouchers of the same ruc add
    // nothing here.
    base.execute(QStringLiteral("INSERT OR IGNORE INTO PROVEEDOR VALUES (6, ?, '02', '6', '20444444441', '', '', '', '', "
                                "'DISTRIBUIDORA NORTE S.A.', '1', '000000')"),
                 {ruc});
}

void RegistroTest::param(const QString& numero, const QString& argumento, const QString& funcion)
{
    // OR REPLACE lets a test redefine a parameter that already exists under the same number and
    // argument.
    base.execute(QStringLiteral("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')"),
                 {numero, argumento, funcion});
}

int RegistroTest::filas(const QString& tabla, const QString& ruc)
{
    // A table name cannot be a bound parameter, so it is quoted and concatenated. The ruc stays
    // bound.
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::Connection::quoteIdentifier(tabla)
                           + QStringLiteral(" WHERE Doc_id_d = ?"),
                       {ruc})
        .toInt();
}

// The same count as above, narrowed to one period as well.
int RegistroTest::filas(const QString& tabla, const QString& ruc, const QString& periodo)
{
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::Connection::quoteIdentifier(tabla)
                           + QStringLiteral(" WHERE Doc_id_d = ? AND Periodo = ?"),
                       {ruc, periodo})
        .toInt();
}

ui::MessageBoxRequest ultimaCaja(const RecordingResponder& responder)
{
    // constLast must not be called on an empty list, so the check comes first.
    return responder.boxes().isEmpty() ? ui::MessageBoxRequest{} : responder.boxes().constLast();
}

} // namespace prueba
