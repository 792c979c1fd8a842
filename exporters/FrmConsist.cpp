/*
 * A fixed-size dialog that shows the inconsistency file named in Reporte.sArchivoReporte as
 * read-only monospaced text and can print it. Printing builds a list of sheets in hojas_:
 * pPosImprime adds a text command and pImprimeCuadro adds box commands, each to the last sheet.
 * Envia_Impresora then draws every sheet through DibujoHoja on the printer that Impresora::Para
 * gives. Muestra_Inconsistencias stores the path first, because the constructor loads the file at
 * once.
 */
#include "FrmConsist.h"

#include "DibujoHoja.h"
#include "ImpRep.h"
#include "Impresora.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "text/Ansi.h"
#include "ui/ControlNames.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Fuente = QStringLiteral("Courier new");
// Coordinates here are in twips, since Envia_Impresora scales the painter with Escala_Twips. Each
// row is 270 twips lower than the one before, starting at 1000.
constexpr int Tamano = 8;
constexpr int XFila = 400;
constexpr int YPrimeraFila = 1000;
constexpr int AltoFila = 270;
constexpr int FilasPorHoja = 40;
// A finding longer than this (trimmed) continues on a second row.
constexpr int LargoFila = 90;
// A long finding keeps its first 89 characters plus a hyphen on the first row. The rest goes to
// the next row after four spaces.
constexpr int CorteFila = 89;

int Y_Fila(int fila)
{
    // Row 0 is at y 1000 and row 39, the last of a sheet, is at 1000 + 270 × 39 = 11530.
    return YPrimeraFila + AltoFila * fila;
}

} // namespace

FrmConsist::FrmConsist(ContextoExp& contexto, QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto)
{
    setObjectName(QStringLiteral("FrmConsist"));
    setWindowTitle(QStringLiteral("Inconsistencias detectadas"));

    auto* Label1 = new QLabel(
        QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    TxtPreliminar_ = new QPlainTextEdit(this);
    TxtPreliminar_->setObjectName(QStringLiteral("TxtPreliminar"));
    ui::tieLabel(*Label1, *TxtPreliminar_);
    TxtPreliminar_->setReadOnly(true);
    TxtPreliminar_->setFrameShape(QFrame::NoFrame);
    TxtPreliminar_->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtPreliminar_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtPreliminar_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont letra(QStringLiteral("Courier New"));
    letra.setStyleHint(QFont::Monospace);
    letra.setPointSizeF(8.25);
    TxtPreliminar_->setFont(letra);

    auto* cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    auto* CmdGrabar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
    CmdGrabar->setDefault(true);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(CmdGrabar, &QPushButton::clicked, this, [this] { CmdGrabar_Click(); });

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(CmdGrabar);
    botones->addStretch();
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Label1);
    disposicion->addWidget(TxtPreliminar_, 1);
    disposicion->addLayout(botones);
    setFixedSize(720, 420);
    // Form_Load reads the file path from the context now, so the path must be set before the
    // window is built.
    Form_Load();
}

void FrmConsist::Form_Load()
{
    const QStringList lineas = ansi::readLines(contexto_.Reporte.sArchivoReporte);
    TxtPreliminar_->setPlainText(lineas.join(QLatin1Char('\n')));
}

void FrmConsist::cmdImprimir_Click()
{
    RepInconsist();
}

void FrmConsist::CmdGrabar_Click()
{
    accept();
}

void FrmConsist::Nueva_Hoja()
{
    ArchivoReporte::Hoja hoja;
    // The index is the count before the append, so the sheets are numbered from 0.
    hoja.indice = int(hojas_.size());
    hojas_.append(hoja);
}

void FrmConsist::pPosImprime(int x, int y, const QString& texto, bool negrita, int tamano)
{
    ArchivoReporte::Comando comando;
    comando.tipo = ArchivoReporte::TipoComando::Texto;
    comando.x = x;
    comando.y = y;
    comando.texto = texto;
    comando.negrita = negrita;
    comando.tamano = tamano;
    // Commands always go to the last sheet, so Nueva_Hoja must have run at least once.
    hojas_.last().comandos.append(comando);
}

void FrmConsist::pImprimeCuadro(int x1, int y1, int x2, int y2)
{
    // Left, right, top and bottom, each a box of no width.
    const int lados[4][4] = {{x1, y1, x1, y2}, {x2, y1, x2, y2}, {x1, y1, x2, y1}, {x1, y2, x2, y2}};
    for (const auto& lado : lados) {
        ArchivoReporte::Comando comando;
        comando.tipo = ArchivoReporte::TipoComando::Cuadro;
        comando.x = lado[0];
        comando.y = lado[1];
        comando.x2 = lado[2];
        comando.y2 = lado[3];
        hojas_.last().comandos.append(comando);
    }
}

void FrmConsist::RepInconsist()
{
    ModFuncionesGenerales::CursorEspera espera;
    try {
        const QString ruta = contexto_.Reporte.sArchivoReporte;
        bool leido = false;
        const QStringList lineas = ansi::readLines(ruta, &leido);
        // A file that could not be read is reported as missing when no such file exists, and as an
        // access error otherwise.
        if (!leido) {
            if (!QFileInfo(ruta).isFile())
                throw ImpRep::ErrorImpresion(ImpRep::ArchivoNoEncontrado,
                                             QStringLiteral("No se encontró el archivo ")
                                                 + QDir::toNativeSeparators(ruta));
            throw ImpRep::ErrorImpresion(ImpRep::ErrorAccesoArchivo,
                                         QStringLiteral("Error de acceso a la ruta o el archivo"));
        }

        // The sheets are cleared so that a second print does not repeat the first.
        hojas_.clear();
        Nueva_Hoja();
        // The heading, with the date, time and "PAG. 1", is written only on the first sheet. Later
        // sheets start with findings at row 0.
        const QDateTime ahora = sysclock::now();
        pPosImprime(400, 30, QStringLiteral("KERVO"), true, Tamano);
        pPosImprime(400, 300, ahora.toString(QStringLiteral("dd/MM/yyyy")), true, Tamano);
        pPosImprime(9000, 300, QStringLiteral("PAG. 1 "), true, Tamano);
        pPosImprime(4000, 300, QStringLiteral("INCONSISTENCIAS DETECTADAS "), true, Tamano);
        pPosImprime(400, 570, ahora.toString(QStringLiteral("hh:mm:ss")), true, Tamano);
        pPosImprime(3000, 570, QStringLiteral("RELACIÓN DE INCONSISTENCIAS DEL FORMULARIO 0463"), true, Tamano);

        int hallazgo = 0;
        int fila = 0;
        for (const QString& linea : lineas) {
            ++hallazgo;
            const QString numero = vb::Str(qint64(hallazgo)) + QStringLiteral(". ");
            // The length test uses the trimmed line but the cut uses the line as read. So a line
            // of 95 characters prints 89 of them plus "-" on one row and the other 6 on the next.
            if (linea.trimmed().size() <= LargoFila) {
                pPosImprime(XFila, Y_Fila(fila), numero + linea, false, Tamano);
                fila += 1;
            } else {
                pPosImprime(XFila, Y_Fila(fila), numero + linea.left(CorteFila) + QLatin1Char('-'), false, Tamano);
                pPosImprime(XFila, Y_Fila(fila + 1), QString(4, QLatin1Char(' ')) + linea.mid(CorteFila), false,
                            Tamano);
                fila += 2;
            }
            // The break comes after a finding is written, so a two-row finding that starts at row
            // 39 uses row 40 (y 11800) before the new sheet begins.
            if (fila >= FilasPorHoja) {
                Nueva_Hoja();
                fila = 0;
            }
        }
        // The count goes on the row after the last finding. The frame runs from y 900 to one row
        // below it, on the last sheet only.
        pPosImprime(500, Y_Fila(fila), QStringLiteral(" Inconsistencias Detectadas : ") + vb::Str(qint64(hallazgo)),
                    false, Tamano);
        pImprimeCuadro(300, 900, 10000, Y_Fila(fila) + AltoFila);
        Envia_Impresora();
    } catch (const ImpRep::ErrorImpresion& falla) {
        ui::MsgBox(ImpRep::Mensaje_Falla(falla.numero(), falla.descripcion()), ui::Buttons::Ok, ui::Icon::Critical,
                   ImpRep::TituloImpresion);
    }
    // Pending events are processed whether the printing succeeded or reported a failure.
    QCoreApplication::processEvents();
}

void FrmConsist::Envia_Impresora()
{
    const std::unique_ptr<QPrinter> impresora = Impresora::Para(contexto_.Reporte.sArchivoReporte);
    QPainter painter;
    bool impreso = painter.begin(impresora.get());
    for (qsizetype i = 0; impreso && i < hojas_.size(); ++i) {
        // Each sheet after the first needs a new page. If one can't be had, the remaining sheets
        // are not drawn.
        if (i > 0 && !impresora->newPage()) {
            impreso = false;
            break;
        }
        painter.save();
        DibujoHoja::Escala_Twips(painter, impresora->resolution(), impresora->resolution());
        DibujoHoja::Dibuja_Hoja(painter, hojas_[i], Superficie::Papel, VariantePrevia::Exportadores);
        painter.restore();
    }
    // The painter is ended even after a failed page, and a failed end also counts as not printed.
    if (painter.isActive())
        impreso = painter.end() && impreso;
    if (!impreso)
        throw ImpRep::ErrorImpresion(ImpRep::SinImpresora, QString());
    // Without a printer the job went to a file: say where.
    const QString pdf = Impresora::Pdf_Anunciado(*impresora);
    if (!pdf.isEmpty())
        ui::MsgBox(QStringLiteral("Se imprimió en el archivo ") + QDir::toNativeSeparators(pdf), ui::Buttons::Ok,
                   ui::Icon::Information, windowTitle());
}

void Muestra_Inconsistencias(ContextoExp& contexto, const QString& ruta, QWidget* propietario)
{
    contexto.Reporte.sArchivoReporte = ruta;
    FrmConsist ventana(contexto, propietario);
    // The window is centred only when it has an owner to centre on.
    if (propietario)
        ModFuncionesGenerales::Centra_Formulario(*propietario, ventana);
    ui::showModal(ventana);
}
