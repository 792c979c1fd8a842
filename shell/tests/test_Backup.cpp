// The backup: which tables and rows go into the archive, the text of each
// table file, the archive's name and entries, and the window's checks and
// messages.

#include "ShellPrueba.h"
#include "WindowCheck.h"

#include "ModBackup.h"
#include "archive/Archive.h"
#include "frmBackup.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cerrno>

namespace {

const QString Titulo = QStringLiteral("Generar Copia de Seguridad");
// Ruc1 and Ruc2 are declared for USU01 and RucAjeno for USU02, so a USU01 run has to keep the
// first two and leave RucAjeno's rows out.
const QString Ruc1 = QStringLiteral("20512345675");
const QString Ruc2 = QStringLiteral("20100066603");
const QString RucAjeno = QStringLiteral("20999999999");
// A successful run ends with this box, so its absence from Textos marks a run that did not finish.
const QString Terminado = QStringLiteral("El backup ha terminado satisfactoriamente.");

// Each test starts with three users' declarants, one FORMA_PAGO row per declarant, and FORMA_PAGO
// catalogued under argument 21 with scope R. Row counts of 2 against 3 then show which declarants
// a run kept.
class ShellBackup : public ShellPrueba {
protected:
    ShellBackup()
    {
        instalacion.prepare(contexto);
        // This fixed day is the 20150309 that Archivo puts into every expected archive name.
        Reloj(QDateTime(QDate(2015, 3, 9), QTime(9, 0, 0)));
        Agrega_Usuario(QStringLiteral("USU01"), QStringLiteral("U1"));
        Agrega_Usuario(QStringLiteral("USU02"), QStringLiteral("U2"));
        Declarante(Ruc1, QStringLiteral("USU01"), QStringLiteral("ALFA SAC"));
        Declarante(Ruc2, QStringLiteral("USU01"), QStringLiteral("BETA SAC"));
        Declarante(RucAjeno, QStringLiteral("USU02"), QStringLiteral("GAMMA SAC"));
        // All three rows share one period and one set of correlatives, so they differ only by RUC.
        // A table file's RUCs show whose rows it holds.
        for (const QString& ruc : {Ruc1, Ruc2, RucAjeno})
            Ejecuta(QStringLiteral("INSERT INTO FORMA_PAGO (Tip_doc_d, Doc_id_d, Periodo, Num_correl, Num_corr_pago, "
                                   "Cod_pago) VALUES (6, ?, '201502', 1, 1, '001')"),
                    {ruc});
        // The data-update program seeds this row.
        Ejecuta(QStringLiteral("DELETE FROM PARAM WHERE Numero = '996' AND Argumento = '21'"));
        // Argument 21 is deleted and then re-inserted, so the catalogue holds that argument once,
        // with FORMA_PAGO and scope R.
        Catalogo(QStringLiteral("21"), QStringLiteral("FORMA_PAGO"), QStringLiteral("R"));
        // Every run writes into this folder, so a folder that failed to be created would make
        // every later check meaningless.
        EXPECT_TRUE(destino.isValid());
    }
    // The window is destroyed here, before the context and the folder it was opened with go away.
    ~ShellBackup() override { ventana.reset(); }

    void Ejecuta(const QString& sql, const QVariantList& valores = {}) { contexto.Conexion.execute(sql, valores); }

    // Each declarant is a CONT row with document type 6, owned by the given user; the user filter
    // of a run works through this owner.
    void Declarante(const QString& ruc, const QString& usuario, const QString& nombre)
    {
        Ejecuta(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) "
                               "VALUES (6, ?, ?, ?, 2)"),
                {ruc, usuario, nombre});
    }

    // Adds a catalogue row of number 996. Funcion is the table name padded to 15 characters, then
    // the scope letter, then the rest. For example, FORMA_PAGO with R gives "FORMA_PAGO     R 1000
    // 3". The check on catalogue order reads the name back with trim(substr(Funcion, 1, 15)).
    void Catalogo(const QString& argumento, const QString& tabla, const QString& alcance)
    {
        Ejecuta(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', ?, ?, '')"),
                {argumento, tabla.leftJustified(15) + alcance + QStringLiteral(" 1000   3")});
    }

    // The folder answer is queued before cmdDirectorio is clicked, because the click is what asks
    // for a folder; txtPath then holds destino. Opening again replaces any earlier window, so one
    // test can run several times.
    void Abre(const QString& usuario = QStringLiteral("USU01"))
    {
        contexto.UsuarioActivo = usuario;
        ventana = std::make_unique<frmBackup>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
        respuestas.nextFileName(destino.path());
        Pulsa(QStringLiteral("cmdDirectorio"));
    }

    void Pulsa(const QString& nombre)
    {
        auto* control = ventana->findChild<QAbstractButton*>(nombre);
        // An ASSERT inside this void helper ends only the helper, not the test, so a missing
        // button shows up as this failure plus later mismatches.
        ASSERT_NE(control, nullptr) << nombre.toStdString();
        // Radio buttons are clicked through click(); other buttons get a real mouse click.
        if (qobject_cast<QRadioButton*>(control))
            control->click();
        else
            QTest::mouseClick(control, Qt::LeftButton);
    }

    // Switches to the per-RUC option and then selects the combo entry whose characters 16 to 30,
    // trimmed, equal the RUC. If no entry matches, the selection stays where it was. If several
    // match, the last one wins.
    void Por_Ruc(const QString& ruc)
    {
        Pulsa(QStringLiteral("optTipo_1"));
        auto* lista = ventana->findChild<QComboBox*>(QStringLiteral("cboRUCs"));
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->itemText(i).mid(15, 15).trimmed() == ruc)
                lista->setCurrentIndex(i);
        }
    }

    // Answers Yes to the question and runs.
    void Genera()
    {
        // The answer must be queued before the click, because the question is asked during the
        // click.
        respuestas.nextAnswer(ui::Answer::Yes);
        Pulsa(QStringLiteral("cmdPreparar_0"));
    }

    // The name is VEQBACKUP, the clock's date, and the document. A whole-user run uses eleven
    // zeros, and Archivo(Ruc1) gives VEQBACKUP2015030920512345675.ZIP.
    QString Archivo(const QString& documento = QStringLiteral("00000000000")) const
    {
        return destino.filePath(QStringLiteral("VEQBACKUP20150309") + documento + QStringLiteral(".ZIP"));
    }

    // Names are returned in the order the archive stores them; the catalogue-order check relies on
    // this.
    QStringList Entradas(const QString& archivo) const
    {
        QStringList nombres;
        for (const archive::Entry& entrada : archive::entries(archivo))
            nombres << entrada.name;
        return nombres;
    }

    // The bytes of one table file as the archive holds it.
    QByteArray Tabla(const QString& archivo, const QString& nombre)
    {
        // Only the named entry is extracted, into a fresh folder that is removed when the helper
        // returns.
        QTemporaryDir salida;
        archive::Extractor extractor;
        extractor.archiveName(archivo);
        extractor.include(nombre);
        extractor.extractTo(salida.path());
        // An extract count of 1 tells an empty table file apart from a missing entry, because both
        // end up as empty bytes below.
        EXPECT_EQ(extractor.extract(), 1) << nombre.toStdString();
        QFile leido(salida.filePath(nombre));
        return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
    }

    // An archive of the run's name, already there.
    static void Archivo_Viejo(QFile& viejo)
    {
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
        viejo.close();
    }
    // These are the table files (*.00) in the temporary path; finished or failed runs are expected
    // to leave none behind.
    QStringList Temporales() const
    {
        return QDir(contexto.RutaTemporal).entryList({QStringLiteral("*.00")}, QDir::Files);
    }

    // Gives the texts of every box asked so far, in order, so .last() is the run's final message.
    QStringList Textos() const
    {
        QStringList textos;
        for (const ui::MessageBoxRequest& caja : respuestas.boxes())
            textos << caja.text;
        return textos;
    }

    QTemporaryDir destino;
    std::unique_ptr<frmBackup> ventana;
};

TEST_F(ShellBackup, AWholeUserRunArchivesTheUsersTablesInCatalogueOrder)
{
    Abre();
    // The chosen folder is shown with a trailing slash.
    EXPECT_EQ(ventana->findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), destino.path() + QLatin1Char('/'));
    Genera();

    // Exactly two boxes appear: the question about where the copy goes and the closing message,
    // with nothing in between.
    ASSERT_EQ(respuestas.boxes().size(), 2);
    EXPECT_TRUE(respuestas.boxes()[0].text.startsWith(
        QStringLiteral("La generación de la copia de seguridad se realizará en el Driver /")));
    EXPECT_EQ(respuestas.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(respuestas.boxes()[0].defaultButton, 2);
    EXPECT_EQ(respuestas.boxes()[1].text, Terminado);
    EXPECT_EQ(respuestas.boxes()[1].title, Titulo);
    EXPECT_EQ(respuestas.boxes()[1].icon, ui::Icon::Exclamation);
    // Both boxes show their titles and texts whole.
    for (const ui::MessageBoxRequest& caja : respuestas.boxes())
        EXPECT_EQ(checkMessageBox(caja).join(QLatin1Char('\n')).toStdString(), "");
    // The window closes itself once the run has finished.
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(Temporales().isEmpty());
    // The folder holds the archive and nothing else.
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{QFileInfo(Archivo()).fileName()});

    // Bare names, in the catalogue's order.
    const QStringList entradas = Entradas(Archivo());
    ASSERT_TRUE(entradas.contains(QStringLiteral("CLAVES.00")));
    ASSERT_TRUE(entradas.contains(QStringLiteral("CONT.00")));
    ASSERT_TRUE(entradas.contains(QStringLiteral("FORMA_PAGO.00")));
    // Catalogue names are taken in Argumento order (text order, so '21' comes before '90') and
    // kept only where the archive has them. The equality then proves two things: every entry is a
    // catalogued table, and the entries follow that order.
    QStringList orden;
    const db::Recordset catalogo = contexto.Conexion.query(
        QStringLiteral("SELECT trim(substr(Funcion, 1, 15)) FROM PARAM WHERE Numero = '996' ORDER BY Argumento"));
    for (int r = 0; r < catalogo.recordCount(); ++r) {
        const QString nombre = catalogo.valueAt(r, 0).toString() + QStringLiteral(".00");
        if (entradas.contains(nombre))
            orden << nombre;
    }
    EXPECT_EQ(entradas, orden);

    // A plain deflated archive: no data descriptor, no encryption, no extra field.
    QFile zip(Archivo());
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const QByteArray bytes = zip.readAll();
    // Reads a little-endian 16-bit word, as ZIP headers store them. For example, bytes 0x14 0x00
    // give 20.
    const auto palabra = [&bytes](int en) { return quint16(quint8(bytes[en]) | quint8(bytes[en + 1]) << 8); };
    ASSERT_GT(bytes.size(), 30);
    EXPECT_EQ(bytes.left(4), QByteArray("PK\x03\x04"));
    EXPECT_EQ(palabra(4), 20);
    // A flags word of 4 leaves bit 0 (encryption) and bit 3 (data descriptor) clear.
    EXPECT_EQ(palabra(6), 0x0004);
    // Method 8 is deflate.
    EXPECT_EQ(palabra(8), 8);
    // The word at offset 28 of the local header is the extra-field length.
    EXPECT_EQ(palabra(28), 0);
    // The first entry's name starts at offset 30, with its length taken from offset 26.
    EXPECT_EQ(bytes.mid(30, palabra(26)), entradas.first().toLatin1());
    // The end-of-central-directory record is 22 bytes when it has no comment, so its signature
    // sits exactly 22 bytes from the end.
    EXPECT_EQ(bytes.mid(bytes.size() - 22, 4), QByteArray("PK\x05\x06"));

    // Only the user's own rows; no password leaves the database.
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("CLAVES.00")), QByteArray("USU01||1|1|\r\n"));
    const QByteArray pagos = Tabla(Archivo(), QStringLiteral("FORMA_PAGO.00"));
    // Two rows means Ruc1 and Ruc2, with RucAjeno's row left out.
    EXPECT_EQ(pagos.count("\r\n"), 2);
    EXPECT_TRUE(pagos.contains(Ruc1.toLatin1()));
    EXPECT_TRUE(pagos.contains(Ruc2.toLatin1()));
    EXPECT_FALSE(pagos.contains(RucAjeno.toLatin1()));
    // CONT also holds only the two declarants of USU01.
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("CONT.00")).count("\r\n"), 2);
}

TEST_F(ShellBackup, AOneDeclarantRunNamesTheArchiveAfterItsRuc)
{
    Abre();
    Por_Ruc(Ruc1);
    Genera();
    EXPECT_EQ(Textos().last(), Terminado);
    // A per-RUC run puts the RUC in the name where a whole-user run puts zeros.
    ASSERT_TRUE(QFileInfo::exists(Archivo(Ruc1)));
    const QByteArray pagos = Tabla(Archivo(Ruc1), QStringLiteral("FORMA_PAGO.00"));
    // Only Ruc1's row appears. The NULL columns that follow come out as empty fields, each still
    // closed by "|".
    EXPECT_EQ(pagos, QByteArray("6|") + Ruc1.toLatin1() + QByteArray("|201502|1|1|001||||||\r\n"));
    // The user's own tables stay whole.
    EXPECT_EQ(Tabla(Archivo(Ruc1), QStringLiteral("CLAVES.00")), QByteArray("USU01||1|1|\r\n"));
}

TEST_F(ShellBackup, EachColumnIsWrittenByItsType)
{
    // The table has one column per stored type, plus the declarant columns the user filter needs.
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_VALORES (Tip_doc_d SHORT, Doc_id_d TEXT(15), A DOUBLE, B SINGLE, "
                           "C CURRENCY, D LONG, E DOUBLE, F DATETIME, G TEXT(5), H YESNO, I TEXT(5), J DECIMAL, "
                           "K BYTE)"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_VALORES VALUES (6, ?, 0.75, -1.5, 20.10, 300, -0.25, "
                           "'2015-02-28 10:15:00', ' B ', 1, NULL, '12.5', 7)"),
            {Ruc1});
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_VACIA (Tip_doc_d SHORT, Doc_id_d TEXT(15))"));
    Catalogo(QStringLiteral("90"), QStringLiteral("PRUEBA_VALORES"), QStringLiteral("R"));
    Catalogo(QStringLiteral("91"), QStringLiteral("NO_EXISTE"), QStringLiteral("R"));
    Catalogo(QStringLiteral("92"), QStringLiteral("PRUEBA_VACIA"), QStringLiteral("R"));
    Abre();
    Genera();

    EXPECT_EQ(Textos().last(), Terminado);
    EXPECT_EQ(QString::fromLatin1(Tabla(Archivo(), QStringLiteral("PRUEBA_VALORES.00"))).toStdString(),
              ("6|" + Ruc1 + "|.75|-1.5|20.1|300|-.25|28/02/2015| B ||||7|\r\n").toStdString());
    // A catalogued table with no rows still gets an entry; it is just empty.
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("PRUEBA_VACIA.00")), QByteArray());
    // A catalogue row whose table does not exist is skipped without failing the run.
    EXPECT_FALSE(Entradas(Archivo()).contains(QStringLiteral("NO_EXISTE.00")));
    // Every catalogue row moves the bar, the missing table too.
    const auto* barra = ventana->findChild<QProgressBar*>(QStringLiteral("pgbRestore"));
    // The bar's maximum is the number of catalogue rows, not the number of tables found.
    EXPECT_EQ(barra->maximum(),
              contexto.Conexion.scalar(QStringLiteral("SELECT count(*) FROM PARAM WHERE Numero = '996'")).toInt());
    EXPECT_EQ(barra->value(), barra->maximum());
}

TEST_F(ShellBackup, ARunStopsBeforeItStartsWhenNothingIsToBeSaved)
{
    // Por RUC without a declarant: the window stays, no question follows.
    Abre();
    // Choosing per-RUC without picking a declarant has to be refused before any question is asked.
    Pulsa(QStringLiteral("optTipo_1"));
    Pulsa(QStringLiteral("cmdPreparar_0"));
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text,
              QStringLiteral("Debe seleccionar el RUC del cual se va a sacar la copia de seguridad!"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(respuestas.boxes()[0].title, Titulo);
    // The window stays open so the user can pick a RUC.
    EXPECT_TRUE(ventana->isVisible());

    // A No to the question keeps the window open too.
    respuestas.clear();
    // Going back to whole-user removes the per-RUC refusal, so the question is asked again.
    Pulsa(QStringLiteral("optTipo_0"));
    respuestas.nextAnswer(ui::Answer::No);
    Pulsa(QStringLiteral("cmdPreparar_0"));
    // Only the question box appears, which shows that No starts nothing.
    EXPECT_EQ(respuestas.boxes().size(), 1);
    EXPECT_TRUE(ventana->isVisible());

    // A user without declarants.
    respuestas.clear();
    // USU03 owns no CONT row, so the run has nothing to copy.
    Agrega_Usuario(QStringLiteral("USU03"), QStringLiteral("U3"));
    // Abre replaces the window, so the visibility check below is about USU03's window.
    Abre(QStringLiteral("USU03"));
    Genera();
    EXPECT_EQ(Textos().last(),
              QStringLiteral("El usuario actual no tiene datos asociados para efectuar una Copia de seguridad."));
    EXPECT_FALSE(Textos().contains(Terminado));
    EXPECT_FALSE(ventana->isVisible());
    // A run stopped for lack of data creates no archive and leaves no temporary table files.
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Temporales().isEmpty());
}

TEST_F(ShellBackup, AnArchiveOfTheSameNameIsReplacedOnlyWhenTheUserSaysYes)
{
    // A file with the exact name of the run's archive is created before the window opens.
    QFile viejo(Archivo());
    Archivo_Viejo(viejo);

    Abre();
    // The first answer is Yes to the start question; the second is No to replacing the archive.
    respuestas.nextAnswer(ui::Answer::Yes);
    respuestas.nextAnswer(ui::Answer::No);
    Pulsa(QStringLiteral("cmdPreparar_0"));
    ASSERT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(respuestas.boxes()[1].text, QStringLiteral("Copia de seguridad ya existe. ¿Desea reemplazarlo?"));
    EXPECT_EQ(respuestas.boxes()[1].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(respuestas.boxes()[1].defaultButton, 1);
    // The window closes even though nothing was written.
    EXPECT_FALSE(ventana->isVisible());
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    // The old contents are still there, so No leaves the file untouched.
    EXPECT_EQ(viejo.readAll(), QByteArray("viejo"));
    viejo.close();

    respuestas.clear();
    Abre();
    respuestas.nextAnswer(ui::Answer::Yes);
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(QStringLiteral("cmdPreparar_0"));
    EXPECT_EQ(Textos().last(), Terminado);
    // The file now has a real archive entry, which "viejo" could not have, so it was replaced.
    EXPECT_TRUE(Entradas(Archivo()).contains(QStringLiteral("FORMA_PAGO.00")));
}

TEST_F(ShellBackup, AFailedRunLeavesNoArchiveAndNoTableFiles)
{
    // A folder gone after it was chosen.
    Abre();
    const QString ruta = destino.path();
    // The folder is removed after it was chosen, so the run starts writing to a path that no
    // longer exists.
    ASSERT_TRUE(destino.remove());
    Genera();
    // The message ends in 76, the number the SystemErrors test ties to ENOENT.
    EXPECT_EQ(Textos().last(), QStringLiteral("Ruta de acceso no encontrada-76"));
    EXPECT_EQ(respuestas.boxes().last().icon, ui::Icon::Critical);
    EXPECT_FALSE(Textos().contains(Terminado));
    // The run does not recreate the missing folder.
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_FALSE(ventana->isVisible());
    // The folder is recreated so the second half of this test has somewhere to write.
    ASSERT_TRUE(QDir().mkpath(ruta));

    // A text the format cannot carry names its table.
    respuestas.clear();
    // A "|" in a CONT name would split the field, so the run refuses the table instead of writing
    // it.
    Ejecuta(QStringLiteral("UPDATE CONT SET Nombre = 'A|B' WHERE Doc_id_d = ?"), {Ruc2});
    Abre();
    Genera();
    EXPECT_EQ(Textos().last(), QStringLiteral("La tabla CONT tiene un texto con \"|\" o un salto de línea-5"));
    // The failure leaves neither an archive nor temporary table files.
    EXPECT_FALSE(QFileInfo::exists(Archivo()));
    EXPECT_TRUE(Temporales().isEmpty());
    // The folder recreated above is removed at the end of the test.
    QDir(ruta).removeRecursively();
}

TEST_F(ShellBackup, AFailureTheRunDoesNotExpectEndsItWithTheTechnicalError)
{
    QFile viejo(Archivo());
    // An existing archive makes the run ask about replacing it, and that second question is made
    // to fail.
    Archivo_Viejo(viejo);
    Abre();
    respuestas.nextAnswer(ui::Answer::Yes);
    respuestas.nextAnswerFails();
    Pulsa(QStringLiteral("cmdPreparar_0"));

    // Three boxes appear: the start question, the replace question that failed, and the technical
    // error.
    ASSERT_EQ(respuestas.boxes().size(), 3) << Textos().join(u'\n').toStdString();
    EXPECT_EQ(respuestas.boxes()[2].text, QStringLiteral("Error Tecnico: 51 Error interno"));
    EXPECT_EQ(respuestas.boxes()[2].title, QStringLiteral("Error"));
    // The busy cursor is cleared even on this unexpected path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The button is enabled again, and the old archive below is left as it was.
    EXPECT_TRUE(ventana->findChild<QPushButton*>(QStringLiteral("cmdPreparar_1"))->isEnabled());
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(Temporales().isEmpty());
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("viejo"));
}

TEST_F(ShellBackup, AVolumeThatWentAwayLeavesTheListOnTheFoldersVolume)
{
    Abre();
    auto* volumenes = ventana->findChild<QComboBox*>(QStringLiteral("DrvLst"));
    const QString antes = volumenes->currentText();
    // The added volume does not exist. DrvLst_Change is called directly so the check runs right
    // away.
    volumenes->addItem(QStringLiteral("/media/no_existe/"));
    volumenes->setCurrentIndex(volumenes->count() - 1);
    ventana->DrvLst_Change();
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text,
              QStringLiteral("Driver /media/no_existe/ seleccionado no esta disponible.\nEsta seleccionando un driver "
                             "que no existe.\nIntente nuevamente por favor."));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    // The list goes back to the volume that was current before, and the folder stays unchanged.
    EXPECT_EQ(volumenes->currentText(), antes);
    EXPECT_EQ(ventana->findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), destino.path() + QLatin1Char('/'));

    // A volume that is there moves the folder to its top.
    respuestas.clear();
    volumenes->setCurrentIndex(volumenes->findText(antes));
    ventana->DrvLst_Change();
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    // Destino is the chosen volume with a trailing slash added only if it lacks one, so "/" stays
    // "/" and "/media" becomes "/media/".
    EXPECT_EQ(ventana->Destino(), antes.endsWith(QLatin1Char('/')) ? antes : antes + QLatin1Char('/'));
}

TEST_F(ShellBackup, SystemErrorsCarryTheirNumbers)
{
    const struct { int codigo; QString mensaje; } casos[] = {
        {ENOENT, QStringLiteral("Ruta de acceso no encontrada-76")},
        {EACCES, QStringLiteral("Permiso denegado-70")},
        {EROFS, QStringLiteral("Error de E/S de dispositivo-57")},
        {ENOSPC, QStringLiteral("Disco lleno-61")},
        {ENODEV, QStringLiteral("Dispositivo no disponible-68")},
        {EIO, QStringLiteral("Disco no preparado-71")},
    };
    // Each errno value maps to a message ending in its own number.
    for (const auto& caso : casos)
        EXPECT_EQ(ModBackup::Error_De_Sistema(caso.codigo).mensaje(), caso.mensaje) << caso.codigo;
}

TEST_F(ShellBackup, AnOrdinaryUserGetsNoOtherUsersRowsAndAnAdministratorGetsAll)
{
    // This table holds one row of USU01's Ruc1 and one of USU02's RucAjeno.
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_TODOS (Tip_doc_d SHORT, Doc_id_d TEXT(15))"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_TODOS VALUES (6, ?), (6, ?)"), {Ruc1, RucAjeno});
    // Keyed as the tourist and service tables are.
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_TURISTAS (num_doc_id_d TEXT(11), Periodo TEXT(6), cod_tip_doc_d SHORT)"));
    // Two rows share period 201502 and Ruc2's row has 201503, so a user's rows are kept across
    // periods.
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_TURISTAS VALUES (?, '201502', 6), (?, '201502', 6), (?, '201503', 6)"),
            {Ruc1, RucAjeno, Ruc2});
    Catalogo(QStringLiteral("90"), QStringLiteral("PRUEBA_TODOS"), QStringLiteral("T"));
    Catalogo(QStringLiteral("91"), QStringLiteral("PRUEBA_TURISTAS"), QStringLiteral("T"));
    Abre();
    Genera();
    EXPECT_EQ(Textos().last(), Terminado);
    // Scope T still limits an ordinary user to their own declarants.
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("PRUEBA_TODOS.00")), QByteArray("6|") + Ruc1.toLatin1() + "|\r\n");
    const QByteArray turistas = Tabla(Archivo(), QStringLiteral("PRUEBA_TURISTAS.00"));
    // Two rows survive: Ruc1 and Ruc2, across both periods.
    EXPECT_EQ(turistas.count("\r\n"), 2);
    EXPECT_TRUE(turistas.contains(Ruc1.toLatin1() + "|201502|6|\r\n"));
    EXPECT_TRUE(turistas.contains(Ruc2.toLatin1() + "|201503|6|\r\n"));
    EXPECT_FALSE(turistas.contains(RucAjeno.toLatin1()));

    respuestas.clear();
    // The first archive is removed so the administrator's run meets no file of the same name.
    QFile::remove(Archivo());
    // For TRUVELOK every table comes out whole: all declarants' rows and all users' CLAVES rows.
    Abre(QStringLiteral("TRUVELOK"));
    Genera();
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("PRUEBA_TODOS.00")).count("\r\n"), 2);
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("PRUEBA_TURISTAS.00")).count("\r\n"), 3);
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("FORMA_PAGO.00")).count("\r\n"), 3);
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("CLAVES.00")).count("\r\n"), 3);
}

TEST_F(ShellBackup, ATableARunCannotWriteFailsItWithTheTablesName)
{
    // A "T" table without declarant columns cannot be limited to the user's
    // declarants; the administrator gets it whole.
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_COMUN (Codigo TEXT(3))"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_COMUN VALUES ('001')"));
    // This table has no declarant column, so an ordinary user's run cannot filter it and ends with
    // code 3265.
    Catalogo(QStringLiteral("91"), QStringLiteral("PRUEBA_COMUN"), QStringLiteral("X"));
    Abre();
    Genera();
    EXPECT_EQ(Textos().last(), QStringLiteral("La tabla PRUEBA_COMUN no tiene las columnas del declarante-3265"));
    EXPECT_EQ(respuestas.boxes().last().icon, ui::Icon::Critical);
    EXPECT_FALSE(QFileInfo::exists(Archivo()));
    EXPECT_TRUE(Temporales().isEmpty());
    respuestas.clear();
    // TRUVELOK's run writes the table in full.
    Abre(QStringLiteral("TRUVELOK"));
    Genera();
    EXPECT_EQ(Textos().last(), Terminado);
    EXPECT_EQ(Tabla(Archivo(), QStringLiteral("PRUEBA_COMUN.00")), QByteArray("001|\r\n"));
    // The archive is removed so the next run starts without one.
    QFile::remove(Archivo());

    // A table file that cannot be written: its place is taken by a folder.
    Ejecuta(QStringLiteral("DELETE FROM PARAM WHERE Numero = '996' AND Argumento = '91'"));
    // A folder occupying the table file's path makes writing FORMA_PAGO.00 fail.
    ASSERT_TRUE(QDir().mkpath(contexto.RutaTemporal + QStringLiteral("FORMA_PAGO.00")));
    respuestas.clear();
    Abre();
    Genera();
    // The message begins with the table's name; the rest depends on the system error.
    EXPECT_TRUE(Textos().last().startsWith(QStringLiteral("Tabla FORMA_PAGO: "))) << Textos().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Archivo()));
    QDir(contexto.RutaTemporal + QStringLiteral("FORMA_PAGO.00")).removeRecursively();
}

TEST_F(ShellBackup, AMoneyCellThatCannotBeReadFailsTheRunNamingTableAndColumn)
{
    Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_IMPORTES (Tip_doc_d SHORT, Doc_id_d TEXT(15), Importe CURRENCY)"));
    Ejecuta(QStringLiteral("INSERT INTO PRUEBA_IMPORTES VALUES (6, ?, 10), (6, ?, 20)"), {Ruc1, Ruc2});
    Catalogo(QStringLiteral("90"), QStringLiteral("PRUEBA_IMPORTES"), QStringLiteral("R"));
    // A cell that cannot be parsed gives code 13. An amount out of range, such as 1e16 or the
    // largest qint64, gives code 6.
    const QString ilegible = QStringLiteral("La tabla PRUEBA_IMPORTES tiene en la columna Importe un importe que no "
                                            "se puede leer (%1)-%2");
    const struct {
        QVariant guardado;
        QString mensaje;
    } casos[] = {
        {QStringLiteral("1,250.50"), ilegible.arg(QStringLiteral("1,250.50")).arg(13)},
        {QStringLiteral("S/ 10"), ilegible.arg(QStringLiteral("S/ 10")).arg(13)},
        {1e16, ilegible.arg(QStringLiteral("10000000000000000")).arg(6)},
        {qint64(9223372036854775807LL), ilegible.arg(QStringLiteral("9223372036854775807")).arg(6)},
    };
    for (const auto& caso : casos) {
        // Only Ruc2's cell changes each round; Ruc1 keeps its 10.
        Ejecuta(QStringLiteral("UPDATE PRUEBA_IMPORTES SET Importe = ? WHERE Doc_id_d = ?"), {caso.guardado, Ruc2});
        // Each round starts with no boxes and a new window.
        respuestas.clear();
        Abre();
        Genera();
        EXPECT_EQ(Textos().last().toStdString(), caso.mensaje.toStdString());
        EXPECT_FALSE(QFileInfo::exists(Archivo()));
    }
    // A blank cell is an empty field; a readable one keeps its amount.
    Ejecuta(QStringLiteral("UPDATE PRUEBA_IMPORTES SET Importe = ' ' WHERE Doc_id_d = ?"), {Ruc2});
    // The text '1250.50' is read as an amount and written as 1250.5.
    Ejecuta(QStringLiteral("UPDATE PRUEBA_IMPORTES SET Importe = '1250.50' WHERE Doc_id_d = ?"), {Ruc1});
    respuestas.clear();
    Abre();
    Genera();
    EXPECT_EQ(Textos().last(), Terminado);
    const QByteArray importes = Tabla(Archivo(), QStringLiteral("PRUEBA_IMPORTES.00"));
    EXPECT_TRUE(importes.contains("6|" + Ruc1.toLatin1() + "|1250.5|\r\n")) << importes.constData();
    EXPECT_TRUE(importes.contains("6|" + Ruc2.toLatin1() + "||\r\n")) << importes.constData();
}

TEST_F(ShellBackup, TheMenuAndTheToolbarOpenTheWindow)
{
    Arranca();
    QStringList vistos;
    // Shows each dialog, records its first option's text, and rejects it so no run starts.
    const auto mira = [&vistos](QDialog& dialogo) {
        dialogo.show();
        vistos << dialogo.findChild<QRadioButton*>(QStringLiteral("optTipo_0"))->text();
        return int(QDialog::Rejected);
    };
    // A handler answers only the next modal, so a new one is queued before each opening.
    respuestas.onNextModal(mira);
    principal->mnuUtil01_Click(0);
    respuestas.onNextModal(mira);
    principal->tbToolbar_ButtonClick(Control(QStringLiteral("D0406")));
    // Both the menu entry and toolbar button D0406 open frmBackup modally.
    EXPECT_EQ(respuestas.modalForms(), (QStringList{QStringLiteral("frmBackup"), QStringLiteral("frmBackup")}));
    EXPECT_EQ(vistos.size(), 2);
}

TEST_F(ShellBackup, TheWindowShowsItsWholeTexts)
{
    Abre();
    // The progress frame is shown too, so its texts are included in the check.
    ventana->findChild<QWidget*>(QStringLiteral("fraAvance"))->show();
    ventana->adjustSize();
    ventana->grab().save(QStringLiteral("/tmp/i55/backup.png"));
    // An empty list means no text in the window is cut off.
    EXPECT_EQ(showAndCheckWindow(*ventana).join(QLatin1Char('\n')), QString());
}

} // namespace
