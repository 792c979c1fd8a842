// The declaration window's grid formats (the summary formats its own), its
// double-click shortcuts and the Enter key of its reason and exports options.

#include "CampoEntrada.h"
#include "FormatoCeldas.h"
#include "frm463.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTableView>

void frm463::Conecta_Eventos()
{
    using F = FormatoCeldas::Formato;
    const auto formatos = [](QTableView* grilla) {
        auto* formato = new FormatoCeldas(grilla);
        grilla->setItemDelegate(formato);
        return formato;
    };
    // Bases, IGV and total of the purchases; bases of the exports; FOB of the DUAs.
    formatos(GrdRegistroC_)->Campo("Base_Soles", F::Monto).Campo("IGV_Soles", F::Monto)
        .Campo("Base_Dolares", F::Monto).Campo("IGV_Dolares", F::Monto).Campo("Valor_Total", F::Monto);
    formatos(GrdRegistroV_)->Campo("Base_Soles", F::Monto).Campo("Base_Dolares", F::Monto);
    formatos(GridDUAS_)->Campo("mto_fob", F::Monto);
    // The tourists' unit price, signed.
    formatos(GrdRegistroRT_)->Campo("mto_unit", F::MontoParentesis);
    connect(GrdRegistroV_, &QAbstractItemView::doubleClicked, this, [this] { GrdRegistroV_DblClick(); });
    connect(GridDUAS_, &QAbstractItemView::doubleClicked, this, [this] { GridDUAS_DblClick(); });

    for (QButtonGroup* grupo : {OptDeclara_, optExporta_})
        for (QAbstractButton* opcion : grupo->buttons())
            CampoEntrada::Configura(*opcion);
}

// Double-clicking a voucher of the exports list is the command "&Actualizar
// tipos de Exp.", which opens the voucher's export detail.
void frm463::GrdRegistroV_DblClick()
{
    if (auto* CmdModificar = findChild<QPushButton*>(QStringLiteral("CmdModificar")))
        CmdModificar->click();
}

// Double-clicking a DUA is the DUA command "&Modificar".
void frm463::GridDUAS_DblClick()
{
    botonesDUA_[2]->click();
}
