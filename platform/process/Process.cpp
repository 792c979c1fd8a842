#include "process/Process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace process {

namespace {

// Throws away the mouse and key input meant for the windows that were open
// when the wait began. Qt's own exclusion of user input only holds it back
// and replays it after the wait, so clicks made while a module ran would
// start commands once it ended. Windows opened during the wait (a message
// box refusing the close, say) still get their input; window events that
// are not input (painting, the close box) still reach every window.
class DescartaEntrada : public QObject {
public:
    DescartaEntrada()
    {
        if (const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            for (QWindow* window : app->topLevelWindows())
                bloqueadas_.insert(window);
            QCoreApplication::instance()->installEventFilter(this);
        }
    }
    ~DescartaEntrada() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }
    DescartaEntrada(const DescartaEntrada&) = delete;
    DescartaEntrada& operator=(const DescartaEntrada&) = delete;

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override
    {
        return Es_Entrada(evento->type()) && bloqueadas_.contains(Ventana_De(receptor));
    }

private:
    static bool Es_Entrada(QEvent::Type tipo)
    {
        switch (tipo) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
        }
    }

    static QObject* Ventana_De(QObject* receptor)
    {
        if (auto* widget = qobject_cast<QWidget*>(receptor))
            return widget->window()->windowHandle();
        return qobject_cast<QWindow*>(receptor);
    }

    QSet<QObject*> bloqueadas_;
};

} // namespace

Result runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    auto end = [&] {
        ended = true;
        loop.quit();
    };
    QObject::connect(&child, &QProcess::finished, &loop, end);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end();
    });

    child.start();
    // A start failure may already have been reported inside start().
    if (!ended) {
        const DescartaEntrada descarta;
        loop.exec();
    }

    if (child.error() == QProcess::FailedToStart)
        return {false, -1};
    if (child.exitStatus() == QProcess::CrashExit)
        return {true, -1};
    return {true, child.exitCode()};
}

} // namespace process
