#pragma once
// What the benchmarks measure with: seconds of processor time of the
// program and of the children it waited for (the machine may be shared, and
// wall time then measures the neighbours as much as the work), and wall
// time for the record.

#include "ui/MsgBox.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include <ctime>
#include <sys/resource.h>

namespace medida {

inline double segundos(const QElapsedTimer& reloj)
{
    return double(reloj.nsecsElapsed()) / 1e9;
}

inline double cpuPropio()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double cpuDeHijos()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// Every box gets its default answer; boxes other than the one expected (if
// any) are counted and printed, as none is expected.
class SinVentanas : public ui::Responder {
public:
    explicit SinVentanas(QString esperada = {}) : esperada_(std::move(esperada)) {}
    int cajas = 0;
    ui::Answer messageBox(const ui::MessageBoxRequest& request) override
    {
        if (esperada_.isEmpty() || request.text != esperada_) {
            ++cajas;
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        }
        return ui::defaultAnswer(request);
    }
    QString inputBox(const ui::InputBoxRequest&) override { return {}; }
    QString fileDialog(const ui::FileDialogRequest&) override { return {}; }
    bool printerSetup(QPrinter&) override { return false; }
    int modal(QDialog&) override { return 0; }

private:
    QString esperada_;
};

} // namespace medida
