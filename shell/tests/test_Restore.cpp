// The restore: owner check, declarants of CONT.00, the field split and the
// column values, and the tables put back all or nothing.

#include "ShellPrueba.h"
#include "WindowCheck.h"

#include "ModBackup.h"
#include "ModRestore.h"
#include "frmRestaurar.h"
#include "archive/Archive.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>

namespace {

// Ruc1 belongs to USU01 and RucAjeno to USU02, as the fixture constructor records in CONT.
const QString Ruc1 = QStringLiteral("20512345675");
const QString RucAjeno = QStringLiteral("20999999999");

// Fixture over the restore routines: two users, each with one declarant that has two FORMA_PAGO
// rows, a work folder for the table files, and the list of tables with their scope codes that
// Respalda and Restaura share.
class RestauraRutina : public ShellPrueba {
protected:
    RestauraRutina()
    {
        instalacion.prepare(contexto);
        Agrega_Usuario(QStringLiteral("USU01"), QStringLiteral("U1"));
        Agrega_Usuario(QStringLiteral("USU02"), QStringLiteral("U2"));
        contexto.UsuarioActivo = QStringLiteral("USU01");
        Declarante(Ruc1, QStringLiteral("USU01"));
        Declarante(RucAjeno, QStringLiteral("USU02"));
        // Both declarants get rows with Num_correl 1 and 2, each with Num_corr_pago 1 and an empty
        // Cod_pago; the round trip checks how that empty text returns.
        for (const QString& ruc : {Ruc1, RucAjeno}) {
            for (int n = 1; n <= 2; ++n)
                Ejecuta(QStringLiteral("INSERT INTO FORMA_PAGO (Tip_doc_d, Doc_id_d, Periodo, Num_correl, "
                                       "Num_corr_pago, Cod_pago, Fec_operac, Mto_operac, cNumero) "
                                       "VALUES (6, ?, '201502', ?, 1, '', '2015-02-03', '10.5', 'AB12')"),
                        {ruc, n});
        }
        // Scope U for CLAVES and R for CONT and FORMA_PAGO; the same list drives the backup, the
        // restore and extraction from an archive.
        tablas = {{QStringLiteral("CLAVES"), QStringLiteral("U")},
                  {QStringLiteral("CONT"), QStringLiteral("R")},
                  {QStringLiteral("FORMA_PAGO"), QStringLiteral("R")}};
        // The work folder is the context's temporary path, created here in case it does not exist
        // yet.
        trabajo = contexto.RutaTemporal;
        QDir().mkpath(trabajo);
    }

    void Ejecuta(const QString& sql, const QVariantList& valores = {}) { contexto.Conexion.execute(sql, valores); }

    void Declarante(const QString& ruc, const QString& usuario)
    {
        Ejecuta(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                               "VALUES (6, ?, ?, 'NOMBRE', 2)"),
                {ruc, usuario});
    }

    // Writes raw bytes to a table's file, bypassing the backup, so tests can feed lines the backup
    // itself never writes; a failed ASSERT returns only from this helper.
    void Escribe(const QString& tabla, const QByteArray& texto)
    {
        QFile archivo(ModRestore::Archivo_Tabla(trabajo, tabla));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(texto);
    }

    // Every row of a table, as text, in a stable order.
    QStringList Filas(const QString& tabla)
    {
        // Every column is included, and nulls print as <null> so that they stay distinct from
        // empty text.
        const db::Recordset filas = contexto.Conexion.query(QStringLiteral("SELECT * FROM ") + tabla);
        QStringList textos;
        for (int r = 0; r < filas.recordCount(); ++r) {
            QStringList campos;
            for (int c = 0; c < filas.fieldCount(); ++c) {
                const QVariant v = filas.valueAt(r, c);
                campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            textos << campos.join(u'|');
        }
        // Sorting makes the comparison independent of the order the rows come back in.
        textos.sort();
        return textos;
    }

    void Respalda()
    {
        // The backup covers the single declarant (6, Ruc1), so only that declarant's R rows are
        // written to the files.
        ModBackup::Respaldo respaldo(contexto, {{6, Ruc1}}, false);
        for (const ModBackup::TablaRespaldo& tabla : tablas)
            respaldo.Graba_Tabla(tabla.nombre, ModRestore::Archivo_Tabla(trabajo, tabla.nombre), tabla.alcance);
    }

    void Restaura(bool administrador = false)
    {
        // The declarants come from the CONT file, so Restaura depends on that file being present
        // in the work folder.
        const auto declarantes
            = ModRestore::Lee_Declarantes(contexto, ModRestore::Archivo_Tabla(trabajo, QStringLiteral("CONT")));
        ModRestore::Restaura_Tablas(contexto, trabajo, tablas, declarantes, administrador);
    }

    QList<ModBackup::TablaRespaldo> tablas;
    QString trabajo;
};

TEST_F(RestauraRutina, ARoundTripBringsBackTheDeclarantsRowsAndLeavesOthersAlone)
{
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    const QStringList claves = Filas(QStringLiteral("CLAVES"));
    Respalda();

    // This changes row 1 of both declarants; the restore must undo it for Ruc1 only.
    Ejecuta(QStringLiteral("UPDATE FORMA_PAGO SET Cod_pago = 'X', Mto_operac = '99' WHERE Num_correl = 1"));
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO WHERE Num_correl = 2 AND Doc_id_d = ?"), {Ruc1});
    // A row with no counterpart in the backup; since the expected rows hold only the originals,
    // the restore must remove it.
    Ejecuta(QStringLiteral("INSERT INTO FORMA_PAGO (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago) "
                           "VALUES (6, ?, '201503', 7, 1)"),
            {Ruc1});
    // CLAVES is compared with its state after this change, so the restore leaves this change in
    // place.
    Ejecuta(QStringLiteral("UPDATE CLAVES SET Tipo = 1"));
    const QStringList clavesAntes = Filas(QStringLiteral("CLAVES"));
    Restaura();

    // The empty Cod_pago comes back Null; the other declarant keeps its change.
    QStringList esperadas;
    for (const QString& fila : pagos) {
        QString f = fila;
        // For a Ruc1 row such as ...|1|1||... the empty Cod_pago comes back as null, giving
        // ...|1|1|<null>|...; for RucAjeno's row 1 the update's X and 99 stay in place.
        if (fila.contains(Ruc1))
            f.replace(QStringLiteral("|1|1||"), QStringLiteral("|1|1|<null>|"))
                .replace(QStringLiteral("|2|1||"), QStringLiteral("|2|1|<null>|"));
        else if (fila.contains(QStringLiteral("|1|1||")))
            f.replace(QStringLiteral("|1|1||"), QStringLiteral("|1|1|X|")).replace(QStringLiteral("10.5"), QStringLiteral("99"));
        esperadas << f;
    }
    esperadas.sort();
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), esperadas);
    EXPECT_EQ(Filas(QStringLiteral("CLAVES")), clavesAntes);
    EXPECT_NE(claves, QStringList());
    EXPECT_EQ(Filas(QStringLiteral("CONT")).size(), 2);
}

TEST_F(RestauraRutina, AnOrdinaryUsersTouristAndServiceTablesComeBackByTheirDeclarantColumns)
{
    // Keyed as the tourist and service tables are, under scope "T".
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_TURISTAS (num_doc_id_d TEXT(11), Periodo TEXT(6), cod_tip_doc_d SHORT)"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_TURISTAS VALUES (?, '201502', 6), (?, '201502', 6)"), {Ruc1, RucAjeno});
    tablas << ModBackup::TablaRespaldo{QStringLiteral("PRUEBA_TURISTAS"), QStringLiteral("T")};
    Respalda();
    // Only Ruc1's row is backed up, written with every field followed by a separator:
    // 20512345675|201502|6|.
    EXPECT_EQ(ModRestore::Lee_Lineas(ModRestore::Archivo_Tabla(trabajo, QStringLiteral("PRUEBA_TURISTAS"))),
              QStringList{Ruc1 + QStringLiteral("|201502|6|")});
    Ejecuta(QStringLiteral("UPDATE PRUEBA_TURISTAS SET Periodo = '209912'"));
    Restaura();
    // Ruc1's row is back at 201502 while RucAjeno's keeps the update's 209912.
    EXPECT_EQ(Filas(QStringLiteral("PRUEBA_TURISTAS")),
              (QStringList{Ruc1 + QStringLiteral("|201502|6"), RucAjeno + QStringLiteral("|209912|6")}));

    // Without declarant columns an ordinary user's "T" table is refused.
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_COMUN (Codigo TEXT(3))"));
    Escribe(QStringLiteral("PRUEBA_COMUN"), "001|\r\n");
    tablas << ModBackup::TablaRespaldo{QStringLiteral("PRUEBA_COMUN"), QStringLiteral("T")};
    const QStringList turistas = Filas(QStringLiteral("PRUEBA_TURISTAS"));
    Ejecuta(QStringLiteral("UPDATE PRUEBA_TURISTAS SET Periodo = '209912'"));
    try {
        Restaura();
        ADD_FAILURE() << "restored";
    } catch (const ModBackup::ErrorBackup& error) {
        EXPECT_EQ(error.mensaje(), QStringLiteral("La tabla PRUEBA_COMUN no tiene las columnas del declarante-3265"));
    }
    // The change to PRUEBA_TURISTAS survives: its restore was undone together with the refused
    // table, so the run is all or nothing.
    EXPECT_NE(Filas(QStringLiteral("PRUEBA_TURISTAS")), turistas);
    EXPECT_TRUE(Filas(QStringLiteral("PRUEBA_COMUN")).isEmpty());
}

TEST_F(RestauraRutina, AFailureInAnyTableLeavesEveryTableAsItWas)
{
    Respalda();
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1});
    Ejecuta(QStringLiteral("UPDATE CONT SET Nombre = 'CAMBIADO'"));
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    const QStringList cont = Filas(QStringLiteral("CONT"));
    // A TEMP trigger belongs only to this connection and makes every insert into FORMA_PAGO abort,
    // so the restore fails part way.
    Ejecuta(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON FORMA_PAGO "
                           "BEGIN SELECT RAISE(ABORT, 'falla'); END"));

    EXPECT_THROW(Restaura(), ModBackup::ErrorBackup);
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos);
    // The restore's changes to CONT, made alongside the failing FORMA_PAGO, are undone as well, so
    // CAMBIADO remains.
    EXPECT_EQ(Filas(QStringLiteral("CONT")), cont);
    // No transaction may be left open after the failure, or later statements on the connection
    // would run inside it.
    EXPECT_FALSE(contexto.Conexion.inTransaction());
}

TEST_F(RestauraRutina, ALineWithTooFewFieldsOrAWrongValueRefusesTheWholeRestore)
{
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    Escribe(QStringLiteral("CONT"), "6|20512345675|USU01|\r\n");
    // Three lines that are each refused on their own: only four fields, a non-numeric X where the
    // row number goes, and 31/02/2015, which is no real date.
    for (const QByteArray& linea : {QByteArray("6|20512345675|201502|1|\r\n"),
                                    QByteArray("6|20512345675|201502|X|1||||||AB|\r\n"),
                                    QByteArray("6|20512345675|201502|1|1||||31/02/2015|||\r\n")}) {
        Escribe(QStringLiteral("FORMA_PAGO"), linea);
        EXPECT_THROW(Restaura(), ModBackup::ErrorBackup) << linea.constData();
        EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos);
    }
}

TEST_F(RestauraRutina, ColumnValuesFollowTheColumnAndAnEmptyLineEndsTheFile)
{
    // F0463EXPORTA joins the list so that its columns show how an empty field is stored.
    tablas = {{QStringLiteral("FORMA_PAGO"), QStringLiteral("R")}, {QStringLiteral("F0463EXPORTA"), QStringLiteral("R")}};
    // The CONT line has one field per CONT column: with 5 columns the tail adds 3 separators,
    // giving 6|20512345675|||| with three empty fields.
    Escribe(QStringLiteral("CONT"),
            "6|20512345675|" + QByteArray(int(contexto.Conexion.columns(QStringLiteral("CONT")).size()) - 2, '|') + "\r\n");
    // The first line carries a twelfth field, sobra, and is still taken; the empty line after it
    // ends the file, so the Num_correl 6 line is never read.
    Escribe(QStringLiteral("FORMA_PAGO"),
            "6|20512345675|201502|5|1||||03/02/2015|1.5|ZZ|sobra|\r\n\r\n6|20512345675|201502|6|1|||||||\r\n");
    const int columnas = int(contexto.Conexion.columns(QStringLiteral("F0463EXPORTA")).size());
    // Eight fields, each followed by a separator; the loop adds one empty field for each remaining
    // column, so the line has exactly as many fields as the table has columns.
    QByteArray exporta("6|20512345675|201502|0463|201501|3|||");
    for (int c = 8; c < columnas; ++c)
        exporta += '|';
    Escribe(QStringLiteral("F0463EXPORTA"), exporta + "\r\n");
    try {
        Restaura();
    } catch (const ModBackup::ErrorBackup& error) {
        FAIL() << error.mensaje().toStdString();
    }

    const db::Recordset pago = contexto.Conexion.query(
        QStringLiteral("SELECT Cod_pago, Fec_operac, Mto_operac, cNumero FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1});
    ASSERT_EQ(pago.recordCount(), 1);
    EXPECT_TRUE(pago.valueAt(0, 0).isNull());
    // 03/02/2015 is read as day/month/year.
    EXPECT_EQ(pago.valueAt(0, 1).toDate(), QDate(2015, 2, 3));
    EXPECT_EQ(pago.valueAt(0, 2).toString(), QStringLiteral("1.5"));
    EXPECT_EQ(pago.valueAt(0, 3).toString(), QStringLiteral("ZZ"));
    const db::Recordset exp
        = contexto.Conexion.query(QStringLiteral("SELECT Tip_Exportacion, Num_Dua FROM F0463EXPORTA"));
    ASSERT_EQ(exp.recordCount(), 1);
    EXPECT_FALSE(exp.valueAt(0, 0).isNull());
    // The same empty field is stored as empty text in Tip_Exportacion but as null in Num_Dua,
    // depending on the column.
    EXPECT_EQ(exp.valueAt(0, 0).toString(), QString());
    EXPECT_TRUE(exp.valueAt(0, 1).isNull());
}

TEST_F(RestauraRutina, ContIsDataAndARefusedLineChangesNothing)
{
    const auto ruta = ModRestore::Archivo_Tabla(trabajo, QStringLiteral("CONT"));
    // Text that is not a plain number in the first two fields, and a 16-digit document number, are
    // each refused while the declarants are read.
    for (const QByteArray& linea : {QByteArray("6 OR 1=1|20512345675|\r\n"), QByteArray("6|2051' OR '1'='1|\r\n"),
                                    QByteArray("6|1234567890123456|\r\n")}) {
        Escribe(QStringLiteral("CONT"), linea);
        EXPECT_THROW(ModRestore::Lee_Declarantes(contexto, ruta), ModBackup::ErrorBackup) << linea.constData();
    }
    Escribe(QStringLiteral("CONT"), "");
    // An empty CONT file is not refused; it gives no declarants.
    EXPECT_TRUE(ModRestore::Lee_Declarantes(contexto, ruta).isEmpty());
    // Without declarants no "R" table is touched.
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    Escribe(QStringLiteral("FORMA_PAGO"), "");
    // With no declarants the R table is left as it was, even though its file is empty.
    Restaura();
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos);
}

TEST_F(RestauraRutina, TheOwnerCheck)
{
    const QString claves = ModRestore::Archivo_Tabla(trabajo, QStringLiteral("CLAVES"));
    struct Caso {
        QByteArray claves;
        QList<ModBackup::Declarante> declarantes;
        bool administrador;
        bool pasa;
    };
    // With USU01 active, the file's user must match exactly (usu01 in lower case fails), an empty
    // file fails, an administrator passes with another user's file, and a declarant belonging to
    // another user fails even under the right name.
    const Caso casos[] = {
        {"USU01||1|1|\r\n", {{6, Ruc1}}, false, true},
        {"USU02||1|1|\r\n", {}, false, false},
        {"usu01||1|1|\r\n", {}, false, false},
        {"", {}, false, false},
        {"USU02||1|1|\r\n", {}, true, true},
        // His name, but another user's declarant.
        {"USU01||1|1|\r\n", {{6, RucAjeno}}, false, false},
    };
    for (const Caso& caso : casos) {
        Escribe(QStringLiteral("CLAVES"), caso.claves);
        EXPECT_EQ(ModRestore::Propietario_Valido(contexto, claves, caso.declarantes, caso.administrador), caso.pasa)
            << caso.claves.constData();
    }
}

TEST_F(RestauraRutina, OnlyCataloguedTableFilesLeaveTheArchive)
{
    QTemporaryDir origen;
    // Two catalogued tables under mixed-case names, one uncatalogued table file and one non-table
    // file; CLAVES, though catalogued, is absent from the archive.
    for (const QString& nombre : {QStringLiteral("forma_pago.00"), QStringLiteral("Cont.00"), QStringLiteral("OTRO.00"),
                                  QStringLiteral("x.txt")}) {
        QFile f(QDir(origen.path()).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1|\r\n");
    }
    archive::Builder builder;
    const QString zip = QDir(origen.path()).filePath(QStringLiteral("VEQBACKUP2015030900000000000.ZIP"));
    builder.archiveName(zip);
    builder.include(QDir(origen.path()).filePath(QStringLiteral("*.*")));
    // build() reports the number of files it put in, here all four.
    ASSERT_EQ(builder.build(), 4);

    ASSERT_TRUE(ModRestore::Extrae_Archivo(zip, trabajo, tablas));
    // Only the catalogued tables come out, under upper-case names; OTRO.00 and x.txt stay behind,
    // and nothing named rest* appears in the work folder.
    EXPECT_EQ(QDir(trabajo).entryList({QStringLiteral("*.00"), QStringLiteral("rest*")}, QDir::Files | QDir::Dirs),
              (QStringList{QStringLiteral("CONT.00"), QStringLiteral("FORMA_PAGO.00")}));
    // A missing archive gives false rather than an exception.
    EXPECT_FALSE(ModRestore::Extrae_Archivo(origen.filePath(QStringLiteral("nada.zip")), trabajo, tablas));
}


const QString TituloRestaurar = QStringLiteral("Restaurar Copia de Seguridad");
const QString Terminado = QStringLiteral("La restauración de la información ha terminado satisfactoriamente.");

// Fixture for the restore window: an archive built from USU01's backup sits in `origen`, and the
// window is opened onto that folder.
class RestauraVentana : public RestauraRutina {
protected:
    RestauraVentana()
    {
        EXPECT_TRUE(origen.isValid());
        // The data-update program seeds this row.
        Ejecuta(QStringLiteral("DELETE FROM PARAM WHERE Numero = '996' AND Argumento = '21'"));
        Ejecuta(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '21', ?, '')"),
                {QStringLiteral("FORMA_PAGO").leftJustified(15) + QStringLiteral("R 1000   5")});
    }
    // The window goes first, in the destructor body, before any member or base fixture part is
    // destroyed.
    ~RestauraVentana() override { ventana.reset(); }

    // The backup of USU01 and his declarant, as an archive of `origen`.
    void Archiva()
    {
        Respalda();
        archive::Builder builder;
        builder.archiveName(origen.filePath(QStringLiteral("veqbackup2015030900000000000.zip")));
        builder.include(QDir(trabajo).filePath(QStringLiteral("*.00")));
        ASSERT_GT(builder.build(), 0);
        // The work folder is emptied of table files, so Temporales() afterwards shows only what
        // the restore left behind.
        ModRestore::Borra_Archivos(trabajo, tablas);
    }

    void Abre(const QString& usuario = QStringLiteral("USU01"))
    {
        // Set before the window is built, so the window is created for this user.
        contexto.UsuarioActivo = usuario;
        ventana = std::make_unique<frmRestaurar>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        ventana->Pone_Carpeta(origen.path());
    }

    QListWidget* Lista() { return ventana->findChild<QListWidget*>(QStringLiteral("flListaFiles")); }

    // Confirms the question; the login window is answered by `clave`, or
    // cancelled when it is empty.
    void Acepta(const QString& clave)
    {
        respuestas.nextAnswer(ui::Answer::Ok);
        // The handler checks that the modal is the password window; an empty clave rejects it,
        // otherwise the password is typed and accepted through cmdAceptar_Click and the dialog's
        // own result is returned.
        respuestas.onNextModal([clave](QDialog& dialogo) {
            EXPECT_EQ(dialogo.objectName(), QStringLiteral("FrmClave"));
            if (clave.isEmpty())
                return int(QDialog::Rejected);
            dialogo.show();
            QTest::keyClicks(dialogo.findChild<QLineEdit*>(QStringLiteral("Txtclave")), clave);
            static_cast<FrmClave&>(dialogo).cmdAceptar_Click();
            return dialogo.result();
        });
        // cmdPreparar_0 is Aceptar; the Ok queued above answers the confirmation question it
        // raises.
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const ui::MessageBoxRequest& caja : respuestas.boxes())
            textos << caja.text;
        return textos;
    }

    QStringList Temporales() const { return QDir(trabajo).entryList({QStringLiteral("*.00")}, QDir::Files); }

    QTemporaryDir origen;
    std::unique_ptr<frmRestaurar> ventana;
};

TEST_F(RestauraVentana, AnArchiveIsRestoredAfterThePasswordAndTheNotice)
{
    Archiva();
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO"));
    Abre();
    ASSERT_EQ(Lista()->count(), 1);
    Lista()->setCurrentRow(0);
    // checkWindow finds no problem in the opened window.
    EXPECT_EQ(checkWindow(*ventana), QStringList());
    Acepta(QStringLiteral("U1"));

    ASSERT_EQ(respuestas.boxes().size(), 2) << Textos().join(u'\n').toStdString();
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(QStringLiteral("La copia de seguridad se realizará desde el Drive ")));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Question);
    EXPECT_EQ(respuestas.boxes()[1].text, Terminado);
    EXPECT_EQ(respuestas.boxes()[1].icon, ui::Icon::Information);
    EXPECT_EQ(respuestas.boxes()[1].title, TituloRestaurar);
    // The password window comes first, then frmMensajeInicioGen, before the success box.
    EXPECT_EQ(respuestas.modalForms(), (QStringList{QStringLiteral("FrmClave"), QStringLiteral("frmMensajeInicioGen")}));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(Temporales().isEmpty());
    // Only the backed-up declarant comes back; its empty Cod_pago as Null.
    QStringList esperadas;
    for (const QString& fila : pagos) {
        if (fila.contains(Ruc1))
            esperadas << QString(fila).replace(QStringLiteral("|1||"), QStringLiteral("|1|<null>|"));
    }
    esperadas.sort();
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), esperadas);
}

TEST_F(RestauraVentana, AFailingTableLeavesEverythingAndOneMessage)
{
    Archiva();
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1});
    Ejecuta(QStringLiteral("UPDATE CONT SET Nombre = 'CAMBIADO'"));
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    const QStringList cont = Filas(QStringLiteral("CONT"));
    Ejecuta(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON FORMA_PAGO "
                           "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    Abre();
    Lista()->setCurrentRow(0);
    Acepta(QStringLiteral("U1"));

    ASSERT_EQ(respuestas.boxes().size(), 2) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(respuestas.boxes()[1].icon, ui::Icon::Critical);
    EXPECT_EQ(respuestas.boxes()[1].title, TituloRestaurar);
    // The failure message carries a code joined by a hyphen, as in the PRUEBA_COMUN message above.
    EXPECT_TRUE(respuestas.boxes()[1].text.contains(QLatin1Char('-')));
    EXPECT_TRUE(ventana->isVisible());
    // After a failure the window stays open with Aceptar enabled, so the user can try again.
    EXPECT_TRUE(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0"))->isEnabled());
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos);
    EXPECT_EQ(Filas(QStringLiteral("CONT")), cont);
    EXPECT_TRUE(Temporales().isEmpty());
}

TEST_F(RestauraVentana, AFailureTheRunDoesNotExpectLeavesTheWindowUsable)
{
    Archiva();
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    Abre();
    Lista()->setCurrentRow(0);
    respuestas.nextAnswer(ui::Answer::Ok);
    // The throw is not an ErrorBackup; the run must still report an internal error and restore the
    // cursor.
    respuestas.onNextModal([](QDialog&) -> int { throw 7; });
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);

    ASSERT_EQ(respuestas.boxes().size(), 2) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("Error Tecnico: 51 Error interno"));
    EXPECT_EQ(respuestas.boxes()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Temporales().isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos);
    for (const char* nombre : {"cmdPreparar_0", "cmdPreparar_1", "cmdDirectorio"})
        EXPECT_TRUE(ventana->findChild<QPushButton*>(QString::fromLatin1(nombre))->isEnabled()) << nombre;
    // cmdPreparar_1 closes the window, showing it still answers after the failure.
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_1")), Qt::LeftButton);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(RestauraVentana, ADamagedArchiveIsRefusedWholeBeforeAnyTableOrThePassword)
{
    Archiva();
    const QString zip = origen.filePath(QStringLiteral("veqbackup2015030900000000000.zip"));
    QFile archivo(zip);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray sano = archivo.readAll();
    archivo.close();
    // The data of the last entry, after CLAVES.00 and CONT.00.
    const QByteArray nombre("FORMA_PAGO.00");
    const qsizetype datos = sano.indexOf(nombre) + nombre.size();
    // The name must be found: if indexOf returned -1, datos would be 12, which fails this check
    // against 13.
    ASSERT_GT(datos, nombre.size());
    QByteArray mal = sano;
    // XOR with a fixed mask changes two data bytes of that entry while the archive's layout stays
    // readable.
    mal[datos + 2] = char(mal[datos + 2] ^ 0x5A);
    mal[datos + 3] = char(mal[datos + 3] ^ 0x5A);

    // A line of FORMA_PAGO.00 with too few fields, in a sound archive.
    QTemporaryDir corto;
    for (const ModBackup::TablaRespaldo& tabla : tablas) {
        QFile f(ModRestore::Archivo_Tabla(corto.path(), tabla.nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A FORMA_PAGO line of only four fields beside a CONT line and a CLAVES line for USU01;
        // the archive opens fine but its content is refused.
        f.write(tabla.nombre == QLatin1String("FORMA_PAGO") ? QByteArray("6|20512345675|201502|9|\r\n")
                : tabla.nombre == QLatin1String("CONT")     ? QByteArray("6|20512345675|USU01|NOMBRE|2|||||||\r\n")
                                                            : QByteArray("USU01||1|1|\r\n"));
    }
    // The bytes of an archive of the table files of `corto`.
    const auto empaca = [&corto](const QString& archivoZip) {
        archive::Builder builder;
        const QString ruta = QDir(corto.path()).filePath(archivoZip);
        builder.archiveName(ruta);
        builder.include(QDir(corto.path()).filePath(QStringLiteral("*.00")));
        EXPECT_GT(builder.build(), 0);
        QFile leido(ruta);
        return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
    };
    const QByteArray conPocos = empaca(QStringLiteral("pocos.zip"));
    // Without CONT.00 it is no backup.
    QFile::remove(ModRestore::Archivo_Tabla(corto.path(), QStringLiteral("CONT")));
    const QByteArray sinCont = empaca(QStringLiteral("sincont.zip"));

    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"damaged entry", mal},
        {"truncated", sano.left(sano.size() / 2)},
        {"empty", QByteArray()},
        {"too few fields", conPocos},
        {"no CONT.00", sinCont},
    };
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1});
    Ejecuta(QStringLiteral("UPDATE CONT SET Nombre = 'CAMBIADO'"));
    const QStringList pagos = Filas(QStringLiteral("FORMA_PAGO"));
    const QStringList cont = Filas(QStringLiteral("CONT"));
    // Each case overwrites the one archive in `origen` and opens a new window, so no case depends
    // on the state left by the one before.
    for (const auto& caso : casos) {
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(caso.bytes);
        archivo.close();
        respuestas.clear();
        Abre();
        Lista()->setCurrentRow(0);
        Acepta(QStringLiteral("U1"));
        ASSERT_EQ(respuestas.boxes().size(), 2) << caso.caso;
        EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("Archivo no existente.\nIntente nuevamente por favor."))
            << caso.caso;
        EXPECT_EQ(respuestas.boxes()[1].icon, ui::Icon::Critical);
        EXPECT_EQ(respuestas.boxes()[1].title, TituloRestaurar);
        // No modal window appears: the archive is refused before the password is asked for.
        EXPECT_TRUE(respuestas.modalForms().isEmpty()) << caso.caso;
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), pagos) << caso.caso;
        EXPECT_EQ(Filas(QStringLiteral("CONT")), cont) << caso.caso;
        EXPECT_TRUE(Temporales().isEmpty()) << caso.caso;
        // The window is destroyed before the next case opens a new one.
        ventana.reset();
    }
}

TEST_F(RestauraVentana, AnotherUsersBackupIsRefusedButAnAdministratorGoesOnToThePassword)
{
    Archiva();
    // USU02 opens a backup made by USU01, which must be refused before any password or extraction.
    contexto.UsuarioActivo = QStringLiteral("USU02");
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO"));
    Abre(QStringLiteral("USU02"));
    Lista()->setCurrentRow(0);
    respuestas.nextAnswer(ui::Answer::Ok);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("Copia de Seguridad a Restaurar no pertenece al Usuario Actual"));
    EXPECT_TRUE(respuestas.modalForms().isEmpty());
    EXPECT_TRUE(Temporales().isEmpty());

    // The administrator: cancelled password, nothing restored, no message.
    respuestas.clear();
    ventana.reset();
    Abre(QStringLiteral("TRUVELOK"));
    Lista()->setCurrentRow(0);
    // The administrator passes the owner check and reaches the password; cancelling it leaves only
    // the confirmation box and restores nothing.
    Acepta(QString());
    EXPECT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.modalForms(), QStringList{QStringLiteral("FrmClave")});
    // Still empty after the deletion above, so nothing came back.
    EXPECT_EQ(Filas(QStringLiteral("FORMA_PAGO")), QStringList());
    EXPECT_TRUE(Temporales().isEmpty());
    EXPECT_TRUE(ventana->isVisible());
}

// The archive chosen with the keyboard alone: Alt+A, the key of the list's
// caption and of Aceptar, moves between them without pressing; Home in
// the list chooses its one archive, so Aceptar goes on to the password.
TEST_F(RestauraVentana, TheKeyboardChoosesTheArchiveTheCaretStandsOn)
{
    Archiva();
    Abre();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    auto* aceptar = ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0"));
    // Sends Alt plus the key to whichever widget holds the focus and returns the widget that has
    // the focus afterwards.
    const auto alt = [](Qt::Key tecla) {
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        return QApplication::focusWidget();
    };
    QWidget* primero = alt(Qt::Key_A);
    QWidget* segundo = alt(Qt::Key_A);
    // The order in which the list and Aceptar receive the focus is not fixed, so only the set of
    // the two is compared.
    EXPECT_EQ((QSet<QWidget*>{primero, segundo}), (QSet<QWidget*>{Lista(), aceptar}));
    EXPECT_TRUE(respuestas.boxes().isEmpty());

    // One more Alt+A when the focus stopped on Aceptar, to land on the list.
    if (QApplication::focusWidget() != Lista())
        alt(Qt::Key_A);
    ASSERT_EQ(QApplication::focusWidget(), Lista());
    // Home moves to the first item and selects it, since moving the focus alone did not choose the
    // archive.
    QTest::keyClick(Lista(), Qt::Key_Home);
    EXPECT_TRUE(Lista()->item(0)->isSelected());

    // The password window cancelled: the archive was taken.
    respuestas.nextAnswer(ui::Answer::Ok);
    aceptar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aceptar, Qt::Key_Return);
    EXPECT_EQ(respuestas.modalForms(), QStringList{QStringLiteral("FrmClave")}) << Textos().join(u'\n').toStdString();
    // The archive counted as chosen: the must-select message never appeared.
    EXPECT_FALSE(Textos().contains(QStringLiteral("Debe seleccionar la copia de seguridad que desea restaurar.")));

    // Escape is Salir.
    QTest::keyClick(Lista(), Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(RestauraVentana, TheFolderDecidesBetweenArchiveLooseFilesAndNothing)
{
    // An archive not selected.
    Archiva();
    Abre();
    respuestas.nextAnswer(ui::Answer::Ok);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 2);
    // With an archive listed but none selected, Aceptar only warns and keeps the window open.
    EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("Debe seleccionar la copia de seguridad que desea restaurar."));
    EXPECT_TRUE(ventana->isVisible());

    // Loose files, no archive.
    QFile::remove(origen.filePath(QStringLiteral("veqbackup2015030900000000000.zip")));
    Respalda();
    // The backup's table files are moved loose into `origen`, with no archive beside them.
    for (const ModBackup::TablaRespaldo& tabla : tablas)
        QFile::rename(ModRestore::Archivo_Tabla(trabajo, tabla.nombre), ModRestore::Archivo_Tabla(origen.path(), tabla.nombre));
    Ejecuta(QStringLiteral("DELETE FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1});
    respuestas.clear();
    ventana->Pone_Carpeta(origen.path());
    // Loose files do not show in the list, which only shows archives, and the restore still runs
    // from them.
    EXPECT_EQ(Lista()->count(), 0);
    Acepta(QStringLiteral("U1"));
    ASSERT_EQ(respuestas.boxes().size(), 2) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(respuestas.boxes()[1].text, Terminado);
    // Both of Ruc1's rows deleted above are back.
    EXPECT_EQ(contexto.Conexion.scalar(QStringLiteral("SELECT count(*) FROM FORMA_PAGO WHERE Doc_id_d = ?"), {Ruc1}).toInt(), 2);

    // Neither.
    QTemporaryDir vacia;
    respuestas.clear();
    Abre();
    ventana->Pone_Carpeta(vacia.path());
    respuestas.nextAnswer(ui::Answer::Ok);
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_0")), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 2);
    // A folder with neither archive nor table files is refused with a message ending in the code
    // -53.
    EXPECT_TRUE(respuestas.boxes()[1].text.endsWith(QStringLiteral("-53"))) << respuestas.boxes()[1].text.toStdString();
    EXPECT_TRUE(ventana->isVisible());
}

} // namespace

namespace {

TEST_F(RestauraVentana, TheMenuAndTheToolbarOpenANewWindowEachTime)
{
    Arranca();
    QList<QDialog*> vistas;
    // Each dialog is recorded, checked for a hidden fraAvance and a clean window check, then
    // rejected so that the call returns.
    const auto mira = [&vistas](QDialog& dialogo) {
        vistas << &dialogo;
        EXPECT_FALSE(dialogo.findChild<QWidget*>(QStringLiteral("fraAvance"))->isVisibleTo(&dialogo));
        EXPECT_EQ(showAndCheckWindow(dialogo), QStringList());
        return int(QDialog::Rejected);
    };
    respuestas.onNextModal(mira);
    // Once from the menu and once from the toolbar's D0407 button; two distinct dialogs show that
    // each opens a new window.
    principal->mnuUtil01_Click(1);
    respuestas.onNextModal(mira);
    principal->tbToolbar_ButtonClick(Control(QStringLiteral("D0407")));
    EXPECT_EQ(respuestas.modalForms(), (QStringList{QStringLiteral("frmRestaurar"), QStringLiteral("frmRestaurar")}));
    EXPECT_EQ(vistas.size(), 2);
}

} // namespace
