#include "WindowCheck.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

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
    if (width > area.width())
        findings << cut(label, text, width, area.width(), "width");
    const int height = int(text.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing() - metrics.leading();
    if (height > area.height())
        findings << cut(label, text, height, area.height(), "height");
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
    // Data that a list carries after a long run of blanks is pushed out of
    // view on purpose; the text before it must show whole.
    static const QRegularExpression hiddenTail(QStringLiteral(" {4,}.*$"));
    for (int i = 0; i < combo.count(); ++i) {
        const QString text = combo.itemText(i).remove(hiddenTail);
        const int width = metrics.horizontalAdvance(text);
        if (width > field.width())
            findings << cut(combo, text, width, field.width(), "width");
    }
    if (metrics.height() > field.height())
        findings << cut(combo, combo.currentText(), metrics.height(), field.height(), "height");
}

void checkGroupBox(const QGroupBox& group, QStringList& findings)
{
    if (group.title().isEmpty())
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

void checkHeader(const QHeaderView& header, QStringList& findings)
{
    const QAbstractItemModel* model = header.model();
    if (!model || header.orientation() != Qt::Horizontal || header.isHidden())
        return;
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
            findings << QStringLiteral("%1 cuts column \"%2\": needs %3 px, has %4")
                            .arg(nameOf(*header.parentWidget()), text, QString::number(width),
                                 QString::number(header.sectionSize(section)));
    }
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

} // namespace

QStringList checkWindow(QWidget& window)
{
    QStringList findings;
    if (!window.isVisible())
        return {QStringLiteral("%1 is not shown").arg(nameOf(window))};
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        // A child window (a modal form, a pop-up list) is checked on its own.
        if (widget->isWindow() || !widget->isVisibleTo(&window) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        bool insideChildWindow = false;
        for (const QWidget* parent = widget->parentWidget(); parent && parent != &window; parent = parent->parentWidget())
            insideChildWindow = insideChildWindow || parent->isWindow();
        if (insideChildWindow)
            continue;
        checkPlace(*widget, window, findings);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, findings);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(*button, findings);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            checkComboBox(*combo, findings);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(*group, findings);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            checkTabBar(*tabs, findings);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(*header, findings);
        else if (const auto* menu = qobject_cast<const QMenuBar*>(widget))
            checkMenuBar(*menu, findings);
    }
    return findings;
}

QStringList showAndCheckWindow(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {QStringLiteral("%1 was never shown").arg(nameOf(window))};
    QApplication::processEvents();
    return checkWindow(window);
}
