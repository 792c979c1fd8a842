#pragma once
// The splash window shown while the shell opens the database: a fixed
// picture with a thin border, no title bar, not movable. Its texts are
// labels over the background, lblTitulo, lblProducto and lblVersion, so
// they are laid out and measured in the fonts they are drawn with.

#include <QWidget>

class FrmInicio : public QWidget {
    Q_OBJECT
public:
    explicit FrmInicio(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
