#pragma once
// A help topic of the welcome window, by TemaAsistente: "01" three pages
// with previous and next buttons, "02" and "03" one page each. Any page
// prints the whole topic: Graba_Tema writes it with its tags to
// "Asistent.prn" in the report folder, and the tagged printer prints it.
//
// Controls: cmdBoton_0 "&Cerrar Tema", cmdBoton_1 previous page,
// cmdBoton_2 next page, cmdBoton_3 "&Imprimir"; the page frames
// fraPagina_0 to fraPagina_4 (three for "01", then "02" and "03").

#include "ContextoShell.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <array>

class QPushButton;
class QStackedWidget;

class frmAsistente001 : public QDialog {
    Q_OBJECT
public:
    inline static const QString ArchivoTema = QStringLiteral("Asistent.prn");

    // Centred over `principal`, the main window.
    frmAsistente001(ContextoShell& contexto, QWidget* principal);

    // The texts of a topic, page by page, top to bottom.
    static const QList<QStringList>& Textos_Tema(const QString& tema);

    void cmdBoton_Click(int Index);
    // Writes the topic's print file. Throws Main000::Falla when it cannot.
    void Graba_Tema();
    void Graba_Cabecera(int pagina);

    int Pagina() const { return pagina_; }

private:
    void Muestra_Pagina();
    void Imprime_Tema();

    ContextoShell& contexto_;
    QString tema_;
    int pagina_ = 1;
    int paginas_ = 1;
    int primerMarco_ = 0;
    QStackedWidget* marcos_ = nullptr;
    std::array<QPushButton*, 4> cmdBoton_{};
};
