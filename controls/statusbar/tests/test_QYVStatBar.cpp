// The library's entry points, called as an installer calls them: from the
// built library, loaded by its file.

#include "QYVStatBar.h"
#include "TestControlLibrary.h"
#include "TestInstallation.h"
#include "ocx/ControlRegistry.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(QYVStatBar, RegistersAndUnregistersTheBuiltLibrary)
{
    TestInstallation instalacion;
    Comprueba_Biblioteca_Control(QStringLiteral(CONTROL_LIBRARY_FILE),
                                 QStringLiteral("{8EA010DC-5320-11D4-B366-005004D077B1}"),
                                 QStringLiteral("QYVStatBar.BarradeEstadoQYV"), "NumDoc");
}

TEST(QYVStatBar, RegistrationReportsAnUnwritableRegistry)
{
    TestInstallation instalacion;
    ASSERT_TRUE(QDir(instalacion.windowsFolder()).mkdir(ocx::ArchivoRegistro));
    EXPECT_EQ(DllRegisterServer(), ocx::ResultClassError);
}

} // namespace
