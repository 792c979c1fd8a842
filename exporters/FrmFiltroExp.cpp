/*
 * Picks vouchers to add to the declaration. The user chooses a period range and an order. Ver
 * Datos fills TMP_F0463CARGA with the declarant's matching vouchers and shows them in a grid with
 * every row ticked. Cargar Datos inserts the ticked rows not yet present into TMP_F0463EXPORTA in
 * VENTAS mode, or TMP_F0463COMPRA otherwise, and has the declaration window reload them. In
 * COMPRAS mode the range is fixed to the declared period. Ver sets perIni_, perFin_ and orden_ for
 * the grid load, and any change to a period or the order disables Cargar until Ver runs again.
 */
#include "FrmFiltroExp.h"
#include "ModFuncionesGenerales.h"
#include "ModGen01.h"
#include "Ventanas.h"
#include "Utilidades.h"
#include "clock/Clock.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "frm463.h"
#include "ui/ControlNames.h"
#include "ui/Grid.h"
#include "values/Values.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Mensaje");
// Each candidate row gets this value in CAJA when inserted, so every row starts ticked.
const QString Marcado = QStringLiteral("-1");
// One ORDER BY tail per order option, in the same order as the radio buttons; each tail starts
// with the period.
const QString Ordenes[] = {QStringLiteral(" PeriodoCDP, fecha_CDP, num_serie_cdp, num_cdp "),
                           QStringLiteral(" PeriodoCDP, des_documento, num_docsel, fecha_CDP, num_serie_cdp, num_cdp"),
                           QStringLiteral(" PeriodoCDP, Base_Soles  ")};

// Grid columns: heading and the candidate field shown.
const std::pair<const char*, const char*> Columnas[] = {
    {"Tipo de Registro", "tip_registro"},
    {"Estado", "CAJA"},
    {"Tipo de Operación", "des_registro"},
    {"Tipo de pago", "tip_pago"},
    {"Periodo", "PeriodoCDP"},
    {"Comprobante de pago", "des_pago"},
    {"Serie", "num_serie_cdp"},
    {"Nº de comprobantes de pago", "num_cdp"},
    {"Fecha de emisión / pago", "fecha_CDP"},
    {"Correlativo", "num_correl"},
    {"Tipo de Persona", "des_persona"},
    {"Tipo de Documento del Cliente", "des_documento"},
    {"Número de Documento del Cliente", "num_docsel"},
    {"Moneda", "Moneda"},
    {"Base Imponible en Nuevos Soles", "Base_Soles"},
    {"Base Imponible en Dólares", "Base_Dolares"},
    {"Valor Total del CDP", nullptr}};

// The amount lines of the candidate voucher `COMP_VTA`.
QString Lineas(const QString& condicion)
{
    // ?1 is a numbered placeholder, so the declarant's document, bound once, serves the voucher
    // and all its line subqueries. Lines are tied to the outer COMP_VTA row by period and
    // correlative, and only lines with a positive sale amount count.
    return QStringLiteral(" FROM VAL_OPE_IMP v WHERE v.Tip_doc_d = 6 AND v.Doc_id_d = ?1 AND v.Periodo = "
                          "COMP_VTA.Periodo AND v.num_correl = COMP_VTA.num_correl AND CAST(v.mto_venta AS REAL) > 0")
        + condicion;
}

QString Celda(const db::Recordset& filas, const char* campo)
{
    const QVariant valor = filas.value(QLatin1String(campo));
    // A null field gives an empty cell.
    if (valor.isNull())
        return {};
    const QString nombre = QLatin1String(campo);
    if (nombre == QStringLiteral("fecha_CDP"))
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (nombre == QStringLiteral("Moneda")) {
        // Moneda holds the average currency code of the voucher's lines. A voucher whose lines are
        // all code 1 reads "Nuevos Soles"; one mixing codes 1 and 2 averages 1.5 and is shown as
        // that number.
        const double m = valor.toDouble();
        if (m == 1)
            return QStringLiteral("Nuevos Soles");
        if (m == 2)
            return QStringLiteral("Dólares");
        if (m == 9)
            return QStringLiteral("Otra Moneda( Nuevo Soles )");
        return vb::Str(m).trimmed();
    }
    if (nombre.startsWith(QStringLiteral("Base_")))
        return vb::Format(filas.text(nombre), QStringLiteral("###,###,###,##0.#0"));
    return filas.text(nombre);
}

// A period's year and month share the row's label: it is tied to the month
// list, which a reader names by its label alone, and names the year box
// with what it holds.
void nombraPeriodo(QLineEdit& anio, QComboBox& mes, QLabel& etiqueta)
{
    ui::tieLabel(etiqueta, mes);
    ui::nameByCaptions(anio, {etiqueta.text(), QStringLiteral("año")});
}

} // namespace

FrmFiltroExp::FrmFiltroExp(ContextoExp& contexto, frm463& declaracion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , contexto_(contexto)
    , declaracion_(declaracion)
{
    setObjectName(QStringLiteral("FrmFiltroExp"));
    setWindowTitle(QStringLiteral("Exportaciones"));
    auto* principal = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    FRAPERIODO_ = new QGroupBox(QStringLiteral("Rango de periodos"), this);
    FRAPERIODO_->setObjectName(QStringLiteral("FRAPERIODO"));
    auto* rejilla = new QGridLayout(FRAPERIODO_);
    // Builds one period row: a label, a four-character year box, a vertical scroll bar used as a
    // spinner, and the month list. The new widgets are handed back through the reference
    // arguments.
    auto arma = [&](int fila, const QString& texto, const char* caja, const char* barra, const char* lista,
                    QLabel*& etiqueta, QLineEdit*& anio, QScrollBar*& spin, QComboBox*& mes) {
        etiqueta = new QLabel(texto, FRAPERIODO_);
        anio = new QLineEdit(FRAPERIODO_);
        anio->setObjectName(QLatin1String(caja));
        anio->setMaxLength(4);
        // Wide enough for five digits plus a margin.
        anio->setFixedWidth(anio->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        spin = new QScrollBar(Qt::Vertical, FRAPERIODO_);
        spin->setObjectName(QLatin1String(barra));
        spin->setFixedHeight(anio->sizeHint().height());
        mes = new QComboBox(FRAPERIODO_);
        mes->setObjectName(QLatin1String(lista));
        nombraPeriodo(*anio, *mes, *etiqueta);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(anio, fila, 1);
        rejilla->addWidget(spin, fila, 2);
        rejilla->addWidget(mes, fila, 3);
    };
    arma(0, QStringLiteral("Período inicial :"), "TxtPerIni", "VScroll1", "CboMesInicial", lblInicial_, TxtPerIni_,
         VScroll1_, CboMesInicial_);
    arma(1, QStringLiteral("Período final :"), "TxtPerFin", "VScroll2", "CboMesFinal", lblFinal_, TxtPerFin_,
         VScroll2_, CboMesFinal_);
    arriba->addWidget(FRAPERIODO_);

    auto* orden = new QGroupBox(QStringLiteral("Ordenado por Periodo y "), this);
    auto* opciones = new QVBoxLayout(orden);
    // Button ids 0 to 2 are indexes into Ordenes.
    auto* grupo = new QButtonGroup(this);
    const QString textos[] = {QStringLiteral("Fecha de emisión o pago"), QStringLiteral("Tipo y Nº de documento"),
                              QStringLiteral("Importe total por CDP")};
    for (int i = 0; i < 3; ++i) {
        auto* op = new QRadioButton(textos[i], orden);
        op->setObjectName(QStringLiteral("OptOrden_%1").arg(i));
        grupo->addButton(op, i);
        opciones->addWidget(op);
    }
    // The first option is checked to match the default orden_ that Form_Load sets.
    grupo->button(0)->setChecked(true);
    connect(grupo, &QButtonGroup::idClicked, this, &FrmFiltroExp::OptOrden_Click);
    arriba->addWidget(orden);
    principal->addLayout(arriba);

    auto* comprobantes = new QGroupBox(QStringLiteral("Comprobantes"), this);
    auto* marco = new QVBoxLayout(comprobantes);
    GrdFiltroEx_ = new ui::Grid(comprobantes);
    GrdFiltroEx_->setObjectName(QStringLiteral("GrdFiltroEx"));
    ui::nameByFrame(*GrdFiltroEx_);
    // More columns than the window is wide: the list is read by scrolling.
    GrdFiltroEx_->setProperty("columnasDesplazables", true);
    // One column per Columnas entry, 17 in all; the last has no field and stays blank.
    modelo_ = new QStandardItemModel(0, int(std::size(Columnas)), this);
    for (int c = 0; c < int(std::size(Columnas)); ++c)
        modelo_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(Columnas[c].first));
    GrdFiltroEx_->setModel(modelo_);
    GrdFiltroEx_->resizeColumnsToContents();
    GrdFiltroEx_->setMinimumSize(720, 260);
    marco->addWidget(GrdFiltroEx_);
    auto* numReg = new QLabel(comprobantes);
    numReg->setObjectName(QStringLiteral("LblNumReg"));
    numReg->setFrameShape(QFrame::Box);
    marco->addWidget(numReg);
    principal->addWidget(comprobantes);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto boton = [&](const QString& texto, const char* nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // The buttons are not auto-default, so pressing Enter in a field does not press one.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    CmdVer_ = boton(QStringLiteral("&Ver Datos"), "CmdVer");
    CmdCargar_ = boton(QStringLiteral("&Cargar Datos"), "CmdCargar");
    QPushButton* salir = boton(QStringLiteral("&Salir"), "CmdSalir");
    principal->addLayout(botones);

    connect(CmdVer_, &QPushButton::clicked, this, &FrmFiltroExp::CmdVer_Click);
    connect(CmdCargar_, &QPushButton::clicked, this, &FrmFiltroExp::CmdCargar_Click);
    connect(salir, &QPushButton::clicked, this, &FrmFiltroExp::CmdSalir_Click);
    // Any edit to a year or a month calls Cambio, which forces a new Ver before loading.
    for (QLineEdit* caja : {TxtPerIni_, TxtPerFin_})
        connect(caja, &QLineEdit::textChanged, this, &FrmFiltroExp::Cambio);
    for (QComboBox* lista : {CboMesInicial_, CboMesFinal_})
        connect(lista, &QComboBox::currentIndexChanged, this, &FrmFiltroExp::Cambio);
    // The spinner's value is the negated year: its up arrow raises the year.
    connect(VScroll1_, &QScrollBar::valueChanged, this, [this](int v) { TxtPerIni_->setText(QString::number(-v)); });
    connect(VScroll2_, &QScrollBar::valueChanged, this, [this](int v) { TxtPerFin_->setText(QString::number(-v)); });
    // A changed tick is in the rows at once: the rows are what loading walks.
    Form_Load();
}

bool FrmFiltroExp::Compras() const { return contexto_.sModoCarga == QStringLiteral("COMPRAS"); }
bool FrmFiltroExp::Ventas() const { return contexto_.sModoCarga == QStringLiteral("VENTAS"); }

void FrmFiltroExp::Carga_Meses(QComboBox& sNombCombo)
{
    sNombCombo.clear();
    sNombCombo.addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                         QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                         QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Setiembre"),
                         QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
}

void FrmFiltroExp::Form_Load()
{
    orden_ = Ordenes[0];
    const int anio = contexto_.sPeriodo.left(4).toInt();
    for (QScrollBar* spin : {VScroll1_, VScroll2_}) {
        // A declared year outside 1950 to 2026 is still within reach.
        spin->setRange(-std::max(2026, anio), -std::min(1950, anio));
        // Setting the value emits valueChanged, which writes the year into the box.
        spin->setValue(-anio);
    }
    TxtPerIni_->setText(contexto_.sPeriodo.left(4));
    TxtPerFin_->setText(contexto_.sPeriodo.left(4));
    // The month index comes from the period's last two characters: "202403" gives index 2, Marzo.
    const int mes = contexto_.sPeriodo.right(2).toInt() - 1;
    for (QComboBox* lista : {CboMesInicial_, CboMesFinal_}) {
        Carga_Meses(*lista);
        lista->setCurrentIndex(mes);
    }
    // Purchases use the declared period only. All period controls are locked and the final row is
    // hidden, so both ends stay at the declared period.
    if (Compras()) {
        setWindowTitle(QStringLiteral("Adquisiciones"));
        helpContextId_ = 1001;
        for (QWidget* w : std::initializer_list<QWidget*>{TxtPerIni_, TxtPerFin_, CboMesInicial_, CboMesFinal_,
                                                          VScroll1_, VScroll2_})
            w->setEnabled(false);
        FRAPERIODO_->setTitle(QStringLiteral("Periodo"));
        lblInicial_->setText(QStringLiteral("Periodo:"));
        // Naming runs again after the label's text changes, so the year box's accessible name
        // follows the new label.
        nombraPeriodo(*TxtPerIni_, *CboMesInicial_, *lblInicial_);
        for (QWidget* w : std::initializer_list<QWidget*>{TxtPerFin_, CboMesFinal_, VScroll2_, lblFinal_})
            w->setVisible(false);
    } else {
        helpContextId_ = 1009;
    }
    if (parentWidget())
        ModFuncionesGenerales::Centra_Formulario(*parentWidget()->window(), *this);
    // The dialog starts with Ver enabled and Cargar disabled.
    Cambio();
}

void FrmFiltroExp::Cambio()
{
    // Cargar is disabled because the grid rows no longer match the chosen range or order.
    CmdVer_->setEnabled(true);
    CmdCargar_->setEnabled(false);
}

void FrmFiltroExp::OptOrden_Click(int Index)
{
    // Ids outside 0 to 2 are clamped into the three orders.
    orden_ = Ordenes[std::clamp(Index, 0, 2)];
    Cambio();
}

bool FrmFiltroExp::Rango_OK(const QString& sPerini, const QString& sPerFin, int nRango_meses)
{
    // Steps sPerini forward by nRango_meses months, rolling December into January of the next
    // year, then compares the result with sPerFin as yyyymm strings. With 11 months, 202301
    // becomes 202312, which is not below 202312, so it passes; 202212 becomes 202311 and fails.
    int mes = sPerini.right(2).toInt();
    int anio = sPerini.left(4).toInt();
    for (int i = 0; i < nRango_meses; ++i) {
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }
    return QString::number(anio) + Utilidades::Rellena_Izquierda(QString::number(mes), 2, QStringLiteral("0"))
        >= sPerFin;
}

void FrmFiltroExp::CmdVer_Click()
{
    auto falla = [](const QString& mensaje, QWidget* foco) {
        ModGen01::Mensaje_Info(mensaje, Titulo);
        foco->setFocus();
    };
    // Years must be exactly four digits; a blank or partial year stops here with focus on its box.
    static const QRegularExpression Anio(QStringLiteral("^\\d{4}$"));
    const QString ini = TxtPerIni_->text().trimmed();
    const QString fin = TxtPerFin_->text().trimmed();
    if (!Anio.match(ini).hasMatch())
        return falla(QStringLiteral("Registre el período inicial"), TxtPerIni_);
    if (!Anio.match(fin).hasMatch())
        return falla(QStringLiteral("Registre el período final"), TxtPerFin_);
    auto mes = [](const QComboBox* lista) {
        // Month index plus one, zero-padded: index 0 gives "01".
        return Utilidades::Rellena_Izquierda(QString::number(lista->currentIndex() + 1), 2, QStringLiteral("0"));
    };
    perIni_ = ini + mes(CboMesInicial_);
    perFin_ = fin + mes(CboMesFinal_);
    const int inicio = perIni_.toInt();
    const int final_ = perFin_.toInt();
    // Periods compare as yyyymm integers, for example 202403 against 202412.
    const int declarado = contexto_.sPeriodo.toInt();
    if (inicio > declarado)
        return falla(QStringLiteral("El período inicial no puede ser mayor al periodo que esta declarando "), TxtPerFin_);
    if (final_ > declarado)
        return falla(QStringLiteral("El período final no puede ser mayor al periodo que esta declarando "), TxtPerFin_);
    if (inicio > final_)
        return falla(QStringLiteral("El período final no puede ser menor que el período inicial "), TxtPerFin_);
    // The start may be at most 11 months before the declared period, so the range covers at most
    // 12 months counting both ends.
    if (!Rango_OK(perIni_, contexto_.sPeriodo, 11))
        return falla(QStringLiteral("El período inicial respecto al periodo de la declaración no puede ser mayor a 12 meses"),
                     TxtPerIni_);
    const QDate hoy = sysclock::today();
    // The current month as yyyymm, built like the periods so the two compare as integers.
    const int sistema = (QString::number(hoy.year())
                         + Utilidades::Rellena_Izquierda(QString::number(hoy.month()), 2, QStringLiteral("0")))
                            .toInt();
    if (inicio > sistema)
        return falla(QStringLiteral("Período inicial no puede ser mayor al Sistema"), TxtPerIni_);
    if (final_ > sistema)
        return falla(QStringLiteral("El período final no puede ser mayor al sistema"), TxtPerFin_);
    // The grid is loaded under a wait cursor, and Cargar is enabled only once the rows match the
    // checked range and order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CargaGrillaRegistro();
    CmdVer_->setEnabled(false);
    CmdCargar_->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void FrmFiltroExp::CargaGrillaRegistro()
{
    // The candidate table is emptied first, so the grid shows only this query's rows.
    ModFuncionesGenerales::Ejecuta_SQL(contexto_, QStringLiteral("DELETE FROM TMP_F0463CARGA "));
    // Each voucher's Moneda is the average of its lines' codes, Base_Soles the sum of its lines in
    // codes 1 or 9, and Base_Dolares the sum in code 2. VENTAS keeps ind_accion 4 with
    // tip_registro 02; other modes keep ind_accion 3. Either way, only vouchers with ind_estado 1
    // and at least one positive line in codes 1, 9 or 2 with cod_destino other than 4 are taken.
    const QString sql =
        QStringLiteral("INSERT INTO TMP_F0463CARGA (CAJA, PeriodoCDP, num_correl, tip_registro, des_registro, tip_pago, "
                       "des_pago, num_serie_cdp, num_cdp, fecha_CDP, des_persona, des_documento, num_docsel, Moneda, "
                       "Base_Soles, Base_Dolares) SELECT '-1', Periodo, num_correl, tip_registro, "
                       "(SELECT Funcion FROM PARAM WHERE Numero = '500' AND Argumento = COMP_VTA.tip_registro), tip_pago, "
                       "(SELECT substr(Funcion, 1, 79) FROM PARAM WHERE Numero = '233' AND Argumento = COMP_VTA.tip_pago), "
                       "num_serie_cdp, num_cdp, fec_emision, "
                       "(SELECT Funcion FROM PARAM WHERE Numero = '502' AND Argumento = COMP_VTA.tip_persona), "
                       "(SELECT substr(Funcion, 32, 12) FROM PARAM WHERE Numero = '044' AND Argumento = COMP_VTA.tip_docsel), "
                       "num_docsel, (SELECT AVG(CAST(v.tip_moneda AS REAL))")
        + Lineas(QString()) + QStringLiteral("), (SELECT SUM(CAST(v.mto_venta AS REAL))")
        + Lineas(QStringLiteral(" AND v.tip_moneda IN ('1', '9')")) + QStringLiteral("), (SELECT SUM(CAST(v.mto_venta AS REAL))")
        + Lineas(QStringLiteral(" AND v.tip_moneda = '2'"))
        + QStringLiteral(") FROM COMP_VTA WHERE Doc_id_d = ?1 AND Periodo >= ?2 AND Periodo <= ?3")
        + (Ventas() ? QStringLiteral(" AND ind_accion = '4' AND tip_registro = '02'") : QStringLiteral(" AND ind_accion = '3'"))
        + QStringLiteral(" AND ind_estado = '1' AND EXISTS (SELECT 1")
        + Lineas(QStringLiteral(" AND v.tip_moneda IN ('1', '9', '2') AND v.cod_destino <> '4'")) + QStringLiteral(")");
    // ?1 is the RUC, and ?2 and ?3 are the yyyymm bounds from CmdVer_Click; in COMPRAS both bounds
    // are the declared period.
    ModFuncionesGenerales::Ejecuta_SQL(contexto_, sql, {contexto_.sRuc, perIni_, perFin_});

    // The grid is rebuilt from the table sorted by orden_.
    modelo_->removeRows(0, modelo_->rowCount());
    db::Recordset fila = contexto_.Conexion.query(
        QStringLiteral("SELECT * FROM TMP_F0463CARGA ORDER BY ") + orden_);
    for (fila.moveFirst(); !fila.eof(); fila.moveNext()) {
        QList<QStandardItem*> celdas;
        for (const auto& [titulo, campo] : Columnas) {
            auto* item = new QStandardItem;
            item->setEditable(false);
            // The CAJA column becomes a checkbox. From here on the tick lives only in the model,
            // and loading reads it there.
            if (campo && QLatin1String(campo) == QLatin1String("CAJA")) {
                item->setCheckable(true);
                item->setCheckState(fila.value(QStringLiteral("CAJA")).toString() == Marcado ? Qt::Checked
                                                                                             : Qt::Unchecked);
            } else if (campo) {
                item->setText(Celda(fila, campo));
            }
            celdas << item;
        }
        // The raw period and correlative are kept under Qt::UserRole in columns 4 and 9. They are
        // the key that Seek_Exporta and CmdCargar_Click bind, whatever the displayed text shows.
        celdas[4]->setData(fila.value(QStringLiteral("PeriodoCDP")), Qt::UserRole);
        celdas[9]->setData(fila.value(QStringLiteral("num_correl")), Qt::UserRole);
        modelo_->appendRow(celdas);
    }
    GrdFiltroEx_->resizeColumnsToContents();
}

bool FrmFiltroExp::Seek_Exporta(const QString& sTabla, int fila)
{
    // The table name is quoted as an identifier. The query counts this declarant's rows with the
    // same period and correlative, which finds a voucher that was already loaded.
    return contexto_.Conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db::Connection::quoteIdentifier(sTabla)
                           + QStringLiteral(" WHERE Doc_id_d = ? AND PeriodoCDP = ? AND Num_Correl = ?"),
                       {contexto_.sRuc, modelo_->item(fila, 4)->data(Qt::UserRole),
                        modelo_->item(fila, 9)->data(Qt::UserRole)})
               .toLongLong()
        > 0;
}

void FrmFiltroExp::CmdCargar_Click()
{
    if (modelo_->rowCount() == 0) {
        ModGen01::Mensaje_Info(QStringLiteral("No existen registros para cargar"), Titulo);
        return;
    }
    const QString tabla = Ventas() ? QStringLiteral("TMP_F0463EXPORTA") : QStringLiteral("TMP_F0463COMPRA");
    bool cargo = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Transaction transaccion(contexto_.Conexion);
        // Unticked rows and rows already in the target table are skipped, so loading the same rows
        // twice adds no duplicates.
        for (int f = 0; f < modelo_->rowCount(); ++f) {
            if (modelo_->item(f, 1)->checkState() != Qt::Checked || Seek_Exporta(tabla, f))
                continue;
            const QVariantList clave = {contexto_.sRuc, modelo_->item(f, 4)->data(Qt::UserRole),
                                        modelo_->item(f, 9)->data(Qt::UserRole)};
            // Exports are inserted with an empty Tip_Exportacion.
            if (Ventas())
                contexto_.Conexion.execute(QStringLiteral("INSERT INTO TMP_F0463EXPORTA (Doc_id_d, PeriodoCDP, "
                                                          "Num_correl, Tip_Exportacion) VALUES (?, ?, ?, '')"),
                                           clave);
            else
                contexto_.Conexion.execute(
                    QStringLiteral("INSERT INTO TMP_F0463COMPRA (Doc_id_d, PeriodoCDP, Num_Correl) VALUES (?, ?, ?)"),
                    clave);
            // The flag is set only when a row was inserted, so bCargaRealizada is left alone when
            // every row was skipped.
            cargo = true;
        }
        transaccion.commit();
    } catch (const db::DbError& error) {
        // Nothing of this load stays; the user may try again.
        QApplication::restoreOverrideCursor();
        ModGen01::Muestra_Error_BD(contexto_.EnTransaccion, error);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (cargo)
        contexto_.bCargaRealizada = true;
    // The declaration window reloads from the target table even when nothing new was inserted, and
    // then the dialog closes.
    if (Ventas())
        declaracion_.Carga_Exporta(tabla);
    else
        declaracion_.Carga_Compras(tabla);
    accept();
}

void FrmFiltroExp::CmdSalir_Click()
{
    reject();
}
