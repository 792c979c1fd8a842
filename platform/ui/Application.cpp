#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

namespace {

// 8 points at 96 dots per inch are 11 pixels of em height.
constexpr int FontPixels = 11;

} // namespace

QFont applicationFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(FontPixels);
    return font;
}

void prepareApplication()
{
    QApplication::setFont(applicationFont());
    // Owned by the application: the translations live as long as it does.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace ui
