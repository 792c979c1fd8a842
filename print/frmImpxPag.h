#pragma once
// The page-range dialog for long reports: it warns that previewing every
// page may exhaust the memory, asks for the first and last page, checks
// them, and previews that range; it stays open for further ranges until
// "&Cancelar". The page boxes take only digits, "." and blanks from the
// keyboard; a box's value is its leading number. The shell's variant
// proposes 1 to 10 and lets the range start past the report's last page.

#include "DibujoHoja.h"
#include "ProgramContext.h"
#include "RangoHojas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmImpxPag : public QDialog {
    Q_OBJECT
public:
    frmImpxPag(const ProgramContext& contexto, RangoHojas& rango,
               VariantePrevia variante = VariantePrevia::Exportadores, QWidget* parent = nullptr);

    // Caption "Impresión de N páginas", N in txtTotPaginas, the report's
    // file in the tag, and N as the last page when asked (else 15 stays).
    void Presenta_Total(int nHojas, const QString& sNombreArchivo, bool paginaFinalEsTotal);
    const QString& Tag() const { return tag_; }

    // 0 "&Preliminar": checks the range and previews it; 1 "&Cancelar" closes.
    void cmdAccion_Click(int Index);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Arma_Ventana();
    void Form_Load();
    QLineEdit* Caja_Pagina(QWidget* marco, const QString& nombre, const QRect& lugar);
    QString Falla_Del_Rango() const;

    const ProgramContext& contexto_;
    RangoHojas& rango_;
    VariantePrevia variante_;
    QString tag_;

    QLineEdit* txtTotPaginas_ = nullptr;
    QLineEdit* txtPagDesde_ = nullptr;
    QLineEdit* txtPagHasta_ = nullptr;
};
