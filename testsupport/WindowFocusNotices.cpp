/*
 * Records, for tests, what a screen reader would be told of the focus and of an item view's
 * current item, read off Qt's own signals. FocusNotices keeps every control heard and sorts them
 * by window only when asked. CurrentItemNotices counts each change as the view's selection model
 * reports it.
 */
#include "WindowFocusNotices.h"

#include "controls/FolderTree.h"
#include "ui/Grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QWidget>

FocusNotices::FocusNotices()
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A window losing the activation loses its focus unheard.
        QWidget* heard = now ? now : old;
        // When the focus only leaves (now is null), the control losing it is the one heard, and
        // only while its window is still active.
        if (heard && heard->isActiveWindow())
            heard_ << heard;
    });
}

QList<const QWidget*> FocusNotices::heardIn(const QWidget& window) const
{
    QList<const QWidget*> own;
    for (const QPointer<QWidget>& control : heard_) {
        // A null pointer is a control deleted since; the window itself and the controls of other
        // windows are left out.
        if (control && control != &window && control->window() == &window)
            own << control;
    }
    return own;
}

namespace {

bool toldToReader(const QAbstractItemView& view)
{
    if (const auto* grid = dynamic_cast<const ui::Grid*>(&view))
        return grid->announcesCurrentCell();
    if (const auto* folders = dynamic_cast<const controls::FolderTree*>(&view))
        return folders->announcesCurrentItem();
    // Any other item view counts every valid change.
    return true;
}

} // namespace

CurrentItemNotices::CurrentItemNotices(QAbstractItemView& view)
{
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, [this, &view](const QModelIndex& now) {
        if (now.isValid() && toldToReader(view))
            ++told_;
    });
}
