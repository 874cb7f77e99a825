// Cost of the property lookup at random single-phase states, of the
// saturation state of a two-phase cell, and of the equation of state at the
// same states for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "properties/bndyt0.h"
#include "properties/phsbndy.h"
#include "properties/tblookup.h"
#include "properties/tp_to_rhoh.h"

namespace {

// Times three property routines on prepared random states, one call per iteration. The first
// benchmark to call points() builds the states before its timed loop, and the others reuse them.
// The count must stay a power of two, because the loops wrap their index with a mask: 1048575 + 1
// = 1048576, and 1048576 & 1048575 = 0.
constexpr int npoints = 1 << 20;

// A million states (P, H) within the tables and outside the two-phase region
// and below-0 °C region; T is the lookup's temperature there.
struct Points {
    std::vector<double> p, h, t, psat;
    Points()
    {
        // The fixed seed gives the same states in every run. Pressures are uniform in their
        // logarithm, so each decade between 5e5 and 1e10 is equally likely.
        std::mt19937_64 rng(2024);
        std::uniform_real_distribution<double> lp(std::log(5e5), std::log(1e10));
        std::uniform_real_distribution<double> uh(1e7, 5.2e10);
        std::uniform_real_distribution<double> ls(std::log(5e5), std::log(2.2e8));
        while (static_cast<int>(p.size()) < npoints) {
            const double pp = std::exp(lp(rng)), hh = uh(rng);
            if (pp < 2.2055e8) {
                double hw, hs;
                vk::phsbndy1(pp, hw, hs);
                // Between the two enthalpies returned for this pressure the state is two-phase; it
                // is dropped and a new pair drawn, so the loop runs until npoints pairs are
                // accepted.
                if (hh > hw && hh < hs) {
                    continue;
                }
            } else if (pp >= 2.4e8) {
                double h0, rho, t0, vis;
                vk::bndyt0(pp, h0, rho, t0, vis);
                if (hh < h0 || hh < 5e8) {
                    continue;
                }
            }
            p.push_back(pp);
            h.push_back(hh);
        }
        t.resize(npoints);
        for (int i = 0; i < npoints; ++i) {
            double r[9];
            bool ierr;
            // The temperature is the fourth output, so it goes to t[i] in place of r[3].
            // BM_tp_to_rhoh later pairs it with p[i] to evaluate the same state.
            vk::tblookup(p[i], h[i], r[0], r[1], r[2], t[i], r[4], r[5], r[6], r[7], r[8], ierr);
        }
        for (int i = 0; i < npoints; ++i) {
            psat.push_back(std::exp(ls(rng)));
        }
    }
};

const Points& points()
{
    static const Points pts;
    return pts;
}

void BM_tblookup(benchmark::State& state)
{
    const Points& pts = points();
    int i = 0;
    for (auto _ : state) {
        double r[9];
        bool ierr;
        vk::tblookup(pts.p[i], pts.h[i], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], ierr);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(ierr);
        i = (i + 1) & (npoints - 1);
    }
}
BENCHMARK(BM_tblookup);

void BM_phsbndy3(benchmark::State& state)
{
    const Points& pts = points();
    int i = 0;
    for (auto _ : state) {
        double r[15];
        // Uses psat, whose upper bound of 2.2e8 stays below the 2.2055e8 up to which the
        // constructor asks for a two-phase range.
        vk::phsbndy3(pts.psat[i], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12],
                     r[13], r[14]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (npoints - 1);
    }
}
BENCHMARK(BM_phsbndy3);

void BM_tp_to_rhoh(benchmark::State& state)
{
    const Points& pts = points();
    int i = 0;
    for (auto _ : state) {
        double rho, h;
        vk::tp_to_rhoh(pts.t[i], pts.p[i], rho, h);
        benchmark::DoNotOptimize(rho);
        benchmark::DoNotOptimize(h);
        i = (i + 1) & (npoints - 1);
    }
}
BENCHMARK(BM_tp_to_rhoh);

}  // namespace
