#include "ImpLineaCyV.h"

#include "ArchivoReporte.h"
#include "ImpRepCyV.h"
#include "ModCyV.h"
#include "ModReporte.h"

namespace ImpLinea {

namespace {

constexpr int PosicionX = 10;

// The page header of the report in progress at a sheet break, when it has one.
void Cabecera_Hoja(ContextoCyV& contexto)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    // The error report is told by its kind, whatever report window was
    // opened before in this run.
    if (estado.iTipoReporte == ImpRep::TipoErrores) {
        estado.sLineaActual.clear();
        estado.iContLinea = 0;
        ++estado.iContHoja;
        ImpRep::Cabecera_Errores_CyV(contexto);
    } else if (estado.iTipoReporte == TipoOperaciones) {
        // Many short period blocks fill the sheet before the body's own
        // count of detail lines does; the sheet then starts like the body's.
        estado.sLineaActual.clear();
        estado.iContLinea = 0;
        ++estado.iContHoja;
        Mod_Reporte::Cabecera_Operaciones(contexto);
        estado.iDetalle = 1;
    } else if (estado.iTipoReporte == TipoIndividual) {
        estado.sLineaActual.clear();
        estado.iContLinea = 0;
        ++estado.iContHoja;
        Mod_Reporte::Cabecera_Individual(contexto);
    }
    // The register report's header ("1") joins here with that report.
}

} // namespace

int Lineas_Por_Hoja_CyV(int anchoReporte)
{
    if (anchoReporte < 83)
        return 85;
    return anchoReporte < 150 ? 83 : 64;
}

void Imprime_Linea_CyV(ContextoCyV& contexto, QString& texto)
{
    EstadoReporteCyV& estado = contexto.Reporte;
    if (texto.startsWith(QLatin1String("<!"))) {
        if (estado.iContHoja > 1)
            return;
    } else {
        qint64 posicion = estado.lPosVertical;
        const QString y = ModCyV::Incrementa(posicion, AltoLinea);
        estado.lPosVertical = int(posicion);
        texto = ArchivoReporte::ClaveTexto + QStringLiteral("|%1|").arg(PosicionX) + y + QLatin1Char('|') + texto
                + QStringLiteral("|true|6.5|") + QString::number(estado.iContHoja - 1) + QLatin1Char('|');
    }
    Escribe_Linea(estado, texto);

    ++estado.iContLinea;
    if (estado.iContLinea < Lineas_Por_Hoja_CyV(estado.iAnchoReporte))
        return;
    estado.iContLinea = 0;
    Escribe_Linea(estado, ArchivoReporte::NuevaHoja);
    Cabecera_Hoja(contexto);
}

} // namespace ImpLinea
