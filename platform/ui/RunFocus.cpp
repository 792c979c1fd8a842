/*
 * Holds a window's focus on the window itself during a run and gives it back afterwards to the
 * control it was taken from.
 */
#include "ui/RunFocus.h"

#include "ui/ReaderNotices.h"

#include <QApplication>

namespace ui {

RunFocus::RunFocus() : left_(QApplication::focusWidget())
{
    if (!left_)
        return;
    window_ = left_->window();
    aside_ = std::make_unique<FocusAside>(*window_);
}

RunFocus::~RunFocus() = default;

void RunFocus::giveBack()
{
    // The focus is given back only while it still rests on the window itself.
    if (!window_ || !left_ || window_->focusWidget() != window_)
        return;
    if (left_->isEnabled() && left_->isVisibleTo(window_))
        left_->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
