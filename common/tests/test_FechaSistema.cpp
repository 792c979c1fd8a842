// The check that a typed date does not lie after today.

#include "ModGen01.h"
#include "clock/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidaFechaSistema, ComparesYearThenMonthThenDayWithToday)
{
    sysclock::setForTests([] { return QDateTime(QDate(2010, 6, 15), QTime(9, 0)); });
    const struct {
        const char* fecha;
        bool valida;
    } casos[] = {
        {"15/06/2010", true},  {"16/06/2010", false}, {"14/06/2010", true}, {"01/07/2010", false},
        {"31/05/2010", true},  {"01/01/2011", false}, {"31/12/2009", true},
        // Only the fields count: a day that does not exist still compares.
        {"31/06/2010", false}, {"30/02/2010", true},  {"99/05/2010", true},
        // A part that is not plain digits counts by its numeric value.
        {"1x/06/2010", true}, {" 7/06/2010", true}, {"16/ 6/2010", false}, {"15/06/201", true}, {"15/06", true},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(ModGen01::Valida_Fecha_Sistema(QString::fromLatin1(caso.fecha)), caso.valida) << caso.fecha;
    sysclock::setForTests({});
}

} // namespace
