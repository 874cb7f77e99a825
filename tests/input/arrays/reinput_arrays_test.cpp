// New arrays at a new period: what derives from them is brought into line
// before the period's first step, as if the run had started from them.
#include "input/arrays/reinput_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/next_step.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/source.h"
#include "model/units.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

// A column of four cells under uniform pressure; the period ending at 1000 s
// is followed by one that gives new permeabilities and temperatures.
RunProblem column(const std::vector<std::string>& new_arrays)
{
    RunProblem p;
    p.codes = {"TOP", "1", "1", "1", "1"};
    p.arrays[25] = "CONS";
    p.arrays[26] = "5.";  // PRES (bar)
    p.arrays[29] = "1  10.  20.";
    p.periods = {"1000.  100.  0  F  0",
                 "2000.  -1.  -1  F  " + std::to_string(new_arrays.size() / 3)};
    p.periods.insert(p.periods.end(), new_arrays.begin(), new_arrays.end());
    p.periods.push_back("0.  0.  0  F  0");
    return p;
}

const std::vector<std::string> kNewPermAndTemp = {"XPER (m^2)", "CONS", "3.0e-14", "TEMP (C)", "CALC", "1  30.  50."};

// Every array that the re-input must bring into line, by name.
struct Snapshot {
    std::vector<std::pair<std::string, std::vector<double>>> arrays;
};

template <class A>
std::vector<double> values(const A& a)
{
    std::vector<double> v;
    for (std::int64_t i = 1; i <= a.size(); ++i) {
        v.push_back(static_cast<double>(a(i)));
    }
    return v;
}

Snapshot snapshot()
{
    const Variables& v = variables;
    const Fdeq& f = fdeq;
    Snapshot s;
    s.arrays = {{"xperm", values(parameters.xperm)}, {"trans_x", values(f.trans_x)}, {"trans_z", values(f.trans_z)},
                {"p", values(v.p)},           {"h", values(v.h)},           {"t", values(v.t)},
                {"ind", values(v.ind)},       {"denw", values(v.denw)},     {"visw", values(v.visw)},
                {"hrock", values(v.hrock)},   {"mass", values(v.mass)},     {"energy", values(v.energy)},
                {"mass_n", values(v.mass_n)}, {"energy_n", values(v.energy_n)},
                {"qmsrc", values(source.qmsrc)},  {"qhsrc", values(source.qhsrc)},
                {"plith", values(ic.plith)},      {"mobw_z", values(f.mobw_z)}};
    return s;
}

class Reinput : public InProcessRun {
protected:
    // The converged step that ends period 1, then the closing work that reads period 2.
    int end_period_one()
    {
        run.simtime = 1000.0;
        run.delt = 100.0;
        run.delt_save = 100.0;
        run.newdata_step = 1;
        int istop = 0;
        testing::internal::CaptureStdout();
        next_step(istop, 0.0, 0.0, 0.0);
        fio::flush();
        testing::internal::GetCapturedStdout();
        return istop;
    }
};

TEST_F(Reinput, NewPermeabilitiesAndTemperaturesMatchARunStartedFromThem)
{
    ASSERT_EQ(start(column(kNewPermAndTemp)), 0) << screen();
    ASSERT_EQ(end_period_one(), 0);
    ASSERT_FALSE(any_errflag());
    const Snapshot a = snapshot();
    // Both old levels of the storage start from the storage given anew.
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(variables.mass_nm1(n), variables.mass(n));
        EXPECT_EQ(variables.energy_nm1(n), variables.energy(n));
    }
    for (int k = 1; k <= 20; ++k) {
        EXPECT_GE(units.kod(k), 0) << k;
    }

    // The same problem started at 1000 s from the new arrays.
    RunProblem b = column({});
    b.dims = "1  1  4  1000.0  1";
    b.arrays[14] = "3.0e-14";
    b.arrays[29] = "1  30.  50.";
    b.periods = {"2000.  100.  0  F  0", "0.  0.  0  F  0"};
    fio::close_all();
    ASSERT_EQ(start(b), 0) << screen();
    const Snapshot s = snapshot();

    ASSERT_EQ(a.arrays.size(), s.arrays.size());
    for (std::size_t k = 0; k < a.arrays.size(); ++k) {
        const auto& [name, got] = a.arrays[k];
        const std::vector<double>& want = s.arrays[k].second;
        ASSERT_EQ(got.size(), want.size()) << name;
        // The rock enthalpy of the re-input comes from the temperatures as
        // given, that of a start from the table temperature of their
        // enthalpies, which differs in the last digits of the interpolation.
        const bool rock_heat = name == "hrock" || name.rfind("energy", 0) == 0;
        const double rtol = rock_heat ? 1e-7 : 1e-12;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], want[i], rtol * std::abs(want[i])) << name << "(" << i + 1 << ")";
        }
    }
}

TEST_F(Reinput, NewTemperaturesAreNotedAndPrintedAtOnce)
{
    RunProblem p = column(kNewPermAndTemp);
    p.print[0] = "0  0  -1  0  0";  // temperature printout every step
    p.print[5] = "0  0  7  -1";  // time series every step, at one cell
    p.print.push_back("1  1  1  1");
    ASSERT_EQ(start(p), 0) << screen();
    run.istep = 3;
    ASSERT_EQ(end_period_one(), 0);
    fio::close_all();

    const std::string note = "     *****  New values input at this time for H or T *****";
    for (const char* f : {"Calc_log.t", "Out_Probdefine.t", "Out_temperature.t"}) {
        EXPECT_TRUE(contains_block(read_file(f), {"", "", note, ""})) << f;
    }
    EXPECT_FALSE(contains_block(read_file("Out_enthalpy.t"), {note}));
    const std::vector<std::string> e = read_file("Out_Probdefine.t");
    EXPECT_TRUE(contains_block(e, {"", "--- New Lithostatic Pressure Limit ---  (bar)        "})) << joined(e);
    // The time series gets its headings again, as at the opening of the file.
    const std::vector<std::string> ts = read_file("Plot_timeseries.t");
    ASSERT_GE(ts.size(), 5u);
    EXPECT_EQ(ts[0].substr(0, 28), " Step   Time      I  J  K   ");
    bool again = false;
    for (std::size_t i = 2; i + 2 < ts.size(); ++i) {
        again = again || (ts[i].empty() && ts[i + 1] == ts[0] && ts[i + 2] == ts[1]);
    }
    EXPECT_TRUE(again) << joined(ts);
    // What is due is printed after the note: here the temperatures, due every step.
    const std::vector<std::string> t = read_file("Out_temperature.t");
    std::size_t at = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == note) {
            at = i;
        }
    }
    ASSERT_GT(at, 0u);
    EXPECT_LT(at + 3, t.size()) << "no printout after the note\n" << joined(t);
}

TEST_F(Reinput, NewPressuresAloneAreNotedWithoutANewLithostaticLimit)
{
    RunProblem p = column({"PRES (bar)", "CONS", "6."});
    p.print[0] = "-1  0  0  0  0";  // pressure printout every step
    ASSERT_EQ(start(p), 0) << screen();
    run.istep = 3;
    ASSERT_EQ(end_period_one(), 0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_DOUBLE_EQ(variables.p(n), 6.0e6) << n;
        EXPECT_DOUBLE_EQ(variables.pchange(n), 1.0e6) << n;  // against the 5 bar of the start
    }
    fio::close_all();

    const std::string note_p = "     *****  New values input at this time for P *****";
    for (const char* f : {"Calc_log.t", "Out_Probdefine.t", "Out_pressure.t"}) {
        EXPECT_TRUE(contains_block(read_file(f), {"", "", note_p, ""})) << f;
    }
    for (const char* f : {"Calc_log.t", "Out_Probdefine.t"}) {
        for (const std::string& l : read_file(f)) {
            EXPECT_EQ(l.find("New values input at this time for H or T"), std::string::npos) << f;
            EXPECT_EQ(l.find("New Lithostatic Pressure Limit"), std::string::npos) << f;
        }
    }
}

TEST_F(Reinput, NewPorosityAloneRecomputesTheCellsWithoutNotes)
{
    ASSERT_EQ(start(column({"PORO (-)", "CONS", "0.20"})), 0) << screen();
    const double mass_before = variables.mass(cell_of(1, 1, 2));
    run.istep = 3;
    ASSERT_EQ(end_period_one(), 0);
    EXPECT_NEAR(variables.mass(cell_of(1, 1, 2)), 2.0 * mass_before, 1e-9 * mass_before);
    EXPECT_EQ(variables.mass_n(cell_of(1, 1, 2)), variables.mass(cell_of(1, 1, 2)));
    fio::close_all();
    for (const std::string& l : read_file("Calc_log.t")) {
        EXPECT_EQ(l.find("New values input at this time"), std::string::npos) << l;
    }
    for (const std::string& l : read_file("Out_Probdefine.t")) {
        EXPECT_EQ(l.find("New Lithostatic Pressure Limit"), std::string::npos) << l;
    }
}

TEST_F(Reinput, NewCellSizesAreRefused)
{
    struct Case {
        const char* kind;
        std::string message;
    };
    const Case cases[] = {
        {"XSPA (m)", "ERROR - X dimensions of cells cannot be redefined"},
        {"ZSPA (m)", "ERROR - Z dimensions of cells cannot be redefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fio::close_all();
        ASSERT_EQ(start(column({c.kind, "CONS", "50."})), 0) << screen();
        EXPECT_EQ(end_period_one(), 0);  // the step's final flag test stops the run
        EXPECT_TRUE(run.errflag(43));
        fio::close_all();
        EXPECT_TRUE(contains_block(read_file("Calc_log.t"), {c.message}));
    }
}

}  // namespace
}  // namespace vk::test
