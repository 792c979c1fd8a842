#pragma once
// How the declaration window's grids show their amount and count cells:
// a grid's delegate that rewrites the text of the fields given, found by
// name, as a designed grid binds its columns, so a list bound to its bare
// work table formats nothing by mistake. Cells that hold no number show as
// they are.

#include "ui/GridDelegate.h"

#include <QHash>

class FormatoCeldas : public ui::GridDelegate {
    Q_OBJECT
public:
    enum class Formato {
        Monto,             // "###,###,###,##0.#0"
        MontoParentesis,   // as Monto; a negative one without its sign, in parentheses
        Cuenta,            // "###,###,##0"
    };

    explicit FormatoCeldas(QObject* parent) : ui::GridDelegate(parent) {}

    FormatoCeldas& Campo(const char* campo, Formato formato);

    // The text the grid shows for the cell.
    QString Texto(const QModelIndex& indice) const;
    static QString Formatea(const QString& valor, Formato formato);

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;

private:
    QHash<QString, Formato> campos_;
};
