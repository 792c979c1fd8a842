#pragma once
// Amount cells of the module's grids, shown with the grid's pattern; the
// stored value stays as it is. With a pattern for negatives, a negative
// amount shows by it without its sign ("(250.50)").

#include <QStyledItemDelegate>

class DelegadoMonto : public QStyledItemDelegate {
public:
    DelegadoMonto(QObject* parent, QString patron, QString patronNegativo = {});
    QString displayText(const QVariant& valor, const QLocale& locale) const override;

private:
    QString patron_;
    QString patronNegativo_;
};
