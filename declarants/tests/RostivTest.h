#pragma once
// What the declarant register's tests share: a fresh installation with the
// administrator logged in, the boxes answered, and the rows a test needs.

#include "ContextoRostiv.h"
#include "RecordingResponder.h"
#include "TestInstallation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

inline QString s(const char* text) { return QString::fromUtf8(text); }

// A catalogue row's Funcion: blanks with the pieces at their 1-based positions.
inline QString funcion(std::initializer_list<std::pair<int, const char*>> pieces)
{
    QString text(130, QLatin1Char(' '));
    for (const auto& [position, piece] : pieces) {
        const QString value = s(piece);
        text.replace(position - 1, value.size(), value);
    }
    return text;
}

class RostivTest : public ::testing::Test {
protected:
    RostivTest()
    {
        installation.prepare(contexto, s("TRUVELOK"));
        contexto.bConectado = true;
    }

    void usuario(const char* nombre, int tipo)
    {
        contexto.Conexion.execute(s("INSERT INTO CLAVES (Usuario, Clave, Tipo, Disponible) VALUES (?, 'x', ?, 1)"),
                                  {s(nombre), tipo});
    }

    void empresa(int tipo, const char* numero, const char* usuario, const char* nombre)
    {
        contexto.Conexion.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Apellido_p, Apellido_m, "
                                    "Nombre_1, Tipo_ingreso) VALUES (?, ?, ?, ?, '', '', '', 1)"),
                                  {tipo, s(numero), s(usuario), s(nombre)});
    }

    void persona(int tipo, const char* numero, const char* usuario, const char* paterno, const char* materno,
                 const char* nombres)
    {
        contexto.Conexion.execute(s("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Apellido_p, Apellido_m, "
                                    "Nombre_1, Tipo_ingreso) VALUES (?, ?, ?, ?, ?, ?, ?, 2)"),
                                  {tipo, s(numero), s(usuario),
                                   s(paterno) + QLatin1Char(' ') + s(materno) + s(", ") + s(nombres), s(paterno),
                                   s(materno), s(nombres)});
    }

    // Replaces catalogue 044 with the test's own document types.
    void tiposDocumento(std::initializer_list<std::pair<const char*, QString>> tipos)
    {
        contexto.Conexion.execute(s("DELETE FROM PARAM WHERE Numero = '044'"));
        for (const auto& [codigo, texto] : tipos)
            contexto.Conexion.execute(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) "
                                        "VALUES ('044', ?, ?, '')"),
                                      {s(codigo), texto});
    }

    db::Recordset declarante(const char* numero)
    {
        return contexto.Conexion.query(s("SELECT * FROM CONT WHERE Doc_id_d = ?"), {s(numero)});
    }

    int cuenta(const QString& tabla)
    {
        return contexto.Conexion.scalar(s("SELECT count(*) FROM ") + tabla).toInt();
    }

    QString mensaje(int codigo)
    {
        return contexto.Conexion
            .scalar(s("SELECT DescError FROM ERROR WHERE CodError = ?"), {QString::number(codigo).rightJustified(4, u'0')})
            .toString();
    }

    QStringList textos() const
    {
        QStringList list;
        for (const ui::MessageBoxRequest& box : responder.boxes())
            list << box.text;
        return list;
    }

    // Shows the window and waits until it is the active one, as the user sees
    // it. (A dialog counts as active for Qt while its parent is, so the wait
    // asks for the window itself.)
    static void muestra(QWidget& ventana)
    {
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&ventana] { return QApplication::activeWindow() == &ventana; }));
    }

    // Types the text key by key, as the keyboard would: any Latin-1 character.
    static void teclea(QWidget* campo, const QString& texto)
    {
        for (const QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }

    // Clicks an option where its indicator is, not in the blank beside its text.
    static void elige(QAbstractButton* opcion)
    {
        const int medio = opcion->height() / 2;
        QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(medio, medio));
    }

    template <typename T>
    static T* control(const QWidget& ventana, const char* nombre)
    {
        T* found = ventana.findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(found, nullptr) << nombre;
        return found;
    }

    TestInstallation installation;
    ContextoRostiv contexto;
    RecordingResponder responder;
};
