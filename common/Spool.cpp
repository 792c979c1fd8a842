#include "Spool.h"

#include "clock/Clock.h"
#include "db/Transaction.h"
#include "values/Values.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <optional>

namespace ModFuncionesGenerales {

namespace {

std::function<void()>& despuesDeLeerNumeros()
{
    static std::function<void()> accion;
    return accion;
}

// The highest number among texts that the zero-padding keeps in order; 0
// when there is none.
qint64 mayorNumero(db::Connection& connection, const QString& sql, const QVariantList& params = {})
{
    const QVariant highest = connection.scalar(sql, params);
    if (highest.isNull() || !highest.isValid())
        return 0;
    return qint64(vb::Val(highest.toString()));
}

// The file number of each row: the eight digits of a print file, or the
// last four of a text report named after its number (RC/RV..."0042.PRN"),
// so that a new report never takes the name of one that is listed.
const QString MayorNumeroDeArchivo = QStringLiteral(
    "SELECT max(CASE WHEN Archivo GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]*' "
    "THEN CAST(substr(Archivo, 1, 8) AS INTEGER) "
    "WHEN Archivo GLOB '*[0-9][0-9][0-9][0-9].PRN' THEN CAST(substr(Archivo, -8, 4) AS INTEGER) END) FROM SPOOL");

} // namespace

RegistroSpool Get_ArchivoSpool(ProgramContext& context, const QString& codRep, int tipDoc, const QString& docId)
{
    db::Connection& connection = context.Conexion;
    // The numbers are read and the row added under the write lock, so a
    // program registering at the same moment waits and then reads the row
    // added here: two reports never share a sequence or a print file. A
    // transaction of the caller's already holds that lock (begin() takes it).
    std::optional<db::Transaction> transaccion;
    if (!connection.inTransaction())
        transaccion.emplace(connection);
    const qint64 secuencia =
        mayorNumero(connection, QStringLiteral("SELECT max(Secuencia) FROM SPOOL WHERE CodRep = ?"), {codRep}) + 1;
    const qint64 numeroArchivo = mayorNumero(connection, MayorNumeroDeArchivo) + 1;
    if (despuesDeLeerNumeros())
        despuesDeLeerNumeros()();

    const QString textoSecuencia = vb::Format(secuencia, QStringLiteral("000000"));
    const QString archivo = vb::Format(numeroArchivo, QStringLiteral("00000000")) + QStringLiteral(".PRN");
    connection.execute(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, Doc_id_d) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {codRep, textoSecuencia, archivo, sysclock::now(), context.UsuarioActivo, tipDoc, docId});
    if (transaccion)
        transaccion->commit();
    return RegistroSpool(connection, context.RutaReportes, codRep, textoSecuencia, archivo);
}

void setAfterNumbersReadForTests(std::function<void()> accion)
{
    despuesDeLeerNumeros() = std::move(accion);
}

RegistroSpool::RegistroSpool(db::Connection& connection, QString rutaReportes, QString codRep, QString secuencia,
                             QString archivo)
    : connection_(&connection)
    , rutaReportes_(std::move(rutaReportes))
    , codRep_(std::move(codRep))
    , secuencia_(std::move(secuencia))
    , archivo_(std::move(archivo))
{
}

RegistroSpool::RegistroSpool(RegistroSpool&& other) noexcept
    : connection_(other.connection_)
    , rutaReportes_(std::move(other.rutaReportes_))
    , codRep_(std::move(other.codRep_))
    , secuencia_(std::move(other.secuencia_))
    , archivo_(std::move(other.archivo_))
    , pendiente_(std::exchange(other.pendiente_, false))
{
}

RegistroSpool& RegistroSpool::operator=(RegistroSpool&& other) noexcept
{
    if (this != &other) {
        RegistroSpool previous(std::move(*this));   // abandoned as it goes, if still pending
        connection_ = other.connection_;
        rutaReportes_ = std::move(other.rutaReportes_);
        codRep_ = std::move(other.codRep_);
        secuencia_ = std::move(other.secuencia_);
        archivo_ = std::move(other.archivo_);
        pendiente_ = std::exchange(other.pendiente_, false);
    }
    return *this;
}

RegistroSpool::~RegistroSpool()
{
    if (!pendiente_)
        return;
    try {
        abandonar();
    } catch (const std::exception& error) {
        // Nothing can be reported from here; the row stays behind.
        qWarning("The report row %s/%s could not be removed: %s", qPrintable(codRep_), qPrintable(secuencia_),
                 error.what());
    }
}

QString RegistroSpool::rutaArchivo() const
{
    return QDir(rutaReportes_).filePath(archivo_);
}

void RegistroSpool::renombrar(const QString& archivo)
{
    connection_->execute(QStringLiteral("UPDATE SPOOL SET Archivo = ? WHERE CodRep = ? AND Secuencia = ?"),
                         {archivo, codRep_, secuencia_});
    archivo_ = archivo;
}

void RegistroSpool::confirmar()
{
    pendiente_ = false;
}

void RegistroSpool::abandonar()
{
    if (!pendiente_)
        return;
    pendiente_ = false;
    QFile::remove(rutaArchivo());
    connection_->execute(QStringLiteral("DELETE FROM SPOOL WHERE CodRep = ? AND Secuencia = ?"), {codRep_, secuencia_});
}

} // namespace ModFuncionesGenerales
