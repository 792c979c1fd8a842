// The submission table list loaded from env463.txt.

#include "Actualizacion.h"

namespace {

// Three rows the load always adds for form 0463, shown without the form column, as
// filasDelFormulario reads them.
const QStringList Fijas = {QStringLiteral("F0463EXPSER|T9031EXPSER|SER|6|1|0|1|1|1|0|0|0"),
                           QStringLiteral("F0463PAQTURISTI|T5130PAQTURISTI|PTU|6|1|0|1|1|1|0|0|0"),
                           QStringLiteral("F0463TURISTA|T5129TURISTA|TUR|7|1|0|1|1|1|0|0|0")};

struct Lista {
    const char* caso;
    QByteArray archivo;
    QStringList filas;   // the form's rows after the step, by origin table
};

class EnvioT : public Actualizacion, public ::testing::WithParamInterface<Lista> {
protected:
    // Every column but Formulario for the 0463 rows, joined by '|' and ordered by Tabla_O, to
    // compare against the expected lists.
    QStringList filasDelFormulario()
    {
        db::Connection base = instalacion.connect();
        const db::Recordset filas = base.query(QStringLiteral(
            "SELECT Tabla_O, Tabla_D, Tabla_Ext, Indice, Obliga, C_Tip_Doc_d, C_Doc_Id_d, C_Formulario, C_Periodo, "
            "C_Estado, C_Envio, C_Semana FROM ENVIO_T WHERE Formulario = '0463' ORDER BY Tabla_O"));
        QStringList lineas;
        for (int fila = 0; fila < filas.recordCount(); ++fila) {
            QStringList campos;
            for (int columna = 0; columna < filas.fieldCount(); ++columna)
                campos << db::Recordset::textOf(filas.valueAt(fila, columna));
            lineas << campos.join(QLatin1Char('|'));
        }
        return lineas;
    }

    // Seeds one old 0463 row and one 0621 row before loading. Each case then shows that the form's
    // rows are replaced and that other forms stay.
    void cargaConFilasPrevias()
    {
        ejecuta(QStringLiteral("INSERT INTO ENVIO_T VALUES ('0463', 'ANTIGUA', 'T0000ANTIGUA', 'ANT', 3, 1, 1, 1, 1, 1, 0, 0, 0)"));
        ejecuta(QStringLiteral("INSERT INTO ENVIO_T VALUES ('0621', 'OTRA', 'T0621OTRA', 'OTR', 2, 1, 1, 1, 1, 1, 0, 0, 0)"));
        ProgramContext context;
        prepara(context);
        Module1::Carga_EnvioT(context);
    }
};

TEST_P(EnvioT, ReplacesTheFormsRowsWithTheFileAndTheFixedRows)
{
    escribeEnvio(GetParam().archivo);

    cargaConFilasPrevias();

    EXPECT_EQ(filasDelFormulario(), GetParam().filas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T WHERE Formulario = '0621'")), 1);
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

// Cases: a repeated table, matched regardless of case, keeps the first name but the last line's
// values. Fields are trimmed, and an empty one becomes one blank. A blank line ends reading, so
// DET after it is not loaded. The first field and any extra fields are ignored, so 9999 still
// loads under 0463. Blank flags become 0. A file row for a fixed table replaces that fixed row.
INSTANTIATE_TEST_SUITE_P(
    Archivos, EnvioT,
    ::testing::Values(
        Lista{"vacio", "", Fijas},
        Lista{"mismaTablaDosVeces",
              "0463|CAB|T5101CAB|CAB|5|1|1|1|1|1|0|0|1|\r\n0463|cab|T5101CABECERA|CAB|4|1|0|1|1|1|1|1|1|\r\n",
              QStringList{QStringLiteral("CAB|T5101CABECERA|CAB|4|1|0|1|1|1|1|1|1")} + Fijas},
        Lista{"terceroVacio", "0463| DET ||DET|6|1|1|1|1|1|0|0|1|\r\n",
              QStringList{QStringLiteral("DET| |DET|6|1|1|1|1|1|0|0|1")} + Fijas},
        Lista{"lineaEnBlanco",
              "0463|CAB|T5101CAB|CAB|5|1|1|1|1|1|0|0|1|\r\n   \r\n0463|DET|T5102DET|DET|6|1|1|1|1|1|0|0|1|\r\n",
              QStringList{QStringLiteral("CAB|T5101CAB|CAB|5|1|1|1|1|1|0|0|1")} + Fijas},
        Lista{"camposDeMas", "9999|DET|T5102DET|DET|6|1|1|1|1|1|0|0|1|sobra|y mas\r\n",
              QStringList{QStringLiteral("DET|T5102DET|DET|6|1|1|1|1|1|0|0|1")} + Fijas},
        Lista{"banderasEnBlanco", "0463|DET|T5102DET|DET|6|1|1| | | | | | |\r\n",
              QStringList{QStringLiteral("DET|T5102DET|DET|6|1|1|0|0|0|0|0|0")} + Fijas},
        Lista{"tablaFijaEnElArchivo", "0463|F0463TURISTA|T5129TURISTA|TUR|9|0|0|0|0|0|0|0|0|\n",
              QStringList{Fijas[0], Fijas[1], QStringLiteral("F0463TURISTA|T5129TURISTA|TUR|9|0|0|0|0|0|0|0|0")}}),
    [](const auto& caso) { return std::string(caso.param.caso); });

struct ArchivoMalo {
    const char* caso;
    const char* contenido;   // nullptr: no file
    const char* motivo;
};

class EnvioTRechazado : public Actualizacion, public ::testing::WithParamInterface<ArchivoMalo> {};

// Each bad file must leave the old 0463 row in place and show one critical box. The box text names
// the cause and ends saying the list was not updated.
TEST_P(EnvioTRechazado, KeepsTheOldRowsAndSaysWhy)
{
    if (GetParam().contenido)
        escribeEnvio(QByteArray(GetParam().contenido));
    else
        QFile::remove(archivoEnvio());
    ejecuta(QStringLiteral("INSERT INTO ENVIO_T VALUES ('0463', 'ANTIGUA', 'T0000ANTIGUA', 'ANT', 3, 1, 1, 1, 1, 1, 0, 0, 0)"));
    ProgramContext context;
    prepara(context);

    Module1::Carga_EnvioT(context);

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T WHERE Formulario = '0463'")), 1);
    ASSERT_EQ(respuestas.boxes().size(), 1);
    const ui::MessageBoxRequest& caja = respuestas.boxes()[0];
    EXPECT_EQ(caja.title, QStringLiteral("ERROR:"));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_TRUE(caja.text.startsWith(QStringLiteral("Error en la actualización del JXW \n")));
    EXPECT_TRUE(caja.text.contains(QString::fromUtf8(GetParam().motivo))) << caja.text.toStdString();
    EXPECT_TRUE(caja.text.endsWith(QStringLiteral("La lista de tablas de envío no se actualizó.")));
}

// A line needs the closing '|' after its thirteenth field. The reason names the line, and also the
// field when a number holds a letter, is blank, or, like 300 in field 7, is out of range. A blank
// index is rejected, unlike the blank flags that become 0.
INSTANTIATE_TEST_SUITE_P(
    Archivos, EnvioTRechazado,
    ::testing::Values(ArchivoMalo{"sinArchivo", nullptr, "No se pudo leer el archivo "},
                      ArchivoMalo{"faltaUnCampo", "0463|CAB|T5101CAB|CAB|5|1|1|1|1|1|0|0|1\r\n",
                                  "La línea 1 del archivo "},
                      ArchivoMalo{"sinTablaDeOrigen", "0463|CAB|T5101CAB|CAB|5|1|1|1|1|1|0|0|1|\r\n0463| |X|X|5|1|1|1|1|1|0|0|1|\r\n",
                                  "La línea 2 del archivo "},
                      ArchivoMalo{"letraEnNumero", "0463|CAB|T5101CAB|CAB|x|1|1|1|1|1|0|0|1|\r\n",
                                  "El campo 5 de la línea 1 "},
                      ArchivoMalo{"byteFueraDeRango", "0463|CAB|T5101CAB|CAB|5|1|300|1|1|1|0|0|1|\r\n",
                                  "El campo 7 de la línea 1 "},
                      ArchivoMalo{"indiceEnBlanco", "0463|CAB|T5101CAB|CAB| |1|1|1|1|1|0|0|1|\r\n",
                                  "El campo 5 de la línea 1 "}),
    [](const auto& caso) { return std::string(caso.param.caso); });

// The installation's own file yields 15 rows for form 0463, counting the fixed ones. Existe_EnvioT
// finds CAB when given it in lower case.
TEST_F(Actualizacion, DeliveredListLoadsWithTheFixedRows)
{
    ProgramContext context;
    prepara(context);

    Module1::Carga_EnvioT(context);

    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ENVIO_T WHERE Formulario = '0463'")), 15);
    EXPECT_TRUE(Module1::Existe_EnvioT(context, QStringLiteral("cab")));
    EXPECT_TRUE(respuestas.boxes().isEmpty());
}

} // namespace
