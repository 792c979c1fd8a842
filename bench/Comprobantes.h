#pragma once
// A year of vouchers of one declarant, as an accountant's system hands them
// to the import: for each month of the year a purchases file and a sales
// file (<C|V><RUC><YYYYMM>.TXT), and an installation that holds them after
// the real import (run and transfer) read every file.
//
// The mix: purchases and sales in halves; one voucher in five in dollars,
// with the declarant's exchange rate of every day of the year (and of the
// month before it, which the notes of January refer to); one in twenty a
// credit note referring to an invoice of the same party issued earlier;
// destinations spread over the taxed, untaxed, mixed and non-taxed ones,
// where a mixed voucher gives two of its destinations in two lines; 2 000
// suppliers with their RUC, 1 500 customers with theirs, and tickets to
// natural persons among the sales. Every line is accepted unless the caller
// asks for some refused ones.
//
// A second mix, a month of purchases (mesDeCompras): one declarant's
// purchases of one month from the 2 000 suppliers, in the same proportions,
// but every credit note refers to an invoice of the month before, which the
// register does not hold; the register starts empty, with the exchange rates
// of the month and of the month before (preparaMesDeCompras).
//
// Each file's import ends with the box "Archivo transferido satisfactoriamente":
// install a responder first (medida::SinVentanas with that text).
//
// The interface stays as it is: other benchmarks build their data with it.

#include "ContextoCyV.h"
#include "CheckCode.h"
#include "ImportaCyV.h"
#include "db/PreparedStatement.h"
#include "Installer.h"
#include "text/Ansi.h"
#include "update/Module1.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace comprobantes {

inline const QString Ruc = QStringLiteral("20100066603");
inline const QString Nombre = QStringLiteral("ANDINA S.A.");
inline const QString Usuario = QStringLiteral("TRUVELOK");
inline constexpr int Anio = 2011;

// One import file: kind "C" purchases or "V" sales, period "YYYYMM", its lines.
struct Archivo {
    QString tipo;
    QString periodo;
    QStringList lineas;

    QString nombre() const { return tipo + Ruc + periodo + QStringLiteral(".TXT"); }
};

// What the imports of a year wrote, as the import counted it.
struct Carga {
    int transferidos = 0;   // vouchers
    int rechazados = 0;     // refused lines
};

namespace detalle {

// A taxpayer number with its check digit.
inline QString rucValido(int semilla)
{
    const QString diez = QStringLiteral("20") + QStringLiteral("%1").arg(10000000 + semilla % 89999999, 8, 10, QLatin1Char('0'));
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += diez.at(i).digitValue() * pesos[i];
    int digito = 11 - suma % 11;
    if (digito == 10)
        digito = 0;
    else if (digito == 11)
        digito = 1;
    return diez + QString::number(digito);
}

inline QString linea(const std::map<int, QString>& columnas)
{
    QString texto;
    for (int columna = 1; columna <= 30; ++columna) {
        const auto valor = columnas.find(columna);
        texto += (valor == columnas.end() ? QString() : valor->second) + QLatin1Char('|');
    }
    return texto;
}

inline QString monto(qint64 centimos)
{
    return QString::number(centimos / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(centimos % 100, 2, 10, QLatin1Char('0'));
}

inline QString dia(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// The selling rate of a day, "##0.000", moving between 2.700 and 2.899.
inline QString tasaDelDia(const QDate& fecha)
{
    const int milesimas = 2700 + int((fecha.toJulianDay() * 37) % 200);
    return QStringLiteral("%1.%2").arg(milesimas / 1000).arg(milesimas % 1000, 3, 10, QLatin1Char('0'));
}

// An invoice the notes of a file can refer to: its party, series, number,
// day and amounts.
struct Emitido {
    int parte = 0;
    QString serie;
    QString numero;
    QDate fecha;
    qint64 base = 0;
    qint64 igv = 0;
};

// A purchase invoice of the month before `primero` that a note of the n-th
// voucher refers to, of the supplier the note names.
inline Emitido facturaDelMesAnterior(const QDate& primero, qint64 n)
{
    const QDate anterior = primero.addMonths(-1);
    const int parte = int((n * 7) % 2000);
    const qint64 base = 1000 + (n * 6007) % 900000;
    return {parte, QStringLiteral("%1").arg(1 + parte % 9, 4, 10, QLatin1Char('0')), QString::number(n),
            anterior.addDays(int(n % anterior.daysInMonth())), base, (base * 18 + 50) / 100};
}

// The lines of one month of one kind. `numero` runs on over the year, so
// numbers never repeat within a series. The notes refer to invoices of the
// same file, or of the month before when `notasAlMesAnterior`.
inline QStringList archivoDelMes(bool compra, int anio, int mes, int lineas, int rechazadasPorMil, qint64& numero,
                                 bool notasAlMesAnterior = false)
{
    QStringList archivo;
    archivo.reserve(lineas);
    std::vector<Emitido> facturas;
    const QDate primero(anio, mes, 1);
    const int dias = primero.daysInMonth();
    for (int v = 0; archivo.size() < lineas; ++v) {
        const qint64 n = numero++;
        const QDate fecha = primero.addDays(int(n % dias));
        const qint64 base = 1000 + (n * 7919) % 900000;
        const qint64 igv = (base * 18 + 50) / 100;
        const bool nota = v % 20 == 19 && (notasAlMesAnterior || !facturas.empty());
        const bool dolares = !nota && v % 5 == 2;
        const bool boleta = !compra && !nota && v % 7 == 3;
        const bool mixto = !nota && v % 10 == 6;
        const int parte = compra ? int(n % 2000) : int(n % 1500);

        std::map<int, QString> columnas = {
            {1, QStringLiteral("01")},
            {2, nota ? QStringLiteral("07") : boleta ? QStringLiteral("03") : QStringLiteral("01")},
            {3, dia(fecha)},
            {4, QStringLiteral("%1").arg(compra ? 1 + parte % 9 : (boleta ? 2 : nota ? 3 : 1), 4, 10, QLatin1Char('0'))},
            {5, QString::number(compra ? 100000 + n : n + 1)},
            {14, dolares ? QStringLiteral("2") : QStringLiteral("1")},
            {15, QStringLiteral("1")},
            {16, QStringLiteral("1")},
            {17, monto(base)},
            {19, monto(igv)},
            {21, QStringLiteral("0")},
        };
        if (compra)
            columnas[24] = QStringLiteral("0");
        if (boleta) {
            columnas[6] = QStringLiteral("01");
            columnas[7] = QStringLiteral("1");
            columnas[8] = QStringLiteral("%1").arg(40000000 + (n * 131) % 9999999, 8, 10, QLatin1Char('0'));
            columnas[10] = QStringLiteral("QUISPE");
            columnas[11] = QStringLiteral("MAMANI");
            columnas[12] = QStringLiteral("ROSA");
        } else {
            columnas[6] = QStringLiteral("02");
            columnas[7] = QStringLiteral("6");
            columnas[8] = rucValido(parte * 37 + (compra ? 11 : 500011));
            columnas[9] = (compra ? QStringLiteral("PROVEEDOR %1 S.A.C.") : QStringLiteral("CLIENTE %1 S.R.L.")).arg(parte);
        }

        if (nota) {
            // A partial credit on an invoice issued the same day or before.
            const Emitido factura = notasAlMesAnterior ? facturaDelMesAnterior(primero, n)
                                                       : facturas.at(size_t(n % qint64(facturas.size())));
            columnas[3] = dia(std::max(fecha, factura.fecha));
            columnas[8] = rucValido(factura.parte * 37 + (compra ? 11 : 500011));
            columnas[9] = (compra ? QStringLiteral("PROVEEDOR %1 S.A.C.") : QStringLiteral("CLIENTE %1 S.R.L.")).arg(factura.parte);
            columnas[17] = monto(std::max<qint64>(100, factura.base / 10));
            columnas[19] = monto(std::max<qint64>(18, factura.igv / 10));
            columnas[25] = QStringLiteral("01");
            columnas[26] = factura.serie;
            columnas[27] = factura.numero;
            columnas[28] = dia(factura.fecha);
            columnas[29] = monto(factura.base);
            columnas[30] = monto(factura.igv);
        } else if (!boleta && !dolares && columnas[2] == QLatin1String("01")) {
            facturas.push_back({parte, columnas[4], columnas[5], fecha, base, igv});
            if (facturas.size() > 64)
                facturas.erase(facturas.begin());
        }

        // Destinations: taxed (1) most often; untaxed or exempt otherwise.
        if (!nota && !mixto) {
            const int clase = int(n % 13);
            if (compra && clase == 4) {
                columnas[15] = QStringLiteral("2");
            } else if (compra && clase == 8) {
                columnas[15] = QStringLiteral("3");
            } else if (compra && clase == 11) {
                columnas[15] = QStringLiteral("4");
                columnas[19].clear();
            } else if (!compra && (clase == 4 || clase == 9)) {
                columnas[15] = QStringLiteral("2");
                columnas[19].clear();
            }
        }
        if (mixto) {
            // Mixed destination given in two lines; the import completes the others.
            columnas[15] = compra ? QStringLiteral("5") : QStringLiteral("3");
            archivo << linea(columnas);
            columnas[16] = QStringLiteral("2");
            columnas[17] = monto(base / 3 + 100);
            if (!compra)
                columnas[19].clear();
            else
                columnas[19] = monto((base / 3 + 100) * 18 / 100);
        }
        if (archivo.size() < lineas)
            archivo << linea(columnas);
        if (rechazadasPorMil > 0 && archivo.size() < lineas && (n * 7) % 1000 < rechazadasPorMil) {
            // A line in a currency that does not exist.
            columnas[5] = QString::number(900000000 + n);
            columnas[14] = QStringLiteral("7");
            archivo << linea(columnas);
        }
    }
    return archivo;
}

} // namespace detalle

// The 24 files of the year `anio`, holding `lineas` lines in all: each
// month's purchases and sales share them in halves.
inline std::vector<Archivo> anioDeComprobantes(int lineas, int rechazadasPorMil = 0, int anio = Anio)
{
    std::vector<Archivo> archivos;
    qint64 compras = 1;
    qint64 ventas = 1;
    for (int mes = 1; mes <= 12; ++mes) {
        for (const bool compra : {true, false}) {
            const int orden = (mes - 1) * 2 + (compra ? 0 : 1);
            const int cuantas = lineas / 24 + (orden < lineas % 24 ? 1 : 0);
            const QString periodo = QStringLiteral("%1%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0'));
            archivos.push_back({compra ? QStringLiteral("C") : QStringLiteral("V"), periodo,
                                detalle::archivoDelMes(compra, anio, mes, cuantas, rechazadasPorMil,
                                                       compra ? compras : ventas)});
        }
    }
    return archivos;
}

// Writes the files into `carpeta` (Windows-1252, CR LF, as the import reads them).
inline void escribeArchivos(const QString& carpeta, const std::vector<Archivo>& archivos)
{
    for (const Archivo& archivo : archivos) {
        if (!ansi::writeLines(QDir(carpeta).filePath(archivo.nombre()), archivo.lineas))
            throw std::runtime_error("cannot write an import file");
    }
}

namespace detalle {

// The data-update program's tables and catalogues, the declarant (of
// `usuario`) and its exchange rates of every day from `desde` to `hasta`.
inline void preparaConTasas(ContextoCyV& contexto, const QString& usuario, const QDate& desde, const QDate& hasta)
{
    db::Connection& base = contexto.Conexion;
    Module1::Crea_Tablas(contexto);
    Module1::Carga_Parametros(contexto);
    base.begin();
    base.execute(QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, Nombre, Tipo_ingreso) VALUES (6, ?, ?, ?, 2)"),
                 {Ruc, usuario, Nombre});
    db::Recordset tasa = base.newRecord(QStringLiteral("TIPOCAMBIO"));
    db::PreparedStatement inserta(base, QStringLiteral("INSERT INTO TIPOCAMBIO (Tip_doc_d, Doc_id_d, fec_cambio, mto_compra, "
                                                       "mto_venta, cNumero) VALUES (?, ?, ?, ?, ?, ?)"));
    for (QDate dia = desde; dia <= hasta; dia = dia.addDays(1)) {
        const QString venta = tasaDelDia(dia);
        const QVariantList valores = {6, Ruc, dia.toString(Qt::ISODate), venta, venta};
        for (int i = 0; i < valores.size(); ++i)
            tasa.setValue(i, valores.at(i));
        inserta.execute(valores + QVariantList{ModFuncionesGenerales::Genera_cNumero(tasa, 3)});
    }
    base.commit();
}

} // namespace detalle

// Makes the database that `contexto.Conexion` has open, a delivered one,
// ready for the year: the data-update program's tables and catalogues, the
// declarant (of `usuario`) and its exchange rates from the month before the
// year to its end.
inline void preparaDeclarante(ContextoCyV& contexto, const QString& usuario = Usuario, int anio = Anio)
{
    detalle::preparaConTasas(contexto, usuario, QDate(anio - 1, 12, 1), QDate(anio, 12, 31));
}

// The month of purchases (March of the year, the notes referring to February).
inline constexpr int MesDeCompras = 3;

// The purchases file of the month, `lineas` lines.
inline Archivo mesDeCompras(int lineas, int anio = Anio, int mes = MesDeCompras)
{
    qint64 numero = 1;
    return {QStringLiteral("C"), QStringLiteral("%1%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0')),
            detalle::archivoDelMes(true, anio, mes, lineas, 0, numero, true)};
}

// Makes the database that `contexto.Conexion` has open, a delivered one,
// ready for the month of purchases: the declarant and its exchange rates of
// the month and of the month before.
inline void preparaMesDeCompras(ContextoCyV& contexto, int anio = Anio, int mes = MesDeCompras)
{
    const QDate primero(anio, mes, 1);
    detalle::preparaConTasas(contexto, Usuario, primero.addMonths(-1), primero.addDays(primero.daysInMonth() - 1));
}

// The 24 files of the year by name only (kind and period, no lines).
inline std::vector<Archivo> archivosDelAnio(int anio = Anio)
{
    std::vector<Archivo> archivos;
    for (int mes = 1; mes <= 12; ++mes) {
        const QString periodo = QStringLiteral("%1%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0'));
        archivos.push_back({QStringLiteral("C"), periodo, {}});
        archivos.push_back({QStringLiteral("V"), periodo, {}});
    }
    return archivos;
}

// Imports each file of `carpeta` named in `archivos` (kind and period are
// read, not the lines) with the real run and transfer, in the order given,
// as the import window does; `avance` is the run's progress callback (none:
// the window-less default). Boxes go through the message seam: the caller
// installs the responder it wants.
inline Carga importaArchivos(ContextoCyV& contexto, const QString& carpeta, const std::vector<Archivo>& archivos,
                             const std::function<void(const ImportaCyV&)>& avance = {})
{
    Carga carga;
    for (const Archivo& archivo : archivos) {
        contexto.sTipoImporta = archivo.tipo;
        contexto.sRucImporta = Ruc;
        contexto.sNombreImporta = Nombre;
        contexto.sPeriodoImporta = archivo.periodo;
        ImportaCyV corrida(contexto, carpeta);
        if (avance)
            corrida.setAvance([&] { avance(corrida); });
        corrida.Transferencia();
        corrida.Temp_Tablas();
        carga.transferidos += corrida.Transferidos();
        carga.rechazados += corrida.Rechazados();
    }
    return carga;
}

// The whole of it on the database `contexto.Conexion` has open: the
// declarant, the files of a year of `lineas` lines written into `carpeta`,
// and their import.
inline Carga instalaAnio(ContextoCyV& contexto, const QString& carpeta, int lineas, int rechazadasPorMil = 0)
{
    preparaDeclarante(contexto);
    const std::vector<Archivo> archivos = anioDeComprobantes(lineas, rechazadasPorMil);
    escribeArchivos(carpeta, archivos);
    return importaArchivos(contexto, carpeta, archivos);
}

// A new database file `rutaBase` holding the year, its import files in
// `carpeta`. The connection is closed again.
inline Carga creaBaseConAnio(const QString& rutaBase, const QString& carpeta, int lineas, int rechazadasPorMil = 0)
{
    install::createDatabase(rutaBase);
    ContextoCyV contexto;
    contexto.Conexion.open(rutaBase);
    const Carga carga = instalaAnio(contexto, carpeta, lineas, rechazadasPorMil);
    contexto.Conexion.close();
    return carga;
}

} // namespace comprobantes
