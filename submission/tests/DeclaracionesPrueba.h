/*
 * Test fixture for the declaration window, built on PakrunTest. It seeds one declarant with
 * declarations in several Estado values, one of them of a form listed in catalogue 992. A second
 * declarant has only a declaration with Estado 9. The drive figures are replaced by the fixture's
 * removible, libres and cluster. abre() opens FrmPreparaEnvio with PrepararEnvio swapped for a
 * recorder that appends to llamadas and returns resultado. Set those fields and queue answers on
 * responder, or call codigo(), before the click that needs them.
 */
#pragma once
// The declaration window's tests share: a declarant with informative
// declarations, a drive of the test's own, the run replaced by a recorder
// of its calls, and the code dialog answered.

#include "FrmPreparaEnvio.h"
#include "PakrunTest.h"
#include "drive/Drive.h"
#include "frmpin.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One recorded PrepararEnvio call. codigo copies c.sCodigoEnvio at the moment of the call, because
// the window clears it after the run.
struct Llamada {
    QList<ModPreparaEnvio::Declaracion> declaraciones;
    QString destino;
    int tipo = 0;
    QString codigo;
};

class PakrunDeclaraciones : public PakrunTest {
protected:
    PakrunDeclaraciones()
    {
        // Message boxes and modal dialogs are answered by responder until the destructor removes
        // it.
        ui::setResponder(&responder);
        declarante(6, "20512345671", "USU01", "EXPORTADORA ANDINA S.A.C.");
        declaracion(6, "20512345671", "202311", 0);
        declaracion(6, "20512345671", "202310", 1);
        declaracion(6, "20512345671", "202309", 9);
        catalogo("992", "0621", "1");
        declaracion(6, "20512345671", "202312", 0, "0621");
        declarante(6, "20100070970", "USU01", "SOLO ANULADAS S.A.");
        declaracion(6, "20100070970", "202311", 9);
        // Only the fixture's own folder, and only while removible is true, is reported as
        // removable. Every path gets the same free space and cluster size (700000 and 512 by
        // default).
        drive::setForTests([this](const QString& carpeta) {
            drive::Figures f;
            f.type = carpeta == unidad.path() && removible ? drive::DriveType::Removable : drive::DriveType::Fixed;
            f.free = libres;
            f.cluster = cluster;
            return f;
        });
        // Gives Dir1_Path a real ENVIOS folder to open inside the drive.
        QDir(unidad.path()).mkpath(QStringLiteral("ENVIOS"));
    }
    ~PakrunDeclaraciones() override
    {
        drive::setForTests({});
        ui::setResponder(nullptr);
    }

    FrmPreparaEnvio& abre(const char* numero = "20512345671")
    {
        // Each call replaces the previous window. PrepararEnvio is swapped before Form_Load, so no
        // real run can start.
        ventana = std::make_unique<FrmPreparaEnvio>(contexto, 6, s(numero));
        ventana->PrepararEnvio = [this](ContextoPakrun& c, const QList<ModPreparaEnvio::Declaracion>& d,
                                        const QString& destino, int tipo) {
            llamadas << Llamada{d, destino, tipo, c.sCodigoEnvio};
            return resultado;
        };
        ventana->Form_Load();
        // The temporary folder is the only drive offered, so it is the folder the window starts
        // in.
        ventana->Carga_Unidades({unidad.path()});
        ventana->show();
        return *ventana;
    }

    QTableView* lista() { return control<QTableView>(*ventana, "grdContrib"); }
    QPushButton* boton(int i) { return ventana->findChild<QPushButton*>(QStringLiteral("cmdAccion_%1").arg(i)); }

    QString celda(int fila, int columna) { return lista()->model()->index(fila, columna).data().toString(); }

    // Select|Rows adds to the current selection, so two calls leave two whole rows selected.
    void selecciona(int fila)
    {
        lista()->selectionModel()->select(lista()->model()->index(fila, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Texts of every box shown so far, oldest first.
    QStringList textos() const
    {
        QStringList t;
        for (const auto& caja : responder.boxes())
            t << caja.text;
        return t;
    }

    // The code dialog answered by typing a full code, or left alone.
    void codigo(const QString& texto)
    {
        // Handles only the next modal dialog by filling the boxes four characters each and
        // pressing "&Aceptar". The dialog's result becomes the value exec returns.
        responder.onNextModal([texto](QDialog& d) {
            auto& pin = dynamic_cast<frmpin&>(d);
            pin.txtclave[0]->setText(texto.mid(0, 4));
            pin.txtclave[1]->setText(texto.mid(4, 4));
            pin.txtclave[2]->setText(texto.mid(8, 4));
            pin.cmdBoton_Click(0);
            return int(d.result());
        });
    }

    QTemporaryDir unidad;
    bool removible = false;
    // Defaults used by the space check unless a test changes them before abre().
    qint64 libres = 700000;
    qint64 cluster = 512;
    bool resultado = true;
    QList<Llamada> llamadas;
    std::unique_ptr<FrmPreparaEnvio> ventana;
};
