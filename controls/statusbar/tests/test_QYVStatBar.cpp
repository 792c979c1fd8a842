// The library's entry points, called as an installer calls them: from the
// built library, loaded by its file.

#include "BarradeEstadoQYV.h"
#include "QYVStatBar.h"
#include "TestInstallation.h"
#include "registry/ControlRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(QYVStatBar, RegistersAndUnregistersTheBuiltLibrary)
{
    TestInstallation instalacion;
    QLibrary biblioteca(QStringLiteral(CONTROL_LIBRARY_FILE));
    ASSERT_TRUE(biblioteca.load()) << biblioteca.errorString().toStdString();
    auto registra = reinterpret_cast<int (*)()>(biblioteca.resolve("DllRegisterServer"));
    auto desregistra = reinterpret_cast<int (*)()>(biblioteca.resolve("DllUnregisterServer"));
    auto crea = reinterpret_cast<QWidget* (*)(const char*, QWidget*)>(biblioteca.resolve("DllGetClassObject"));
    auto puedeDescargar = reinterpret_cast<int (*)()>(biblioteca.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(registra && desregistra && crea && puedeDescargar);

    EXPECT_EQ(registra(), registry::ResultOk);
    EXPECT_EQ(registry::classIdOf(u"QYVStatBar.BarradeEstadoQYV"_s), u"{8EA010DC-5320-11D4-B366-005004D077B1}"_s);
    EXPECT_EQ(registry::libraryOf(QYVStatBar::IdClase),
              QFileInfo(QStringLiteral(CONTROL_LIBRARY_FILE)).absoluteFilePath());

    EXPECT_EQ(crea("{00000000-0000-0000-0000-000000000000}", nullptr), nullptr);
    {
        std::unique_ptr<QWidget> control(crea("{8ea010dc-5320-11d4-b366-005004d077b1}", nullptr));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->setProperty("NumDoc", u"20601234567"_s));
        EXPECT_EQ(puedeDescargar(), registry::ResultFalse);
    }
    EXPECT_EQ(puedeDescargar(), registry::ResultOk);

    EXPECT_EQ(desregistra(), registry::ResultOk);
    EXPECT_EQ(registry::classIdOf(QYVStatBar::NombreProgramatico), QString());
    biblioteca.unload();
}

TEST(QYVStatBar, RegistrationReportsAnUnwritableRegistry)
{
    TestInstallation instalacion;
    ASSERT_TRUE(QDir(instalacion.windowsFolder()).mkdir(registry::ArchivoRegistro));
    EXPECT_EQ(DllRegisterServer(), registry::ResultClassError);
}

} // namespace
