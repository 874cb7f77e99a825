// Whole runs of a flashing box on the whole-grid solver: a closed n x n x 10
// box of 100 m x 100 m x 50 m cells of liquid at 85 bar and 295 C, no
// gravity, 20 kg/s produced from cell (n/2, n/2, 2), so that the water around
// the well boils; 20 steps of one day or of ten days, with ILUT(10, 1e-4),
// ILU(0) and ILU(1). Each benchmark is one run of the program from its deck,
// in process, in a directory of its own; it reports the CPU time per cell and
// Newton iteration, the GMRES iterations per Newton iteration and the shares
// of the CPU time by phase.
//
// The phases are timed by wrapping the routines the solver driver calls (the
// linker's --wrap, set in tests/CMakeLists.txt): assembly (formeq_csr),
// scaling (scale_rows, scale_cols), factorisation (ilut, iluk) and GMRES;
// the rest of the run (cell properties, face averages, residuals, output) is
// "other".
//
// With VK_BENCH_KEEP=dir the run directories are made under dir and kept:
// each holds the deck "box.dat" and the files of its run, so the same deck
// can be run through any build of the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "control/end_run.h"
#include "control/init_run.h"
#include "control/time_step_vk.h"
#include "model/controls.h"
#include "model/dealloc_arr.h"
#include "model/helpers.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "platform/array.h"
#include "platform/fio.h"
#include "tests/support/modules.h"

namespace {

using namespace vk;

double cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU time by phase, summed over a run.
enum Phase { kAssembly, kScaling, kFactor, kGmres, kPhases };
double phase_time[kPhases] = {};

struct PhaseClock {
    Phase phase;
    double start = cpu_seconds();
    explicit PhaseClock(Phase p) : phase(p) {}
    ~PhaseClock() { phase_time[phase] += cpu_seconds() - start; }
};

}  // namespace

// The wrapped routines: __real_X is the routine, __wrap_X takes its calls.
#define VK_ILUT "_ZN2vk4ilutEiRKNS_6Array1IdEERKNS0_IiEES6_idRS1_RS4_S8_Ri"
#define VK_ILUK "_ZN2vk4ilukEiRKNS_6Array1IdEERKNS0_IiEES6_iRS1_RS4_S8_Ri"
#define VK_GMRES "_ZN2vk5gmresEiiRNS_6Array1IdEES2_diRKS1_RKNS0_IiEES7_S4_S7_S7_RiPiPd"
#define VK_SCALE_ROWS "_ZN2vk10scale_rowsEiiiRKNS_6Array1IdEERKNS0_IiEES6_RS1_S7_RS4_S8_Ri"
#define VK_SCALE_COLS "_ZN2vk10scale_colsEiiiRKNS_6Array1IdEERKNS0_IiEES6_RS1_S7_RS4_S8_Ri"
#define VK_FORMEQ_CSR "_ZN2vk10formeq_csrEv"

using A1d = vk::Array1<double>;
using A1i = vk::Array1<int>;

void real_ilut(int, const A1d&, const A1i&, const A1i&, int, double, A1d&, A1i&, A1i&, int&) asm("__real_" VK_ILUT);
void real_iluk(int, const A1d&, const A1i&, const A1i&, int, A1d&, A1i&, A1i&, int&) asm("__real_" VK_ILUK);
void real_gmres(int, int, A1d&, A1d&, double, int, const A1d&, const A1i&, const A1i&, const A1d&, const A1i&,
                const A1i&, int&, int*, double*) asm("__real_" VK_GMRES);
void real_scale_rows(int, int, int, const A1d&, const A1i&, const A1i&, A1d&, A1d&, A1i&, A1i&,
                     int&) asm("__real_" VK_SCALE_ROWS);
void real_scale_cols(int, int, int, const A1d&, const A1i&, const A1i&, A1d&, A1d&, A1i&, A1i&,
                     int&) asm("__real_" VK_SCALE_COLS);
void real_formeq_csr() asm("__real_" VK_FORMEQ_CSR);

void wrap_ilut(int n, const A1d& a, const A1i& ja, const A1i& ia, int lfil, double droptol, A1d& alu, A1i& jalu,
               A1i& iustart, int& ierr) asm("__wrap_" VK_ILUT);
void wrap_ilut(int n, const A1d& a, const A1i& ja, const A1i& ia, int lfil, double droptol, A1d& alu, A1i& jalu,
               A1i& iustart, int& ierr)
{
    const PhaseClock c(kFactor);
    real_ilut(n, a, ja, ia, lfil, droptol, alu, jalu, iustart, ierr);
}

void wrap_iluk(int n, const A1d& a, const A1i& ja, const A1i& ia, int lfil, A1d& alu, A1i& jalu, A1i& iustart,
               int& ierr) asm("__wrap_" VK_ILUK);
void wrap_iluk(int n, const A1d& a, const A1i& ja, const A1i& ia, int lfil, A1d& alu, A1i& jalu, A1i& iustart,
               int& ierr)
{
    const PhaseClock c(kFactor);
    real_iluk(n, a, ja, ia, lfil, alu, jalu, iustart, ierr);
}

void wrap_gmres(int n, int m, A1d& b, A1d& x, double eps, int maxit, const A1d& a, const A1i& ja, const A1i& ia,
                const A1d& alu, const A1i& jalu, const A1i& iustart, int& status, int* iters,
                double* relres) asm("__wrap_" VK_GMRES);
void wrap_gmres(int n, int m, A1d& b, A1d& x, double eps, int maxit, const A1d& a, const A1i& ja, const A1i& ia,
                const A1d& alu, const A1i& jalu, const A1i& iustart, int& status, int* iters, double* relres)
{
    const PhaseClock c(kGmres);
    real_gmres(n, m, b, x, eps, maxit, a, ja, ia, alu, jalu, iustart, status, iters, relres);
}

void wrap_scale_rows(int n, int job, int nrm, const A1d& a, const A1i& ja, const A1i& ia, A1d& scale, A1d& b,
                     A1i& jb, A1i& ib, int& ierr) asm("__wrap_" VK_SCALE_ROWS);
void wrap_scale_rows(int n, int job, int nrm, const A1d& a, const A1i& ja, const A1i& ia, A1d& scale, A1d& b,
                     A1i& jb, A1i& ib, int& ierr)
{
    const PhaseClock c(kScaling);
    real_scale_rows(n, job, nrm, a, ja, ia, scale, b, jb, ib, ierr);
}

void wrap_scale_cols(int n, int job, int nrm, const A1d& a, const A1i& ja, const A1i& ia, A1d& scale, A1d& b,
                     A1i& jb, A1i& ib, int& ierr) asm("__wrap_" VK_SCALE_COLS);
void wrap_scale_cols(int n, int job, int nrm, const A1d& a, const A1i& ja, const A1i& ia, A1d& scale, A1d& b,
                     A1i& jb, A1i& ib, int& ierr)
{
    const PhaseClock c(kScaling);
    real_scale_cols(n, job, nrm, a, ja, ia, scale, b, jb, ib, ierr);
}

void wrap_formeq_csr() asm("__wrap_" VK_FORMEQ_CSR);
void wrap_formeq_csr()
{
    const PhaseClock c(kAssembly);
    real_formeq_csr();
}

namespace {

constexpr int kNz = 10;
constexpr int kSteps = 20;

// The preconditioners of the benchmark argument: ILU_TYPE, LFIL, DROPTOL.
struct Precond {
    const char* name;
    const char* controls;
};
constexpr Precond kPreconds[] = {
    {"ILUT(10,1e-4)", "1  10  1.0e-4"},
    {"ILU(0)", "2  0  0"},
    {"ILU(1)", "2  1  0"},
};

// The deck of an n x n x 10 box with steps of `days` days.
std::string box_deck(int n, int days, const Precond& pc)
{
    const double delt = 86400.0 * days;
    std::string d;
    auto line = [&d](const std::string& s) { d += s + "\n"; };
    line("TITLE Flashing box " + std::to_string(n) + " x " + std::to_string(n) + " x 10");
    line("VER3  closed box of hot liquid, production flashes it");
    line(std::to_string(n) + "  " + std::to_string(n) + "  " + std::to_string(kNz) + "  0.0  1");
    // Fixed steps: growth of at most 1.05 counts as none, change targets
    // and the phase-change limit out of reach.
    line("100  1.05  100.  100.  1.0  0  1.0  0");
    line("20  0  0  1000000  0  0");
    line("2");
    line(std::string("30  1.0e-10  1000  ") + pc.controls);
    line("T  1.0e-3  1.0");
    line("1  0.3  0.05");
    line("1.0e7  2.65  0.0  0.0  F");
    line("F  0.0  0.0");
    line("0  0  0  0");
    for (const char* p : {"0  0  0  0  0", "0  0  0  0  0  0", "0  0  0  0  0  0", "0  0  0  0", "0  0  0  0  0",
                          "0  0  7  0"}) {
        line(p);
    }
    for (int j = 1; j <= n; ++j) {
        line("BOT");
        line(std::to_string(n * kNz) + "*1");
    }
    line("F  1.01325e6");
    for (const char* a : {"XSPA (m)", "CONS", "100.", "YSPA (m)", "CONS", "100.", "ZSPA (m)", "CONS", "50.",
                          "PORO (-)", "CONS", "0.10", "XPER (m^2)", "CONS", "1.0e-14", "YPER (m^2)", "CONS",
                          "1.0e-14", "ZPER (m^2)", "CONS", "1.0e-14", "THER (W/m-K)", "CONS", "2.0", "PRES (bar)",
                          "CONS", "85.", "TEMP (C)", "CONS", "295.", "COND (mW/m^2)", "CONS", "0."}) {
        line(a);
    }
    char period[64];
    std::snprintf(period, sizeof period, "%.1f  %.1f  1  F  0", kSteps * delt, delt);
    line(period);
    line("WELL (kg/s) (Deg.C)");
    line(std::to_string(n / 2) + "  " + std::to_string(n / 2) + "  -20.0  0.0  1");
    line("2");
    line("0  0  0.  0.  0");
    line("0.  0.  0  F  0");
    return d;
}

// Runs the deck in `dir` as the program does, its terminal output to
// /dev/null; returns the stop flag.
int run_deck(const std::filesystem::path& dir, const std::string& deck)
{
    std::filesystem::create_directories(dir);
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("box.dat") << deck;
    std::ofstream("answers.txt") << "box.dat\nbench\n";

    test::reset_modules();
    ctl = Controls{};
    units.reset();
    prt.reset();
    run.qrm_on = false;
    run.qrm_prestep = false;
    if (std::freopen("answers.txt", "r", stdin) == nullptr) {
        std::filesystem::current_path(old);
        return -1;
    }
    std::fflush(stdout);
    const int saved = ::dup(1);
    std::FILE* null = std::fopen("/dev/null", "w");
    ::dup2(::fileno(null), 1);

    fio::set_fp_control();
    get_version();
    init_run(run.istop);
    while (run.istop == 0) {
        time_step_vk(run.istop);
    }
    const int istop = run.istop;
    end_run(run.istop);
    dealloc_arr();
    fio::close_all();

    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    std::fclose(null);
    std::filesystem::current_path(old);
    return istop;
}

// Arguments: n, step length in days, preconditioner (0 ILUT, 1 ILU(0), 2 ILU(1)).
void BM_whole_run(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int days = static_cast<int>(state.range(1));
    const Precond& pc = kPreconds[state.range(2)];
    const std::string deck = box_deck(n, days, pc);
    const std::string name = "box_n" + std::to_string(n) + "_" + std::to_string(days) + "d_" +
                             std::to_string(state.range(2)) + "_" + std::to_string(::getpid());
    const char* keep = std::getenv("VK_BENCH_KEEP");
    const std::filesystem::path dir =
        (keep != nullptr ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;

    double cpu = 0.0;
    double phases[kPhases] = {};
    int istop = 0;
    for (auto _ : state) {
        for (double& t : phase_time) {
            t = 0.0;
        }
        const double t0 = cpu_seconds();
        istop = run_deck(dir, deck);
        cpu = cpu_seconds() - t0;
        for (int p = 0; p < kPhases; ++p) {
            phases[p] = phase_time[p];
        }
    }
    if (keep == nullptr) {
        std::filesystem::remove_all(dir);
    }
    if (istop != 99) {
        state.SkipWithError(("the run stopped with flag " + std::to_string(istop)).c_str());
        return;
    }
    const double cells = static_cast<double>(n) * n * kNz;
    const double newton = run.nitnr_tot;
    state.SetLabel(std::string(pc.name) + ", " + std::to_string(days) + "-day steps");
    state.counters["steps"] = run.istep;
    state.counters["newton"] = newton;
    state.counters["gmres_per_newton"] = run.nitgm_tot / newton;
    state.counters["us_per_cell_newton"] = 1e6 * cpu / (cells * newton);
    double solver = 0.0;
    const char* names[kPhases] = {"pct_assembly", "pct_scaling", "pct_factor", "pct_gmres"};
    for (int p = 0; p < kPhases; ++p) {
        state.counters[names[p]] = 100.0 * phases[p] / cpu;
        solver += phases[p];
    }
    state.counters["pct_other"] = 100.0 * (cpu - solver) / cpu;
}
BENCHMARK(BM_whole_run)
    ->ArgsProduct({{40, 80}, {1, 10}, {0, 1, 2}})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
