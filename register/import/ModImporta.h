#pragma once
// The voucher import's shared routines: its captions, the names of the log
// and error files, the message table of the refusal codes, the writer of a
// refused line (GraboLog), the mapping of a run's failure
// (Errores_Transferencia), the record identifier (CadDev) and the stored
// form of a voucher's series and number. The purchase and sales run and the
// payment-means run use them alike.

#include "ContextoCyV.h"
#include "EstadoCarga.h"
#include "ModImportacion.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ModImporta {

// The progress a run shows its window: while lines are read, at most about
// ten reports a second (repainting per line cost more than the import
// itself), and a report on demand with the final counts before the run asks
// anything. Without a callback, a report serves the pending window events.
class Avance {
public:
    void setInforme(std::function<void()> informe) { informe_ = std::move(informe); }
    // True when a report is due after a line: the first one, then once a
    // tenth of a second has passed since the last report.
    bool debido() { return !reloj_.isValid() || reloj_.hasExpired(IntervaloMs); }
    void informa();

private:
    static constexpr qint64 IntervaloMs = 100;
    std::function<void()> informe_;
    QElapsedTimer reloj_;
};

// The import window's caption by kind ("C", "V", "F"); the run's boxes
// carry it as their title.
QString Titulo_Carga(const QString& tipoCarga);

// The program's declarant-period (sRuc, sPeriodo) is the imported one while
// the object lives, so that the correlative, rate and UIT lookups work on
// it; the previous one comes back however the import ends.
class Contexto_Carga {
public:
    Contexto_Carga(ContextoCyV& contexto, const QString& ruc, const QString& periodo)
        : contexto_(contexto), ruc_(contexto.sRuc), periodo_(contexto.sPeriodo)
    {
        contexto.sRuc = ruc;
        contexto.sPeriodo = periodo;
    }
    ~Contexto_Carga()
    {
        contexto_.sRuc = ruc_;
        contexto_.sPeriodo = periodo_;
    }
    Contexto_Carga(const Contexto_Carga&) = delete;
    Contexto_Carga& operator=(const Contexto_Carga&) = delete;

private:
    ContextoCyV& contexto_;
    QString ruc_;
    QString periodo_;
};

// <RUC><YYYYMM>.Log and .Err beside the import file.
inline const QString ExtensionLog = QStringLiteral(".Log");
inline const QString ExtensionErr = QStringLiteral(".Err");
QString Archivo_Log(const QString& carpeta, const QString& ruc, const QString& periodo);
QString Archivo_Err(const QString& carpeta, const QString& ruc, const QString& periodo);

// The path of the file `nombre` in `carpeta`, its name matched in any
// case; "" when the folder has none.
QString Busca_Archivo(const QString& carpeta, const QString& nombre);

// The largest import file a run reads: a month of the largest declarant is a
// few tens of megabytes, a year of them a few hundred. The payment means'
// file is held in memory whole, so a larger one is refused before it is read.
inline constexpr qint64 TamanoMaximoArchivo = qint64(1) << 30;

// An import file read whole. `abierto` is false when it could not be
// opened. Otherwise `rechazo` is empty and `bytes` holds the whole file, or
// `rechazo` is the message that refuses it: larger than
// TamanoMaximoArchivo, changed while it was read (more or fewer bytes than
// its size at opening), or not read to its end.
struct ArchivoLeido {
    bool abierto = false;
    QString rechazo;
    QByteArray bytes;
};
ArchivoLeido Lee_Archivo(const QString& ruta);

// An import file read line by line in pieces of a bounded size, so that
// memory does not grow with the file. Its lines are those of
// ansi::splitLines: split at LF, one CR before it dropped, an empty last line
// left out. Once refused (see ArchivoLeido) it gives no more lines, and a file
// is known to be read whole only when siguiente has answered false with
// rechazo empty.
class LectorArchivo {
public:
    // With `huella`, the file must end with that digest (see huella()), or it
    // is refused as changed.
    explicit LectorArchivo(const QString& ruta, std::optional<size_t> huella = std::nullopt);
    ~LectorArchivo();
    LectorArchivo(const LectorArchivo&) = delete;
    LectorArchivo& operator=(const LectorArchivo&) = delete;

    bool abierto() const { return abierto_; }
    const QString& rechazo() const { return rechazo_; }
    // The next line, valid until the next call; false after the last one or
    // once the file is refused.
    bool siguiente(QByteArrayView& linea);
    // A digest of the bytes given so far: a second reading of a file that
    // has not changed ends with the same one.
    size_t huella() const { return huella_; }
    // The refusal of a file changed while it was read.
    static QString cambiado();

private:
    bool llena();
    bool termina();

    std::unique_ptr<QIODevice> archivo_;
    bool abierto_ = false;
    QString rechazo_;
    qint64 tamano_ = 0;
    qint64 leidos_ = 0;
    bool terminado_ = false;
    QByteArray pieza_;
    qsizetype inicio_ = 0;
    qsizetype lleno_ = 0;
    size_t huella_ = 0;
    std::optional<size_t> huellaEsperada_;
};

// The device the import reads its file through, not yet open: the file
// itself. Tests give one whose file changes, or whose read fails, once it
// is open; an empty function restores the file.
using AbreArchivo = std::function<std::unique_ptr<QIODevice>(const QString& ruta)>;
std::unique_ptr<QIODevice> Abre_Archivo(const QString& ruta);
void setFileOpenerForTests(AbreArchivo abre);

// The message of the state's refusal code for its kind, with its detail put
// in; "" for a code without a message.
QString Mensaje_Error(const EstadoCarga& estado);

// Appends the refused line to the log file and its identifier (fitted to 32
// characters, 54 for payment means), a blank and the message of sCodError
// to the error file, CR LF, Windows-1252. The first call of a run
// (bLogIniciado false) empties both files first. When a file cannot be
// written: the box under "Error", bEnProceso cleared, bDetenerCarga set,
// and false.
bool GraboLog(EstadoCarga& estado, const QString& ArcPla, const QString& Linea, const QString& ArcError,
              const QString& xsOrden);

// A failure that stopped a run's statement, by the numbers the messages key
// on: the database layer's numbers, 53 for a file that cannot be read.
using FalloCarga = ModImportacion::FalloCarga;
// The failure in flight; to be called inside a catch block.
FalloCarga Fallo_Actual();

// The box of a failure that ends the work: "Error Tecnico: ", its number,
// a blank and its description, under "Error".
void Muestra_Fallo(const FalloCarga& fallo);

// True only for a duplicate key (sCodError becomes "0228", no box); any
// other failure shows its box, clears bEnProceso and answers false.
bool Errores_Transferencia(EstadoCarga& estado, const FalloCarga& fallo);

// The declarant's selling rate of the day `fecha`, as ModCyV::Get_TipoCambio
// gives it (of the imported declarant when `importa`), each day read once
// into the rates the imports keep (MemoriaCarga): dollar lines and notes ask
// for the same days again and again. Only inside an import's transaction.
QString Tipo_Cambio(ContextoCyV& contexto, const QString& fecha, bool importa);

// The 4th and 5th "|"-ended fields of the line joined by a blank; the
// caller's text is left holding what follows its 4th "|".
QString CadDev(QString& uCad);

// Series and number of a voucher as the register stores them, by voucher
// type: the twenty-"X" no-series placeholder for a purchase ticket ("12");
// series filled with zeros to 4 and number to 20 for the usual types (the
// number of "23" as given); customs documents ("50", "52", "53", "54") split
// from office, year and number into the year as series and "number-office".
void Serie_Numero_Almacenados(bool compra, const QString& tipoCDP, QString& serie, QString& numero);

// A document type in voucher keys: "-" stays, anything else becomes its
// numeric value without leading zeros ("06" gives "6", a letter "0").
QString Tipo_Documento_Clave(const QString& tipoDocumento);

// True when every character is a digit; true for an empty text.
bool Es_Entero(const QString& sNumero);

// The day of a date of the file written exactly "dd/mm/yyyy", digits at
// every place; nothing for any other text or a day that does not exist.
std::optional<QDate> Dia_Del_Archivo(const QString& texto);

// A range of voucher numbers "first-last": one "-", neither first nor last
// character, between two runs of digits whose last is not below the first.
bool ValidaNumeroCDP99(const QString& Dato);

// numerador / denominador, both counted in ten-thousandths, to the cent,
// halves away from zero, in one rounding.
__extension__ using Entero128 = __int128;
Currency Al_Centimo(Entero128 numerador, Entero128 denominador);

} // namespace ModImporta
