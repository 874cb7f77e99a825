// Whole runs of the verification problems of examples/verification/: the
// deck is run by the built program in the test's own empty directory with
// the two answers piped in, and its result files are read back. The largest
// difference from the reference is printed; with VK_VERIFICATION_OUT set to a
// directory, the compared values are also written there as a CSV file for
// the plots (scripts/verification_plots).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/input/definition/program_runner.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

namespace fs = std::filesystem;

inline const fs::path kVerification = fs::path(VK_SOURCE_DIR) / "examples" / "verification";

// The fixture of the verification tests: each runs in an empty directory.
class Verification : public TmpDirTest {};

struct RunOutcome {
    bool ok = false;     // normal end: exit status 0, "Simulation Completed", no errors listed
    std::string screen;  // what the program wrote to the terminal
};

// Runs examples/verification/<name>/<name>.dat under the identifier "v".
inline RunOutcome run_verification_problem(const std::string& name)
{
    const fs::path deck = kVerification / name / (name + ".dat");
    fs::copy_file(deck, deck.filename());
    const ProgramRun r = run_program({deck.filename().string(), "v"});
    RunOutcome out;
    out.screen = joined(r.screen);
    out.ok = r.exit_code == 0 && !r.screen.empty() && r.screen.back() == "Simulation Completed" &&
             out.screen.find("The Following Errors Were Detected") == std::string::npos;
    return out;
}

// The start of every verification test: the run, failed when it does not
// end normally.
#define VK_RUN_VERIFICATION_PROBLEM(name)                            \
    do {                                                             \
        const ::vk::test::RunOutcome run_ = ::vk::test::run_verification_problem(name); \
        ASSERT_TRUE(run_.ok) << run_.screen;                         \
    } while (false)

inline std::vector<std::string> split_tabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

// One cell of "Plot_scalar" (plot type 6), in the units of the input.
struct PlotCell {
    double x = 0.0, y = 0.0, z = 0.0;
    double t = 0.0;   // temperature
    double p = 0.0;   // pressure
    double sw = 0.0;  // water saturation
    int phase = 0;
};

// The scalar plot records of a run, by plot time.
inline std::map<double, std::vector<PlotCell>> read_plot_scalar(const std::string& file = "Plot_scalar.v")
{
    std::map<double, std::vector<PlotCell>> out;
    const std::vector<std::string> lines = file_lines(file);
    for (std::size_t i = 5; i < lines.size(); ++i) {  // title, subtitle, suffix, columns, units
        const std::vector<std::string> f = split_tabs(lines[i]);
        if (f.size() < 8) {
            continue;
        }
        PlotCell c;
        c.x = std::strtod(f[0].c_str(), nullptr);
        c.y = std::strtod(f[1].c_str(), nullptr);
        c.z = std::strtod(f[2].c_str(), nullptr);
        const double time = std::strtod(f[3].c_str(), nullptr);
        c.t = std::strtod(f[4].c_str(), nullptr);
        c.p = std::strtod(f[5].c_str(), nullptr);
        c.sw = std::strtod(f[6].c_str(), nullptr);
        c.phase = std::atoi(f[7].c_str());
        out[time].push_back(c);
    }
    return out;
}

// The largest difference from a reference over a set of compared values.
struct Misfit {
    std::string quantity;  // what is compared, with its unit
    double tolerance = 0.0;
    double largest = 0.0;
    std::string where = {};
    int compared = 0;

    void add(double computed, double reference, const std::string& at)
    {
        const double d = std::abs(computed - reference);
        ++compared;
        if (!(d <= largest)) {  // a NaN is the largest of all
            largest = d;
            where = at;
        }
    }
    void add_scaled(double difference, const std::string& at)
    {
        ++compared;
        if (!(std::abs(difference) <= largest)) {
            largest = std::abs(difference);
            where = at;
        }
    }
    // Prints the figure and fails beyond the tolerance.
    void check(const std::string& problem) const
    {
        std::cout << "[ figure   ] " << problem << ": largest " << quantity << " = " << largest << " at " << where
                  << " over " << compared << " values (tolerance " << tolerance << ")" << std::endl;
        EXPECT_GT(compared, 0) << problem;
        EXPECT_LE(largest, tolerance) << problem << ": " << quantity << " at " << where;
    }
};

inline std::string at(const std::string& a, double va, const std::string& b, double vb)
{
    std::ostringstream s;
    s << a << " = " << va << ", " << b << " = " << vb;
    return s.str();
}

// Rows of values for the plot of a problem, written only when
// VK_VERIFICATION_OUT names a directory.
class PlotTable {
public:
    PlotTable(const std::string& name, const std::string& header) : name_(name), header_(header) {}
    void row(const std::vector<double>& values)
    {
        std::ostringstream s;
        s.precision(10);
        for (std::size_t i = 0; i < values.size(); ++i) {
            s << (i ? "," : "") << values[i];
        }
        rows_.push_back(s.str());
    }
    ~PlotTable()
    {
        const char* dir = std::getenv("VK_VERIFICATION_OUT");
        if (dir == nullptr || *dir == '\0') {
            return;
        }
        std::ofstream f(fs::path(dir) / (name_ + ".csv"));
        f << header_ << "\n";
        for (const std::string& r : rows_) {
            f << r << "\n";
        }
    }

private:
    std::string name_, header_;
    std::vector<std::string> rows_;
};

}  // namespace vk::test
