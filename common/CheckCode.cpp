#include "CheckCode.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "text/Ansi.h"
#include "values/Values.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <memory>

namespace ModFuncionesGenerales {

namespace {

// Leading and trailing blanks only, as the original trim did: a tab or a
// line feed inside a text counts in the code.
QString sinBlancos(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The type a value of a column without a declared type is read as.
db::FieldType tipoDelValor(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return db::FieldType::Currency;
    switch (value.typeId()) {
    case QMetaType::QString: return db::FieldType::Text;
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong: return db::FieldType::Long;
    case QMetaType::Float: return db::FieldType::Single;
    case QMetaType::Double: return db::FieldType::Double;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return db::FieldType::DateTime;
    default: return db::FieldType::YesNo;   // contributes nothing
    }
}

QString textoEntero(const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok ? QString::number(number) : QString();
}

// A value assigned but not yet saved may still be text or a double.
QString textoMoneda(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return vb::numberText(value.value<Currency>());
    if (value.typeId() == QMetaType::QString) {
        const auto amount = Currency::parse(value.toString().trimmed());
        return amount ? vb::numberText(*amount) : QString();
    }
    bool ok = false;
    const double amount = value.toDouble(&ok);
    return ok ? vb::numberText(Currency::fromDouble(amount)) : QString();
}

QString textoReal(const QVariant& value, bool simple)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return {};
    return simple ? vb::numberText(float(number)) : vb::numberText(number);
}

QString textoFecha(const QVariant& value)
{
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    return date.isValid() ? vb::compactDate(date) : QString();
}

// The text form of a column value, by the column's type.
QString textoDelCampo(const db::Field& field)
{
    if (field.isNull())
        return {};
    const db::FieldType type = field.type == db::FieldType::Unknown ? tipoDelValor(field.value) : field.type;
    switch (type) {
    case db::FieldType::Text:
    case db::FieldType::Memo: return sinBlancos(field.value.toString());
    case db::FieldType::Byte:
    case db::FieldType::Short:
    case db::FieldType::Long:
    case db::FieldType::Counter: return textoEntero(field.value);
    case db::FieldType::Currency: return textoMoneda(field.value);
    case db::FieldType::Single: return textoReal(field.value, true);
    case db::FieldType::Double: return textoReal(field.value, false);
    case db::FieldType::DateTime: return textoFecha(field.value);
    case db::FieldType::YesNo:
    case db::FieldType::Decimal:
    case db::FieldType::Unknown: break;
    }
    return {};
}

// Plain digits, the usual key, are counted without the general reading:
// the fourteen that count make a whole number a double holds exactly.
// False when the text is not all digits (or too long for that).
template <typename Text>
bool digitosDeClave(const Text& text, double& valor)
{
    if (text.isEmpty() || text.size() > 20)
        return false;
    qint64 entero = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = int(text.at(i).unicode());
        if (c < '0' || c > '9')
            return false;
        if (i >= text.size() - 14)
            entero = entero * 10 + (c - '0');
    }
    valor = double(entero);
    return true;
}

// A key value of more than 13 characters counts by its last 14.
double valorDeClave(const QString& text)
{
    double valor = 0;
    if (digitosDeClave(text, valor))
        return valor;
    if (!vb::IsNumeric(text))
        return 0;
    return vb::Val(text.size() > 13 ? text.right(14) : text);
}

// Sums of any size: the original multiplied in 16 bits and failed on long
// texts of accented characters; every code it did produce stays the same.
// A character outside the code page counts as '?', once even when it takes
// two UTF-16 units, as ansi::encode writes it.
qint64 sumaPonderada(QByteArrayView bytes)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        sum += qint64(i + 1) * quint8(bytes.at(i));
    return sum;
}

// The sum written with 20 digits and cut to its last 15, as the code always
// was; only its last three digits reach the code, without the sign.
const QString VeinteDigitos = QStringLiteral("00000000000000000000");

// The last three digits of a sum, written at `cifras`.
void tresDigitos(char* cifras, quint64 magnitud)
{
    const int resto = int(magnitud % 1000);
    cifras[0] = char('0' + resto / 100);
    cifras[1] = char('0' + resto / 10 % 10);
    cifras[2] = char('0' + resto % 10);
}

// Whole doubles below 2^53 are written with their exact digits, so their
// last three are the remainder; only larger sums need the written form.
void ultimosTres(char* cifras, double sum)
{
    // A sum of whole key values, the usual one, is its own rounding.
    if (std::trunc(sum) == sum && std::fabs(sum) < 9007199254740992.0)
        return tresDigitos(cifras, quint64(std::fabs(sum)));
    const double entero = vb::roundHalfAwayFromZero(sum);
    if (std::fabs(entero) < 9007199254740992.0)
        return tresDigitos(cifras, quint64(std::fabs(entero)));
    const QByteArray escrito = vb::Format(entero, VeinteDigitos).right(15).right(3).toLatin1();
    std::copy(escrito.cbegin(), escrito.cend(), cifras);
}

void ultimosTres(char* cifras, qint64 sum)
{
    tresDigitos(cifras, sum < 0 ? quint64(0) - quint64(sum) : quint64(sum));
}

void validaK(int columns, int k)
{
    if (k < 0 || k > columns)
        db::throwItemNotFound(QString::number(k < 0 ? k : columns));
}

void agrega(SumasDelCodigo& sumas, bool esClave, const QString& texto)
{
    if (esClave)
        sumas.clave(texto);
    else
        sumas.resto(texto);
}

// A text of plain ASCII, counted without a QString (its character codes are
// its bytes, in Windows-1252 too); false, adding nothing, for any other.
bool agregaAscii(SumasDelCodigo& sumas, bool esClave, QByteArrayView texto)
{
    if (std::any_of(texto.cbegin(), texto.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    while (!texto.isEmpty() && texto.front() == ' ')
        texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back() == ' ')
        texto.chop(1);
    if (esClave)
        sumas.claveAscii(texto);
    else
        sumas.restoAnsi(texto);
    return true;
}

// The declared types of the tables a statement's cNumero calls name, read
// once per table.
class TiposDeTablas {
public:
    const QVector<db::FieldType>& de(db::Connection& conexion, QByteArrayView tabla)
    {
        for (const auto& [nombre, tipos] : tipos_) {
            if (nombre == tabla)
                return tipos;
        }
        QVector<db::FieldType> tipos;
        for (const db::Field& campo : conexion.columns(QString::fromUtf8(tabla)))
            tipos << campo.type;
        tipos_.emplace_back(tabla.toByteArray(), tipos);
        return tipos_.back().second;
    }

private:
    std::deque<std::pair<QByteArray, QVector<db::FieldType>>> tipos_;
};

bool esEntero(db::FieldType tipo)
{
    return tipo == db::FieldType::Byte || tipo == db::FieldType::Short || tipo == db::FieldType::Long
           || tipo == db::FieldType::Counter;
}

// A stored "yyyy-MM-dd" (blanks around it aside) of a valid day of a
// four-digit year, as its "yyyyMMdd" digits; false for any other text.
bool diaIso(QByteArrayView texto, char (&cifras)[8])
{
    const auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!texto.isEmpty() && blanco(texto.front()))
        texto = texto.sliced(1);
    while (!texto.isEmpty() && blanco(texto.back()))
        texto.chop(1);
    if (texto.size() != 10 || texto.at(4) != '-' || texto.at(7) != '-')
        return false;
    int partes[3] = {0, 0, 0};
    int escritas = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7)
            continue;
        const char c = texto.at(i);
        if (c < '0' || c > '9')
            return false;
        int& parte = partes[i < 4 ? 0 : i < 7 ? 1 : 2];
        parte = parte * 10 + (c - '0');
        cifras[escritas++] = c;
    }
    return partes[0] >= 1000 && QDate(partes[0], partes[1], partes[2]).isValid();
}

// Argument `i` of a cNumero call, a column of type `tipo`, into the sums:
// texts and whole numbers the short way, the rest as the row read back
// would give it.
void agregaArgumento(SumasDelCodigo& sumas, bool esClave, const db::FunctionArguments& argumentos, int i,
                     db::FieldType tipo)
{
    using Storage = db::FunctionArguments::Storage;
    const Storage guardado = argumentos.storage(i);
    if (guardado == Storage::Null) {
        agrega(sumas, esClave, QString());
        return;
    }
    if (guardado == Storage::Text && (tipo == db::FieldType::Text || tipo == db::FieldType::Memo)
        && agregaAscii(sumas, esClave, argumentos.utf8(i)))
        return;
    if (guardado == Storage::Text && tipo == db::FieldType::DateTime) {
        char cifras[8];
        if (diaIso(argumentos.utf8(i), cifras)) {
            agregaAscii(sumas, esClave, QByteArrayView(cifras, 8));
            return;
        }
    }
    if (guardado == Storage::Integer && esEntero(tipo)) {
        char cifras[24];
        const auto escrito = std::to_chars(std::begin(cifras), std::end(cifras), argumentos.integer(i));
        agregaAscii(sumas, esClave, QByteArrayView(cifras, escrito.ptr - cifras));
        return;
    }
    db::Field campo;
    campo.type = tipo;
    campo.value = argumentos.value(i, tipo);
    agrega(sumas, esClave, textoDelCampo(campo));
}

} // namespace

QString Texto_Del_Campo(const db::Field& field)
{
    return textoDelCampo(field);
}

void SumasDelCodigo::clave(const QString& text)
{
    keySum_ += valorDeClave(text);
}

void SumasDelCodigo::claveAscii(QByteArrayView text)
{
    double valor = 0;
    keySum_ += digitosDeClave(QLatin1StringView(text), valor) ? valor : valorDeClave(QString::fromLatin1(text));
}

void SumasDelCodigo::resto(const QString& text)
{
    restoAnsi(ansi::encode(text));
}

void SumasDelCodigo::restoAnsi(QByteArrayView bytes)
{
    characterSum_ += sumaPonderada(bytes);
}

void SumasDelCodigo::cifras(char* seis) const
{
    ultimosTres(seis, keySum_);
    ultimosTres(seis + 3, characterSum_);
}

QString SumasDelCodigo::codigo() const
{
    char seis[6];
    cifras(seis);
    return QString::fromLatin1(seis, 6);
}

QString Genera_cNumero(const db::Recordset& row, int k)
{
    const int columns = row.fieldCount();
    if (row.eof() || row.bof())
        throw db::DbError(db::DbError::NoCurrentRecord, QStringLiteral("No current record."));
    validaK(columns, k);
    // A key of every column counts the stored code itself too.
    SumasDelCodigo sumas;
    for (int i = 0; i < k; ++i)
        sumas.clave(textoDelCampo(row.field(i)));
    for (int i = k; i <= columns - 2; ++i)
        sumas.resto(textoDelCampo(row.field(i)));
    return sumas.codigo();
}

void Define_cNumero(db::Connection& conexion)
{
    auto tablas = std::make_shared<TiposDeTablas>();
    // Written straight into the engine's result: the import's transfer asks
    // it for every row it writes.
    conexion.defineAsciiFunction(QStringLiteral("cNumero"), [tablas](const db::FunctionArguments& argumentos, char* codigo) {
        const int valores = argumentos.count() - 2;
        if (valores < 0)
            throw db::DbError(db::DbError::CommandError, QStringLiteral("cNumero needs a table, k and the row's values."));
        if (argumentos.storage(0) != db::FunctionArguments::Storage::Text)
            throw db::DbError(db::DbError::CommandError, QStringLiteral("cNumero needs the name of a table."));
        const QVector<db::FieldType>& tipos = tablas->de(argumentos.connection(), argumentos.utf8(0));
        const int columnas = int(tipos.size());
        if (valores != columnas - 1)
            throw db::DbError(db::DbError::CommandError, QStringLiteral("cNumero over %1 needs %2 values.")
                                                             .arg(QString::fromUtf8(argumentos.utf8(0)))
                                                             .arg(columnas - 1));
        const int k = argumentos.storage(1) == db::FunctionArguments::Storage::Integer
                          ? int(argumentos.integer(1))
                          : argumentos.value(1, db::FieldType::Long).toInt();
        validaK(columnas, k);
        SumasDelCodigo sumas;
        for (int i = 0; i <= columnas - 2; ++i)
            agregaArgumento(sumas, i < k, argumentos, i + 2, tipos.at(i));
        sumas.cifras(codigo);
        return 6;
    });
}

} // namespace ModFuncionesGenerales
