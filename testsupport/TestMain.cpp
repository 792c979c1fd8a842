// GoogleTest inside a Qt application: window tests need a QApplication, and
// every test runs on the offscreen platform unless told otherwise. Each test
// program keeps its own window registry, so the windows one program
// publishes (a shell's main window, say) are never seen by another test
// program running at the same time.

#include "ui/Application.h"
#include "ui/BoxKeys.h"
#include "window/WindowRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A headless CI session has no runtime folder; give Qt a private one.
    QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toLocal8Bit());
    ui::Application app(argc, argv);
    // The windows are checked in the font the programs draw them with.
    ui::prepareApplication();
    // Tests answer their boxes at once; those of the box's keys rule set
    // the reaction time themselves.
    ui::setBoxReaction(0);
    QTemporaryDir registry;
    window::setRegistryFolderForTests(registry.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
