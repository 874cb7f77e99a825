// One Newton iteration of the whole-grid solver on a 20 x 20 x 40 box of
// liquid water heated from below (16,000 cells, 32,000 unknowns), phase by
// phase: cell properties with face averages, assembly, scaling, the
// factorisations and GMRES; and the same scaled system factored and solved by
// Eigen's IncompleteLUT with BiCGSTAB and with GMRES, in the same process.
#include <benchmark/benchmark.h>

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/Sparse>
#include <unsupported/Eigen/IterativeSolvers>

#include <cstdint>
#include <vector>

#include "equations/formeq_csr.h"
#include "model/controls.h"
#include "model/run.h"
#include "model/ilupc.h"
#include "model/solver_gmres.h"
#include "solvers/fill_stor.h"
#include "solvers/blas.h"
#include "solvers/csr_ops.h"
#include "solvers/gmres.h"
#include "solvers/iluk.h"
#include "solvers/ilut.h"
#include "solvers/scaling.h"
#include "tests/support/flow_grid.h"

namespace {

using namespace vk;

constexpr int kNx = 20, kNy = 20, kNz = 40;
constexpr double kDroptol = 1e-3;
constexpr int kLfilIlut = 5;
constexpr int kNsave = 30;
constexpr double kTol = 1e-10;
constexpr int kMaxit = 500;

// The box: 25 m cells, 0.1 darcy, hydrostatic pressure from 1 bar at the
// top, 20 C at the top and 30 C/km more below; the first Newton iteration of
// a step after the enthalpy of the bottom layer rose by 1 %. The step length
// is a benchmark argument (s): one day, or ten days, over which the pressure
// spreads through the whole box and the system is hardest.
struct Box {
    int ncells = kNx * kNy * kNz;
    Array1<double> w;  // scaled right side, kept for the solves
    Box()
    {
        test::FlowGridSetup s;
        s.nx = kNx;
        s.ny = kNy;
        s.nz = kNz;
        s.dx = s.dy = s.dz = 2500.0;
        s.perm = 1e-9;
        s.delt = 86400.0;
        test::make_flow_grid(s);
        for (int j = 1; j <= kNy; ++j) {
            for (int k = 1; k <= kNz; ++k) {
                for (int i = 1; i <= kNx; ++i) {
                    const double depth = (kNz - k + 0.5) * s.dz;  // cm
                    const double p = 1.0e6 + 1.0 * 980.665 * depth;
                    const double t = 20.0 + 30.0 * depth / 1e5;
                    test::set_state(cell_of(i, j, k), p, test::h_of_tp(p, t));
                }
            }
        }
        test::finish_flow_grid();
        for (int j = 1; j <= kNy; ++j) {
            for (int i = 1; i <= kNx; ++i) {
                variables.h(cell_of(i, j, 1)) *= 1.01;
            }
        }
        test::update_flow_state();
        w.allocate(solver_gmres.neq);
    }
};

Box& box()
{
    static Box b;
    return b;
}

void per_cell(benchmark::State& state)
{
    state.counters["s_per_cell"] =
        benchmark::Counter(box().ncells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The step length of a benchmark argument (s).
void use_step(const benchmark::State& state, int arg)
{
    box();
    run.delt = static_cast<double>(state.range(arg));
}

// Assembly and both scalings, leaving the scaled matrix in a and the scaled
// right side in w.
void assemble_and_scale()
{
    SolverGmres& g = solver_gmres;
    formeq_csr();
    int ierr = 0;
    scale_rows(g.neq, 1, 2, g.a, g.ja, g.ia, g.rowsc, g.a2, g.ja2, g.ia2, ierr);
    scale_cols(g.neq, 1, 2, g.a2, g.ja2, g.ia2, g.colsc, g.a, g.ja, g.ia, ierr);
    for (int r = 1; r <= g.neq; ++r) {
        box().w(r) = g.rowsc(r) * g.rhs(r);
    }
}

// Factor storage for ILUT (type 1) or ILU(k) (type 2, level lfil).
void factor_storage(int type, int lfil)
{
    SolverGmres& g = solver_gmres;
    std::int64_t nnz_ilu = static_cast<std::int64_t>(g.neq) * (2 * lfil + 1);
    if (type == 2) {
        fill_stor(g.neq, g.ja, g.ia, lfil, nnz_ilu);
    }
    ilupc = Ilupc{};
    ilupc.nnz_ilu = static_cast<int>(nnz_ilu);
    int status = 0;
    alloc_ilupc(status);
}

void factor(int type, int lfil)
{
    const SolverGmres& g = solver_gmres;
    int ierr = 0;
    if (type == 1) {
        ilut(g.neq, g.a, g.ja, g.ia, lfil, kDroptol, ilupc.alu, ilupc.jalu, ilupc.iustart, ierr);
    } else {
        iluk(g.neq, g.a, g.ja, g.ia, lfil, ilupc.alu, ilupc.jalu, ilupc.iustart, ierr);
    }
}

int solve()
{
    SolverGmres& g = solver_gmres;
    Array1<double> b(g.neq);
    for (int r = 1; r <= g.neq; ++r) {
        b(r) = box().w(r);
    }
    g.sol.fill(0.0);
    int status = 0, iters = 0;
    gmres(g.neq, kNsave, b, g.sol, kTol, kMaxit, g.a, g.ja, g.ia, ilupc.alu, ilupc.jalu, ilupc.iustart, status,
          &iters, &g.gm_relres);
    return status == 0 ? iters : -iters;
}

// The preconditioner of a benchmark argument: 0 ILUT(5, 1e-3), 1 ILU(0), 2 ILU(1).
void precond_of(int arg, int& type, int& lfil)
{
    type = arg == 0 ? 1 : 2;
    lfil = arg == 0 ? kLfilIlut : arg - 1;
}
const char* precond_name(int arg) { return arg == 0 ? "ILUT(5,1e-3)" : (arg == 1 ? "ILU(0)" : "ILU(1)"); }

void BM_properties(benchmark::State& state)
{
    box();
    for (auto _ : state) {
        test::update_flow_state();
    }
    per_cell(state);
}
BENCHMARK(BM_properties)->Unit(benchmark::kMillisecond);

void BM_assembly(benchmark::State& state)
{
    box();
    for (auto _ : state) {
        formeq_csr();
        benchmark::ClobberMemory();
    }
    per_cell(state);
}
BENCHMARK(BM_assembly)->Unit(benchmark::kMillisecond);

void BM_scaling(benchmark::State& state)
{
    box();
    formeq_csr();
    SolverGmres& g = solver_gmres;
    for (auto _ : state) {
        int ierr = 0;
        scale_rows(g.neq, 1, 2, g.a, g.ja, g.ia, g.rowsc, g.a2, g.ja2, g.ia2, ierr);
        scale_cols(g.neq, 1, 2, g.a2, g.ja2, g.ia2, g.colsc, g.a, g.ja, g.ia, ierr);
        state.PauseTiming();
        formeq_csr();
        state.ResumeTiming();
    }
    per_cell(state);
}
BENCHMARK(BM_scaling)->Unit(benchmark::kMillisecond);

const std::vector<std::vector<std::int64_t>> kPrecondSteps = {{0, 1, 2}, {3600, 86400, 864000}};

void BM_factor(benchmark::State& state)
{
    use_step(state, 1);
    assemble_and_scale();
    int type = 0, lfil = 0;
    precond_of(static_cast<int>(state.range(0)), type, lfil);
    factor_storage(type, lfil);
    for (auto _ : state) {
        factor(type, lfil);
    }
    state.SetLabel(precond_name(static_cast<int>(state.range(0))));
    state.counters["nnz_factors"] = ilupc.jalu(solver_gmres.neq + 1) - 1;
    per_cell(state);
}
BENCHMARK(BM_factor)->ArgsProduct(kPrecondSteps)->Unit(benchmark::kMillisecond);

void BM_gmres(benchmark::State& state)
{
    use_step(state, 1);
    assemble_and_scale();
    int type = 0, lfil = 0;
    precond_of(static_cast<int>(state.range(0)), type, lfil);
    factor_storage(type, lfil);
    factor(type, lfil);
    int iters = 0;
    for (auto _ : state) {
        iters = solve();
    }
    state.SetLabel(precond_name(static_cast<int>(state.range(0))));
    state.counters["iterations"] = iters;  // negative: not converged
    per_cell(state);
}
BENCHMARK(BM_gmres)->ArgsProduct(kPrecondSteps)->Unit(benchmark::kMillisecond);

// The work of one GMRES iteration by kind: the product, the factor solve,
// and the Gram-Schmidt work of an average iteration of a cycle of 30 (15 ddot
// and 15 daxpy).
void BM_gmres_kernels(benchmark::State& state)
{
    box();
    assemble_and_scale();
    factor_storage(1, kLfilIlut);
    factor(1, kLfilIlut);
    const SolverGmres& g = solver_gmres;
    Array1<double> x(g.neq), y(g.neq);
    x.fill(1.0);
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (which == 0) {
            csr_matvec(x, y, g.a, g.ja, g.ia, g.neq);
        } else if (which == 1) {
            ilu_solve(x, y, ilupc.alu, ilupc.jalu, ilupc.iustart, g.neq);
        } else {
            double s = 0;
            for (int j = 0; j < kNsave / 2; ++j) {
                s += ddot(g.neq, x.data(), y.data());
                daxpy(g.neq, 1e-3, x.data(), y.data());
            }
            benchmark::DoNotOptimize(s);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(which == 0 ? "csr_matvec" : (which == 1 ? "ilu_solve ILUT" : "15 ddot + 15 daxpy"));
}
BENCHMARK(BM_gmres_kernels)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The whole iteration: properties, assembly, scaling, factorisation, GMRES.
void BM_iteration(benchmark::State& state)
{
    use_step(state, 1);
    int type = 0, lfil = 0;
    precond_of(static_cast<int>(state.range(0)), type, lfil);
    assemble_and_scale();
    factor_storage(type, lfil);
    int iters = 0;
    for (auto _ : state) {
        test::update_flow_state();
        assemble_and_scale();
        factor(type, lfil);
        iters = solve();
    }
    state.SetLabel(precond_name(static_cast<int>(state.range(0))));
    state.counters["iterations"] = iters;
    per_cell(state);
}
BENCHMARK(BM_iteration)->ArgsProduct(kPrecondSteps)->Unit(benchmark::kMillisecond);

// Ours, factor and solve, for the ratio with the reference below.
void BM_ours_factor_solve(benchmark::State& state)
{
    use_step(state, 1);
    assemble_and_scale();
    int type = 0, lfil = 0;
    precond_of(static_cast<int>(state.range(0)), type, lfil);
    factor_storage(type, lfil);
    int iters = 0;
    for (auto _ : state) {
        factor(type, lfil);
        iters = solve();
    }
    state.SetLabel(precond_name(static_cast<int>(state.range(0))));
    state.counters["iterations"] = iters;
}
BENCHMARK(BM_ours_factor_solve)->ArgsProduct(kPrecondSteps)->Unit(benchmark::kMillisecond);

// The reference: the same scaled matrix and right side in Eigen,
// IncompleteLUT (drop tolerance 1e-3, fill factor from the argument) with
// BiCGSTAB (0) or restarted GMRES(30) (1), relative tolerance 1e-10.
template <class S>
void set_restart(S&)
{
}
template <class M, class P>
void set_restart(Eigen::GMRES<M, P>& s)
{
    s.set_restart(kNsave);
}

template <class Solver>
int eigen_solve(const Eigen::SparseMatrix<double, Eigen::RowMajor>& a, const Eigen::VectorXd& b, int fill,
                double& err)
{
    Solver s;
    s.preconditioner().setDroptol(kDroptol);
    s.preconditioner().setFillfactor(fill);
    s.setTolerance(kTol);
    s.setMaxIterations(kMaxit);
    set_restart(s);
    s.compute(a);
    const Eigen::VectorXd x = s.solve(b);
    benchmark::DoNotOptimize(x.data());
    err = s.error();
    return static_cast<int>(s.iterations());
}

void BM_eigen_factor_solve(benchmark::State& state)
{
    use_step(state, 2);
    assemble_and_scale();
    const SolverGmres& g = solver_gmres;
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(g.nnz);
    for (int i = 1; i <= g.neq; ++i) {
        for (int k = g.ia(i); k < g.ia(i + 1); ++k) {
            t.emplace_back(i - 1, g.ja(k) - 1, g.a(k));
        }
    }
    Eigen::SparseMatrix<double, Eigen::RowMajor> a(g.neq, g.neq);
    a.setFromTriplets(t.begin(), t.end());
    Eigen::VectorXd b(g.neq);
    for (int i = 1; i <= g.neq; ++i) {
        b(i - 1) = box().w(i);
    }
    using Matrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;
    const int fill = static_cast<int>(state.range(0));
    const bool use_gmres = state.range(1) == 1;
    int iters = 0;
    double err = 0.0;
    for (auto _ : state) {
        iters = use_gmres ? eigen_solve<Eigen::GMRES<Matrix, Eigen::IncompleteLUT<double>>>(a, b, fill, err)
                          : eigen_solve<Eigen::BiCGSTAB<Matrix, Eigen::IncompleteLUT<double>>>(a, b, fill, err);
    }
    state.SetLabel(use_gmres ? "IncompleteLUT + GMRES(30)" : "IncompleteLUT + BiCGSTAB");
    state.counters["iterations"] = iters;
    state.counters["rel_residual"] = err;
}
BENCHMARK(BM_eigen_factor_solve)
    ->ArgsProduct({{1, 10}, {0, 1}, {3600, 86400, 864000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
