#pragma once
// The preview's page frame, which the page pictures show in. To a screen
// reader it is the page on show: a read-only text named by the page
// ("Página 2 de 5") whose lines are what the sheet says
// (ArchivoReporte::Lineas_De_Texto), read line by line from a caret that
// Paso_Linea steps. It takes the focus by Tab, so a reader meets the page
// before the preview's buttons; while it has it, the style's focus mark
// shows along its edge, over the page pictures.

#include <QStringList>
#include <QWidget>

class FondoPrevia : public QWidget {
    Q_OBJECT
public:
    explicit FondoPrevia(QWidget* parent);

    // The page on show, `numero` of `total` (from 1): its name and lines;
    // the caret goes back to the first line.
    void Fija_Pagina(int numero, int total, const QStringList& lineas);

    // Moves the caret `paso` lines on (back when negative), within the page.
    void Paso_Linea(int paso);

    // The page's name, "Página N de M", and its lines as one text, a line
    // feed between them.
    const QString& nombre() const { return nombre_; }
    const QString& texto() const { return texto_; }
    // Where the caret's line starts in texto().
    int Posicion_Caret() const;
    // Puts the caret on the line that holds the character at `posicion`.
    void Fija_Caret(int posicion);

signals:
    // A reader is told of a new page on show. The page set before the
    // window shows is not told: the reader hears it once, with the focus.
    void nombreAnunciado(const QString& nombre);

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Anuncia_Caret();

    QWidget* marcaFoco_;

    QStringList lineas_;
    QString nombre_;
    QString texto_;
    int lineaCaret_ = 0;
};
