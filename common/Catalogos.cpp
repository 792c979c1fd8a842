/*
 * Builds queries over the PARAM catalogue table and the CONT declarant table and fills combo boxes
 * with fixed-width code-plus-description entries. Each query is a SentenciaSQL grown piece by
 * piece with agrega and agregaNoEn, so every appended placeholder must be appended together with
 * its value, in order. The catalogue number chooses the extra filters, the ordering and the width
 * of the code column. Whether the active user is an administrator decides whether declarant lists
 * are cut down to that user's rows.
 */
#include "Catalogos.h"

#include "Utilidades.h"
#include "values/Values.h"

#include <QComboBox>
#include <QHash>

#include <algorithm>

namespace ModFuncionesGenerales {

namespace {

const QString Paises = QStringLiteral("510");
const QString Bancos = QStringLiteral("004");
const QString MediosDePago = QStringLiteral("506");
const QString TiposDeExportacion = QStringLiteral("507");
const QString EntidadesFinancieras = QStringLiteral("944");
const QString CatalogoDeFirmas = QStringLiteral("981");
const QString TiposDeDocumento = QStringLiteral("044");
const QString CodigosPorOrden = QStringLiteral("999");
constexpr int TipoRuc = 6;
// Added first when itemBlanco is set, as the combo's blank choice.
const QString ItemBlanco(75, QLatin1Char(' '));

// Banks that no list of the exporters offers; Carga_Combo_Bancos keeps 99.
const QStringList BancosExcluidos = {QStringLiteral("05"), QStringLiteral("12"), QStringLiteral("16"),
                                     QStringLiteral("22"), QStringLiteral("25"), QStringLiteral("39"),
                                     QStringLiteral("40")};
const QString BancoDelExterior = QStringLiteral("99");

const QStringList MediosDePagoListados = {QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("007"),
                                          QStringLiteral("009"), QStringLiteral("011"), QStringLiteral("098")};
const QString EntidadExcluida = QStringLiteral("099");

void agrega(SentenciaSQL& sentencia, const QString& texto, const QVariantList& parametros = {})
{
    sentencia.texto += texto;
    sentencia.parametros += parametros;
}

// One placeholder per value, with the values bound as parameters rather than spliced into the
// text.
void agregaNoEn(SentenciaSQL& sentencia, const QString& columna, const QStringList& valores)
{
    QStringList marcas;
    for (const QString& valor : valores) {
        marcas << QStringLiteral("?");
        sentencia.parametros << valor;
    }
    sentencia.texto += QStringLiteral(" AND %1 NOT IN (%2)").arg(columna, marcas.join(QStringLiteral(", ")));
}

SentenciaSQL sentenciaDeCatalogo(const QString& numero, const SentenciaSQL& condicion, int longitud, int inicio)
{
    // substr is 1-based, so inicio counts from 1; the condition is appended right after "Numero =
    // ?", so its text must continue the WHERE clause, and its parameters follow inicio, longitud
    // and numero.
    SentenciaSQL sentencia{QStringLiteral("SELECT Argumento, substr(Funcion, ?, ?) AS Func FROM PARAM WHERE Numero = ?"),
                           {inicio, longitud, numero}};
    agrega(sentencia, condicion.texto, condicion.parametros);
    return sentencia;
}

QString texto(const QVariant& value)
{
    return db::Recordset::textOf(value);
}

// A piece whose first 15 characters are blank describes nothing.
QString descripcion(const QVariant& pieza)
{
    const QString text = texto(pieza);
    const QString start = text.left(15);
    const bool blank = std::all_of(start.cbegin(), start.cend(), [](QChar c) { return c == QLatin1Char(' '); });
    // A blank start yields an empty description, leaving the entry with its code alone.
    return blank ? QString() : text;
}

db::Recordset abre(ProgramContext& context, const SentenciaSQL& sentencia)
{
    return context.Conexion.query(sentencia.texto, sentencia.parametros);
}

void cargaPorDescripcion(ProgramContext& context, QComboBox& combo, const QString& numero,
                         const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco,
                         const QStringList& bancosExcluidos)
{
    combo.clear();
    if (itemBlanco)
        combo.addItem(ItemBlanco);

    SentenciaSQL sentencia = sentenciaDeCatalogo(numero, condicion, longitud, inicio);
    // Only the residence-country combo, matched by object name in any case, leaves out PE; bank
    // exclusions apply only to catalogue 004.
    if (numero == Paises && combo.objectName().toUpper() == QLatin1String("CBOPAISRES"))
        agrega(sentencia, QStringLiteral(" AND Argumento <> ?"), {QStringLiteral("PE")});
    else if (numero == Bancos)
        agregaNoEn(sentencia, QStringLiteral("Argumento"), bancosExcluidos);

    // Catalogues 999 and 506 sort by code, 507 has no ORDER BY at all, and the rest sort by
    // description without regard to case, then by code.
    if (numero == CodigosPorOrden || numero == MediosDePago)
        agrega(sentencia, QStringLiteral(" ORDER BY Argumento"));
    else if (numero != TiposDeExportacion)
        agrega(sentencia, QStringLiteral(" ORDER BY Func COLLATE NOCASE, Argumento"));

    const db::Recordset rows = abre(context, sentencia);
    // Catalogue 506 gets an empty entry after the optional blank item and before the rows.
    if (numero == MediosDePago)
        combo.addItem(QString());
    // The code column is 4 characters wide for countries and 8 for every other catalogue.
    const int anchoCodigo = numero == Paises ? 4 : 8;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString codigo = Utilidades::Rellena_Derecha(texto(rows.valueAt(r, 0)), anchoCodigo, QStringLiteral(" "));
        combo.addItem(codigo + descripcion(rows.valueAt(r, 1)));
    }
}

bool esAdministrador(ProgramContext& context)
{
    // GetTipoUsuario answers "1" for a user missing from CLAVES, so an unknown user is never
    // treated as an administrator.
    return GetTipoUsuario(context) == QLatin1String("0");
}

// Catalogue 044 may fix the RUC's length at 11 (length 11 at positions
// 46-47, length kind 1, exact, at position 130).
bool rucDeOnceCaracteres(ProgramContext& context)
{
    const db::Recordset row = context.Conexion.query(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
        {TiposDeDocumento, QString::number(TipoRuc)});
    // With no RUC row in catalogue 044, no length rule applies and declarants are not filtered by
    // length.
    if (row.isEmpty())
        return false;
    const QString funcion = texto(row.valueAt(0, 0));
    return vb::Val(funcion.mid(45, 2)) == 11 && vb::Val(funcion.mid(129, 1)) == 1;
}

QString nombreDelDeclarante(const db::Recordset& rows, int r)
{
    const auto campo = [&rows, r](const char* name) {
        return texto(rows.valueAt(r, rows.indexOf(QLatin1String(name))));
    };
    // Tipo_ingreso 1 shows Nombre as stored; any other gives "Apellido_p Apellido_m, Nombre_1".
    if (vb::Val(campo("Tipo_ingreso")) == 1)
        return campo("Nombre");
    return campo("Apellido_p") + QLatin1Char(' ') + campo("Apellido_m") + QStringLiteral(", ") + campo("Nombre_1");
}

} // namespace

QString Get_Funcion_Param(ProgramContext& context, const QString& numero, const QString& argumento, int longitud,
                          int inicio)
{
    return texto(context.Conexion.scalar(
        QStringLiteral("SELECT substr(Funcion, ?, ?) FROM PARAM WHERE Numero = ? AND Argumento = ?"),
        {inicio, longitud, numero, argumento}));
}

void Carga_Combo_Param(ProgramContext& context, QComboBox& combo, const QString& numero,
                       const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco)
{
    // Unlike Carga_Combo_Bancos this also leaves out 99; both lists take effect only when numero
    // is the bank catalogue.
    cargaPorDescripcion(context, combo, numero, condicion, longitud, inicio, itemBlanco,
                        BancosExcluidos + QStringList{BancoDelExterior});
}

void Carga_Combo_Bancos(ProgramContext& context, QComboBox& combo, const QString& numero,
                        const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco)
{
    cargaPorDescripcion(context, combo, numero, condicion, longitud, inicio, itemBlanco, BancosExcluidos);
}

void Carga_Combo_Param_Codigo(ProgramContext& context, QComboBox& combo, const QString& numero,
                              const SentenciaSQL& condicion, int longitud, int inicio, bool itemBlanco)
{
    combo.clear();
    if (itemBlanco)
        combo.addItem(ItemBlanco);

    SentenciaSQL sentencia = sentenciaDeCatalogo(numero, condicion, longitud, inicio);
    // Catalogue 944 keeps only rows whose Funcion has "1" at position 113.
    if (numero == EntidadesFinancieras)
        agrega(sentencia, QStringLiteral(" AND trim(substr(Funcion, 113, 1)) = ?"), {QStringLiteral("1")});
    agrega(sentencia, QStringLiteral(" ORDER BY Argumento"));

    const db::Recordset rows = abre(context, sentencia);
    // Catalogues 506 and 944 use a 3-character code and one space; others use 12 characters and
    // two spaces. Rows of 506 outside the listed codes and the 099 row of 944 are skipped by the
    // first three characters of the trimmed code.
    const bool codigoCorto = numero == MediosDePago || numero == EntidadesFinancieras;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString argumento = texto(rows.valueAt(r, 0));
        const QString inicioDelCodigo = argumento.trimmed().left(3);
        if (numero == MediosDePago && !MediosDePagoListados.contains(inicioDelCodigo))
            continue;
        if (numero == EntidadesFinancieras && inicioDelCodigo == EntidadExcluida)
            continue;
        const QString codigo = codigoCorto ? Utilidades::Ajusta_Ancho(argumento, 3) + QLatin1Char(' ')
                                           : Utilidades::Ajusta_Ancho(argumento, 12) + QStringLiteral("  ");
        combo.addItem(codigo + descripcion(rows.valueAt(r, 1)));
    }
}

QString GetTipoUsuario(ProgramContext& context)
{
    const db::Recordset row = context.Conexion.query(QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ?"),
                                                     {context.UsuarioActivo});
    return row.isEmpty() ? QStringLiteral("1") : texto(row.valueAt(0, 0));
}

SentenciaSQL Get_SQL_Declarantes(ProgramContext& context, const QString& codigoModulo)
{
    // Only RUC documents (type 6); the 11-character check trims Doc_id_d before measuring it.
    SentenciaSQL sentencia{QStringLiteral("SELECT * FROM CONT WHERE Tip_doc_d = ?"), {TipoRuc}};
    if (rucDeOnceCaracteres(context))
        agrega(sentencia, QStringLiteral(" AND length(trim(Doc_id_d)) = ?"), {11});
    // Module 0675 limits the list to Tipo_ingreso 2.
    if (codigoModulo == QLatin1String("0675"))
        agrega(sentencia, QStringLiteral(" AND Tipo_ingreso = ?"), {2});
    if (!esAdministrador(context))
        agrega(sentencia, QStringLiteral(" AND Usuario = ?"), {context.UsuarioActivo});
    agrega(sentencia, QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d"));
    return sentencia;
}

void Carga_Combo_Declarantes(ProgramContext& context, QComboBox& combo)
{
    const db::Recordset rows = abre(context, Get_SQL_Declarantes(context, QStringLiteral("0463")));
    const int numero = rows.indexOf(QStringLiteral("Doc_id_d"));
    const int nombre = rows.indexOf(QStringLiteral("Nombre"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString documento = texto(rows.valueAt(r, numero));
        // An 8-character document gets five spaces, and any other is fitted to 11 with two spaces,
        // so both code columns take 13 characters before the name.
        const QString parteNumero = documento.trimmed().size() == 8
                                        ? documento.left(8) + QString(5, QLatin1Char(' '))
                                        : Utilidades::Ajusta_Ancho(documento, 11) + QStringLiteral("  ");
        combo.addItem(parteNumero + texto(rows.valueAt(r, nombre)));
    }
}

double Get_Suma_Control_Param(ProgramContext& context)
{
    const db::Recordset firma = context.Conexion.query(
        QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND substr(Argumento, 1, 4) = ? ORDER BY Argumento"),
        {CatalogoDeFirmas, QStringLiteral("0463")});
    // The first catalogue-981 row whose Argumento starts with 0463, in Argumento order; empty when
    // there is none.
    const QString lista = firma.isEmpty() ? QString() : texto(firma.valueAt(0, 0)).trimmed();

    // One three-digit catalogue number every four characters.
    const qint64 ultimo = vb::toIntegerHalfToEven((lista.size() + 1) / 4.0 - 1);
    double suma = 0;
    for (qint64 i = 0; i <= ultimo; ++i) {
        const QString catalogo = lista.mid(4 * i, 3);
        const db::Recordset rows = context.Conexion.query(
            QStringLiteral("SELECT Correl_param FROM PARAM WHERE Numero = ?"), {catalogo});
        double total = 0;
        for (int r = 0; r < rows.recordCount(); ++r)
            total += vb::Val(texto(rows.valueAt(r, 0)).trimmed());
        // Each catalogue's summed Correl_param values are weighted by the catalogue's own number.
        suma += vb::Val(catalogo) * total;
    }
    return suma;
}

QString Get_DescDocumento(ProgramContext& context, const QString& codigo, int tipo)
{
    // Type 1 reads the 30 characters from position 1; any other reads the 11 from position 32.
    const bool largo = tipo == 1;
    return texto(context.Conexion.scalar(
        QStringLiteral("SELECT substr(Funcion, ?, ?) AS DescDoc FROM PARAM WHERE Numero = ? AND Argumento = ?"),
        {largo ? 1 : 32, largo ? 30 : 11, TiposDeDocumento, codigo.trimmed()}));
}

void Carga_Declarantes(ProgramContext& context, QComboBox& lista, int filtro, int anchoNumero, int anchoNombre,
                       bool conTipo, int anchoTipo)
{
    lista.clear();

    SentenciaSQL sentencia{QStringLiteral("SELECT * FROM CONT"), {}};
    bool conFiltro = true;
    // Filters 1 and 2 select by Tipo_ingreso, 3 selects RUC documents whose untrimmed Doc_id_d is
    // 11 characters long, and any other value lists every declarant.
    switch (filtro) {
    case 1: agrega(sentencia, QStringLiteral(" WHERE Tipo_ingreso = ?"), {1}); break;
    case 2: agrega(sentencia, QStringLiteral(" WHERE Tipo_ingreso = ?"), {2}); break;
    case 3: agrega(sentencia, QStringLiteral(" WHERE Tip_doc_d = ? AND length(Doc_id_d) = ?"), {TipoRuc, 11}); break;
    default: conFiltro = false; break;
    }
    // Whether a filter already opened the WHERE clause decides if the user condition starts with
    // AND or WHERE.
    if (!esAdministrador(context))
        agrega(sentencia, conFiltro ? QStringLiteral(" AND Usuario = ?") : QStringLiteral(" WHERE Usuario = ?"),
               {context.UsuarioActivo});
    agrega(sentencia, QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d"));

    const db::Recordset rows = abre(context, sentencia);
    const int tipoDocumento = rows.indexOf(QStringLiteral("Tip_doc_d"));
    const int numero = rows.indexOf(QStringLiteral("Doc_id_d"));
    // Each document type's description is looked up once and reused for later rows of that type.
    QHash<QString, QString> nombresDeTipo;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString tipo = texto(rows.valueAt(r, tipoDocumento));
        QString entrada;
        if (conTipo) {
            if (!nombresDeTipo.contains(tipo))
                nombresDeTipo.insert(tipo, Get_DescDocumento(context, tipo, 2));
            entrada += Utilidades::Ajusta_Ancho(nombresDeTipo.value(tipo), anchoTipo);
        }
        entrada += Utilidades::Ajusta_Ancho(texto(rows.valueAt(r, numero)), anchoNumero);
        entrada += Utilidades::Ajusta_Ancho(nombreDelDeclarante(rows, r), anchoNombre);
        // With conTipo the raw type code also ends the entry, after the name.
        if (conTipo)
            entrada += Utilidades::Formato_Ancho(tipo, 30);
        lista.addItem(entrada);
    }
}

} // namespace ModFuncionesGenerales
