#pragma once
// The purchase and sales import of one declarant-period: the run
// (Transferencia) reads the file <C|V><RUC><YYYYMM>.TXT of the folder into
// the work tables TMPCAR, TMPCARDET and TMP_REFERENCIA, refusing lines to
// the .Log and .Err files beside it; the transfer (Temp_Tablas) then moves
// the work tables into the register, replacing vouchers registered under
// the same key. The transfer runs inside the engine (INSERT ... SELECT), each
// row's check code given by the connection's cNumero function (CheckCode.h).
//
// The import is captured when the object is made, from the context: kind
// sTipoImporta ("C" or "V"), sRucImporta, sNombreImporta, sPeriodoImporta.
// While the run and the transfer work, the context's sRuc and sPeriodo are
// the imported ones (the correlative, rate and UIT lookups read them); they
// get their values back afterwards.
//
// Transactions: the run holds one transaction; a line refused after it
// wrote has its rows deleted again, so it leaves nothing of itself, and a
// run that a failure or an unwritable log file stops is rolled back whole,
// leaving the work tables as they were. The transfer is one transaction that
// any failure rolls back whole, reported once. No transfer follows a run
// that was stopped or whose error report could not be written.
//
// The catalogue lists and rates the run reads, and the transfer's statement
// texts, serve the next import on the same connection while nothing else
// writes (MemoriaCarga.h).

#include "ContextoCyV.h"
#include "EstadoCarga.h"
#include "ModImporta.h"
#include "ValidaCyV.h"
#include "db/Param.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ImportaCyV {
public:
    ImportaCyV(ContextoCyV& contexto, const QString& carpeta);
    ~ImportaCyV();
    ImportaCyV(const ImportaCyV&) = delete;
    ImportaCyV& operator=(const ImportaCyV&) = delete;

    // Called with the counts up to date while lines are read, at most about
    // ten times a second, and once more with the final counts before the run
    // asks anything; by default pending window events are served instead.
    void setAvance(std::function<void()> avance) { avance_.setInforme(std::move(avance)); }

    void Transferencia();
    void Temp_Tablas();

    // The counts of the run and the texts of the window's two labels.
    int Transferidos() const { return transferidos_; }
    int Rechazados() const { return rechazados_; }
    const QString& lblTransferidos() const { return lblTransferidos_; }
    const QString& lblRechazados() const { return lblRechazados_; }

    EstadoCarga& Estado() { return estado_; }
    const QString& Carpeta() const { return carpeta_; }
    QString ArchivoLog() const;
    QString ArchivoErr() const;

    // ---- Whole-file checks ----
    // True when every line before the first blank one holds NumPipes "|"
    // and ends, trimmed, in "|"; a line that does not end so answers false
    // at once. No lines: true.
    static bool CuentaPye1(const QStringList& lineas, int NumPipes);
    // Position (from 1) of the Posicion-th "|" of Cadena; 0 when it has fewer.
    static int BuscoPye(int Posicion, const QString& Cadena);

    // ---- Lookups of the run ----
    // True when TMPCAR holds no voucher of this key; otherwise CorrelActual
    // becomes its correlative. For purchases other than types 91 and 98 the
    // party is part of the key, and the document type is first rewritten in
    // the caller's text to its key form.
    bool Not_Seek_Cab(const QString& tipRegistro, const QString& tipPago, const QString& serie, const QString& numero,
                      const QString& tipPersona, QString& tipDocumento, const QString& sDoc);
    bool Not_Seek_Det(qint32 sCorrel, const QString& sCodDestino, const QString& sNumDestino);
    bool Not_Seek_NOTA(qint32 sCorrel, const QString& sTipoCDP, const QString& sSerie, const QString& sNumCDP);
    // The currency of the work voucher's amount lines; "" without lines.
    QString Get_Moneda(qint32 sCorrel);
    // False for a date that is empty, out of range or after today, and for
    // a purchase issued after the period. Sets FueraPlazo for a purchase
    // registered five or more months after its issue month.
    bool ValidaFechaEmisionPago(const QString& sFecha);
    // Voucher types of the kind (purchases: of purchase type sTipo), and
    // the codes of a catalogue, each followed by "-".
    QString Carga_CDP(const QString& sTipo);
    QString Carga_Param(const QString& sNumero);

    // ---- Lookups of the transfer ----
    bool Not_Existe_Cabecera(const QString& sRUC, const QString& sPeriodo);
    void Graba_cabecera(const QString& sRUC, const QString& sPeriodo);
    QString GeneraNumeroDeDocumento();
    void Graba_Correlativo(const QString& sNum_Correl);

    // The statements prepared for the run, kept until the object goes.
    struct Sentencias;

private:
    // Runs `trabajo` in one transaction, rolled back when it answers false;
    // the failure that undid it, if any. `trabajo` is told whether nothing
    // but the imports' own transactions wrote since the last one ended
    // (MemoriaCarga).
    std::optional<ModImporta::FalloCarga> enTransaccion(const std::function<bool(bool intacta)>& trabajo);
    // The file read through once and accepted, by its digest
    // (ModImporta::LectorArchivo::huella).
    struct ArchivoRevisado {
        QString ruta;
        size_t huella = 0;
    };
    // Nothing, its box shown, when the file is missing, unreadable or refused
    // as a whole.
    std::optional<ArchivoRevisado> validaArchivo();
    void rechazaArchivo(const QString& mensaje, const QString& titulo);
    void cargaListas();
    // The file's lines imported; the refusal when the file changed since it
    // was checked, "" otherwise.
    QString cicloLineas(const ArchivoRevisado& archivo);
    bool procesaLinea(const QString& linea);
    bool armaRegistro(QStringList& valores);
    bool lineaAdicional(QStringList& valores);
    void grabaCabecera(const QStringList& valores, const QString& serie, const QString& numero,
                       const QString& tipoDocumento, const QString& fueraPlazo);
    void grabaReferencia(qint32 correlativo, const QStringList& valores);
    void grabaImporte(qint32 correlativo, const QStringList& valores);
    void completaMixtos();
    void rechaza(const QString& lineaLog, const QString& orden);
    void muestraCuentas();
    void termina();
    bool Reporte_Errores(bool ver);
    // Inserts a row of the line being read, remembered until the line ends.
    void graba(const char* tabla, const QString& sql, std::initializer_list<db::Param> valores);
    void deshaceLinea();
    void indexaCabecera(size_t comprobante, size_t parte);
    void anotaParte(qint32 correlativo, const QString& tipoPago, const QString& persona, const QString& documento,
                    const QString& numeroDocumento);
    // Keeps the index of the work headers for the lines being read.
    class IndiceActivo {
    public:
        explicit IndiceActivo(ImportaCyV& carga);
        ~IndiceActivo();
        IndiceActivo(const IndiceActivo&) = delete;
        IndiceActivo& operator=(const IndiceActivo&) = delete;

    private:
        ImportaCyV& carga_;
    };
    void transfiere();
    const QString& sentenciaDeTraspaso(const QString& tabla, const std::function<QString()>& arma);
    void reemplazaRegistrados(const QString& accion);
    // The work headers without document: those that get no voucher, by their
    // work correlatives in order, the number generated for each of the
    // others (and whether it names a party: type 99 does not), and the
    // number generated last before the transfer.
    struct Generado {
        qint64 correlativo;
        QString numero;
        bool nombraParte;
    };
    struct SinDocumento {
        std::vector<qint64> omitidas;
        std::vector<Generado> generados;
        qint64 antesDeGenerar = 0;
    };
    SinDocumento cabecerasSinDocumento(bool compra);
    void numeraCabeceras(qint32 primero, const SinDocumento& sinDocumento);
    void escribePartes(const SinDocumento& sinDocumento);

    ContextoCyV& contexto_;
    QString carpeta_;
    EstadoCarga estado_;
    ValidaCyV valida_;
    std::unique_ptr<Sentencias> sql_;
    ModImporta::Avance avance_;
    // The rows the line being read has written (table, rowid).
    std::vector<std::pair<const char*, qint64>> escritosLinea_;
    // While the lines are read, the fingerprints of the keys of the work
    // headers written so far, by voucher and by voucher and party: a key
    // without its fingerprint there is not in TMPCAR, and only the others
    // are looked up. Kept small, as most keys are new. And the fingerprints
    // the line being read added.
    bool conIndice_ = false;
    QSet<size_t> porComprobante_;
    QSet<size_t> porParte_;
    std::vector<std::pair<QSet<size_t>*, size_t>> indexadasLinea_;
    // The parties that the run's work headers name, but those of type 99
    // and those without document, by their key: the first and the last
    // header naming each. Kept for the transfer, which marks them. And what
    // the line being read changed of them: a key, and its last header
    // before if it had one.
    struct Parte {
        qint64 primero;
        qint64 ultimo;
    };
    QHash<QString, Parte> partes_;
    std::vector<std::pair<QString, std::optional<qint64>>> partesLinea_;
    // The room the key of a party is written in.
    QString claveParte_;
    // The vouchers whose header names a mixed destination ("3" or "5"), by
    // work correlative: the currency of their amount lines (a further line
    // of another currency is refused) and the destination numbers of their
    // lines of the kind's mixed destination, as the lines are read. And
    // what the line being read added: a voucher, or a number of one.
    struct Mixto {
        QString moneda;
        QStringList numeros;
    };
    std::map<qint32, Mixto> mixtos_;
    std::vector<std::pair<qint32, bool>> mixtosLinea_;

    qint32 nCorrelCarga_ = 0;
    int transferidos_ = 0;
    int rechazados_ = 0;
    QString lblTransferidos_;
    QString lblRechazados_;
    // A failure or an unwritable log file ended the run: no transfer.
    bool interrumpida_ = false;
    // The next generated document number, once read.
    qint64 ultimoNumeroGenerado_ = -1;
    // Whether TMPCAR may hold headers without document: false only after a
    // run that wrote none, until its transfer, and only while nothing else
    // has written (a rollback, or a transfer outside a run, looks always).
    bool buscaSinDocumento_ = true;
};
