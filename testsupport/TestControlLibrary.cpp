/*
 * Loads a control library from its file and drives its four exported entry points the way an
 * installer would. It registers the library, checks the registry entries, creates one control by
 * class id, checks that unloading is refused while that control lives, and unregisters. A missing
 * entry point or a failed load stops the check through ASSERT; every other step reports through
 * EXPECT.
 */
#include "TestControlLibrary.h"

#include "ocx/ControlRegistry.h"

#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

void Comprueba_Biblioteca_Control(const QString& archivo, const QString& idClase, const QString& nombreProgramatico,
                                  const char* propiedad)
{
    QLibrary biblioteca(archivo);
    ASSERT_TRUE(biblioteca.load()) << biblioteca.errorString().toStdString();
    // The entry points are looked up by name and cast to plain function types. A name the library
    // does not export resolves to null.
    auto registra = reinterpret_cast<int (*)()>(biblioteca.resolve("DllRegisterServer"));
    auto desregistra = reinterpret_cast<int (*)()>(biblioteca.resolve("DllUnregisterServer"));
    auto crea = reinterpret_cast<QWidget* (*)(const char*, QWidget*)>(biblioteca.resolve("DllGetClassObject"));
    auto puedeDescargar = reinterpret_cast<int (*)()>(biblioteca.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(registra && desregistra && crea && puedeDescargar);

    EXPECT_EQ(registra(), ocx::ResultOk);
    EXPECT_EQ(ocx::classIdOf(nombreProgramatico), idClase);
    EXPECT_EQ(ocx::libraryOf(idClase), QFileInfo(archivo).absoluteFilePath());

    EXPECT_EQ(crea("{00000000-0000-0000-0000-000000000000}", nullptr), nullptr);
    {
        // The id is passed lower-cased, so the creation lookup must match ids regardless of case.
        std::unique_ptr<QWidget> control(crea(idClase.toLower().toLatin1().constData(), nullptr));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->metaObject()->indexOfProperty(propiedad) >= 0) << propiedad;
        // The library must refuse to unload while the control it created still exists. Once the
        // scope ends and the control is destroyed, it must allow it.
        EXPECT_EQ(puedeDescargar(), ocx::ResultFalse);
    }
    EXPECT_EQ(puedeDescargar(), ocx::ResultOk);

    EXPECT_EQ(desregistra(), ocx::ResultOk);
    // After unregistering, both lookups must come back empty.
    EXPECT_EQ(ocx::classIdOf(nombreProgramatico), QString());
    EXPECT_EQ(ocx::libraryOf(idClase), QString());
    biblioteca.unload();
}
