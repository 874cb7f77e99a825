// Every example problem with reviewed reference output under
// examples/<name>/reference/ is run to its end through the built program,
// answering the two prompts with its input file and the run identifier
// "demo"; the files it leaves must be the reference files, each matching its
// reference but for round-off in the last printed digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/input/definition/program_runner.h"
#include "tests/support/numdiff.h"
#include "tests/support/text_lines.h"
#include "tests/verification/balance_report.h"

namespace vk::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VK_SOURCE_DIR) / "examples";

std::vector<std::string> examples_with_reference()
{
    std::vector<std::string> names;
    if (fs::is_directory(kExamples)) {
        for (const auto& e : fs::directory_iterator(kExamples)) {
            if (fs::is_directory(e.path() / "reference")) {
                names.push_back(e.path().filename().string());
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Example : public TmpDirTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(Example, RunMatchesItsReviewedReferenceOutput)
{
    const std::string name = GetParam();
    const fs::path src = kExamples / name;
    std::string input;
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.is_regular_file()) {
            fs::copy_file(e.path(), e.path().filename());
            if (e.path().extension() == ".dat") {
                input = e.path().filename().string();
            }
        }
    }
    ASSERT_FALSE(input.empty()) << "no .dat file in " << src;

    const ProgramRun r = run_program({input, "demo"});
    EXPECT_EQ(r.exit_code, 0) << joined(r.screen);
    ASSERT_FALSE(r.screen.empty());
    EXPECT_EQ(r.screen.back(), "Simulation Completed") << joined(r.screen);
    for (const std::string& l : r.screen) {
        EXPECT_EQ(l.find("The Following Errors Were Detected"), std::string::npos) << joined(r.screen);
    }

    // Every file the run left is a reference file, and each one matches.
    std::set<std::string> left, reference;
    for (const auto& e : fs::directory_iterator(".")) {
        if (e.path().extension() == ".demo") {
            left.insert(e.path().filename().string());
        }
    }
    for (const auto& e : fs::directory_iterator(src / "reference")) {
        reference.insert(e.path().filename().string());
    }
    EXPECT_EQ(left, reference) << "the run's files differ from the reference files; after review, accept them with\n"
                               << "  scripts/update_references " << name;

    NumDiffOptions opt;
    opt.ignore = {"Execution Date and Time:", "VELKORANDI  Version:"};
    int compared = 0;
    for (const std::string& file : reference) {
        ASSERT_TRUE(fs::exists(file)) << "the run wrote no " << file;
        const NumDiffResult d = numdiff(file_lines((src / "reference" / file).string()), file_lines(file), opt);
        EXPECT_TRUE(d.same) << file << " differs from its reference:\n"
                            << d.report << "After review, accept the new output with\n  scripts/update_references "
                            << name;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(examples_with_reference()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The hillslope's balance, reported at every step: each step closes to 1e-6
// of what crossed the boundary or changed in the region, through the rain,
// the seepage face taking water in and giving it off, and the face drying up.
class HillslopeBalance : public TmpDirTest {};

TEST_F(HillslopeBalance, EveryStepClosesToAMillionthOfItsThroughput)
{
    std::vector<std::string> deck = read_file((kExamples / "hillslope2d" / "hillslope2d.dat").string());
    bool every_step = false;
    for (std::size_t l = 0; l + 1 < deck.size(); ++l) {
        if (deck[l].starts_with("# balance;")) {
            ASSERT_EQ(deck[l + 1], "5.  0  0  0  0");
            deck[l + 1] = "-1  0  0  0  0";  // the balance report at every step
            every_step = true;
        }
    }
    ASSERT_TRUE(every_step);
    write_file("hillslope2d.dat", deck);
    const ProgramRun r = run_program({"hillslope2d.dat", "demo"});
    ASSERT_EQ(r.exit_code, 0) << joined(r.screen);

    const std::vector<BalanceReport> reports = read_balance("Out_balance.demo");
    ASSERT_GE(reports.size(), 100u);
    int seepage_in = 0;
    for (const BalanceReport& b : reports) {
        const BalanceTotals& t = b.step_totals;
        const double fluid = std::max({std::abs(t.fluid_change), t.fluid_in, t.fluid_out});
        const double heat = std::max({std::abs(t.heat_change), t.heat_in, t.heat_out});
        EXPECT_LE(std::abs(t.fluid_residual), 1e-6 * fluid) << "step " << b.step;
        EXPECT_LE(std::abs(t.heat_residual), 1e-6 * heat) << "step " << b.step;
        EXPECT_EQ(b.step, &b - reports.data() + 1);
    }
    // The seepage face took water in during some steps: those steps are in the test.
    for (const std::string& l : file_lines("Out_balance.demo")) {
        if (l.starts_with(" Step total seepage b.c. fluid net inflow") && std::strtod(l.c_str() + 53, nullptr) > 0.0) {
            ++seepage_in;
        }
    }
    EXPECT_GT(seepage_in, 0);
}

// boiling2d's answer follows its physics, not its step sequence: runs whose
// largest step growth differs end on the same temperatures to within a
// degree, about the error of its steps (halving every change target moves
// them by 0.5 C). Weights that let steam leave the liquid cell under a
// steam cell put them 47 C apart.
class Boiling2dSteps : public TmpDirTest {};

// Every value of the last table of a printout, row by row.
std::vector<double> last_table(const std::string& file)
{
    const std::vector<std::string> lines = file_lines(file);
    std::size_t l = lines.size();
    while (l > 0 && lines[l - 1].find("Simulation time:") == std::string::npos) {
        --l;
    }
    while (l < lines.size() && !lines[l].starts_with("           1")) {
        ++l;
    }
    std::vector<double> v;
    for (++l; l < lines.size() && !lines[l].empty(); ++l) {
        const char* c = lines[l].c_str();
        char* end = nullptr;
        std::strtol(c, &end, 10);  // the row
        for (c = end;; c = end) {
            const double x = std::strtod(c, &end);
            if (end == c) {
                break;
            }
            v.push_back(x);
        }
    }
    return v;
}

TEST_F(Boiling2dSteps, EndTemperaturesDoNotFollowTheStepGrowth)
{
    const std::vector<std::string> deck = read_file((kExamples / "boiling2d" / "boiling2d.dat").string());
    std::vector<double> end[2];
    const char* growth[2] = {"1.25", "1.35"};
    for (int r = 0; r < 2; ++r) {
        std::vector<std::string> d = deck;
        const auto steps = std::find(d.begin(), d.end(), "2000  1.3  0  0  0  0  1.0e-6  0");
        ASSERT_NE(steps, d.end());
        *steps = std::string("2000  ") + growth[r] + "  0  0  0  0  1.0e-6  0";
        const std::string id = "g" + std::to_string(r);
        write_file(id + ".dat", d);
        const ProgramRun run = run_program({id + ".dat", id});
        ASSERT_EQ(run.exit_code, 0) << joined(run.screen);
        end[r] = last_table("Out_temperature." + id);
    }
    ASSERT_EQ(end[0].size(), 29u);  // 30 cells, one outside the region
    ASSERT_EQ(end[1].size(), end[0].size());
    for (std::size_t c = 0; c < end[0].size(); ++c) {
        EXPECT_NEAR(end[0][c], end[1][c], 1.0) << "value " << c + 1 << " of the table at 1000 yr";
    }
}

// "IC_pressporo" of one run read back by a later run as its named file of
// initial conditions.
class IcPressporoRun : public TmpDirTest {};

TEST_F(IcPressporoRun, WrittenFileIsReadBackAsTheFileOfInitialConditions)
{
    const std::vector<std::string> input = read_file((kExamples / "slice2d_well" / "slice2d_well.dat").string());
    write_file("first.dat", input);
    ProgramRun r = run_program({"first.dat", "one"});
    ASSERT_TRUE(fs::exists("IC_pressporo.one")) << joined(r.screen);

    // The same problem started later from that reference state.
    std::vector<std::string> again;
    bool dims = false, rock = false;
    for (const std::string& l : input) {
        if (!dims && l == "6  1  4  0.0  2") {
            again.push_back("6  1  4  50.0  2");
            dims = true;
        } else if (!rock && l == "1.0e7  2.60  1.0e-10  980.665  F") {
            again.push_back("1.0e7  2.60  1.0e-10  980.665  T");
            again.push_back("IC_pressporo.one");
            rock = true;
        } else {
            again.push_back(l);
        }
    }
    ASSERT_TRUE(dims && rock);
    write_file("again.dat", again);
    r = run_program({"again.dat", "two"});
    EXPECT_EQ(r.exit_code, 0) << joined(r.screen);
    ASSERT_FALSE(r.screen.empty());
    EXPECT_EQ(r.screen.back(), "Simulation Completed") << joined(r.screen);
    for (const std::string& l : r.screen) {
        EXPECT_EQ(l.find("ERROR"), std::string::npos) << joined(r.screen);
    }
    EXPECT_FALSE(fs::exists("IC_pressporo.two"));
    const std::vector<std::string> e = read_file("Out_Probdefine.two");
    EXPECT_TRUE(contains_block(e, {"", "--- Initial Porosity ---  (-)          ",
                                   "     Values read from file IC_pressporo.one", "",
                                   "           1           2           3           4           5           6",
                                   "  4      0.2000      0.0500      0.0500      0.0500      0.0500      0.0500"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {"", "--- Porosity at start of run ---  (-)          "})) << joined(e);
}

}  // namespace
}  // namespace vk::test
