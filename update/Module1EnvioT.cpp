// The submission table list of the form: which tables a submission sends,
// under which names, and how it selects their rows. The list comes from
// the installation's env463.txt, plus three fixed rows of the newer
// tourism and service-export tables.

#include "Module1.h"
#include "Module1Interno.h"

#include "db/Transaction.h"
#include "text/Ansi.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace Module1 {

namespace {

const QString CarpetaTrabajo = QStringLiteral("TMP/");
const QString ListaSinCambios = QStringLiteral("La lista de tablas de envío no se actualizó.");
constexpr int CamposPorLinea = 13;

struct FilaEnvio {
    QString tablaO;
    QString tablaD;
    QString tablaExt;
    // Indice, Obliga, C_Tip_Doc_d, C_Doc_Id_d, C_Formulario, C_Periodo,
    // C_Estado, C_Envio, C_Semana, in the table's order.
    std::array<int, 9> numeros{};
};

const FilaEnvio FilasFijas[] = {
    {QStringLiteral("F0463TURISTA"), QStringLiteral("T5129TURISTA"), QStringLiteral("TUR"), {7, 1, 0, 1, 1, 1, 0, 0, 0}},
    {QStringLiteral("F0463PAQTURISTI"), QStringLiteral("T5130PAQTURISTI"), QStringLiteral("PTU"), {6, 1, 0, 1, 1, 1, 0, 0, 0}},
    {QStringLiteral("F0463EXPSER"), QStringLiteral("T9031EXPSER"), QStringLiteral("SER"), {6, 1, 0, 1, 1, 1, 0, 0, 0}},
};

struct Lectura {
    QVector<FilaEnvio> filas;
    QString error;   // empty when the whole file could be read
};

// Fields 5 to 7 are bytes; fields 8 to 13 flags, where a blank counts 0.
std::optional<int> numero(const QString& campo, int posicion)
{
    const QString texto = campo.trimmed();
    const bool esByte = posicion <= 7;
    if (texto.isEmpty())
        return esByte ? std::nullopt : std::optional<int>(0);
    bool ok = false;
    const int valor = esByte ? int(texto.toUShort(&ok)) : int(texto.toShort(&ok));
    if (!ok || (esByte && valor > 255))
        return std::nullopt;
    return valor;
}

QString linea(int numeroLinea, const QString& ruta)
{
    return QStringLiteral("línea ") + QString::number(numeroLinea) + QStringLiteral(" del archivo ") + ruta;
}

// A line holds 13 fields, each closed by "|"; what follows the 13th "|" is
// not read.
std::optional<FilaEnvio> filaDeLinea(const QString& texto, int numeroLinea, const QString& ruta, QString& error)
{
    const QStringList campos = texto.split(QLatin1Char('|'));
    if (campos.size() <= CamposPorLinea) {
        error = QStringLiteral("La ") + linea(numeroLinea, ruta) + QStringLiteral(" no tiene sus 13 campos.");
        return std::nullopt;
    }
    FilaEnvio fila;
    fila.tablaO = campos[1].trimmed();
    fila.tablaD = campos[2].isEmpty() ? QStringLiteral(" ") : campos[2];
    fila.tablaExt = campos[3].trimmed();
    if (fila.tablaO.isEmpty()) {
        error = QStringLiteral("La ") + linea(numeroLinea, ruta) + QStringLiteral(" no indica la tabla de origen.");
        return std::nullopt;
    }
    for (int posicion = 5; posicion <= CamposPorLinea; ++posicion) {
        const std::optional<int> valor = numero(campos[posicion - 1], posicion);
        if (!valor) {
            error = QStringLiteral("El campo ") + QString::number(posicion) + QStringLiteral(" de la ")
                    + linea(numeroLinea, ruta) + QStringLiteral(" no es un número válido.");
            return std::nullopt;
        }
        fila.numeros[std::size_t(posicion - 5)] = *valor;
    }
    return fila;
}

// Reading stops at the end of the file or at its first blank line.
Lectura leeArchivo(const QString& ruta)
{
    Lectura lectura;
    bool leido = false;
    const QStringList lineas = ansi::readLines(ruta, &leido);
    if (!leido || !QFileInfo(ruta).isFile()) {
        lectura.error = QStringLiteral("No se pudo leer el archivo ") + ruta + QLatin1Char('.');
        return lectura;
    }
    for (int i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty())
            break;
        const std::optional<FilaEnvio> fila = filaDeLinea(lineas[i], i + 1, ruta, lectura.error);
        if (!fila)
            return lectura;
        lectura.filas << *fila;
    }
    return lectura;
}

QVariantList valores(const FilaEnvio& fila)
{
    QVariantList lista{fila.tablaD, fila.tablaExt};
    for (int valor : fila.numeros)
        lista << valor;
    return lista;
}

void inserta(ProgramContext& context, const FilaEnvio& fila)
{
    context.Conexion.execute(
        QStringLiteral("INSERT INTO ENVIO_T (Formulario, Tabla_O, Tabla_D, Tabla_Ext, Indice, Obliga, C_Tip_Doc_d, "
                       "C_Doc_Id_d, C_Formulario, C_Periodo, C_Estado, C_Envio, C_Semana) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{Formulario, fila.tablaO} + valores(fila));
}

// A later line of the file for the same table gives that table's values.
void actualiza(ProgramContext& context, const FilaEnvio& fila)
{
    context.Conexion.execute(
        QStringLiteral("UPDATE ENVIO_T SET Tabla_D = ?, Tabla_Ext = ?, Indice = ?, Obliga = ?, C_Tip_Doc_d = ?, "
                       "C_Doc_Id_d = ?, C_Formulario = ?, C_Periodo = ?, C_Estado = ?, C_Envio = ?, C_Semana = ? "
                       "WHERE Formulario = ? AND Tabla_O = ?"),
        valores(fila) + QVariantList{Formulario, fila.tablaO});
}

} // namespace

bool Existe_EnvioT(ProgramContext& context, const QString& tablaO)
{
    return !context.Conexion
                .scalar(QStringLiteral("SELECT 1 FROM ENVIO_T WHERE Formulario = ? AND Tabla_O = ?"), {Formulario, tablaO})
                .isNull();
}

void Carga_EnvioT(ProgramContext& context)
{
    const Lectura lectura = leeArchivo(context.RutaSistema + CarpetaTrabajo + ArchivoEnvio);
    if (!lectura.error.isEmpty()) {
        Muestra_Error_Actualizacion(lectura.error + QLatin1Char('\n') + ListaSinCambios);
        return;
    }
    // A refused statement throws: the transaction rolls back and the run
    // reports it, so the form keeps its old rows.
    db::Transaction transaccion(context.Conexion);
    context.Conexion.execute(QStringLiteral("DELETE FROM ENVIO_T WHERE Formulario = ?"), {Formulario});
    for (const FilaEnvio& fila : lectura.filas) {
        if (Existe_EnvioT(context, fila.tablaO))
            actualiza(context, fila);
        else
            inserta(context, fila);
    }
    // A fixed table that the file already names keeps the file's row.
    for (const FilaEnvio& fila : FilasFijas) {
        if (!Existe_EnvioT(context, fila.tablaO))
            inserta(context, fila);
    }
    transaccion.commit();
}

} // namespace Module1
