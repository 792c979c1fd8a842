/*
 * Shows one help topic as pages in a stacked widget and can print the whole topic. The constructor
 * builds a frame for every page of all three topics, records the index of the chosen topic's first
 * frame in primerMarco_, and counts that topic's pages into paginas_. Muestra_Pagina then selects
 * frame primerMarco_ + pagina_ - 1. To print, Graba_Tema writes the topic to a tagged file through
 * the shared contexto.Impresion state, which points at the file only while Graba_Tema runs, and
 * Main000::Imprime_Reporte sends that file to the printer.
 */
#include "frmAsistente001.h"

#include "Dialogos.h"
#include "Main000.h"
#include "Main000Imprime.h"
#include "Ventanas.h"
#include "clock/Clock.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString Tema01 = QStringLiteral("01");
const QString Tema02 = QStringLiteral("02");
const QString Tema03 = QStringLiteral("03");
// These are the indices of cmdBoton_ and the cases of cmdBoton_Click; titulos in the constructor
// follows the same order.
enum { Cerrar = 0, Anterior = 1, Siguiente = 2, Imprimir = 3 };

// Each printed line holds at most 80 characters of text after a five-space indent, and a sheet
// holds 60 lines before a page break and a new header.
constexpr int AnchoPieza = 80;
constexpr int LineasPorHoja = 60;
const QString Sangria(5, QLatin1Char(' '));

// 7800 x 6300 twips.
constexpr int Ancho = 7800 / ModFuncionesGenerales::TwipsPorPixel;
constexpr int Alto = 6300 / ModFuncionesGenerales::TwipsPorPixel;

QString Blancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Only topic 01 shows a running page number, for example "2 de 3" on its second page. The other
// topics are fixed at 1 of 1, and an unknown code gets the title of topic 03.
QString Titulo_Ventana(const QString& tema, int pagina, int paginas)
{
    if (tema == Tema01)
        return QStringLiteral("Cómo registrar la información de Comprobantes ?    %1 de %2").arg(pagina).arg(paginas);
    if (tema == Tema02)
        return QStringLiteral("Cómo generar declaración para KERVO ?    1 de 1");
    return QStringLiteral("Conociendo el Sistema - 1 de 1");
}

// Each printed title has its own count of leading blanks; an unknown code gets the title of topic
// 03.
QString Titulo_Impreso(const QString& tema)
{
    if (tema == Tema01)
        return Blancos(23) + QStringLiteral("Cómo registrar la información de Comprobantes ? ");
    if (tema == Tema02)
        return Blancos(20) + QStringLiteral("Cómo generar la declaración para KERVO?");
    return Blancos(26) + QStringLiteral("Conociendo el Sistema");
}

} // namespace

// The lists are built on the first call and returned by reference, so the pages shown and the
// pages printed come from the same texts. Any code other than 01 or 02 gets the third topic.
const QList<QStringList>& frmAsistente001::Textos_Tema(const QString& tema)
{
    static const QList<QStringList> registrar = {
        {QStringLiteral("El Torvelin le permite registrar los comprobantes de pago de sus compras y de sus ventas, a "
                        "partir de los cuales se preparan las declaraciones que solicita KERVO."),
         QStringLiteral("Este programa cuenta con las siguientes opciones de menú:"),
         QStringLiteral("El menú principal, el menú de registro y el menú de declaraciones"),
         QStringLiteral("Para llenar una declaración deberá seguir los siguientes pasos:"),
         QStringLiteral("Registrar un Declarante"),
         QStringLiteral("1. Elegir del menú principal la opción: Registro "),
         QStringLiteral("2. Seleccione el ítem: Declarante "),
         QStringLiteral("3. Presione el botón: Nuevo "),
         QStringLiteral("4. Ingrese el RUC del (los) declarante (s) que desea llenar la declaración "),
         QStringLiteral("5. Ingrese la razón social o el nombre según sea el caso"),
         QStringLiteral("6. Presione el botón: Salir ")},
        {QStringLiteral("Torvelin"),
         QStringLiteral("1. Elegir del menú principal la opción: Registro "),
         QStringLiteral("2. Seleccione el ítem: Hestral"),
         QStringLiteral("3. Seleccione el menú: Datos del Contribuyente"),
         QStringLiteral("4. Seleccione el ítem: Seleccione Contribuyente"),
         QStringLiteral("5. Los comprobantes también pueden cargarse desde un archivo de texto con el menú "
                        "\"Procesos\", ítem \"Carga de Comprobantes de Compra o Venta\"; la ayuda (F1) indica el "
                        "nombre y la estructura del archivo."),
         QStringLiteral("6. Para salir del Hestral utilice el menú \"Datos del Contribuyente\", opción \"Salir\".")},
        {QStringLiteral("Ingreso de información a una declaración."),
         QStringLiteral("1. Elegir del menú principal la opción: Declaraciones."),
         QStringLiteral("2. Seleccionar la declaración que desea registrar."),
         QStringLiteral("3. Seleccionar la opción: Declaraciones/Nueva. "),
         QStringLiteral("4. Se visualizará todos los campos de la declaración para su registro."),
         QStringLiteral("5. Registrar la información en cada rubro.")},
    };
    static const QList<QStringList> generar = {
        {QStringLiteral("Una vez ingresados los datos de la declaración y corregidas sus inconsistencias, siga los "
                        "siguientes pasos:"),
         QStringLiteral("1. Elija el menú: Generar medio magnético/Administrador de envíos."),
         QStringLiteral("2. Se mostrará una pantalla con los contribuyentes registrados."),
         QStringLiteral("3. Elija al declarante haciendo clic en la primera columna (marcada con una flecha) y "
                        "presione \"Aceptar\"."),
         QStringLiteral("4. Se mostrará una pantalla para elegir el tipo de declaración."),
         QStringLiteral("5. Elija la declaración haciendo clic en la columna marcada con una flecha y presione "
                        "\"Enviar\"."),
         QStringLiteral("6. Inserte un diskette de 3.5 pulgadas formateado y en blanco y presione \"Si (Aceptar)\"; "
                        "si los datos no caben en él, se le pedirán más diskettes.")},
    };
    static const QList<QStringList> conociendo = {
        {QStringLiteral("1. Facil de usar"),
         QStringLiteral("La ayuda (F1) lo guía en todo momento, en cualquier ventana del sistema."),
         QStringLiteral("2. Almacenamiento de Información"),
         QStringLiteral("Las declaraciones pueden imprimirse. Las impresiones no se presentan con la declaración: "
                        "sirven para revisarla antes de preparar el envío para KERVO."),
         QStringLiteral("3. Seguro y Confiable"),
         QStringLiteral("Los envíos para KERVO se generan cifrados y llevan un código de control, de modo que su "
                        "contenido no puede alterarse sin que se note.")},
    };
    if (tema == Tema01)
        return registrar;
    if (tema == Tema02)
        return generar;
    return conociendo;
}

frmAsistente001::frmAsistente001(ContextoShell& contexto, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), contexto_(contexto),
      tema_(contexto.TemaAsistente)
{
    setObjectName(QStringLiteral("frmAsistente001"));

    marcos_ = new QStackedWidget(this);
    marcos_->setObjectName(QStringLiteral("marcos"));
    int indice = 0;
    // Frames are added for every topic in the order 01, 02, 03, so topic 01 fills frames 0 to 2,
    // topic 02 frame 3 and topic 03 frame 4. primerMarco_ takes the index before the topic's pages
    // are added; for example, topic 02 gives 3. An unknown code falls back to topic 03, as
    // Textos_Tema does.
    for (const QString& tema : {Tema01, Tema02, Tema03}) {
        if (tema == tema_ || (tema_ != Tema01 && tema_ != Tema02 && tema == Tema03))
            primerMarco_ = indice;
        for (const QStringList& textos : Textos_Tema(tema)) {
            auto* marco = new QFrame(marcos_);
            marco->setObjectName(QStringLiteral("fraPagina_%1").arg(indice++));
            marco->setFrameStyle(QFrame::Box | QFrame::Sunken);
            auto* lineas = new QVBoxLayout(marco);
            for (const QString& texto : textos) {
                auto* etiqueta = new QLabel(texto, marco);
                etiqueta->setWordWrap(true);
                lineas->addWidget(etiqueta);
            }
            lineas->addStretch();
            marcos_->addWidget(marco);
        }
    }
    // This counts only the chosen topic's pages: 3 for topic 01 and 1 for the others.
    paginas_ = int(Textos_Tema(tema_).size());

    // The arrow buttons get empty captions here and their icons below.
    const char* titulos[] = {"&Cerrar Tema", "", "", "&Imprimir"};
    auto* botones = new QHBoxLayout;
    for (int i = 0; i < int(cmdBoton_.size()); ++i) {
        cmdBoton_[i] = new QPushButton(QString::fromUtf8(titulos[i]), this);
        cmdBoton_[i]->setObjectName(QStringLiteral("cmdBoton_%1").arg(i));
        cmdBoton_[i]->setAutoDefault(false);
        connect(cmdBoton_[i], &QPushButton::clicked, this, [this, i] { cmdBoton_Click(i); });
    }
    cmdBoton_[Anterior]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdBoton_[Siguiente]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // The arrows show no caption; a screen reader hears where they lead.
    cmdBoton_[Anterior]->setAccessibleName(QStringLiteral("Anterior"));
    cmdBoton_[Siguiente]->setAccessibleName(QStringLiteral("Siguiente"));
    botones->addWidget(cmdBoton_[Cerrar]);
    botones->addStretch();
    botones->addWidget(cmdBoton_[Anterior]);
    botones->addWidget(cmdBoton_[Siguiente]);
    botones->addStretch();
    botones->addWidget(cmdBoton_[Imprimir]);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(marcos_, 1);
    ventana->addLayout(botones);

    Dialogos::Atajo_Ayuda(*this, contexto_);

    // Form_Load.
    pagina_ = 1;
    // The window opens on page 1, so the previous button is hidden and the next button shows only
    // when there is more than one page.
    cmdBoton_[Anterior]->hide();
    cmdBoton_[Siguiente]->setVisible(paginas_ > 1);
    Muestra_Pagina();

    setFixedSize(Ancho, Alto);
    if (principal)
        ModFuncionesGenerales::Centra_Formulario(*principal, *this);
}

void frmAsistente001::Muestra_Pagina()
{
    // For example, topic 01 on page 2 selects frame 0 + 2 - 1 = 1.
    marcos_->setCurrentIndex(primerMarco_ + pagina_ - 1);
    setWindowTitle(Titulo_Ventana(tema_, pagina_, paginas_));
}

void frmAsistente001::cmdBoton_Click(int Index)
{
    switch (Index) {
    case Cerrar: accept(); return;
    case Imprimir: Main000::Protegido(windowTitle(), [this] { Imprime_Tema(); }); return;
    case Anterior:
        // The page stays within 1 to paginas_, so a click at either end leaves it unchanged.
        if (pagina_ > 1)
            --pagina_;
        break;
    case Siguiente:
        if (pagina_ < paginas_)
            ++pagina_;
        break;
    default: return;
    }
    // A one-page topic stops here: its arrows are already hidden and its page cannot change.
    if (paginas_ == 1)
        return;
    cmdBoton_[Anterior]->setVisible(pagina_ > 1);
    cmdBoton_[Siguiente]->setVisible(pagina_ < paginas_);
    Muestra_Pagina();
}

void frmAsistente001::Imprime_Tema()
{
    Graba_Tema();
    // Graba_Tema throws before any printing if the file cannot be written. The success message
    // appears only when Imprime_Reporte returns true.
    if (Main000::Imprime_Reporte(contexto_, ArchivoTema, Main000::DestinoImpresora))
        ui::MsgBox(QStringLiteral("Reporte se imprimió satisfactoriamente"), ui::Buttons::Ok, ui::Icon::Exclamation,
                   windowTitle());
}

void frmAsistente001::Graba_Tema()
{
    // QSaveFile writes to a temporary file and replaces Asistent.prn only on commit, so a failed
    // run leaves any earlier file as it was.
    QSaveFile archivo(QDir(contexto_.RutaReportes).filePath(ArchivoTema));
    if (!archivo.open(QIODevice::WriteOnly))
        throw Main000::Falla(75, QStringLiteral("Error de acceso a la ruta o el archivo"));
    Main000::EstadoImpresion& estado = contexto_.Impresion;
    // Imprime_Linea writes through the shared Impresion state, so the destination and the file are
    // set there first. The scope guard clears the file pointer on every exit, throws included,
    // because archivo is destroyed when this method returns.
    estado.sDestinoImpresion = Main000::DestinoArchivo;
    estado.iArchivoImpresion = &archivo;
    const auto suelta = qScopeGuard([&estado] { estado.iArchivoImpresion = nullptr; });

    int pagina = 1;
    int lineas = 0;
    Graba_Cabecera(pagina);
    for (const QStringList& textos : Textos_Tema(tema_)) {
        for (const QString& texto : textos) {
            // L/80 rounded half to even, plus one: a text of 80 characters or
            // of 40 to 119 ends with an empty piece.
            const int piezas = int(vb::roundHalfToEven(double(texto.size()) / AnchoPieza)) + 1;
            // For example, a 100-character text gives 1.25, which rounds to 1, plus one, so two
            // pieces: characters 0-79 and 80-99. A 45-character text gives 0.5625, which rounds to
            // 1, so the text comes out as one piece and is followed by an empty piece. A
            // 200-character text gives 2.5, which rounds to 2, so three pieces.
            for (int k = 0; k < piezas; ++k) {
                // The check comes before a line is written, so the page-break tag and a new header
                // go out only when another line follows a full sheet.
                if (lineas == LineasPorHoja) {
                    Main000::Imprime_Linea(estado, QStringLiteral("<!np!>"));
                    Graba_Cabecera(++pagina);
                    lineas = 0;
                }
                // Each piece is trimmed and then indented, so an empty piece prints as the
                // five-space indent alone.
                Main000::Imprime_Linea(estado, Sangria + vb::Trim(texto.mid(k * AnchoPieza, AnchoPieza)));
                ++lineas;
            }
        }
    }
    // commit also fails if an earlier write failed, and that case is reported with the same error
    // as a failed open.
    if (!archivo.commit())
        throw Main000::Falla(75, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

void frmAsistente001::Graba_Cabecera(int pagina)
{
    Main000::EstadoImpresion& estado = contexto_.Impresion;
    // The time is read once, so the date and time lines of a header agree.
    const QDateTime ahora = sysclock::now();
    // The tags are written as ordinary lines for the tagged printer to read. The header uses
    // 10-point Courier New for the date lines, 12-point bold for the title block, and goes back to
    // 10 points for the body. The page number is padded to four digits, so page 3 prints as "Pag .
    // 0003".
    const QStringList lineas = {
        QStringLiteral("<!font!>Courier New<!/font!>"),
        QStringLiteral("<!fontsize!>10<!/fontsize!>"),
        vb::Format(ahora.date(), QStringLiteral("dd/mm/yyyy")) + Blancos(65) + QStringLiteral("Pag . ")
            + vb::Format(pagina, QStringLiteral("0000")),
        vb::Format(ahora, QStringLiteral("hh:nn:ss")),
        QStringLiteral("<!fontsize!>12<!/fontsize!>"),
        QStringLiteral("<!bold!>"),
        QString(),
        Blancos(20) + QStringLiteral("TORVELIN") + Blancos(23),
        Titulo_Impreso(tema_),
        QString(),
        QString(),
        QStringLiteral("<!/bold!>"),
        QStringLiteral("<!fontsize!>10<!/fontsize!>"),
    };
    for (const QString& linea : lineas)
        Main000::Imprime_Linea(estado, linea);
}
