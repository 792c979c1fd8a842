// The character test that the imports apply to free text fields.

#include "ModImportacion.h"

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

} // namespace
