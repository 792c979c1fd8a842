// The utility component: widths, dates, key filters and text tests as the
// windows and imports rely on them.

#include "RecordingResponder.h"
#include "Utilidades.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Feeds fixed inputs to the Utilidades text, date, key, code and file helpers and compares each
// result with the expected value. Most groups are parameterised tables, where each row holds one
// input and the expected answer of every helper that shares it, so a failure names its input. `s`
// converts UTF-8 literals, so accented names and non-ASCII digits reach the helpers as real
// characters. Only the message test needs a recording responder, which captures the box instead of
// showing it.
QString s(const char* text) { return QString::fromUtf8(text); }

// The Windows-1252 codes of a few keys.
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int CtrlV = 22;
constexpr int EnieMayuscula = 209;
constexpr int EnieMinuscula = 241;

// Ajusta_Ancho always yields exactly the width. A shorter text is padded with spaces on the right,
// and a longer one is cut from its right end, so "ABCDEFG" at 5 keeps "ABCDE". A null string
// becomes all spaces, and width 0 gives an empty string.
TEST(Utilidades, AjustaAnchoPadsOrCuts)
{
    EXPECT_EQ(Utilidades::Ajusta_Ancho(s("ABC"), 5), s("ABC  "));
    EXPECT_EQ(Utilidades::Ajusta_Ancho(s("ABCDEFG"), 5), s("ABCDE"));
    EXPECT_EQ(Utilidades::Ajusta_Ancho(QString(), 3), s("   "));
    EXPECT_EQ(Utilidades::Ajusta_Ancho(s("ABC"), 0), QString());
}

// The backup's declarant list reads the type code from an entry's end.
TEST(Utilidades, FormatoAnchoAlignsOnTheRight)
{
    // Formato_Ancho aligns to the right instead: 29 spaces plus "6" make 30. A text longer than
    // the width loses its leftmost characters, so "123456789" at 8 keeps "23456789".
    EXPECT_EQ(Utilidades::Formato_Ancho(s("6"), 30), QString(29, QLatin1Char(' ')) + s("6"));
    EXPECT_EQ(Utilidades::Formato_Ancho(s("1234567"), 8), s(" 1234567"));
    EXPECT_EQ(Utilidades::Formato_Ancho(s("123456789"), 8), s("23456789"));
}

TEST(Utilidades, RellenaFillsUpToTheWidthAndKeepsLongerTexts)
{
    // The Rellena helpers never cut: a text already at or past the width comes back unchanged, as
    // "1234567" at 4 does. A fill equal to the content still stops at the width, so "X" filled
    // with "X" to 20 gives exactly 20, and a null fill on the right pads with spaces.
    EXPECT_EQ(Utilidades::Rellena_Izquierda(s("45"), 6, s("0")), s("000045"));
    EXPECT_EQ(Utilidades::Rellena_Izquierda(s("7"), 2, s("0")), s("07"));
    EXPECT_EQ(Utilidades::Rellena_Izquierda(s("12"), 2, s("0")), s("12"));
    EXPECT_EQ(Utilidades::Rellena_Izquierda(s("X"), 20, s("X")), QString(20, QLatin1Char('X')));
    EXPECT_EQ(Utilidades::Rellena_Izquierda(QString(), 4, s("0")), s("0000"));
    EXPECT_EQ(Utilidades::Rellena_Izquierda(s("1234567"), 4, s("0")), s("1234567"));
    EXPECT_EQ(Utilidades::Rellena_Derecha(s("PE"), 4, s(" ")), s("PE  "));
    EXPECT_EQ(Utilidades::Rellena_Derecha(QString(), 3, s("_")), s("___"));
    EXPECT_EQ(Utilidades::Rellena_Derecha(s("ABCDEFGHIJ"), 8, s(" ")), s("ABCDEFGHIJ"));
    EXPECT_EQ(Utilidades::Rellena_Derecha(s("A"), 3, QString()), s("A  "));
}

// One date and whether it must fall between 01/01/1850 and 01/01/2500, both bounds included.
struct DateCase {
    const char* date;
    bool inRange;
};

class FechaEnRango : public ::testing::TestWithParam<DateCase> {};

TEST_P(FechaEnRango, AcceptsRealDatesWithinTheBounds)
{
    EXPECT_EQ(Utilidades::Fecha_En_Rango(s(GetParam().date), s("01/01/1850"), s("01/01/2500")), GetParam().inRange)
        << GetParam().date;
}

// The rows cover both bounds and the day past each, 29 February in a leap and a common year, dates
// without leading zeros, other separators, the empty mask and non-ASCII digits. A trailing newline
// passes while a trailing space fails; a change to the date check must keep both outcomes.
INSTANTIATE_TEST_SUITE_P(Dates, FechaEnRango, ::testing::Values(
    DateCase{"15/03/2018", true},
    DateCase{"01/01/1850", true},
    DateCase{"01/01/2500", true},
    DateCase{"29/02/2020", true},
    DateCase{"31/12/1849", false},
    DateCase{"02/01/2500", false},
    DateCase{"31/02/2018", false},
    DateCase{"29/02/2019", false},
    DateCase{"__/__/____", false},
    DateCase{"", false},
    DateCase{"5/3/2018", false},
    DateCase{"2018-03-15", false},
    DateCase{"15/03/2018\n", true},
    DateCase{"15/03/2018 ", false},
    DateCase{"15.03.2018", false},
    DateCase{"١٥/03/2018", false}));

TEST(Utilidades, FechaEnRangoRefusesAnInvalidBound)
{
    // An impossible bound, 31/02/2000, makes the check fail even for a date plainly inside the
    // range.
    EXPECT_FALSE(Utilidades::Fecha_En_Rango(s("15/03/2018"), s("31/02/2000"), s("01/01/2500")));
}

TEST(Utilidades, PeriodoEnRangoComparesMonths)
{
    // Periods are MM/YYYY, checked from the lower bound through the month of `today`. With today
    // in May 2024, "05/2024" passes and "06/2024" fails, and "10/1993" itself passes. Month 13 and
    // the mask fail.
    const QString today = s("12/05/2024");
    EXPECT_TRUE(Utilidades::Periodo_En_Rango(s("10/1993"), s("10/1993"), today));
    EXPECT_TRUE(Utilidades::Periodo_En_Rango(s("05/2024"), s("10/1993"), today));
    EXPECT_FALSE(Utilidades::Periodo_En_Rango(s("09/1993"), s("10/1993"), today));
    EXPECT_FALSE(Utilidades::Periodo_En_Rango(s("06/2024"), s("10/1993"), today));
    EXPECT_FALSE(Utilidades::Periodo_En_Rango(s("13/2000"), s("10/1993"), today));
    EXPECT_FALSE(Utilidades::Periodo_En_Rango(s("__/____"), s("10/1993"), today));
}

// One key code and what each filter returns for it: the key itself when kept, 0 when dropped.
struct KeyCase {
    int key;
    int numero;        // Filtra_Numero without the point
    int numeroPunto;   // Filtra_Numero with the point
    int alfanumerico;
    int nombre;
};

class KeyFilters : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilters, KeepOrDropTheKey)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(Utilidades::Filtra_Numero(c.key), c.numero);
    EXPECT_EQ(Utilidades::Filtra_Numero(c.key, true), c.numeroPunto);
    EXPECT_EQ(Utilidades::Filtra_Alfanumerico(c.key), c.alfanumerico);
    EXPECT_EQ(Utilidades::Filtra_Nombre(c.key), c.nombre);
}

// Digits pass every filter. The point passes only the number filter with the point and the name
// filter, and letters pass the alphanumeric and name filters. Ñ, space, apostrophe, ampersand and
// hyphen pass only the name filter. Backspace and Enter pass all four, while Ctrl+V (22) is
// dropped by all four.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFilters, ::testing::Values(
    KeyCase{'7', '7', '7', '7', '7'},
    KeyCase{'.', 0, '.', 0, '.'},
    KeyCase{'A', 0, 0, 'A', 'A'},
    KeyCase{'z', 0, 0, 'z', 'z'},
    KeyCase{EnieMayuscula, 0, 0, 0, EnieMayuscula},
    KeyCase{' ', 0, 0, 0, ' '},
    KeyCase{'\'', 0, 0, 0, '\''},
    KeyCase{'&', 0, 0, 0, '&'},
    KeyCase{'-', 0, 0, 0, '-'},
    KeyCase{'*', 0, 0, 0, 0},
    KeyCase{'|', 0, 0, 0, 0},
    KeyCase{Backspace, Backspace, Backspace, Backspace, Backspace},
    KeyCase{Enter, Enter, Enter, Enter, Enter},
    KeyCase{CtrlV, 0, 0, 0, 0}));

TEST(Utilidades, MayusculaTeclaRaisesLettersOnly)
{
    // Only letters change. 241 becomes 209 and 225 becomes 193, the same 32 offset as ASCII, while
    // digits, control keys and 181, which has no upper-case partner, come back as given.
    EXPECT_EQ(Utilidades::Mayuscula_Tecla('a'), 'A');
    EXPECT_EQ(Utilidades::Mayuscula_Tecla('A'), 'A');
    EXPECT_EQ(Utilidades::Mayuscula_Tecla(EnieMinuscula), EnieMayuscula);
    EXPECT_EQ(Utilidades::Mayuscula_Tecla(225), 193);   // á -> Á
    EXPECT_EQ(Utilidades::Mayuscula_Tecla('5'), '5');
    EXPECT_EQ(Utilidades::Mayuscula_Tecla(Backspace), Backspace);
    EXPECT_EQ(Utilidades::Mayuscula_Tecla(181), 181);   // µ has no upper case in the code page
}

// The text and each helper's expected answer; Es_Numero and Valida_Caracteres share one column
// because every row expects them to agree.
struct TextCase {
    const char* text;
    bool esNumero;        // Es_Numero and Valida_Caracteres
    bool esAlfanumerico;
    bool validaTexto;
};

class TextTests : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTests, AcceptTheirCharacterClass)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(Utilidades::Es_Numero(s(c.text)), c.esNumero);
    EXPECT_EQ(Utilidades::Valida_Caracteres(s(c.text)), c.esNumero);
    EXPECT_EQ(Utilidades::Es_Alfanumerico(s(c.text)), c.esAlfanumerico);
    EXPECT_EQ(Utilidades::Valida_Texto(s(c.text)), c.validaTexto);
}

// Only pure digit strings count as numbers, 20 digits included. Es_Alfanumerico also accepts
// points, hyphens, commas, spaces, apostrophes, ampersands and accented letters, but refuses '|',
// '%' and the empty text. Valida_Texto refuses Ñ and É yet accepts the empty text.
INSTANTIATE_TEST_SUITE_P(Texts, TextTests, ::testing::Values(
    TextCase{"20180315", true, true, true},
    TextCase{"00000000000000000012", true, true, true},
    TextCase{"E001", false, true, true},
    TextCase{"12.5", false, true, true},
    TextCase{"-5", false, true, true},
    TextCase{"COMERCIAL LOS ANDES S.A.C.", false, true, true},
    TextCase{"D'ARCY & HIJOS, E.I.R.L.", false, true, true},
    TextCase{"MUÑOZ", false, true, false},
    TextCase{"JOSÉ", false, true, false},
    TextCase{"A|B", false, false, false},
    TextCase{"50%", false, false, false},
    TextCase{"", false, false, true}));

TEST(Utilidades, NormalizaTextoMakesAnEnieAcceptable)
{
    // Ñ becomes N and ñ becomes n with the rest kept, so a name Valida_Texto refused above, MUÑOZ,
    // passes once normalised.
    const QString normal = Utilidades::Normaliza_Texto(s("MUÑOZ Y NUÑEZ ñ"));
    EXPECT_EQ(normal, s("MUNOZ Y NUNEZ n"));
    EXPECT_TRUE(Utilidades::Valida_Texto(normal));
}

TEST(Utilidades, ValidaCodigoWantsTwoUpperCaseLetters)
{
    // Exactly two characters, both upper-case letters: lower case, a digit, a third letter or a
    // null string fail.
    EXPECT_TRUE(Utilidades::Valida_Codigo(s("PE")));
    EXPECT_TRUE(Utilidades::Valida_Codigo(s("US")));
    EXPECT_FALSE(Utilidades::Valida_Codigo(s("pe")));
    EXPECT_FALSE(Utilidades::Valida_Codigo(s("P1")));
    EXPECT_FALSE(Utilidades::Valida_Codigo(s("PER")));
    EXPECT_FALSE(Utilidades::Valida_Codigo(QString()));
}

struct RucCase {
    const char* ruc;
    bool valid;
};

class ValidaRuc : public ::testing::TestWithParam<RucCase> {};

TEST_P(ValidaRuc, ChecksTheLastDigit)
{
    EXPECT_EQ(Utilidades::Valida_Ruc(s(GetParam().ruc)), GetParam().valid) << GetParam().ruc;
}

// Only 11 digits whose last one matches the check computed from the first ten pass. Ten or twelve
// digits, a letter, a leading space or an empty text fail.
INSTANTIATE_TEST_SUITE_P(Rucs, ValidaRuc, ::testing::Values(
    RucCase{"20123456786", true},
    RucCase{"20123456789", false},
    RucCase{"20100070970", true},    // 11 - (89 mod 11) = 10 gives 0
    RucCase{"20100000131", true},    // 11 - (22 mod 11) = 11 gives 1
    RucCase{"10000000006", true},
    RucCase{"10000000001", false},
    RucCase{"2012345678", false},
    RucCase{"201234567861", false},
    RucCase{"2012345678A", false},
    RucCase{" 20123456786", false},
    RucCase{"", false}));

TEST(Utilidades, GeneraCodigoAddsOneDigitDeterministically)
{
    // One check digit is appended, so 7 digits give 8 and 17 give 18. The same input always yields
    // the same code, and changing one digit changes it.
    const QString control = Utilidades::Genera_Codigo(s("1234567"));
    EXPECT_EQ(control.size(), 8);
    EXPECT_TRUE(Utilidades::Es_Numero(control));
    EXPECT_EQ(control, Utilidades::Genera_Codigo(s("1234567")));
    EXPECT_NE(control, Utilidades::Genera_Codigo(s("1234568")));
    EXPECT_EQ(Utilidades::Genera_Codigo(s("00000000000000000")).size(), 18);
    // Digit by digit: (d + 7 i) mod 10, then (sum of i d) mod 10.
    EXPECT_EQ(Utilidades::Genera_Codigo(s("000")), s("7410"));
    // For "123" the mapped digits are 8, (2+14) mod 10 = 6 and (3+21) mod 10 = 4. The check is
    // (1·1 + 2·2 + 3·3) mod 10 = 4, giving "8644", so the check sums the input digits, not the
    // mapped ones.
    EXPECT_EQ(Utilidades::Genera_Codigo(s("123")), s("8644"));
}

TEST(Utilidades, ExisteArchivoSeesFilesOnly)
{
    QTemporaryDir dir;
    // QTemporaryDir removes its folder when the test ends. The file is created empty only after
    // the first check, so the same path is seen first absent, then present. A folder and a null
    // path both count as no file.
    const QString path = dir.filePath(QStringLiteral("REPORTE.PRN"));
    EXPECT_FALSE(Utilidades::Existe_Archivo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(Utilidades::Existe_Archivo(path));
    EXPECT_FALSE(Utilidades::Existe_Archivo(dir.path()));
    EXPECT_FALSE(Utilidades::Existe_Archivo(QString()));
}

TEST(Utilidades, MuestraMensajeShowsThePromptUnderTheTitle)
{
    // Created before the call so the box lands in it, letting the test read its text, title and
    // buttons.
    RecordingResponder responder;
    Utilidades::Muestra_Mensaje(s("Debe seleccionar algún anexo"), s("Error"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().constFirst().text, s("Debe seleccionar algún anexo"));
    EXPECT_EQ(responder.boxes().constFirst().title, s("Error"));
    EXPECT_EQ(responder.boxes().constFirst().buttons, ui::Buttons::Ok);
}

} // namespace
