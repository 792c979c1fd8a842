#pragma once
// Boxes the program shows, for tests of what keys do at them: the kinds of
// box the message seam shows for real, a window whose deletion asks one, and
// a way to act in the next box from within its own event loop.

#include <QDialog>
#include <QObject>

#include <functional>
#include <span>

class QEvent;
class QLineEdit;

// Runs `act` on the next box or modal window the program shows, from within
// the box's own event loop, once the box has the focus and the keys handed
// back meanwhile are delivered, if it is still up then. A box `act` leaves
// up is a failure, and is closed so that the test goes on.
class AtNextBox : public QObject {
public:
    explicit AtNextBox(std::function<void(QDialog&)> act);
    ~AtNextBox() override;

    int boxesShown = 0;
    // The box was still up, with the focus, for `act`.
    bool upForAct = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QDialog&)> act_;
};

// A kind of box the program shows through the message seam, asking before
// the program goes on: `ask` is true when the user's answer lets it go on.
struct BoxKind {
    std::function<bool()> ask;
    const char* what;
};

// A message box "¿Está seguro de Eliminar?" (Sí, the default, and No), an
// input box holding "anulado", and a modal window with a field and its
// default button "&Aceptar", in that order.
std::span<const BoxKind> boxKinds();

// A window whose "&Eliminar" deletes only once its box is answered to go on.
struct DeletingWindow {
    explicit DeletingWindow(const std::function<bool()>& ask);

    QDialog window;
    QLineEdit* field;
    int deletions = 0;
};

// A list whose "&Nuevo" opens the form "Nuevo Declarante" through the
// message seam: its fields RUC, Tipo (a closed list) and Nombre, in that
// order, and "&Grabar", which Enter in a field leaves to. What the fields
// held as the form closed is kept.
struct DeclarantList {
    DeclarantList();

    QDialog list;
    QLineEdit* search;
    // Called once the form is up and has the focus, from within its own
    // event loop; it closes the form when it is done.
    std::function<void(QDialog& form)> whileUp;
    int formsOpened = 0;
    bool saved = false;
    QString ruc;
    QString name;
};
