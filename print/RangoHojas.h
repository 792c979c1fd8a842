#pragma once
// The page range that limits the preview and printing of long reports: one
// per program. Report windows set bRangoHojas (true before they open the
// page-range dialog, false before a preview without it); the dialog sets the
// bounds. The preview never resets it, so a range stays in force for every
// later preview and print until a report window sets it again.

struct RangoHojas {
    bool bRangoHojas = false;
    int iHojaDesde = 0;     // first page, counted from 1
    int iHojaHasta = 0;     // last page, counted from 1

    // Whether the sheet (index from 0) is to be drawn or printed.
    bool Incluye(int indiceHoja) const
    {
        const int pagina = indiceHoja + 1;
        return !bRangoHojas || (pagina >= iHojaDesde && pagina <= iHojaHasta);
    }
};
