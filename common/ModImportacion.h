#pragma once
// Routines that the register's and the exporters' data imports share: the
// character test of a field, the format of an import file's lines, finding
// the import file, writing a refused line to the run's two rejection files,
// and the failures that end a run.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace ModImportacion {

// True when each character of the text has a Windows-1252 code from 32 to
// 93 or from 97 to 125, or the code 8 or 13, and none is "|", "\", "/", the
// double quote or the apostrophe. With `bConsiderarEnne` the codes 164,
// 165, 209 and 241 (the "Ñ" and "ñ" of the OEM and Windows code pages) pass
// as well. A character without a Windows-1252 code never passes. An empty
// text gives true.
bool Cadena_Todos(const QString& texto, bool bConsiderarEnne);

// The format of a "|"-separated import file's lines: up to the first blank
// one, every line must end in "|" (false at once otherwise) and hold
// exactly `campos` of them. What follows a blank line is not looked at.
bool Lineas_Bien_Formadas(const QStringList& lineas, int campos);

// The same check given one line at a time, for a reader that does not hold
// the file's lines.
class FormaDeLineas {
public:
    explicit FormaDeLineas(int campos)
        : campos_(campos)
    {
    }
    // False once no further line can change the answer.
    bool revisa(const QString& linea);
    // The same for a line of the file's own Windows-1252 bytes, without
    // decoding it.
    bool revisa(QByteArrayView linea);
    bool correcta() const { return correcta_; }

private:
    int campos_;
    bool correcta_ = true;
};

// A line of a Windows-1252 file without the blanks around it: the bytes of
// what QString::trimmed leaves of its decoded text.
QByteArrayView Recorta_Linea(QByteArrayView linea);

// The path of the file `nombre` in `carpeta`, its name matched in any
// case; "" when the folder has none.
QString Busca_Archivo(const QString& carpeta, const QString& nombre);

// Writes one refused line: the raw line to the log file `ArcPla` and
// `lineaError` to the error file `ArcError`, each followed by CR LF, in
// Windows-1252. With `vaciar` (the run's first refusal) both files are
// emptied first. When a file cannot be written the box under "Error" says
// so (for a denied permission naming the log file) and the answer is false.
bool Graba_Rechazo(const QString& ArcPla, const QString& linea, const QString& ArcError, const QString& lineaError,
                   bool vaciar);

// A failure that stopped a run's statement, by the numbers the messages key
// on: the database layer's numbers, 53 for a file that cannot be read.
struct FalloCarga {
    int numero = 0;
    QString descripcion;
};
// The failure in flight; to be called inside a catch block.
FalloCarga Fallo_Actual();

// The box of a failure that ends the work: "Error Tecnico: ", its number,
// a blank and its description, under "Error".
void Muestra_Fallo(const FalloCarga& fallo);

// The box with which a failure ends an import run: a missing folder, a
// missing file, a locked database, or the technical error. Nothing for 0
// or a duplicate key, which refuse only their line.
void Mensaje_Fallo_Transferencia(const FalloCarga& fallo);

} // namespace ModImportacion
