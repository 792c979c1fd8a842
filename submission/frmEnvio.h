#pragma once
// The declarant window, Pakrun's first and only top-level window: lists the
// declarants with stored declarations (the user's own unless he is an
// administrator), works out the forms in force, opens the declarations of
// the chosen declarant, and ends the program.
//
// Controls: fraDeclarantes with Label1 and the list GrdContrib, fed by the
// data control DtaEnvio; cmdAccion_0 "&Aceptar", cmdAccion_1 "&Salir".

#include "ContextoPakrun.h"
#include "SentenciaSQL.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
namespace controls { class DataControl; }

// The row of the list that is the chosen declarant.
struct DeclaranteElegido {
    int Tip_doc_d = 0;
    QString Doc_id_d;
    QString Nombre;
};

class frmEnvio : public QDialog {
    Q_OBJECT
public:
    enum Accion { Aceptar = 0, Salir = 1 };
    static constexpr int TemaAyuda = 1017;

    explicit frmEnvio(ContextoPakrun& contexto, QWidget* parent = nullptr);

    // Binds the list and works out the forms in force. Throws db::DbError.
    void Form_Load();

    void cmdAccion_Click(int index);

    // The forms of catalogue `catalogo` in force today: each row whose
    // Funcion begins with "1" and whose period (positions 3-10 to 12-19,
    // "yyyymmdd", both ends included) holds today's date gives its code
    // followed by "-", in the order the rows were stored. Throws db::DbError.
    QString QYVObligatorios(const QString& catalogo);

    // False when the list is empty.
    bool Hay_Declarante() const;
    DeclaranteElegido Declarante_Actual() const;

    // Every way out of the window ends here: the connection is closed once.
    void done(int result) override;

private:
    void Construye_Controles();
    SentenciaSQL Sentencia_Lista();
    void Abre_Declaraciones();

    ContextoPakrun& contexto_;
    QGroupBox* fraDeclarantes;
    QLabel* Label1;
    QTableView* GrdContrib;
    controls::DataControl* DtaEnvio;
    std::array<QPushButton*, 2> cmdAccion{};
};
