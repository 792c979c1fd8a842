#include "ImpLinea.h"

#include "ArchivoReporte.h"
#include "text/Ansi.h"

#include <QSaveFile>
#include <QStringList>

namespace ImpLinea {

namespace {

const QString InicioTag = QStringLiteral("<!");

void Agrega(EstadoImpresion& estado, const QString& linea)
{
    if (estado.Archivo && estado.Archivo->isOpen())
        estado.Archivo->write(ansi::encode(linea) + QByteArrayLiteral("\r\n"));
}

bool Es_Tag(const QString& texto)
{
    return texto.startsWith(InicioTag);
}

// After the first sheet only a change of orientation may still be written,
// and only the one the report routine announced in sLineaActual.
bool Tag_Admitido(const EstadoImpresion& estado, const QString& tag)
{
    if (estado.iContHoja <= 1)
        return true;
    const bool anunciaOrientacion = estado.sLineaActual == ArchivoReporte::OrientacionHorizontal
        || estado.sLineaActual == ArchivoReporte::OrientacionVertical;
    return anunciaOrientacion && tag == estado.sLineaActual;
}

// A command line: the keyword, then every field followed by "|". Texts are
// joined as they are, never through a pattern, so a "%" in a report text stays.
QString Linea_Comando(const QString& clave, const QStringList& campos)
{
    return clave + QLatin1Char('|') + campos.join(QLatin1Char('|')) + QLatin1Char('|');
}

// A "|" would end the field and a line break the line: a name such as
// "ACME | SAC" would break the file's grammar and add lines or sheets.
QString Texto_Seguro(QString texto)
{
    for (QChar& caracter : texto) {
        if (caracter == QLatin1Char('|') || caracter == QLatin1Char('\r') || caracter == QLatin1Char('\n'))
            caracter = QLatin1Char(' ');
    }
    return texto;
}

QString Linea_Texto(int x, int y, const QString& texto, bool negrita, int tamano, int hoja)
{
    return Linea_Comando(ArchivoReporte::ClaveTexto,
                         {QString::number(x), QString::number(y), Texto_Seguro(texto),
                          negrita ? QStringLiteral("True") : QStringLiteral("False"),
                          QString::number(tamano), QString::number(hoja)});
}

} // namespace

EstadoImpresion::EstadoImpresion() = default;
EstadoImpresion::~EstadoImpresion() = default;

int Lineas_Por_Hoja(int iAnchoReporte)
{
    return iAnchoReporte < 83 ? 85 : 83;
}

bool Abre_Archivo(EstadoImpresion& estado, ModFuncionesGenerales::RegistroSpool registro)
{
    // A report left unclosed is dropped, with its row, before the next begins.
    estado.Archivo.reset();
    estado.Registro.reset();
    estado.Archivo = std::make_unique<QSaveFile>(registro.rutaArchivo());
    estado.Registro.emplace(std::move(registro));
    if (estado.Archivo->open(QIODevice::WriteOnly))
        return true;
    estado.Archivo.reset();
    estado.Registro.reset();
    return false;
}

bool Cierra_Archivo(EstadoImpresion& estado)
{
    const bool escrito = estado.Archivo && estado.Archivo->isOpen() && estado.Archivo->commit();
    estado.Archivo.reset();
    if (escrito && estado.Registro)
        estado.Registro->confirmar();
    // Unconfirmed, the registration takes its row (and any file) with it.
    estado.Registro.reset();
    return escrito;
}

void Escribe_Linea(EstadoImpresion& estado, const QString& linea)
{
    Agrega(estado, linea);
}

void Imprime_Linea(EstadoImpresion& estado, const QString& texto)
{
    QString linea = texto;
    if (!Es_Tag(texto)) {
        estado.lPosVertical += AltoLinea;
        linea = Linea_Texto(10, estado.lPosVertical, texto, false, 8, estado.iContHoja - 1);
    } else if (!Tag_Admitido(estado, texto)) {
        return;
    }
    Agrega(estado, linea);
    ++estado.iContLinea;
    if (estado.iContLinea >= Lineas_Por_Hoja(estado.iAnchoReporte)) {
        estado.iContLinea = 0;
        ++estado.iContHoja;
        Agrega(estado, ArchivoReporte::NuevaHoja);
    }
}

void Imprime_Posicion(EstadoImpresion& estado, int x, int y, const QString& texto, bool negrita,
                      int tamano, int hoja)
{
    if (texto == ArchivoReporte::NuevaHoja) {
        Agrega(estado, texto);
    } else if (Es_Tag(texto)) {
        if (estado.iContHoja <= 1)
            Agrega(estado, texto);
    } else {
        Agrega(estado, Linea_Texto(x, y, texto, negrita, tamano, hoja));
    }
}

void Imprime_Cuadro(EstadoImpresion& estado, int x1, int y1, int x2, int y2, int hoja)
{
    Agrega(estado, Linea_Comando(ArchivoReporte::ClaveCuadro,
                                 {QString::number(x1), QString::number(y1), QString::number(x2),
                                  QString::number(y2), QString::number(hoja)}));
}

} // namespace ImpLinea
