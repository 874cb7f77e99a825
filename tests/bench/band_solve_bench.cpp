// The band elimination of one slice (factor, then one solve) against LAPACK's
// band factorisation and solve with partial pivoting (dgbtrf, dgbtrs) on the
// same matrix, in the same run: the band system of an n x 1 x n slice with
// two unknowns per node, half bandwidth 2n + 1. Reported per iteration:
// the times of both and their ratio (LAPACK / band_solve, above 1 is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "model/solver.h"
#include "solvers/band_solve.h"
#include "tests/support/band_systems.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_slice_band(benchmark::State& state)
{
    const int nxz = static_cast<int>(state.range(0));
    const int n = 2 * nxz * nxz, d = 2 * nxz + 1;
    vk::solver = vk::Solver{};
    vk::solver.mbw = 2 * d + 1;
    vk::solver.bmat.allocate(n, vk::solver.mbw);
    vk::solver.brhs.allocate(n);
    vk::test::LapackBand lap(n, d);
    std::vector<double> b(n, 1.0);
    const int w = d + 1, nrhs = 1;

    double band_factor = 0, band_solve = 0, lapack_factor = 0, lapack_solve = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vk::solver.bmat.fill(0.0);
        std::fill(lap.ab.begin(), lap.ab.end(), 0.0);
        vk::test::slice_entries(nxz, nxz, 11, [&](int i, int j, double v) {
            vk::solver.bmat(i, j - i + w) = v;
            lap.at(i, j) = v;
        });
        vk::solver.brhs.fill(1.0);
        std::fill(b.begin(), b.end(), 1.0);
        state.ResumeTiming();

        auto t0 = Clock::now();
        if (vk::band_solve(1, n) != 0) {
            state.SkipWithError("band_solve refused a pivot");
            break;
        }
        band_factor += seconds_since(t0);
        t0 = Clock::now();
        vk::band_solve(2, n);
        band_solve += seconds_since(t0);

        int info = 0;
        t0 = Clock::now();
        dgbtrf_(&n, &n, &d, &d, lap.ab.data(), &lap.ldab, lap.ipiv.data(), &info);
        lapack_factor += seconds_since(t0);
        t0 = Clock::now();
        dgbtrs_("N", &n, &d, &d, &nrhs, lap.ab.data(), &lap.ldab, lap.ipiv.data(), b.data(), &n, &info, 1);
        lapack_solve += seconds_since(t0);
        if (info != 0) {
            state.SkipWithError("LAPACK failed");
            break;
        }
        benchmark::DoNotOptimize(vk::solver.brhs(1));
        benchmark::DoNotOptimize(b[0]);
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["band_factor_s"] = band_factor / it;
    state.counters["lapack_factor_s"] = lapack_factor / it;
    state.counters["factor_ratio"] = lapack_factor / band_factor;
    state.counters["band_solve_ms"] = 1e3 * band_solve / it;
    state.counters["lapack_solve_ms"] = 1e3 * lapack_solve / it;
    state.counters["solve_ratio"] = lapack_solve / band_solve;
    vk::solver = vk::Solver{};
}
BENCHMARK(BM_slice_band)->Arg(100)->Arg(200)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
