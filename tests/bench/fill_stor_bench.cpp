// The symbolic pass of ILU(k) on the whole-grid pattern of a box: time and
// the most memory it holds at once, against the dense band level table it
// replaced (on a box small enough for that table), in the same process.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "model/mesh.h"
#include "model/solver_gmres.h"
#include "solvers/fill_stor.h"
#include "solvers/ldiaja.h"
#include "solvers/set_neighbors.h"
#include "tests/solvers/band_levels.h"
#include "tests/support/modules.h"

// Every allocation of the process is counted, so that the peak of one call
// can be read off.
namespace {
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

void* counted_alloc(std::size_t n)
{
    void* p = std::malloc(n > 0 ? n : 1);
    if (p != nullptr) {
        const std::int64_t now = g_current += static_cast<std::int64_t>(malloc_usable_size(p));
        std::int64_t peak = g_peak.load();
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
// The blocks come from malloc: the replaced operator new below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void counted_free(void* p)
{
    if (p != nullptr) {
        g_current -= static_cast<std::int64_t>(malloc_usable_size(p));
        std::free(p);
    }
}
}  // namespace

void* operator new(std::size_t n)
{
    void* p = counted_alloc(n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }

namespace {

// The pattern of an n x n x n box, every cell in the system.
void box_pattern(int n)
{
    vk::test::reset_modules();
    vk::test::make_mesh(n, n, n);
    for (int c = 1; c <= vk::mesh.nxyz; ++c) {
        vk::mesh.iact(c) = c;
    }
    vk::mesh.nact = vk::mesh.nxyz;
    vk::set_neighbors();
    vk::ldiaja();
    vk::solver_gmres.neq = 2 * vk::mesh.nact;
}

void BM_fill_stor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int lfil = static_cast<int>(state.range(1));
    box_pattern(n);
    const vk::SolverGmres& g = vk::solver_gmres;
    std::int64_t nnz_ilu = 0;
    std::int64_t extra = 0;
    for (auto _ : state) {
        const std::int64_t base = g_current.load();
        g_peak = base;
        vk::fill_stor(g.neq, g.ja, g.ia, lfil, nnz_ilu);
        extra = g_peak.load() - base;
        benchmark::DoNotOptimize(nnz_ilu);
    }
    state.counters["nnz_ilu"] = static_cast<double>(nnz_ilu);
    state.counters["peak_MiB"] = static_cast<double>(extra) / (1 << 20);
    state.counters["nnz_A"] = g.nnz;
}
BENCHMARK(BM_fill_stor)
    ->ArgsProduct({{50}, {0, 1, 2, 3}})
    ->Args({15, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The dense band table on the same box, for the ratio (all levels at once:
// the table does not depend on the level).
void BM_band_table(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    box_pattern(n);
    const vk::SolverGmres& g = vk::solver_gmres;
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const vk::test::BandLevels b = vk::test::band_levels(g.neq, g.ja, g.ia, 1, false);
        count = b.count[1];
        bytes = b.table_bytes;
    }
    state.counters["nnz_ilu"] = static_cast<double>(count);
    state.counters["table_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_band_table)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
