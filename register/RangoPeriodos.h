#pragma once
// The period range of the register's query windows: for the first and the
// last period a four-character year box with a vertical scroll bar (its
// value is minus the year, so the upper arrow raises it) and the list of
// the twelve months. Both start at the current period. The year boxes take
// no paste.

#include <QGroupBox>
#include <QString>

class QComboBox;
class QLineEdit;
class QScrollBar;

class RangoPeriodos : public QGroupBox {
    Q_OBJECT
public:
    explicit RangoPeriodos(QWidget* parent = nullptr);

    // Both periods at `periodoActual` ("YYYYMM"); emits no cambio.
    void Inicia(const QString& periodoActual);

    // The range's checks, in order, each shown under "Mensaje" with the
    // focus on its year box: a year box not four characters long, a first
    // period after the last, a first or last period after today's.
    bool Valida();

    // "YYYY" as typed and the month "01" to "12".
    QString PeriodoInicial() const;
    QString PeriodoFinal() const;
    // "Enero de 2014 HASTA Junio de 2014", as the boxes stand.
    QString TextoRango() const;

    static const QStringList& Meses();
    // Scroll bars span 1950 to the later of 2026 and the current year.
    static int AnioMaximo();

signals:
    // A year or month was changed by the user.
    void cambiado();

private:
    QLineEdit* TxtPerIni_;
    QLineEdit* TxtPerFin_;
    QScrollBar* VScroll1_;
    QScrollBar* VScroll2_;
    QComboBox* CboMesInicial_;
    QComboBox* CboMesFinal_;
    bool listo_ = false;
};
