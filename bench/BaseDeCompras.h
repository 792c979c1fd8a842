#pragma once
// A database file in `carpeta` holding the purchases files given (made with
// Comprobantes.h), loaded through the real import for the declarant of the
// generator; its path. Shared by the benchmarks that read purchases.

#include "Comprobantes.h"
#include "Medida.h"

#include <QDir>

#include <cstdio>

namespace comprobantes {

inline QString baseDeCompras(const QString& carpeta, const std::vector<Archivo>& compras)
{
    qsizetype lineas = 0;
    for (const Archivo& archivo : compras)
        lineas += archivo.lineas.size();
    medida::avance(QStringLiteral("importing %1 purchase lines").arg(lineas));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("jxw.db"));
    install::createDatabase(ruta);
    ContextoCyV contexto;
    contexto.Conexion.open(ruta);
    preparaDeclarante(contexto);
    escribeArchivos(carpeta, compras);
    medida::SinVentanas sinVentanas;
    ui::setResponder(&sinVentanas);
    const Carga carga = importaArchivos(contexto, carpeta, compras);
    ui::setResponder(nullptr);
    std::printf("  %lld purchase lines: %d vouchers imported\n", static_cast<long long>(lineas), carga.transferidos);
    std::fflush(stdout);
    return ruta;
}

} // namespace comprobantes
