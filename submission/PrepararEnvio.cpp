#include "PrepararEnvio.h"

#include "CheckCode.h"
#include "Constancia.h"
#include "Main000Control.h"
#include "ModFuncionesGenerales.h"
#include "TrabajoEnvio.h"
#include "Utilidades.h"
#include "Ventanas.h"
#include "archive/Archive.h"
#include "clock/Clock.h"
#include "crypto/FileCipher.h"
#include "crypto/PasswordHash.h"
#include "db/DbError.h"
#include "process/Process.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace ModPreparaEnvio {

namespace {

const QString TituloError = QStringLiteral("Error al Preparar Envío");
const QString TituloMedio = QStringLiteral("Generación de Medio Magnético");
const QString TituloInformacion = QStringLiteral("Envío de Información");
const QString FormularioExportadores = QStringLiteral("0463");
const QString PeriodoInicial = QStringLiteral("198001");
const QString CasillaVersion = QStringLiteral("721");
const QString Relleno = QStringLiteral("0");
constexpr int LargoClave = 32;
constexpr int AnchoDocumento = 15;
constexpr int AnchoTabla = 15;
constexpr int MarcaPorConfirmar = 9;
constexpr int ErrorSubindice = 9;

// The run already told the user; it only has to stop.
struct YaInformado {};

// A failure reported with the run's general message.
struct ErrorTecnico {
    int numero;
    QString descripcion;
};

int numero(const QString& texto)
{
    return int(vb::Val(texto));
}

QString carpeta(const QString& ruta)
{
    return ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\')) ? ruta : ruta + QLatin1Char('/');
}

void eliminaArchivo(const QString& ruta)
{
    if (Utilidades::Existe_Archivo(ruta))
        QFile::remove(ruta);
}

// Removes the files of the folder that match the pattern; the names of
// those that could not be removed.
QStringList eliminaPatron(const QString& folder, const QString& patron)
{
    const QDir dir(folder);
    QStringList quedan;
    for (const QString& nombre : dir.entryList(QDir::Files)) {
        if (archive::matchesPattern(nombre, patron) && !QFile::remove(dir.filePath(nombre)))
            quedan << nombre;
    }
    return quedan;
}

QString nombreFormulario(const Declaracion& d)
{
    return vb::Format(d.formulario, QStringLiteral("0000"));
}

// One file of the declaration waiting for its CONTROL row.
struct ArchivoTabla {
    QString tablaO;
    QString tablaD;
    QString ruta;
    QString indice;
    // The control sum of the rows written, as they stood before their marks.
    qint64 sumaCodigos = 0;
};

// Adds a row's number to a control sum; one past the largest integer fails
// the run, as the engine's own sum would.
qint64 sumada(qint64 suma, qint64 numero)
{
    qint64 resultado = 0;
    if (__builtin_add_overflow(suma, numero, &resultado))
        throw db::DbError(db::DbError::CommandError, QStringLiteral("integer overflow"));
    return resultado;
}

// Writes the table's selected rows, marks them when the table asks for it,
// and packs the file, summing their check codes on the way.
// The rows are read, written and marked a batch at a time, inside the
// declaration's transaction; a failure leaves no part of the text behind.
ArchivoTabla escribeTabla(ContextoPakrun& contexto, const TablaEnvio& tabla, const Declaracion& d,
                          const QString& clave)
{
    db::Connection& conexion = contexto.Conexion;
    const QString base = contexto.RutaTemporal + nombreFormulario(d) + Periodo_Nombre(d.periodo);
    ArchivoTabla archivo{tabla.tablaO, tabla.tablaD.isEmpty() ? QStringLiteral(" ") : tabla.tablaD,
                         base + QLatin1Char('.') + tabla.tablaExt, vb::Format(tabla.indice, QStringLiteral("00"))};
    const QString comprimido = base + QLatin1Char('_') + tabla.tablaExt + QStringLiteral(".ZIP");
    const SentenciaSQL filtro = Filtro_Tabla(conexion, tabla, d);

    QFile texto(archivo.ruta);
    if (!texto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorArchivo(archivo.ruta);
    try {
        const Marcado marcado{qint16(tabla.indice),
                              {{QStringLiteral("Envio"), MarcaPorConfirmar}, {QStringLiteral("Fec_Envio"), sysclock::now()}}};
        std::unique_ptr<MarcasPorTramo> marcas;
        if (tabla.cEnvio)
            marcas = std::make_unique<MarcasPorTramo>(conexion, tabla.tablaO, filtro, marcado.valores);
        LineaYCodigo filas(conexion, tabla.tablaO, marcas ? &marcado : nullptr);
        const QString cifras = Main000::Cifras_Del_Codigo(conexion, tabla.tablaO);
        QByteArray lineas;
        Recorre_Tabla(
            conexion, tabla.tablaO, filtro,
            [&](const db::Cursor& fila, qint64 id) {
                archivo.sumaCodigos = sumada(archivo.sumaCodigos, fila.cell(fila.fieldCount() - 1).integer);
                const QString codigo = filas.lee(fila, &lineas);
                if (marcas)
                    marcas->anota(id, codigo);
            },
            [&] {
                if (texto.write(lineas) != lineas.size())
                    throw ErrorArchivo(archivo.ruta);
                lineas.truncate(0);
                if (marcas)
                    marcas->graba();
            },
            cifras);
        if (!texto.flush())
            throw ErrorArchivo(archivo.ruta);
        texto.close();
    } catch (...) {
        texto.close();
        QFile::remove(archivo.ruta);
        throw;
    }
    Empaqueta_Archivo(comprimido, archivo.ruta, clave);
    return archivo;
}

// The CONTROL row of each table file, with the control sum of its table.
void grabaControles(ContextoPakrun& contexto, const QList<ArchivoTabla>& archivos, const Declaracion& d)
{
    for (const ArchivoTabla& archivo : archivos) {
        const QString nombre = Utilidades::Ajusta_Ancho(archivo.tablaO, AnchoTabla).trimmed();
        const auto total = std::find_if(contexto.aTotalesControl.cbegin() + 1, contexto.aTotalesControl.cend(),
                                        [&](const QString& e) { return e.left(AnchoTabla).trimmed() == nombre; });
        if (contexto.aTotalesControl.isEmpty() || total == contexto.aTotalesControl.cend())
            throw ErrorTecnico{ErrorSubindice, QStringLiteral("Subíndice fuera del intervalo")};
        Main000::Graba_Control(contexto, QFileInfo(archivo.ruta).fileName(),
                               Utilidades::Ajusta_Ancho(archivo.tablaD, AnchoTabla).trimmed(),
                               QFileInfo(archivo.ruta).size(), total->mid(AnchoTabla).trimmed(), d, archivo.indice);
    }
}

// The form's submitted tables, in ENVIO_T order.
db::Recordset tablasEnvio(db::Connection& conexion, const Declaracion& d)
{
    return conexion.query(QStringLiteral("SELECT * FROM ENVIO_T WHERE Formulario = ? AND Obliga = 1 "
                                         "AND Tabla_O <> 'CONTROL' ORDER BY rowid"),
                          {d.formulario});
}

// Earlier marks 9 become sent once a later period is prepared. A rehearsal
// of the control number needs the marks only (Confirma_Marcas): the check
// codes are worked out once, in the declaration's own transaction.
void confirmaEnvios(ContextoPakrun& contexto, const Declaracion& d, bool ensayo)
{
    db::Connection& conexion = contexto.Conexion;
    db::Recordset envio = tablasEnvio(conexion, d);
    bool alguna = false;
    for (envio.moveFirst(); !envio.eof(); envio.moveNext()) {
        const TablaEnvio tabla = TablaEnvio::De_Fila(envio);
        if (!tabla.cEnvio)
            continue;
        if (ensayo)
            Confirma_Marcas(conexion, d, tabla.tablaO);
        else
            ActualizaEstadoEnvio(contexto, d, tabla.tablaO, tabla.indice);
        alguna = true;
    }
    if (!alguna)
        return;
    Trabajo trabajo(conexion);
    if (conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM ULTENVIO")).toInt() == 0)
        conexion.execute(QStringLiteral("INSERT INTO ULTENVIO (Periodo) VALUES (?)"), {d.periodo});
    else
        conexion.execute(QStringLiteral("UPDATE ULTENVIO SET Periodo = ?"), {d.periodo});
    trabajo.commit();
}

// The proof program of the declaration's form.
QString programaConstancia(const ContextoPakrun& contexto, const Declaracion& d)
{
    const QString formulario = nombreFormulario(d);
    return contexto.RutaSistema
           + (formulario == FormularioExportadores ? Constancia::Programa
                                                   : formulario + QLatin1Char('/') + formulario + QStringLiteral("REP"));
}

// Runs the proof program and leaves its text, packed, under the short base.
void constancia(ContextoPakrun& contexto, const QString& programa, const Declaracion& d, const QString& numeroControl,
                const QString& clave)
{
    process::runAndWait(programa, {ParametrosConstancia(d, numeroControl)});
    QCoreApplication::processEvents();

    const QString corta = contexto.RutaTemporal + Base_Corta(d, numeroControl);
    const QString escrita = contexto.RutaTemporal + Base_Larga(d, numeroControl) + Constancia::ExtensionTexto;
    const QString texto = corta + QStringLiteral(".TXT");
    if (!Utilidades::Existe_Archivo(escrita)) {
        ui::MsgBox(QStringLiteral("No se generó la constancia de presentación del formulario ") + d.formulario
                       + QLatin1Char('.'),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloMedio);
        throw YaInformado{};
    }
    if (escrita != texto) {
        eliminaArchivo(texto);
        if (!QFile::rename(escrita, texto))
            throw ErrorArchivo(texto);
    }
    Empaqueta_Archivo(corta + QStringLiteral(".ZIP"), texto, clave);
}

// The declaration's files in the work folder: table files, control file,
// proof text, and the zips they pass through.
void eliminaTrabajo(const ContextoPakrun& contexto, const Declaracion& d, const QString& numeroControl)
{
    const QString tablas = nombreFormulario(d) + Periodo_Nombre(d.periodo);
    for (const QString& base : {tablas, Base_Corta(d, numeroControl), Base_Larga(d, numeroControl)}) {
        eliminaPatron(contexto.RutaTemporal, base + QStringLiteral(".*"));
        eliminaPatron(contexto.RutaTemporal, base + QStringLiteral("_*.ZIP"));
    }
}

// The report list's last row before the proof program adds its report.
qint64 ultimoInforme(db::Connection& conexion)
{
    return conexion.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM SPOOL")).toLongLong();
}

// Takes back what the proof program registered for the declarant after row
// `desde` of the report list, with the print files and the named copy: the
// submission it reports was not prepared.
void retiraInforme(ContextoPakrun& contexto, const Declaracion& d, const QString& numeroControl, qint64 desde)
{
    db::Connection& conexion = contexto.Conexion;
    QStringList archivos{Base_Larga(d, numeroControl) + Constancia::ExtensionImpresion};
    const QString filtro = QStringLiteral(" FROM SPOOL WHERE rowid > ? AND Doc_id_d = ?");
    Trabajo trabajo(conexion);
    db::Recordset filas = conexion.query(QStringLiteral("SELECT Archivo") + filtro, {desde, d.ruc});
    for (filas.moveFirst(); !filas.eof(); filas.moveNext())
        archivos << filas.text(QStringLiteral("Archivo")).trimmed();
    conexion.execute(QStringLiteral("DELETE") + filtro, {desde, d.ruc});
    trabajo.commit();
    const QDir informes(contexto.RutaReportes);
    for (const QString& archivo : std::as_const(archivos)) {
        if (!archivo.isEmpty())
            eliminaArchivo(informes.filePath(QFileInfo(archivo).fileName()));
    }
}

} // namespace

Paquete Archivo_Final(ContextoPakrun& contexto, const Declaracion& d, const QString& numeroControl,
                      const QString& destino)
{
    const QString corta = Base_Corta(d, numeroControl);
    const QString temporal = destino + corta + QStringLiteral(".ZIP");
    {
        ModFuncionesGenerales::CursorEspera espera;
        Comprime_Archivo(temporal, contexto.RutaTemporal + corta + QStringLiteral(".*"));
    }
    QCoreApplication::processEvents();
    Paquete paquete;
    paquete.sinBorrar = eliminaPatron(contexto.RutaTemporal, corta + QStringLiteral(".*"));

    const QString digest = Hash::Get_HashArchivo(temporal);
    if (digest.isEmpty()) {
        eliminaArchivo(temporal);
        throw ErrorArchivo(temporal);
    }
    paquete.ruta = destino + corta + digest + QYVVersion(contexto.Conexion, CasillaVersion, d) + QStringLiteral(".ZIP");
    eliminaArchivo(paquete.ruta);
    if (!QFile::rename(temporal, paquete.ruta)) {
        eliminaArchivo(temporal);
        throw ErrorArchivo(paquete.ruta);
    }
    return paquete;
}

namespace {

// What one run shares among its declarations.
struct Corrida {
    // The last submitted period, read once at the start.
    QString ultimo;
    // The declarant whose CONTROL rows go, with the first declaration.
    const Declaracion* controles = nullptr;
};

// The declaration's changes before its files: the declarant's CONTROL rows
// removed (first declaration of the run), the declaration prepared at
// `momento`, earlier marks confirmed (their marks only in a rehearsal).
void cambiosIniciales(ContextoPakrun& contexto, const Declaracion& d, const Corrida& corrida, const QDateTime& momento,
                      bool ensayo)
{
    if (corrida.controles
        && !ModFuncionesGenerales::Ejecuta_SQL(contexto,
                                               QStringLiteral("DELETE FROM CONTROL WHERE Tip_doc_d = ? AND Doc_id_d = ?"),
                                               {numero(corrida.controles->tipoDoc), corrida.controles->ruc}))
        throw YaInformado{};
    ActualizaEstadoCabecera(contexto, d, momento);
    if (d.periodo > corrida.ultimo)
        confirmaEnvios(contexto, d, ensayo);
}

// The control number of the declaration as its tables stand, or as they
// stood when the sums in `leidas` were read.
QString numeroDeControl(ContextoPakrun& contexto, const Declaracion& d, const Main000::SumasLeidas& leidas = {})
{
    const qint64 total = Main000::Calcula_TotalesControl(contexto, d, leidas);
    return Utilidades::Genera_Codigo(vb::Format(total, QStringLiteral("000000000000000")).right(7));
}

void muestraErrorTecnico(int numero, const QString& descripcion)
{
    ui::MsgBox(QStringLiteral("Error tecnico: ") + QString::number(numero) + QLatin1Char('\n') + descripcion
                   + QStringLiteral("\nIntente nuevamente por favor."),
               ui::Buttons::Ok, ui::Icon::Critical, TituloError);
}

// The preparation of one declaration changes the database all or nothing:
// one transaction from its state to its final archive, so that a run that
// stops sends nothing different next time. The proof program reads the
// staged vouchers and registers its report under the database's write lock,
// so the staging is committed before it runs, the control number it prints
// is worked out in a transaction that is undone and made again in the
// declaration's own, and a failure afterwards puts the staging back and
// takes its report back.
Paquete preparaDeclaracion(ContextoPakrun& contexto, const Declaracion& d, Corrida& corrida, const QString& destino)
{
    db::Connection& conexion = contexto.Conexion;
    contexto.sCodigoEnvioDeclaracion.clear();
    const QString programa = programaConstancia(contexto, d);
    if (!Utilidades::Existe_Archivo(programa)) {
        ui::MsgBox(QStringLiteral("No existe el generador de constancia de presentación para el formulario ")
                       + d.formulario + QLatin1Char('.'),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloMedio);
        throw YaInformado{};
    }
    const QDateTime momento = sysclock::now();
    const QString clave = Clave_Declaracion(d);
    std::optional<CopiaTablasDeTrabajo> copia;
    std::optional<qint64> informes;
    QString numeroControl;
    try {
        if (nombreFormulario(d) == FormularioExportadores) {
            copia.emplace(conexion);
            if (!Carga_CDP(contexto, d))
                throw YaInformado{};
        }
        {
            Trabajo ensayo(conexion);
            cambiosIniciales(contexto, d, corrida, momento, true);
            numeroControl = numeroDeControl(contexto, d);
        }
        // Files of an earlier run that stopped would go into this archive.
        eliminaTrabajo(contexto, d, numeroControl);
        informes = ultimoInforme(conexion);
        constancia(contexto, programa, d, numeroControl, clave);

        // The same changes again, the confirmed rows now with their check
        // codes, and the same control number from them: the sum of each
        // table written is read as its rows are, before their marks change
        // them (a form names a table once).
        Trabajo trabajo(conexion);
        cambiosIniciales(contexto, d, corrida, momento, false);
        QList<ArchivoTabla> archivos;
        Main000::SumasLeidas leidas;
        db::Recordset envio = tablasEnvio(conexion, d);
        for (envio.moveFirst(); !envio.eof(); envio.moveNext()) {
            archivos << escribeTabla(contexto, TablaEnvio::De_Fila(envio), d, clave);
            leidas.insert(archivos.constLast().tablaO, archivos.constLast().sumaCodigos);
        }
        if (numeroDeControl(contexto, d, leidas) != numeroControl)
            throw ErrorTecnico{ErrorDatosCambiados, DatosCambiados};
        grabaControles(contexto, archivos, d);

        if (!contexto.sCodigoEnvio.trimmed().isEmpty())
            contexto.sCodigoEnvioDeclaracion = contexto.sCodigoEnvio;
        const QString indice = archivos.isEmpty() ? QStringLiteral("00") : archivos.last().indice;
        if (!Graba_Archivo_Control(contexto, clave, d, numeroControl, indice))
            throw YaInformado{};

        Paquete paquete = Archivo_Final(contexto, d, numeroControl, destino);
        try {
            trabajo.commit();
        } catch (...) {
            eliminaArchivo(paquete.ruta);
            throw;
        }
        corrida.controles = nullptr;
        return paquete;
    } catch (...) {
        contexto.sCodigoEnvioDeclaracion.clear();
        eliminaTrabajo(contexto, d, numeroControl);
        const auto deshace = [](const std::function<void()>& paso) {
            try {
                paso();
            } catch (const db::DbError& error) {
                muestraErrorTecnico(error.number(), error.description());
            }
        };
        if (informes)
            deshace([&] { retiraInforme(contexto, d, numeroControl, *informes); });
        if (copia)
            deshace([&] { copia->restaura(); });
        throw;
    }
}

// The staging tables emptied; false when that was refused (already reported).
bool vaciaTablasDeTrabajo(ContextoPakrun& contexto)
{
    try {
        return Elimina_DATA(contexto);
    } catch (const db::DbError& error) {
        muestraErrorTecnico(error.number(), error.description());
        return false;
    }
}

// The packages are written and valid; what is left of their work is named,
// so the user neither sends twice nor wonders about the leftovers.
void avisaLimpieza(const ContextoPakrun& contexto, const QString& destino, const QStringList& archivos,
                   bool tablasVaciadas)
{
    QString texto = QStringLiteral("El envío se generó en ") + QDir::toNativeSeparators(QDir::cleanPath(destino))
                    + QStringLiteral(", pero no se pudo limpiar:");
    if (!archivos.isEmpty()) {
        texto += QStringLiteral("\n- los archivos de trabajo ") + archivos.join(QStringLiteral(", "))
                 + QStringLiteral(" de la carpeta ") + QDir::toNativeSeparators(QDir::cleanPath(contexto.RutaTemporal));
    }
    if (!tablasVaciadas)
        texto += QStringLiteral("\n- las tablas de trabajo ") + TablasDeTrabajo.join(QStringLiteral(", "));
    texto += QStringLiteral("\nEl archivo de envío generado es válido.");
    ui::MsgBox(texto, ui::Buttons::Ok, ui::Icon::Exclamation, TituloInformacion);
}

} // namespace

QString Clave_Declaracion(const Declaracion& d)
{
    const QString unida = Utilidades::Rellena_Izquierda(d.ruc + d.periodo + d.formulario, LargoClave, Relleno);
    return Utilidades::Rellena_Izquierda(d.ruc + Utilidades::Genera_Codigo(unida.mid(1, 17)), LargoClave, Relleno);
}

QString QYVVersion(db::Connection& conexion, const QString& casilla, const Declaracion& d)
{
    const db::Recordset fila = conexion.query(
        QStringLiteral("SELECT I_VALOR FROM DET WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ? "
                       "AND Formulario = ? AND Semana = ? AND Casilla = ?"),
        {numero(d.tipoDoc), d.ruc, d.periodo, d.formulario, numero(d.semana), casilla});
    if (fila.recordCount() == 0)
        return {};
    return vb::Format(vb::Val(fila.text(QStringLiteral("I_VALOR"))) * 100, QStringLiteral("###"));
}

QString ParametrosConstancia(const Declaracion& d, const QString& numeroControl)
{
    return vb::Format(d.tipoDoc, QStringLiteral("00")) + Utilidades::Ajusta_Ancho(d.ruc, AnchoDocumento)
           + Base_Larga(d, numeroControl);
}

QString Linea_Declaracion(const Declaracion& d)
{
    return vb::Format(d.tipoDoc, QStringLiteral("00")) + Utilidades::Ajusta_Ancho(d.ruc.trimmed(), AnchoDocumento)
           + Utilidades::Ajusta_Ancho(d.formulario, 4) + Utilidades::Ajusta_Ancho(d.periodo, 6) + d.semana.left(1);
}

void Empaqueta_Archivo(const QString& comprimido, const QString& texto, const QString& clave)
{
    ModFuncionesGenerales::CursorEspera espera;
    Comprime_Archivo(comprimido, texto);
    eliminaArchivo(texto);
    if (crypto::aesFile(comprimido, texto, QStringLiteral("E"), clave) != crypto::CipherDone) {
        eliminaArchivo(comprimido);
        throw ErrorArchivo(texto);
    }
    eliminaArchivo(comprimido);
}

bool PrepararEnvio(ContextoPakrun& contexto, const QList<Declaracion>& declaraciones, const QString& destino,
                   int tipo)
{
    Q_UNUSED(tipo);
    if (declaraciones.isEmpty())
        return false;
    eliminaPatron(contexto.RutaTemporal, QStringLiteral("*.UNL"));
    const QString objetivo = carpeta(destino);

    QList<Declaracion> orden = declaraciones;
    std::stable_sort(orden.begin(), orden.end(), [](const Declaracion& a, const Declaracion& b) {
        return Linea_Declaracion(a) < Linea_Declaracion(b);
    });

    bool completo = false;
    QStringList sinBorrar;
    try {
        ModFuncionesGenerales::CursorEspera espera;
        const QVariant periodo = contexto.Conexion.scalar(QStringLiteral("SELECT Periodo FROM ULTENVIO LIMIT 1"));
        Corrida corrida{periodo.isNull() ? PeriodoInicial : periodo.toString(), &declaraciones.first()};
        for (const Declaracion& d : orden)
            sinBorrar << preparaDeclaracion(contexto, d, corrida, objetivo).sinBorrar;
        completo = true;
    } catch (const ErrorArchivo&) {
        ui::MsgBox(QStringLiteral("Error tecnico: No se puede crear el archivo.\n"
                                  "Revise si el disco está colocado o si está protegido contra escritura.\n"
                                  "Intente nuevamente por favor."),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloError);
    } catch (const db::DbError& error) {
        muestraErrorTecnico(error.number(), error.description());
    } catch (const ErrorTecnico& error) {
        muestraErrorTecnico(error.numero, error.descripcion);
    } catch (const YaInformado&) {
    }
    if (!completo)
        return false;
    const bool vaciadas = vaciaTablasDeTrabajo(contexto);
    if (!vaciadas || !sinBorrar.isEmpty())
        avisaLimpieza(contexto, objetivo, sinBorrar, vaciadas);
    ui::MsgBox(QStringLiteral("A continuación se generará el Resumen de Envio.\r\n"
                              "Puede ver el reporte generado desde el Administrador de Reportes.\r\n"),
               ui::Buttons::Ok, ui::Icon::Information, TituloInformacion);
    return true;
}

} // namespace ModPreparaEnvio

namespace Hash {

QString Get_HashArchivo(const QString& ruta)
{
    bool ok = false;
    const QByteArray digest = crypto::sha1OfFile(ruta, &ok);
    return ok ? QString::fromLatin1(digest.toHex()) : QString();
}

} // namespace Hash
