// A restart dump read back: a second run takes the dumped pressures and
// enthalpies as its initial arrays, starts at the dump's time and takes the
// same step as the first run did from there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "tests/support/run_in_process.h"
#include "tests/support/text_lines.h"

namespace vk::test {
namespace {

// One dump: its time and its blocks as the array records of an input file.
struct Dump {
    double time = 0.0;
    std::vector<std::string> pressure, enthalpy;  // "FREE", "TOP", rows
};

// The dumps of the file, each block taken from its "FREE" line to the next title.
std::vector<Dump> read_dumps(const std::vector<std::string>& lines)
{
    std::vector<Dump> dumps;
    std::vector<std::string>* block = nullptr;
    for (const std::string& l : lines) {
        if (l.find(" (s)") != std::string::npos) {
            dumps.emplace_back();
            dumps.back().time = std::strtod(l.c_str(), nullptr);
            block = nullptr;
        } else if (l.rfind("Pressure ", 0) == 0) {
            block = &dumps.back().pressure;
        } else if (l.rfind("Enthalpy ", 0) == 0) {
            block = &dumps.back().enthalpy;
        } else if (l.rfind("Temperature ", 0) == 0 || l.rfind("Porosity ", 0) == 0) {
            block = nullptr;
        } else if (block != nullptr) {
            block->push_back(l);
        }
    }
    return dumps;
}

std::string num(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

class RestartReadBack : public InProcessRun {};

TEST_F(RestartReadBack, SecondRunStartsFromTheDumpAndTakesTheSameStep)
{
    // A slice of two columns heated from below, so that the state changes
    // from step to step (the whole-grid solver needs two columns).
    RunProblem first;
    first.dims = "2  1  4  0.0  1";
    first.codes = {"TOP", "-1  -1", "1  1", "1  1", "1  1"};
    first.solver = "2";
    first.solver_controls = "0  0  0  0  0  0";
    first.print[4] = "0  0  0  0  -1";  // a restart dump after every step
    first.arrays.back() = "200.";       // basal heat flux (mW/m^2)
    ASSERT_EQ(start(first), 0) << screen();
    int istop = 0;
    for (int s = 1; s <= 2; ++s) {
        time_step_vk(istop);
        ASSERT_EQ(istop, 0) << "step " << s;
    }
    const int ncell = mesh.nxyz;
    std::vector<double> p2(ncell), h2(ncell), t2(ncell);
    for (int n = 1; n <= ncell; ++n) {
        p2[n - 1] = variables.p(n);
        h2[n - 1] = variables.h(n);
        t2[n - 1] = variables.t(n);
    }
    fio::close_all();
    const std::vector<Dump> dumps = read_dumps(file_lines("Out_restartdump.t"));
    ASSERT_EQ(dumps.size(), 2u);
    const Dump& d = dumps[0];
    ASSERT_GT(d.time, 0.0);
    ASSERT_GT(dumps[1].time, d.time);

    // The second run: the dump's time, its arrays in place of the computed
    // profiles, one step to the first run's second dump.
    RunProblem second = first;
    second.dims = "2  1  4  " + num(d.time) + "  1";
    std::vector<std::string> arrays;
    for (std::size_t a = 0; a < first.arrays.size(); ++a) {
        const std::string& l = first.arrays[a];
        if (l.rfind("PRES", 0) == 0 || l.rfind("TEMP", 0) == 0) {
            const bool pres = l[0] == 'P';
            arrays.push_back(pres ? "PRES (bar)" : "ENTH (erg/g)");
            const std::vector<std::string>& b = pres ? d.pressure : d.enthalpy;
            arrays.insert(arrays.end(), b.begin(), b.end());
            a += 2;  // the CALC record and its values
            continue;
        }
        arrays.push_back(l);
    }
    second.arrays = arrays;
    second.print[4] = "0  0  0  0  0";
    second.periods = {num(dumps[1].time) + "  " + num(dumps[1].time - d.time) + "  0  F  0", "0.  0.  0  F  0"};
    ASSERT_EQ(start(second), 0) << screen();
    EXPECT_DOUBLE_EQ(run.simtime, d.time);
    time_step_vk(istop);
    ASSERT_EQ(istop, 99);  // the step ends its only period, and with it the run
    EXPECT_DOUBLE_EQ(run.simtime, dumps[1].time);
    for (int n = 1; n <= ncell; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(variables.p(n), p2[n - 1], 1e-9 * std::abs(p2[n - 1]) + 1e-9);
        EXPECT_NEAR(variables.h(n), h2[n - 1], 1e-9 * std::abs(h2[n - 1]) + 1e-9);
        EXPECT_NEAR(variables.t(n), t2[n - 1], 1e-9 * std::abs(t2[n - 1]) + 1e-9);
    }
}

}  // namespace
}  // namespace vk::test
