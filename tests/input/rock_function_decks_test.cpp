// Whole runs of decks that give a rock parameter by functions of its rock
// types: the cells of a rock type with a function hold the function's mark
// until it is evaluated, which the range check of rock values must not take
// for a value; the run goes to its end with the cells at the function's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "model/parameters.h"
#include "model/units.h"
#include "tests/support/errflags.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

// The small column of the run tests with a second rock type in layer 3 and
// specific heat, rock density and compressibility given by arrays, so that
// each of the eight rock parameters has a record of its own.
RunProblem two_rock_types()
{
    RunProblem p;
    p.codes = {"TOP", "-1", "2", "1", "1"};
    p.rock = "-1  -1  -1  980.665  F";
    p.arrays.insert(p.arrays.end(), {"SPEC (J/kg-K)", "CONS", "1000.", "RDEN (kg/m^3)", "CONS", "2650.",
                                     "COMP (Pa^-1)", "CONS", "0."});
    return p;
}

// The record of the array named like the first of `record` (a keyword line,
// CONS and its value) replaced by `record`.
void replace_record(RunProblem& p, const std::vector<std::string>& record)
{
    const std::string name = record.front().substr(0, 4);
    for (std::size_t i = 0; i < p.arrays.size(); ++i) {
        if (p.arrays[i].rfind(name, 0) == 0) {
            p.arrays.erase(p.arrays.begin() + static_cast<std::ptrdiff_t>(i),
                           p.arrays.begin() + static_cast<std::ptrdiff_t>(i) + 3);
            p.arrays.insert(p.arrays.begin() + static_cast<std::ptrdiff_t>(i), record.begin(), record.end());
            return;
        }
    }
    ADD_FAILURE() << name;
}

struct FunctionDeck {
    const char* what;
    int k;                            // the parameter
    std::vector<std::string> record;  // keyword and format lines, then the function records
    double lo, hi;                    // the range of its values, in the units of the system
};

class RockFunctionDecks : public InProcessRun {
protected:
    // Runs the deck to its end; the stop flag it ends with.
    int run_to_end(const RunProblem& p)
    {
        start(p);
        testing::internal::CaptureStdout();
        while (run.istop == 0) {
            time_step_vk(run.istop);
        }
        fio::close_all();
        steps_screen_ = testing::internal::GetCapturedStdout();
        return run.istop;
    }
    std::string steps_screen_;
};

Array1<double>& rock_array(int k)
{
    Parameters& r = parameters;
    Array1<double>* a[] = {&r.phi, &r.xperm, &r.yperm, &r.zperm, &r.thcond, &r.cprock, &r.rhorock, &r.beta};
    return *a[k - 1];
}

// Rock type 1 follows a linear function of temperature over the 10 .. 20 C
// of the column, rock type 2 a constant; the records of the two come in
// either order, so that the cells of rock type 1 hold the mark -1.0 or the
// table's "not given" value until the function is evaluated.
std::vector<FunctionDeck> temperature_decks()
{
    struct Param {
        const char* name;
        int k;
        const char* v1;
        const char* v2;
        const char* c;
        double f;  // to the units of the system
    };
    const Param params[] = {
        {"PORO (-)", kind::PORO, "0.05", "0.15", "0.1", 1.0},
        {"XPER (m^2)", kind::XPER, "1.0e-14", "3.0e-14", "2.0e-14", 1.0e4},
        {"YPER (m^2)", kind::YPER, "1.0e-14", "3.0e-14", "2.0e-14", 1.0e4},
        {"ZPER (m^2)", kind::ZPER, "1.0e-14", "3.0e-14", "2.0e-14", 1.0e4},
        {"THER (W/m-K)", kind::THER, "1.5", "2.5", "2.0", 1.0e5},
        {"SPEC (J/kg-K)", kind::SPEC, "900.", "1100.", "1000.", 1.0e4},
        {"RDEN (kg/m^3)", kind::RDEN, "2600.", "2700.", "2650.", 1.0e-3},
        {"COMP (Pa^-1)", kind::COMP, "1.0e-10", "2.0e-10", "1.5e-10", 0.1},
    };
    std::vector<FunctionDeck> decks;
    for (const Param& q : params) {
        const std::string fn = std::string(q.v1) + " 5. " + q.v2 + " 50.";
        decks.push_back({q.name, q.k, {q.name, "RTFTEMP", "1 4 2", fn, "2 1 1", q.c}, std::stod(q.v1) * q.f,
                         std::stod(q.v2) * q.f});
        decks.push_back({q.name, q.k, {q.name, "RTFTEMP", "2 1 1", q.c, "1 4 2", fn}, std::stod(q.v1) * q.f,
                         std::stod(q.v2) * q.f});
    }
    return decks;
}

TEST_F(RockFunctionDecks, EachRockParameterByTemperatureFunctionsRunsToItsEnd)
{
    for (const FunctionDeck& d : temperature_decks()) {
        SCOPED_TRACE(std::string(d.what) + ", first record " + d.record[2]);
        RunProblem p = two_rock_types();
        replace_record(p, d.record);
        const int end = run_to_end(p);
        EXPECT_EQ(end, 99) << screen() << steps_screen_;
        if (end != 99) {
            continue;
        }
        EXPECT_TRUE(set_errflags().empty()) << ::testing::PrintToString(set_errflags());
        EXPECT_TRUE(run.rtftemp_on);
        // The cells of rock type 1 hold the function's values, not its mark.
        const Array1<double>& a = rock_array(d.k);
        for (int n : {1, 2}) {
            EXPECT_GE(a(n), d.lo * (1 - 1e-12)) << "cell " << n;
            EXPECT_LE(a(n), d.hi * (1 + 1e-12)) << "cell " << n;
        }
    }
}

TEST_F(RockFunctionDecks, PermeabilitiesByTimeFunctionsRunToTheirEnd)
{
    for (const char* name : {"XPER (m^2)", "YPER (m^2)", "ZPER (m^2)"}) {
        for (bool constant_first : {false, true}) {
            SCOPED_TRACE(std::string(name) + (constant_first ? ", constant first" : ", function first"));
            const std::vector<std::string> fn = {"1 2 2", "1.0e-14 0. 3.0e-14 1000."};
            const std::vector<std::string> c = {"2 1 1", "2.0e-14"};
            std::vector<std::string> record = {name, "RTFTIME"};
            for (const auto* part : constant_first ? std::vector{&c, &fn} : std::vector{&fn, &c}) {
                record.insert(record.end(), part->begin(), part->end());
            }
            RunProblem p = two_rock_types();
            replace_record(p, record);
            ASSERT_EQ(run_to_end(p), 99) << screen() << steps_screen_;
            EXPECT_TRUE(set_errflags().empty());
            EXPECT_TRUE(run.rtftime_on);
            // At the end of the period the function has reached its last value.
            const std::string s(name);
            const Array1<double>& a = rock_array(s[0] == 'X' ? kind::XPER : s[0] == 'Y' ? kind::YPER : kind::ZPER);
            EXPECT_NEAR(a(1), 3.0e-10, 1e-22);
            EXPECT_NEAR(a(3), 2.0e-10, 1e-22);
        }
    }
}

TEST_F(RockFunctionDecks, PorosityByADepthFunctionInsideItsRangeRunsToItsEnd)
{
    // Linear in the depth below the land surface, from 0.30 at the surface to
    // 0.25 at 100 m: 0.125 at the bottom cell, 350 m down (extrapolated).
    RunProblem p;
    replace_record(p, {"PORO (-)", "RTFDEPTH", "3  0.", "1  2", "0.  0.30  100.  0.25"});
    ASSERT_EQ(run_to_end(p), 99) << screen() << steps_screen_;
    EXPECT_TRUE(set_errflags().empty());
    EXPECT_NEAR(parameters.phi(1), 0.125, 1e-12);
}

}  // namespace
}  // namespace vk::test
