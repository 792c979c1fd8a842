#pragma once
// What the reference and payment windows share: a fixed dialog without
// control box that Escape does not close, centred on the window that opened
// it, with the help context of the register class; handlers that report
// their failures instead of letting them leave; entry fields that turn grey
// when disabled; and the grid cells that the window formats itself
// (amounts, a negative one in parentheses without its sign).

#include "ContextoCyV.h"
#include "SentenciaSQL.h"
#include "ui/GridDelegate.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QLineEdit;
class QTableView;
namespace db { class DbError; }
namespace controls { class DataControl; }

class VentanaDetalle : public QDialog {
    Q_OBJECT
public:
    int HelpContextID() const { return helpContextId_; }

    // A list's current row: the value of a grid column as stored (empty
    // without rows), and how many rows it shows.
    QString Columna(int columna) const;
    int Registros() const;

protected:
    VentanaDetalle(ContextoCyV& contexto, QWidget* owner, const QString& nombre, const QString& titulo);

    // 1008 in the purchase register, 1009 otherwise.
    void Fija_Ayuda();
    void Centra();
    // Runs a handler; a failure is reported and goes no further.
    void Protegido(const std::function<void()>& manejador);
    template <typename Ventana>
    std::function<void()> Protege(void (Ventana::*manejador)())
    {
        return [this, manejador] { Protegido([this, manejador] { (static_cast<Ventana*>(this)->*manejador)(); }); };
    }

    // Enabled with the entry colour, or disabled and grey.
    static void Habilita(QWidget* control, bool habilitado);
    // Moves the focus where a check decides it, at once: moved while the
    // check's box holds the activation, the control is ready to type over
    // as the window gets it back. A disabled or hidden control is left alone.
    static void Enfoca(QWidget* control);
    // Puts the filter's answer (a Windows-1252 code, 0 to drop) in place of
    // the typed key; true when the key was handled here.
    static bool Es_Enter(const QKeyEvent& tecla);
    static bool Filtra_Tecla(QLineEdit* campo, const QKeyEvent& tecla, const std::function<int(int)>& filtro);


    // ---- What the two lists share ----
    // The list's data control and its read-only grid of whole rows, whose
    // amount columns the window formats.
    void Crea_Grilla(QWidget* padre, const char* grilla, const char* datos, QSet<int> columnasMonto, int columnaSerie);
    // Binds the record source, makes the first row current and fits the columns.
    void Carga_Lista(const SentenciaSQL& fuente);
    // False, after the refusal under the window's caption with the focus
    // on `nuevo`, when the list has no rows.
    bool Con_Registros(const QString& mensaje, QWidget* nuevo);
    // "Cantidad de comprobantes : " and the count.
    static QString Texto_Cuenta(int registros);
    // The question before a row is deleted; true for Yes.
    static bool Confirma_Eliminar();
    // A failed deletion other than its statement's own.
    static void Muestra_Error_Eliminar(const db::DbError& error);

    ContextoCyV& contexto_;
    QWidget* owner_;
    controls::DataControl* datos_ = nullptr;
    QTableView* grilla_ = nullptr;

private:
    int helpContextId_ = 0;
};

// Formats the grid's amount columns ("FormatText Event"), and shows the
// placeholder series of a column as an empty cell.
class FormatoGrilla : public ui::GridDelegate {
    Q_OBJECT
public:
    FormatoGrilla(QSet<int> columnasMonto, int columnaSerie, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;

    // A cell's text as the grid shows it.
    QString Texto(int columna, const QString& valor) const;

private:
    QSet<int> columnasMonto_;
    int columnaSerie_;
};
