#pragma once
// "Inconsistencias detectadas": the findings of the declaration check, one a
// line of the inconsistency file (Windows-1252) whose path the check leaves
// in the report state's sArchivoReporte. Shows the whole file and prints it
// straight to the printer (a PDF beside the file when there is none): a
// short header, the findings numbered one a row (a long one over two rows),
// the total and a frame around the list. The printout is built as drawing
// commands first, kept for a look (Hojas).
//
// Controls by object name: Label1, TxtPreliminar, cmdImprimir, CmdGrabar.

#include "ArchivoReporte.h"
#include "ContextoExp.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;

class FrmConsist : public QDialog {
    Q_OBJECT
public:
    FrmConsist(ContextoExp& contexto, QWidget* propietario);

    // Reads the file into TxtPreliminar.
    void Form_Load();
    void cmdImprimir_Click();
    void CmdGrabar_Click();

    // Prints the file; a failure is shown under "Impresión".
    void RepInconsist();
    void pPosImprime(int x, int y, const QString& texto, bool negrita, int tamano);
    void pImprimeCuadro(int x1, int y1, int x2, int y2);

    // The sheets of the last printout.
    const QList<ArchivoReporte::Hoja>& Hojas() const { return hojas_; }

private:
    void Nueva_Hoja();
    void Envia_Impresora();

    ContextoExp& contexto_;
    QPlainTextEdit* TxtPreliminar_ = nullptr;
    QList<ArchivoReporte::Hoja> hojas_;
};

// Shows the findings of the file at `ruta` modally over `propietario`.
void Muestra_Inconsistencias(ContextoExp& contexto, const QString& ruta, QWidget* propietario);
