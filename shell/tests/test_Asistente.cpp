// The welcome window and its help topics, the first-run notice, the about
// box, and the tagged printer with which a topic is printed (to PDF files).

#include "ShellPrueba.h"
#include "Impresora.h"
#include "WindowCheck.h"
#include "WindowWaysOut.h"
#include "frmAdminUsers.h"
#include "frmCambiarClave.h"
#include "frmNewUser.h"
#include "Main000Imprime.h"
#include "frmAcercade.h"
#include "frmAsistente000.h"
#include "frmAsistente001.h"
#include "frmMensajeInicio.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Starts the program and waits up to 30 seconds for it to finish. A timeout or a failed start is
// recorded as a test failure, not an abort, and then yields whatever output was read, possibly
// empty. Only standard output is kept, decoded as UTF-8.
QString Ejecuta(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    EXPECT_TRUE(proceso.waitForFinished(30000));
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Runs pdftotext with "-" as the output so the text comes back on standard output. Pages are
// separated by form feeds. The piece after the last form feed is blank, so splitting "a\fb\f"
// gives ["a","b",""], and dropping that blank leaves two pages.
QStringList Paginas_Pdf(const QString& pdf)
{
    QStringList paginas = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                              .split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The height of each word of a PDF, in points, by its text.
QHash<QString, double> Alturas_Pdf(const QString& pdf)
{
    // Matches one word element of the "-bbox" output, capturing yMin, yMax and the word's text. It
    // is static so it is compiled once for every call. Since insert replaces an existing key, a
    // word that appears twice keeps the height of its last occurrence.
    static const QRegularExpression palabra(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QHash<QString, double> alturas;
    for (const QRegularExpressionMatch& m :
         palabra.globalMatch(Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})))
        alturas.insert(m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble());
    return alturas;
}

// Switches the printer to PDF output for the fixture's lifetime and switches it back off in the
// destructor, so the setting does not carry over into tests of other fixtures.
class ShellAsistente : public ShellPrueba {
protected:
    ShellAsistente() { Impresora::Solo_Pdf(true); }
    ~ShellAsistente() override { Impresora::Solo_Pdf(false); }

    // Report files live in the RPT subfolder of the installation's system folder. The PDF path is
    // derived from this path by Impresora::Archivo_Pdf.
    QString Reporte(const QString& nombre) const { return QDir(instalacion.systemFolder() + QStringLiteral("RPT")).filePath(nombre); }

    // Drives the next welcome window: sets the box and closes it.
    void Bienvenida(std::optional<bool> marcar, bool* marcadaAlAbrir = nullptr)
    {
        // An empty `marcar` leaves the box as the window opened it. `marcadaAlAbrir` receives the
        // box's state before any change, so a test can see what the stored setting showed. The
        // returned value is the dialog's own result after its close button is clicked.
        respuestas.onNextModal([marcar, marcadaAlAbrir](QDialog& dialogo) {
            dialogo.show();
            auto* caja = dialogo.findChild<QCheckBox*>(QStringLiteral("chkMostrar"));
            if (marcadaAlAbrir)
                *marcadaAlAbrir = caja->isChecked();
            if (marcar)
                caja->setChecked(*marcar);
            QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdCerrar")), Qt::LeftButton);
            return dialogo.result();
        });
    }

    // In the topic window, button 0 closes it with Accepted, 1 turns back a page, 2 turns forward
    // and 3 prints, as the tests below use them.
    QPushButton* Boton(QWidget& ventana, int indice) const
    {
        return ventana.findChild<QPushButton*>(QStringLiteral("cmdBoton_%1").arg(indice));
    }
};

// With SysAsist "1" the welcome comes before the login. `marcada` starts true, so the check that
// follows proves that the box opened unticked. Ticking it writes "0" and clears MostrarAsistente.
TEST_F(ShellAsistente, TickingTheBoxStopsTheWelcomeAtTheNextStart)
{
    instalacion.setIni(QStringLiteral("SysAsist"), QStringLiteral("1"));
    bool marcada = true;
    Bienvenida(true, &marcada);
    Ingresa(QStringLiteral("TRUVELOK"), QStringLiteral("TRUVELOK"));
    principal = Main000::Main(contexto);
    EXPECT_FALSE(marcada);
    EXPECT_EQ(respuestas.modalForms().value(0), QStringLiteral("frmAsistente000"));
    EXPECT_EQ(respuestas.modalForms().value(1), QStringLiteral("FrmClave"));
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysAsist")), QStringLiteral("0"));
    EXPECT_FALSE(contexto.MostrarAsistente);
    EXPECT_EQ(contexto.UsuarioActivo, QStringLiteral("TRUVELOK"));
}

// The fixture's constructor stored SysAsist "0", so the login is the first modal window and the
// welcome is skipped.
TEST_F(ShellAsistente, WithSysAsistZeroTheLoginComesFirst)
{
    Ingresa(QStringLiteral("TRUVELOK"), QStringLiteral("TRUVELOK"));
    principal = Main000::Main(contexto);
    EXPECT_FALSE(respuestas.modalForms().contains(QStringLiteral("frmAsistente000")));
    EXPECT_EQ(respuestas.modalForms().value(0), QStringLiteral("FrmClave"));
}

TEST_F(ShellAsistente, TheHelpMenuOpensItWithTheBoxAsTheSettingStands)
{
    Arranca();
    // Each case gives what to do with the box (nothing, untick or tick), how the box must look
    // when the window opens, and the SysAsist value expected afterwards. The cases run in order,
    // so each one opens with the value the previous case wrote.
    struct Caso {
        std::optional<bool> marcar;
        bool marcadaAlAbrir;
        const char* escrito;
    };
    // Opened with the setting off (box ticked): unchanged keeps "0",
    // cleared writes "1"; then ticked again writes "0".
    const Caso casos[] = {{std::nullopt, true, "0"}, {false, true, "1"}, {std::nullopt, false, "1"}, {true, false, "0"}};
    for (const Caso& caso : casos) {
        respuestas.clear();
        // Starts opposite to the expected value, so a match proves that the handler really read
        // the box.
        bool marcada = !caso.marcadaAlAbrir;
        Bienvenida(caso.marcar, &marcada);
        Control(QStringLiteral("mnuayuda00_1"))->trigger();
        EXPECT_EQ(respuestas.modalForms(), QStringList{QStringLiteral("frmAsistente000")});
        EXPECT_EQ(marcada, caso.marcadaAlAbrir) << caso.escrito;
        EXPECT_EQ(instalacion.ini(QStringLiteral("SysAsist")), QString::fromUtf8(caso.escrito));
    }
}

// Escape and the window manager's close leave the welcome as its button
// does, and write the setting from the box.
TEST_F(ShellAsistente, EscapeAndTheCloseLeaveAsTheButtonDoes)
{
    // Each way out is tried with the box ticked and unticked. The window must hide with Accepted,
    // and store "0" with MostrarAsistente false exactly when the box was ticked.
    for (const WayOut via : {WayOut::Escape, WayOut::Close}) {
        for (const bool marcada : {true, false}) {
            const std::string caso = std::string(nameOf(via)) + (marcada ? ", ticked" : ", not ticked");
            instalacion.setIni(QStringLiteral("SysAsist"), marcada ? QStringLiteral("1") : QStringLiteral("0"));
            frmAsistente000 bienvenida(contexto, nullptr);
            showActive(bienvenida);
            bienvenida.findChild<QCheckBox*>(QStringLiteral("chkMostrar"))->setChecked(marcada);
            leaveBy(bienvenida, via);
            EXPECT_FALSE(bienvenida.isVisible()) << caso;
            EXPECT_EQ(bienvenida.result(), QDialog::Accepted) << caso;
            EXPECT_EQ(instalacion.ini(QStringLiteral("SysAsist")), marcada ? QStringLiteral("0") : QStringLiteral("1"))
                << caso;
            EXPECT_EQ(contexto.MostrarAsistente, !marcada) << caso;
        }
    }
}

// Buttons cmdTema_0 to cmdTema_2 choose topics "01" to "03" through contexto.TemaAsistente. The
// responder stands in for the topic window, keeping only its title. No message box may appear
// along the way.
TEST_F(ShellAsistente, EachTopicButtonOpensItsTopic)
{
    instalacion.prepare(contexto);
    frmAsistente000 bienvenida(contexto, nullptr);
    EXPECT_EQ(bienvenida.windowTitle(), QStringLiteral("Bienvenido!"));
    const QStringList temas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    for (int i = 0; i < 3; ++i) {
        QString titulo;
        respuestas.onNextModal([&titulo](QDialog& dialogo) {
            titulo = dialogo.windowTitle();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(bienvenida.findChild<QPushButton*>(QStringLiteral("cmdTema_%1").arg(i)), Qt::LeftButton);
        EXPECT_EQ(contexto.TemaAsistente, temas[i]);
        EXPECT_EQ(respuestas.modalForms().last(), QStringLiteral("frmAsistente001"));
        EXPECT_FALSE(titulo.isEmpty());
    }
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(ShellAsistente, TopicPagesTurnWithTheirCaption)
{
    instalacion.prepare(contexto);
    contexto.TemaAsistente = QStringLiteral("01");
    frmAsistente001 tema(contexto, nullptr);
    tema.show();
    const QString base = QStringLiteral("Cómo registrar la información de Comprobantes ?    %1 de 3");
    const auto Visible = [&tema] {
        QStringList visibles;
        // Five page frames exist: 0 to 2 hold the three pages of topic "01", 3 holds topic "02"
        // and 4 holds topic "03".
        for (int i = 0; i < 5; ++i) {
            if (tema.findChild<QWidget*>(QStringLiteral("fraPagina_%1").arg(i))->isVisible())
                visibles << QString::number(i);
        }
        return visibles;
    };
    struct Paso {
        int boton;   // 0 none
        int pagina;
        bool anterior;
        bool siguiente;
    };
    // Each step lists the button clicked (0 for none), the page then shown, and whether the
    // previous and next buttons are visible. Going forward twice reaches page 3, where "next"
    // hides; going back twice returns to page 1, where "previous" hides.
    const Paso pasos[] = {{0, 1, false, true}, {2, 2, true, true}, {2, 3, true, false},
                          {1, 2, true, true},  {1, 1, false, true}};
    for (const Paso& paso : pasos) {
        if (paso.boton)
            QTest::mouseClick(Boton(tema, paso.boton), Qt::LeftButton);
        EXPECT_EQ(tema.windowTitle(), base.arg(paso.pagina));
        EXPECT_EQ(Boton(tema, 1)->isVisible(), paso.anterior) << paso.pagina;
        EXPECT_EQ(Boton(tema, 2)->isVisible(), paso.siguiente) << paso.pagina;
        EXPECT_EQ(Visible(), QStringList{QString::number(paso.pagina - 1)});
    }

    const std::pair<const char*, QString> unicos[] = {
        {"02", QStringLiteral("Cómo generar declaración para KERVO ?    1 de 1")},
        {"03", QStringLiteral("Conociendo el Sistema - 1 de 1")}};
    // Starts at 3 because topic "02" uses frame 3 and topic "03" uses frame 4. Single-page topics
    // show neither turning button.
    int marco = 3;
    for (const auto& [codigo, titulo] : unicos) {
        contexto.TemaAsistente = QString::fromLatin1(codigo);
        frmAsistente001 otro(contexto, nullptr);
        otro.show();
        EXPECT_EQ(otro.windowTitle(), titulo);
        EXPECT_FALSE(Boton(otro, 1)->isVisible());
        EXPECT_FALSE(Boton(otro, 2)->isVisible());
        EXPECT_TRUE(otro.findChild<QWidget*>(QStringLiteral("fraPagina_%1").arg(marco++))->isVisible());
        QTest::mouseClick(Boton(otro, 0), Qt::LeftButton);
        EXPECT_EQ(otro.result(), int(QDialog::Accepted));
    }
}

// The print is started from page 2, and the message box takes that page's caption as its title.
// The tagged file is written first, then printed to a PDF.
TEST_F(ShellAsistente, PrintingTopicOneWritesTheTaggedFileAndPrintsIt)
{
    instalacion.prepare(contexto);
    contexto.TemaAsistente = QStringLiteral("01");
    frmAsistente001 tema(contexto, nullptr);
    tema.show();
    QTest::mouseClick(Boton(tema, 2), Qt::LeftButton);
    QTest::mouseClick(Boton(tema, 3), Qt::LeftButton);

    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Reporte se imprimió satisfactoriamente"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Cómo registrar la información de Comprobantes ?    2 de 3"));

    bool leido = false;
    const QStringList lineas = ansi::readLines(Reporte(QStringLiteral("Asistent.prn")), &leido);
    ASSERT_TRUE(leido);
    // The fake clock starts at 14/05/2024 10:15:00, so the date and "Pag . 0001" are fixed. The
    // seconds of the time line are not fixed, because each clock reading moves time on by 100 ms,
    // and so that line is matched by pattern.
    const QStringList cabecera = {
        QStringLiteral("<!font!>Courier New<!/font!>"),
        QStringLiteral("<!fontsize!>10<!/fontsize!>"),
        QStringLiteral("14/05/2024") + QString(65, QLatin1Char(' ')) + QStringLiteral("Pag . 0001"),
    };
    ASSERT_GT(lineas.size(), 13);
    EXPECT_EQ(lineas.mid(0, 3), cabecera);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^10:15:\\d\\d$")).match(lineas[3]).hasMatch()) << lineas[3].toStdString();
    EXPECT_EQ(lineas.mid(4, 9),
              (QStringList{QStringLiteral("<!fontsize!>12<!/fontsize!>"), QStringLiteral("<!bold!>"), QStringLiteral(" "),
                           QString(20, QLatin1Char(' ')) + QStringLiteral("TORVELIN") + QString(23, QLatin1Char(' ')),
                           QString(23, QLatin1Char(' ')) + QStringLiteral("Cómo registrar la información de Comprobantes ? "),
                           QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("<!/bold!>"),
                           QStringLiteral("<!fontsize!>10<!/fontsize!>")}));
    // The three pages of the topic are printed without new-page tags, which is why the PDF has a
    // single page.
    EXPECT_FALSE(lineas.contains(QStringLiteral("<!np!>")));

    // Every text of the three pages in order, 80 characters a line, after
    // five blanks; a text of 40 to 119 characters ends with an empty piece.
    const QStringList cuerpo = lineas.mid(13);
    QStringList esperado;
    for (const QStringList& pagina : frmAsistente001::Textos_Tema(QStringLiteral("01"))) {
        for (const QString& texto : pagina) {
            // Gives the number of 80-character pieces as the rounded quotient plus one. A
            // 100-character text gives round(1.25)+1 = 2 pieces of 80 and 20 characters. A
            // 50-character text also gives 2, and its second piece is empty. A 30-character text
            // gives round(0.375)+1 = 1.
            const int piezas = int(std::nearbyint(texto.size() / 80.0)) + 1;
            for (int k = 0; k < piezas; ++k) {
                const QString pieza = QStringLiteral("     ") + texto.mid(k * 80, 80).trimmed();
                // An empty piece is expected as a single space, matching how file mode writes
                // blank lines.
                esperado << (pieza.trimmed().isEmpty() ? QStringLiteral(" ") : pieza);
            }
        }
    }
    EXPECT_EQ(cuerpo, esperado);
    // Returns the index of the first body line that starts with the five-blank indent followed by
    // `inicio`, or -1 if no line does. The checks below use it to test the order of numbered items
    // across the topic's pages.
    const auto donde = [&cuerpo](const QString& inicio) {
        for (qsizetype i = 0; i < cuerpo.size(); ++i) {
            if (cuerpo[i].startsWith(QStringLiteral("     ") + inicio))
                return i;
        }
        return qsizetype(-1);
    };
    EXPECT_GE(donde(QStringLiteral("5. Ingrese la razón social")), 0);
    EXPECT_LT(donde(QStringLiteral("5. Los comprobantes")), donde(QStringLiteral("6. Para salir del Hestral")));
    EXPECT_GT(donde(QStringLiteral("5. Los comprobantes")), donde(QStringLiteral("4. Seleccione el ítem")));

    const QStringList paginas = Paginas_Pdf(Impresora::Archivo_Pdf(Reporte(QStringLiteral("Asistent.prn"))));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("TORVELIN")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Pag . 0001")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("5. Registrar la información en cada rubro.")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("<!")));
}

// A directory created at the PDF's path makes writing the job fail. The only box is the printing
// error, and the .prn file still exists because it is written before printing is tried.
TEST_F(ShellAsistente, APrintingThatFailsShowsOnlyItsOwnMessage)
{
    instalacion.prepare(contexto);
    // A folder where the PDF should go: the job cannot be written.
    ASSERT_TRUE(QDir().mkpath(Impresora::Archivo_Pdf(Reporte(QStringLiteral("Asistent.prn")))));
    contexto.TemaAsistente = QStringLiteral("03");
    frmAsistente001 tema(contexto, nullptr);
    QTest::mouseClick(Boton(tema, 3), Qt::LeftButton);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("No existe una impresora seleccionada.Verifique."));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Impresión"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(QFileInfo::exists(Reporte(QStringLiteral("Asistent.prn"))));
}

// ---- The tagged printer -----------------------------------------------------

class ShellImpresion : public ShellAsistente {
protected:
    // Every printer test needs the prepared installation, so it is set up here for all of them.
    ShellImpresion() { instalacion.prepare(contexto); }

    // Returns the bare file name because Imprime_Reporte receives a name rather than a path, as
    // the "NOEXISTE.PRN" case shows.
    QString Escribe(const QStringList& lineas) const
    {
        EXPECT_TRUE(ansi::writeLines(Reporte(QStringLiteral("PRUEBA.PRN")), lineas));
        return QStringLiteral("PRUEBA.PRN");
    }

    QString Pdf() const { return Impresora::Archivo_Pdf(Reporte(QStringLiteral("PRUEBA.PRN"))); }
};

// The two consecutive new-page tags yield one page break, and the trailing tag adds no empty page,
// so the PDF has two pages. The line "<! nada" does not reach the page. A font tag with no closing
// tag leaves the current font as Courier New.
TEST_F(ShellImpresion, NewPageTagsStartOnePageEachAndNoneAtTheEnd)
{
    ASSERT_TRUE(Main000::Imprime_Reporte(
        contexto,
        Escribe({QStringLiteral("uno"), QStringLiteral("<!np!>"), QStringLiteral("<!np!>"), QStringLiteral("dos"),
                 QStringLiteral("<!raro!>"), QStringLiteral("<!font!>Sin cierre"), QStringLiteral("<! nada"),
                 QStringLiteral("tres"), QStringLiteral("<!np!>")}),
        Main000::DestinoImpresora));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
    const QStringList paginas = Paginas_Pdf(Pdf());
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("uno")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("dos")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("tres")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("nada")));
    EXPECT_EQ(contexto.Impresion.sFuenteActual, QStringLiteral("Courier New"));
}

// Size 20 against size 10 must be more than 1.7 times taller, and size 10 against the starting
// size 8 more than 1.1 times. A line that carries tags after its text, such as "Titulo ...",
// prints no word. Of its tags, only bold takes effect, as the state and the fonts listed by
// pdffonts both show.
TEST_F(ShellImpresion, SizeAndBoldTagsChangeTheFollowingLinesOnly)
{
    ASSERT_TRUE(Main000::Imprime_Reporte(
        contexto,
        Escribe({QStringLiteral("pequeno"), QStringLiteral("<!fontsize!>20<!/fontsize!>"), QStringLiteral("<!bold!>"),
                 QStringLiteral("GRANDE"), QStringLiteral("<!/bold!>"), QStringLiteral("<!fontsize!>10<!/fontsize!>"),
                 QStringLiteral("Titulo <!bold!><!italic!>"), QStringLiteral("mediano")}),
        Main000::DestinoImpresora));
    const QHash<QString, double> alturas = Alturas_Pdf(Pdf());
    ASSERT_TRUE(alturas.contains(QStringLiteral("GRANDE")) && alturas.contains(QStringLiteral("mediano"))
                && alturas.contains(QStringLiteral("pequeno")));
    EXPECT_GT(alturas[QStringLiteral("GRANDE")], 1.7 * alturas[QStringLiteral("mediano")]);
    EXPECT_GT(alturas[QStringLiteral("mediano")], 1.1 * alturas[QStringLiteral("pequeno")]);
    EXPECT_FALSE(alturas.contains(QStringLiteral("Titulo")));
    // The line of a title before its tag set bold only, not italic.
    const QString fuentes = Ejecuta(QStringLiteral("pdffonts"), {Pdf()});
    EXPECT_TRUE(fuentes.contains(QStringLiteral("Bold"))) << fuentes.toStdString();
    EXPECT_FALSE(fuentes.contains(QStringLiteral("Italic"))) << fuentes.toStdString();
    EXPECT_FALSE(fuentes.contains(QStringLiteral("Oblique"))) << fuentes.toStdString();
    EXPECT_TRUE(contexto.Impresion.bNegrita);
    EXPECT_FALSE(contexto.Impresion.bCursiva);
}

// Two hundred lines do not fit on one page. "linea 1" must be followed by a newline or a space so
// that "linea 10" and the like cannot satisfy the check.
TEST_F(ShellImpresion, LongFilesRunOntoMorePages)
{
    QStringList lineas;
    for (int i = 1; i <= 200; ++i)
        lineas << QStringLiteral("linea %1").arg(i);
    ASSERT_TRUE(Main000::Imprime_Reporte(contexto, Escribe(lineas), Main000::DestinoImpresora));
    const QStringList paginas = Paginas_Pdf(Pdf());
    ASSERT_GT(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("linea 1\n")) || paginas.first().contains(QStringLiteral("linea 1 ")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("linea 200")));
}

// Three runs in order: a missing file, a font size of 0 that prints nothing, and a good file. The
// last run shows that the state is reset to size 8 after a failure.
TEST_F(ShellImpresion, FailuresAreShownAndAnswerFalse)
{
    EXPECT_FALSE(Main000::Imprime_Reporte(contexto, QStringLiteral("NOEXISTE.PRN"), Main000::DestinoImpresora));
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Error al Imprimir"));
    EXPECT_EQ(respuestas.boxes()[0].icon, ui::Icon::Critical);

    respuestas.clear();
    EXPECT_FALSE(Main000::Imprime_Reporte(
        contexto, Escribe({QStringLiteral("uno"), QStringLiteral("<!fontsize!>0<!/fontsize!>"), QStringLiteral("dos")}),
        Main000::DestinoImpresora));
    ASSERT_EQ(respuestas.boxes().size(), 1);
    EXPECT_EQ(respuestas.boxes()[0].text, QStringLiteral("No Existe Información a Imprimir.Verifique."));
    EXPECT_EQ(respuestas.boxes()[0].title, QStringLiteral("Impresión"));

    // The next run starts again from Courier New 8.
    respuestas.clear();
    EXPECT_TRUE(Main000::Imprime_Reporte(contexto, Escribe({QStringLiteral("tres")}), Main000::DestinoImpresora));
    EXPECT_EQ(contexto.Impresion.iTamFuente, 8);
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

// In file mode, Imprime_Linea writes straight to the given device: single-byte text with CRLF line
// ends, an empty or all-blank line as one space, and tags written verbatim. A pending page break
// first writes a line holding byte 0x0F, then clears the flag.
TEST_F(ShellImpresion, FileModeWritesBlankLinesAsOneBlankAndAPendingPageAsCharacterFifteen)
{
    const QString ruta = Reporte(QStringLiteral("MODO.PRN"));
    {
        QSaveFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        Main000::EstadoImpresion& estado = contexto.Impresion;
        estado.sDestinoImpresion = Main000::DestinoArchivo;
        estado.iArchivoImpresion = &archivo;
        Main000::Imprime_Linea(estado, QStringLiteral("año"));
        Main000::Imprime_Linea(estado, QString());
        Main000::Imprime_Linea(estado, QStringLiteral("   "));
        estado.bSaltoPendiente = true;
        Main000::Imprime_Linea(estado, QStringLiteral("<!bold!>"));
        // The pointer is cleared before the QSaveFile is committed and destroyed at the end of the
        // block, so the context keeps no pointer to a dead device.
        estado.iArchivoImpresion = nullptr;
        ASSERT_TRUE(archivo.commit());
    }
    QFile leido(ruta);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), QByteArray("a\xF1o\r\n \r\n \r\n\x0F\r\n<!bold!>\r\n"));
    EXPECT_FALSE(contexto.Impresion.bSaltoPendiente);
}

// ---- First-run notice and about box -----------------------------------------

TEST_F(ShellAsistente, TheFirstRunNoticeIsShownOnceAndMarked)
{
    // An empty SysAct makes the start show the first-run notice and then store "1".
    instalacion.setIni(QStringLiteral("SysAct"), QString());
    Arranca();
    EXPECT_EQ(instalacion.ini(QStringLiteral("SysAct")), QStringLiteral("1"));
    principal.reset();

    // The notice, shown for real, paints and closes by itself.
    frmMensajeInicio aviso;
    EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Actualizando Parámetros del Sistema"));
    // With no responder, exec really runs the dialog, so only the notice's own self-closing can
    // end it. The responder is put back for the fixture's later checks.
    ui::setResponder(nullptr);
    const int resultado = aviso.exec();
    ui::setResponder(&respuestas);
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_FALSE(aviso.isVisible());
}

TEST_F(ShellAsistente, TheStartShowsTheNoticeOnlyOnTheFirstRun)
{
    // SysAct "0" shows the notice and "1" does not. Both end with "1" stored.
    for (const QString& valor : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(valor.toStdString());
        instalacion.setIni(QStringLiteral("SysAct"), valor);
        ContextoShell otro;
        instalacion.prepare(otro);
        Main000::Lee_Opciones(otro);
        respuestas.clear();
        // The first modal window the load opens is the login. It is simply accepted, and
        // UsuarioActivo is set by hand.
        respuestas.onNextModal([](QDialog&) { return int(QDialog::Accepted); });   // the login
        MDIMain ventana(otro);
        otro.UsuarioActivo = QStringLiteral("TRUVELOK");
        ventana.MDIForm_Load();
        EXPECT_EQ(respuestas.modalForms().contains(QStringLiteral("frmMensajeInicio")), valor == QLatin1String("0"));
        EXPECT_EQ(instalacion.ini(QStringLiteral("SysAct")), QStringLiteral("1"));
        // The connection of this pass's context is closed before the next pass prepares a new
        // context on the same installation.
        otro.Conexion.close();
    }
}

// After the login and the first-run notice, the main window is active and
// its menus answer the keyboard without a click.
TEST_F(ShellAsistente, TheMainWindowHasTheKeyboardOnceTheNoticeCloses)
{
    instalacion.setIni(QStringLiteral("SysAct"), QStringLiteral("0"));
    ContextoShell otro;
    instalacion.prepare(otro);
    Main000::Lee_Opciones(otro);
    respuestas.clear();
    // Each window takes the keyboard while it is up, as on the desktop.
    QStringList activas;
    // Shows and activates each modal window, records it if it really became active, then accepts
    // it. This lets the test check that keyboard focus passes from each dialog back to the main
    // window.
    const auto activa = [&activas](QDialog& dialogo) {
        dialogo.show();
        dialogo.activateWindow();
        if (QTest::qWaitForWindowActive(&dialogo))
            activas << dialogo.objectName();
        dialogo.accept();
        return int(QDialog::Accepted);
    };
    // With the welcome turned off, only the login and the notice open as modal windows.
    otro.MostrarAsistente = false;
    respuestas.onNextModal(activa);   // the login
    respuestas.onNextModal(activa);   // the notice
    MDIMain ventana(otro);
    otro.UsuarioActivo = QStringLiteral("TRUVELOK");
    ventana.MDIForm_Load();
    ASSERT_EQ(respuestas.modalForms(), QStringList({QStringLiteral("FrmClave"), QStringLiteral("frmMensajeInicio")}));
    // The notice closes itself as soon as it is up; the login had the keyboard.
    EXPECT_TRUE(activas.contains(QStringLiteral("FrmClave")));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
    otro.Conexion.close();
}

// The responder checks the title, labels and picture while the box is shown, then closes it with
// its own button. The box is opened from the help menu item mnuayuda00_5.
TEST_F(ShellAsistente, TheAboutBoxShowsTitleAndVersion)
{
    Arranca();
    respuestas.onNextModal([](QDialog& dialogo) {
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Acerca del Torvelin"));
        EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Torvelin"));
        EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Versión 1.0"));
        EXPECT_FALSE(dialogo.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        return dialogo.result();
    });
    Control(QStringLiteral("mnuayuda00_5"))->trigger();
    EXPECT_EQ(respuestas.modalForms(), QStringList{QStringLiteral("frmAcercade")});
}

} // namespace

namespace {

using ShellVentanas = ShellPrueba;

// Every window of this part shows its whole text at its size.
TEST_F(ShellVentanas, EveryNewWindowShowsAllOfItsText)
{
    instalacion.prepare(contexto);
    Agrega_Usuario(QStringLiteral("PEREZ"), QStringLiteral("P1"));
    principal = std::make_unique<MDIMain>(contexto);
    // showAndCheckWindow returns a list of problems, so an empty join means every text fits at the
    // window's size. The window's object name marks which window failed.
    const auto revisa = [](QWidget& ventana) {
        EXPECT_EQ(showAndCheckWindow(ventana).join(QLatin1Char('\n')), QString()) << ventana.objectName().toStdString();
    };
    {
        frmAdminUsers ventana(contexto, principal.get());
        // Form_Load fills the window's contents, so the added user PEREZ is laid out too.
        ventana.Form_Load();
        revisa(ventana);
    }
    {
        frmNewUser ventana(contexto, principal.get());
        revisa(ventana);
    }
    {
        frmCambiarClave ventana(contexto, principal.get());
        revisa(ventana);
    }
    {
        frmAsistente000 ventana(contexto, principal.get());
        revisa(ventana);
    }
    for (const char* tema : {"01", "02", "03"}) {
        contexto.TemaAsistente = QString::fromLatin1(tema);
        frmAsistente001 ventana(contexto, principal.get());
        revisa(ventana);
        // For topic "01" two clicks on "next" reach its third page, so the later pages are checked
        // as well as the first.
        QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmdBoton_2")), Qt::LeftButton);
        QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmdBoton_2")), Qt::LeftButton);
        EXPECT_EQ(checkWindow(ventana).join(QLatin1Char('\n')), QString()) << tema;
    }
    {
        // It closes itself once events are served: checked as it appears.
        frmMensajeInicio ventana(principal.get());
        // The notice closes itself once events are served, so it is checked right after showing,
        // without processing events first.
        ventana.show();
        EXPECT_EQ(checkWindow(ventana).join(QLatin1Char('\n')), QString());
    }
    {
        frmAcercade ventana(contexto, principal.get());
        revisa(ventana);
    }
}

} // namespace
