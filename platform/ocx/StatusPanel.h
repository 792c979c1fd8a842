#pragma once
// A panel of a status bar as the common controls drew it: a sunken bevel
// with its text a few pixels inside it, so the texts of two panels side by
// side never run together. A panel that shows a name (which may be longer
// than any room the bar has) cuts it with an ellipsis instead of at the
// bevel, takes only the room the bar gives it, and shows the whole text as
// its tooltip. text() is always the whole text.

#include <QLabel>

namespace ocx {

// Carried (true) by a label that cuts its text with an ellipsis on purpose.
inline constexpr char ElidedTextProperty[] = "textoAbreviado";

class StatusPanel : public QLabel {
public:
    enum class Text { Whole, Elided };

    explicit StatusPanel(QWidget* parent = nullptr, Text text = Text::Whole);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool elides() const;
};

} // namespace ocx
