/*
 * Implements the shared import routines. The character test reads each character's Windows-1252
 * code from ansi::code. FormaDeLineas holds the line-format rule, which both the list check and
 * the one-line checks use. Rejected lines are written with POSIX calls, and errno is turned into
 * the runtime's file error numbers, which choose the box. A failure in flight is turned by
 * Fallo_Actual into a numbered FalloCarga, which Muestra_Fallo or Mensaje_Fallo_Transferencia then
 * shows; Fallo_Actual must run inside a catch block.
 */
#include "ModImportacion.h"

#include "ModGen01.h"
#include "db/DbError.h"
#include "text/Ansi.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ModImportacion {

namespace {

const QString TituloError = QStringLiteral("Error");
const QString Reintente = QStringLiteral("Intente nuevamente por favor.");

// The runtime's texts of the file errors a rejection write meets.
QString textoErrorArchivo(int numero)
{
    // Any other number, including the 75 that numeroErrorArchivo gives for an unlisted errno, gets
    // the generic access text.
    switch (numero) {
    case 61: return QStringLiteral("Disco lleno");
    case 70: return QStringLiteral("Permiso denegado");
    case 76: return QStringLiteral("No se ha encontrado la ruta de acceso");
    default: return QStringLiteral("Error de acceso a la ruta o el archivo");
    }
}

int numeroErrorArchivo(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case ENOSPC:
        return 61;
    case ENOENT:
    case ENOTDIR:
        return 76;
    default:
        return 75;
    }
}

// Appends one line; `vaciar` replaces what the file held. 0, or the
// runtime's number of the failure.
int agregaLinea(const QString& ruta, const QString& linea, bool vaciar)
{
    // The CR LF is appended after encoding, as bytes, so the line ending never passes through the
    // code page.
    const QByteArray datos = ansi::encode(linea) + "\r\n";
    // With `vaciar` the file is cut to zero, otherwise writes go to its end; the 0666 mode is
    // still reduced by the process umask.
    const int fd = ::open(QFile::encodeName(ruta).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | (vaciar ? O_TRUNC : O_APPEND), 0666);
    if (fd < 0)
        return numeroErrorArchivo(errno);
    qsizetype escritos = 0;
    // A write may take fewer bytes than asked, so the loop resumes at `escritos`; an EINTR
    // interruption is retried without advancing.
    while (escritos < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + escritos, size_t(datos.size() - escritos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is translated before close, which could overwrite it.
            const int numero = numeroErrorArchivo(errno);
            ::close(fd);
            return numero;
        }
        escritos += n;
    }
    // A failing close also counts as a failed write.
    return ::close(fd) == 0 ? 0 : numeroErrorArchivo(errno);
}

} // namespace

bool Cadena_Todos(const QString& texto, bool bConsiderarEnne)
{
    // Every character counts: blanks pass anyway, and a text led by blanks
    // must not hide refused characters at its end.
    for (const QChar caracter : texto) {
        const int codigo = ansi::code(caracter);
        // The code page has no such character: it would reach the file as "?".
        if (codigo == '?' && caracter != QLatin1Char('?'))
            return false;
        if (codigo == '|' || codigo == '\\' || codigo == '/' || codigo == '"' || codigo == '\'')
            return false;
        // Between 32 and 125, only the codes 94 to 96 are refused here, for example "^" (94) and
        // "`" (96); the tab (9) and "~" (126) fall outside both ranges. The refused characters
        // inside the ranges were already turned away above.
        const bool permitido = (codigo >= 32 && codigo <= 93) || (codigo >= 97 && codigo <= 125) || codigo == 8
                               || codigo == 13
                               || (bConsiderarEnne && (codigo == 164 || codigo == 165 || codigo == 209 || codigo == 241));
        if (!permitido)
            return false;
    }
    return true;
}

bool Lineas_Bien_Formadas(const QStringList& lineas, int campos)
{
    FormaDeLineas forma(campos);
    // The first blank line, or the first line without a closing "|", ends the reading.
    for (const QString& linea : lineas) {
        if (!forma.revisa(linea))
            break;
    }
    return forma.correcta();
}

bool FormaDeLineas::revisa(const QString& linea)
{
    const QString recortada = linea.trimmed();
    if (recortada.isEmpty())
        return false;
    if (!recortada.endsWith(QLatin1Char('|'))) {
        correcta_ = false;
        return false;
    }
    // Counted on the untrimmed line. With `campos` 3, "a|b|c|" keeps the answer true, while "a|b|"
    // makes it false and the reading goes on.
    if (linea.count(QLatin1Char('|')) != campos_)
        correcta_ = false;
    return true;
}

bool FormaDeLineas::revisa(QByteArrayView linea)
{
    // The bytes are trimmed exactly as the decoded text would be, so both overloads agree.
    const QByteArrayView recortada = Recorta_Linea(linea);
    if (recortada.isEmpty())
        return false;
    if (recortada.back() != '|') {
        correcta_ = false;
        return false;
    }
    if (linea.count('|') != campos_)
        correcta_ = false;
    return true;
}

QByteArrayView Recorta_Linea(QByteArrayView linea)
{
    // The bytes whose character is a blank, read from the code page itself.
    static const std::array<bool, 256> blancos = [] {
        std::array<bool, 256> tabla{};
        for (int byte = 0; byte < 256; ++byte)
            tabla[size_t(byte)] = ansi::decode(QByteArray(1, char(byte))).front().isSpace();
        return tabla;
    }();
    // The cast to unsigned char keeps bytes above 127 at indexes 128 to 255 rather than negative
    // ones.
    const auto blanco = [](char c) { return blancos[static_cast<unsigned char>(c)]; };
    while (!linea.isEmpty() && blanco(linea.front()))
        linea = linea.sliced(1);
    while (!linea.isEmpty() && blanco(linea.back()))
        linea.chop(1);
    return linea;
}

QString Busca_Archivo(const QString& carpeta, const QString& nombre)
{
    // One unsorted reading of the folder finds the name; the listing in
    // name order, whose first match answers, is read only when the name is
    // there in more than one case.
    const QDir dir(carpeta);
    QString hallado;
    int hallados = 0;
    QDirIterator presentes(carpeta, QDir::Files | QDir::Hidden);
    while (presentes.hasNext()) {
        presentes.next();
        // Only the first match's spelling is kept; counting goes on to detect names that differ
        // only in case.
        if (presentes.fileName().compare(nombre, Qt::CaseInsensitive) == 0 && ++hallados == 1)
            hallado = presentes.fileName();
    }
    if (hallados > 1) {
        for (const QString& presente : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (presente.compare(nombre, Qt::CaseInsensitive) == 0)
                return dir.filePath(presente);
        }
    }
    // For "a.txt" with only "A.TXT" present, the answer is the folder path plus "A.TXT".
    return hallados == 0 ? QString() : dir.filePath(hallado);
}

bool Graba_Rechazo(const QString& ArcPla, const QString& linea, const QString& ArcError, const QString& lineaError,
                   bool vaciar)
{
    // The log file is written first; when it fails, the error file is left untouched.
    int numero = agregaLinea(ArcPla, linea, vaciar);
    if (numero == 0)
        numero = agregaLinea(ArcError, lineaError, vaciar);
    if (numero == 0)
        return true;

    const QString texto = textoErrorArchivo(numero);
    // A denied permission asks the user to close the log file `ArcPla`, whichever of the two files
    // failed.
    if (numero == 70) {
        ui::MsgBox(texto + QLatin1Char('\n') + QStringLiteral("Cierre el Archivo ") + ArcPla + QLatin1Char('\n') + Reintente,
                   ui::Buttons::Ok, ui::Icon::Critical, TituloError);
    } else {
        ModGen01::Muestra_Error_Tecnico(vb::Str(qint64(numero)), texto, TituloError);
    }
    return false;
}

FalloCarga Fallo_Actual()
{
    try {
        // Rethrows the exception in flight; called with none in flight, std::terminate ends the
        // program.
        throw;
    } catch (const db::DbError& error) {
        // The database layer's own number and text are kept as they are.
        return {error.number(), error.description()};
    } catch (const std::overflow_error&) {
        // Both of these are caught before std::exception, from which they derive, so they keep
        // their own numbers.
        return {6, QStringLiteral("Desbordamiento")};
    } catch (const std::domain_error&) {
        return {11, QStringLiteral("División por cero")};
    } catch (const std::exception& error) {
        return {51, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {51, QStringLiteral("Error interno")};
    }
}

void Muestra_Fallo(const FalloCarga& fallo)
{
    // For example, {6, "Desbordamiento"} reads "Error Tecnico: 6 Desbordamiento".
    ui::MsgBox(QStringLiteral("Error Tecnico: ") + QString::number(fallo.numero) + QLatin1Char(' ') + fallo.descripcion,
               ui::Buttons::Ok, ui::Icon::Critical, TituloError);
}

void Mensaje_Fallo_Transferencia(const FalloCarga& fallo)
{
    switch (fallo.numero) {
    // These two end nothing: the caller only refuses the line.
    case 0:
    case db::DbError::DuplicateKey:
        break;
    case 5:
        ui::MsgBox(QStringLiteral("Seleccionar directorio donde se encuentran\nlos archivos a transferir"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Mensaje"));
        break;
    case 53:
    case 3011:
    case 3024:
    case db::DbError::TableNotFound:
    case db::DbError::InvalidPath:
        ui::MsgBox(QStringLiteral("En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloError);
        break;
    // A lock held by another program: at a statement the engine names it
    // a locked record.
    case db::DbError::DatabaseLocked:
    case db::DbError::RecordLocked:
        ui::MsgBox(QStringLiteral("El archivo se encuentra abierto!!\n") + Reintente, ui::Buttons::Ok, ui::Icon::Critical,
                   TituloError);
        break;
    // Any other number falls back to the technical box.
    default:
        Muestra_Fallo(fallo);
        break;
    }
}

} // namespace ModImportacion
