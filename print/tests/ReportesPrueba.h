#pragma once
// What the print tests share: a report folder of their own with the
// program's context and page range, boxes answered by a responder, print
// jobs sent to PDF files, small print files, and the text of a PDF as
// pdftotext lays it out.

#include "Impresora.h"
#include "ProgramContext.h"
#include "RangoHojas.h"
#include "RecordingResponder.h"
#include "text/Ansi.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ReportesPrueba : public ::testing::Test {
protected:
    ReportesPrueba()
    {
        contexto.RutaReportes = carpeta.path();
        Impresora::Solo_Pdf(true);
    }
    ~ReportesPrueba() override { Impresora::Solo_Pdf(false); }

    QString Ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    QString Escribe(const QString& nombre, const QStringList& lineas) const
    {
        EXPECT_TRUE(ansi::writeLines(Ruta(nombre), lineas));
        return nombre;
    }

    QTemporaryDir carpeta;
    ProgramContext contexto;
    RangoHojas rango;
    RecordingResponder responder;
};

// A report of `hojas` sheets as the writers lay it out: tags first, then on
// each sheet "Hoja N" one inch from the corner, an indented line below it and
// a box, with a page break after every sheet.
inline QStringList Reporte_De_Hojas(int hojas)
{
    QStringList lineas = {QStringLiteral("<!font!>Courier New<!/font!>"),
                          QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>")};
    for (int hoja = 0; hoja < hojas; ++hoja) {
        const QString indice = QString::number(hoja);
        lineas << QStringLiteral("pPos|1440|1440|Hoja %1|True|12|%2|").arg(hoja + 1).arg(indice)
               << QStringLiteral("pPos|4320|2880|Detalle %1|False|8|%2|").arg(hoja + 1).arg(indice)
               << QStringLiteral("pCuadro|150|4000|11000|4270|%1|").arg(indice)
               << QStringLiteral("pNuevaHoja");
    }
    lineas << QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(hojas);
    return lineas;
}

// The pages of a PDF as "pdftotext -layout" reads them.
inline QStringList Paginas_Pdf(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// A word of a PDF page where pdftotext finds it, in points from the paper's corner.
struct PalabraPdf {
    int pagina = 0;     // from 1
    QString texto;
    double x = 0;
    double y = 0;       // top of the word
};

inline QList<PalabraPdf> Palabras_Pdf(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression marca(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<PalabraPdf> palabras;
    int pagina = 0;
    for (const QRegularExpressionMatch& m : marca.globalMatch(html)) {
        if (m.captured(0) == QLatin1String("<page "))
            ++pagina;
        else
            palabras.append({pagina, m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return palabras;
}

// Whether each page of a PDF is wider than high, as pdfinfo reports them.
inline QList<bool> Paginas_Apaisadas(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("9999"), pdf});
    EXPECT_TRUE(pdfinfo.waitForFinished(30000));
    QList<bool> apaisadas;
    const QStringList lineas = QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& linea : lineas) {
        // "Page    1 size: 842 x 595 pts (A4)"
        if (!linea.startsWith(QLatin1String("Page")) || !linea.contains(QLatin1String(" size:")))
            continue;
        const QStringList partes = linea.section(QLatin1String("size:"), 1).simplified().split(QLatin1Char(' '));
        apaisadas.append(partes.value(0).toDouble() > partes.value(2).toDouble());
    }
    return apaisadas;
}
