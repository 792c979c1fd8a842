/*
 * Builds the fixed list of PARAM rows that the update writes, each a catalogue number, an
 * Argumento, a Funcion text and a correlative. Helper functions turn entries of constant C-string
 * tables into SemillaParam values. They pad or cut each text part with campo, so every piece of
 * Funcion starts at the position its readers expect. semillas() appends those rows, plus some
 * ready-made ones, in one fixed order. Semillas_Param() builds the vector on its first call and
 * returns that same read-only vector on every later call.
 */
#include "SemillasParam.h"

namespace Module1 {

namespace {

// A field of `ancho` characters: padded with blanks, or cut when longer.
QString campo(const QString& texto, int ancho)
{
    // The third argument makes leftJustified cut as well as pad. Width counts QChar units, not
    // UTF-8 bytes, so the Ñ in CAÑA takes one position. Example: campo("HSBC", 12) gives HSBC and
    // eight blanks; campo("ABC", 2) gives "AB".
    return texto.leftJustified(ancho, QLatin1Char(' '), true);
}

// A code and one text. It is also reused for pairs that are not a code and a description, such as
// the 996 rows and the dated amounts of 404.
struct Texto2 {
    const char* codigo;
    const char* texto;
};

// A bank entry: code, full name for positions 1-37, and short name for 38-49.
struct Texto3 {
    const char* codigo;
    const char* texto;
    const char* corto;
};

// Banks: 1-37 name, 38-49 short name, 50-61 flags (60 "1": offered by the
// exporters' windows).
SemillaParam banco(const Texto3& fila)
{
    // Example: {"09", "SCOTIABANK", "SCOTIABANK"} gives Argumento "09" and a 61-character Funcion.
    // It is SCOTIABANK plus 27 blanks, SCOTIABANK plus 2 blanks, then the 12 flag characters,
    // whose eleventh (position 60) is the "1". Texts are read as UTF-8, and the correlative is
    // left empty.
    return {QStringLiteral("004"), QString::fromUtf8(fila.codigo),
            campo(QString::fromUtf8(fila.texto), 37) + campo(QString::fromUtf8(fila.corto), 12)
                + QStringLiteral("15 1 2 3 110"),
            {}};
}

// Voucher types: 1-80 description, 81-82 the purchase type that offers them.
SemillaParam tipoComprobante(const Texto2& fila)
{
    // The description is forced to exactly 80 characters, so "01" always lands in positions 81-82.
    // A longer text is cut rather than shifting it.
    return {QStringLiteral("233"), QString::fromUtf8(fila.codigo),
            campo(QString::fromUtf8(fila.texto), 80) + QStringLiteral("01"), {}};
}

// One rate period of a detraction good or service; each entry becomes one 512 row.
struct Detraccion {
    const char* codigo;
    // Part of Argumento, so that several periods of one code get distinct arguments.
    const char* secuencia;
    const char* desde;   // yyyymmdd
    const char* tasa;    // whole percent, or "015" for one and a half
    const char* hasta;   // dd/mm/yyyy, nullptr while the rate has no end
};

// Code and description of a detraction good or service, searched by descripcion512.
struct BienDetraccion {
    const char* codigo;
    const char* descripcion;
};

// Holds a description for every code that Tasas512 uses; codes 028 and 040 have no entry. Texts
// are UTF-8 and may hold accented letters.
const BienDetraccion Bienes512[] = {
    {"001", "AZUCAR"},
    {"002", "ARROZ"},
    {"003", "ALCOHOL ETILICO"},
    {"004", "RECURSOS HIDROBIOLOGICOS"},
    {"005", "MAIZ AMARILLO DURO"},
    {"006", "ALGODON"},
    {"007", "CAÑA DE AZUCAR"},
    {"008", "MADERA"},
    {"009", "ARENA Y PIEDRA"},
    {"010", "RESIDUOS-DESPERDICIOS Y DERIVADAS"},
    {"011", "BIENES CON RENUNCIA A EXONERACIÓN DE IGV"},
    {"012", "SERVICIOS DE INTERMEDIACIÓN LABORAL GRAV CON EL IGV Y TERCERIZ."},
    {"013", "ANIMALES VIVOS"},
    {"014", "CARNES Y DESPOJOS COMESTIBLES"},
    {"015", "ABONOS-CUEROS Y PIELES DE ORIGEN ANIMAL"},
    {"016", "ACEITE DE PESCADO"},
    {"017", "HARINA - POLVO Y PELLETS DE PESCADO - CRUST. MOLUS Y DEMAS INV. AC."},
    {"018", "EMBARCACIONES PESQUERAS"},
    {"019", "ARRENDAMIENTO DE BIENES MUEBLES"},
    {"020", "MANTENIMIENTO Y REPARACIÓN DE BIENES MUEBLES"},
    {"021", "MOVIMIENTO DE CARGA"},
    {"022", "OTROS SERVICIOS EMPRESARIALES"},
    {"023", "LECHE"},
    {"024", "COMISIÓN MERCANTIL"},
    {"025", "FABRICACION DE BIENES POR ENCARGO"},
    {"026", "SERVICIO DE TRANSPORTE DE PERSONAS"},
    {"027", "SERVICIO DE TRANSPORTE DE BIENES"},
    {"029", "ALGODÓN EN RAMA SIN DESMOTAR"},
    {"030", "CONTRATOS DE CONSTRUCCION"},
    {"031", "ORO GRAVADO CON EL IGV"},
    {"032", "PAPRIKA Y OTROS FRUTOS CAPSICUM"},
    {"033", "ESPARRAGOS"},
    {"034", "MINERALES METALICOS NO AURIFEROS"},
    {"035", "BIENES EXONERADOS DEL IGV"},
    {"036", "ORO Y MINERALES METÁLICOS EXONERADOS IGV"},
    {"037", "DEMÁS SERVICIOS GRAVADOS CON EL IGV"},
    {"038", "ESPECTÁCULOS PÚBLICOS NO DEPORTIVOS"},
    {"039", "MINERALES NO METÁLICOS"},
    {"041", "PLOMO REFINADO Y ALEACION DE PLOMO"},
};

// Each entry yields one 512 row, in this array order. Entries are not sorted by start day and are
// copied as they stand: for 004, sequence 02 starts on 20030123, before sequence 01's 20030223.
const Detraccion Tasas512[] = {
    {"001", "01", "20020701", "10", "31/10/2013"}, {"001", "02", "20131101", "09", nullptr},
    {"002", "01", "20020701", "10", "22/04/2004"},
    {"003", "01", "20020701", "10", "31/10/2013"}, {"003", "02", "20131101", "09", nullptr},
    {"004", "01", "20030223", "09", "31/12/2014"}, {"004", "02", "20030123", "15", "31/12/2014"},
    {"004", "03", "20150101", "04", nullptr},      {"004", "04", "20150101", "10", nullptr},
    {"005", "01", "20050101", "07", "31/10/2013"}, {"005", "02", "20030501", "10", "31/12/2004"},
    {"005", "03", "20131101", "09", "30/12/2014"}, {"005", "04", "20150101", "04", nullptr},
    {"006", "01", "20060403", "10", nullptr},      {"006", "02", "20030501", "11", "02/04/2006"},
    {"006", "03", "20030501", "15", nullptr},      {"006", "04", "20091112", "12", "31/10/2013"},
    {"006", "05", "20131101", "09", nullptr},
    {"007", "01", "20060403", "10", "31/10/2013"}, {"007", "02", "20030501", "12", "02/04/2006"},
    {"007", "03", "20131101", "09", nullptr},
    {"008", "01", "20030714", "09", "30/12/2014"}, {"008", "02", "20150101", "04", nullptr},
    {"009", "01", "20060403", "10", "31/10/2013"}, {"009", "02", "20030714", "12", "02/04/2006"},
    {"009", "03", "20131101", "12", "31/12/2014"}, {"009", "04", "20150101", "10", nullptr},
    {"010", "01", "20060403", "10", nullptr},      {"010", "02", "20030714", "14", "02/04/2006"},
    {"010", "03", "20110103", "15", nullptr},
    {"011", "01", "20121101", "10", "31/10/2013"}, {"011", "02", "20131101", "09", nullptr},
    {"012", "01", "20060403", "12", "31/12/2014"}, {"012", "02", "20030714", "14", "02/04/2006"},
    {"012", "03", "20150101", "10", nullptr},
    {"013", "01", "20050101", "04", "30/12/2005"}, {"013", "02", "20040915", "10", "31/12/2004"},
    {"014", "01", "20050101", "04", "30/12/2005"}, {"014", "02", "20040915", "10", "31/12/2004"},
    {"015", "01", "20050101", "04", "30/12/2005"}, {"015", "02", "20040915", "10", "31/12/2004"},
    {"016", "01", "20040915", "09", nullptr},
    {"017", "01", "20040915", "09", "31/12/2014"}, {"017", "02", "20150101", "04", nullptr},
    {"018", "01", "20040915", "09", nullptr},
    {"019", "01", "20040915", "09", "31/01/2006"}, {"019", "02", "20060201", "12", "31/12/2014"},
    {"019", "03", "20150101", "10", nullptr},
    {"020", "01", "20040915", "09", "31/10/2013"}, {"020", "02", "20131101", "12", "31/12/2014"},
    {"020", "03", "20150101", "10", nullptr},
    {"021", "01", "20060403", "12", "31/12/2014"}, {"021", "02", "20040915", "14", "02/04/2006"},
    {"021", "03", "20150101", "10", nullptr},
    {"022", "01", "20060403", "12", "30/06/2014"}, {"022", "02", "20040915", "14", "02/04/2006"},
    {"022", "03", "20140701", "10", nullptr},
    {"023", "01", "20050401", "04", nullptr},
    {"024", "01", "20060201", "12", "31/12/2014"}, {"024", "02", "20150101", "10", nullptr},
    {"025", "01", "20060201", "12", "31/12/2014"}, {"025", "02", "20150101", "10", nullptr},
    {"026", "01", "20060201", "12", "31/12/2014"}, {"026", "02", "20150101", "10", nullptr},
    {"027", "01", "20060901", "08", "30/09/2006"}, {"027", "02", "20061001", "04", nullptr},
    {"029", "01", "20131101", "09", nullptr},
    {"030", "01", "20100112", "05", "31/10/2013"}, {"030", "02", "20131101", "04", nullptr},
    {"031", "01", "20121101", "12", "31/12/2014"}, {"031", "02", "20150101", "10", nullptr},
    {"032", "01", "20100112", "12", "31/10/2013"}, {"032", "02", "20131101", "09", nullptr},
    {"033", "01", "20100112", "12", "31/10/2013"}, {"033", "02", "20131101", "09", nullptr},
    {"034", "01", "20100112", "12", "31/12/2014"}, {"034", "02", "20150101", "10", nullptr},
    {"035", "01", "20121101", "015", nullptr},
    {"036", "01", "20121101", "05", "31/10/2013"}, {"036", "02", "20131101", "04", "31/12/2014"},
    {"036", "03", "20150101", "015", nullptr},
    {"037", "01", "20120204", "09", "31/10/2013"}, {"037", "02", "20131101", "12", "30/06/2014"},
    {"037", "03", "20140701", "10", nullptr},
    {"038", "01", "20121101", "09", "31/10/2013"}, {"038", "02", "20131101", "04", nullptr},
    {"039", "01", "20121101", "06", "31/10/2013"}, {"039", "02", "20131101", "12", "31/12/2014"},
    {"039", "03", "20150101", "10", nullptr},
    {"041", "01", "20140301", "15", nullptr},
};

// Linear search comparing contents with qstrcmp. A code with no entry gives an empty string, which
// campo then turns into 69 blanks.
QString descripcion512(const char* codigo)
{
    for (const BienDetraccion& bien : Bienes512) {
        if (qstrcmp(bien.codigo, codigo) == 0)
            return QString::fromUtf8(bien.descripcion);
    }
    return {};
}

// Detraction goods and services: Argumento code, sequence and first day;
// Funcion 1-69 description, then the rate, three blanks and the last day
// ("01/01/0001" while the rate has no end).
SemillaParam detraccion(const Detraccion& tasa)
{
    // A period without an end gets the day 01/01/0001, so the last-day part always has ten
    // characters.
    const QString hasta = tasa.hasta ? QString::fromLatin1(tasa.hasta) : QStringLiteral("01/01/0001");
    // Example: {"001", "02", "20131101", "09", nullptr} gives Argumento "0010220131101". Its
    // Funcion is AZUCAR plus 63 blanks, "09", three blanks and "01/01/0001", 84 characters. For
    // the "015" rows the rate takes three characters, so the day starts one position later and
    // Funcion has 85.
    return {QStringLiteral("512"),
            QString::fromLatin1(tasa.codigo) + QString::fromLatin1(tasa.secuencia) + QString::fromLatin1(tasa.desde),
            campo(descripcion512(tasa.codigo), 69) + QString::fromLatin1(tasa.tasa) + QStringLiteral("   ") + hasta,
            {}};
}

// A financial entity: two-character code, name for positions 1-69, and short name for 70-112.
struct Entidad {
    const char* codigo;
    const char* nombre;
    const char* corto;
};

// Financial entities by group: 1 banks, 2 municipal savings banks, 3 rural
// savings banks, 4 lenders to small businesses.
const Entidad Entidades944[][36] = {
    {{"02", "DE CREDITO DEL PERU", "CREDITO"},
     {"03", "INTERBANK", "INTERBANK"},
     {"05", "LATINO", "LATINO"},
     {"07", "CITYBANK N.A.", "CITYBANK"},
     {"08", "STANDARD CHARTERED", "CHARTERED"},
     {"09", "SCOTIABANK", "SCOTIABANK"},
     {"11", "CONTINENTAL", "CONTINENTAL"},
     {"12", "DE LIMA", "LIMA"},
     {"16", "MERCANTIL", "MERCANTIL"},
     {"18", "NACION", "NACION"},
     {"22", "SANTANDER CENTRAL HISPANO - PERU", "SANTANDER"},
     {"23", "DE COMERCIO", "COMERCIO"},
     {"25", "REPUBLICA", "REPUBLICA"},
     {"26", "NBK BANK", "NBK"},
     {"29", "BANCOSUR", "BANCOSUR"},
     {"35", "FINANCIERO DEL PERU", "FINANCIERO"},
     {"37", "DEL PROGRESO", "PROBANK"},
     {"38", "INTERAMERICANO FINANZAS", "BIF"},
     {"39", "BANEX", "BANEX"},
     {"40", "NUEVO MUNDO", "NUEVO MUNDO"},
     {"41", "SUDAMERICANO", "SUDAMERICAN"},
     {"42", "DEL LIBERTADOR", "LIBERTADOR"},
     {"43", "DEL TRABAJO", "DEL TRABAJO"},
     {"44", "SOLVENTA", "SOLVENTA"},
     {"45", "SERBANCO", "SERBANCO"},
     {"46", "BANK OF BOSTON", "BOSTON"},
     {"47", "ORION", "ORION"},
     {"48", "DEL PAIS", "DEL PAIS"},
     {"49", "MI BANCO", "MI BANCO"},
     {"50", "DE PARIS", "DE PARIS"},
     {"53", "HSBC BANK PERU S.A.", "HSBC"},
     {"99", "BANCOS DEL EXTERIOR", "EXTERIOR"},
     {"54", "BANCO FALABELLA PERU", "FALABELLA"},
     {"55", "BANCO RIPLEY", "RIPLEY"},
     {"56", "BANCO SANTANDER PERU S.A.", "SANTANDER PE"},
     {"58", "BANCO AZTECA DEL PERU", "AZTECA"}},
    {{"A0", "CAJA MUNICIPAL DE CREDITO POPULAR DE LIMA", "DE CREDITO POPULAR DE LIMA"},
     {"A1", "CAJA MUNICIPAL DE AHORRO Y CRED AREQUIPA", "DE AHORRO Y CRED AREQUIPA"},
     {"A2", "CAJA MUNICIPAL AHORRO Y CREDITO DE TRUJILLO S.A", "AHORRO Y CREDITO DE TRUJILLO S.A"},
     {"A3", "CMAC PIURA S.A.C.", "CMAC PIURA S.A.C."},
     {"A4", "CAJA MUNICIPAL AHORRO Y CREDITO SULLANA S. A.", "AHORRO Y CREDITO SULLANA S. A."},
     {"A5", "CAJA MUNICIPAL DE AHORRO Y CREDITO DE PAITA S.A.", "DE AHORRO Y CREDITO DE PAITA S.A."},
     {"A6", "CAJA MUNICIPAL DE AHORRO Y CREDITO CUSCO S.A.", "DE AHORRO Y CREDITO CUSCO S.A."},
     {"A7", "CAJA MUNICIPAL DE AHORRO CREDITO ICA SA", "DE AHORRO CREDITO ICA S.A."},
     {"A8", "CAJA MUNICIPAL AHORRO Y CREDITO PISCO SA", "AHORRO Y CREDITO PISCO S.A."},
     {"A9", "CAJA MUNICIPAL DE AHORR. Y CRED. DE TACNA S.A.", "DE AHORR. Y CRED. DE TACNA S.A."},
     {"B0", "CAJA MUNICIPAL DE AHORRO Y CRED MAYNAS SA", "DE AHORRO Y CRED MAYNAS S.A."},
     {"B1", "CMAC - HUANCAYO S.A.", "CMAC - HUANCAYO S.A."},
     {"B2", "CAJA MUNICIPAL AHORRO Y CREDIT DEL SANTA SA", "AHORRO Y CREDIT DEL SANTA S.A."}},
    {{"B3", "PRODUCTOS Y MERCADOS AGRICOLAS DE HUARAL CAJA RURAL DE AHORROS Y CRE",
      "PRODUCTOS Y MERCADOS AGRICOLAS DE HUARAL"},
     {"B4", "CAJA RURAL DE AHORRO Y CREDITO QUILLABAMBA", "DE AHORRO Y CREDITO QUILLABAMBA"},
     {"B5", "CAJA RURAL DE AHORRO Y CREDITO LOS LIBERTADORES", "DE AHORRO Y CREDITO LOS LIBERTADORES"},
     {"B6", "CAJA RURAL DE AHORRO Y CREDITO SENOR DE LUREN", "DE AHORRO Y CREDITO SENOR DE LUREN"},
     {"B7", "CAJA RURAL DE AHORRO Y CREDITO CHAVIN SA", "DE AHORRO Y CREDITO CHAVIN SA"},
     {"B8", "CAJA RURAL DE AHORRO Y CREDITO CAJAMARCA S.A.A.", "DE AHORRO Y CREDITO CAJAMARCA S.A.A."},
     {"B9", "CAJA RURAL DE AHORRO Y CREDITO SIPAN S.A", "DE AHORRO Y CREDITO SIPAN S.A"},
     {"C0", "CAJA RURAL DE AHORRO Y CREDITO LOS ANDES", "DE AHORRO Y CREDITO LOS ANDES"},
     {"C1", "CAJASUR", "CAJASUR"},
     {"C2", "CAJA RURAL DE AHORRO Y CREDITO NOR PERU", "DE AHORRO Y CREDITO NOR PERU"},
     {"C3", "CAJA RURAL DE AHORRO Y CREDITO REG. SAN MARTIN", "DE AHORRO Y CREDITO REG. SAN MARTIN"},
     {"C4", "CRAC PROMOTORA DE FINANZAS S.A.A.", "CRAC PROMOTORA DE FINANZAS S.A.A."}},
    {{"C5", "ENT.DES.PEQ.Y MICROEMP.EDPYME EDYFICAR", "EDYFICAR"},
     {"C6", "EDPYMES PROEMPRESA S.A.", "PROEMPRESA S.A."},
     {"C7", "EDPYME RAIZ S.A.", "RAIZ S.A."},
     {"C8", "ENT.DES.DE LA PQNA Y MICROEM.CREDIVISION", "CREDIVISION"},
     {"C9", "EDPYME CREDITOS AREQUIPA S.A.", "CREDITOS AREQUIPA S.A."},
     {"D0", "EDPYME NUEVA VISION S.A.", "NUEVA VISION S.A."},
     {"D1", "EDPYME CRED. DE ALCANCE REG.TRUJILLO SA.", "DE ALCANCE REG.TRUJILLO SA."},
     {"D2", "E.D.P.Y.M.DEL FOMENTO COMERC.Y PROD.S.A", "DEL FOMENTO COMERC.Y PROD.S.A"},
     {"D3", "EDPYME ALTERNATIVA", "ALTERNATIVA"},
     {"D4", "EDPYME SOLIDARIDAD S.A.A.", "SOLIDARIDAD S.A.A."},
     {"D5", "EDPYME EFECTIVA S.A.", "EFECTIVA S.A."},
     {"D6", "EDPYME CREDITOS DE ALCANCE REG.TACNA S.A", "CREDITOS DE ALCANCE REG.TACNA S.A"},
     {"D7", "EDPYME CONFIANZA S.A.", "CONFIANZA S.A."},
     {"D8", "EDPYME MICASITA SOCIEDAD ANONIMA (EDPYME MICASITA S.A )", "MICASITA S.A."}},
};

// Entities that cannot be chosen for a payment any more.
const char* const SinPagos944[] = {"05", "08", "12", "16", "22", "25", "26", "29", "37", "39",
                                   "40", "41", "42", "44", "45", "46", "47", "48", "50"};

// True unless the code is listed in SinPagos944. Matching is by exact content, so any code not in
// that list, even one absent from Entidades944, counts as usable.
bool admitePagos(const char* codigo)
{
    for (const char* sinPagos : SinPagos944) {
        if (qstrcmp(sinPagos, codigo) == 0)
            return false;
    }
    return true;
}

// Financial entities: 1-69 name, 70-112 short name, 113-116 flags (113 "1"
// usable in payments), 117-125 blanks, 126 group.
SemillaParam entidad(const Entidad& fila, int grupo)
{
    // Example: {"05", "LATINO", "LATINO"} in group 1 gives LATINO plus 63 blanks, LATINO plus 37
    // blanks, "0111" (05 is in SinPagos944), nine blanks and "1", 126 characters in all. Texts are
    // read as Latin-1. The group is a single character only while grupo stays below 10.
    return {QStringLiteral("944"), QString::fromLatin1(fila.codigo),
            campo(QString::fromLatin1(fila.nombre), 69) + campo(QString::fromLatin1(fila.corto), 43)
                + (admitePagos(fila.codigo) ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("111")
                + QString(9, QLatin1Char(' ')) + QString::number(grupo),
            {}};
}

// The order of appends is the order of writing. One catalogue may appear in several separate runs:
// 004 banks come at the start and again after the second 233 run. So where a new row is appended
// matters, not only its values.
QVector<SemillaParam> semillas()
{
    QVector<SemillaParam> filas;
    // For rows whose Funcion is already final. numero, argumento and correl are read as Latin-1,
    // so only ASCII belongs there; accented text must come in funcion as a QString. correl
    // defaults to an empty string.
    const auto agrega = [&filas](const char* numero, const char* argumento, const QString& funcion,
                                 const char* correl = "") {
        filas.append({QString::fromLatin1(numero), QString::fromLatin1(argumento), funcion, QString::fromLatin1(correl)});
    };

    // Banks 09 and 53 come first; the other four banks are appended later, after the 506 rows and
    // the 233 code 55.
    filas << banco({"09", "SCOTIABANK", "SCOTIABANK"}) << banco({"53", "HSBC BANK PERU S.A.", "HSBC"});

    // A braced list of Texto2 gives the range-for an initializer_list, so these rows need no named
    // table.
    for (const Texto2& fila : {Texto2{"34", "DOCUMENTO DEL OPERADOR"}, Texto2{"35", "DOCUMENTO DEL PARTICIPE"},
                               Texto2{"36", "RECIBO DE DISTRIBUCION DE GAS NATURAL"},
                               Texto2{"37", "DOC. CONCESIONARIOS DEL SERVICIO REVISIONES TECNICAS VEHICULARES"},
                               Texto2{"87", "NOTA DE CREDITO ESPECIAL"}, Texto2{"88", "NOTA DE DEBITO ESPECIAL"}})
        filas << tipoComprobante(fila);

    // One row per Tasas512 entry, in array order.
    for (const Detraccion& tasa : Tasas512)
        filas << detraccion(tasa);

    agrega("998", "010101020110301", QStringLiteral("0 0.18 IGV - OPERACIONES INTERNAS - CTA. PROPIA"), "000");

    // These Funcion texts are stored exactly as written, without campo. Their internal spacing is
    // the layout and must be kept character for character when edited.
    for (const Texto2& fila : {Texto2{"16", "F0463HOSPED    R 1000   7"}, Texto2{"20", "F0463RESUMEN1  R 1000   5"},
                               Texto2{"21", "FORMA_PAGO     R 1000   5"}, Texto2{"22", "CDP_REFERENC   R 1000   7"},
                               Texto2{"23", "CDP_REFERENC1  R 1000   7"}, Texto2{"24", "F0463PAQTURISTIT 1000   7"},
                               Texto2{"25", "F0463TURISTA   T 1000   7"}, Texto2{"26", "F0463EXPSER    T 1000   6"}})
        agrega("996", fila.codigo, QString::fromLatin1(fila.texto));

    // The 506 rows are appended in the order 012, 013, 014, 098, 001, not sorted by code.
    agrega("506", "012",
           QStringLiteral("DOCUMENTOS EMITIDOS POR LAS EDPYMES Y LAS COOPERATIVAS DE AHORRO Y CRÉDITO NO AUTORIZADAS "
                          "A CAPTAR DEPÓSITOS DEL PÚBLICO. "));
    agrega("506", "013",
           QStringLiteral("TARJETA DE CRÉDITO EMITIDA EN EL PAÍS O EN EL EXTERIOR POR UNA EMPRESA NO PERTENECIENTE AL "
                          "SISTEMA FINANCIERO, CUYO OBJETO"));
    agrega("506", "014",
           QStringLiteral("TARJETAS DE CRÉDITO EMITIDAS EN EL EXTERIOR POR EMPRESAS BANCARIAS O FINANCIERAS NO "
                          "DOMICILIADAS."));
    agrega("506", "098", QStringLiteral("PENDIENTE DE PAGO"));
    agrega("506", "001", QStringLiteral("DEP. EN CUENTA"));

    // A second 233 run, separate from the six above, so this row lands after the 506 rows.
    filas << tipoComprobante(
        {"55", "BOLETO DE VIAJE EMITIDO POR MEDIOS ELECTRÓNICOS PARA TRANSPORTE FERROV    (BVME)"});

    filas << banco({"54", "BANCO FALABELLA PERU", "FALABELLA"}) << banco({"55", "BANCO RIPLEY", "RIPLEY"})
          << banco({"56", "BANCO SANTANDER PERU S.A.", "SANTANDER PE"})
          << banco({"58", "BANCO AZTECA DEL PERU", "AZTECA"});

    // grupo is the 1-based index of the outer array and becomes the last character of each 944
    // Funcion.
    int grupo = 1;
    // Each inner array has 36 slots. A group with fewer entries has its remaining slots
    // zero-filled. Group 1 fills all 36, so another entity there needs a larger inner bound.
    for (const auto& entidades : Entidades944) {
        for (const Entidad& fila : entidades) {
            // Skips the zero-filled slots, whose codigo is a null pointer.
            if (fila.codigo)
                filas << entidad(fila, grupo);
        }
        ++grupo;
    }

    agrega("880", "0463", QStringLiteral("1 20070601 20991231 20070301"));
    agrega("856", "0463", QStringLiteral("2.4 01/05/2018     790"), "000");

    // Texto2 carries a day as Argumento and an amount as Funcion here; each of these 404 rows gets
    // correlative 000.
    for (const Texto2& fila : {Texto2{"20050101", "00003300.00"}, Texto2{"20060101", "00003400.00"},
                               Texto2{"20070101", "00003450.00"}, Texto2{"20080101", "00003500.00"},
                               Texto2{"20090101", "00003550.00"}})
        agrega("404", fila.codigo, QString::fromLatin1(fila.texto), "000");

    agrega("507", "13", QStringLiteral("EXPORTACION DE PAQUETES TURISTICOS"));

    // Read as UTF-8 because these texts carry accented letters, unlike the 996 texts passed
    // through fromLatin1 above.
    for (const Texto2& fila : {
             Texto2{"01", "Servicios realizados en el país (5to. Párrafo Art. 33LIGV)"},
             Texto2{"02", "Servicios de hospedaje No domiciliados (Num. 4 Art. 33 LIGV)"},
             Texto2{"03", "Transporte de naves y aeronaves (Num. 6 Art. 33 LIGV)"},
             Texto2{"04", "Servicio Reparac. Mantenimiento Naves y  Aeronaves (Num. 7 Art. 33 LIGV)"},
             Texto2{"05", "Servicios que conforman un paquete turístico (Num. 9 Art. 33 LIGV)"},
             Texto2{"06", "Servicios complemenetarios de transporte de carga (Num. 10 Art. 33 LIGV)"},
             Texto2{"07", "Suministro de energía eléctrica a favor de sujetos domiciliados en ZED (Num. 11 Art. 33 LIGV)"},
             Texto2{"08", "Servicios realizados parte en el Perú  y parte en  el extranjero (Num. 12 Art. 33 LIGV)"}})
        agrega("999", fila.codigo, QString::fromUtf8(fila.texto));

    return filas;
}

} // namespace

// The function-local static is built by semillas() only on the first call, and the language guards
// that initialisation across threads. Every later call returns the same vector, so callers may
// keep the reference for the program's whole run.
const QVector<SemillaParam>& Semillas_Param()
{
    static const QVector<SemillaParam> filas = semillas();
    return filas;
}

} // namespace Module1
