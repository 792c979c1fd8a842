// The declaration window's benefit summary: its calculation, its grid and
// the approval question of the consistency check.

#include "FormatoCeldas.h"
#include "ResumenExp.h"
#include "controls/DataControl.h"
#include "frm463.h"
#include "ui/GridDelegate.h"
#include "values/Currency.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Columns of the grid, in the order shown.
const QString Consulta = QStringLiteral(
    "SELECT Periodo, Ctd_compras, Mto_compras_igv, Ctd_exporta, Mto_FOB_FACT, Mto_FOB_PARTE, Mto_BASE_IMP, "
    "Mto_Cons_Exp, Ind_VistoBueno FROM TMP_RESUMEN1 ORDER BY Periodo");

// Indexes into Consulta's columns: 1 and 3 are counts, 2 and 4 to 7 are amounts, and Periodo (0)
// and Ind_VistoBueno (8) keep the grid's own display.
enum Columna { Compras = 1, IGV = 2, Exporta = 3, PrimerMonto = 4, UltimoMonto = 7 };

// Counts without decimals; amounts with two, a negative one in parentheses
// without its sign.
class DelegadoResumen : public ui::GridDelegate {
public:
    // cuenta selects the count format; when it is false, amounts are formatted.
    DelegadoResumen(bool cuenta, QObject* padre) : ui::GridDelegate(padre), cuenta_(cuenta) {}

    QString displayText(const QVariant& valor, const QLocale& locale) const override
    {
        // Text that Currency::parse rejects is shown as the base delegate shows it.
        if (!Currency::parse(valor.toString()))
            return ui::GridDelegate::displayText(valor, locale);
        return FormatoCeldas::Formatea(valor.toString(), cuenta_ ? FormatoCeldas::Formato::Cuenta
                                                                 : FormatoCeldas::Formato::MontoParentesis);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override
    {
        ui::GridDelegate::initStyleOption(opcion, indice);
        // Every column with this delegate is right-aligned, even when its text is shown by the
        // base delegate.
        opcion->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    bool cuenta_;
};

} // namespace

// The scope guard restores the cursor on every way out, including an exception from the
// calculation or from loading the grid.
ResumenExp::Resultado frm463::Procesa_CDP()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const ResumenExp::Resultado resultado = ResumenExp::Procesa_CDP(contexto_);
    // With nothing to compute the grid keeps what it showed.
    if (resultado != ResumenExp::Resultado::SinDatos)
        Carga_Resumen();
    return resultado;
}

void frm463::Carga_Resumen()
{
    DatResumen_->setConnection(&contexto_.Conexion);
    DatResumen_->setRecordSource(Consulta);
    DatResumen_->refresh();
    // Nine captions, one for each column of Consulta in its order.
    DatResumen_->model()->setCaptions(
        {QStringLiteral("Periodo de la declarac."), QStringLiteral("Cantidad de CDP's - Adq."),
         QStringLiteral("Total IGV - Adq."), QStringLiteral("Cantidad de CDP's - Exportación"),
         QStringLiteral("Valor FOB facturado"),
         QStringLiteral("Valor FOB por la parte de la mercadería que es propietario"),
         QStringLiteral("Base imponible Exp."), QStringLiteral("Exportación Paq. Turístico"), QStringLiteral("Vº Bº")});
    DatResumen_->attach(GridResumen_);
    // A delegate already on Compras means the grid was set up by an earlier load, so reloading
    // never piles up new delegates as children of the grid.
    if (!GridResumen_->itemDelegateForColumn(Compras)) {
        for (int columna : {Compras, Exporta})
            GridResumen_->setItemDelegateForColumn(columna, new DelegadoResumen(true, GridResumen_));
        GridResumen_->setItemDelegateForColumn(IGV, new DelegadoResumen(false, GridResumen_));
        for (int columna = PrimerMonto; columna <= UltimoMonto; ++columna)
            GridResumen_->setItemDelegateForColumn(columna, new DelegadoResumen(false, GridResumen_));
    }
    GridResumen_->resizeColumnsToContents();
    // The first row becomes current only when the summary has rows.
    if (DatResumen_->model()->rowCount() > 0)
        GridResumen_->setCurrentIndex(DatResumen_->model()->index(0, 0));
}

bool frm463::Cuenta_Visto_Bueno()
{
    return ResumenExp::Cuenta_Visto_Bueno(contexto_);
}
