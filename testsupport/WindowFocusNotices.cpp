#include "WindowFocusNotices.h"

#include <QApplication>
#include <QWidget>

FocusNotices::FocusNotices()
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A window losing the activation loses its focus unheard.
        QWidget* heard = now ? now : old;
        if (heard && heard->isActiveWindow())
            heard_ << heard;
    });
}

QList<const QWidget*> FocusNotices::heardIn(const QWidget& window) const
{
    QList<const QWidget*> own;
    for (const QPointer<QWidget>& control : heard_) {
        if (control && control != &window && control->window() == &window)
            own << control;
    }
    return own;
}
