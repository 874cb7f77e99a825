// Writing the pressure, enthalpy and temperature printouts of a grid of
// 64,000 cells (40 x 40 x 40) through pdata, against the reference of the
// same 192,000 values written as one formatted array through the I/O layer
// in the same number form, ten to a line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "model/bc.h"
#include "model/file_units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/pdata.h"
#include "platform/fio.h"

namespace {

using namespace vk;

// Times the simulator's own printout routine and a plain formatted write of the same three fields,
// so that the cost above bare formatting shows. Both benchmarks call make_grid first, which fills
// the shared model state once per process, and both include opening and closing their files in the
// timing. They share unit_pressure, so each must close it before the other opens it.
constexpr int kN = 40;

void make_grid()
{
    static bool made = false;
    if (made) {
        return;
    }
    made = true;
    // The dimensions are set before the alloc calls; the loops below depend on mesh.nxz and
    // mesh.nxyz, which are not assigned here.
    mesh.nx = mesh.ny = mesh.nz = kN;
    int st = 0;
    alloc_mesh(st);
    alloc_bc(st);
    alloc_ic(st);
    alloc_parameters(st);
    alloc_variables(st);
    for (int j = 1; j <= kN; ++j) {
        for (int m = 1; m <= mesh.nxz; ++m) {
            mesh.nodeseq(m, j) = m;
            bc.ibc(m, j) = 0;
        }
    }
    for (int n = 1; n <= mesh.nxyz; ++n) {
        // One fraction in [0, 1) drives all three fields: n = 1 gives f = 0.618, hence p =
        // 1.246e8, h = 1.636e10 and t = 195.4.
        const double f = std::fmod(n * 0.6180339887498949, 1.0);
        variables.p(n) = 1.0e6 + 2.0e8 * f;
        variables.h(n) = 4.0e9 + 2.0e10 * f;
        variables.t(n) = 10.0 + 300.0 * f;
    }
    for (int k = 1; k <= nkinds; ++k) {
        // A factor of 1 keeps the printed numbers equal to the stored ones, which the reference
        // writes directly.
        units.unitfac(k) = 1.0;
        units.unitlab(k) = pad_label("(cgs)");
    }
    for (int n = 1; n <= noutputs; ++n) {
        prt.prtint(n) = n <= 3 ? 3600.0 : 0.0;
        prt.prtnext(n) = 3600.0;
    }
    prt.prtsel(1) = prt.prtsel(2) = prt.prtsel(3) = 1;
    run.istep = 1;
    run.simtime = 100.0;
    run.period_end = 1.0e9;
}

void BM_PressureEnthalpyTemperaturePrintouts(benchmark::State& state)
{
    make_grid();
    for (auto _ : state) {
        fio::open(unit_pressure, "bench_p.txt", fio::Status::Replace);
        fio::open(unit_enthalpy, "bench_h.txt", fio::Status::Replace);
        fio::open(unit_temperature, "bench_t.txt", fio::Status::Replace);
        pdata(1);
        fio::close(unit_pressure, false);
        fio::close(unit_enthalpy, false);
        fio::close(unit_temperature, false);
    }
    state.SetItemsProcessed(state.iterations() * 3 * mesh.nxyz);
}
BENCHMARK(BM_PressureEnthalpyTemperaturePrintouts)->Unit(benchmark::kMillisecond);

void BM_ReferenceWholeArrayWrites(benchmark::State& state)
{
    make_grid();
    for (auto _ : state) {
        fio::open(unit_pressure, "bench_r.txt", fio::Status::Replace);
        // Each array fills 6,400 lines of ten, and the three follow one another in a single file.
        fio::write(unit_pressure, "(1P,10G12.4)", {variables.p});
        fio::write(unit_pressure, "(1P,10G12.4)", {variables.h});
        fio::write(unit_pressure, "(10F12.1)", {variables.t});
        fio::close(unit_pressure, false);
    }
    state.SetItemsProcessed(state.iterations() * 3 * mesh.nxyz);
}
BENCHMARK(BM_ReferenceWholeArrayWrites)->Unit(benchmark::kMillisecond);

}  // namespace
