// A fresh installation after its first update: the seeded and the
// delivered catalogues are there together, and the lists fill from them.

#include "Actualizacion.h"

#include "Catalogos.h"

#include <QComboBox>

namespace {

class Instalacion : public Actualizacion {
protected:
    // Every test in this suite starts after one full update run.
    void SetUp() override { corre(); }
};

TEST_F(Instalacion, FirstRunShowsNothing)
{
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

TEST_F(Instalacion, SeededAndDeliveredCataloguesHoldTheirRows)
{
    // Each count is a lower bound, since EXPECT_GE passes when a catalogue has more rows.
    const struct {
        const char* numero;
        int filas;   // at least
    } catalogos[] = {{"004", 37}, {"044", 8},  {"233", 45}, {"313", 3},   {"404", 17}, {"500", 2}, {"501", 2},
                     {"502", 3},  {"503", 3},  {"504", 5},  {"505", 6},   {"506", 16}, {"507", 13}, {"508", 20},
                     {"509", 4},  {"510", 240}, {"511", 3}, {"512", 90},  {"856", 1},  {"880", 1}, {"944", 75},
                     {"981", 1},  {"992", 1},  {"996", 24}, {"998", 3},   {"999", 8}};
    for (const auto& catalogo : catalogos) {
        // SCOPED_TRACE tags any failure with the catalogue number, because the loop alone would
        // not show which one failed.
        SCOPED_TRACE(catalogo.numero);
        EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE Numero = ?"),
                         {QString::fromLatin1(catalogo.numero)}),
                  catalogo.filas);
    }
}

TEST_F(Instalacion, DeliveredRowsKeepTheLayoutsTheirReadersUse)
{
    // The RUC: 11 digits exactly, short name "RUC".
    const QString ruc = funcion(QStringLiteral("044"), QStringLiteral("6"));
    // The value has fixed positions and mid() counts from 0, so this reads characters 32 to 43 and
    // trims the padding.
    EXPECT_EQ(ruc.mid(31, 12).trimmed(), QStringLiteral("RUC"));
    EXPECT_EQ(ruc.mid(45, 2), QStringLiteral("11"));
    EXPECT_EQ(ruc.mid(129, 1), QStringLiteral("1"));
    // Customs and non-domiciled vouchers belong to the imports.
    EXPECT_EQ(funcion(QStringLiteral("233"), QStringLiteral("50")).mid(80), QStringLiteral("02"));
    EXPECT_EQ(funcion(QStringLiteral("233"), QStringLiteral("01")).mid(80), QStringLiteral("01"));
    EXPECT_EQ(funcion(QStringLiteral("992"), QStringLiteral("0463")), QStringLiteral("2"));
    EXPECT_EQ(funcion(QStringLiteral("510"), QStringLiteral("PE")), QStringLiteral("PERU"));
    // Declarant tables that the backup and the deletions need.
    EXPECT_EQ(funcion(QStringLiteral("996"), QStringLiteral("02")).left(16), QStringLiteral("CONT           R"));
    EXPECT_EQ(funcion(QStringLiteral("996"), QStringLiteral("01")).left(16), QStringLiteral("CLAVES         U"));
}

TEST_F(Instalacion, ListsFillFromTheCatalogues)
{
    ProgramContext context;
    prepara(context);
    QComboBox monedas;
    QComboBox aduanas;
    QComboBox bancos;

    // Each call passes a catalogue number, an empty extra filter, and then 20, 1 and false as the
    // call expects them.
    ModFuncionesGenerales::Carga_Combo_Param(context, monedas, QStringLiteral("313"), {}, 20, 1, false);
    ModFuncionesGenerales::Carga_Combo_Param(context, aduanas, QStringLiteral("508"), {}, 40, 1, false);
    // The extra filter is an SQL fragment with its bound value. It keeps only rows whose 60th
    // character of Funcion is '1', since substr counts from 1.
    ModFuncionesGenerales::Carga_Combo_Param(context, bancos, QStringLiteral("004"),
                                             {QStringLiteral(" AND substr(Funcion, 60, 1) = ?"), {QStringLiteral("1")}},
                                             35, 1, false);

    ASSERT_EQ(monedas.count(), 3);
    // The expected order puts 9 between 1 and 2, so the list does not follow the code order.
    EXPECT_EQ(monedas.itemText(0), QStringLiteral("1       NUEVOS SOLES (PEN)"));
    EXPECT_EQ(monedas.itemText(1), QStringLiteral("9       OTRAS MONEDAS"));
    EXPECT_EQ(monedas.itemText(2), QStringLiteral("2       US DOLARES (USD)"));
    EXPECT_EQ(aduanas.count(), 22);
    EXPECT_TRUE(aduanas.findText(QStringLiteral("118     MARITIMA DEL CALLAO")) >= 0);
    // Seeded and delivered banks together; the header row and closed banks stay out.
    EXPECT_GE(bancos.findText(QStringLiteral("09      SCOTIABANK"), Qt::MatchStartsWith), 0);
    EXPECT_GE(bancos.findText(QStringLiteral("02      BANCO DE CREDITO DEL PERU"), Qt::MatchStartsWith), 0);
    EXPECT_EQ(bancos.findText(QStringLiteral("00"), Qt::MatchStartsWith), -1);
    EXPECT_EQ(bancos.findText(QStringLiteral("26"), Qt::MatchStartsWith), -1);
}

} // namespace
