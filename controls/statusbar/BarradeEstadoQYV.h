#pragma once
// The status bar of a form: declarant's document, name, period or fiscal
// year, form and week, beside the hint "F1: Ayuda". It holds only what its
// host assigns. Place it at the bottom of the host's layout: it takes the
// width it is given and keeps its own height whatever the host asks.
//
//   auto* barra = new BarradeEstadoQYV(ventana);
//   barra->setFormulario(QStringLiteral("0463"));
//   barra->setEsRuc(1);
//   barra->setNumDoc(ruc);            // "RUC : 20601234567"
//
// Every property is kept as text. A put stores the value, emits the
// property's change signal (at every put, as a designer counts on) and then
// writes the property's panel. EsRuc only decides the captions of the
// document and name panels at their next put. The property bag keeps the
// six values and touches no panel.
//
// Controls by object name: the status bar statFormulario and its panels
// statFormulario_1 to statFormulario_6 (keys P0001, none, P0002, P0003,
// P0005, P0008 in the property "Key").

#include "QYVStatBarGlobal.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QStatusBar;

class QYVSTATBAR_EXPORT BarradeEstadoQYV : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString NumDoc READ NumDoc WRITE setNumDoc NOTIFY NumDocChanged)
    Q_PROPERTY(QString RazonSocial READ RazonSocial WRITE setRazonSocial NOTIFY RazonSocialChanged)
    Q_PROPERTY(QString Periodo_Ejercicio READ Periodo_Ejercicio WRITE setPeriodo_Ejercicio NOTIFY Periodo_EjercicioChanged)
    Q_PROPERTY(QString Formulario READ Formulario WRITE setFormulario NOTIFY FormularioChanged)
    Q_PROPERTY(QString Semana READ Semana WRITE setSemana NOTIFY SemanaChanged)
    Q_PROPERTY(short EsRuc READ EsRuc WRITE setEsRuc NOTIFY EsRucChanged)

public:
    explicit BarradeEstadoQYV(QWidget* parent = nullptr);
    ~BarradeEstadoQYV() override;

    // Número de Documento.
    QString NumDoc() const { return m_NumDoc; }
    void setNumDoc(const QString& valor);
    // Razón Social, kept in upper case.
    QString RazonSocial() const { return m_RazonSocial; }
    void setRazonSocial(const QString& valor);
    // Período si es mensual (MM/YYYY). Ejercicio si es anual (YYYY).
    QString Periodo_Ejercicio() const { return m_Periodo_Ejercicio; }
    void setPeriodo_Ejercicio(const QString& valor);
    // Código del Formulario.
    QString Formulario() const { return m_Formulario; }
    void setFormulario(const QString& valor);
    // 1, 2, 3 o 4; empty hides the week panel.
    QString Semana() const { return m_Semana; }
    void setSemana(const QString& valor);
    // Non-zero: the document is a RUC. Kept as the text of the number; a
    // text that is not a 16-bit integer (from a property bag) reads 0.
    short EsRuc() const;
    void setEsRuc(short valor);

    // The property bag. Saving writes all six as text, in the order EsRuc,
    // RazonSocial, Formulario, NumDoc, Periodo_Ejercicio, Semana. Loading
    // reads EsRuc, NumDoc, RazonSocial, Formulario, Periodo_Ejercicio, Semana,
    // a missing entry keeping the current value, and updates no panel.
    void UserControl_WriteProperties(QVariantMap& PropBag) const;
    void UserControl_ReadProperties(const QVariantMap& PropBag);

    // Controls of this class alive in the process.
    static int Instancias();

    QSize sizeHint() const override;

signals:
    void NumDocChanged(const QString& valor);
    void RazonSocialChanged(const QString& valor);
    void Periodo_EjercicioChanged(const QString& valor);
    void FormularioChanged(const QString& valor);
    void SemanaChanged(const QString& valor);
    void EsRucChanged(short valor);

private:
    QLabel* Panel(int indice) const { return panels_[indice - 1]; }

    QStatusBar* statFormulario_ = nullptr;
    QLabel* panels_[6] = {};

    QString m_NumDoc;
    QString m_RazonSocial;
    QString m_Periodo_Ejercicio;
    QString m_Formulario;
    QString m_Semana;
    QString m_EsRuc;
};
