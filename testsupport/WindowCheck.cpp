#include "WindowCheck.h"

#include "RecordingResponder.h"
#include "WindowNames.h"
#include "ocx/StatusPanel.h"
#include "ui/Application.h"
#include "ui/ControlNames.h"
#include "ui/Palette.h"
#include "ui/TabOrder.h"
#include "ui/WindowExit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDebug>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QAbstractSpinBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

QString nameOf(const QWidget& widget)
{
    const QString name = widget.objectName().isEmpty() ? QStringLiteral("(sin nombre)") : widget.objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), name);
}

// The text as drawn: mnemonic markers removed, "&&" drawn as one "&".
QString withoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString cut(const QWidget& widget, const QString& text, int needed, int available, const char* dimension)
{
    return QStringLiteral("%1 cuts \"%2\": needs %3 px of %4, has %5")
        .arg(nameOf(widget), text, QString::number(needed), QString::fromLatin1(dimension), QString::number(available));
}

void checkLabel(const QLabel& label, QStringList& findings)
{
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text()))
        return;
    const QString text = label.buddy() ? withoutMnemonics(label.text()) : label.text();
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QFontMetrics metrics = label.fontMetrics();
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height())
            findings << cut(label, text, needed, label.height(), "height");
        // A single word longer than the width is cut even when wrapping.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > area.width())
                findings << cut(label, word, metrics.horizontalAdvance(word), area.width(), "width");
        }
        return;
    }
    const int width = widestLine(metrics, text);
    if (width > area.width() && !label.property(ocx::ElidedTextProperty).toBool())
        findings << cut(label, text, width, area.width(), "width");
    const int height = int(text.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing() - metrics.leading();
    if (height > area.height())
        findings << cut(label, text, height, area.height(), "height");
}

// A label's text drawn against the control beside it reads as part of it;
// the text keeps a few pixels from every other control of its frame.
void checkLabelRoom(const QLabel& label, QStringList& findings)
{
    const QWidget* frame = label.parentWidget();
    if (!frame || label.text().isEmpty() || label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text()))
        return;
    const QString text = label.buddy() ? withoutMnemonics(label.text()) : label.text();
    const int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()))
                      | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // A label draws no further than its own edges (a text cut there is
    // reported as cut).
    const QRect drawn =
        label.fontMetrics().boundingRect(label.contentsRect(), flags, text).intersected(label.rect()).translated(label.pos());
    constexpr int Room = 3;
    for (const QObject* child : frame->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == &label || other->isWindow() || !other->isVisibleTo(frame) || qobject_cast<const QLabel*>(other)
            || other->focusPolicy() == Qt::NoFocus)
            continue;
        if (drawn.adjusted(-Room, 0, Room, 0).intersects(other->geometry()))
            findings << QStringLiteral("%1 draws \"%2\" against %3").arg(nameOf(label), text, nameOf(*other));
    }
}

void checkButton(const QAbstractButton& button, QStringList& findings)
{
    if (button.text().isEmpty())
        return;
    const QString text = withoutMnemonics(button.text());
    const QFontMetrics metrics = button.fontMetrics();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect area;
    if (qobject_cast<const QCheckBox*>(&button))
        area = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
    else if (qobject_cast<const QRadioButton*>(&button))
        area = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    else if (qobject_cast<const QPushButton*>(&button)) {
        area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
        area.adjust(margin / 2, 0, -margin / 2, 0);
        if (!button.icon().isNull())
            area.setWidth(area.width() - button.iconSize().width() - 4);
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->objectName().startsWith(QLatin1String("qt_")))
            return;
        if (tool->sizeHint().width() > tool->width())
            findings << cut(button, text, tool->sizeHint().width(), tool->width(), "width");
        return;
    } else {
        return;
    }
    const int width = widestLine(metrics, text);
    if (width > area.width())
        findings << cut(button, text, width, area.width(), "width");
    const int height = int(text.count(QLatin1Char('\n')) + 1) * metrics.height();
    if (height > qMax(area.height(), button.height()))
        findings << cut(button, text, height, button.height(), "height");
}

void checkComboBox(const QComboBox& combo, QStringList& findings)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetrics metrics = combo.fontMetrics();
    int available = field.width();
    if (combo.property(NarrowedListProperty).toBool()) {
        const QAbstractItemView* list = combo.view();
        available = qMax(available, list->minimumWidth() - 2 * list->frameWidth()
                                        - list->verticalScrollBar()->sizeHint().width() - 8);
    }
    // Data that a list carries after a long run of blanks is pushed out of
    // view on purpose; the text before it must show whole.
    static const QRegularExpression hiddenTail(QStringLiteral(" {4,}.*$"));
    for (int i = 0; i < combo.count(); ++i) {
        const QString text = combo.itemText(i).remove(hiddenTail);
        const int width = metrics.horizontalAdvance(text);
        if (width > available)
            findings << cut(combo, text, width, available, "width");
    }
    if (metrics.height() > field.height())
        findings << cut(combo, combo.currentText(), metrics.height(), field.height(), "height");
}

void checkGroupBox(const QGroupBox& group, QStringList& findings)
{
    if (group.title().isEmpty() || ui::isQuestionFrame(group))
        return;
    const QString text = withoutMnemonics(group.title());
    const int width = group.fontMetrics().horizontalAdvance(text) + 2 * group.fontMetrics().averageCharWidth();
    if (width > group.width())
        findings << cut(group, text, width, group.width(), "width");
}

void checkTabBar(const QTabBar& bar, QStringList& findings)
{
    const QFontMetrics metrics = bar.fontMetrics();
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QString text = withoutMnemonics(bar.tabText(i));
        const QRect tab = bar.tabRect(i);
        const int width = metrics.horizontalAdvance(text) + space;
        if (width > tab.width())
            findings << cut(bar, text, width, tab.width(), "width");
        if (tab.right() >= bar.width())
            findings << QStringLiteral("%1: tab \"%2\" lies beyond the tab bar").arg(nameOf(bar), text);
    }
}

void checkHeadings(const QHeaderView& header, const QString& when, QStringList& findings)
{
    const QAbstractItemModel* model = header.model();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont font = header.font();
        const QVariant modelFont = model->headerData(section, Qt::Horizontal, Qt::FontRole);
        if (modelFont.isValid())
            font = modelFont.value<QFont>();
        // Qt draws the header of the current column in bold in some styles.
        QFont bold = font;
        bold.setBold(header.highlightSections());
        const int width = QFontMetrics(bold).horizontalAdvance(text) + 2 * margin;
        if (width > header.sectionSize(section))
            findings << QStringLiteral("%1 cuts column \"%2\"%3: needs %4 px, has %5")
                            .arg(nameOf(*header.parentWidget()), text, when, QString::number(width),
                                 QString::number(header.sectionSize(section)));
    }
}

// A grid shows its vertical scroll bar once its rows fill it, and the
// columns that stretch give up the bar's width; a test's few rows never
// fill it. The headings are measured with the bar shown too.
void checkHeader(QHeaderView& header, QStringList& findings)
{
    if (!header.model() || header.orientation() != Qt::Horizontal || header.isHidden())
        return;
    const qsizetype before = findings.size();
    checkHeadings(header, {}, findings);
    auto* grid = qobject_cast<QAbstractScrollArea*>(header.parentWidget());
    if (findings.size() > before || !grid || grid->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded
        || grid->verticalScrollBar()->isVisible())
        return;
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QApplication::processEvents();
    checkHeadings(header, QStringLiteral(" once its rows fill it"), findings);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QApplication::processEvents();
}

void checkMenuBar(const QMenuBar& bar, QStringList& findings)
{
    const auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    if (extension && extension->isVisible())
        findings << QStringLiteral("%1 hides top menus behind its overflow button").arg(nameOf(bar));
    for (QAction* action : bar.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect place = bar.actionGeometry(action);
        if (place.isEmpty() || place.right() >= bar.width() || (extension && extension->isVisible()
                                                                && place.intersects(extension->geometry())))
            findings << QStringLiteral("%1 does not show the menu \"%2\"")
                            .arg(nameOf(bar), withoutMnemonics(action->text()));
    }
}

// Children that a scroll area moves (its viewport's contents), or that a
// frame marked as scrolling its contents moves, may lie beyond what is
// shown; so may a widget's own parts that Qt places (scroll bars).
bool scrolledOrInternal(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if ((area && parent == area->viewport()) || parent->property(ScrolledContentProperty).toBool())
            return true;
    }
    return widget.objectName().startsWith(QLatin1String("qt_"));
}

void checkPlace(const QWidget& widget, const QWidget& window, QStringList& findings)
{
    if (widget.isWindow() || scrolledOrInternal(widget, window))
        return;
    const QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    if (!window.rect().contains(place))
        findings << QStringLiteral("%1 lies outside the window (%2,%3 %4x%5 in a %6x%7 window)")
                        .arg(nameOf(widget), QString::number(place.x()), QString::number(place.y()),
                             QString::number(place.width()), QString::number(place.height()),
                             QString::number(window.width()), QString::number(window.height()));
}


// A title bar draws the title in its own font beside the window's icon and
// its buttons; what does not fit is cut. The programs size their windows
// by the same measure.
void checkTitle(const QWidget& window, QStringList& findings)
{
    const int needed = ui::widthForTitle(window);
    if (needed > window.width())
        findings << QStringLiteral("%1 cuts its title \"%2\": needs %3 px of width, has %4")
                        .arg(nameOf(window), window.windowTitle(), QString::number(needed),
                             QString::number(window.width()));
}

bool showsText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return !button->text().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return !group->title().isEmpty() && !ui::isQuestionFrame(*group);
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget)
           || qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QTextEdit*>(&widget)
           || qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget);
}

void checkContrast(const QWidget& widget, QStringList& findings)
{
    if (!showsText(widget))
        return;
    const QPalette::ColorGroup group = widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor text = widget.palette().color(group, widget.foregroundRole());
    // A see-through background shows the colour of what lies beneath.
    QColor background = widget.palette().color(group, widget.backgroundRole());
    for (const QWidget* below = widget.parentWidget(); background.alpha() == 0 && below; below = below->parentWidget())
        background = below->palette().color(group, below->backgroundRole());
    const double ratio = ui::contrastRatio(text, background);
    if (ratio < ui::MinimumContrast)
        findings << QStringLiteral("%1 shows %2 text on %3 (%4:1, needs %5:1)")
                        .arg(nameOf(widget), text.name(), background.name(), QString::number(ratio, 'f', 2),
                             QString::number(ui::MinimumContrast));
}

// A grid whose columns are meant to be wider than it carries the property
// ScrolledColumnsProperty; any other shows every column without scrolling.
void checkColumnsFit(const QAbstractItemView& grid, QStringList& findings)
{
    const auto* table = qobject_cast<const QTableView*>(&grid);
    if (!table || grid.property(ScrolledColumnsProperty).toBool())
        return;
    const QHeaderView* header = table->horizontalHeader();
    int columns = 0;
    for (int section = 0; section < header->count(); ++section)
        columns += header->isSectionHidden(section) ? 0 : header->sectionSize(section);
    const int shown = grid.viewport()->width();
    if (columns > shown)
        findings << QStringLiteral("%1 hides columns behind a horizontal scroll: needs %2 px, shows %3")
                        .arg(nameOf(grid), QString::number(columns), QString::number(shown));
}

bool insideChildWindow(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (parent->isWindow())
            return true;
    }
    return false;
}

// Option buttons that exclude each other are one stop of the tab order:
// Tab goes to one of them, the arrows choose among them. The stop of any
// other control is the control itself.
const QObject* tabStop(const QWidget& widget)
{
    const auto* option = qobject_cast<const QRadioButton*>(&widget);
    if (!option)
        return &widget;
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? static_cast<const QObject*>(group) : &widget;
    if (option->autoExclusive() && option->parentWidget())
        return option->parentWidget();
    return &widget;
}

// What Qt's Tab moves the focus to: a control that takes the focus by Tab
// itself (not through a proxy), shown and enabled.
bool takesTabFocus(const QWidget& widget, const QWidget& window)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy() && !widget.isWindow()
           && widget.isVisibleTo(&window) && widget.isEnabled() && !insideChildWindow(widget, window);
}

} // namespace

QList<QWidget*> tabOrder(QWidget& window)
{
    QList<QWidget*> order;
    for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window; widget = widget->nextInFocusChain()) {
        if (takesTabFocus(*widget, window) && !order.contains(widget))
            order << widget;
    }
    return order;
}

namespace {

QString boxesShown(const RecordingResponder& responder)
{
    QStringList texts;
    for (const ui::MessageBoxRequest& box : responder.boxes())
        texts << box.text.simplified();
    texts << responder.modalForms();
    return texts.join(QStringLiteral("\", \""));
}

// ---- What Enter in a field presses ----

constexpr char QtsOwnDefaultProperty[] = "predeterminadoPorQt";

// A dialog shown without a default button gets one from Qt: the first
// auto-default button in the focus chain after its focus (an
// "&Examinar..." among the fields), which tells nothing of what it does.
// Qt chooses it right after the dialog's show event; the choice is noted
// then, on every dialog the test program shows.
class QtsDefaultNoted : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow())
            noteQtsChoice(*dialog);
        return false;
    }

private:
    static void noteQtsChoice(QDialog& dialog)
    {
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        if (std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* b) { return b->isDefault(); }))
            return;
        QWidget* focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
            auto* button = qobject_cast<QPushButton*>(w);
            if (button && button->autoDefault() && button->focusPolicy() != Qt::NoFocus) {
                button->setProperty(QtsOwnDefaultProperty, true);
                return;
            }
        }
    }
};

void noteQtsDefaults()
{
    qApp->installEventFilter(new QtsDefaultNoted(qApp));
}

// The buttons of a dialog that Enter in a field presses: its default, as
// each field the walk reaches finds it, whether the window made it its
// default or an auto-default button kept the part; Qt's own choice for a
// dialog shown without one is not the window's.
using EnterPresses = QList<const QPushButton*>;

void noteWhatEnterPresses(const QWidget& field, EnterPresses& presses)
{
    const auto* dialog = qobject_cast<const QDialog*>(field.window());
    if (!dialog || qobject_cast<const QPushButton*>(&field))
        return;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible() && !button->property(QtsOwnDefaultProperty).toBool()
            && !presses.contains(button))
            presses << button;
    }
}

// Presses Tab (or Shift+Tab) from the first control through the whole
// order; reports a control that keeps the focus, a control never reached,
// a walk that does not come back to the first, and any box that leaving a
// control shows (a field that needs sample text to let the user on).
void walkTabOrder(QWidget& window, const QList<QWidget*>& order, bool forward, RecordingResponder& quiet,
                  EnterPresses& enterPresses, QStringList& findings)
{
    const char* key = forward ? "Tab" : "Shift+Tab";
    QList<const QObject*> stops;
    for (const QWidget* control : order) {
        if (!stops.contains(tabStop(*control)))
            stops << tabStop(*control);
    }
    QWidget* first = order.constFirst();
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget*> reached{window.focusWidget()};
    if (QWidget* start = window.focusWidget())
        noteWhatEnterPresses(*start, enterPresses);
    for (qsizetype press = 0; press < stops.size(); ++press) {
        QPointer<QWidget> from = window.focusWidget();
        if (!from)
            break;
        quiet.clear();
        if (forward)
            QTest::keyClick(from, Qt::Key_Tab);
        else
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* to = window.focusWidget();
        if (!quiet.boxes().isEmpty() || !quiet.modalForms().isEmpty())
            findings << QStringLiteral("%1 on %2 shows \"%3\"")
                            .arg(QString::fromLatin1(key), from ? nameOf(*from) : QStringLiteral("(cerrado)"),
                                 boxesShown(quiet));
        if (!from || to == from) {
            findings << QStringLiteral("%1 keeps the focus on %2")
                            .arg(from ? nameOf(*from) : QStringLiteral("(cerrado)"), QString::fromLatin1(key));
            return;
        }
        if (!to || to == first)
            break;
        noteWhatEnterPresses(*to, enterPresses);
        reached << to;
    }
    if (window.focusWidget() != first) {
        QStringList visited;
        for (const QWidget* control : std::as_const(reached))
            visited << nameOf(*control);
        findings << QStringLiteral("%1 from %2 does not come back to it (reached %3)")
                        .arg(QString::fromLatin1(key), nameOf(*first), visited.join(QStringLiteral(", ")));
    }
    for (const QWidget* control : order) {
        const bool stopReached = std::any_of(reached.cbegin(), reached.cend(), [&](const QWidget* seen) {
            return seen && tabStop(*seen) == tabStop(*control);
        });
        if (!stopReached)
            findings << QStringLiteral("%1 never reaches %2").arg(QString::fromLatin1(key), nameOf(*control));
    }
}

// A control the user types, sets or chooses something in.
bool isField(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !box->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->isReadOnly();
    return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QCheckBox*>(&widget)
           || qobject_cast<const QRadioButton*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget);
}

// A button acts on the fields of the nearest frame around it that holds
// any: a page or frame with its own buttons keeps them to its own fields,
// a row of buttons in a frame of their own acts on the window's.
const QWidget* fieldsActedOn(const QPushButton& button, const QWidget& window, const QList<QWidget*>& fields)
{
    const QWidget* frame = button.parentWidget();
    for (; frame && frame != &window; frame = frame->parentWidget()) {
        if (std::any_of(fields.cbegin(), fields.cend(), [frame](const QWidget* field) { return frame->isAncestorOf(field); }))
            return frame;
    }
    return &window;
}

// ---- Buttons that close the window or save its fields ----
//
// A button is judged by what it does, never by its caption, and the check
// presses none: a click may save, print or run something in the test's
// installation, and would take away the window being checked. What the
// check can tell without pressing it: the button is the window's exit
// (which Escape and the window manager's close press), the window's
// default button (which Enter in a field presses), the button the window
// marked as saving its fields (ui::setSavesFields), or its click is wired
// to the window's close, hide, accept or reject. What a click does through
// the window's own handler shows only when the click is made: the check
// watches the buttons of the window it checks, and a button whose click
// (the test's, as the user's) closed the window closes it from then on.

constexpr char WatchedProperty[] = "clicsVigiladosPorLaRevision";
constexpr char ShownAtPressProperty[] = "ventanaVisibleAlPresionar";
constexpr char ClosedItsWindowProperty[] = "cerroSuVentana";
constexpr char FieldAfterProperty[] = "campoDespuesDelBoton";

// The button's click is connected to the slot of the window itself: a
// connection made only to ask is undone at once.
template <typename Window, typename Slot>
bool clickWiredTo(QPushButton& button, Window* window, Slot slot)
{
    if (!window)
        return false;
    const QMetaObject::Connection asked =
        QObject::connect(&button, &QAbstractButton::clicked, window, slot, Qt::UniqueConnection);
    if (!asked)
        return true;
    QObject::disconnect(asked);
    return false;
}

bool clickClosesWindow(QPushButton& button)
{
    QWidget* window = button.window();
    auto* dialog = qobject_cast<QDialog*>(window);
    return clickWiredTo(button, window, &QWidget::close) || clickWiredTo(button, window, &QWidget::hide)
           || clickWiredTo(button, dialog, &QDialog::accept) || clickWiredTo(button, dialog, &QDialog::reject);
}

// How the button closes the window or saves its fields, as far as the
// check can tell; empty when it does neither.
QString closesOrSaves(QPushButton& button, const EnterPresses& enterPresses)
{
    if (ui::exitButton(*button.window()) == &button)
        return QStringLiteral("the window's exit");
    if (enterPresses.contains(&button))
        return QStringLiteral("the window's default button");
    if (ui::savesFields(button))
        return QStringLiteral("it saves the fields");
    if (clickClosesWindow(button))
        return QStringLiteral("its click closes the window");
    if (button.property(ClosedItsWindowProperty).toBool())
        return QStringLiteral("its click closed the window");
    return {};
}

// Watches the button's clicks from now on, once for each button: a click
// closed the window when the window was shown as the button was pressed,
// and is no longer once the click's handlers have run. Tab had reached the
// button before a field at the last check: a test failure.
void watchClicks(QPushButton& button, const QWidget& window)
{
    if (button.property(WatchedProperty).toBool())
        return;
    button.setProperty(WatchedProperty, true);
    const QPointer<const QWidget> watched(&window);
    QObject::connect(&button, &QAbstractButton::pressed, &button, [&button, watched] {
        button.setProperty(ShownAtPressProperty, watched && watched->isVisible());
    });
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&button, watched] {
        if (!button.property(ShownAtPressProperty).toBool() || (watched && watched->isVisible()))
            return;
        button.setProperty(ClosedItsWindowProperty, true);
        const QString field = button.property(FieldAfterProperty).toString();
        if (!field.isEmpty())
            ADD_FAILURE() << QStringLiteral("window check: %1 closed its window when clicked, and Tab reaches it "
                                            "before the field %2")
                                 .arg(nameOf(button), field)
                                 .toStdString();
    });
}

// From the window's first control, a button that closes the window or
// saves its fields comes after every field it acts on: Tab or Enter from
// the last field must not land on it while a field is still to be filled.
void checkButtonsLast(QWidget& window, const QList<QWidget*>& order, const EnterPresses& enterPresses,
                      QStringList& findings)
{
    QList<QWidget*> fields;
    std::copy_if(order.cbegin(), order.cend(), std::back_inserter(fields), [](const QWidget* w) { return isField(*w); });
    for (qsizetype i = 0; i < order.size(); ++i) {
        auto* button = qobject_cast<QPushButton*>(order[i]);
        if (!button)
            continue;
        const QWidget* frame = fieldsActedOn(*button, window, fields);
        const auto later = std::find_if(order.cbegin() + i + 1, order.cend(), [&](const QWidget* w) {
            return isField(*w) && frame->isAncestorOf(w);
        });
        const QString field = later != order.cend() ? nameOf(**later) : QString();
        const QString how = closesOrSaves(*button, enterPresses);
        if (how.isEmpty()) {
            button->setProperty(FieldAfterProperty, field);
            watchClicks(*button, window);
        } else if (!field.isEmpty()) {
            findings << QStringLiteral("Tab reaches %1 (%2) before the field %3").arg(nameOf(*button), how, field);
        }
    }
}

void checkKeyboard(QWidget& window, QStringList& findings)
{
    const QList<QWidget*> order = tabOrder(window);
    if (order.size() < 2)
        return;
    QPointer<QWidget> focused = window.focusWidget();
    QPointer<QWidget> active = QApplication::activeWindow();
    RecordingResponder quiet(RecordingResponder::BoxCheck::Unchecked);
    window.activateWindow();
    QApplication::processEvents();
    EnterPresses enterPresses;
    walkTabOrder(window, order, true, quiet, enterPresses, findings);
    walkTabOrder(window, order, false, quiet, enterPresses, findings);
    checkButtonsLast(window, order, enterPresses, findings);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    if (active && active != &window)
        active->activateWindow();
    QApplication::processEvents();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(noteQtsDefaults)

QStringList checkWindow(QWidget& window)
{
    QStringList findings;
    if (!window.isVisible())
        return {QStringLiteral("%1 is not shown").arg(nameOf(window))};
    if (window.isWindow())
        checkTitle(window, findings);
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // A child window (a modal form, a pop-up list) is checked on its own.
        if (widget->isWindow() || !widget->isVisibleTo(&window) || widget->width() <= 0 || widget->height() <= 0
            || insideChildWindow(*widget, window))
            continue;
        checkPlace(*widget, window, findings);
        checkContrast(*widget, findings);
        if (const auto* grid = qobject_cast<const QAbstractItemView*>(widget))
            checkColumnsFit(*grid, findings);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            checkLabel(*label, findings);
            checkLabelRoom(*label, findings);
        }
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(*button, findings);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            checkComboBox(*combo, findings);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(*group, findings);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            checkTabBar(*tabs, findings);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            checkHeader(*header, findings);
        else if (const auto* menu = qobject_cast<const QMenuBar*>(widget))
            checkMenuBar(*menu, findings);
    }
    checkKeyboard(window, findings);
    findings << checkNames(tabOrder(window));
    findings << checkPartsAreNoWindows(window);
    // Findings in full, where a test's own message would show them garbled.
    if (qEnvironmentVariableIsSet("JXW_WINDOWCHECK_TRACE")) {
        for (const QString& finding : std::as_const(findings))
            qWarning().noquote() << "window check:" << finding;
    }
    return findings;
}

QStringList checkMessageBox(const ui::MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = ui::makeMessageBox(request);
    return showAndCheckWindow(*box);
}

QStringList showAndCheckWindow(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {QStringLiteral("%1 was never shown").arg(nameOf(window))};
    QApplication::processEvents();
    return checkWindow(window);
}

