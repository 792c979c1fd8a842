#pragma once
// What the two amounts windows share (frmAdquisicionCompras, "Adquisiciones",
// and frmAdquisicionVentas, "Operaciones"): the controls, the rows of amount
// boxes and how a box behaves while the user works in it, the total, the
// exchange-rate box, and the box and focus handling of the checks.
//
// An amount box shows its edit form while it has the focus (no thousands
// separators, whole text selected, at most 13 characters typed) and its
// display form after it (thousands separators, two decimals); it takes
// digits and one point, refuses any paste, and on Enter checks its digits
// (Valida_Decimales) before the window's own Enter step. Every change of
// its text, by the user or by the program, runs the window's Change steps.
//
// Controls by object name: Frame1 with lblmoneda, cboTipoMoneda, lbldestino,
// cboTipoDestino, LblTipoCambio, TxtTipoCambio; one frame per row (Frame2
// onwards) with the boxes TxtVenta1_r, TxtMonto_ISC1_r, TxtMonto_IGV1_r,
// TxtMonto_Tributo1_r and their labels lblVenta_r, lblISC_r, lblIGV_r,
// lblTributo_r (r from 1); the total's label and Lbltotal; cmdGrabar
// "&Aceptar" and cmdSalir "&Salir".

#include "ContextoCyV.h"
#include "ModImportes.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class VentanaImportes : public QDialog {
    Q_OBJECT
public:
    enum Columna { Base, ISC, IGV, Otros };

    // The total as shown and the chosen currency's code ("" when none),
    // which the payment entry reads.
    QString Total() const;
    QString Codigo_Moneda() const;
    // The chosen destination or operation type's code ("" when none).
    QString Codigo_Destino() const;

    void Calcula_montos();
    // The row's IGV from its open base (and ISC) at the month's rate.
    void Calcula_BaseImponible_interna(int fila);
    void TxtTipoCambio_Change();

    // The commands and lists of each window.
    virtual void cboTipoMoneda_Click() = 0;
    virtual void cboTipoDestino_Click() = 0;
    virtual void CmdSalir_Click() = 0;
    // Aceptar: the checks, then the save; the window closes accepted once
    // the amounts are written, and stays open otherwise.
    void cmdGrabar_Click();
    virtual bool Valida_Datos() = 0;
    virtual bool Graba_Adquisicion() = 0;

protected:
    struct Diseno {
        const char* nombre;
        QString titulo;
        QString etiquetaDestino;
        const char* nombreTotal;
        QString etiquetaTotal;
        int filas;
        int ancho;   // pixels
    };

    VentanaImportes(ContextoCyV& contexto, QWidget* owner, const ModImportes::Comprobante& comprobante,
                    const Diseno& diseno);

    // ---- What each window does with its boxes ----
    // The box's Change steps (the leading point included).
    virtual void Cambio(Columna columna, int fila) = 0;
    // The box's Enter step once its digits passed.
    virtual void Enter(Columna columna, int fila) = 0;
    virtual int Enteros(Columna columna) const = 0;
    virtual QString Patron_Muestra() const = 0;
    // The closed base of the row still counts in the total.
    virtual bool Base_Calculada(int fila) const;
    virtual void Destino_Foco(bool entra);
    // The rows' frame captions for the currency (Titula_Fila for each).
    virtual void Titulos(bool dolares) = 0;
    // The row's frame caption, which with each column's names the row's boxes.
    void Titula_Fila(int fila, const QString& titulo);
    // The last steps of a load: dollar captions (notes without rate and
    // total), the load ended, Aceptar locked for an annulled voucher, the
    // window centred on its owner.
    void Termina_Carga();

    // ---- Boxes and rows ----
    QLineEdit* Caja(Columna columna, int fila) const;
    QList<QLineEdit*> Cajas_Fila(int fila) const;
    ModImportes::Fila Lee_Fila(int fila) const;
    QList<ModImportes::Fila> Lee_Filas() const;
    void Escribe_Fila(int fila, const ModImportes::Fila& valores);
    void Escribe_Filas(const QList<ModImportes::Fila>& valores);
    int Filas() const { return int(marcos_.size()); }

    // Enabled with "0.00"; disabled, grey and emptied; disabled and grey
    // with its text; window colour or grey.
    void Abre_Caja(QLineEdit* caja);
    void Cierra_Caja(QLineEdit* caja);
    void Bloquea(QWidget* control);
    void Pinta(QWidget* control, bool gris);
    void Pinta_Fila(int fila, bool gris);

    // "0." for a text that is no number; true when it replaced the text
    // (whose Change has then run).
    bool Punto_Inicial(QLineEdit* caja);
    void Avanza();

    // Selects, with the combo's Click quiet, the first item whose code (the
    // first character of the trimmed item) is `codigo`; when none is, the
    // last item stays selected and the answer is false.
    bool Elige_Codigo(QComboBox* combo, const QString& codigo);
    bool Dolares() const;
    // The exchange rate of the voucher's date ("" when none).
    QString Tipo_Cambio_Fecha();
    // The exchange-rate refusal of a dollar choice or save: its box and the
    // focus on Salir.
    void Rechaza_Sin_Cambio();
    // Dollars chosen: the rate of the date in its grey box; without one the
    // refusal and false.
    bool Muestra_Tipo_Cambio();
    // The rate of the date into `tasa` when `conCambio`; false after the
    // refusal when there is none. True at once when no rate is needed.
    bool Tipo_Cambio_Para_Grabar(bool conCambio, QString& tasa);
    // Notes in dollars: no rate and no total.
    void Oculta_Cambio_Y_Total();
    // The stored lines into the rows, one line a row in order; a row
    // without its line stays as it is.
    void Llena_Filas(const QList<int>& filas, const QList<ModImportes::Linea>& lineas);

    // Shows a check's refusal and moves the focus as it says.
    void Muestra_Rechazo(const ModImportes::Rechazo& rechazo);
    // A row's IGV check with its box or question; false keeps the user there.
    bool Revisa_IGV(int fila, const ModImportes::RevisionIGV& revision);
    static bool Confirma(const QString& pregunta);
    // Writes the lines into the work table and reports the save.
    bool Graba_Lineas(const QList<ModImportes::Linea>& lineas);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Protegido(const std::function<void()>& manejador);

    ContextoCyV& contexto_;
    QWidget* owner_;
    const ModImportes::Comprobante comprobante_;
    // The load is under way; the combos' Click handlers act (both program-wide
    // flags of the original, which only these windows read).
    bool bCargando_ = false;
    bool bCombos_ = true;

    QGroupBox* Frame1_ = nullptr;
    QLabel* lblmoneda_ = nullptr;
    QComboBox* cboTipoMoneda_ = nullptr;
    QLabel* lbldestino_ = nullptr;
    QComboBox* cboTipoDestino_ = nullptr;
    QLabel* LblTipoCambio_ = nullptr;
    QLineEdit* TxtTipoCambio_ = nullptr;
    QList<QGroupBox*> marcos_;
    QList<QLabel*> etiquetas_[4];
    QList<QLineEdit*> cajas_[4];
    QLabel* LblTotal_ = nullptr;   // LblTotalCompra or LblTotalVenta
    QLabel* Lbltotal_ = nullptr;
    QPushButton* cmdGrabar_ = nullptr;
    QPushButton* cmdSalir_ = nullptr;

private:
    void Arma_Controles(const Diseno& diseno);
    void GotFocus(QLineEdit* caja);
    void LostFocus(QLineEdit* caja);
    bool KeyPress(QLineEdit* caja, Columna columna, int fila, QKeyEvent& tecla);
    bool Ubica(QObject* objeto, Columna& columna, int& fila) const;
};
