// Throughput of the I/O layer: one million reals written through a G12.4
// format and one million reals read list-directed. The gfortran runtime's
// figures for the same work come from fio_bench_gfortran.f90.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/fio.h"

namespace {

using namespace vk;

// Times formatted writes and list-directed reads of the same generated reals, in one bulk call and
// in many small ones. The write cases replace bench_out.txt in every iteration; the read cases
// share bench_in.txt, which make_input writes once, outside the timed loops. All use unit 60, so
// each open needs the previous close.
constexpr int kCount = 1000000;
constexpr int kUnit = 60;

std::vector<double> values()
{
    std::vector<double> v(kCount);
    for (int i = 0; i < kCount; ++i) {
        // The first factor lies between -0.3 and 0.7, the second between 1e-4 and 1e4, so G12.4
        // meets both its forms: i = 0 gives -3e-5, written with an exponent, and i = 8 about 6443,
        // written without.
        const double frac = std::fmod(i * 0.6180339887498949, 1.0);
        v[static_cast<std::size_t>(i)] = (frac - 0.3) * std::pow(10.0, (i % 9) - 4);
    }
    return v;
}

void BM_WriteG12_4_OneRecordPerValue(benchmark::State& state)
{
    const std::vector<double> v = values();
    for (auto _ : state) {
        fio::open(kUnit, "bench_out.txt", fio::Status::Replace, fio::Action::Write);
        for (double x : v) {
            fio::write(kUnit, "(1P,G12.4)", {x});
        }
        fio::close(kUnit, false);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WriteG12_4_OneRecordPerValue)->Unit(benchmark::kMillisecond);

void BM_WriteG12_4_WholeArray(benchmark::State& state)
{
    const std::vector<double> v = values();
    for (auto _ : state) {
        fio::open(kUnit, "bench_out.txt", fio::Status::Replace, fio::Action::Write);
        fio::write(kUnit, "(1P,10G12.4)", {v});
        fio::close(kUnit, false);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WriteG12_4_WholeArray)->Unit(benchmark::kMillisecond);

// The input file: list-directed records of ten reals each.
void make_input()
{
    static bool made = false;
    if (made) {
        return;
    }
    const std::vector<double> v = values();
    fio::open(kUnit, "bench_in.txt", fio::Status::Replace, fio::Action::Write);
    // A value takes up to 14 characters, as in -3.0000000E-05, so width 15 keeps the blank that
    // separates numbers in a list-directed read.
    fio::write(kUnit, "(1P,10E15.7)", {v});
    fio::close(kUnit);
    made = true;
}

void BM_ReadList_OneRead(benchmark::State& state)
{
    make_input();
    std::vector<double> v(kCount);
    for (auto _ : state) {
        fio::open(kUnit, "bench_in.txt", fio::Status::Old, fio::Action::Read);
        fio::read_list(kUnit, {v});
        fio::close(kUnit);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ReadList_OneRead)->Unit(benchmark::kMillisecond);

void BM_ReadList_OneReadPerLine(benchmark::State& state)
{
    make_input();
    // Must match the ten reals of a record: each list-directed read starts on a new record, so a
    // shorter array would skip values and a longer one would reach the end of the file early.
    std::vector<double> v(10);
    for (auto _ : state) {
        fio::open(kUnit, "bench_in.txt", fio::Status::Old, fio::Action::Read);
        for (int line = 0; line < kCount / 10; ++line) {
            fio::read_list(kUnit, {v});
        }
        fio::close(kUnit);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ReadList_OneReadPerLine)->Unit(benchmark::kMillisecond);

}  // namespace
