// The character test that the imports apply to free text fields, and the
// form of a file's lines checked on its bytes.

#include "ModImportacion.h"
#include "text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

TEST(ModImportacionTest, CadenaTodosTakesThePrintableCharactersButTheSeparators)
{
    const struct {
        QString texto;
        bool sinEnne;
        bool conEnne;
    } casos[] = {
        {QString(), true, true},
        {s("ABC 123-.,&()*+:;<=>?@[]"), true, true},
        {s("abc{}"), true, true},
        {s("A|B"), false, false},
        {s("A\\B"), false, false},
        {s("A/B"), false, false},
        {s("A\"B"), false, false},
        {s("O'NEIL"), false, false},
        {s("A^B"), false, false},
        {s("A_B"), false, false},
        {s("A`B"), false, false},
        {s("A~B"), false, false},
        {s("PEÑA"), false, true},
        {s("peña"), false, true},
        {s("¤¥"), false, true},
        {s("JOSÉ"), false, false},
        {s("A\tB"), false, false},
        {s("A\rB"), true, true},
        {s("漢"), false, false},
        // Blanks in front hide nothing at the end.
        {s("  AB  "), true, true},
        {s("  AB|"), false, false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ModImportacion::Cadena_Todos(caso.texto, false), caso.sinEnne) << caso.texto.toStdString();
        EXPECT_EQ(ModImportacion::Cadena_Todos(caso.texto, true), caso.conEnne) << caso.texto.toStdString();
    }
}

// The form of a line checked on its bytes gives the answer of the check on
// its decoded text, and the bytes kept by Recorta_Linea are those of the
// trimmed text, whatever blanks of the code page surround it.
TEST(ModImportacionTest, TheFormOfALineReadOnItsBytesIsThatOfItsDecodedText)
{
    struct Caso {
        QByteArray linea;
        bool correcta;    // alone in a file of three fields
        bool sigue;       // a further line can change the answer
    };
    const Caso casos[] = {
        {"a|b|c|", true, true},
        {"  a|b|c|\t ", true, true},
        {"a|b|c|\xa0", true, true},             // a no-break space closes it
        {"\xa0\ta|b|c|\r\x0b\x0c", true, true},
        {"a|b|c|\x85", false, false},           // an ellipsis, no blank
        {"a|b|c", false, false},
        {"a|b||c|", false, true},
        {"a|b|", false, true},
        {"", true, false},
        {" \t\xa0", true, false},
        {"\xa0|\xa0|\xa0|\xa0", true, true},
    };
    for (const Caso& caso : casos) {
        const QString texto = ansi::decode(caso.linea);
        ModImportacion::FormaDeLineas enBytes(3);
        ModImportacion::FormaDeLineas enTexto(3);
        EXPECT_EQ(enBytes.revisa(QByteArrayView(caso.linea)), caso.sigue) << caso.linea.toHex(' ').constData();
        EXPECT_EQ(enTexto.revisa(texto), caso.sigue) << caso.linea.toHex(' ').constData();
        EXPECT_EQ(enBytes.correcta(), caso.correcta) << caso.linea.toHex(' ').constData();
        EXPECT_EQ(enTexto.correcta(), caso.correcta) << caso.linea.toHex(' ').constData();
        EXPECT_EQ(ansi::decode(ModImportacion::Recorta_Linea(caso.linea).toByteArray()), texto.trimmed());
    }
    // Every byte of the code page, on either side of a field.
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray linea = QByteArray(1, char(byte)) + "a|" + QByteArray(1, char(byte));
        EXPECT_EQ(ansi::decode(ModImportacion::Recorta_Linea(linea).toByteArray()), ansi::decode(linea).trimmed())
            << byte;
    }
}

// The import file is found whatever the case of its name; a name there in
// several cases gives the first of the folder's listing in name order, and
// a folder of that name is not a file.
TEST(ModImportacionTest, BuscaArchivoFindsTheNameInAnyCase)
{
    struct Caso {
        QStringList archivos;
        QStringList carpetas;
        QString hallado;   // "" when none
    };
    const Caso casos[] = {
        {{s("C1.TXT"), s("otro.txt")}, {}, s("C1.TXT")},
        {{s("otro.txt")}, {}, QString()},
        {{}, {s("c1.txt")}, QString()},
        {{s("c1.txt"), s("C1.TXT"), s("C1.txt"), s("a.txt")}, {}, QString()},
    };
    for (const Caso& caso : casos) {
        QTemporaryDir carpeta;
        ASSERT_TRUE(carpeta.isValid());
        const QDir dir(carpeta.path());
        for (const QString& archivo : caso.archivos) {
            QFile nuevo(dir.filePath(archivo));
            ASSERT_TRUE(nuevo.open(QIODevice::WriteOnly));
        }
        for (const QString& subcarpeta : caso.carpetas)
            ASSERT_TRUE(dir.mkdir(subcarpeta));
        QString esperado = caso.hallado.isEmpty() ? QString() : dir.filePath(caso.hallado);
        if (caso.archivos.size() > 2) {
            for (const QString& presente : dir.entryList(QDir::Files | QDir::Hidden)) {
                if (presente.compare(s("c1.txt"), Qt::CaseInsensitive) == 0) {
                    esperado = dir.filePath(presente);
                    break;
                }
            }
        }
        EXPECT_EQ(ModImportacion::Busca_Archivo(carpeta.path(), s("c1.TXT")), esperado) << caso.archivos.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
