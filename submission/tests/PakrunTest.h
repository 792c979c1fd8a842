/*
 * Google Test fixture base that prepares a fresh installation into contexto, logs a user in and
 * marks the context connected. Helpers insert single rows into CLAVES, CONT, CAB and PARAM,
 * filling the columns tests do not vary with fixed values. control<T> finds a child widget by
 * object name.
 */
#pragma once
// What the submission preparer's tests share: a fresh installation with a
// user logged in, the boxes answered, and the rows a test needs.

#include "ContextoPakrun.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// UTF-8, so accented literals reach the database and widgets intact.
inline QString s(const char* text) { return QString::fromUtf8(text); }

class PakrunTest : public ::testing::Test {
protected:
    PakrunTest()
    {
        installation.prepare(contexto, s("TRUVELOK"));
        // Set after prepare, so the fixture always starts connected.
        contexto.bConectado = true;
    }

    void usuario(const char* nombre, int tipo)
    {
        contexto.Conexion.execute(s("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, 'x', ?, 1)"),
                                  {s(nombre), tipo});
    }

    void declarante(int tipo, const char* numero, const char* usuario, const char* nombre)
    {
        // Blank name parts and Tipo_ingreso 2 for every declarant; only Nombre varies.
        contexto.Conexion.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Apellido_p, Apellido_m, "
                                    "Nombre_1, Tipo_ingreso) VALUES (?, ?, ?, ?, '', '', '', 2)"),
                                  {tipo, s(numero), s(usuario), s(nombre)});
    }

    void declaracion(int tipo, const char* numero, const char* periodo, int estado, const char* formulario = "0463")
    {
        // Semana is always 0; the form defaults to "0463".
        contexto.Conexion.execute(s("INSERT INTO CAB (Tip_doc_d, Doc_id_d, Periodo, Formulario, Semana, Estado) "
                                    "VALUES (?, ?, ?, ?, 0, ?)"),
                                  {tipo, s(numero), s(periodo), s(formulario), estado});
    }

    void catalogo(const char* numero, const char* argumento, const char* funcion)
    {
        contexto.Conexion.execute(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')"),
                                  {s(numero), s(argumento), s(funcion)});
    }

    template <typename T>
    static T* control(const QWidget& ventana, const char* nombre)
    {
        // EXPECT rather than ASSERT: a missing control is recorded, and the caller receives
        // nullptr while the test goes on.
        T* found = ventana.findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(found, nullptr) << nombre;
        return found;
    }

    TestInstallation installation;
    ContextoPakrun contexto;
    RecordingResponder responder;
};
