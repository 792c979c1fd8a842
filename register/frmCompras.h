#pragma once
// "Comprobantes de Compras" / "Comprobantes de Ventas": one purchase (sOpcion
// "3") or sales ("4") voucher of the current declarant-period, new (sModo
// "NUEVO") or stored ("MODIFICA", the list's row handed in through
// Fila_Registro). The window lays its fields out by operation type, voucher
// type, person type and document type, filters the keys of each field,
// fills numbers with zeros when a field is left, and checks the date, the
// series and the number through ModCompras. Its detail windows keep the
// amounts, references and payments in TMP_IMPORTES, TMP_REFERENCIA and
// TMP_FORMA_PAGO, which the window empties when it opens.
//
// Controls by object name: frames FrameCDP, FrameIdentificacion2, FrameDet,
// FrameRet; lists cboTipoCompra, cboTipoComp, CboAduanas, cboTipoPer,
// cboTipoDoc, CboTasaDet; masked date mskfecha; fields TxtNum_Serie,
// TxtNum_doc, TxtDesde, TxtHasta, TxtSerieMaqReg, TxtNum_doc_prov, txtnomdoc,
// txtNombres_0 to txtNombres_3, TxtNroConstancia, TxtNroSeriePer; options
// OptDet_1 "Si", OptDet_0 "No", OptRetenc_1, OptRetenc_0; commands
// cmdDestino, CmdDocumento, cmdGrabar, CmdSalir; labels LblTipo_Registro,
// Label1, LblFechaCDP, Label2, Label3, LblSerieMaqReg, LblAduanas,
// lbtippersona, LblTipDoc, Label6, Label7, Label4, Label5, Label8, Label9,
// Label11, Label12, Label13, Label14.

#include "ContextoCyV.h"
#include "ModCompras.h"
#include "ModComprobante.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCompras : public QDialog {
    Q_OBJECT
public:
    frmCompras(ContextoCyV& contexto, QWidget* owner);

    // The chosen row of the voucher list, by column, read in "MODIFICA" mode
    // (column 6 the date "dd/mm/yyyy"). Set before Form_Load.
    void Fila_Registro(const QStringList& columnas) { filaRegistro_ = columnas; }

    void Form_Load();
    void Set_etiquetas();
    // Clears the party and the detraction for the next voucher of the same
    // kind; keeps operation type, voucher type, date, series and number.
    void Limpia_variables();

    // ---- Commands ----
    void cmdGrabar_Click();
    void CmdSalir_Click();
    void cmdDestino_Click();
    void CmdDocumento_Click();

    // ---- Layout (the lists' Click handlers return while bCargando) ----
    void cboTipoCompra_Click();
    void cboTipoComp_Click();
    void cboTipoComp_LostFocus();
    void cboTipoPer_Click();
    void cboTipoDoc_Click();
    void Posiciona_Campos();
    void Posiciona_Ticket();
    void Deshabilita_Detracc_Ret();
    void Habilita_Detracc_Ret(const QString& mes);
    void Habilita_Percepciones();

    // ---- Field events ----
    void mskfecha_GotFocus();
    void mskfecha_Enter();
    void mskfecha_LostFocus();
    void TxtNum_Serie_GotFocus();
    void TxtNum_Serie_LostFocus();
    void TxtNum_doc_GotFocus();
    void TxtNum_doc_LostFocus();
    void TxtDesde_LostFocus();
    void TxtHasta_LostFocus();
    void TxtNroSeriePer_GotFocus();
    void TxtNroSeriePer_LostFocus();
    void TxtNroConstancia_GotFocus();
    void TxtNroConstancia_LostFocus();
    void TxtNum_doc_prov_LostFocus();
    void OptDet_Click(int Index);
    void OptRetenc_Click(int Index);

    // ---- Rules of the window, on its own fields ----
    void Rellena_Documento();
    bool Valida_fecha_emision_pago(const QString& etiqueta, bool omitePlazo, bool avisa);
    bool Valida_Serie(const QString& tipo, const QString& serie);
    bool Valida_NumeroDocumento();
    // The work amounts hold a destination other than 4; an ISC amount.
    bool OtroDestino();
    bool TieneISC();

    // The voucher checks before saving; false after the first refusal.
    bool Valida_Datos();

    QString sTipoComp() const { return sTipoComp_; }
    int HelpContextID() const { return helpContextId_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Series and number boxes take the lengths of the voucher type.
    ModCompras::Longitudes Ajusta_Longitudes_Serie_Numero();
    void Arma_Controles();
    // The tab order of the arrangement: the customs one or any other.
    void Arma_Tabulacion(bool aduanas);
    void Conecta();

    // Storage, reload and party lookups (through ModComprobante).
    bool Graba_comprobante();
    bool Existe_serie_numero();
    void Modifica_campos();
    void Carga_Importes();
    void Carga_Notas();
    void Carga_FormaDePago();
    QString GeneraNumeroDeDocumento();
    QString Get_Ape_nom(int Index);
    QString Get_nombre();
    bool Existe_Registro(const QString& tabla, bool delComprobante);
    bool Valida_Ruc();
    bool Verifica_IGV_Referencia();
    void Ancho_de_Documento();
    // The voucher list's CargaGrillaRegistro, when the list opened the window.
    void Recarga_Registro();
    // What the controls hold, for the module's checks and save.
    ModComprobante::Comprobante Lee_Comprobante() const;
    ModCompras::DatosComprobante Lee_Datos() const;
    // Column 13 of the list's row: the stored voucher's correlative.
    qint32 Correlativo_Fila() const;
    // Chooses the first item whose text starts with the code (followed by
    // a blank or the end); none when no item has it.
    void Elige_Codigo(QComboBox* lista, const QString& codigo);

    // The detail windows: the amounts of the class and the referenced
    // vouchers of a note. They open nothing yet.
    void Abre_Importes();
    void Abre_Referencia();

    // ---- Helpers ----
    bool Compra() const;
    QString Operacion() const;          // Trim(Left(cboTipoCompra, 2))
    bool VentaInterna() const;          // a sale of operation type 01
    QString Fecha() const;              // shown text of mskfecha
    void Elige(QComboBox* lista, int indice, void (frmCompras::*manejador)());
    void Vacia(QComboBox* lista);
    void Pinta(QWidget* control, bool gris);
    void Bloquea(QWidget* control);     // disabled and grey
    void Abre(QWidget* control);        // enabled, window colour
    void Coloca(QWidget* control, int izquierda, int arriba, int ancho = -1, int alto = -1);
    void Ancho_TipoComp(int ancho);
    void Comandos_En(int arriba, int altoVentana);
    void Limpia_Opciones(QRadioButton* si, QRadioButton* no);
    void Avanza();
    void Muestra(const ModCompras::Respuesta& respuesta);
    void Carga_Personas();
    void Fija_Documento(const QString& persona);
    void Nombres_Por_Persona(const QString& persona);
    bool Tecla(QObject* campo, QKeyEvent& tecla);
    void Foco(QObject* campo, bool entra);
    void Protegido(void (frmCompras::*manejador)());

    ContextoCyV& contexto_;
    QWidget* owner_;
    QStringList filaRegistro_;
    QString sTipoComp_;
    QString sTipoCompAnterior_;
    bool bCargando_ = false;
    int helpContextId_ = 0;

    QGroupBox* FrameCDP_ = nullptr;
    QGroupBox* FrameIdentificacion2_ = nullptr;
    QGroupBox* FrameDet_ = nullptr;
    QGroupBox* FrameRet_ = nullptr;
    QComboBox* cboTipoCompra_ = nullptr;
    QComboBox* cboTipoComp_ = nullptr;
    QComboBox* CboAduanas_ = nullptr;
    QComboBox* cboTipoPer_ = nullptr;
    QComboBox* cboTipoDoc_ = nullptr;
    QComboBox* CboTasaDet_ = nullptr;
    QLineEdit* mskfecha_ = nullptr;
    QLineEdit* TxtNum_Serie_ = nullptr;
    QLineEdit* TxtNum_doc_ = nullptr;
    QLineEdit* TxtDesde_ = nullptr;
    QLineEdit* TxtHasta_ = nullptr;
    QLineEdit* TxtSerieMaqReg_ = nullptr;
    QLineEdit* TxtNum_doc_prov_ = nullptr;
    QLineEdit* txtnomdoc_ = nullptr;
    QLineEdit* txtNombres_[4] = {};
    QLineEdit* TxtNroConstancia_ = nullptr;
    QLineEdit* TxtNroSeriePer_ = nullptr;
    QWidget* PreguntaDet_ = nullptr;   // the detraction's (or perception's) options
    QRadioButton* OptDet_[2] = {};
    QRadioButton* OptRetenc_[2] = {};
    QPushButton* cmdDestino_ = nullptr;
    QPushButton* CmdDocumento_ = nullptr;
    QPushButton* cmdGrabar_ = nullptr;
    QPushButton* CmdSalir_ = nullptr;
    QLabel* LblTipo_Registro_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* LblFechaCDP_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* LblSerieMaqReg_ = nullptr;
    QLabel* LblAduanas_ = nullptr;
    QLabel* lbtippersona_ = nullptr;
    QLabel* LblTipDoc_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLabel* LabelNombres_[4] = {};   // Label4, Label5, Label8, Label9
    QLabel* Label11_ = nullptr;
    QLabel* Label12_ = nullptr;
    QLabel* Label13_ = nullptr;
    QLabel* Label14_ = nullptr;
};
