// The submission run: a declaration becomes one archive in the target
// folder, named by its digest and version, holding its table files, its
// control file and its proof text, each a zip encrypted with its key.

#include "Constancia.h"
#include "FrmPreparaEnvio.h"
#include "PrepararEnvio.h"
#include "PreparaEnvioTest.h"
#include "TestSinSuperusuario.h"
#include "drive/Drive.h"
#include "frmpin.h"

#include <QCryptographicHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTreeWidget>
#include <QTimer>

#include <stdexcept>

namespace {

// Expected result of Clave_Declaracion for decl(), and the default key that entrada uses to
// decrypt archive entries; DeclaracionAnual shows an annual declaration of the same RUC gets this
// same key.
const QString ClaveRuc = QStringLiteral("00020512345671741852963094697537");
const QString Argumento = QStringLiteral("0620512345671    0463202311074497793");

// Whole file as bytes; a file that cannot be opened gives an empty array, so tests that must tell
// "missing" from "empty" use Utilidades::Existe_Archivo instead.
QByteArray contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Fixture for full runs, built on the PreparaEnvio fixture's database helpers, context and
// message-box responder; each test writes its own rows, then calls corre and inspects the target
// folder, the work folder and the tables.
class Run : public PreparaEnvio {
protected:
    // The sending code set here must reappear in every control file (see the ".CON" check) and
    // matches the PIN typed in the window test; destino ends in "/" because paths are built by
    // plain concatenation, as in destino + name.
    Run()
    {
        contexto.sCodigoEnvio = s("A1B2C3D4E5F6");
        destino = installation.root() + s("/ENVIOS/");
        QDir().mkpath(destino);
    }

    // One F0463EXPSER row of the fixture's RUC, with the period used both as declaration period
    // and per_cdp; the fixed amount shows in the table file as "1250.5", and rows of another
    // period, such as "202310", must stay out of the 202311 file.
    void servicio(const char* periodo, int correl, const char* control)
    {
        sql(s("INSERT INTO F0463EXPSER (num_doc_id_d, per_declaracion, cod_formulario, per_cdp, num_correl, "
              "cod_tip_doc_d, nom_nodom, mto_pagado, num_control) VALUES (?, ?, '0463', ?, ?, 6, 'ACME', 1250.5, ?)"),
            {Ruc, s(periodo), s(periodo), correl, s(control)});
    }

    // Stores casilla 721 in DET, which QYVVersion reads: "2.5" gives "250" and "2.4" gives "240",
    // while "0.00" or an empty value gives no version, and the version is appended after the
    // digest in the archive name.
    void version(const char* valor, const char* periodo = "202311")
    {
        sql(s("INSERT INTO DET (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Casilla, I_VALOR) "
              "VALUES (6, ?, ?, '0463', 0, '721', ?)"),
            {Ruc, s(periodo), s(valor)});
    }

    // A stand-in proof program: it keeps its arguments and, unless told not
    // to, writes the proof text where the real one does; told to, it first
    // registers its report in the report list, with the sqlite3 tool and
    // without waiting for a lock, and writes the print file and its copy.
    // `ademas`: shell lines the program runs first, as another program
    // working on the database meanwhile.
    void constancia(bool escribe = true, bool registra = false, const QByteArray& ademas = {})
    {
        // The script goes where the run looks for the proof program; its folder may not exist yet
        // in a fresh installation.
        const QString programa = contexto.RutaSistema + Constancia::Programa;
        QDir().mkpath(QFileInfo(programa).path());
        QFile guion(programa);
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // Period, week and control number end the argument, whatever bytes
        // the RUC before them takes.
        QByteArray texto = "#!/bin/sh\n"
                           "printf '%s\\n' \"$#\" \"$@\" > \"" + (contexto.RutaSistema + s("argumento.txt")).toUtf8() + "\"\n"
                           "base=0463$(printf '%s' \"$1\" | tail -c 15)\n" + ademas;
        // The SPOOL insert runs in a separate sqlite3 process, not on the program's connection,
        // and "|| exit 1" makes the script fail if that insert is refused; the print file is then
        // copied under the name built from the argument.
        if (registra) {
            const QByteArray informes = contexto.RutaReportes.toUtf8() + "/";
            QDir().mkpath(contexto.RutaReportes);
            texto += "sqlite3 '" + contexto.Conexion.path().toUtf8()
                     + "' \"INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                       "VALUES ('CDP012', '000001', '00000001.PRN', '2026-12-12 10:20:30', 'TRUVELOK', 6, '"
                     + Ruc.toUtf8() + "')\" || exit 1\n"
                     "printf 'RESUMEN\\r\\n' > '" + informes + "00000001.PRN'\n"
                     "cp '" + informes + "00000001.PRN' \"" + informes + "$base.PRN\"\n";
        }
        // With escribe false the program still runs and records its argument but leaves no proof
        // text, which is the case ConstanciaNoGenerada checks.
        if (escribe)
            texto += "printf 'CONSTANCIA\\r\\n' > \"" + contexto.RutaTemporal.toUtf8() + "$base.txt\"\n";
        guion.write(texto);
        guion.close();
        // The shell runs the script through its "#!/bin/sh" line, so the owner needs execute
        // permission.
        guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
    }

    // One declaration, into destino; true means the run reported success. The final 2 is passed
    // through unchanged by every test.
    bool corre(const Declaracion& d = decl()) { return ModPreparaEnvio::PrepararEnvio(contexto, {d}, destino, 2); }

    // Each archive has a name of its own: the digest covers a fresh IV.
    void vacia()
    {
        // Needed before a second run: the new archive gets a different name, so it would sit
        // beside the old one and break the single-file checks.
        for (const QString& nombre : enDestino())
            QFile::remove(destino + nombre);
    }

    // File names only, in QDir's default name order, which VariasDeclaracionesEnOrdenDeSuLinea
    // relies on to find 202311 before 202312.
    QStringList enDestino() const { return QDir(destino).entryList(QDir::Files); }
    QStringList enTemporal(const char* patron) const
    {
        // Files of the work folder matching a wildcard such as "0463202311*"; used to prove a run
        // leaves no working files of its declaration.
        return QDir(contexto.RutaTemporal).entryList({s(patron)}, QDir::Files);
    }
    // A CAB column for the period, found by period alone; tests with more than one CAB row for a
    // period compare whole dumps instead.
    QVariant estado(const char* columna, const char* periodo = "202311")
    {
        return valor(s("SELECT ") + s(columna) + s(" FROM CAB WHERE Periodo = ?"), {s(periodo)});
    }

    // The decrypted content of the archive's entry.
    QByteArray entrada(const QString& archivo, const QString& nombre, const QString& clave = ClaveRuc)
    {
        // The temporary folder and the extracted file are removed when this returns, after
        // abreControl has read and decrypted the entry.
        QTemporaryDir carpeta;
        archive::Extractor extractor;
        extractor.archiveName(archivo);
        extractor.include(nombre);
        extractor.extractTo(carpeta.path());
        // Exactly one entry must match; a missing entry fails here with its name printed, and the
        // content read is then empty.
        EXPECT_EQ(extractor.extract(), 1) << nombre.toStdString();
        return abreControl(QDir(carpeta.path()).filePath(nombre), nombre, clave);
    }

    // What every failed run must leave: the declaration still unsent (Estado 0, no send date) and
    // nothing in the target folder.
    void esperaFalloSinArchivo()
    {
        EXPECT_EQ(estado("Estado").toInt(), 0);
        EXPECT_TRUE(estado("Fec_Env").isNull());
        EXPECT_TRUE(enDestino().isEmpty());
    }

    QString destino;
};

TEST_F(Run, ClaveVersionArgumentoYDigest)
{
    EXPECT_EQ(ModPreparaEnvio::Clave_Declaracion(decl()), ClaveRuc);
    EXPECT_EQ(ModPreparaEnvio::ParametrosConstancia(decl(), s("74497793")), Argumento);
    // mid(17) skips the 13-character RUC part and its 4 spaces; the annual period "2024  " then
    // reads as 202400, followed by week "3" and control "00000000".
    EXPECT_EQ(ModPreparaEnvio::ParametrosConstancia(decl("2024  ", "3"), s("00000000")).mid(17),
              s("0463202400300000000"));
    // Here the period keeps its trailing spaces unchanged, and the line ends with week 0.
    EXPECT_EQ(ModPreparaEnvio::Linea_Declaracion(decl("2024  ")), s("0620512345671    04632024  0"));

    const Declaracion d = decl();
    // No DET row at all gives an empty version, just as a zero or empty value does.
    EXPECT_EQ(ModPreparaEnvio::QYVVersion(contexto.Conexion, s("721"), d), QString());
    const struct {
        const char* valor;
        const char* version;
    } casos[] = {{"2.5", "250"}, {"2.4", "240"}, {"0.00", ""}, {"", ""}};
    for (const auto& caso : casos) {
        // Each case starts from an empty DET, so QYVVersion sees only the one value just stored.
        sql(s("DELETE FROM DET"));
        version(caso.valor);
        EXPECT_EQ(ModPreparaEnvio::QYVVersion(contexto.Conexion, s("721"), d), s(caso.version)) << caso.valor;
    }

    // The expected dump shows how values are exported: text trimmed, the amount without trailing
    // zeros, the date as yyyymmdd, NULL, the YESNO 1 and blank text all empty, and every field
    // followed by "|".
    sql(s("CREATE TABLE FILA (t TEXT(20), m CURRENCY, f DATETIME, n TEXT(5), si YESNO, l LONG, b TEXT(5))"));
    sql(s("INSERT INTO FILA VALUES ('  ACME CORP ', 1250.5, '2023-11-20 10:15:00', NULL, 1, 7, '   ')"));
    EXPECT_EQ(volcado(s("FILA")), QStringList{s("ACME CORP|1250.5|20231120|||7||")});

    const QString archivo = contexto.RutaTemporal + s("abc");
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    // The SHA-1 of "abc" as lowercase hex; the next line shows a file that does not exist gives an
    // empty string, not an error.
    EXPECT_EQ(Hash::Get_HashArchivo(archivo), s("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Hash::Get_HashArchivo(archivo + s("x")), QString());
}

TEST_F(Run, UnaDeclaracionSeVuelveUnArchivo)
{
    declaracion(6, "20512345671", "202311", 0);
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    servicio("202311", 1, "000250");
    servicio("202311", 2, "031000");
    // A row of another period: the file must hold only the two 202311 rows.
    servicio("202310", 3, "999999");
    version("2.5");
    constancia();
    // Work files that predate the run; the later comparison shows the run deletes VIEJO.UNL but
    // keeps OTRO.TXT.
    QFile(contexto.RutaTemporal + s("VIEJO.UNL")).open(QIODevice::WriteOnly);
    QFile(contexto.RutaTemporal + s("OTRO.TXT")).open(QIODevice::WriteOnly);
    QStringList antes = enTemporal("*");
    // Left by a run that stopped: not part of this declaration's archive.
    QFile(contexto.RutaTemporal + s("0463202311.VIE")).open(QIODevice::WriteOnly);
    // Prior CONTROL rows of an earlier period of this declarant and of another declarant;
    // afterwards only the other declarant's row survives, ahead of the two rows this run adds.
    sql(s("INSERT INTO CONTROL (tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Archivo) VALUES "
          "(6, ?, '202310', '0463', 0, '0463202310.SER'), (6, '20999999999', '202311', '0463', 0, '0463202311.SER')"),
        {Ruc});
    // VIEJO.UNL is expected to be gone after the run, so it is dropped from the snapshot.
    antes.removeOne(s("VIEJO.UNL"));

    ASSERT_TRUE(corre());

    // "1\n" is the argument count: the program gets exactly one argument.
    EXPECT_EQ(QString::fromUtf8(contenido(contexto.RutaSistema + s("argumento.txt"))), s("1\n") + Argumento + s("\n"));
    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 1);
    const QString ruta = destino + archivos.first();
    // The digest is SHA-1 of the archive's own bytes, so the name is "0463202311", then 40 hex
    // digits, then version "250" from DET, then ".ZIP".
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(contenido(ruta), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(archivos.first(), s("0463202311") + digest + s("250.ZIP"));
    QStringList nombres;
    for (const archive::Entry& e : archive::entries(ruta))
        nombres << e.name;
    EXPECT_EQ(nombres, (QStringList{s("0463202311.CON"), s("0463202311.SER"), s("0463202311.TXT")}));

    // Lines end in CRLF, so splitting on '\n' gives the two rows, each still ending in '\r', plus
    // an empty tail: three parts.
    const QList<QByteArray> lineas = entrada(ruta, s("0463202311.SER")).split('\n');
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].startsWith("20512345671|202311|0463|202311|1|6|||ACME|1250.5|")) << lineas[0].constData();
    EXPECT_TRUE(lineas[0].endsWith("|000250|\r"));
    EXPECT_TRUE(lineas[1].endsWith("|031000|\r"));
    EXPECT_EQ(entrada(ruta, s("0463202311.TXT")), QByteArray("CONSTANCIA\r\n"));
    const QByteArray control = entrada(ruta, s("0463202311.CON"));
    EXPECT_TRUE(control.startsWith("6|20512345671|202311|0463|0|0463202311.SER|T9031EXPSER|"));
    // The control file carries the sending code set in the constructor.
    EXPECT_TRUE(control.contains("|0463202311.CON|A1B2C3D4E5F6|000000|2.0|6|"));

    // The working files that were packed are removed from the work folder once the archive is
    // named.
    EXPECT_TRUE(enTemporal("0463202311*").isEmpty());
    EXPECT_EQ(enTemporal("*"), antes);
    // The staging tables are left empty after a successful run.
    for (const char* tabla : {"COMP_VTA1", "VAL_OPE_IMP1", "CDP_REFERENC1", "FORMA_PAGO1", "PROVEEDOR1"})
        EXPECT_EQ(cuenta(s(tabla)), 0) << tabla;
    EXPECT_EQ(estado("Estado").toInt(), 1);
    // Ahora is the fixture's fixed clock, so the send date can be compared exactly.
    EXPECT_EQ(estado("Fec_Env").toDateTime(), Ahora);
    EXPECT_EQ(valor(s("SELECT TABLA_D FROM CONTROL WHERE Archivo = '0463202311.CON'")).toString(), s(" "));
    // Ordered by rowid, this shows the new rows of this run were appended after the other
    // declarant's surviving row.
    EXPECT_EQ(valor(s("SELECT group_concat(Doc_id_d || ':' || Archivo) FROM (SELECT * FROM CONTROL ORDER BY rowid)"))
                  .toString(),
              s("20999999999:0463202311.SER,20512345671:0463202311.SER,20512345671:0463202311.CON"));
    // A single information box, the summary notice, and no other message.
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("A continuación se generará el Resumen de Envio.\r\n"
                                               "Puede ver el reporte generado desde el Administrador de Reportes.\r\n"));
    EXPECT_EQ(responder.boxes().first().title, s("Envío de Información"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Information);
}

TEST_F(Run, DeclaracionAnual)
{
    declaracion(6, "20512345671", "2024  ", 0);
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    servicio("2024", 1, "000250");
    constancia();

    // Annual declarations carry the period "2024  " with two trailing spaces, as stored in CAB.
    ASSERT_TRUE(corre(decl("2024  ")));

    // The two spaces of the period become "00" in the argument, so the program sees period 202400.
    EXPECT_TRUE(contenido(contexto.RutaSistema + s("argumento.txt")).startsWith("1\n0620512345671    04632024000"));
    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos.first().startsWith(s("0463202400")));
    const QString clave = ModPreparaEnvio::Clave_Declaracion(decl("2024  "));
    // The derivation reads only the RUC's part of the joined text.
    EXPECT_EQ(clave, ClaveRuc);
    // The table file keeps the period "2024" exactly as servicio stored it.
    EXPECT_TRUE(entrada(destino + archivos.first(), s("0463202400.SER"), clave).startsWith("20512345671|2024|0463|"));
    EXPECT_EQ(entrada(destino + archivos.first(), s("0463202400.TXT"), clave), QByteArray("CONSTANCIA\r\n"));
    EXPECT_EQ(estado("Estado", "2024  ").toInt(), 1);
}

TEST_F(Run, VariasDeclaracionesEnOrdenDeSuLinea)
{
    declaracion(6, "20512345671", "202311", 0);
    declaracion(6, "20512345671", "202312", 0);
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    servicio("202311", 1, "000250");
    servicio("202312", 2, "031000");
    constancia();

    // The list is given in reverse; the argument file, which records only the last program run,
    // shows 202312 ran last, so the declarations are processed in their own order rather than in
    // list order.
    ASSERT_TRUE(ModPreparaEnvio::PrepararEnvio(contexto, {decl("202312"), decl("202311")}, destino, 2));

    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 2);
    EXPECT_TRUE(archivos[0].startsWith(s("0463202311")));
    EXPECT_TRUE(archivos[1].startsWith(s("0463202312")));
    // The 202312 archive holds only its own row, the one with control number 031000.
    EXPECT_TRUE(entrada(destino + archivos[1], s("0463202312.SER")).endsWith("|031000|\r\n"));
    EXPECT_EQ(estado("Estado").toInt() + estado("Estado", "202312").toInt(), 2);
    // The argument of the last one run.
    EXPECT_TRUE(contenido(contexto.RutaSistema + s("argumento.txt")).contains(" 0463202312"));
    // One summary box for the whole run, not one per declaration.
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_F(Run, TablaSinFilasTieneSuArchivoVacio)
{
    declaracion(6, "20512345671", "202311", 0);
    sql(s("CREATE TABLE F0463VACIA (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Formulario TEXT(4), "
          "cNumero TEXT(6))"));
    envio("F0463VACIA", "T0000VACIA", "VAC", 4, {1, 1, 1, 1, 0, 0, 0});
    constancia();

    ASSERT_TRUE(corre());

    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 1);
    EXPECT_TRUE(archivos.first().endsWith(s(".ZIP")));
    // "0463202311" (10 characters) plus the 40-digit digest plus ".ZIP" (4): no version part,
    // since this declaration has no DET row.
    EXPECT_EQ(archivos.first().size(), 10 + 40 + 4) << "sin versión";
    EXPECT_EQ(entrada(destino + archivos.first(), s("0463202311.VAC")), QByteArray());
    // The CONTROL row of an empty table still gets its table name, a zero file count "0000000" and
    // the 4 given to envio.
    EXPECT_EQ(valor(s("SELECT TABLA_D || ',' || cNum_Arch || ',' || indice FROM CONTROL WHERE Archivo = '0463202311.VAC'"))
                  .toString(),
              s("T0000VACIA,0000000,4"));
}

// From the declaration window: the package goes to the folder highlighted
// by the arrows, not to the opened folder above it.
TEST_F(Run, DesdeLaVentanaElPaqueteVaALaCarpetaResaltada)
{
    declarante(6, "20512345671", "USU01", "EXPORTADORA ANDINA S.A.C.");
    declaracion(6, "20512345671", "202311", 0);
    sql(s("CREATE TABLE F0463VACIA (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Formulario TEXT(4), "
          "cNumero TEXT(6))"));
    envio("F0463VACIA", "T0000VACIA", "VAC", 4, {1, 1, 1, 1, 0, 0, 0});
    constancia();
    // The folder the window opens; the package must go to its subfolder "out" instead.
    const QString abierta = destino;
    destino += s("out/");
    QDir().mkpath(destino);
    // Every drive is reported as fixed while this stub is set; the scope guard removes it when the
    // test ends, even after a failed assertion.
    drive::setForTests([](const QString&) { return drive::Figures{drive::DriveType::Fixed, -1, -1}; });
    const auto sinUnidades = qScopeGuard([] { drive::setForTests({}); });

    FrmPreparaEnvio ventana(contexto, 6, Ruc);
    ventana.Form_Load();
    ventana.Carga_Unidades({installation.root()});
    ventana.show();
    // Dir1_Path opens the folder; the Down key then only moves the highlight to its first
    // subfolder, "out", without opening it.
    ASSERT_TRUE(ventana.Dir1_Path(abierta));
    auto* carpetas = control<QTreeWidget>(ventana, "Dir1");
    carpetas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(carpetas, Qt::Key_Down);
    ASSERT_EQ(carpetas->currentItem()->text(0), s("out"));
    auto* lista = control<QTableView>(ventana, "grdContrib");
    // Selects the first declarant row in the grid, the one the button acts on.
    lista->selectionModel()->select(lista->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Answers the PIN dialog that the button opens: the three boxes spell the sending code set in
    // the constructor, and the dialog's result becomes the return value of its modal run.
    responder.onNextModal([](QDialog& d) {
        auto& pin = dynamic_cast<frmpin&>(d);
        pin.txtclave[0]->setText(s("A1B2"));
        pin.txtclave[1]->setText(s("C3D4"));
        pin.txtclave[2]->setText(s("E5F6"));
        pin.cmdBoton_Click(0);
        return int(d.result());
    });
    QTest::mouseClick(control<QPushButton>(ventana, "cmdAccion_0"), Qt::LeftButton);

    // The last box is the completion message, after any earlier notices.
    EXPECT_EQ(responder.boxes().last().text, s("Generación de Declaraciones para KERVO ha concluído satisfactoriamente"));
    ASSERT_EQ(enDestino().size(), 1);
    EXPECT_TRUE(enDestino().first().startsWith(s("0463202311")));
    EXPECT_EQ(entrada(destino + enDestino().first(), s("0463202311.VAC")), QByteArray());
    // Nothing may land in the opened folder.
    EXPECT_TRUE(QDir(abierta).entryList(QDir::Files).isEmpty());
}

TEST_F(Run, SinGeneradorDeConstancia)
{
    declaracion(6, "20512345671", "202311", 0);
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    servicio("202311", 1, "000250");

    // With no proof program present, the run stops before building anything.
    EXPECT_FALSE(corre());

    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text,
              s("No existe el generador de constancia de presentación para el formulario 0463."));
    EXPECT_EQ(responder.boxes().first().title, s("Generación de Medio Magnético"));
    EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
    esperaFalloSinArchivo();
}

TEST_F(Run, ConstanciaNoGenerada)
{
    declaracion(6, "20512345671", "202311", 0);
    envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
    constancia(false);

    EXPECT_FALSE(corre());

    // The argument file shows the program did run; only its proof text is missing.
    EXPECT_EQ(contenido(contexto.RutaSistema + s("argumento.txt")), "1\n0620512345671    0463202311074185290\n");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().first().text, s("No se generó la constancia de presentación del formulario 0463."));
    EXPECT_EQ(responder.boxes().first().title, s("Generación de Medio Magnético"));
    esperaFalloSinArchivo();
}

// Each case fails at a different step; the argument file tells whether the proof program ran
// before the failure.
TEST_F(Run, ErroresTerminanLaCorrida)
{
    const struct {
        const char* nombre;
        const char* ruc;
        const char* tabla;
        const char* mensaje;
        bool constancia;
    } casos[] = {
        // A key that the cipher refuses: a character outside the code page;
        // the proof text is the first file packed with it.
        {"cifrado", "2051234567\xc4\x80", "F0463EXPSER",
         "Error tecnico: No se puede crear el archivo.\nRevise si el disco está colocado o si está protegido contra "
         "escritura.\nIntente nuevamente por favor.",
         true},
        {"tabla", "20512345671", "NO_EXISTE", "Error tecnico: ", false},
    };
    constancia();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        responder.clear();
        // CAB and ENVIO_T are cleared so each case declares only its own RUC and table.
        sql(s("DELETE FROM CAB"));
        sql(s("DELETE FROM ENVIO_T"));
        declaracion(6, caso.ruc, "202311", 0);
        envio(caso.tabla, "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});

        // Removed so the existence check at the end reflects this case alone.
        QFile::remove(contexto.RutaSistema + s("argumento.txt"));

        // The declaration is given field by field so that it carries the case's RUC.
        EXPECT_FALSE(corre({s("0463"), s("202311"), s("06"), s(caso.ruc), s("0")}));

        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes().first().text.startsWith(s(caso.mensaje))) << responder.boxes().first().text.toStdString();
        EXPECT_EQ(responder.boxes().first().title, s("Error al Preparar Envío"));
        EXPECT_EQ(responder.boxes().first().icon, ui::Icon::Critical);
        esperaFalloSinArchivo();
        EXPECT_TRUE(enTemporal("0463202311*").isEmpty());
        // A failed run must not leave a transaction open on the connection.
        EXPECT_FALSE(contexto.Conexion.inTransaction());
        EXPECT_EQ(Utilidades::Existe_Archivo(contexto.RutaSistema + s("argumento.txt")), caso.constancia);
    }
}

TEST_F(Run, MarcasDeEnvioYUltimoPeriodo)
{
    sql(s("CREATE TABLE F0463MARCAS (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Formulario TEXT(4), "
          "Correl LONG, Envio SHORT, Fec_Envio DATETIME, cNumero TEXT(6))"));
    // A table whose rows carry send marks (Envio), a send date and a code, which the run updates.
    envio("F0463MARCAS", "T0000MARCAS", "MAR", 5, {1, 1, 1, 1, 0, 1, 0});
    const auto fila = [&](const char* periodo, int correl, int marca) {
        sql(s("INSERT INTO F0463MARCAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, Correl, Envio) "
              "VALUES (6, ?, ?, '0463', ?, ?)"),
            {Ruc, s(periodo), correl, marca});
    };
    const auto marcas = [&] {
        return valor(s("SELECT group_concat(Correl || ':' || Envio, ',') FROM (SELECT * FROM F0463MARCAS ORDER BY Correl)"))
            .toString();
    };
    // ULTENVIO holds the last period sent.
    const auto ultimo = [&] { return valor(s("SELECT group_concat(Periodo) FROM ULTENVIO")).toString(); };
    fila("202311", 1, 0);
    fila("202311", 2, 1);
    fila("202312", 3, 0);
    declaracion(6, "20512345671", "202311", 0);
    declaracion(6, "20512345671", "202312", 0);
    constancia();
    const QString uno = s("SELECT * FROM F0463MARCAS WHERE Correl = 1");

    // First run of 202311: row 1 goes from 0 to 9 with the send date and a code; row 2, already at
    // 1, is neither changed nor written, and row 3 belongs to 202312.
    ASSERT_TRUE(corre());
    EXPECT_EQ(marcas(), s("1:9,2:1,3:0"));
    EXPECT_EQ(valor(s("SELECT Fec_Envio FROM F0463MARCAS WHERE Correl = 1")).toDateTime(), Ahora);
    EXPECT_EQ(valor(s("SELECT cNumero FROM F0463MARCAS WHERE Correl = 1")).toString(), codigo(uno, {}, 5));
    EXPECT_EQ(ultimo(), s("202311"));
    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 1);
    const QByteArray texto = entrada(destino + archivos.first(), s("0463202311.MAR"));
    // Only row 1 is in the file, written with the mark it had before the run (0).
    EXPECT_TRUE(texto.startsWith("6|20512345671|202311|0463|1|0|||\r\n")) << texto.constData();
    EXPECT_EQ(texto.count('\n'), 1);

    vacia();
    // Running 202311 again rewrites row 1, now showing mark 9, and changes no mark or last period.
    ASSERT_TRUE(corre());
    EXPECT_EQ(marcas(), s("1:9,2:1,3:0"));
    EXPECT_EQ(ultimo(), s("202311"));
    const QStringList otra = enDestino();
    ASSERT_EQ(otra.size(), 1);
    EXPECT_TRUE(entrada(destino + otra.first(), s("0463202311.MAR")).startsWith("6|20512345671|202311|0463|1|9|"));

    vacia();
    // Sending 202312 turns row 1's 9 into 1 and marks row 3 with 9; row 1's code stays the same
    // and the last period becomes 202312.
    ASSERT_TRUE(corre(decl("202312")));
    EXPECT_EQ(marcas(), s("1:1,2:1,3:9"));
    EXPECT_EQ(valor(s("SELECT cNumero FROM F0463MARCAS WHERE Correl = 1")).toString(), codigo(uno, {}, 5));
    EXPECT_EQ(ultimo(), s("202312"));
    ASSERT_EQ(enDestino().size(), 1);
    EXPECT_TRUE(enDestino().first().startsWith(s("0463202312")));
}

TEST_F(Run, TablaGrandeSeEscribeYMarcaPorTramos)
{
    // More rows than one batch holds, with rows of another declarant among them.
    sql(s("CREATE TABLE F0463MARCAS (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Formulario TEXT(4), "
          "Correl LONG, Monto CURRENCY, Envio SHORT, Fec_Envio DATETIME, cNumero TEXT(6))"));
    // 4500 rows; every seventh, 642 in all, belongs to another declarant, leaving 3858 of our own,
    // and Monto is i / 4.0.
    sql(s("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
          "INSERT INTO F0463MARCAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, Correl, Monto, Envio) "
          "SELECT 6, CASE WHEN i % 7 = 0 THEN '20999999999' ELSE ? END, '202311', '0463', i, i / 4.0, 0 FROM n"),
        {Ruc});
    envio("F0463MARCAS", "T0000MARCAS", "MAR", 5, {1, 1, 1, 1, 0, 1, 0});
    declaracion(6, "20512345671", "202311", 0);
    declaracion(6, "20512345671", "202312", 0);
    constancia();

    ASSERT_TRUE(corre());

    // 4500 - 642 = 3858 rows of our own.
    const int propias = 4500 - 4500 / 7;
    const QList<QByteArray> lineas = entrada(destino + enDestino().first(), s("0463202311.MAR")).split('\n');
    // Plus one for the empty tail after the last CRLF.
    ASSERT_EQ(lineas.size(), propias + 1);
    // Row 1's amount 0.25 is written as ".25"; row 4500's 1125.0 as "1125".
    EXPECT_TRUE(lineas[0].startsWith("6|20512345671|202311|0463|1|.25|0|")) << lineas[0].constData();
    EXPECT_TRUE(lineas[propias - 1].startsWith("6|20512345671|202311|0463|4500|1125|0|")) << lineas[propias - 1].constData();
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM F0463MARCAS WHERE Envio = 9 AND Fec_Envio = '2026-12-12 10:20:30'")).toInt(),
              propias);
    // Counts own rows whose stored cNumero equals Genera_cNumero computed from the same row with
    // 5.
    const auto codigosCorrectos = [&] {
        db::Recordset filas = contexto.Conexion.query(s("SELECT * FROM F0463MARCAS WHERE Doc_id_d = ? ORDER BY rowid"), {Ruc});
        int correctos = 0;
        for (filas.moveFirst(); !filas.eof(); filas.moveNext())
            correctos += filas.text(s("cNumero")) == ModFuncionesGenerales::Genera_cNumero(filas, 5) ? 1 : 0;
        return correctos;
    };
    EXPECT_EQ(codigosCorrectos(), propias);

    // A later period confirms them all, batch after batch.
    vacia();
    ASSERT_TRUE(corre(decl("202312")));
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM F0463MARCAS WHERE Envio = 1")).toInt(), propias);
    EXPECT_EQ(codigosCorrectos(), propias);
    // The other declarant's rows never receive a code.
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM F0463MARCAS WHERE cNumero IS NOT NULL AND Doc_id_d <> ?"), {Ruc}).toInt(), 0);
}

// ---- Failures: what a stopped or half-cleaned run leaves ----

class Fallos : public Run {
protected:
    Fallos()
    {
        declaracion(6, "20512345671", "202311", 0);
        envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
        servicio("202311", 1, "000250");
        servicio("202311", 2, "031000");
        constancia();
    }

    // Runs `accion` once, as soon as the temporary archive is in the target
    // folder: the moment after the package is built and before it is named.
    void alConstruirse(std::function<void()> accion)
    {
        // A zero-interval timer fires on each pass of the event loop, so it polls the folder only
        // while the run processes events; it stops itself before acting, so the action runs once.
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [this, accion] {
            if (QFile::exists(destino + s("0463202311.ZIP"))) {
                vigia.stop();
                accion();
            }
        });
        vigia.start();
    }

    bool correSinSuperusuario()
    {
        // The SinSuperusuario object stays in scope for the whole run.
        const SinSuperusuario sinSuperusuario;
        return corre();
    }

    // The texts of all boxes shown, in order.
    QStringList textos() const
    {
        QStringList lista;
        for (const auto& caja : responder.boxes())
            lista << caja.text;
        return lista;
    }

    QTimer vigia;
};

TEST_F(Fallos, UnaCorridaFallidaDejaSuDeclaracionComoEstaba)
{
    // Another week of the period, and the declaration itself prepared before.
    sql(s("DELETE FROM CAB"));
    // Week 0 of the period is at Estado 9 without a date; week 9, the one run, was already
    // prepared with a date; neither row may change when the run fails.
    sql(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado, Fec_Env) VALUES "
          "(6, ?, '202311', '0463', 0, 9, NULL), (6, ?, '202311', '0463', 9, 1, '2026-11-30 09:00:00')"),
        {Ruc, Ruc});
    const QStringList cabeceras = volcado(s("CAB"));
    // First failure: no proof program, before anything was written.
    QFile::remove(contexto.RutaSistema + Constancia::Programa);

    EXPECT_FALSE(corre(decl("202311", "9")));
    EXPECT_EQ(volcado(s("CAB")), cabeceras);

    // Failing after the proof program, with its CAB change made.
    constancia();
    // Second failure: every CONTROL insert aborts, which happens after the program ran (its
    // argument file exists), yet CAB must still match the dump.
    sql(s("CREATE TRIGGER retiene BEFORE INSERT ON CONTROL BEGIN SELECT RAISE(ABORT, 'retenida'); END"));
    responder.clear();
    EXPECT_FALSE(corre(decl("202311", "9")));
    EXPECT_EQ(textos().size(), 1);
    EXPECT_TRUE(Utilidades::Existe_Archivo(contexto.RutaSistema + s("argumento.txt")));
    EXPECT_EQ(volcado(s("CAB")), cabeceras);
    EXPECT_TRUE(enDestino().isEmpty());
}

TEST_F(Fallos, UnCodigoCambiadoMientrasCorreLaConstanciaDetieneLaCorrida)
{
    // While the program runs, a separate sqlite3 process changes the control number of row 2; the
    // run must notice the data changed and stop.
    constancia(true, false,
               "sqlite3 '" + contexto.Conexion.path().toUtf8()
                   + "' \"UPDATE F0463EXPSER SET num_control = '999999' WHERE num_correl = 2\" || exit 1\n");
    const QStringList cabeceras = volcado(s("CAB"));

    EXPECT_FALSE(corre());
    EXPECT_EQ(textos(), QStringList{s("Error tecnico: 3197\nLos datos de la declaración cambiaron durante la "
                                      "preparación.\nIntente nuevamente por favor.")});
    EXPECT_EQ(volcado(s("CAB")), cabeceras);
    EXPECT_TRUE(enDestino().isEmpty());
    EXPECT_TRUE(enTemporal("0463202311*").isEmpty());
    // No CONTROL rows remain from the stopped run.
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM CONTROL")).toInt(), 0);
}

TEST_F(Fallos, ImporteIlegibleDetieneLaCorrida)
{
    const struct {
        const char* guardado;
        const char* mensaje;
    } casos[] = {
        {"'1,250.50'", "Error tecnico: 13\nEl importe '1,250.50' de la columna mto_pagado de la tabla F0463EXPSER "
                       "no se puede leer.\nIntente nuevamente por favor."},
        {"1e16", "Error tecnico: 6\nEl importe '10000000000000000' de la columna mto_pagado de la tabla F0463EXPSER "
                 "no se puede leer.\nIntente nuevamente por favor."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        responder.clear();
        // Only row 2 is spoiled; row 1 is still readable.
        sql(s("UPDATE F0463EXPSER SET mto_pagado = %1 WHERE num_correl = 2").arg(QLatin1String(caso.guardado)));

        EXPECT_FALSE(corre());

        EXPECT_EQ(textos(), QStringList{s(caso.mensaje)});
        esperaFalloSinArchivo();
        // Not even the rows before it stay written.
        EXPECT_TRUE(enTemporal("0463202311*").isEmpty());
    }
}

TEST_F(Fallos, SinDigestoNoQuedaElArchivoTemporal)
{
    // Leaves the temporary archive write-only for its owner, so it cannot be read to compute the
    // digest that names it.
    alConstruirse([this] { QFile::setPermissions(destino + s("0463202311.ZIP"), QFileDevice::WriteOwner); });

    EXPECT_FALSE(correSinSuperusuario());

    // An inactive timer shows the action ran during the run.
    EXPECT_FALSE(vigia.isActive());
    EXPECT_EQ(textos(), QStringList{s("Error tecnico: No se puede crear el archivo.\nRevise si el disco está colocado o si "
                                      "está protegido contra escritura.\nIntente nuevamente por favor.")});
    // The unnamed temporary archive must not stay in the target folder either.
    esperaFalloSinArchivo();
}

TEST_F(Fallos, LimpiezaFallidaNoNiegaElEnvioHecho)
{
    // The folders as they appear in the messages: cleaned and with native separators.
    const QString carpeta = QDir::toNativeSeparators(QDir::cleanPath(destino));
    const QString trabajo = QDir::toNativeSeparators(QDir::cleanPath(contexto.RutaTemporal));
    // Saved to restore the work folder after the second part.
    const QFileDevice::Permissions abierta = QFile::permissions(contexto.RutaTemporal);

    // A staged party that cannot be removed.
    sql(s("CREATE TRIGGER llena AFTER INSERT ON CONTROL BEGIN INSERT OR IGNORE INTO PROVEEDOR1 (Tip_doc_d, Doc_id_d, "
          "tip_persona, tip_documento, num_docsel) VALUES (6, NEW.Doc_id_d, '02', '6', '20100070970'); END"));
    sql(s("CREATE TRIGGER retiene BEFORE DELETE ON PROVEEDOR1 BEGIN SELECT RAISE(ABORT, 'retenida'); END"));
    ASSERT_TRUE(corre());
    // An SQL error box, then the warning that the send was made but not cleaned, then the summary
    // notice.
    EXPECT_EQ(textos().size(), 3);
    EXPECT_EQ(responder.boxes().first().title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(textos().value(1), s("El envío se generó en ") + carpeta + s(", pero no se pudo limpiar:\n"
                                   "- las tablas de trabajo COMP_VTA1, VAL_OPE_IMP1, CDP_REFERENC1, FORMA_PAGO1, "
                                   "PROVEEDOR1\nEl archivo de envío generado es válido."))
        << textos().value(1).toStdString();
    EXPECT_EQ(responder.boxes().value(1).icon, ui::Icon::Exclamation);
    EXPECT_EQ(enDestino().size(), 1);
    // The declaration still counts as sent.
    EXPECT_EQ(estado("Estado").toInt(), 1);
    sql(s("DROP TRIGGER retiene"));

    // A work folder that no longer lets its files go.
    vacia();
    responder.clear();
    alConstruirse([&] {
        // Once the package is built, the work folder loses its write permissions, so its working
        // files cannot be deleted.
        QFile::setPermissions(contexto.RutaTemporal, abierta & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser));
    });
    const bool hecho = correSinSuperusuario();
    // Restored before any assertion, since a failing ASSERT returns early and later cleanup needs
    // the folder writable.
    QFile::setPermissions(contexto.RutaTemporal, abierta);

    ASSERT_TRUE(hecho);
    EXPECT_EQ(textos(), (QStringList{s("El envío se generó en ") + carpeta + s(", pero no se pudo limpiar:\n"
                                       "- los archivos de trabajo 0463202311.CON, 0463202311.SER, 0463202311.TXT "
                                       "de la carpeta ") + trabajo + s("\nEl archivo de envío generado es válido."),
                                     s("A continuación se generará el Resumen de Envio.\r\n"
                                       "Puede ver el reporte generado desde el Administrador de Reportes.\r\n")}))
        << textos().join(s("\n##\n")).toStdString();
    const QStringList archivos = enDestino();
    ASSERT_EQ(archivos.size(), 1);
    // The archive was still renamed from its temporary name to its digest name.
    EXPECT_NE(archivos.first(), s("0463202311.ZIP"));
    EXPECT_EQ(entrada(destino + archivos.first(), s("0463202311.TXT")), QByteArray("CONSTANCIA\r\n"));
    EXPECT_EQ(estado("Estado").toInt(), 1);
}

// ---- A preparation that fails leaves nothing of itself ----

class TodoONada : public Run {
protected:
    TodoONada()
    {
        // Setup for an all-or-nothing check: two tables with rows, a table with marks and a staged
        // voucher table, so every kind of write happens in one 202312 run.
        envio("F0463EXPSER", "T9031EXPSER", "SER", 6, {0, 1, 1, 1, 0, 0, 0});
        sql(s("CREATE TABLE F0463MARCAS (Tip_doc_d SHORT, Doc_id_d TEXT(11), Periodo TEXT(6), Formulario TEXT(4), "
              "Correl LONG, Envio SHORT, Fec_Envio DATETIME, cNumero TEXT(6))"));
        envio("F0463MARCAS", "T0000MARCAS", "MAR", 5, {1, 1, 1, 1, 0, 1, 0});
        envio("COMP_VTA1", "T5108COMPVTA", "CPV", 9, {1, 1, 0, 0, 0, 0, 0});
        // The previous period sent (another declarant's too), and this one's rows.
        const auto marca = [&](const char* ruc, const char* periodo, int correl, int envio) {
            // The send date is set only for rows marked 9; every row starts with the code
            // "000123".
            sql(s("INSERT INTO F0463MARCAS (Tip_doc_d, Doc_id_d, Periodo, Formulario, Correl, Envio, Fec_Envio, cNumero) "
                  "VALUES (6, ?, ?, '0463', ?, ?, CASE WHEN ? = 9 THEN '2026-11-30 09:00:00' END, '000123')"),
                {s(ruc), s(periodo), correl, envio, envio});
        };
        marca("20512345671", "202311", 1, 9);
        marca("20512345671", "202311", 2, 9);
        marca("20999999999", "202311", 3, 9);
        marca("20512345671", "202312", 4, 0);
        marca("20512345671", "202312", 5, 0);
        // 202311 is the last period sent; ULTENVIO is among the writes the run makes.
        sql(s("INSERT INTO ULTENVIO (Periodo) VALUES ('202311')"));
        servicio("202312", 1, "000250");
        servicio("202312", 2, "031000");
        declaracion(6, "20512345671", "202311", 1);
        declaracion(6, "20512345671", "202312", 0);
        // A week 9 row of 202312 beside the week 0 declaration.
        sql(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
              "VALUES (6, ?, '202312', '0463', 9, 0)"),
            {Ruc});
        // Earlier CONTROL rows of this declarant and of another one.
        sql(s("INSERT INTO CONTROL (tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Archivo, cNumero) VALUES "
              "(6, ?, '202311', '0463', 0, '0463202311.MAR', '000001'), "
              "(6, '20999999999', '202311', '0463', 0, '0463202311.MAR', '000002')"),
            {Ruc});
        // A voucher to stage, and a staged party that an earlier run left.
        sql(s("INSERT INTO COMP_VTA (Tip_doc_d, Doc_id_d, Periodo, ind_accion, tip_registro, tip_pago, num_serie_cdp, "
              "num_cdp, fec_emision, tip_persona, tip_docsel, num_docsel, num_correl, cNumero) VALUES (6, ?, '202312', "
              "'3', '02', '01', '0001', '00000000000000000101', '2023-12-03', '02', '6', '20100070970', 1, '123456')"),
            {Ruc});
        sql(s("INSERT INTO F0463COMPRAS VALUES (6, ?, '202312', '0463', '202312', 1, 'x')"), {Ruc});
        sql(s("INSERT INTO PROVEEDOR1 (Tip_doc_d, Doc_id_d, tip_persona, tip_documento, num_docsel) "
              "VALUES (6, ?, '02', '6', '20600000001')"),
            {Ruc});
        version("2.5", "202312");
        // The program registers its report in SPOOL, so failed runs can be shown to leave no
        // report row or print file.
        constancia(true, true);
    }

    // Every run of this fixture sends 202312.
    bool corre() { return Run::corre(decl("202312")); }

    QStringList enInformes() const { return QDir(contexto.RutaReportes).entryList(QDir::Files); }

    // Every row of every table with its rowid, as the engine quotes it.
    QMap<QString, QString> base()
    {
        QMap<QString, QString> tablas;
        for (const QString& tabla : contexto.Conexion.tables()) {
            // quote() keeps NULL, empty text and numbers apart, so any change of value or type
            // shows in the comparison.
            QStringList columnas{s("quote(rowid)")};
            for (const db::Field& campo : contexto.Conexion.columns(tabla))
                columnas << s("quote(") + db::Connection::quoteIdentifier(campo.name) + s(")");
            // Read from main only, so the temporary triggers and anything else in the temp schema
            // stay out of the snapshot.
            db::Recordset filas = contexto.Conexion.query(s("SELECT ") + columnas.join(s(" || '|' || ")) + s(" FROM main.")
                                                          + db::Connection::quoteIdentifier(tabla) + s(" ORDER BY rowid"));
            QString& lista = tablas[tabla];
            for (filas.moveFirst(); !filas.eof(); filas.moveNext())
                lista += filas.value(0).toString() + QLatin1Char('\n');
        }
        return tablas;
    }

    // The tables whose rows differ, with both sides' rows.
    static QString diferencias(const QMap<QString, QString>& una, const QMap<QString, QString>& otra)
    {
        QString texto;
        for (auto i = una.cbegin(); i != una.cend(); ++i) {
            // Only tables in `una` are compared; a table's text holds both sides' rows, split by
            // "--".
            if (otra.value(i.key()) != i.value())
                texto += i.key() + s(":\n") + i.value() + s("--\n") + otra.value(i.key());
        }
        return texto;
    }

    // The decrypted entries of the one archive in the target folder.
    QMap<QString, QByteArray> archivo()
    {
        QMap<QString, QByteArray> entradas;
        const QStringList archivos = enDestino();
        // An empty map is returned when the folder does not hold exactly one archive.
        EXPECT_EQ(archivos.size(), 1);
        if (archivos.size() == 1) {
            for (const archive::Entry& e : archive::entries(destino + archivos.first()))
                entradas[e.name] = entrada(destino + archivos.first(), e.name);
        }
        return entradas;
    }
};

TEST_F(TodoONada, CadaEscrituraFallidaDejaLaBaseComoEstabaYElReintentoEscribeLoDeUnaPrimeraVez)
{
    // Copied closed: a file the process opens and closes beside the
    // connection would drop the connection's locks.
    const QString original = contexto.Conexion.path();
    // The copy is made while the connection is closed, and the connection is reopened on the
    // original.
    const QString copia = installation.root() + s("/copia.db");
    contexto.Conexion.close();
    ASSERT_TRUE(QFile::copy(original, copia));
    contexto.Conexion.open(original);

    // Every write of the program's connection counts; the chosen one is
    // refused while no archive is in the target folder.
    int escrituras = 0;
    int falla = 0;
    QString rechazada;
    // Called by every write trigger; when the count reaches `falla` while the target folder is
    // still empty, it records the write's label and throws, so the run fails on that write; later
    // writes pass.
    contexto.Conexion.defineFunction(s("escritura"), [&](const db::FunctionArguments& a) -> QVariant {
        if (++escrituras == falla && enDestino().isEmpty()) {
            rechazada = a.value(0, db::FieldType::Text).toString();
            throw std::runtime_error("escritura rechazada");
        }
        return {};
    });
    // One temporary BEFORE trigger per table and operation: it lives on this connection only and
    // is not stored in the database file.
    for (const QString& tabla : contexto.Conexion.tables()) {
        for (const char* operacion : {"INSERT", "UPDATE", "DELETE"}) {
            // The marks' table tells the confirmation (1) from the marking (9).
            const QString marca = tabla == s("F0463MARCAS") && s(operacion) == s("UPDATE") ? s(" || ' ' || NEW.Envio")
                                                                                          : QString();
            // The label is "TABLE OPERATION", with the new Envio appended for marks, so the
            // confirmation and the marking count as distinct writes.
            sql(s("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.%3 BEGIN SELECT escritura('%4 %2'%5); END")
                    .arg(db::Connection::quoteIdentifier(tabla + s("_") + s(operacion)), s(operacion),
                         db::Connection::quoteIdentifier(tabla), tabla, marca));
        }
    }
    // Snapshots each failed run must leave unchanged: all tables, the work folder and the report
    // folder.
    const QMap<QString, QString> antes = base();
    const QStringList trabajo = enTemporal("*");
    const QStringList informes = enInformes();

    QStringList rechazadas;
    // Run k refuses the k-th write; the loop ends at the first run that succeeds, that is, once
    // `falla` is past every write made before the archive appears.
    for (falla = 1;; ++falla) {
        SCOPED_TRACE(falla);
        escrituras = 0;
        rechazada.clear();
        responder.clear();
        if (corre())
            break;
        // A run that fails for any reason other than the refused write stops the test.
        ASSERT_FALSE(rechazada.isEmpty()) << "falló sin su escritura rechazada";
        rechazadas << rechazada;
        EXPECT_FALSE(responder.boxes().isEmpty());
        EXPECT_EQ(diferencias(base(), antes).toStdString(), std::string());
        EXPECT_EQ(enTemporal("*"), trabajo);
        EXPECT_EQ(enInformes(), informes);
        EXPECT_TRUE(enDestino().isEmpty());
        EXPECT_FALSE(contexto.Conexion.inTransaction());
    }
    // Each of these writes happens before the archive exists, so some run must have refused it,
    // and the database must have come back intact every time.
    for (const char* escritura : {"CONTROL DELETE", "CAB UPDATE", "PROVEEDOR1 DELETE", "COMP_VTA1 INSERT",
                                  "F0463MARCAS UPDATE 1", "ULTENVIO UPDATE", "F0463MARCAS UPDATE 9", "CONTROL INSERT",
                                  "CONTROL UPDATE"})
        EXPECT_TRUE(rechazadas.contains(s(escritura))) << escritura << ": " << rechazadas.join(s(", ")).toStdString();
    // The last run refused nothing: the retry after all those failures.
    EXPECT_TRUE(rechazada.isEmpty());
    const QMap<QString, QString> reintento = base();
    // Exactly one more SPOOL row than at the start: the successful run's report, and none from the
    // failed runs.
    EXPECT_EQ(reintento.value(s("SPOOL")).count(QLatin1Char('\n')), antes.value(s("SPOOL")).count(QLatin1Char('\n')) + 1);
    const QMap<QString, QByteArray> enviado = archivo();
    // Row 4 is written with mark 0 and its stored code "000123".
    EXPECT_TRUE(enviado.value(s("0463202312.MAR")).startsWith("6|20512345671|202312|0463|4|0||000123|\r\n"))
        << enviado.value(s("0463202312.MAR")).constData();

    // A first run on the copy made before any of them.
    vacia();
    contexto.Conexion.close();
    contexto.Conexion.open(copia);
    // Rewritten because the script embeds the connection's path in its sqlite3 command, which now
    // points to the copy.
    constancia(true, true);
    ASSERT_TRUE(corre());
    // The same decrypted contents as the retry, though the archive name differs with each fresh
    // IV.
    EXPECT_EQ(archivo(), enviado);
    // The retry's database equals that of a first run, so the failed runs left no trace.
    EXPECT_EQ(diferencias(base(), reintento).toStdString(), std::string());
    // 202311 rows of this declarant are confirmed (9 to 1), the other declarant's stays 9, and
    // 202312's rows are marked 9.
    EXPECT_EQ(valor(s("SELECT group_concat(Correl || ':' || Envio, ',') FROM (SELECT * FROM F0463MARCAS ORDER BY Correl)"))
                  .toString(),
              s("1:1,2:1,3:9,4:9,5:9"));
}

} // namespace
