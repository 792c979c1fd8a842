#pragma once
// The splash window shown while the shell opens the database: a fixed
// picture with a thin border, no title bar, not movable.

#include <QWidget>

class FrmInicio : public QWidget {
    Q_OBJECT
public:
    explicit FrmInicio(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
