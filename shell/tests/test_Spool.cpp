// The report list: who sees which reports, preview through the shell's
// preview and page-range dialog, printing with copies per report, and
// deleting reports with their files.

#include "ShellPrueba.h"
#include "WindowCheck.h"
#include "WindowWaysOut.h"
// The page count of printed PDFs, as the print tests read it.
#include "../../print/tests/ReportesPrueba.h"

#include "ArchivoReporte.h"
#include "Impresora.h"
#include "ModSpool.h"
#include "frmImpxPag.h"
#include "frmNroCopias.h"
#include "frmPreview.h"
#include "frmSpool.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Caption of the list window's own message boxes; the missing-file box carries a different one, as
// the selection test shows.
const QString Titulo = QStringLiteral("Administrador de Reportes");

// A report of `hojas` sheets: "Hoja N" on each, the page count at the end.
QStringList Hojas(int hojas, const QStringList& etiquetas = {})
{
    // The font line comes first and any labels follow it, before the first sheet. Each sheet adds
    // two lines: a pPos carrying "Hoja N", whose last field is the zero-based sheet, and a
    // pNuevaHoja. The count tag closes the file. Hojas(2) gives six lines: font, "Hoja 1" with
    // sheet 0, break, "Hoja 2" with sheet 1, break, and <!nHojas!>2<!/nHojas!>.
    QStringList lineas = QStringList{QStringLiteral("<!font!>Courier New<!/font!>")} + etiquetas;
    for (int hoja = 0; hoja < hojas; ++hoja) {
        lineas << QStringLiteral("pPos|1440|1440|Hoja %1|True|12|%2|").arg(hoja + 1).arg(hoja)
               << QStringLiteral("pNuevaHoja");
    }
    lineas << QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(hojas);
    return lineas;
}

// Fixture for the report list. It owns one frmSpool at a time and builds reports as SPOOL rows
// with files under contexto.RutaReportes. It also queues answers for the copies dialog and counts
// the PDFs that printing leaves behind.
class ShellSpool : public ShellPrueba {
protected:
    // Printing is set to PDF only, so a printed report turns into files that Trabajos and
    // Paginas_Pdf can count. The second user exists for the visibility test. The INSERT OR REPLACE
    // fixes the descriptions and proposed copies (CDP012 2, CYV001 1, CYV002 3), which the copies
    // tests read back as the dialog's caption and proposal.
    ShellSpool()
    {
        instalacion.prepare(contexto);
        Impresora::Solo_Pdf(true);
        Agrega_Usuario(QStringLiteral("USU01"), QStringLiteral("U1"));
        // The delivered names give way to the test's own.
        Ejecuta(QStringLiteral("INSERT OR REPLACE INTO REPORTES (CodRep, DescRep, NumCopias) VALUES "
                               "('CDP012', 'Constancia de presentación', 2), ('CYV001', 'Registro de compras', 1), "
                               "('CYV002', 'Registro de ventas', 3)"));
    }
    // Both printer switches are set through static calls, so they would carry into later tests
    // unless put back here. The no-printer switch is turned off even when a test never turned it
    // on.
    ~ShellSpool() override
    {
        ventana.reset();
        Impresora::Solo_Pdf(false);
        Impresora::Simula_Sin_Impresora(false);
    }

    void Ejecuta(const QString& sql, const QVariantList& valores = {})
    {
        contexto.Conexion.execute(sql, valores);
    }

    // A registered report with its file of `hojas` pages (none when -1).
    QString Reporte(const QString& codRep, const QString& secuencia, const QString& usuario,
                    const QString& fecha, int hojas, const QStringList& etiquetas = {})
    {
        // The name comes from the SPOOL row count plus one, padded to eight digits. On an empty
        // table the first report gets "00000001.PRN" and the third "00000003.PRN". Rows inserted
        // directly through Ejecuta also move the counter.
        const QString archivo = QStringLiteral("%1.PRN").arg(Ejecuta_Cuenta() + 1, 8, 10, QLatin1Char('0'));
        // The five varying values bind to the placeholders in order; document type 6 and the
        // document number are the same for every report.
        Ejecuta(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                               "VALUES (?, ?, ?, ?, ?, 6, '20100066603')"),
                {codRep, secuencia, archivo, fecha, usuario});
        // -1 registers the row with no file behind it, which the selection test uses to reach the
        // missing-file message.
        if (hojas >= 0) {
            EXPECT_TRUE(ansi::writeLines(Ruta(archivo), Hojas(hojas, etiquetas)));
        }
        return archivo;
    }
    int Ejecuta_Cuenta() { return contexto.Conexion.scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(); }
    // Three one-page reports of the administrator, a the oldest; listed c, b, a.
    std::array<QString, 3> Tres_Reportes()
    {
        const QString usuario = QStringLiteral("TRUVELOK");
        // Each report gets one page, and the dates rise a, b, c. The list therefore shows c, b, a
        // in rows 0, 1, 2. The proposed copies are 1 for a (compras), 3 for b (ventas) and 2 for c
        // (constancia).
        return {Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), usuario, QStringLiteral("2024-05-15 09:00:00"), 1),
                Reporte(QStringLiteral("CYV002"), QStringLiteral("000001"), usuario, QStringLiteral("2024-05-16 09:00:00"), 1),
                Reporte(QStringLiteral("CDP012"), QStringLiteral("000001"), usuario, QStringLiteral("2024-05-17 09:00:00"), 1)};
    }
    // Joins the name onto the reports folder as it stands. A name such as "../MENU.TXT" therefore
    // resolves outside that folder.
    QString Ruta(const QString& archivo) const { return QDir(contexto.RutaReportes).filePath(archivo); }

    // The active user is set before the window is built, so Form_Load lists that user's reports.
    // Assigning a new window destroys the one from an earlier call.
    void Abre(const QString& usuario = QStringLiteral("TRUVELOK"))
    {
        contexto.UsuarioActivo = usuario;
        ventana = std::make_unique<frmSpool>(contexto, nullptr);
        ventana->Form_Load();
        ventana->show();
    }

    // Looked up by object name each time, so it always follows the current window.
    QTableView* Grid() const { return ventana->findChild<QTableView*>(QStringLiteral("grdSpool")); }

    // The listed rows as "code|sequence".
    QStringList Lista() const
    {
        QStringList filas;
        // Reads the model, not the view, so rows come back in list order even where a column is
        // hidden.
        const QAbstractItemModel* modelo = Grid()->model();
        for (int r = 0; r < modelo->rowCount(); ++r)
            filas << modelo->index(r, ModSpool::ColCodRep).data().toString() + QLatin1Char('|')
                    + modelo->index(r, ModSpool::ColSecuencia).data().toString();
        return filas;
    }

    void Selecciona(const QList<int>& filas)
    {
        // Adds rows with Select rather than replacing the selection. A test that wants a fresh
        // selection clears it first. The order of calls is the order the window receives, which
        // the print test depends on.
        for (int fila : filas)
            Grid()->selectionModel()->select(Grid()->model()->index(fila, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void Pulsa(int indice)
    {
        // The buttons are named cmdAccion_N, where N is one of frmSpool's Preliminar, Imprimir,
        // Eliminar or Salir.
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("cmdAccion_%1").arg(indice)),
                          Qt::LeftButton);
    }

    QStringList Textos() const
    {
        // Every box recorded since the last respuestas.clear(), in the order shown.
        QStringList textos;
        for (const ui::MessageBoxRequest& caja : respuestas.boxes())
            textos << caja.text;
        return textos;
    }

    // Answers the next copies dialog with `escrito`, or cancels it; records its caption and proposal.
    void Copias(const QString& escrito, QStringList& vistos)
    {
        // Each call queues one handler, so three calls answer the next three copies dialogs in
        // turn. The record reads "caption|proposal", for example "Registro de compras|1".
        respuestas.onNextModal([escrito, &vistos](QDialog& dialogo) {
            dialogo.show();
            auto* caja = dialogo.findChild<QLineEdit*>(QStringLiteral("txtNroCopias"));
            vistos << dialogo.windowTitle() + QLatin1Char('|') + caja->text();
            // A null string cancels. An empty, non-null string would still clear the box and
            // print.
            if (escrito.isNull()) {
                QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
            } else {
                // Clearing first makes the typed text replace the proposal instead of being added
                // to it.
                caja->clear();
                QTest::keyClicks(caja, escrito);
                QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
            }
            // The dialog's own result after the click becomes the modal result the window sees.
            return dialogo.result();
        });
    }

    // The print jobs of a report when every job goes to a numbered PDF.
    int Trabajos(const QString& archivo) const
    {
        // completeBaseName drops only the .PRN suffix, so "00000001.PRN" matches "00000001.pdf"
        // and "00000001_*.pdf". A report printed with four copies leaves four such files.
        const QString base = QFileInfo(archivo).completeBaseName();
        return int(QDir(contexto.RutaReportes)
                       .entryList({base + QStringLiteral(".pdf"), base + QStringLiteral("_*.pdf")}, QDir::Files)
                       .size());
    }

    // The window under test, replaced by Abre and destroyed first in the destructor.
    std::unique_ptr<frmSpool> ventana;
};

TEST_F(ShellSpool, AnAdministratorSeesEveryonesReportsNewestFirstAndAUserOnlyHis)
{
    // The administrator's list shows every user's rows except one, and the newest rows come first.
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("USU01"),
            QStringLiteral("2024-05-15 09:00:00"), 1);
    Reporte(QStringLiteral("CYV002"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-06-02 08:00:00"), 1);
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000002"), QStringLiteral("USU01"),
            QStringLiteral("2024-06-01 18:30:00"), 1);
    // XXX999 has no REPORTES row, so it is never listed, not even to the administrator.
    Reporte(QStringLiteral("XXX999"), QStringLiteral("000001"), QStringLiteral("USU01"),
            QStringLiteral("2024-06-03 10:00:00"), 1);
    // Stored in lower case, yet it is listed for USU01 below, so the user match ignores case.
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000003"), QStringLiteral("usu01"),
            QStringLiteral("2024-06-04 10:00:00"), 1);
    // A second catalogue row of the RUC does not list a report twice.
    Ejecuta(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                           "VALUES ('044', '6.0', 'OTRO RUC', '')"));

    Abre();
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("CYV001|000003"), QStringLiteral("CYV002|000001"),
                                    QStringLiteral("CYV001|000002"), QStringLiteral("CYV001|000001")}));
    const QAbstractItemModel* modelo = Grid()->model();
    // Row 1 is the administrator's CYV002 report. Type 6 is shown as the catalogue text, trailing
    // spaces included.
    EXPECT_EQ(modelo->index(1, ModSpool::ColTipoDoc).data().toString(),
              QStringLiteral("REG. UNICO DE CONTRIBUYENTES   RUC      "));
    // Shown as day/month/year, then two spaces, then the time.
    EXPECT_EQ(modelo->index(1, ModSpool::ColFecha).data().toString(), QStringLiteral("02/06/2024  08:00:00"));
    EXPECT_EQ(modelo->index(1, ModSpool::ColDescRep).data().toString(), QStringLiteral("Registro de ventas"));
    EXPECT_EQ(modelo->headerData(ModSpool::ColDocId, Qt::Horizontal).toString(), QStringLiteral("Nro. Doc."));
    // The file name stays in the model but its column is hidden.
    EXPECT_TRUE(Grid()->isColumnHidden(ModSpool::ColArchivo));
    EXPECT_FALSE(Grid()->isColumnHidden(ModSpool::ColFecha));

    // A plain user sees only his own rows, still newest first, with XXX999 still left out.
    Abre(QStringLiteral("USU01"));
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("CYV001|000003"), QStringLiteral("CYV001|000002"),
                                    QStringLiteral("CYV001|000001")}));
    // A trailing space is not trimmed, so this user matches nothing.
    Abre(QStringLiteral("USU01 "));
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(ShellSpool, OnAnEmptyListEveryButtonButExitSaysSoAndNothingElse)
{
    Abre();
    // Each of the three actions shows one critical box with the window's caption and opens no
    // dialog.
    for (int boton : {frmSpool::Preliminar, frmSpool::Imprimir, frmSpool::Eliminar}) {
        respuestas.clear();
        Pulsa(boton);
        ASSERT_EQ(respuestas.boxes().size(), 1) << boton;
        EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("No existen Reportes registrados"));
        EXPECT_EQ(respuestas.boxes()[0].title, Titulo);
        EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(respuestas.modalForms().isEmpty());
    }
    Pulsa(frmSpool::Salir);
    // Exit closes the window as accepted.
    EXPECT_EQ(ventana->result(), int(QDialog::Accepted));
}

TEST_F(ShellSpool, ARefusedListQueryShowsTheMessageAndAnEmptyList)
{
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-15 09:00:00"), 1);
    // Without REPORTES the list query fails when the window loads.
    Ejecuta(QStringLiteral("DROP TABLE REPORTES"));
    Abre();
    EXPECT_TRUE(Lista().isEmpty());
    // The database's own message, once.
    ASSERT_EQ(respuestas.boxes().size(), 1) << Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(respuestas.modalForms().isEmpty());
}

TEST_F(ShellSpool, SelectionChecksAndAMissingFile)
{
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-15 09:00:00"), -1);
    // Row 0 (newest) has two pages; row 1 has no file.
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000002"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-16 09:00:00"), 2);
    Abre();
    // With nothing selected, the first message is shown.
    Pulsa(frmSpool::Preliminar);
    Selecciona({0, 1});
    // Two rows are refused because the preview takes a single report.
    Pulsa(frmSpool::Preliminar);
    // Needed because Selecciona only adds to the selection.
    Grid()->clearSelection();
    Selecciona({1});
    Pulsa(frmSpool::Preliminar);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Debe Seleccionar uno o más Reportes"),
                                     QStringLiteral("Seleccione un sólo archivo"),
                                     QStringLiteral("Archivo físico del reporte no existe.")}));
    EXPECT_EQ(respuestas.boxes()[1].title, Titulo);
    EXPECT_EQ(respuestas.boxes()[2].title, QStringLiteral("Spool de Impresión"));
    EXPECT_TRUE(respuestas.modalForms().isEmpty());
}

// Twelve pages go straight to the preview. An eighteen-page report goes through the page-range
// dialog instead (see the next tests).
TEST_F(ShellSpool, AShortReportOpensStraightInThePreviewAndPagesStopAtBothEnds)
{
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-15 09:00:00"), 12);
    Abre();
    Selecciona({0});
    bool visto = false;
    respuestas.onNextModal([&](QDialog& dialogo) {
        auto& frm = dynamic_cast<frmPreview&>(dialogo);
        visto = true;
        frm.show();
        EXPECT_EQ(frm.Numero_Paginas(), 12);
        QAction* siguiente = frm.findChild<QAction*>(QStringLiteral("tlbPrevia_3"));
        QAction* anterior = frm.findChild<QAction*>(QStringLiteral("tlbPrevia_2"));
        // Fifteen presses run past the twelfth page, and the preview holds at index 11, which
        // carries "Hoja 12". Going back it holds at 0.
        for (int i = 0; i < 15; ++i)
            siguiente->trigger();
        EXPECT_EQ(frm.iNroHoja(), 11);
        EXPECT_EQ(frm.picPrevia(11).hoja().comandos.first().texto, QStringLiteral("Hoja 12"));
        for (int i = 0; i < 15; ++i)
            anterior->trigger();
        EXPECT_EQ(frm.iNroHoja(), 0);
        // Without a colour tag every page keeps the light cyan.
        EXPECT_EQ(frm.picPrevia(5).fondo(), ArchivoReporte::ColorPagina());
        return int(QDialog::Accepted);
    });
    Pulsa(frmSpool::Preliminar);
    EXPECT_TRUE(visto);
    // With no range dialog, no range is marked.
    EXPECT_FALSE(contexto.Rango.bRangoHojas);
}

// The register's text report, listed under the name of the file written,
// previews and prints as its plain lines.
TEST_F(ShellSpool, ARegisterTextReportPreviewsAndPrintsItsLines)
{
    // Inserted by hand with a name unlike the counter's, as the listed name is the file actually
    // written.
    const QString archivo = QStringLiteral("RC201000666032024050001.PRN");
    Ejecuta(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                           "VALUES ('CYV001', '000001', ?, '2024-05-15 09:00:00', 'TRUVELOK', 6, '20100066603')"),
            {archivo});
    // Plain lines with no tags, starting with an empty one. Each line becomes one command of the
    // single page, in order, empty line included.
    const QStringList lineas = {QString(), QStringLiteral(" COMPROBANTES DE COMPRAS     CYV001"),
                                QStringLiteral(" PERIODO:202405"), QStringLiteral(" 02/05/2024 01 F001 00000001")};
    ASSERT_TRUE(ansi::writeLines(Ruta(archivo), lineas));
    Abre();
    Selecciona({0});
    QStringList vistos;
    respuestas.onNextModal([&](QDialog& dialogo) {
        auto& frm = dynamic_cast<frmPreview&>(dialogo);
        EXPECT_EQ(frm.Numero_Paginas(), 1);
        for (const ArchivoReporte::Comando& comando : frm.picPrevia(0).hoja().comandos)
            vistos << comando.texto;
        return int(QDialog::Accepted);
    });
    Pulsa(frmSpool::Preliminar);
    EXPECT_EQ(vistos, lineas);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();

    QStringList copias;
    // One copy gives exactly one PDF job and no message.
    Copias(QStringLiteral("1"), copias);
    Pulsa(frmSpool::Imprimir);
    EXPECT_EQ(Trabajos(archivo), 1);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ShellSpool, ALongReportGoesThroughThePageRangeAndPrintingItAfterwardsPrintsItWhole)
{
    const QString archivo = Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
                                    QStringLiteral("2024-05-15 09:00:00"), 18);
    Abre();
    Selecciona({0});
    int paginas = 0;
    QString primera;
    respuestas.onNextModal([&](QDialog& dialogo) {
        dialogo.show();
        // The dialog names the total and proposes pages 1 to 10 of 18.
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Impresión de 18 páginas"));
        auto* desde = dialogo.findChild<QLineEdit*>(QStringLiteral("txtPagDesde"));
        auto* hasta = dialogo.findChild<QLineEdit*>(QStringLiteral("txtPagHasta"));
        EXPECT_EQ(desde->text(), QStringLiteral("1"));
        EXPECT_EQ(hasta->text(), QStringLiteral("10"));
        EXPECT_EQ(dialogo.findChild<QLineEdit*>(QStringLiteral("txtTotPaginas"))->text(), QStringLiteral("18"));
        auto* preliminar = dialogo.findChild<QPushButton*>(QStringLiteral("cmdAccion_0"));
        // A reversed range (9 to 7) is refused with one box, and the dialog stays open.
        desde->setText(QStringLiteral("9"));
        hasta->setText(QStringLiteral("7"));
        QTest::mouseClick(preliminar, Qt::LeftButton);
        // Pages 4 to 6 open the preview from inside this dialog, so the second queued handler
        // answers it. That preview has 6 - 4 + 1 = 3 pages and starts at "Hoja 4".
        desde->setText(QStringLiteral("4"));
        hasta->setText(QStringLiteral("6"));
        QTest::mouseClick(preliminar, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    respuestas.onNextModal([&](QDialog& dialogo) {
        auto& frm = dynamic_cast<frmPreview&>(dialogo);
        paginas = frm.Numero_Paginas();
        primera = frm.picPrevia(0).hoja().comandos.first().texto;
        return int(QDialog::Accepted);
    });
    Pulsa(frmSpool::Preliminar);
    // The range dialog opens first, and the preview opens from within it.
    EXPECT_EQ(respuestas.modalForms(), (QStringList{QStringLiteral("frmImpxPag"), QStringLiteral("frmPreview")}));
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Página de Inicio debe ser mayor a página de Fin"));
    EXPECT_EQ(paginas, 3);
    EXPECT_EQ(primera, QStringLiteral("Hoja 4"));
    // The range stays marked after preview.
    EXPECT_TRUE(contexto.Rango.bRangoHojas);

    QStringList vistos;
    Copias(QStringLiteral("1"), vistos);
    Pulsa(frmSpool::Imprimir);
    // A print after a ranged preview still prints all 18 pages.
    EXPECT_EQ(Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(archivo))).size(), 18);
}

TEST_F(ShellSpool, PrintingAsksTheCopiesOfEachReportInTheOrderSelected)
{
    // Each job now goes to its own numbered PDF, so Trabajos counts copies.
    Impresora::Solo_Pdf(false);
    Impresora::Simula_Sin_Impresora(true);
    const auto [a, b, c] = Tres_Reportes();
    Abre();
    // Rows newest first: c, b, a; selected as a, c, b.
    Selecciona({2, 0, 1});
    QStringList vistos;
    // The copies dialogs come in selection order: a proposes 1, c proposes 2, b proposes 3. "4.5"
    // gives a 4 jobs. Cancelling c skips only c, and b still gets asked. "5.5" gives b 6 jobs, so
    // halves round to the even number, as in the table below.
    Copias(QStringLiteral("4.5"), vistos);
    Copias(QString(), vistos);
    Copias(QStringLiteral("5.5"), vistos);
    Pulsa(frmSpool::Imprimir);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Registro de compras|1"),
                                   QStringLiteral("Constancia de presentación|2"),
                                   QStringLiteral("Registro de ventas|3")}));
    EXPECT_EQ(Trabajos(a), 4);
    EXPECT_EQ(Trabajos(c), 0);
    EXPECT_EQ(Trabajos(b), 6);
}

// The copies box opens with the report's proposal in it: a number typed at
// once replaces it, as after a Tab ("2", not "12").
TEST_F(ShellSpool, ANumberOfCopiesTypedAtOnceReplacesTheProposal)
{
    Impresora::Solo_Pdf(false);
    Impresora::Simula_Sin_Impresora(true);
    const auto reportes = Tres_Reportes();
    const QString& compras = reportes[0];
    Abre();
    // Row 2 is a, the compras report with proposal 1.
    Selecciona({2});
    QString escrito;
    respuestas.onNextModal([&escrito](QDialog& dialogo) {
        showActive(dialogo);
        auto* caja = dialogo.findChild<QLineEdit*>(QStringLiteral("txtNroCopias"));
        // Typed into whatever has focus once the dialog is active, so no clear is done. The result
        // "2" shows the proposal was replaced.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        escrito = caja->text();
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
        return dialogo.result();
    });
    Pulsa(frmSpool::Imprimir);
    EXPECT_EQ(escrito, QStringLiteral("2"));
    EXPECT_EQ(Trabajos(compras), 2);
}

// Text typed into the copies box, and the count it must yield.
struct CasoCopias {
    const char* escrito;
    int copias;
};

class CopiasTest : public ShellSpool, public ::testing::WithParamInterface<CasoCopias> {};

TEST_P(CopiasTest, TheCopiesBoxReadsItsNumber)
{
    // Built directly with a proposal of 3, so the parameter replaces it.
    frmNroCopias dialogo(contexto, QStringLiteral("Registro"), QStringLiteral("3"), nullptr);
    dialogo.show();
    auto* caja = dialogo.findChild<QLineEdit*>(QStringLiteral("txtNroCopias"));
    caja->clear();
    QTest::keyClicks(caja, QString::fromUtf8(GetParam().escrito));
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
    // Copies read from the box end up in contexto.iNroCopias, and printing leaves bCancelaCopias
    // false.
    EXPECT_EQ(contexto.iNroCopias, GetParam().copias);
    EXPECT_FALSE(contexto.bCancelaCopias);
}

INSTANTIATE_TEST_SUITE_P(Cajas, CopiasTest,
                         ::testing::Values(CasoCopias{"", 1}, CasoCopias{"0", 0}, CasoCopias{"2.5", 2},
                                           CasoCopias{"3.5", 4}, CasoCopias{"1 2", 12}, CasoCopias{"a7x", 7},
                                           CasoCopias{"99999", 9999}));

TEST_F(ShellSpool, ThePreviewsPrintButtonWithARangePrintsItsPagesAndCloses)
{
    const QString archivo = Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
                                    QStringLiteral("2024-05-15 09:00:00"), 18);
    // The preview receives contexto.Rango, which is set just before, and its print action is
    // tlbPrevia_4.
    const auto imprime = [&](const RangoHojas& rango) {
        contexto.Rango = rango;
        frmPreview frm(contexto, contexto.Rango, VariantePrevia::Shell);
        // The file is set before Form_Load, which reads it.
        frm.sRut = archivo;
        frm.Form_Load();
        frm.show();
        frm.findChild<QAction*>(QStringLiteral("tlbPrevia_4"))->trigger();
        // Both prints write to the same PDF path, so each call reads the pages of its own print.
        return std::pair{frm.isVisible(), Paginas_Pdf(Impresora::Archivo_Pdf(Ruta(archivo))).size()};
    };
    // Pages 16 to 18 print 3 pages and close the preview.
    const auto [abiertaConRango, conRango] = imprime(RangoHojas{true, 16, 18});
    EXPECT_FALSE(abiertaConRango);
    EXPECT_EQ(conRango, 3);
    // With no range, all 18 pages print and the preview stays open.
    const auto [abiertaSinRango, sinRango] = imprime(RangoHojas{});
    EXPECT_TRUE(abiertaSinRango);
    EXPECT_EQ(sinRango, 18);
    // One success box per print; its caption ends in a space and it has no icon.
    ASSERT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Reporte generado Satisfactoriamente"));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Impresión "));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::None);
}

TEST_F(ShellSpool, DeletingRemovesTheRowsAndTheirFilesOnlyWhenConfirmed)
{
    const auto [a, b, c] = Tres_Reportes();
    Abre();
    // Rows 0 and 2 are c and a.
    Selecciona({0, 2});
    respuestas.nextAnswer(ui::Answer::No);
    Pulsa(frmSpool::Eliminar);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text,
              QStringLiteral("Desea eliminar el (los) Reporte(s). ¿Confirma la eliminación?"));
    EXPECT_EQ(respuestas.boxes()[0].buttons, ui::Buttons::YesNo);
    // Yes/No, with the second button as the default.
    EXPECT_EQ(respuestas.boxes()[0].defaultButton, 2);
    EXPECT_EQ(Lista().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(Ruta(a)) && QFileInfo::exists(Ruta(c)));

    // Reselecting is harmless because Select only adds.
    Selecciona({0, 2});
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(frmSpool::Eliminar);
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("CYV002|000001")});
    EXPECT_FALSE(QFileInfo::exists(Ruta(a)));
    EXPECT_FALSE(QFileInfo::exists(Ruta(c)));
    EXPECT_TRUE(QFileInfo::exists(Ruta(b)));
    // Once the delete succeeds, the window's selection is empty.
    EXPECT_TRUE(ventana->Seleccion().isEmpty());
}

TEST_F(ShellSpool, ARefusedDeleteKeepsItsFileAndAFileOutsideTheFolderIsNeverTouched)
{
    const QString a = Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
                              QStringLiteral("2024-05-15 09:00:00"), 1);
    Ejecuta(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                           "VALUES ('CYV002', '000001', '../MENU.TXT', '2024-05-10 09:00:00', 'TRUVELOK', 6, 'x')"));
    const QString menu = QDir(contexto.RutaReportes).filePath(QStringLiteral("../MENU.TXT"));
    ASSERT_TRUE(ansi::writeLines(menu, {QStringLiteral("menu")}));
    Abre();

    // The preview counts the name outside the folder as a missing file.
    Selecciona({1});
    Pulsa(frmSpool::Preliminar);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Archivo físico del reporte no existe."));

    // The trigger aborts any delete of a CYV001 row, so that row's delete fails.
    Ejecuta(QStringLiteral("CREATE TRIGGER NoBorra BEFORE DELETE ON SPOOL WHEN old.CodRep = 'CYV001' "
                           "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    // Clearing here makes the count below start over.
    respuestas.clear();
    Grid()->clearSelection();
    Selecciona({0, 1});
    respuestas.nextAnswer(ui::Answer::Yes);
    Pulsa(frmSpool::Eliminar);
    // The confirmation box, then the SQL error box.
    ASSERT_EQ(respuestas.boxes().size(), 2);
    EXPECT_EQ(respuestas.boxes()[1].title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    EXPECT_TRUE(QFileInfo::exists(Ruta(a)));
    EXPECT_TRUE(QFileInfo::exists(menu));
    // Only the blocked row remains. The other row is gone from the table while MENU.TXT stays, and
    // the blocked row keeps its file.
    EXPECT_EQ(Lista(), QStringList{QStringLiteral("CYV001|000001")});
}

TEST_F(ShellSpool, TheMainWindowOpensTheListFromMenuAndToolbar)
{
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-15 09:00:00"), 1);
    // Starts the main window, which the fixture exposes as principal.
    Arranca();
    int filas = -1;
    const auto lee = [&](QDialog& dialogo) {
        dialogo.show();
        filas = dialogo.findChild<QTableView*>(QStringLiteral("grdSpool"))->model()->rowCount();
        return int(QDialog::Accepted);
    };
    respuestas.onNextModal(lee);
    // The menu entry opens the list as a modal dialog.
    principal->mnuUtil00_Click(3);
    EXPECT_EQ(filas, 1);
    Reporte(QStringLiteral("CYV001"), QStringLiteral("000002"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-16 09:00:00"), 1);
    respuestas.onNextModal(lee);
    // The toolbar button opens it again; the list is queried anew, so it shows the report added
    // since.
    principal->tbToolbar_ButtonClick(Control(QStringLiteral("D0404")));
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(respuestas.modalForms(), (QStringList{QStringLiteral("frmSpool"), QStringLiteral("frmSpool")}));
}

TEST_F(ShellSpool, TheWindowsShowTheirWholeTexts)
{
    Reporte(QStringLiteral("CDP012"), QStringLiteral("000001"), QStringLiteral("TRUVELOK"),
            QStringLiteral("2024-05-15 09:00:00"), 1);
    Abre();
    // An empty result means the check found nothing wrong with the window.
    EXPECT_EQ(showAndCheckWindow(*ventana).join(QLatin1Char('\n')), QString());
    // Every cell whole: the description, the document type and the date
    // with its time.
    const QAbstractItemModel* modelo = Grid()->model();
    for (int columna : {ModSpool::ColCodRep, ModSpool::ColDescRep, ModSpool::ColTipoDoc, ModSpool::ColDocId,
                        ModSpool::ColFecha}) {
        const QString texto = modelo->index(0, columna).data().toString();
        // Each column needs at least its text's width plus 6 pixels.
        EXPECT_GE(Grid()->columnWidth(columna), Grid()->fontMetrics().horizontalAdvance(texto) + 6)
            << texto.toStdString();
    }
    // A long caption, so the copies dialog must fit the whole text.
    frmNroCopias copias(contexto, QStringLiteral("Constancia de presentación del formulario 0463"), QStringLiteral("2"),
                        nullptr);
    EXPECT_EQ(showAndCheckWindow(copias).join(QLatin1Char('\n')), QString());
    frmPreview previa(contexto, contexto.Rango, VariantePrevia::Shell);
    EXPECT_EQ(showAndCheckWindow(previa).join(QLatin1Char('\n')), QString());
    frmImpxPag rango(contexto, contexto.Rango, VariantePrevia::Shell);
    // Fills the range dialog with 18 pages before it is checked.
    rango.Presenta_Total(18, QStringLiteral("x.PRN"), false);
    EXPECT_EQ(showAndCheckWindow(rango).join(QLatin1Char('\n')), QString());
}

TEST(ArchivoReporteShell, PageCountAndSixteenBitLines)
{
    QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("a.PRN"));
    // The count tag tolerates spaces around the number.
    ASSERT_TRUE(ansi::writeLines(ruta, {QStringLiteral("pPos|1|1|x|True|8|0|"),
                                        QStringLiteral("<!nHojas!> 7 <!/nHojas!>")}));
    EXPECT_EQ(ArchivoReporte::NumRegistros(ruta), 7);
    ASSERT_TRUE(ansi::writeLines(ruta, {QStringLiteral("pPos|1|1|x|True|8|0|")}));
    // A file without the tag, and a missing file, both count 0.
    EXPECT_EQ(ArchivoReporte::NumRegistros(ruta), 0);
    EXPECT_EQ(ArchivoReporte::NumRegistros(QDir(carpeta.path()).filePath(QStringLiteral("no.PRN"))), 0);

    const QStringList lineas = {QStringLiteral("pPos|40000|1|lejos|True|8|0|"),
                                QStringLiteral("pPos|100|100|cerca|True|8|0|"),
                                QStringLiteral("pCuadro|1|1|2|1|70000|"),
                                QStringLiteral("pPosVerti|100|100|vertical|False|8|1|"),
                                QStringLiteral("sin fin de clave"),
                                QStringLiteral("pPos|100|100|tercera|True|8|3|")};
    // With true, the pPos at 40000 is dropped, and sheet 0 keeps only "cerca". The pPosVerti goes
    // to sheet 1 as vertical text, and "tercera" opens sheet 3.
    const ArchivoReporte::Reporte corto = ArchivoReporte::Interpreta(lineas, true);
    ASSERT_EQ(corto.hojas.size(), 4);   // sheet 2 left blank is still a page
    ASSERT_EQ(corto.hojas[0].comandos.size(), 1);
    EXPECT_EQ(corto.hojas[0].comandos[0].texto, QStringLiteral("cerca"));
    EXPECT_EQ(corto.hojas[1].comandos[0].tipo, ArchivoReporte::TipoComando::TextoVertical);
    EXPECT_TRUE(corto.hojas[2].comandos.isEmpty());
    // Without the flag, the 40000 line is kept alongside "cerca".
    const ArchivoReporte::Reporte largo = ArchivoReporte::Interpreta(lineas.mid(0, 2));
    EXPECT_EQ(largo.hojas[0].comandos.size(), 2);
}

} // namespace
