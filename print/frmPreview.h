#pragma once
// The preview window "Presentación Preliminar". It reads a print file once
// into its sheets and shows each on a page picture of its own, pages through
// them and prints them; created only to print, it prints the file without
// being shown. A page range in force (RangoHojas.h) limits both.
//
// Use: set sRut, then either Form_Load and show it modally, or call
// pDesencripta with a mode other than "PresPrevia" to print. A missing file
// shows "Archivo Físico del Reporte no Existe" and leaves one empty page.
// Printing goes where Impresora.h sends it. The shell's variant reads
// 16-bit numbers, confirms a print from its toolbar and, with a page range,
// closes after it.
//
// A page picture shows the sheet from its corner, the printable corner on
// paper, so every character printed is on screen at the place it has on
// paper. A plain text shrunk to fit its sheet is shown enlarged to the
// report lines' size, read by scrolling.
//
// Keys: Page Up and Page Down page back and on, Ctrl+Home and Ctrl+End go
// to the first and last page, Ctrl+P prints, Escape leaves, the arrows
// scroll the page. Tab walks the page frame, which a screen reader reads as
// the page on show (FondoPrevia.h; Up and Down also step its caret a line
// while it has the focus), and the toolbar's buttons; Enter or Space
// presses the button with the focus.

#include "DibujoHoja.h"
#include "FondoPrevia.h"
#include "ProgramContext.h"
#include "RangoHojas.h"

#include <QDialog>
#include <QList>

class QAction;
class QScrollBar;
class QToolBar;

// A page picture: one sheet painted at the screen's twips scale on its page
// colour, 17000 × 30000 twips (the shell's 17500 × 20000); an enlarged one
// covers its sheet at its enlargement.
class PaginaPrevia : public QWidget {
    Q_OBJECT
public:
    PaginaPrevia(VariantePrevia variante, QWidget* parent);

    const ArchivoReporte::Hoja& hoja() const { return hoja_; }
    const QColor& fondo() const { return fondo_; }
    void Fija_Hoja(const ArchivoReporte::Hoja& hoja);
    void Fija_Fondo(const QColor& fondo);
    // Draws the sheet `escala` times its size, on a picture that covers
    // `hoja` (twips; empty: the picture's own size) at that size.
    void Fija_Escala(double escala, const QSize& hoja = QSize());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VariantePrevia variante_;
    ArchivoReporte::Hoja hoja_;
    QColor fondo_;
    QSize twips_;
    double escala_ = 1.0;
};

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // Modes of reading: draw on the page pictures, or print.
    static inline const QString PresPrevia = QStringLiteral("PresPrevia");
    static inline const QString Imprimir = QStringLiteral("IMPRIMIR");

    frmPreview(const ProgramContext& contexto, const RangoHojas& rango,
               VariantePrevia variante = VariantePrevia::Exportadores, QWidget* parent = nullptr);
    ~frmPreview() override;

    QString sRut;   // the print file's name within the report folder

    // Reads sRut onto the page pictures and shows the first page.
    void Form_Load();
    // Reads a print file: "PresPrevia" draws it on the page pictures, any
    // other mode prints it.
    void pDesencripta(const QString& sNombreArchivo, const QString& sTipo);
    // 0 shows the first page, -2 the previous one, -1 the next one.
    void pMostrar(int Nrohoja);

    const QString& sObject() const { return sObject_; }
    int iNroHoja() const { return iNroHoja_; }
    int Numero_Paginas() const { return int(picPrevia_.size()); }
    const PaginaPrevia& picPrevia(int indice) const { return *picPrevia_.at(indice); }

    void tlbPrevia_ButtonClick(int indice);
    void vsbPic_Change(int indice);
    void HScroll1_Change();

    // The window manager's close leaves as "Salir" does.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Arma_Ventana();
    void Arma_Ventana_Modulos();
    void Arma_Ventana_Shell();
    void Arma_Fondo(const QRect& lugar);
    void Arma_Barra_Horizontal(int maximo, int pasoGrande, const QRect& lugar);
    void Arma_Barra();
    void Arma_Teclas();
    QScrollBar* Barra_Vertical(int indice, int paso);
    void Ajusta_Barras();
    void Muestra_Pagina(int indice);
    void Ir_A_Pagina(int indice);
    void Arma_Paginas(const ArchivoReporte::Reporte& reporte);
    void Imprime(const ArchivoReporte::Reporte& reporte, const QString& ruta);
    PaginaPrevia* Nueva_Pagina(const QColor& fondo);

    const ProgramContext& contexto_;
    const RangoHojas& rango_;
    VariantePrevia variante_;
    QString sObject_ = PresPrevia;
    int iNroHoja_ = 0;

    FondoPrevia* picFondo_ = nullptr;
    QList<PaginaPrevia*> picPrevia_;
    QList<QScrollBar*> vsbPic_;
    QScrollBar* HScroll1_ = nullptr;
    QToolBar* tlbPrevia_ = nullptr;
};
