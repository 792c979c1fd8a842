#pragma once
// The declaration window of form 0463 "0463 Exportadores - v 2.4": one
// declaration created (nModo 1) or changed (nModo 2) in the work tables
// (TMP_...), which it empties and, for a stored declaration, fills when it
// loads. The identification tab fixes the declarant and period; its yes/no
// questions enable the purchases and exports tabs and empty their lists
// when answered "&No".
//
// Controls by object name: buttons cmdGeneral_0 "&Validar", cmdGeneral_1
// "&Grabar", cmdGeneral_2 "&Salir"; tab control TabExporta (tabs 0 to 3)
// with the inner SSTab1; identification: txtNumRuc, cmbRuc, txtRazon,
// mkeperiodo, TxtTelefono, OptDeclara_0..2, optAdquis_0/1, optExporta_0/1,
// optRectifica_0/1; purchases: GrdRegistroC (data control DatCompras),
// LblReg_Compras, LblIGVSoles, LblIGVDolares, CmdEliminarTODO_CDP,
// CmdEliminaCompras, CmdCargaCompras, CmdRefrescarCDP; DUAs: optDUAS_0/1,
// GridDUAS (DatDUAS), LblCuenta_DUA, lblTotal_DUAS, CmdImportarDUA,
// CmdNuevaDUA, CmdModificaDUA, CmdEliminaDUA; exports: GrdRegistroV
// (DatExporta), LblReg_Exportacion, CmdAdicionar, CmdModificar,
// CmdImportacion, CmdEliminar, CmdEliminarTODO, CmdRefrescarEXPORTACIONES;
// tourists: lblMontoExportado, lblNumeroRegistrosNo, GrdRegistroRT (DatRT),
// cmdRTEliminar, cmdRTEliminarTodo; summary: GridResumen (DatResumen),
// CmdVistoBueno, CmdCalcular.

#include "ContextoExp.h"
#include "ResumenExp.h"

#include <QDialog>
#include <QVariantList>

#include <functional>

class BarradeEstadoQYV;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextStream;
namespace controls { class DataControl; }

class frm463 : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titulo = QStringLiteral("0463 Exportadores - v 2.4");

    frm463(ContextoExp& contexto, BarradeEstadoQYV& barra, QWidget* parent = nullptr);

    // Empties the work tables, loads a stored declaration into them and its
    // boxes into the controls, all in one transaction. False (after one
    // error box, the work tables as they were) when the load failed: the
    // window must not open then.
    bool Form_Load();

    void CargaIdent();
    void ActivaBotonesForm(const QString& casilla, const QString& valor);

    // Checks the identification: Modo "0" writes each finding to `archivo`
    // ("Identificación : " and the message) and goes on; any other Modo
    // stops at the first, shows it and brings tab 0 back.
    bool ValIdent(const QString& Modo, QTextStream* archivo = nullptr);

    // Saves the declaration (GrabaDeclaracion.cpp): header, boxes and form
    // tables in one transaction, with the state (0 or 9) that the silent
    // check gives; the success box only after the commit. A failure is
    // reported once and leaves the stored declaration and the window as
    // they were.
    void GrabarForm();
    // Checks the declaration (ValidaDeclaracion.cpp). Tipo "2": silently,
    // false at the first finding; any other: every finding a line of
    // Mens.txt in the installation folder, then the findings window, or the
    // box that there are none.
    bool ValidaTodo(const QString& Tipo);

    // Control events.
    void cmbRuc_Click();
    void mkeperiodo_Change();
    void optAdquis_Click(int Index);
    void optExporta_Click(int Index);
    void optDUAS_Click(int Index);
    void optRectifica_Click(int Index);
    // `PreviousTab`: the tab that was left.
    void TabExporta_Click(int PreviousTab);
    void SSTab1_Click();
    // Double-click shortcuts: each runs its list's change command.
    void GrdRegistroV_DblClick();
    void GridDUAS_DblClick();

    // The lists behind the grids. The voucher lists join their work table
    // (`tabla`: TMP_F0463COMPRA or TMP_F0463EXPORTA) with the register; a
    // work row whose voucher left the register is listed as a marker row
    // "*****ELIMINADO*****". The _Vacio binders show the work table alone.
    void Carga_Compras(const QString& tabla);
    void Carga_Compras_Vacio();
    void Carga_Exporta(const QString& tabla);
    void Carga_Exporta_Vacio();
    // A cell of the export list's current row; a null value without one.
    QVariant Celda_Exporta(int columna) const;
    // The currency code behind the name the export list shows.
    static QString Codigo_Moneda(const QString& nombre);
    // Shows the export detail window, modally, on the export list's current row.
    void Abre_TipoExp();
    void Carga_RT();
    void Carga_RT_Vacio();
    void Carga_DUA();

    // The benefit summary of the declared period: computed again (true when
    // the row was written; false when no loaded voucher is left or the
    // calculation failed, its row then kept), shown, and whether it still
    // lacks its approval.
    ResumenExp::Resultado Procesa_CDP();
    void Carga_Resumen();
    bool Cuenta_Visto_Bueno();
    void Suma_ComprasIGV();
    // Signed sum (credit notes negative) of `columna` over the chosen
    // purchases' amount lines of `moneda` ("SOLES", "DOLARES", else all).
    QString Suma_Compras(const QString& columna, const QString& moneda);
    void Cuenta_Suma_DUAS();
    // The sum of `columna` over `tabla`; "0" when negative or empty.
    QString Suma_Montos(const QString& tabla, const QString& columna);
    // Existence tests: a refused statement is shown and answers false.
    bool Faltan_Exportaciones();
    bool Existe_DUAS_EN_EXPORTACIONES(const QString& dua);
    bool Existe_ALGUNA_DUA_EXPORTACIONES();
    bool Existe_EXPORTACIONES();
    bool Existe_RT();

    // ---- Commands ----
    // The buttons' handlers: each checks its list, asks, runs its routine
    // and reloads what changed. Index 0 "&Validar", 1 "&Grabar", 2 "&Salir".
    void cmdGeneral_Click(int Index);
    void CmdCargaCompras_Click();
    void CmdAdicionar_Click();
    void CmdEliminaCompras_Click();
    void CmdEliminar_Click();
    void CmdEliminaDUA_Click();
    void cmdRTEliminar_Click();
    void CmdEliminarTODO_CDP_Click();
    void CmdEliminarTODO_Click();
    void cmdRTEliminarTodo_Click();
    void CmdRefrescarCDP_Click();
    void CmdRefrescarEXPORTACIONES_Click();
    void CmdModificar_Click();
    void CmdImportacion_Click();
    void CmdImportarDUA_Click();
    void CmdNuevaDUA_Click();
    void CmdModificaDUA_Click();
    void CmdCalcular_Click();
    void CmdVistoBueno_Click();

    // ---- Removals and refresh (work tables only) ----
    // Each asks, then removes in one transaction and withdraws the summary's
    // approval (or empties the summary when no voucher is left). A refusal
    // is reported, changes nothing and reloads the list.
    void Elimina_Compras();
    void Elimina_TODO_Compras();
    void Elimina_Exportaciones();
    void Elimina_TODO_Exportaciones();
    void Elimina_RT();
    void Elimina_TODO_RT();
    void Elimina_DUAS();
    // Drops the rows of `sTabla1` (TMP_F0463COMPRA or TMP_F0463EXPORTA)
    // whose voucher left the register, with what hangs on a dropped export.
    void Refresca_CDP(const QString& sTabla1);
    // Recomputes each tourist package's amount considered exported and its
    // count of tourists not exported from the tourist list.
    void Actualiza_PaqTuristico();

    // Unloads the window; the work tables stay until the next opening.
    void Cierra();
    bool CerrarAlGrabar() const { return cerrarAlGrabar_; }

    bool Modificado() const { return modificado_; }
    int HelpContextID() const { return helpContextId_; }

    // However the window closes, the declarant and period it showed leave
    // the status bar and the program context.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Fija_Modificado(bool modificado);
    void Arma_Controles();
    // The captions and fields of the lists' grids.
    void Disena_Grillas();
    // Shows the exports list in its grid, the detail columns hidden.
    void Muestra_Exporta();
    // Grid formats, double-clicks and the options' Enter key.
    void Conecta_Eventos();
    QWidget* Arma_Identificacion();
    QWidget* Arma_Compras();
    QWidget* Arma_Exportaciones();
    QWidget* Arma_Resumen();

    void Vacia_Temporales();
    void Carga_Definitivas();
    void Aplica_Casillas();
    void Bloquea_Identificacion();
    void Activa_DUAS(bool activo);
    QString RucElegido() const;
    QString PeriodoTexto() const;
    // Whether the declaration typed already has its header.
    bool Existe_Cabecera(const QString& ruc, const QString& periodo);
    // Runs the deletions in one transaction; false (reported, rolled back)
    // when one is refused.
    bool Elimina(const QStringList& tablas);
    void Conecta_Comandos();
    void Carga_Comprobantes(const QString& modo);
    // The checks shared by the single removals: rows, a selected row (a
    // marker row names the refresh), then `operacion` keeping the place.
    void Elimina_Uno(controls::DataControl& datos, QTableView& grilla, const char* seleccion, const char* marcador,
                     void (frm463::*operacion)());
    void Elimina_Todos(controls::DataControl& datos, void (frm463::*operacion)());
    void Refresca(controls::DataControl& datos, QTableView& grilla, const char* marcador, const QString& tabla);
    // A statement the executor refused throws Rechazado after showing it.
    struct Rechazado {};
    void Ejecuta(const QString& sql, const QVariantList& parametros = {});
    // Runs `cambios` in one transaction; a refusal is reported, rolled back
    // and answers false.
    bool Retira(const std::function<void()>& cambios);
    // Withdraws the approval, or empties the summary when `puedeVaciar` and
    // both voucher lists are empty; then reloads the summary.
    void Retira_VistoBueno(bool puedeVaciar);
    void Recalcula_Paquetes();
    // Asks, removes the tourists of `sql` and recomputes the packages.
    void Retira_Turistas(const QString& titulo, const QString& sql, const QVariantList& clave);
    bool Confirma(const QString& texto, const QString& titulo);
    // The current row's value of `columna` as text; empty without a current
    // row or without that column.
    static QString Celda(controls::DataControl& datos, const char* columna);
    // The current row, 1 from the first; 0 without one.
    static int Lugar(controls::DataControl& datos);
    // Back to row `lugar`, or to the last row when the list got shorter.
    static void Vuelve(controls::DataControl& datos, QTableView& grilla, int lugar);
    // Runs `accion` and then stands on the row that was current.
    void Guarda_Lugar(controls::DataControl& datos, QTableView& grilla, const std::function<void()>& accion);
    bool Existe(const QString& sql, const QVariantList& parametros = {});
    QLabel* Etiqueta(const char* nombre) const;
    void Marca(QButtonGroup& grupo, int indice);
    static void Limpia(QButtonGroup& grupo);

    ContextoExp& contexto_;
    BarradeEstadoQYV& barra_;
    bool modificado_ = false;
    bool cargando_ = false;
    // The period as its last change left it: Qt tells a change also when a
    // key types a digit over the same one.
    QString periodoVisto_;
    bool cerrarAlGrabar_ = false;
    int helpContextId_ = 0;
    int tabActual_ = 0;

    QTabWidget* TabExporta_ = nullptr;
    QTabWidget* SSTab1_ = nullptr;
    QLineEdit* txtNumRuc_ = nullptr;
    QComboBox* cmbRuc_ = nullptr;
    QLineEdit* txtRazon_ = nullptr;
    QLineEdit* mkeperiodo_ = nullptr;
    QLineEdit* TxtTelefono_ = nullptr;
    QButtonGroup* OptDeclara_ = nullptr;
    QButtonGroup* optAdquis_ = nullptr;
    QButtonGroup* optExporta_ = nullptr;
    QButtonGroup* optRectifica_ = nullptr;
    QButtonGroup* optDUAS_ = nullptr;
    QLabel* LblIGVSoles_ = nullptr;
    QLabel* LblIGVDolares_ = nullptr;
    QPushButton* CmdVistoBueno_ = nullptr;
    QPushButton* botonesDUA_[4] = {};
    QTableView* GrdRegistroC_ = nullptr;
    QTableView* GrdRegistroV_ = nullptr;
    QTableView* GrdRegistroRT_ = nullptr;
    QTableView* GridDUAS_ = nullptr;
    QTableView* GridResumen_ = nullptr;
    controls::DataControl* DatCompras_ = nullptr;
    controls::DataControl* DatExporta_ = nullptr;
    controls::DataControl* DatRT_ = nullptr;
    controls::DataControl* DatDUAS_ = nullptr;
    controls::DataControl* DatResumen_ = nullptr;
};
