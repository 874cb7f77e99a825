// Whole runs in which cells boil or condense, each to its end: a column
// produced from below so that a two-phase zone grows down from 1000 m, a
// slice with a two-phase point source under a cold cap, a block boiled by a
// well, steam injected into cold water, and a radial production from water at
// 30 bar that boils at the well. Each run is checked for its end and for
// where the phases are when it gets there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equations/mass_in_place.h"
#include "control/time_step_vk.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

constexpr double year = 31557600.0;

class BoilingRun : public InProcessRun {
protected:
    // The initialisation and every step; the stop flag at the end.
    int run_to_end(const RunProblem& p)
    {
        const int init = start(p);
        EXPECT_EQ(init, 0) << screen();
        if (init != 0) {
            return init;
        }
        testing::internal::CaptureStdout();
        while (run.istop == 0) {
            time_step_vk(run.istop);
        }
        fio::flush();
        steps_screen_ = testing::internal::GetCapturedStdout();
        return run.istop;
    }
    // The tail of what the steps wrote, for a failure message.
    std::string tail() const
    {
        return steps_screen_.size() > 3000 ? steps_screen_.substr(steps_screen_.size() - 3000) : steps_screen_;
    }
    static int phase(int i, int j, int k) { return variables.ind(cell_of(i, j, k)); }
    // Every cell of columns i0..i1 and layers k0..k1 of slice 1 is in phase `want`.
    static void expect_phase(int want, int i0, int i1, int k0, int k1)
    {
        for (int i = i0; i <= i1; ++i) {
            for (int k = k0; k <= k1; ++k) {
                EXPECT_EQ(phase(i, 1, k), want) << "i " << i << ", k " << k;
            }
        }
    }

private:
    std::string steps_screen_;
};

// All print and plot intervals off, the short log.
void quiet(RunProblem& p)
{
    p.print_w = "0  0  0  0";
    p.print = {"0  0  0  0  0", "0  0  0  0  0  0", "0  0  0  0  0  0", "0  0  0  0", "0  0  0  0  0", "0  0  7  0"};
}

// (a) Twenty 100 m cells under a constant-state top at 1.013 bar and 10 C; the
// upper 1000 m tight (5e-15 m^2, porosity 0.15), the lower open (1e-13 m^2,
// 0.25); 10 C at the top to 290 C at 1000 m and 310 C at 2000 m, hydrostatic;
// 1 kg/s produced from the bottom cell for 40 years.
RunProblem produced_column()
{
    RunProblem p;
    quiet(p);
    p.dims = "1  1  20  0.0  2";
    p.steps = "2000  1.5  0  0  0  0  1.0e-8  0";
    p.rock = "1.0e7  2.5  0.0  980.665  F";
    p.codes = {"TOP", "-1"};
    for (int k = 2; k <= 20; ++k) {
        p.codes.push_back(k <= 10 ? "1" : "2");
    }
    p.arrays = {"XSPA (m)", "CONS", "100.", "YSPA (m)", "CONS", "100.", "ZSPA (m)", "CONS", "100.",
                "PORO (-)", "ROCK", "1  0.15", "2  0.25", "XPER (m^2)", "ROCK", "1  5.0e-15", "2  1.0e-13",
                "YPER (m^2)", "CALC", "1.0", "ZPER (m^2)", "CALC", "1.0", "THER (W/m-K)", "CONS", "1.0",
                "PRES (bar)", "CALC", "1  1.013", "TEMP (C)", "CALC", "11  0.  0.",
                "3  0.  10.  1000.  290.  2000.  310.", "COND (mW/m^2)", "CONS", "0."};
    p.periods = {"40.  0.001  1  F  0", "WELL (kg/s) (Deg.C)", "1  1  -1.0  0.0  1", "1", "0  0  0.  0.  0",
                 "0.  0.  0  F  0"};
    return p;
}

TEST_F(BoilingRun, ProducedColumnBoilsDownFromTheBaseOfTheCap)
{
    ASSERT_EQ(run_to_end(produced_column()), 99) << tail();
    EXPECT_NEAR(run.simtime, 40.0 * year, 1.0);
    // Layer 10 is the top of the open rock, 1000 m down; the two-phase zone
    // has grown from there to the produced bottom cell, under liquid above.
    expect_phase(2, 1, 1, 1, 10);
    expect_phase(1, 1, 1, 13, 20);
}

// (b) A 10 x 1 x 10 x-z slice of 20 m columns, 10 m layers under a 5 m top
// row of cold water held at 1 bar and 20 C; below it a tight row (1e-16 m^2)
// over rock of 5e-13 m^2 and porosity 0.3, 160 C at the bottom and about
// 9 bar, basal heat 0.1 W/m^2, the slice solver. A point source of 0.5 kg/s
// at 2000 kJ/kg near the bottom, periods to 3e6, 3e7 and 1e8 s; under the
// tight row the pressure builds up to about 45 bar. The cell of the source
// column under the tight row once flipped between two-phase and water, or
// sat two-phase just below the saturated-water enthalpy repeating one
// correction, until the steps ran out.
RunProblem point_source_slice()
{
    RunProblem p;
    quiet(p);
    p.dims = "10  1  10  0.0  1";
    p.steps = "5000  1.5  0  0  0  0  1.0e-3  0";
    p.codes = {"TOP", "10*-1", "10*2"};
    for (int k = 1; k <= 8; ++k) {
        p.codes.push_back("10*1");
    }
    p.arrays = {"XSPA (m)", "CONS", "20.", "YSPA (m)", "CONS", "20.", "ZSPA (m)", "FREE", "BOTTOM",
                "10.  10.  10.  10.  10.  10.  10.  10.  10.  5.", "PORO (-)", "CONS", "0.3", "XPER (m^2)", "ROCK",
                "1  5.0e-13", "2  1.0e-16", "YPER (m^2)", "CALC", "1.0", "ZPER (m^2)", "CALC", "1.0",
                "THER (W/m-K)", "CONS", "2.0", "PRES (bar)", "CALC", "1  1.0", "TEMP (C)", "CALC", "1  20.  160.",
                "COND (W/m^2)", "CONS", "0.1"};
    p.periods = {"3.0e6  1000.  1  F  0", "NODE (kg/s) (kJ/kg)", "5  1  2  0.5  2000.", "0  0  0  0.  0.",
                 "3.0e7  -1  -1  F  0", "1.0e8  -1  -1  F  0", "0.  0.  0  F  0"};
    return p;
}

TEST_F(BoilingRun, TwoPhasePointSourceUnderAColdCap)
{
    ASSERT_EQ(run_to_end(point_source_slice()), 99) << tail();
    EXPECT_NEAR(run.simtime, 1e8, 1e-3);
    // The source's fluid boils as it rises in its column, up to the tight
    // row; the rows above and the far column are water.
    expect_phase(2, 5, 5, 5, 8);
    expect_phase(1, 1, 10, 9, 10);
    expect_phase(1, 1, 1, 1, 10);
}

// (c) A closed block of 4 x 3 x 4 cells of 100 m and 50 m layers at 205 C to
// 225 C under 20 bar, boiled by a well of 8 kg/s in its two lower layers for
// three years; GMRES with ILU(1).
RunProblem boiled_block()
{
    RunProblem p;
    quiet(p);
    p.dims = "4  3  4  0.0  2";
    p.steps = "200  1.5  0  0  0  0  1.0e-8  0";
    p.solver = "2";
    p.solver_controls = "20  1.0e-10  100  2  1  0";
    p.codes.clear();
    for (int j = 1; j <= 3; ++j) {
        p.codes.insert(p.codes.end(), {"TOP", "4*1", "4*1", "4*1", "4*1"});
    }
    p.arrays = {"XSPA (m)", "CONS", "100.", "YSPA (m)", "CONS", "100.", "ZSPA (m)", "CONS", "50.",
                "PORO (-)", "CONS", "0.10", "XPER (m^2)", "CONS", "2.0e-14", "YPER (m^2)", "CONS", "2.0e-14",
                "ZPER (m^2)", "CONS", "1.0e-14", "THER (W/m-K)", "CONS", "2.0", "PRES (bar)", "CALC", "1  20.",
                "TEMP (C)", "CALC", "1  205.  225.", "COND (mW/m^2)", "CONS", "0."};
    p.periods = {"3.0  0.001  1  F  0", "WELL (kg/s) (Deg.C)", "2  2  -8.0  0.0  2", "1  2", "0  0  0.  0.  0",
                 "0.  0.  0  F  0"};
    return p;
}

TEST_F(BoilingRun, BlockBoiledByAWell)
{
    ASSERT_EQ(run_to_end(boiled_block()), 99) << tail();
    EXPECT_NEAR(run.simtime, 3.0 * year, 1.0);
    EXPECT_EQ(phase(2, 2, 1), 2);
    EXPECT_EQ(phase(2, 2, 2), 2);
}

// (d) A row of twenty 10 m cells of water at 10 bar and 20 C, the last held;
// steam of 2800 kJ/kg injected into the first at 0.01 kg/s for 1e8 s.
RunProblem steam_into_cold_water()
{
    RunProblem p;
    quiet(p);
    p.dims = "20  1  1  0.0  1";
    p.steps = "2000  1.5  0  0  0  0  1.0e-3  0";
    p.codes = {"TOP", "19*1  -1"};
    p.arrays = {"XSPA (m)", "CONS", "10.", "YSPA (m)", "CONS", "10.", "ZSPA (m)", "CONS", "10.",
                "PORO (-)", "CONS", "0.2", "XPER (m^2)", "CONS", "1.0e-13", "YPER (m^2)", "CONS", "1.0e-13",
                "ZPER (m^2)", "CONS", "1.0e-13", "THER (W/m-K)", "CONS", "2.0", "PRES (bar)", "CONS", "10.",
                "TEMP (C)", "CONS", "20.", "COND (mW/m^2)", "CONS", "0."};
    p.periods = {"1.0e8  100.  1  F  0", "NODE (kg/s) (kJ/kg)", "1  1  1  0.01  2800.", "0  0  0  0.  0.",
                 "0.  0.  0  F  0"};
    return p;
}

TEST_F(BoilingRun, SteamInjectedIntoColdWaterCondenses)
{
    ASSERT_EQ(run_to_end(steam_into_cold_water()), 99) << tail();
    EXPECT_NEAR(run.simtime, 1e8, 1e-3);
    // A two-phase zone at the source ahead of hot condensate, cold water beyond.
    expect_phase(2, 1, 1, 1, 1);
    expect_phase(1, 6, 20, 1, 1);
    EXPECT_GT(variables.t(cell_of(6, 1, 1)), 150.0);
    EXPECT_LT(variables.t(cell_of(12, 1, 1)), 21.0);
    // Of the 1e9 g injected, the steam zone holds under one per cent.
    double steam = 0.0, liquid = 0.0, supercrit = 0.0;
    mass_in_place(steam, liquid, supercrit);
    EXPECT_LT(steam, 0.01 * 1e9);
}

// (e) One 100 m layer of 60 rings out to 1 km, water at 30 bar and 230 C (it
// boils at 28 bar), 10 kg/s produced from the well ring for 1e7 s; no
// gravity, no conduction.
RunProblem radial_production()
{
    RunProblem p;
    quiet(p);
    p.dims = "60  1  1  0.0  1";
    p.steps = "3000  1.5  0  0  0  0  1.0e-3  0";
    p.rock = "1.0e7  2.65  0.0  0.0  F";
    p.coords = "T  0.0  100000.";
    p.codes = {"TOP", "60*1"};
    p.arrays = {"XSPA (m)", "CALC", "0.1", "ZSPA (m)", "CONS", "100.", "PORO (-)", "CONS", "0.15",
                "XPER (m^2)", "CONS", "1.0e-13", "ZPER (m^2)", "CONS", "1.0e-13", "THER (W/m-K)", "CONS", "0.",
                "PRES (bar)", "CONS", "30.", "TEMP (C)", "CONS", "230.", "COND (mW/m^2)", "CONS", "0."};
    p.periods = {"1.0e7  1.0  1  F  0", "WELL (kg/s) (Deg.C)", "1  1  -10.0  0.0  1", "1", "0  0  0.  0.  0",
                 "0.  0.  0  F  0"};
    return p;
}

TEST_F(BoilingRun, RadialProductionBoilsAtTheWell)
{
    ASSERT_EQ(run_to_end(radial_production()), 99) << tail();
    EXPECT_NEAR(run.simtime, 1e7, 1e-3);
    EXPECT_EQ(phase(1, 1, 1), 2);
    EXPECT_EQ(phase(60, 1, 1), 1);
}

}  // namespace
}  // namespace vk::test
