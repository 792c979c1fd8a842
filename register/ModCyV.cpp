/*
 * Start-up and the routines the register's windows share. Main runs the launch checks, loads the
 * settings and connects before it builds and loads the main window. En_Transaccion runs a piece of
 * work in a transaction, or in a savepoint when the connection already has one open, and keeps
 * contexto.EnTransaccion in step. The declarant queries show only the active user's rows unless
 * the user type is "0". The rest are lookups over PARAM, TIPOCAMBIO, CORREL_ID, COMP_VTA and the
 * TMP_IMPORTES work table, plus checks of keys, amounts and certificate numbers, all run on
 * contexto.Conexion with bound parameters.
 */
#include "ModCyV.h"

#include "Catalogos.h"
#include "InicioModulo.h"
#include "MDIfrm.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/PreparedStatement.h"
#include "runtime/ProgramEnd.h"
#include "ui/MsgBox.h"
#include "values/Values.h"

#include <QComboBox>

namespace ModCyV {

namespace {

const QString MensajeSinShell = QStringLiteral("Debe ejecutar este módulo desde el Zovorevava del JXW");
const QString MensajeCopia = QStringLiteral("La Aplicación ya se encuentra en ejecución");
const QString MensajeSinCarpeta = QStringLiteral("No se ha encontrado la ruta de acceso");
const QString TituloValidacion = QStringLiteral("Validación");

const QString CatalogoUIT = QStringLiteral("404");
const QString CatalogoMediosPago = QStringLiteral("506");
const QString CatalogoEntidades = QStringLiteral("944");
const QString FinDeLosTiempos = QStringLiteral("99991231");
const QString Compra = QStringLiteral("3");
const QString PuntoAnidado = QStringLiteral("ModCyV");

QString texto(const QVariant& valor)
{
    return db::Recordset::textOf(valor);
}

// User type "0" sees and may change every declarant; any other type only sees those whose
// CONT.Usuario is the active user.
bool esAdministrador(ContextoCyV& contexto)
{
    return ModFuncionesGenerales::GetTipoUsuario(contexto) == QLatin1String("0");
}

// ---- Payment means and entities ----

bool esMedioOEntidad(const QString& catalogo)
{
    return catalogo == CatalogoMediosPago || catalogo == CatalogoEntidades;
}

// The means a purchase that reaches the amount limit may be paid with; the
// limit is asked only for the codes that depend on it, as the acquisitions
// window answers it at that moment.
bool medioListado(const QString& codigo, const std::function<bool()>& excedeMonto)
{
    static const QStringList siempre = {QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("007"),
                                        QStringLiteral("009"), QStringLiteral("011"), QStringLiteral("098")};
    static const QStringList sobreLimite = {QStringLiteral("012"), QStringLiteral("013"), QStringLiteral("014")};
    // The three above-limit codes are listed only when a callback was given and it answers true;
    // codes in neither list are never listed.
    if (sobreLimite.contains(codigo))
        return excedeMonto && excedeMonto();
    return siempre.contains(codigo);
}

// Whether a catalogue row becomes an item.
bool filaListada(const ContextoCyV& contexto, const QString& catalogo, const QString& argumento,
                 const std::function<bool()>& excedeMonto)
{
    const QString codigo = argumento.trimmed();
    // Only the first three characters of the argument are matched, so "012" followed by a
    // description still counts as "012". Without bExcedeMonto, means and entities list every row
    // not starting with "099", and other catalogues list all rows.
    if (catalogo == CatalogoMediosPago && contexto.bExcedeMonto)
        return medioListado(codigo.left(3), excedeMonto);
    if (esMedioOEntidad(catalogo))
        return !codigo.startsWith(QLatin1String("099"));
    return true;
}

// ---- Certificates ----

// The month of the new certificate form: a digit is the month itself, a
// letter counts from 10 ("A" 10, "B" 11, "C" 12).
int mesDeConstancia(QChar caracter)
{
    if (caracter >= QLatin1Char('0') && caracter <= QLatin1Char('9'))
        return caracter.digitValue();
    // A letter gives its code point minus 'A' plus 10, e.g. 'B' gives 66 - 65 + 10 = 11.
    return caracter.unicode() - QLatin1Char('A').unicode() + 10;
}

// Whether year, month and day come after today, compared field by field as
// the system's date check does (the date need not exist).
bool posteriorAHoy(int anio, int mes, int dia)
{
    const QDate hoy = sysclock::today();
    // Year decides first, then month, then day, so out-of-range months or days still compare.
    if (anio != hoy.year())
        return anio > hoy.year();
    if (mes != hoy.month())
        return mes > hoy.month();
    return dia > hoy.day();
}

// Returns 1 when the 15-character form is valid, -3 when its date is later than today, and -1
// otherwise. The layout is "18", two year digits (read as 20yy and required to be at least 08), a
// month character, two day digits and eight digits. The future check comes before the length
// check, so a short number can still give -3.
int constanciaNueva(const QString& numero)
{
    if (!numero.startsWith(QLatin1String("18")))
        return -1;
    const int mes = mesDeConstancia(numero.size() > 4 ? numero.at(4) : QChar());
    const QString fecha = numero.mid(5, 2) + QLatin1Char('/') + vb::Format(mes, QStringLiteral("00"))
                          + QStringLiteral("/20") + numero.mid(2, 2);
    if (posteriorAHoy(2000 + int(vb::Val(numero.mid(2, 2))), mes, int(vb::Val(numero.mid(5, 2)))))
        return -3;
    const bool valida = numero.size() == 15 && vb::Val(numero.mid(2, 2)) >= 8 && vb::IsNumeric(numero.mid(7, 8))
                        && Utilidades::Fecha_En_Rango(fecha, QStringLiteral("01/01/1850"), QStringLiteral("01/01/2500"));
    return valida ? 1 : -1;
}

int constanciaAntigua(const QString& numero)
{
    // Returns 1 when the nine characters after the six leading zeros read as a nonzero value, and
    // -2 when they all read as zero.
    if (vb::Val(numero.mid(6, 9)) != 0)
        return 1;
    if (vb::Val(numero.mid(6, 1)) == 0 && vb::Val(numero.mid(7, 8)) != 0)
        return 1;
    return -2;
}

// "dd/MM/yyyy" read by hand, the form the import gives a rate's day in for
// many lines; an invalid QDate for any other text.
QDate diaExacto(const QString& texto)
{
    // Any text that is not exactly two digits, '/', two digits, '/', four digits gives an invalid
    // date. A day that does not exist, such as 31 in month 02, also gives an invalid QDate.
    if (texto.size() != 10 || texto.at(2) != QLatin1Char('/') || texto.at(5) != QLatin1Char('/'))
        return {};
    const auto numero = [&](int desde, int cifras) {
        int valor = 0;
        for (int i = desde; i < desde + cifras; ++i) {
            const char16_t c = texto.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            valor = valor * 10 + (c - u'0');
        }
        return valor;
    };
    const int dia = numero(0, 2);
    const int mes = numero(3, 2);
    const int anio = numero(6, 4);
    return dia < 0 || mes < 0 || anio < 0 ? QDate() : QDate(anio, mes, dia);
}

// Qt::ISODate's text of a day, written by hand for four-digit years.
QString textoIso(const QDate& dia)
{
    // For these years it writes "yyyy-MM-dd", filling each field's digits from right to left with
    // zero padding, so month 3 becomes "03".
    if (dia.year() < 1000 || dia.year() > 9999)
        return dia.toString(Qt::ISODate);
    QString texto(10, QLatin1Char('-'));
    const auto escribe = [&texto](int desde, int cifras, int valor) {
        for (int i = desde + cifras - 1; i >= desde; --i, valor /= 10)
            texto[i] = QChar(u'0' + valor % 10);
    };
    escribe(0, 4, dia.year());
    escribe(5, 2, dia.month());
    escribe(8, 2, dia.day());
    return texto;
}

} // namespace

// ---- Start ----

std::unique_ptr<MDIfrm> Main(ContextoCyV& contexto)
{
    // The utility component keeps no state: its operations are called on
    // the class, so there is no instance to create.
    if (!InicioModulo::Verifica_Shell(ModFuncionesGenerales::LeeIni(QStringLiteral("SysUser")), MensajeSinShell))
        runtime::endProgram(0);
    // Each failed check ends the program: code 0 for the launch and single-copy checks, and code 1
    // when the settings folder cannot be found. The connection is made before the main window is
    // built and loaded.
    if (!InicioModulo::Verifica_Copia_Unica(contexto.CopiaUnica, NombrePrograma, MensajeCopia, TituloPrograma,
                                           ui::Icon::Information))
        runtime::endProgram(0);
    if (!ModFuncionesGenerales::Carga_Ini(contexto)) {
        ModGen01::Mensaje_Error(MensajeSinCarpeta, TituloPrograma);
        runtime::endProgram(1);
    }
    ModFuncionesGenerales::Conecta_Base(contexto);

    auto principal = std::make_unique<MDIfrm>(contexto);
    principal->MDIForm_Load();
    return principal;
}

void Protegido(ContextoCyV& contexto, const std::function<void()>& manejador)
{
    ModGen01::Protegido(contexto.EnTransaccion, TituloPrograma, manejador);
}

bool En_Transaccion(ContextoCyV& contexto, const std::function<bool()>& trabajo)
{
    db::Connection& conexion = contexto.Conexion;
    // Nesting is taken from the connection's own state, not from contexto.EnTransaccion.
    const bool anidada = conexion.inTransaction();
    const auto deshace = [&] {
        // A nested failure rolls back to the savepoint and releases it, so the outer transaction
        // stays open and the flag stays true for it.
        if (anidada) {
            conexion.rollbackToSavepoint(PuntoAnidado);
            conexion.releaseSavepoint(PuntoAnidado);
        } else {
            conexion.rollback();
            contexto.EnTransaccion = false;
        }
    };

    if (anidada)
        conexion.savepoint(PuntoAnidado);
    else
        conexion.begin();
    contexto.EnTransaccion = true;
    try {
        // Work that returns false is undone and reported as false, without an exception.
        if (!trabajo()) {
            deshace();
            return false;
        }
        if (anidada) {
            conexion.releaseSavepoint(PuntoAnidado);
        } else {
            conexion.commit();
            contexto.EnTransaccion = false;
        }
        return true;
    } catch (...) {
        // If the rollback itself raises a DbError, that error is dropped and the work's own
        // exception is rethrown.
        try {
            deshace();
        } catch (const db::DbError&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

// ---- Declarant-periods ----

SentenciaSQL Get_SQL_Periodos(ContextoCyV& contexto)
{
    SentenciaSQL sentencia{QStringLiteral("SELECT D.Doc_id_d AS \"Nº de R.U.C.\", C.Nombre AS \"Nombre / Razón Social\", "
                                          "D.Periodo AS \"Período\" FROM DATA_CONTRIB D INNER JOIN CONT C "
                                          "ON C.Tip_doc_d = D.Tip_doc_d AND C.Doc_id_d = D.Doc_id_d"),
                           {}};
    if (!esAdministrador(contexto)) {
        sentencia.texto += QStringLiteral(" WHERE C.Usuario = ?");
        sentencia.parametros << contexto.UsuarioActivo;
    }
    // Rows come by RUC, and within each RUC the newest period comes first.
    sentencia.texto += QStringLiteral(" ORDER BY D.Doc_id_d, D.Periodo DESC");
    return sentencia;
}

SentenciaSQL Get_SQL_Declarantes(ContextoCyV& contexto)
{
    SentenciaSQL sentencia{QStringLiteral("SELECT Doc_id_d, Nombre FROM CONT WHERE Tip_doc_d = ?"), {TipoRuc}};
    if (!esAdministrador(contexto)) {
        sentencia.texto += QStringLiteral(" AND Usuario = ?");
        sentencia.parametros << contexto.UsuarioActivo;
    }
    // Grouping collapses repeated CONT rows of the same RUC and name into one item.
    sentencia.texto += QStringLiteral(" GROUP BY Doc_id_d, Nombre ORDER BY Doc_id_d, Nombre");
    return sentencia;
}

bool Puede_Modificar_Declarante(ContextoCyV& contexto, const QString& ruc)
{
    if (esAdministrador(contexto))
        return true;
    // A non-administrator may change only a RUC for which at least one CONT row of RUC type
    // belongs to the active user.
    const QVariant propias = contexto.Conexion.scalar(
        QStringLiteral("SELECT COUNT(*) FROM CONT WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Usuario = ?"),
        {TipoRuc, ruc, contexto.UsuarioActivo});
    return propias.toInt() > 0;
}

QString Periodo_Mostrado(const QString& periodo)
{
    // A period "AAAAMM" is shown as "MM/AAAA".
    return periodo.right(2) + QLatin1Char('/') + periodo.left(4);
}

// ---- Shared routines ----

QString Incrementa(qint64& contador, qint64 paso)
{
    return ModFuncionesGenerales::Incrementa_Valor(contador, paso);
}

Currency Get_UIT(ContextoCyV& contexto)
{
    // Start months compare as six characters with the eight of the period's
    // first day, so a period equal to a start month belongs to that entry.
    const QString objetivo = contexto.sPeriodo.trimmed() + QStringLiteral("01");
    // Entries are taken in text order of Argumento, and each one holds until the next entry's
    // start. With starts A < B, every period from A up to the month before B takes A's Funcion,
    // and FinDeLosTiempos closes the last entry. A period before the first start returns a default
    // Currency.
    const db::Recordset filas = contexto.Conexion.query(
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? ORDER BY Argumento"), {CatalogoUIT});
    QStringList inicios;
    for (int fila = 0; fila < filas.recordCount(); ++fila)
        inicios << texto(filas.valueAt(fila, 0)).trimmed();
    inicios << FinDeLosTiempos;

    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        if (inicios.at(fila).left(6) <= objetivo && inicios.at(fila + 1).left(6) > objetivo)
            return Currency::fromDouble(vb::Val(texto(filas.valueAt(fila, 1)).trimmed()));
    }
    return {};
}

bool Valida_Decimales(QString& monto, int maxEnteros, int& maxDecimales, const QString& modo)
{
    // A zero maxDecimales is written back to the caller as 2.
    if (maxDecimales == 0)
        maxDecimales = 2;
    // In "NOTAS" mode a zero or empty amount is refused without a message.
    if (modo == QLatin1String("NOTAS") && vb::Val(monto) == 0)
        return false;
    if (monto.isEmpty()) {
        monto = QStringLiteral("0.00");
        return true;
    }

    const QStringList partes = monto.split(QLatin1Char('.'));
    // Size is checked before the number of points. "1234.567" with 2 decimals fails here, while
    // "1.2.3" passes this check (parts "1" and "2" fit) and is refused by the next one.
    if (partes.at(0).size() > maxEnteros || (partes.size() > 1 && partes.at(1).size() > maxDecimales)) {
        ui::MsgBox(QStringLiteral("Registre como máximo ") + QString::number(maxEnteros) + QStringLiteral(" enteros y ")
                       + QString::number(maxDecimales) + QStringLiteral(" decimales"),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion);
        return false;
    }
    if (partes.size() > 2) {
        ui::MsgBox(QStringLiteral("No registre mas de un punto decimal"), ui::Buttons::Ok, ui::Icon::None,
                   TituloValidacion);
        return false;
    }
    return true;
}

QString Get_TipoCambio(ContextoCyV& contexto, const QString& fecha, bool importa)
{
    // The hand parser is tried first, then Qt's "dd/MM/yyyy", then "d/M/yyyy", so unpadded days
    // and months are also accepted.
    QDate dia = diaExacto(fecha.trimmed());
    if (!dia.isValid())
        dia = QDate::fromString(fecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid())
        dia = QDate::fromString(fecha.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!dia.isValid())
        return {};
    // Only the day counts, whatever time a row was stored with: the rows from
    // the day's start to the next day's, a range the table's key serves.
    const QVariant tasa =
        contexto.Conexion
            .prepared(QStringLiteral("SELECT mto_venta FROM TIPOCAMBIO WHERE Tip_doc_d = ? AND Doc_id_d = ? AND "
                                     "fec_cambio >= ? AND fec_cambio < ? ORDER BY fec_cambio LIMIT 1"))
            .scalar({TipoRuc, importa ? contexto.sRucImporta : contexto.sRuc, textoIso(dia), textoIso(dia.addDays(1))});
    const QString valor = texto(tasa);
    // A missing, blank or zero rate gives an empty text; otherwise the stored text is returned as
    // it is.
    if (valor.trimmed().isEmpty() || vb::Val(valor) == 0)
        return {};
    return valor;
}

QString Get_FechaEmision(ContextoCyV& contexto, const QString& ruc, const QString& periodo, qint32 correlativo)
{
    // Only purchase vouchers (ind_accion "3") of the given RUC, period and correlative are looked
    // up.
    return texto(contexto.Conexion.scalar(
        QStringLiteral("SELECT fec_emision FROM COMP_VTA WHERE Doc_id_d = ? AND Periodo = ? AND ind_accion = ? "
                       "AND num_correl = ?"),
        {ruc, periodo, Compra, correlativo}));
}

bool Solo_Numeros(int& tecla)
{
    // Backspace (8), Enter (13) and digits pass; any other key is set to 0 and false is returned.
    if (tecla == 8 || tecla == 13 || (tecla >= '0' && tecla <= '9'))
        return true;
    tecla = 0;
    return false;
}

void Carga_Combo_Funcion(ContextoCyV& contexto, QComboBox& combo, const QString& catalogo,
                         const SentenciaSQL& condicion, int longitud, int inicio, bool blancoPrimero,
                         const std::function<bool()>& excedeMonto)
{
    combo.clear();
    // A first item of 75 spaces stands for "no choice".
    if (blancoPrimero)
        combo.addItem(QString(75, QLatin1Char(' ')));

    SentenciaSQL sentencia{QStringLiteral("SELECT Argumento, substr(Funcion, ?, ?) FROM PARAM WHERE Numero = ?"),
                           {inicio, longitud, catalogo}};
    // The caller's condition is appended after "Numero = ?", so it must begin with " AND" or be
    // empty; its parameters follow the three bound here.
    sentencia.texto += condicion.texto;
    sentencia.parametros += condicion.parametros;
    // When the detail is new, entities are limited to those whose Funcion character 113 is "1".
    if (catalogo == CatalogoEntidades && contexto.sModoDetalle == QLatin1String("NUEVO")) {
        sentencia.texto += QStringLiteral(" AND trim(substr(Funcion, 113, 1)) = ?");
        sentencia.parametros << QStringLiteral("1");
    }
    sentencia.texto += QStringLiteral(" ORDER BY Argumento");
    const db::Recordset filas = contexto.Conexion.query(sentencia.texto, sentencia.parametros);

    const bool corto = esMedioOEntidad(catalogo);
    const int ancho = corto ? 3 : 12;
    const QString separador = corto ? QStringLiteral(" ") : QStringLiteral("  ");
    for (int fila = 0; fila < filas.recordCount(); ++fila) {
        const QString argumento = texto(filas.valueAt(fila, 0));
        if (!filaListada(contexto, catalogo, argumento, excedeMonto))
            continue;
        const QString descripcion = texto(filas.valueAt(fila, 1));
        // The item is the argument fitted to 3 characters (means and entities) or 12, then one or
        // two spaces, then the description only when its first 15 characters are not blank.
        combo.addItem(Utilidades::Ajusta_Ancho(argumento, ancho) + separador
                      + (descripcion.left(15).trimmed().isEmpty() ? QString() : descripcion));
    }
}

qint32 Get_Correl_ID(ContextoCyV& contexto, qint32 correlativo)
{
    const QVariantList clave = {TipoRuc, contexto.sRuc, contexto.sPeriodo};
    const QVariant ultimo = contexto.Conexion.scalar(
        QStringLiteral("SELECT num_correl FROM CORREL_ID WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?"), clave);
    // A positive correlativo is stored as the counter as given, even if lower. With 7 stored, a
    // call with 0 stores and returns 8, and a call with 3 stores 3.
    const qint32 siguiente = correlativo > 0 ? correlativo : (ultimo.isNull() ? 1 : ultimo.toInt() + 1);
    // The period's first call inserts the counter row; later calls update it. Neither opens a
    // transaction of its own.
    if (ultimo.isNull()) {
        contexto.Conexion.execute(
            QStringLiteral("INSERT INTO CORREL_ID (Tip_doc_d, Doc_id_d, Periodo, num_correl) VALUES (?, ?, ?, ?)"),
            clave + QVariantList{siguiente});
    } else {
        contexto.Conexion.execute(
            QStringLiteral("UPDATE CORREL_ID SET num_correl = ? WHERE Tip_doc_d = ? AND Doc_id_d = ? AND Periodo = ?"),
            QVariantList{siguiente} + clave);
    }
    return siguiente;
}

bool Existe_Destino(ContextoCyV& contexto, const QString& destino)
{
    return contexto.Conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_IMPORTES WHERE cod_destino = ?"), {destino})
               .toInt() > 0;
}

QString Get_Moneda_Importes(ContextoCyV& contexto)
{
    return texto(contexto.Conexion.scalar(
        QStringLiteral("SELECT tip_moneda FROM TMP_IMPORTES ORDER BY cod_destino, num_destino LIMIT 1")));
}

QString Get_Campo(const QString& linea, const QString& numero)
{
    // The index counts from 0 and must be a whole number. For "a|b|c|", "1" gives "b", while "3"
    // or "1.5" give an empty text.
    const double indice = vb::Val(numero);
    const QStringList partes = linea.split(QLatin1Char('|'));
    // The last piece is not closed by "|" and is no field.
    if (indice < 0 || indice >= partes.size() - 1 || indice != qint64(indice))
        return {};
    return partes.at(qsizetype(indice)).trimmed();
}

int Valida_Constancia(QString& numero)
{
    // The trimmed number is written back. Numeric numbers are left-padded with zeros to 15
    // characters, so anything starting with six zeros is read in the old form. A non-numeric
    // number of up to 9 characters gives -2, and a longer one is checked in the new form.
    numero = numero.trimmed();
    const bool numerico = vb::IsNumeric(numero);
    if (numero.size() <= 9 && !numerico)
        return -2;
    if (numerico)
        numero = Utilidades::Rellena_Izquierda(numero, 15, QStringLiteral("0"));
    if (numero.startsWith(QLatin1String("000000")))
        return constanciaAntigua(numero);
    return constanciaNueva(numero);
}

} // namespace ModCyV
